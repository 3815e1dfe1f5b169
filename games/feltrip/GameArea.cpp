/*
 * Runs the word search on the host's control: StartGame reads the level's grid settings,
 * MakePuzzle loads the word file and builds the WordGrid, and Layout and DrawPuzzle paint the
 * result into the control's image. Layout sets the cell size and the grid and list rectangles that
 * CellFromPoint, CellCentre and the drawing all read, so it must run whenever the size or the grid
 * changes. Mouse presses go through ClickAt to the grid's two-click state machine, which answers
 * with a sound, a progress report and a repaint. m_ready gates clicks and repaints, so nothing
 * acts on a failed or finished puzzle before the next StartGame.
 */
#include "GameArea.h"

#include "WordList.h"

#include <cTransPictureBox.h>
#include <core/Error.h>
#include <core/Numbers.h>

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace feltrip {

namespace {

// The control's size before the host resizes it; the title takes the full width and TitleHeight
// pixels at the top, and the word list a ListWidth strip at the right.
constexpr int DesignWidth = 539;
constexpr int DesignHeight = 373;
constexpr int TitleHeight = 29;
constexpr int ListWidth = 167;
// Each word of the list gets one row this tall, so the list's height is this times the number of
// words.
constexpr int ListRowHeight = 15;
// Blue outlines found words, cyan marks the first pick, and grey is the list colour of a found
// word.
const QColor Blue(0, 0, 255);
const QColor Cyan(0, 255, 255);
const QColor Grey(153, 153, 153);
// Dark text: the skins' game areas are light.
constexpr gdi::ColorRef TitleColour = gdi::Rgb(28, 46, 74);

// Keeps the pixel size at 1 or more, so a tiny cell still gets a usable font.
QFont BoldFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(true);
    return font;
}

// A word file is a few kilobytes; a larger one is not a word file.
constexpr qint64 MaxWordFileBytes = 1 << 20;
// Longer than any grid: such a line is never a word to hide.
constexpr std::size_t MaxWordLineBytes = 4096;
// The platform's error number for an index out of range.
constexpr long SubscriptOutOfRange = 9;

// The word file's lines as read; one cut short for its length comes back empty, so it is
// never chosen (the title is kept as far as it was read).
class WordLines : public kgame::LineSource {
public:
    explicit WordLines(kgame::LineReader &reader) : m_reader(reader) {}
    bool Rewind() override { return m_reader.Rewind(); }
    bool Next(std::string &line) override
    {
        if (!m_reader.Next(line))
            return false;
        if (m_reader.Cut() && m_reader.LineNumber() > 1)
            line.clear();
        return true;
    }

private:
    kgame::LineReader &m_reader;
};

} // namespace

// The title's font and colour are set once here; Layout later stretches the label over the whole
// width.
GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin), lblTitle(new cTransPictureBox(this))
{
    lblTitle->setBorderStyle(0);
    lblTitle->setAlign(1);
    QFont titleFont(QStringLiteral("Vennit"));
    titleFont.setPointSizeF(20.25);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setForeColor(TitleColour);
    lblTitle->resize(DesignWidth, TitleHeight);
    // Starts at the design size; resizeEvent runs Layout for any later size.
    resize(DesignWidth, DesignHeight);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    // Cleared first so that no click or repaint touches the grid while MakePuzzle runs, or after
    // it fails.
    m_ready = false;
    // GridX, GridY, GridWords and GridDiff give the columns, the rows, the words to hide and the
    // directions allowed, as Build's error messages name them.
    m_settings = {ReadGameSetting(QStringLiteral("GridX"), level), ReadGameSetting(QStringLiteral("GridY"), level),
                  ReadGameSetting(QStringLiteral("GridWords"), level),
                  ReadGameSetting(QStringLiteral("GridDiff"), level)};
    try {
        MakePuzzle();
    } catch (const PuzzleError &error) {
        // Back to the host's start, which says so and closes the game.
        m_grid = WordGrid();
        // The emptied grid has no rows, so Layout zeroes the cell size and the puzzle rectangle,
        // and CellFromPoint then returns 0, 0 for any point.
        Layout();
        // A file with too many lines reports the platform's subscript error number; every other
        // puzzle error carries 0.
        const long number = dynamic_cast<const TooManyWordLines *>(&error) ? SubscriptOutOfRange : 0;
        throw kel::Error(number, QString(),
                         QString::fromStdString(error.what()) +
                             QStringLiteral(" (level %1, GameSettings.ini and the word file)").arg(level));
    }
    m_ready = true;
    // Layout must come before DrawPuzzle, because the drawing reads the cell size and the
    // rectangles that Layout sets for the new grid.
    Layout();
    DrawPuzzle();
}

