#include "app/frmQuorra.h"

#include "app/AppGlobals.h"
#include "app/Splash.h"
#include "com/Com.h"
#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Globals.h"
#include "core/HostArt.h"
#include "core/HostPresentation.h"
#include "core/model/DataGlobals.h"
#include "core/QuorraFramework.h"
#include "kelvara/GameInterface.h"
#include "pages/ctlButtonPanel.h"
#include "pages/ctlGameInstructions.h"
#include "pages/ctlGamePlaySummary.h"
#include "pages/frmScore.h"
#include "pages/PageLinks.h"
#include "pages/Pages.h"
#include "presentation/AppPath.h"
#include "presentation/Presentation.h"
#include "presentation/resource/CResource.h"
#include "presentation/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <ctime>

using namespace session;
using kel::Quietly;

namespace {

// The game area: it shows the part of the background it stands on.
class GameAreaWidget : public QWidget {
public:
    explicit GameAreaWidget(const QImage &background, QWidget *parent)
        : QWidget(parent), m_background(background)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_background);
    }

private:
    const QImage &m_background;
};

// A picture that acts on a click.
class ClickPicture : public QLabel {
public:
    ClickPicture(QWidget *parent, std::function<void()> onClick) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

frmQuorra::frmQuorra(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_session(*this)
{
    setWindowTitle(LangText(100));
    setMinimumSize(620, 460);
    m_tmrShowTime = new QTimer(this);
    m_tmrShowTime->setInterval(500);
    connect(m_tmrShowTime, &QTimer::timeout, this, [this] { m_session.Tick(); });

    m_picLogo = new ClickPicture(this, [this] {
        if (!m_logoLink.isEmpty())
            QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + m_logoLink));
    });
    m_picMinimize = new ClickPicture(this, [this] { showMinimized(); });
    m_picMinimize->setPixmap(QPixmap::fromImage(hostart::MinimizePicture()));
    m_picMinimize->adjustSize();
    m_picClose = new ClickPicture(this, [this] { close(); });
    m_picClose->setPixmap(QPixmap::fromImage(hostart::ClosePicture()));
    m_picClose->adjustSize();

    m_buttonPanel = new ctlButtonPanel(this);
    m_buttonPanel->resize(150, ctlButtonPanel::ButtonHeight * 3);
    connect(m_buttonPanel, &ctlButtonPanel::Click, this, &frmQuorra::MenuClick);

    m_picPrint = new GameAreaWidget(m_gameBackground, this);
    // The instructions page is built when first shown (GameInstructions()).
    m_playerList.reset(CreatePlayerListPage(m_picPrint));
    m_playerList->Player = [this](int key) { ChoosePlayer(key); };
    m_playerName.reset(CreatePlayerNamePage(m_picPrint));
    m_playerName->DeletePlayer = [this] { DeletePlayer(); };
    // The best results name the player: a new name shows there at once.
    m_playerName->NameChanged = [this] {
        if (m_practice)
            m_practice->ShowBestTimes();
    };
    // The practice, workout and progress pages are built when first shown (Practice(),
    // Workout(), Progress()).
    // Its picture is drawn when the game is first paused (ShowPane).
    m_picPause = new QLabel(m_picPrint);
    m_picPause->resize(hostart::PauseSize, hostart::PauseSize);
    m_summary = new ctlGamePlaySummary(m_picPrint);
    m_summary->hide();
    ShowPane(-1);

    // Character keys reach the window before the focused control.
    qApp->installEventFilter(this);
}

frmQuorra::~frmQuorra()
{
    qApp->removeEventFilter(this);
    if (gMainWindow == this) {
        gMainWindow = nullptr;
        PageLinks::SetMainWindow(nullptr);
    }
}

void frmQuorra::Init(QWidget *splash, bool holdSplash)
{
    ApplyBranding();
    m_GameControl = nullptr;
    std::srand(unsigned(std::time(nullptr)));
    ChangePlayer();
    if (holdSplash) {
        const int ms = SplashHoldMs(gSplashStart, MonotonicSeconds());
        if (ms > 0)
            QThread::msleep(ulong(ms));
    }
    if (splash)
        splash->close();
    SetSkin();
    show();
    raise();
    activateWindow();
}

// ---- pages and menu ----

void frmQuorra::ShowPane(int pane)
{
    if (m_GameControl && !m_backgroundForGames) {
        m_backgroundForGames = true;
        SetGameBackground();
    }
    if (m_progress)
        m_progress->Widget()->setVisible(pane == PaneProgress);
    if (m_instructions)
        m_instructions->setVisible(pane == PaneInstructions);
    m_playerList->Widget()->setVisible(pane == PanePlayers);
    if (pane == PanePause && m_picPause->pixmap().isNull())
        m_picPause->setPixmap(QPixmap::fromImage(hostart::PausePicture()));
    m_picPause->setVisible(pane == PanePause);
    if (m_practice)
        m_practice->Widget()->setVisible(pane == PanePractice);
    if (m_workout)
        m_workout->Widget()->setVisible(pane == PaneWorkout);
    if (m_GameControl)
        m_GameControl->setVisible(pane == PaneGame);
    m_playerName->Widget()->setVisible(pane == PaneProgress || pane == PanePractice || pane == PaneWorkout);
    if (pane == PanePause)
        m_picPause->raise();
}

