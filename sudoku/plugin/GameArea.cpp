/*
 * Connects the sudoku engine's board to its host and to the widgets on screen. Small adapter
 * classes pass sounds, progress, game over, language texts, message boxes and saved-game bytes
 * between the board and the host reached through module(); each one checks FrameworkRef, which
 * "unload" and "exit" set to null. The host drives the control through Message and DoCommand:
 * setQuorraFrameWork comes first, then "start" builds the game type, layout and keypad and runs
 * the puzzle search. The Generation hook lets the event loop run during that search and stops it
 * once Detach sets its flag. The board, the surface and the panel share the layout, which is
 * worked out in twips and placed in pixels.
 */
#include "GameArea.h"

#include "BoardLayout.h"
#include "BoardSurface.h"
#include "ControlPanel.h"
#include "Module.h"
#include "SavedGame.h"

#include <core/Error.h>
#include <core/EventGuard.h>
#include <core/FileRead.h>
#include <core/Numbers.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>

namespace tavish {

namespace {
// Sizes are worked out in twips at 15 per pixel. ControlPanel's design width of 6300 twips comes
// to 420 pixels.
constexpr int Twips = 15;
// Rounds to the nearest whole pixel, so 22 twips becomes 1 px and 23 becomes 2 px.
int toPx(double twips) { return int(std::nearbyint(twips / Twips)); }

// Sounds, progress and the end of the game go to the host; nothing when it is gone.
class FrameworkHost : public sudoku::PlayHost {
public:
    void playSound(const std::string &name) override
    {
        if (IQuorraFramework *f = module().FrameworkRef)
            f->Message(QStringLiteral("playsound"), QString::fromStdString(name), 0);
    }
    void reportProgress(double percent) override
    {
        if (IQuorraFramework *f = module().FrameworkRef)
            f->Message(QStringLiteral("progress"), percent, 0);
    }
    void gameOver() override
    {
        if (IQuorraFramework *f = module().FrameworkRef)
            f->Message(QStringLiteral("gameover"), 0, 0);
    }
};

// The saved game read through the file's own buffer, a byte at a time as the reader asks.
class FileBytes : public sudoku::SavedGameBytes {
public:
    explicit FileBytes(QFile &file) : m_file(file) {}
    // Returns each byte as 0 to 255, or -1 once the file ends or cannot be read.
    int next() override
    {
        char c = 0;
        return m_file.getChar(&c) ? static_cast<unsigned char>(c) : -1;
    }

private:
    QFile &m_file;
};

class LanguageTexts : public sudoku::TextSource {
public:
    std::string GetString(int id, int) override { return module().Text(id).toStdString(); }
};

class FrameworkBoxes : public sudoku::MessageBoxes {
public:
    explicit FrameworkBoxes(QWidget *parent) : m_parent(parent) {}
    int MsgBox(const std::string &text, int style) override
    {
        IQuorraFramework *f = module().FrameworkRef;
        // With no host, no box is shown: a style with the 4 bit set gets 6 and any other style
        // gets 1.
        if (!f)
            return (style & 4) ? 6 : 1;
        return f->MsgBox(QString::fromStdString(text), style, m_parent);
    }

private:
    QWidget *m_parent;
};
} // namespace

// The event loop's turn during a search. After "unload" the search is stopped by an
// exception from here, so nothing released by the unload is touched again.
struct GameArea::Generation : sudoku::YieldHook {
    struct Cancelled {};
    bool cancelled = false;
    // The flag is checked both before and after the events run, because one of those events may be
    // "unload", which sets it through Detach.
    void processEvents() override
    {
        if (cancelled)
            throw Cancelled{};
        QCoreApplication::processEvents();
        if (cancelled)
            throw Cancelled{};
    }
};

QString SavedGameArgument(const QStringList &arguments)
{
    // Options ("-platform", a test runner's "--filter=...") are not the saved game's path;
    // every other argument is part of it, as a path with spaces may come in pieces.
    QStringList parts;
    // Starts at 1 so the program's own name is left out. For ["prog", "\"My", "game.sav\""] the
    // parts join to "\"My game.sav\"", and removing the quotes leaves "My game.sav".
    for (int i = 1; i < arguments.size(); ++i)
        if (!arguments[i].isEmpty() && !arguments[i].startsWith(QLatin1Char('-')))
            parts << arguments[i];
    QString path = parts.join(QLatin1Char(' '));
    path.remove(QLatin1Char('"'));
    return path;
}

QVariant GameArea::GridVariant(const sudoku::Grid &grid)
{
    // Builds one list per row y, each holding the cells x = 1 to side. A 9-digit grid gives 9
    // lists of 9 values.
    QVariantList rows;
    for (int y = 1; y <= grid.side(); ++y) {
        QVariantList row;
        for (int x = 1; x <= grid.side(); ++x)
            row << grid(x, y);
        rows << QVariant(row);
    }
    return rows;
}

GameArea::GameArea(QWidget *parent)
    : QWidget(parent), m_board(std::make_shared<sudoku::Board>()), m_generation(std::make_shared<Generation>()),
      m_host(std::make_unique<FrameworkHost>()), m_texts(std::make_unique<LanguageTexts>()),
      m_boxes(std::make_unique<FrameworkBoxes>(this))
{
    m_arguments = QCoreApplication::arguments();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 240, 245));
    setPalette(pal);

    m_display = new BoardSurface(this);
    m_display->setObjectName(QStringLiteral("picDisplay"));
    m_display->setBoard(m_board.get());
    m_panel = new ControlPanel(this);
    m_panel->setObjectName(QStringLiteral("ControlPanel1"));
    // The label is a child of the board, so its position is measured on the board. Because it lets
    // mouse events through, clicks under it still reach the board.
    m_follow = new QLabel(m_display);
    m_follow->hide();
    m_follow->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(14);
    f.setBold(true);
    m_follow->setFont(f);
    // FollowMouse restarts the timer on every move, so the label hides 500 ms after the pointer
    // stops.
    m_tmrFollowMouse.setInterval(500);
    connect(&m_tmrFollowMouse, &QTimer::timeout, m_follow, &QWidget::hide);
    connect(m_display, &BoardSurface::SelectionCleared, m_follow, &QLabel::clear);

    // Built with the control and never opened: a right click stays the board's own.
    m_mnuPopup = new QMenu(this);
    m_mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    m_mnuRevealSquare = m_mnuPopup->addAction(QStringLiteral("Reveal single square"));
    m_mnuRevealSquare->setObjectName(QStringLiteral("mnuRevealSquare"));
    m_mnuPencilSquare = m_mnuPopup->addAction(QStringLiteral("Pencil this square"));
    m_mnuPencilSquare->setObjectName(QStringLiteral("mnuPencilSquare"));
    connect(m_mnuRevealSquare, &QAction::triggered, this, &GameArea::mnuRevealSquare_Click);
    connect(m_mnuPencilSquare, &QAction::triggered, this, &GameArea::mnuPencilSquare_Click);

    // The board reaches the screen, the host and the texts only through these pointers. Detach
    // sets them to null again.
    m_board->setView(m_display);
    m_board->setYieldHook(m_generation.get());
    m_board->setPlayHost(m_host.get());
    m_board->setTexts(m_texts.get());
    m_board->setMessageBoxes(m_boxes.get());

    connect(m_display, &BoardSurface::MouseDown, this, &GameArea::BoardMouseDown);
    connect(m_display, &BoardSurface::MouseMove, this, &GameArea::FollowMouse);
    connect(m_panel, &ControlPanel::DigitSelected, this, &GameArea::ctlButtons1_DigitSelected);
    connect(m_panel, &ControlPanel::UndoClicked, this, &GameArea::Undo);
    connect(m_panel, &ControlPanel::RedoClicked, this, &GameArea::Redo);
    // Registers this widget in the shared module.
    module().SelfRef = this;
}

