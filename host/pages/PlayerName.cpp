#include "pages/PlayerName.h"

#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/model/DataGlobals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"
#include "pages/PageParts.h"

#include "cTransPictureBox.h"
#include "VarnelButton.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using kel::Quietly;

PlayerName::PlayerName(QWidget *parent) : QWidget(parent)
{
    resize(500, 44);
    // A press on the strip takes the focus, so the name box loses it and saves.
    setFocusPolicy(Qt::ClickFocus);
    m_shape = QRect(0, 0, 492, 44);

    m_picDetails = new QWidget(this);
    m_picDetails->setAutoFillBackground(true);
    QPalette pal = m_picDetails->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_picDetails->setPalette(pal);
    m_picDetails->setGeometry(23, 3, 466, 38);
    m_picDetails->setFocusPolicy(Qt::ClickFocus);

    m_lblTitle = new cTransPictureBox(m_picDetails);
    m_lblTitle->setBorderStyle(0);
    m_lblTitle->setFont(HostFont(15.75, true));
    m_lblTitle->setAlign(2);
    m_lblTitle->setGeometry(0, 0, 113, 35);

    m_txtName = new QLineEdit(m_picDetails);
    m_txtName->setFont(HostFont(16, true));
    m_txtName->setGeometry(118, 5, 157, 33);
    // The name starts at the top of its box, level with the caption beside it.
    m_txtName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette np = m_txtName->palette();
    np.setColor(QPalette::Base, Qt::white);
    np.setColor(QPalette::Text, Qt::black);
    m_txtName->setPalette(np);
    m_txtName->installEventFilter(this);
    // Enter in the box runs the button's click, also while the box only shows the name (a
    // read-only box still takes the focus), and the focus then goes to the button.
    connect(m_txtName, &QLineEdit::returnPressed, this, [this] {
        ClickUpdate();
        m_cmdUpdate->setFocus();
    });

    m_cmdUpdate = new VarnelButton(m_picDetails);
    m_cmdDelete = new VarnelButton(m_picDetails);
    for (VarnelButton *b : {m_cmdUpdate, m_cmdDelete}) {
        b->setFont(HostFont(9.75, true));
        b->setGeometry(0, 8, 120, 23);
        // Pressing a button moves the focus to it, as the name box expects.
        b->setFocusPolicy(Qt::ClickFocus);
    }
    connect(m_cmdUpdate, &VarnelButton::Click, this, [this] { ClickUpdate(); });
    connect(m_cmdDelete, &VarnelButton::Click, this, [this] { ClickDelete(); });

    SetLocked(true);
    SetStrings();
}

bool PlayerName::Editing() const
{
    return !m_txtName->isReadOnly();
}

void PlayerName::SetLocked(bool locked)
{
    // While editing, every press anywhere is seen first: one outside the box saves before
    // whatever was pressed acts (most of the window takes no focus, so leaving the box by
    // focus alone would miss it).
    if (locked)
        qApp->removeEventFilter(this);
    else if (m_txtName->isReadOnly())
        qApp->installEventFilter(this);
    m_txtName->setReadOnly(locked);
    m_txtName->setFrame(!locked);
}

void PlayerName::ShowDetails()
{
    ShowName(gPlayer ? gPlayer->Name() : QString());
}

void PlayerName::ShowName(const QString &name)
{
    m_name = name;
    if (Editing()) {
        m_txtName->setText(name);
        return;
    }
    // Read-only, the box shows the name from its start, cut with an ellipsis where it is
    // longer than the box.
    const QMargins m = m_txtName->textMargins();
    const int room = m_txtName->contentsRect().width() - m.left() - m.right() - 6;
    m_txtName->setText(m_txtName->fontMetrics().elidedText(name, Qt::ElideRight, std::max(room, 0)));
    m_txtName->setCursorPosition(0);
}