void frmQuorra::MakePanel()
{
    m_buttonPanel->ClearButtons();
    struct Button {
        int text;
        const char *id;
    };
    QList<Button> buttons;
    switch (m_session.State()) {
    case PlayerDetails:
    case PracticeList:
    case session::WorkoutPage:
        buttons = {{305, "practice"}, {306, "exercise"}, {307, "progress"}, {308, "change player"}};
        break;
    case WorkoutGame:
    case PracticeGame:
        buttons = {{309, "pause"}, {310, "abandon"}};
        break;
    case Paused:
        buttons = {{311, "continue"}};
        break;
    default:
        break;
    }
    buttons += {{312, "options"}, {313, "help"}, {314, "exit"}};
    for (const Button &b : buttons)
        m_buttonPanel->Add(LangText(b.text), QString::fromLatin1(b.id));
    m_buttonPanel->UpdateButtons(m_buttonPanel);
}

void frmQuorra::MenuClick(const QString &id)
{
    if (id == QLatin1String("practice"))
        ShowPracticeList();
    else if (id == QLatin1String("exercise"))
        ShowWorkoutPane(false);
    else if (id == QLatin1String("progress"))
        ShowPlayer(2, 0);
    else if (id == QLatin1String("change player"))
        ChangePlayer();
    else if (id == QLatin1String("pause") || id == QLatin1String("continue"))
        m_session.TogglePause(false);
    else if (id == QLatin1String("abandon"))
        m_session.Abandon();
    else if (id == QLatin1String("options"))
        ShowOptionsDialog(this);
    else if (id == QLatin1String("help"))
        ShowHelp();
    else if (id == QLatin1String("exit"))
        close();
}

void frmQuorra::ChangePlayer()
{
    m_session.SetState(PlayerList);
    if (m_progress)
        m_progress->Widget()->hide();
    m_playerList->ListPlayers();
    ShowPane(PanePlayers);
    MakePanel();
}

void frmQuorra::ShowPlayer(int what, int playerKey)
{
    if (playerKey != 0)
        gPlayer = gPlayers->Item(playerKey);
    if (!gPlayer) {
        if (m_progress)
            m_progress->Widget()->hide();
    } else {
        Progress().ShowDetails(what);
        ShowPane(PaneProgress);
    }
    m_session.SetState(PlayerDetails);
    MakePanel();
}

void frmQuorra::ShowWorkoutPane(bool fanfare)
{
    m_session.SetState(session::WorkoutPage);
    Workout().ListCats(fanfare);
    ShowPane(PaneWorkout);
    MakePanel();
}

void frmQuorra::ShowPracticeList()
{
    m_session.SetState(PracticeList);
    Practice().LoadCatList();
    // Players may have been renamed or deleted since the page was last shown.
    m_practice->ShowBestTimes();
    ShowPane(PanePractice);
    MakePanel();
}

void frmQuorra::ShowBestTimes()
{
    if (m_practice)
        m_practice->ShowBestTimes();
}

void frmQuorra::NewPlayer()
{
    QString name;
    if (gFramework->MsgBox(LangText(315), 33, nullptr, &name, 16) != 1)
        return;
    // Stored with its name in one row: a kill cannot leave it under a made-up name.
    gPlayer = gPlayers->Add(name);
    gWorkout.reset();
    m_playerName->ShowDetails();
    ShowPracticeList();
    MakePanel();
    BuildProgressAhead();
}

void frmQuorra::ChoosePlayer(int key)
{
    if (key == 0) {
        NewPlayer();
        return;
    }
    gPlayer = gPlayers->Item(key);
    // A workout belongs to its player.
    gWorkout.reset();
    m_playerName->ShowDetails();
    ShowPracticeList();
    BuildProgressAhead();
}

void frmQuorra::DeletePlayer()
{
    if (gPlayer)
        gPlayers->Remove(gPlayer->Key());
    gPlayer.reset();
    gWorkout.reset();
    ChangePlayer();
}

void frmQuorra::ApplyBranding()
{
    gAppTitle = LangText(100);
    m_logoLink = LangText(101);
    m_picLogo->setCursor(m_logoLink.isEmpty() ? Qt::ArrowCursor : Qt::WhatsThisCursor);
    m_picLogo->setPixmap(QPixmap::fromImage(gResource.LoadJPEG(1002)));
    m_picLogo->adjustSize();
}