GameArea::~GameArea() { Detach(); }

void GameArea::Detach()
{
    // Stops any running search at its next yield. The yield hook stays set because the Generation
    // object is shared, and a running search's local copy keeps it alive. The view and the
    // adapters, which this widget owns, are taken from the board, so a board still held by that
    // search never reaches them after the widget is gone.
    m_generation->cancelled = true;
    m_tmrFollowMouse.stop();
    m_board->setView(nullptr);
    m_board->setPlayHost(nullptr);
    m_board->setTexts(nullptr);
    m_board->setMessageBoxes(nullptr);
}

void GameArea::setQuorraFrameWork(IQuorraFramework *framework)
{
    module().FrameworkRef = framework;
    module().InitModule();
    ResizeBoard();
}

QVariant GameArea::Message(const QString &command, QVariant &info1, QVariant &)
{
    if (command == QLatin1String("start")) {
        // The key is the leading integer of the text, used as the catalogue key in StartSudoku.
        StartSudoku(kel::LeadingInt(info1.toString())); // past 32 bits: Overflow
    } else if (command == QLatin1String("keypress")) {
        if (isGenerating())
            return QVariant();
        // Keys are ignored during the search. After a key is passed on, the events it caused run
        // before the reply returns.
        m_panel->KeyPress(kel::LeadingInt(info1.toString())); // past 32 bits: Overflow
        QCoreApplication::processEvents();
    } else if (command == QLatin1String("unload")) {
        UnloadSudoku();
        module().FrameworkRef = nullptr;
    } else if (command == QLatin1String("score")) {
        // Nothing is scored while the puzzle is still being made.
        return isGenerating() ? 0.0 : m_board->Score();
    } else if (command == QLatin1String("timeup")) {
        m_tmrFollowMouse.stop();
    }
    return QVariant();
}

