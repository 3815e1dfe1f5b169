#include "GameArea.h"

#include "PictureFiles.h"

#include <SmartSubClass.h>
#include <VarnelButton.h>

#include <core/EventGuard.h>
#include <gdi/PictureSurface.h>
#include <msg/Window.h>

#include <QFont>
#include <QMouseEvent>

namespace karnow {

namespace {

constexpr int DesignWidth = 552;
constexpr int DesignHeight = 478;
constexpr int ButtonWidth = 300;
constexpr int ButtonHeight = 50;
constexpr int Gap = 3;
constexpr int ScrambleRounds = 10;

int LoWord(int v) { return std::int16_t(v & 0xFFFF); }
int HiWord(int v) { return std::int16_t((std::uint32_t(v) >> 16) & 0xFFFF); }

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin), picHex(new gdi::PictureSurface(this)),
      picSpin(SpinPicture()), cmdSwap(new VarnelButton(this)), m_SubClass(new SmartSubClass(this))
{
    picHex->setBackColor(gdi::Rgb(255, 255, 255));
    picHex->hide();
    m_pictures.spin = gdi::CreateImageDC(&picSpin);
    QFont font(QStringLiteral("Vennit"));
    font.setPointSize(18);
    font.setBold(true);
    cmdSwap->setFont(font);
    cmdSwap->resize(ButtonWidth, ButtonHeight);
    cmdSwap->setCaption(QStringLiteral("Swap"));
    connect(cmdSwap, &VarnelButton::Click, this, &GameArea::SwapClicked);
    // Double clicks and the wheel reach the game through its own window's messages.
    connect(m_SubClass, &SmartSubClass::NewMessage, this, &GameArea::OnMessage, Qt::DirectConnection);
    m_SubClass->SubClassHwnd(msg::HandleOf(this), true);
    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea()
{
    for (gdi::Hdc hdc : m_pictures.arrows)
        if (hdc)
            gdi::DeleteDC(hdc);
    if (m_pictures.spin)
        gdi::DeleteDC(m_pictures.spin);
}

void GameArea::StartGame(int level)
{
    m_level = std::max(level, 1);
    m_over = false;
    m_board.reset();
    // A level that cannot be played goes back to the host's "start", which says so and
    // ends the game rather than leaving an empty board with the clock running.
    try {
        LoadArrows();
        LoadLevel();
    } catch (...) {
        DrawHexBoard();
        throw;
    }
    DrawHexBoard();
}

QVariant GameArea::Score()
{
    return m_board ? m_board->Score() : 0;
}

void GameArea::ApplySkin()
{
    // Skinning is cosmetic: a host that cannot skin leaves the button as it is.
    kel::Quietly([&] {
        cmdSwap->setCaption(Framework().LangString(QStringLiteral("swap")));
        Framework().SkinButton(cmdSwap, QStringLiteral("Button300"));
    });
}

void GameArea::ChangeSkin()
{
    ApplySkin();
    // The new skin's background shows at once, not only after the next move.
    if (m_board)
        DrawHexBoard();
}

void GameArea::LoadArrows()
{
    for (std::size_t i = 0; i < picArrow.size(); ++i) {
        const QString name = QStringLiteral("arrow%1.gif").arg(i * 30);
        const QString path = FindGameFile(name);
        const QImage picture = kgame::ReadPictureFile(path);
        if (picture.isNull())
            throw StartError("The picture " + name.toStdString() + " in the game's folder is missing or cannot be read.");
        picArrow[i] = picture.convertToFormat(QImage::Format_RGB32);
        if (m_pictures.arrows[i])
            gdi::RetargetImageDC(m_pictures.arrows[i], &picArrow[i]);
        else
            m_pictures.arrows[i] = gdi::CreateImageDC(&picArrow[i]);
    }
}

void GameArea::LoadLevel()
{
    const QString name = QStringLiteral("Level%1.txt").arg(m_level);
    auto board = std::make_unique<CHexGrid>();
    board->SetRotated(true);
    Layout(); // a hidden control is not told of its last resize
    board->SetRoom(picHex->width(), picHex->height());
    const QString path = FindGameFile(name);
    std::string error = path.isEmpty() ? "The file is missing from the game's folder." : board->Load(path.toStdString());
    if (error.empty() && !board->DefineDraw(picHex->width(), picHex->height()))
        error = "The board cannot be laid out in " + std::to_string(picHex->width()) + " x " +
                std::to_string(picHex->height()) + " pixels: either no column has a cell in row 1, or its hexagons would be"
                " smaller than " + std::to_string(CHexGrid::MinHexSize * 2) + " pixels across.";
    if (!error.empty())
        throw StartError("Level " + std::to_string(m_level) + " (" + name.toStdString() + "): " + error);
    board->RandomSpin(ScrambleRounds, Random());
    m_board = std::move(board);
    ReportWholeProgress(m_board->Score());
}

void GameArea::DrawHexBoard()
{
    DrawBackground();
    // Straight onto the control rather than through the board picture and a white-keyed
    // copy: the same picture for a fifth of the time, and the white in the spin marks and
    // arrows is not mistaken for see-through.
    if (m_board)
        DrawBoard(hDC(), *m_board, m_pictures);
    update();
}

void GameArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    MouseDown(event->button(), p.x(), p.y());
}

void GameArea::MouseDown(Qt::MouseButton button, int x, int y)
{
    if (!m_board || m_over)
        return;
    CHexCell *cell = m_board->HitTest(x, y);
    if (!cell || !cell->Fixed())
        return;
    m_board->Rotate(*cell, button == Qt::LeftButton);
    PlaySound(QStringLiteral("*click"));
    DrawHexBoard();
}

void GameArea::SwapClicked()
{
    if (!m_board || m_over)
        return;
    m_board->SwapAll();
    DrawHexBoard();
    const int score = m_board->Score();
    ReportWholeProgress(score);
    if (score == 100) {
        m_over = true; // a second swap before the host removes the game ends nothing
        PlaySound(QStringLiteral("*ding"));
        GameOver();
        return;
    }
    PlaySound(QStringLiteral("*highbeep"));
}

void GameArea::OnMessage(std::intptr_t, int &uMsg, int &wParam, int &lParam, bool &)
{
    // Every click of a fast double click turns a centre.
    if (uMsg == msg::WM_LBUTTONDBLCLK)
        uMsg = msg::WM_LBUTTONDOWN;
    else if (uMsg == msg::WM_RBUTTONDBLCLK)
        uMsg = msg::WM_RBUTTONDOWN;
    else if (uMsg == msg::WM_MOUSEWHEEL) {
        const QPoint client = mapFromGlobal(QPoint(LoWord(lParam), HiWord(lParam)));
        MouseDown(HiWord(wParam) > 0 ? Qt::LeftButton : Qt::RightButton, client.x(), client.y());
    }
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Layout();
    // Another skin gives another size in mid-game: the board is laid out again for it, as a
    // start at that size lays it out (a size too small for it keeps the last layout).
    if (m_board && m_board->DefineDraw(picHex->width(), picHex->height()))
        DrawHexBoard();
}

void GameArea::Layout()
{
    cmdSwap->move((width() - cmdSwap->width()) / 2, height() - cmdSwap->height() - Gap);
    picHex->setGeometry(0, 0, width(), std::max(cmdSwap->y() - Gap, 1));
}

} // namespace karnow
