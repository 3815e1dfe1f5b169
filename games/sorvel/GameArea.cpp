/*
 * Runs the follow-the-lights game's screen around its model, m_game, and implements the model's
 * View callbacks so the model can start and stop timers, light lamps, play sounds, show marks and
 * report progress. StartGame reads and checks a level's settings, loads the lamp pictures, starts
 * the model and then builds, places and draws one Light control per model lamp. Input comes back
 * through three paths: a lamp's Click goes to LampClick, a lamp's flash timer goes to LampOff, and
 * the area's own step timer goes to OnStep, which calls GameOver once the model reports the end.
 * After each call into the model, SyncInput sets the input flag from the model's state.
 */
#include "GameArea.h"

#include "Marks.h"
#include "PictureFiles.h"

#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <cmath>

namespace sorvel {

namespace {

const QString kSource = QStringLiteral("Sorvel.GameArea");
constexpr int kLabelTop = 4;
constexpr int kLabelWidth = 454;
constexpr int kLabelHeight = 39;
constexpr gdi::ColorRef kText = gdi::Rgb(28, 46, 74);
constexpr gdi::ColorRef kWhite = gdi::Rgb(255, 255, 255);

QFont LabelFont()
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(21.75);
    font.setBold(true);
    return font;
}

// std::nearbyint follows the current rounding mode, which by default rounds halves to even:
// Round(2.5) gives 2 and Round(3.5) gives 4.
int Round(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin), m_game(*this, Random()),
      lblTarget(new cTransPictureBox(this)), picRight(kgame::MakeMark(this)), picWrong(kgame::MakeMark(this))
{
    setBackColor(kWhite);
    Cls();
    // Single-shot: each step runs only when the model asks again through StartTimer.
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &GameArea::OnStep);

    lblTarget->setObjectName(QStringLiteral("lblTarget"));
    lblTarget->setBorderStyle(0);
    lblTarget->setBackColor(kWhite);
    lblTarget->setAlign(1);
    lblTarget->setFont(LabelFont());
    lblTarget->setForeColor(kText);
    lblTarget->setGeometry(0, kLabelTop, kLabelWidth, kLabelHeight);
    lblTarget->hide();
    picRight->setObjectName(QStringLiteral("picRight"));
    picWrong->setObjectName(QStringLiteral("picWrong"));

    // Lamp 0 belongs to the form: hidden until a game needs it.
    auto *first = new Light(this);
    first->hide();
    connect(first, &Light::Click, this, [this] { LampClick(0); });
    connect(first->tmrFlash(), &QTimer::timeout, this, [this] { LampOff(0); });
    m_lights.append(first);
    resize(505, 400);
}

GameArea::~GameArea()
{
    // Stops the model before the lamps and timers it drives are destroyed.
    Stop();
}

QVariant GameArea::Message(const QString &command, QVariant &info1, QVariant &info2)
{
    if (command == QLatin1String("unload"))
        Stop();
    return kgame::GameAreaBase::Message(command, info1, info2);
}

void GameArea::ApplySkin()
{
    // The template may hold <x> and <y>, which TargetCaption fills in.
    m_titleTemplate = LangText(QStringLiteral("title"));
}

void GameArea::Stop()
{
    m_game.Stop();
    SyncInput();
}

void GameArea::SyncInput()
{
    SetInputFlag(m_game.InputOn());
}

void GameArea::StartGame(int level)
{
    // Only three levels of settings are read: a request for level 5 plays level 3, and any error
    // message names level 3.
    level = std::clamp(level, 1, 3);
    Stop();
    Settings s;
    s.minLength = ReadGameSetting(QStringLiteral("MinLength"), level);
    s.minTime = ReadGameSetting(QStringLiteral("MinTime"), level);
    s.onTime = ReadGameSetting(QStringLiteral("OnTime"), level);
    s.targetLength = ReadGameSetting(QStringLiteral("TargetLength"), level);
    s.rows = ReadGameSetting(QStringLiteral("Rows"), level);
    s.cols = ReadGameSetting(QStringLiteral("Cols"), level);
    // A failed check throws after Stop but before anything else changes, so the previous settings
    // and pictures stay.
    s = Clamped(s);
    // Settings that cannot make a game end here, in the host's error box, and no game runs.
    if (const std::string bad = Check(s); !bad.empty())
        throw kel::Error(kel::Error::InvalidPropertyValue, kSource,
                         QString::fromStdString(bad) +
                             QStringLiteral(" Check the level %1 settings in the game's GameSettings.ini.").arg(level));
    // Pictures must load before LoadLights, which takes each lamp's pictures from ImageList1. A
    // missing picture throws before the model starts or m_settings is replaced.
    LoadPictures();
    m_settings = s;
    m_game.UseRandom(Random());
    m_game.Start(m_settings);
    // LoadLights needs the model's lamp count and colours, so it must run after Start.
    LoadLights();
    LayoutLights();
    RedrawLights();
    UpdateLengthLabel();
    lblTarget->show();
    SyncInput();
}

