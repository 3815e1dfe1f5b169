#pragma once
// The host's skinned vertical menu: text buttons stacked from the top, each drawn in the
// skin's normal, hover and selected faces. The owner adds caption and ID pairs, builds the
// buttons and handles Click, which carries the ID of the pressed button.
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <algorithm>

class QTimer;

class ctlButtonPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonHeight = 21;

    explicit ctlButtonPanel(QWidget *parent = nullptr);

    void ClearButtons();
    // An empty ID makes a gap: the place wears the normal face and takes no press.
    void Add(const QString &caption, const QString &id);
    // Rebuilds and repaints every button; the panel's inner height becomes the buttons' height.
    void UpdateButtons(QWidget *self = nullptr);
    // Repaints in the current skin; the argument is not used.
    void SetSkin(const void *skin = nullptr);
    // Removes the buttons' faces (captions and IDs stay).
    void Clear();

    int Count() const { return m_IDs.size(); }
    int NewHeight() const { return 0; }
    QString Caption(int index) const { return m_Captions.value(index - 1); }
    QString ID(int index) const { return m_IDs.value(index - 1); }
    int Built() const { return m_built; }
    // At most this many buttons one below the other; further buttons start a new column of
    // the same height beside it (0: a single column however many there are).
    int MaxRows() const { return m_maxRows; }
    void SetMaxRows(int rows) { m_maxRows = std::max(rows, 0); }
    int Rows() const;
    int Columns() const;
    // The rectangle of button index (1 to Count) inside the panel.
    QRect ButtonRect(int index) const;

    int Selection() const { return m_Selected; }
    // Presses button index in code (1 to Count); nothing while disabled.
    void SetSelection(int index);
    // Shows index as the selected button without pressing it (no Click).
    void MarkSelected(int index);
    bool StickySelection() const { return m_StickySelection; }
    void SetStickySelection(bool sticky) { m_StickySelection = sticky; }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);
    int Appearance() const { return m_appearance; }
    void SetAppearance(int appearance) { m_appearance = appearance; update(); }
    float Indent() const { return m_Indent; }
    void SetIndent(float indent) { m_Indent = indent; }
    // The background colour of the panel, as a colour number (0x00BBGGRR).
    int BackColor() const;
    // Colours the owner keeps with the panel; nothing draws with them.
    int BackColour() const { return m_BackColour; }
    void SetBackColour(int colour) { m_BackColour = colour; }
    int HoverColour() const { return m_HoverColour; }
    void SetHoverColour(int colour) { m_HoverColour = colour; }
    int SelectColour() const { return m_SelectColour; }
    void SetSelectColour(int colour) { m_SelectColour = colour; }
    QFont TheFont() const { return font(); }
    void SetTheFont(const QFont &f) { setFont(f); update(); }
    int Hover() const { return m_Hover; }
    // The index whose selected face shows now (0 when none).
    int SelectedShown() const { return m_selectedShown ? m_Selected : 0; }
    void HideSelected();

signals:
    void Click(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int Border() const { return m_borderStyle == 1 ? 1 : 0; }
    int IndexAt(const QPoint &pos) const;
    void SetHover(int index);

    QStringList m_Captions;
    QStringList m_IDs;
    int m_built = 0;
    int m_Hover = 0;
    int m_Selected = 0;
    bool m_selectedShown = false;
    bool m_Enabled = true;
    bool m_StickySelection = false;
    int m_borderStyle = 0;
    int m_maxRows = 0;
    int m_appearance = 1;
    float m_Indent = 30;
    int m_BackColour = 0;
    int m_HoverColour = 0;
    int m_SelectColour = 0;
    bool m_building = false;
    QTimer *m_tmrClick;
};
