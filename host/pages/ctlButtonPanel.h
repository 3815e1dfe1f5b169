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
    void Add(const QString &caption, const QString &id);
    // Rebuilds and repaints every button; the panel's inner height becomes the buttons' height.
    void UpdateButtons(QWidget *self = nullptr);
    // Repaints in the current skin; the argument is not used.
    void SetSkin(const void *skin = nullptr);
    // Removes the buttons' faces (captions and IDs stay).
    void Clear();

    int Count() const { return m_ids.size(); }
    int NewHeight() const { return 0; }
    QString Caption(int index) const { return m_captions.value(index - 1); }
    QString ID(int index) const { return m_ids.value(index - 1); }
    int Built() const { return m_built; }
    // At most this many buttons one below the other; further buttons start a new column of
    // the same height beside it (0: a single column however many there are).
    int MaxRows() const { return m_maxRows; }
    void SetMaxRows(int rows) { m_maxRows = std::max(rows, 0); }
    int Rows() const;
    int Columns() const;
    // The rectangle of button index (1 to Count) inside the panel.
    QRect ButtonRect(int index) const;

    int Selection() const { return m_selected; }
    // Presses button index in code (1 to Count); nothing while disabled.
    void SetSelection(int index);
    // Shows index as the selected button without pressing it (no Click).
    void MarkSelected(int index);
    bool StickySelection() const { return m_sticky; }
    void SetStickySelection(bool sticky) { m_sticky = sticky; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style);
    int Appearance() const { return m_appearance; }
    void SetAppearance(int appearance) { m_appearance = appearance; update(); }
    float Indent() const { return m_indent; }
    void SetIndent(float indent) { m_indent = indent; }
    // The background colour of the panel, as a colour number (0x00BBGGRR).
    int BackColor() const;
    // Colours the owner keeps with the panel; nothing draws with them.
    int BackColour() const { return m_backColour; }
    void SetBackColour(int colour) { m_backColour = colour; }
    int HoverColour() const { return m_hoverColour; }
    void SetHoverColour(int colour) { m_hoverColour = colour; }
    int SelectColour() const { return m_selectColour; }
    void SetSelectColour(int colour) { m_selectColour = colour; }
    QFont TheFont() const { return font(); }
    void SetTheFont(const QFont &f) { setFont(f); update(); }
    int Hover() const { return m_hover; }
    // The index whose selected face shows now (0 when none).
    int SelectedShown() const { return m_selectedShown ? m_selected : 0; }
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

    QStringList m_captions;
    QStringList m_ids;
    int m_built = 0;
    int m_hover = 0;
    int m_selected = 0;
    bool m_selectedShown = false;
    bool m_enabled = true;
    bool m_sticky = false;
    int m_borderStyle = 0;
    int m_maxRows = 0;
    int m_appearance = 1;
    float m_indent = 30;
    int m_backColour = 0;
    int m_hoverColour = 0;
    int m_selectColour = 0;
    bool m_building = false;
    QTimer *m_tmrClick;
};