void GameArea::LoadPictures()
{
    ImageList1.Clear();
    for (int c = 1; c <= 4; ++c) {
        // Each colour 1 to 4 has a lit picture "k<c>" and an unlit one "k<c>o".
        for (const QString &key : {QStringLiteral("k%1").arg(c), QStringLiteral("k%1o").arg(c)}) {
            const QString name = QStringLiteral("Lamps/%1.png").arg(key);
            if (!ImageList1.Load(key, FindGameFile(name)))
                throw kel::Error(kel::Error::FileNotFound, kSource,
                                 QStringLiteral("The lamp picture %1 is missing from the game's folder.").arg(name));
        }
    }
    // The marks are a nicety: the game plays without them.
    kgame::SetMarkPicture(picRight, kgame::ReadPictureFile(FindGameFile(QStringLiteral("Lamps/Right.png"))));
    kgame::SetMarkPicture(picWrong, kgame::ReadPictureFile(FindGameFile(QStringLiteral("Lamps/Wrong.png"))));
}

void GameArea::LoadLights()
{
    while (m_lights.size() > 1)
        delete m_lights.takeLast();
    for (int k = 0; k < m_game.LampCount(); ++k) {
        if (k > 0) {
            auto *lamp = new Light(this);
            // k is captured by value, so each lamp reports its own index.
            connect(lamp, &Light::Click, this, [this, k] { LampClick(k); });
            connect(lamp->tmrFlash(), &QTimer::timeout, this, [this, k] { LampOff(k); });
            m_lights.append(lamp);
        }
        Light *lamp = m_lights[k];
        lamp->show();
        // The model's colour picks the picture keys: colour 2 uses "k2" lit and "k2o" unlit.
        const int colour = m_game.Colour(k);
        lamp->setColour(colour);
        lamp->setLightOn(false);
        lamp->setOnTime(m_settings.onTime);
        lamp->setPicOn(ImageList1.Picture(QStringLiteral("k%1").arg(colour)));
        lamp->setPicOff(ImageList1.Picture(QStringLiteral("k%1o").arg(colour)));
    }
}

void GameArea::LayoutLights()
{
    // Without at least one row and one column there is no grid, and the cell sizes below would
    // divide by zero.
    if (m_settings.rows < 1 || m_settings.cols < 1)
        return;
    const int top0 = lblTarget->y() + lblTarget->height();
    // Cells are the area split evenly, less 3 pixels. With width 505 and 4 columns, cw =
    // Round(123.25) = 123. With height 400, top0 = 43 and 3 rows, ch = 116. Lamp 5 is then centred
    // on column 1 and row 1, at x = 184.5 and y = 43 + 1.5 × 116 = 217.
    const int cw = Round(double(width()) / m_settings.cols - 3);
    const int ch = Round(double(height() - top0) / m_settings.rows - 3);
    for (int k = 0; k < m_game.LampCount(); ++k) {
        Light *lamp = m_lights[k];
        const int column = k % m_settings.cols, row = k / m_settings.cols;
        lamp->move(Round((column + 0.5) * cw - lamp->width() / 2.0),
                   Round(top0 + (row + 0.5) * ch - lamp->height() / 2.0));
        lamp->show();
    }
}

void GameArea::RedrawLights()
{
    for (int k = 0; k < m_game.LampCount(); ++k)
        m_lights[k]->Draw();
}

void GameArea::UpdateLengthLabel()
{
    lblTarget->setCaption(TargetCaption());
}

QString GameArea::TargetCaption() const
{
    QString caption = m_titleTemplate;
    // For example, the template "<x> of <y>" with a 3-lamp sequence and a target of 8 gives "3 of
    // 8".
    caption.replace(QLatin1String("<x>"), QString::number(m_game.Sequence().size()));
    caption.replace(QLatin1String("<y>"), QString::number(m_game.TargetLength()));
    return caption;
}