QVariant GameArea::Message(const QString &Cmd, const QVariant &Info1, const QVariant &Info2)
{
    // Copies the arguments so the overload that takes references can be used by callers holding
    // const values.
    QVariant info1 = Info1, info2 = Info2;
    return Message(Cmd, info1, info2);
}

void GameArea::StartSudoku(int key)
{
    // This start could make no game of its own: the one being made would be spoilt.
    if (isGenerating())
        throw sudoku::EngineError::puzzleBeingMade();
    Module &m = module();
    m.InitModule();
    // The module must have built its catalogue, which needs the host's framework.
    if (!m.Catalogue)
        throw kel::Error(QStringLiteral("The sudoku was started without the host's framework."));
    const sudoku::GameTypePtr type = m.Catalogue->Item(std::to_string(key));

    m_board->settings.Difficulty = m.Settings.Difficulty;
    m_board->settings.ClickPencilledNumbers = m.Settings.ClickPencilledNumbers;
    m_board->settings.HighlightSelectedNumber = m.Settings.HighlightSelectedNumber;
    m_board->settings.NumberFollowsMouse = m.Settings.NumberFollowsMouse;
    m_display->setHighlightSelected(m.Settings.HighlightSelectedNumber);
    m_board->SetGameType(type);
    m.CurGameType = type;
    // Copied back after SetGameType so the module holds the same difficulty as the board.
    m.Settings.Difficulty = m_board->settings.Difficulty;

    InitGameArea();
    ResizeBoard();
    BuildKeypad();

    // The board and this state stay alive through the search even if the control goes.
    const std::shared_ptr<sudoku::Board> board = m_board;
    const std::shared_ptr<Generation> generation = m_generation;
    generation->cancelled = false;
    // At most two attempts are made. If attempt 0 throws GenerationTimeout, the loop runs again.
    // If attempt 1 then leaves no empty square, the timeout thrown there is rethrown to the
    // caller. A grid with an empty square, or a cancelled search, ends the loop.
    for (int attempt = 0;; ++attempt) {
        try {
            board->NewGame(0, -1);
            if (generation->cancelled || board->CountEmpty() > 0)
                break;
            // The deadline stopped the removal before any given went: nothing to play.
            board->SetPuzzleOn(false);
            if (attempt > 0)
                throw sudoku::EngineError(sudoku::EngineError::GenerationTimeout,
                                          "The puzzle could not be made in the time allowed.");
        } catch (const Generation::Cancelled &) {
            // Returns without touching members, because the widget may already be destroyed. Only
            // the local shared copies are used until then.
            return; // unloaded meanwhile: nothing of the control is touched again
        } catch (const sudoku::EngineError &e) {
            // A search cut off by its deadline gets one new attempt with a new number.
            if (e.number() != sudoku::EngineError::GenerationTimeout || attempt > 0 || generation->cancelled)
                throw;
        }
    }
    if (generation->cancelled)
        return;
    // Records the empty count of the finished puzzle. A cancelled search never reaches this line.
    board->game.EmptyAtStart = board->CountEmpty();
}

