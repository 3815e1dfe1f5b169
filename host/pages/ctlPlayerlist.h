#pragma once
// The player chooser: one large skinned button per player, stacked, and a new-player button
// while there are fewer than eight players. When the buttons do not all fit, they are shown
// a page at a time with two arrow buttons beside them. Only the buttons of the page shown
// exist; of the other players the chooser keeps their keys and names, so a roster of
// thousands costs little.
#include <QString>
#include <QVector>
#include <QWidget>

#include <vector>

class VarnelButton;

class ctlPlayerlist : public QWidget {
    Q_OBJECT
public:
    explicit ctlPlayerlist(QWidget *parent = nullptr);

    int ScaleMode() const { return 1; } // twips
    // Rebuilds the buttons from the roster.
    void ListPlayers();
    // Gives every player button the skin's "Button300" faces.
    void SkinUp();

    // The buttons of the page shown, in order (element 0 first), each with its player key
    // in the "Tag" property ("0" on the new-player button).
    const QVector<VarnelButton *> &butPlayer() const { return m_buttons; }
    // Players and the new-player button, over all pages.
    int Entries() const;
    VarnelButton *PageUp() const { return m_pageUp; }
    VarnelButton *PageDown() const { return m_pageDown; }
    int Page() const { return m_page; }
    void ShowPage(int page);
    // A press on the button at index i.
    void Press(int i);

signals:
    // A button was pressed: the player's key, 0 for the new-player button.
    void Player(int key);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    VarnelButton *Button(int i);
    void Layout();

    struct Entry {
        qint32 key;
        QString name;
    };
    std::vector<Entry> m_players;
    QVector<VarnelButton *> m_buttons;
    VarnelButton *m_pageUp;
    VarnelButton *m_pageDown;
    int m_page = 0;
};