void GameArea::MakePuzzle()
{
    // A word file in the framework's language is preferred, and words.txt is the fallback.
    QString path = FindGameFile(QStringLiteral("words") + Framework().Lang() + QStringLiteral(".txt"));
    if (path.isEmpty())
        path = FindGameFile(QStringLiteral("words.txt"));
    if (path.isEmpty())
        throw PuzzleError("There is no word file (words.txt) in the game's folder.");
    kgame::LineReader reader;
    if (!reader.Open(path, MaxWordFileBytes))
        throw PuzzleError("The word file " + QFileInfo(path).fileName().toStdString() + " cannot be read, or is larger than " +
                          std::to_string(MaxWordFileBytes >> 20) + " MB.");
    // Lines longer than MaxWordLineBytes are cut short, and WordLines then empties them.
    reader.SetLongLines(MaxWordLineBytes, kgame::LineReader::LongLines::Cut);
    WordLines lines(reader);
    WordFile file;
    try {
        file = ParseWordFile(lines);
    } catch (const TooManyWordLines &) {
        // Rethrown with the file's name but as the same type, so StartGame still gives it the
        // subscript error number.
        throw TooManyWordLines("Subscript out of range: the word file " + QFileInfo(path).fileName().toStdString() +
                               " has more than " + std::to_string(MaxWordLines) + " lines after its title.");
    }
    // Build draws from the host's Random source and throws PuzzleError itself when the settings or
    // words cannot make a grid, so the caption changes only after it succeeds.
    m_grid.Build(file, m_settings, Random());
    lblTitle->setCaption(kgame::DecodeText(file.title));
}

void GameArea::ApplySkin()
{
    DrawBackground();
}

void GameArea::ChangeSkin()
{
    ApplySkin();
    if (m_ready)
        DrawPuzzle();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Layout();
    // Redraws at the new size only while a puzzle is in play.
    if (m_ready)
        DrawPuzzle();
}

void GameArea::Layout()
{
    lblTitle->setGeometry(0, 0, width(), TitleHeight);
    const int listLeft = width() - ListWidth;
    // Until a grid exists, the list keeps its old top and height, and only its left edge follows
    // the width.
    m_listRect = QRect(listLeft, m_listRect.top(), ListWidth, m_listRect.height());
    if (m_grid.Rows() < 1 || m_grid.Columns() < 1) {
        m_cellSize = 0;
        m_puzzleRect = QRect();
        return;
    }
    // Cells are square and sized to fit both below the title and left of the list, with 10 pixels
    // to spare; at 539 × 373 with 10 × 10 cells, min(344 / 10, 362 / 10) = 34.
    m_cellSize = std::max(1, std::min((height() - TitleHeight) / m_grid.Rows(), (listLeft - 10) / m_grid.Columns()));
    const int w = m_grid.Columns() * m_cellSize;
    const int h = m_grid.Rows() * m_cellSize;
    // The grid is centred in the room left of the list and below the title: for that 340-pixel
    // grid, left is (372 − 340) / 2 = 16 and top is 29 + (344 − 340) / 2 = 31.
    m_puzzleRect = QRect((listLeft - w) / 2, TitleHeight + (height() - TitleHeight - h) / 2, w, h);
    m_listRect = QRect(listLeft, m_puzzleRect.top(), ListWidth, h);
}

QPoint GameArea::CellCentre(int column, int row) const
{
    // Columns and rows count from 1, as WordGrid counts them.
    return m_puzzleRect.topLeft() + QPoint((column - 1) * m_cellSize + m_cellSize / 2, (row - 1) * m_cellSize + m_cellSize / 2);
}

void GameArea::DrawOutline(QPainter &p, const PlacedWord &word) const
{
    // A band with round ends around the word, from its first letter to its last.
    const double c = m_cellSize;
    const QPointF first(m_puzzleRect.left() + (word.StartColumn - 0.5) * c, m_puzzleRect.top() + (word.StartRow - 0.5) * c);
    const QPointF last(m_puzzleRect.left() + (word.EndColumn - 0.5) * c, m_puzzleRect.top() + (word.EndRow - 0.5) * c);
    const QLineF axis(first, last);
    // The frame is turned so that x runs along the word from its first letter's centre, and the
    // band reaches r past each end, so a one-letter word gets a circle 0.8 cells across.
    const double r = 0.4 * c;
    p.save();
    p.translate(first);
    // QLineF::angle counts degrees anticlockwise, while rotate turns clockwise on screen, hence
    // the minus.
    p.rotate(-axis.angle());
    p.drawRoundedRect(QRectF(-r, -r, axis.length() + 2 * r, 2 * r), r, r);
    p.restore();
}