void frmQuorra::ShowHelp()
{
    // A missing help file or no browser to show it in: nothing happens.
    const QString file = AppPath() + QStringLiteral("/Help.html");
    if (QFileInfo(file).isFile())
        PageLinks::OpenWebAddress(QUrl::fromLocalFile(file).toString());
}

// ---- skin and layout ----

void frmQuorra::SetSkin()
{
    m_FramePicture = hostpres::HasSkin() ? hostpres::SkinFrame() : QImage();
    if (m_FramePicture.isNull())
        m_FramePicture = hostart::PlainFrame();
    hostpres::ApplyShape(this, m_FramePicture);
    resize(m_FramePicture.size());
    // A frame that covers the window: filling it first would only be painted over.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_FramePicture.hasAlphaChannel() && size() == m_FramePicture.size());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    Layout();
    update();
    DrawGameAreaBackground();
    m_buttonPanel->SetSkin();
    if (m_instructions)
        m_instructions->SkinUp();
    if (m_practice)
        Quietly([&] { m_practice->SkinUp(); });
    Quietly([&] { m_playerList->SkinUp(); });
    if (m_progress)
        Quietly([&] { m_progress->SkinUp(); });
    Quietly([&] { m_playerName->SkinUp(); });
    if (m_workout)
        Quietly([&] { m_workout->SkinUp(); });
    m_skinSet = true;
    const QPoint min = hostpres::HasSkin() ? hostpres::SkinMinimizePos() : hostart::PlainMinimizePos();
    m_picMinimize->move(min);
    m_picClose->move(min.x() + m_picMinimize->width(), min.y());
    update();
    Quietly([&] { SendGameMessage(QStringLiteral("changeskin"), QVariant(qint16(0)), QVariant(qint16(0))); });
}

void frmQuorra::AdoptPage(QWidget *page, QWidget *below)
{
    // Hidden, placed, stacked and skinned as if it had been built with the window.
    page->hide();
    page->stackUnder(below);
    const QRect area = m_picPrint->geometry();
    const int p = m_playerName->Widget()->height();
    page->move(0, p);
    PageLinks::SizeSurface(page, area.width(), area.height() - p);
}

ctlGameInstructions &frmQuorra::GameInstructions()
{
    if (!m_instructions) {
        m_instructions = new ctlGameInstructions(m_picPrint);
        connect(m_instructions, &ctlGameInstructions::StartGame, this, [this] {
            bool ok = false;
            StartGame(nullptr, 0, ok);
        });
        connect(m_instructions, &ctlGameInstructions::CancelGame, this, [this] {
            m_instructions->hide();
            m_session.CancelInstructions();
        });
        // The bottom of the pages, as if built with the window.
        m_instructions->hide();
        m_instructions->stackUnder(m_playerList->Widget());
        m_instructions->move(0, 0);
        PageLinks::SizeSurface(m_instructions, m_picPrint->width(), m_picPrint->height());
        if (m_skinSet)
            m_instructions->SkinUp();
    }
    return *m_instructions;
}

::PracticePage &frmQuorra::Practice()
{
    if (!m_practice) {
        m_practice.reset(CreatePracticePage(m_picPrint));
        QWidget *above = m_workout ? m_workout->Widget() : m_progress ? m_progress->Widget() : m_picPause;
        AdoptPage(m_practice->Widget(), above);
        if (m_skinSet)
            Quietly([&] { m_practice->SkinUp(); });
    }
    return *m_practice;
}

::WorkoutPage &frmQuorra::Workout()
{
    if (!m_workout) {
        m_workout.reset(CreateWorkoutPage(m_picPrint));
        AdoptPage(m_workout->Widget(), m_progress ? m_progress->Widget() : m_picPause);
        if (m_skinSet)
            Quietly([&] { m_workout->SkinUp(); });
    }
    return *m_workout;
}

ProgressPage &frmQuorra::Progress()
{
    if (!m_progress) {
        m_progress.reset(CreateProgressPage(m_picPrint));
        AdoptPage(m_progress->Widget(), m_picPause);
        if (m_skinSet)
            Quietly([&] { m_progress->SkinUp(); });
    }
    return *m_progress;
}

void frmQuorra::BuildProgressAhead()
{
    QTimer::singleShot(0, this, [this] {
        if (gPlayer)
            Progress().BuildAhead();
    });
}

void frmQuorra::DrawGameAreaBackground()
{
    SetGameBackground();
    m_picPrint->update();
}