void GameArea::BuildKeypad() { m_panel->BuildKeypad(m_board->side(), m_board->CurGameType->DigitMode); }

void GameArea::InitGameArea()
{
    // Input to the widget is turned off while the board state is reset.
    setEnabled(false);
    m_board->solver.SymmetryOverride = -1;
    m_board->solver.RatingMode = false;
    m_follow->clear();
    m_display->clearBackBuffer();
    m_board->game.m_PuzzleOn = false;
    // Fills the history with 100 empty snapshots before the board resets its own history position.
    m_board->game.History.assign(100, sudoku::Snapshot{});
    m_board->ResetHistory();
    setEnabled(true);
    // A saved game named on the command line replaces the new board state. If it fails to load,
    // the error is thrown out of StartSudoku.
    const QString saved = SavedGameArgument(m_arguments);
    if (!saved.isEmpty())
        LoadGame(saved);
    update();
}

void GameArea::UnloadSudoku()
{
    Detach();
    module().Release();
}

void GameArea::MsgBox(const QString &text, int style)
{
    if (IQuorraFramework *f = module().FrameworkRef)
        f->MsgBox(text, style, this);
}

void GameArea::LoadGame(const QString &fileName)
{
    Module &m = module();
    QFile file(fileName);
    QString why;
    // A file that cannot be read ends the start, as a broken header or state line does; so
    // does a named pipe or a device, refused rather than waited on or read without end.
    if (!kel::OpenForReading(file, &why))
        throw kel::Error(53, QStringLiteral("LoadGame"), QStringLiteral("Cannot open %1: %2").arg(fileName, why));
    // Checked after the file is opened, so an unreadable file is reported first.
    if (!m.Catalogue)
        throw kel::Error::NotSet(QStringLiteral("LoadGame"));
    // Bytes are read straight from the open QFile. The file closes when it goes out of scope at
    // the end of this method.
    FileBytes bytes(file);
    m_board->LoadGame(bytes, *m.Catalogue);
    m.CurGameType = m_board->CurGameType;
    m.Settings.Difficulty = m_board->settings.Difficulty;
}

void GameArea::SaveCSV(const QString &fileName)
{
    // A solution still being made is no solution: nothing is written, not even an empty file.
    if (isGenerating()) {
        const sudoku::EngineError refused = sudoku::EngineError::puzzleBeingMade();
        // Shown through MsgBox, which shows nothing when there is no host.
        MsgBox(QStringLiteral("Error saving CSV file\r\n") + QString::fromUtf8(refused.what()), 48);
        return;
    }
    QFile file(fileName);
    const QByteArray line = QByteArray::fromStdString(sudoku::SolutionCsv(m_board->game.Solution));
    // Fails on a short write or a failed flush as well as on a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size() || !file.flush())
        MsgBox(QStringLiteral("Error saving CSV file\r\n") + file.errorString(), 48);
}

