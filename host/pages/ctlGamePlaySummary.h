#pragma once
// The in-game status strip: the game's name, a bar of the share of the game done, a bar of
// the time left (or, without a time limit, the time taken) and the player's name.
#include <QWidget>

class ctlGamePlaySummary : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarWidth = 132;
    static constexpr int BarHeight = 20;
    static constexpr int StripHeight = 26;
    // The names' distance from the strip's ends.
    static constexpr int NameEdge = 3;

    explicit ctlGamePlaySummary(QWidget *parent = nullptr);

    void SetTimeLimit(int seconds) { m_timeLimit = seconds; }
    void SetTimeLeft(int seconds);
    void SetComplete(int percent);
    void SetGameName(const QString &name);
    void SetPlayerName(const QString &name);

    QString PercentCaption() const { return m_percentCaption; }
    QString TimeCaption() const { return m_timeCaption; }
    // Green share of each bar, in pixels of the bar's width.
    int CompleteGreen() const { return m_completeGreen; }
    int TimeGreen() const { return m_timeGreen; }
    QString GameName() const { return m_game; }
    QString PlayerName() const { return m_player; }

    QRect CompleteBar() const;
    QRect TimeBar() const;
    // Where each name is written, and the text and font it is written in: the strip's own
    // font while the name fits, a smaller one before the name is cut, and an ellipsis only
    // for what does not fit even then.
    QRect GameNameRect() const;
    QRect PlayerNameRect() const;
    struct Fitted {
        QString text;
        QFont font;
    };
    Fitted ShownGameName() const { return Fit(m_game, GameNameRect().width()); }
    Fitted ShownPlayerName() const { return Fit(m_player, PlayerNameRect().width()); }
    // The smallest size a name is shrunk to before it is cut.
    static constexpr double SmallestPoints = 8.25;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Fitted Fit(const QString &text, int width) const;

    int m_timeLimit = 0;
    QString m_leftPrefix;
    QString m_takenPrefix;
    QString m_percentCaption;
    QString m_timeCaption;
    int m_completeGreen = 0;
    int m_timeGreen = 0;
    QString m_game;
    QString m_player;
};