void frmQuorra::SetGameBackground()
{
    const QRect area = m_picPrint->geometry();
    if (gWhiteBackground) {
        m_gameBackground = QImage(area.size(), QImage::Format_RGB32);
        m_gameBackground.fill(Qt::white);
    } else {
        m_gameBackground = PicturePart(m_FramePicture, area);
        // Once games are played, a copy in 32 bits: games that let it show through redraw
        // over it often, and that is what draws fastest.
        if (m_backgroundForGames)
            m_gameBackground = m_gameBackground.convertToFormat(QImage::Format_RGB32);
    }
    // Covering the whole area, it hides the frame there: the frame need not be drawn first.
    m_picPrint->setAttribute(Qt::WA_OpaquePaintEvent, m_gameBackground.size() == area.size());
}

void frmQuorra::Layout()
{
    if (isMinimized())
        m_session.TogglePause(true);
    const bool skinned = hostpres::HasSkin();
    const QRect area = skinned ? hostpres::SkinGameArea() : hostart::PlainGameArea();
    m_buttonPanel->move(skinned ? hostpres::SkinMenuPos() : hostart::PlainMenuPos());
    Quietly([&] {
        m_picLogo->move(skinned ? hostpres::SkinLogoPos() : hostart::PlainLogoPos());
        m_picPrint->setGeometry(area);
        const int w = area.width(), h = area.height();
        // A hidden page hears of its new size at once, not when next shown: the skin's
        // pictures it takes next must be taken where its parts stand for this size.
        const auto place = [](QWidget *page, int x, int y, int width, int height) {
            page->move(x, y);
            PageLinks::SizeSurface(page, width, height);
        };
        QWidget *name = m_playerName->Widget();
        place(name, 0, 0, w, name->height());
        const int p = name->height();
        if (m_progress)
            place(m_progress->Widget(), 0, p, w, h - p);
        if (m_instructions)
            place(m_instructions, 0, 0, w, h);
        place(m_playerList->Widget(), 0, 0, w, h);
        if (m_practice)
            place(m_practice->Widget(), 0, p, w, h - p);
        if (m_workout) {
            place(m_workout->Widget(), 0, p, w, h - p);
            m_workout->SkinUp();
        }
        place(m_summary, 0, h - m_summary->height(), w, m_summary->height());
        if (m_GameControl) {
            m_GameControl->setGeometry(0, 0, w, m_summary->y() - 3);
            m_picPause->move((m_GameControl->width() - m_picPause->width()) / 2,
                             (m_GameControl->height() - m_picPause->height()) / 2);
        } else {
            m_picPause->move((w - m_picPause->width()) / 2, (h - m_picPause->height()) / 2);
        }
    });
}

void frmQuorra::Relayout()
{
    Layout();
}

void frmQuorra::resizeEvent(QResizeEvent *)
{
    Layout();
    DrawGameAreaBackground();
}

void frmQuorra::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_session.TogglePause(true);
    QWidget::changeEvent(event);
}

void frmQuorra::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_FramePicture);
}

void frmQuorra::mousePressEvent(QMouseEvent *event)
{
    // A press that a page, the game area or a game left unused comes up here as well; only
    // one on the window's own surface drags it (a missed tile must not move the window).
    m_dragging = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    if (m_dragging)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmQuorra::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

bool frmQuorra::eventFilter(QObject *watched, QEvent *event)
{
    // Every press ends a drag; a press on the surface starts one again when it gets here.
    if (event->type() == QEvent::MouseButtonPress)
        m_dragging = false;
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // Every event reaches the filter once per widget on its way; act on the first only.
        QWidget *focus = QApplication::focusWidget();
        const bool first = focus ? widget == focus : widget == this;
        if (widget && first && widget->window() == this) {
            const QString text = key->text();
            if (key->key() == Qt::Key_Escape)
                KeyTyped(27);
            else if (!text.isEmpty() && text.at(0).unicode() > 0)
                KeyTyped(text.at(0).unicode());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmQuorra::KeyTyped(int code)
{
    if (code == 27)
        showMinimized();
    // Only the sudoku acts on keys; whatever a plug-in does with them, the window goes on.
    Quietly([&] { SendGameMessage(QStringLiteral("keypress"), QVariant(qint16(code)), QVariant(qint16(0))); });
}

// ---- closing ----

void frmQuorra::closeEvent(QCloseEvent *event)
{
    if (m_askBeforeClosing && !m_unloaded) {
        if (isMinimized())
            showNormal();
        const QString question = LangText(302).replace(QStringLiteral("<name>"), gAppTitle);
        if (gFramework->MsgBox(question, 36, nullptr, nullptr, 16) == 7) {
            event->ignore();
            return;
        }
    }
    event->accept();
    Unload();
}

void frmQuorra::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_session.UnloadGame();
    // Saved while the texts are still bound: a box that says they were not needs its caption.
    Quietly([&] {
        if (!SaveOptions())
            kel::ShowError(QStringLiteral("Your options could not be saved."), SettingsNotSaved());
    });
    gResource.CloseLibrary();
    QCoreApplication::quit();
}