// Unlike StartSudoku, a timeout here is not retried and EmptyAtStart is not recorded.
void GameArea::NewGame(std::int32_t gameNum, int symmetry)
{
    // Refused before the running search's stop flag is touched.
    if (isGenerating())
        throw sudoku::EngineError::puzzleBeingMade();
    const std::shared_ptr<sudoku::Board> board = m_board;
    const std::shared_ptr<Generation> generation = m_generation;
    generation->cancelled = false;
    try {
        board->NewGame(gameNum, symmetry);
    } catch (const Generation::Cancelled &) {
        // unloaded meanwhile: nothing of the control is touched again
    }
}

void GameArea::resizeEvent(QResizeEvent *) { ResizeBoard(); }

void GameArea::ResizeBoard()
{
    // Pixel sizes are turned into twips for ComputeLayout, and its results are turned back into
    // pixels.
    const double W = width() * Twips, H = height() * Twips;
    const int n = m_board->CurGameType ? m_board->side() : 0;
    const sudoku::BoardLayout l =
        sudoku::ComputeLayout(W, H, m_panel->width() * Twips, m_panel->height() * Twips, n);
    m_panel->move(toPx(l.panelLeft), toPx(l.panelTop));
    // Without a game type only the panel is placed, because the board has no side to size.
    if (n == 0)
        return;
    m_display->setMetrics(l.CellSize, l.GridFontSize, l.PencilFontSize);
    m_display->layoutBoard();
    m_display->move(toPx(l.boardLeft), toPx(l.boardTop));
    m_board->DisplayGrid(m_board->game.Guesses, false, false, 0);
}

// Clicks are ignored while the board refuses input or before any game type is set.
void GameArea::BoardMouseDown(int button, int shift, int x, int y)
{
    if (!m_board->inputAccepted() || !m_board->CurGameType)
        return;
    const auto *type = m_board->CurGameType.get();
    const sudoku::BoardHit hit =
        sudoku::HitTest(x, y, m_display->cellSize(), type->RowLen, type->PencilNumRows, type->PencilNumPerRow);
    // A cx of 0 means the point lies outside every cell.
    if (hit.cx == 0)
        return;
    // The cell is kept for the popup menu's two actions.
    m_menuX = hit.cx;
    m_menuY = hit.cy;
    try {
        m_board->BoardClick(button, shift, hit.cx, hit.cy, hit.slot);
    } catch (const std::exception &e) {
        if (IQuorraFramework *f = module().FrameworkRef)
            f->ShowError(QStringLiteral("Error placing number"), QString::fromUtf8(e.what()), this);
    }
}

void GameArea::FollowMouse(int x, int y)
{
    if (!m_board->game.m_PuzzleOn || !m_board->CurGameType || isGenerating())
        return;
    m_follow->setVisible(m_board->settings.NumberFollowsMouse);
    if (!m_follow->isVisible())
        return;
    const auto *type = m_board->CurGameType.get();
    const sudoku::BoardHit hit =
        sudoku::HitTest(x, y, m_display->cellSize(), type->RowLen, type->PencilNumRows, type->PencilNumPerRow);
    if (hit.cx == 0)
        return;
    // A pencilled mark is followed, in red, only when clicking pencilled numbers is on and the
    // mark in that slot is set. Otherwise the selected digit is shown in blue.
    const bool onMark = m_board->settings.ClickPencilledNumbers && m_board->pencil(hit.cx, hit.cy, hit.slot).Flag;
    const int digit = onMark ? hit.slot : m_board->ui.SelectedDigit;
    m_follow->setText(QString::fromStdString(sudoku::Board::DigitText(digit, type->RowLen)));
    m_follow->setStyleSheet(onMark ? QStringLiteral("color: #FF0000") : QStringLiteral("color: #0000FF"));
    m_follow->adjustSize();
    const int boardW = m_display->width() * Twips, boardH = m_display->height() * Twips;
    const int labelW = m_follow->width() * Twips, labelH = m_follow->height() * Twips;
    // x and y are compared with twip sizes, so they are taken as twips. With a board 4500 wide and
    // a label 300 wide, x = 4400 gives left = min(4170, 4400) = 4170, which is 278 px. The top
    // sits 5 twips above the label's height over the pointer and is held 30 twips clear of the
    // bottom edge.
    const int left = std::min(boardW - 30 - labelW, x);
    const int top = std::min(y - labelH - 5, boardH - 30 - labelH);
    m_follow->move(toPx(left), toPx(top));
    m_follow->raise();
    m_tmrFollowMouse.start();
}

