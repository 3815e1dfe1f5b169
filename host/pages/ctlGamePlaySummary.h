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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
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