QVariant GameArea::Score()
{
    return m_game.Score();
}

void GameArea::TimeUp()
{
    // The game is over for the player: no more flashes or beeps.
    Stop();
}

QRect GameArea::LampRect(int i) const
{
    if (i < 0 || i >= m_game.LampCount())
        return {};
    return m_lights[i]->geometry();
}

int GameArea::LampAt(QPoint point) const
{
    // The lamp on top wins where cells are smaller than lamps.
    for (int i = m_game.LampCount() - 1; i >= 0; --i) {
        const Light *lamp = m_lights[i];
        if (lamp->isVisible() && lamp->geometry().contains(point) &&
            (lamp->mask().isEmpty() || lamp->mask().contains(point - lamp->pos())))
            return i;
    }
    return -1;
}

QRect GameArea::TargetRect() const
{
    return lblTarget->geometry();
}

QTimer *GameArea::FlashTimer() const
{
    const int lit = m_game.LitLamp();
    // Null when no lamp is lit or when the lit index has no control.
    return lit >= 0 && lit < m_lights.size() ? m_lights[lit]->tmrFlash() : nullptr;
}

void GameArea::LampClick(int lamp)
{
    // Input is off while the model handles the click. SyncInput then turns it back on only if the
    // model is waiting for the player again.
    SetInputFlag(false);
    m_game.Click(lamp);
    SyncInput();
}

void GameArea::LampOff(int lamp)
{
    // The lamp has cleared itself; the model moves on when it was the one alight.
    if (m_game.LitLamp() != lamp)
        return;
    try {
        m_game.OnFlashTimer();
    } catch (...) {
        // The error goes on to the host's box; the pointer is the player's again.
        Busy(false);
        throw;
    }
    SyncInput();
}

void GameArea::OnStep()
{
    bool over = false;
    try {
        // OnStepTimer returns true when the game has ended. GameOver is called only after the
        // input flag is synced.
        over = m_game.OnStepTimer();
    } catch (...) {
        Busy(false);
        throw;
    }
    SyncInput();
    if (over)
        GameOver();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Cls();
    // The label is centred across the width: at width 505 it sits at x = 25.
    lblTarget->move((width() - lblTarget->width()) / 2, lblTarget->y());
    // Lamps follow a new size too, so a skin changed mid-game leaves them centred.
    LayoutLights();
}

// View: the step timer is the area's own; the flash timer is the lit lamp's.

void GameArea::StartTimer(Timer timer, int ms)
{
    // Only the step timer is started here, and a delay of 0 becomes 1 ms. Flash timers are started
    // by the Light itself in Flash, through LampChanged.
    if (timer == Timer::Step)
        m_stepTimer.start(std::max(ms, 1));
}

void GameArea::StopTimer(Timer timer)
{
    if (timer == Timer::Step)
        m_stepTimer.stop();
    else if (QTimer *flash = FlashTimer())
        flash->stop();
}

void GameArea::LampChanged(int lamp)
{
    if (lamp < 0 || lamp >= m_lights.size())
        return;
    Light *light = m_lights[lamp];
    // A lamp turned on gets the model's current on-time before it flashes; a lamp turned off is
    // cleared.
    if (m_game.LampOn(lamp)) {
        light->setOnTime(m_game.OnTime());
        light->Flash();
    } else {
        light->Clear();
    }
}

void GameArea::Sound(std::string_view name)
{
    // string_view need not end in a null, so the explicit size is passed; the bytes are read as
    // Latin-1.
    PlaySound(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

void GameArea::ShowMark(Mark mark, int lamp)
{
    // Both marks are hidden first, so at most one shows. Mark::None or an unknown lamp leaves
    // neither shown.
    picRight->hide();
    picWrong->hide();
    if (mark == Mark::None || lamp < 0 || lamp >= m_lights.size())
        return;
    cTransPictureBox *shown = mark == Mark::Right ? picRight : picWrong;
    // The mark sits at the lamp's top-left corner, raised above it.
    shown->move(m_lights[lamp]->pos());
    shown->raise();
    shown->show();
}

void GameArea::Progress(double percent)
{
    ReportProgress(percent);
}

void GameArea::LengthChanged()
{
    UpdateLengthLabel();
}

void GameArea::Busy(bool busy)
{
    // The hourglass is the whole program's pointer while a sequence plays: taken once and
    // given back once, whichever way the sequence ends.
    if (busy == m_hourglass)
        return;
    m_hourglass = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace sorvel