void GameArea::ctlButtons1_DigitSelected(int Digit)
{
    if (isGenerating()) {
        // Dropped while the puzzle is made: the keypad shows the digit still chosen.
        m_panel->Keypad()->ShowSelection(m_board->ui.SelectedDigit);
        return;
    }
    m_board->DigitSelected(Digit);
}

QVariant GameArea::SolveLog() const
{
    QStringList log;
    for (const std::string &line : m_board->solver.SolveLog)
        log << QString::fromStdString(line);
    return log;
}

void GameArea::ShowSolutions(bool Confirm)
{
    if (!isGenerating())
        m_board->ShowSolutions(Confirm);
}

void GameArea::ShowGuesses()
{
    // Any error inside is ignored.
    kel::Quietly([&] { m_board->ShowGuesses(); });
}

// Always returns an empty variant.
QVariant GameArea::ClearGrid()
{
    m_display->clearBackBuffer();
    return QVariant();
}

void GameArea::DrawGrid() { m_display->DrawGrid(); }

void GameArea::PaintPuzzle() { m_display->paint(); }

void GameArea::MouseWheel(int, int Rotation, int, int) { m_board->MouseWheel(Rotation); }

QString GameArea::DigitText(int Digit) const
{
    // With no game type the side is given as 0.
    return QString::fromStdString(sudoku::Board::DigitText(Digit, m_board->CurGameType ? m_board->side() : 0));
}

void GameArea::DoCommand(const QString &command)
{
    if (command == QLatin1String("showsol")) {
        ShowSolutions(true);
    } else if (command == QLatin1String("restart")) {
        RestartPuzzle();
    } else if (command == QLatin1String("solve")) {
        AcceptEnteredPuzzle();
    } else if (command == QLatin1String("exit")) {
        // The control cannot remove itself from the host: it lets go as at "unload".
        UnloadSudoku();
        module().FrameworkRef = nullptr;
    }
}

void GameArea::ChangeGridType(int DisplayIndex, bool Confirm)
{
    Module &m = module();
    if (!m.Catalogue)
        throw kel::Error::NotSet(QStringLiteral("ChangeGridType"));
    sudoku::GameTypePtr type;
    // If several types share a display index, the last one in the catalogue is used.
    for (const sudoku::GameTypePtr &t : *m.Catalogue)
        if (t->DisplayIndex == DisplayIndex)
            type = t;
    // A missing catalogue or index is an error even during a search. Only then is a change during
    // a search ignored.
    if (!type)
        throw kel::Error(5, QStringLiteral("ChangeGridType"), QStringLiteral("No grid type has that display index."));
    // The module and the keypad change only when the board accepts the new type.
    if (isGenerating() || !m_board->ChangeGridType(type, Confirm))
        return;
    m.CurGameType = type;
    // Without this the keypad would keep the old grid type's digits.
    BuildKeypad();
}

void GameArea::Undo()
{
    // Undo is ignored while a search runs.
    if (!isGenerating())
        m_board->Undo();
}

void GameArea::Redo()
{
    // Redo is ignored while a search runs, as Undo is.
    if (!isGenerating())
        m_board->Redo();
}

} // namespace tavish