void PlayerName::ClickUpdate()
{
    HostSound(QStringLiteral("highbeep"));
    if (!Editing()) {
        SetLocked(false);
        m_txtName->setText(m_name); // the whole name, not the shortened one shown
        // All of it selected, seen from its start.
        m_txtName->setSelection(int(m_name.size()), -int(m_name.size()));
        m_txtName->setFocus();
        m_cmdUpdate->setCaption(LangText(504));
        return;
    }
    SaveName();
}

void PlayerName::SaveName()
{
    if (!Editing())
        return;
    const QString typed = m_txtName->text();
    SetLocked(true);
    m_cmdUpdate->setCaption(LangText(502));
    if (!gPlayer) {
        ShowName(m_name);
        return;
    }
    gPlayer->SetName(typed);
    gPlayer->Save();
    ShowName(typed);
    emit NameChanged();
}

void PlayerName::ClickDelete()
{
    SaveName(); // the focus leaves the box: a name being edited is saved first
    HostSound(QStringLiteral("highbeep"));
    if (!gFramework)
        return;
    QString answer;
    if (gFramework->MsgBox(LangText(505), 4, nullptr, &answer, 16) == 6)
        emit DeletePlayer();
}

void PlayerName::SkinUp()
{
    SetStrings();
    if (!gFramework)
        return;
    Quietly([this] { gFramework->SkinButton(m_cmdUpdate); });
    Quietly([this] { gFramework->SkinButton(m_cmdDelete); });
}

void PlayerName::SetStrings()
{
    m_lblTitle->setCaption(LangText(501));
    m_cmdUpdate->setCaption(LangText(Editing() ? 504 : 502));
    m_cmdDelete->setCaption(LangText(503));
}

bool PlayerName::PressOutside(QObject *watched, const QPointF &globalPos) const
{
    if (!watched->isWidgetType())
        return false;
    // The box itself and its own menu, and the Update button, which saves by its click. A
    // press a part leaves goes on to the parts under it: the place tells where it was.
    const auto *pressed = static_cast<QWidget *>(watched);
    for (const QWidget *w = pressed; w; w = w->parentWidget())
        if (w == m_txtName || w == m_cmdUpdate)
            return false;
    if (pressed->window() == window())
        for (const QWidget *w : {static_cast<QWidget *>(m_txtName), static_cast<QWidget *>(m_cmdUpdate)})
            if (w->isVisible() && w->rect().contains(w->mapFromGlobal(globalPos).toPoint()))
                return false;
    return true;
}

bool PlayerName::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtName && event->type() == QEvent::FocusOut) {
        // Leaving the box saves, except for the Update button, which saves by itself, and
        // for the box's own menu, after which the typing goes on.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const QWidget *popup = QApplication::activePopupWidget();
        const bool ownMenu = reason == Qt::PopupFocusReason && popup && popup->parentWidget() == m_txtName;
        if (QApplication::focusWidget() != m_cmdUpdate && !ownMenu)
            Quietly([this] { SaveName(); });
    } else if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
               && Editing() && PressOutside(watched, static_cast<QMouseEvent *>(event)->globalPosition())) {
        Quietly([this] { SaveName(); });
    }
    return QWidget::eventFilter(watched, event);
}

void PlayerName::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.setBrush(Qt::white);
    // The corners are round only as far as the white details box inside leaves them free.
    p.drawRoundedRect(QRectF(m_shape).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void PlayerName::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    Quietly([&] { m_shape = QRect(0, 0, w - 1, m_shape.height()); });
    Quietly([&] {
        m_picDetails->resize(m_shape.width() - 4, m_picDetails->height());
        m_picDetails->move((w - m_picDetails->width()) / 2, m_picDetails->y());
    });
    Quietly([&] { m_cmdDelete->move(m_picDetails->width() - m_cmdDelete->width(), m_cmdDelete->y()); });
    Quietly([&] { m_cmdUpdate->move(m_cmdDelete->x() - m_cmdUpdate->width() - 2, m_cmdUpdate->y()); });
    // The name takes the room up to the buttons.
    Quietly([&] {
        m_txtName->resize(std::max(157, m_cmdUpdate->x() - 6 - m_txtName->x()), m_txtName->height());
        ShowName(m_name);
    });
}
