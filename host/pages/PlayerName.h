#pragma once
// The player-name strip: the current player's name in a read-only box, an Edit button that
// turns the box into an editor and saves the new name, and a Delete button that asks first.
#include <QWidget>

class QLineEdit;
class VarnelButton;
class cTransPictureBox;

class PlayerName : public QWidget {
    Q_OBJECT
public:
    explicit PlayerName(QWidget *parent = nullptr);

    int ScaleMode() const { return 1; } // twips
    // Puts the current player's name into the name box.
    void ShowDetails();
    void SkinUp();
    void SetStrings();

    bool Editing() const;
    QLineEdit *txtName() const { return m_txtName; }
    VarnelButton *cmdUpdate() const { return m_cmdUpdate; }
    VarnelButton *cmdDelete() const { return m_cmdDelete; }
    cTransPictureBox *lblTitle() const { return m_lblTitle; }

    // The Edit / Update button (also Enter in the box) and the Delete button.
    void ClickUpdate();
    void ClickDelete();

signals:
    // The user confirmed the deletion of the current player.
    void DeletePlayer();
    // The current player's new name has been saved.
    void NameChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SaveName();
    // A mouse press on `watched` at that place lies outside the name box and the Update button.
    bool PressOutside(QObject *watched, const QPointF &globalPos) const;
    void SetLocked(bool locked);
    void ShowName(const QString &name);

    QWidget *m_picDetails;
    cTransPictureBox *m_lblTitle;
    QLineEdit *m_txtName;
    VarnelButton *m_cmdUpdate;
    VarnelButton *m_cmdDelete;
    QRect m_shape; // the rounded white frame behind the strip
    QString m_name; // the whole name; the box may show it shortened
};