void GameArea::DrawPuzzle()
{
    DrawBackground();
    // Without a grid, only the background is drawn.
    if (m_grid.Columns() < 1)
        return;
    QPainter p(&image());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF board = QRectF(m_puzzleRect).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(board, 10, 10);

    p.setPen(QPen(Blue, 2));
    p.setBrush(Qt::NoBrush);
    for (const PlacedWord &word : m_grid.Words())
        if (word.Found)
            DrawOutline(p, word);

    const double c = m_cellSize;
    if (m_grid.HasFirstPick()) {
        p.setBrush(Cyan);
        // Going back 0.9 cells from the 1-based pick puts the 0.8-cell circle 0.1 cell inside the
        // picked cell's top left corner, which centres it in the cell.
        p.drawEllipse(QRectF(m_puzzleRect.left() + (m_grid.PickColumn() - 0.9) * c,
                             m_puzzleRect.top() + (m_grid.PickRow() - 0.9) * c, 0.8 * c, 0.8 * c));
    }

    p.setPen(Qt::black);
    // Letters are two thirds of a cell tall: c = 34 gives 22.67, drawn at 23 pixels.
    const QFont letterFont = BoldFont(QStringLiteral("Tahoma"), int(kel::RoundHalfEven(c * 2 / 3)));
    p.setFont(letterFont);
    if (m_letterFont != letterFont) {
        // Laid out once per size: the grid repaints after every click.
        m_letterFont = letterFont;
        for (int i = 0; i < 26; ++i) {
            m_letters[i] = QStaticText(QString(QChar(u'A' + i)));
            m_letters[i].prepare(QTransform(), letterFont);
        }
    }
    for (int row = 1; row <= m_grid.Rows(); ++row)
        for (int column = 1; column <= m_grid.Columns(); ++column) {
            // Any cell byte outside A to Z is clamped to A or Z, so the index stays within the 26
            // prepared letters.
            const QStaticText &letter = m_letters[std::clamp(m_grid.Letter(column, row) - 'A', 0, 25)];
            const QSizeF size = letter.size();
            p.drawStaticText(QPointF(m_puzzleRect.left() + (column - 0.5) * c - size.width() / 2,
                                     m_puzzleRect.top() + (row - 0.5) * c - size.height() / 2),
                             letter);
        }

    // The list: one row a word; when it is taller than the room below the grid's top it
    // ends at the control's bottom edge.
    const int listHeight = ListRowHeight * int(m_grid.Words().size());
    // When the list does not fit between the grid's top and the control's bottom, it is raised so
    // that its last row ends at the bottom.
    const int top = height() - m_puzzleRect.top() > listHeight ? m_puzzleRect.top() : height() - listHeight;
    // m_listRect is rewritten here, so after a draw ListRect gives the list as painted rather than
    // Layout's rectangle.
    m_listRect = QRect(width() - ListWidth, top, ListWidth, listHeight);
    p.setFont(BoldFont(QStringLiteral("Tahoma"), 13));
    int n = 0;
    for (const PlacedWord &word : m_grid.Words()) {
        const QRect row(m_listRect.left() + 10, top + ListRowHeight * n++, ListWidth - 20, ListRowHeight);
        p.setPen(word.Found ? Grey : QColor(Qt::black));
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(word.Text));
    }
    p.end();
    update();
}

void GameArea::mousePressEvent(QMouseEvent *event)
{
    ClickAt(event->position().toPoint());
}

QPoint GameArea::CellFromPoint(QPoint point) const
{
    // QRect::contains stops at right() and bottom(), which lie one pixel inside the grid's far
    // edges, so the division below never gives column Columns() + 1.
    if (m_cellSize < 1 || !m_puzzleRect.contains(point))
        return {0, 0};
    // With the grid at 16, 31 and 34-pixel cells, the point (90, 40) gives column 74 / 34 + 1 = 3
    // and row 9 / 34 + 1 = 1.
    return {(point.x() - m_puzzleRect.left()) / m_cellSize + 1, (point.y() - m_puzzleRect.top()) / m_cellSize + 1};
}

void GameArea::ClickAt(QPoint point)
{
    // No clicks count while no puzzle is in play, and that includes the time after the last word
    // is found.
    if (!m_ready || m_cellSize < 1)
        return;
    const QPoint cell = CellFromPoint(point);
    // An off-grid click reaches the grid as 0, 0, a pick that no word starts or ends at.
    switch (m_grid.Click(cell.x(), cell.y())) {
    case WordGrid::Pick::First:
        PlaySound(QStringLiteral("*shortbeep"));
        break;
    case WordGrid::Pick::Miss:
        PlaySound(QStringLiteral("*lowbeep"));
        break;
    case WordGrid::Pick::Found:
        // The score is reported for each found word, before the check for the end.
        ReportProgress(m_grid.Score());
        PlaySound(QStringLiteral("*ding"));
        if (m_grid.AllFound()) {
            // Cleared before GameOver, so a later click or resize leaves the finished grid alone.
            m_ready = false;
            DrawPuzzle();
            GameOver(); // the host may destroy this control inside the call: nothing follows
            return;
        }
        break;
    }
    DrawPuzzle();
}

} // namespace feltrip
