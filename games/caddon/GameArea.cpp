/*
 * Sets up and runs the spelling quiz: the constructor builds the title and three stacked answer
 * buttons, StartQuiz opens the level's word list at the player's saved place, each NextRound puts
 * the current word's shuffled spellings on the buttons, and TimeUp or BeforeGameOver store the
 * place for the next game. The SpellingList reads through m_reader, so OpenWordList opens the
 * reader before it builds the list. ApplySkin and Layout fit pictures, texts and positions to the
 * skin and the area's width.
 */
#include "GameArea.h"

#include "Marks.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>
#include <core/EventGuard.h>
#include <core/Numbers.h>


namespace caddon {

namespace {

constexpr int DesignWidth = 554;
constexpr int DesignHeight = 442;
constexpr int ButtonTops[3] = {101, 159, 217};
constexpr gdi::ColorRef TextColour = gdi::Rgb(28, 46, 74);

QFont Font(double points, bool bold)
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// Only the first character is raised. For example, "  hELLO " becomes "Hello".
QString FormatWord(const QString &text)
{
    const QString t = text.trimmed();
    return t.left(1).toUpper() + t.mid(1).toLower();
}

GameArea::GameArea(QWidget *parent)
    : kgame::QuizGameArea(parent, 3, QStringLiteral("NumWords")), cTitle(new cTransPictureBox(this))
{
    SetAnswerOrder(AnswerOrder::CrossTickSound);
    cTitle->setBorderStyle(0);
    cTitle->setAlign(1);
    cTitle->setFont(Font(14.25, false));
    cTitle->setForeColor(TextColour);
    cTitle->setGeometry(0, 17, 547, 41);
    cTitle->setCaption(QStringLiteral("Which of these is the correct spelling of the word?"));
    // Each button stays 300 wide and 50 high, stacked at the tops in ButtonTops. Layout later
    // centres them across the width.
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *button = AnswerButton(i);
        button->setFont(Font(14.25, true));
        button->setGeometry(0, ButtonTops[i], 300, 50);
    }
    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea() = default;

void GameArea::StartQuiz(int level)
{
    m_level = level;
    m_wordNumber = 0;
    m_list.reset();
    // If the read throws, the position stays 1.
    int position = 1;
    // An unreadable saved position starts the list from the top.
    kel::Quietly([&] { position = kel::LeadingInt(Framework().PlayerGameInfo(level)); });
    // A list that cannot make a game goes back to the host, which says so and closes the
    // game: a game without a word could never end.
    OpenWordList(position);
}

void GameArea::OpenWordList(int position)
{
    const QString name = QStringLiteral("words") + QString::number(m_level);
    // The file with the language's code in its name is tried first, then the plain
    // "words<level>.txt".
    QString file = name + Framework().Lang() + QStringLiteral(".txt");
    QString path = FindGameFile(file);
    if (path.isEmpty()) {
        file = name + QStringLiteral(".txt");
        path = FindGameFile(file);
    }
    if (path.isEmpty())
        throw kel::Error(QStringLiteral("There is no word list %1 for level %2 in the game's folder.").arg(file).arg(m_level));
    if (!m_reader.Open(path, MaxListBytes))
        throw kel::Error(QStringLiteral("The word list %1 cannot be read, or is larger than %2 MB.")
                             .arg(file)
                             .arg(MaxListBytes >> 20));
    // Longer lines are cut rather than refused, so one overlong line does not stop the game.
    m_reader.SetLongLines(MaxLineBytes, kgame::LineReader::LongLines::Cut);
    try {
        m_list = std::make_unique<SpellingList>(m_reader);
        // The constructor has already counted the lines and thrown for a list with fewer than two
        // usable lines. Open then moves to the saved place, wrapping round the list.
        m_list->Open(position);
    } catch (const ListError &error) {
        // m_list is cleared before rethrowing, so NextRound then returns -1 and no later call
        // reads from a half-built list.
        m_list.reset();
        throw kel::Error(QStringLiteral("%1 (%2)").arg(QString::fromStdString(error.what()), file));
    }
}

int GameArea::NextRound()
{
    if (!m_list)
        return -1;
    // The first round shows the word Open already stands on. Only later rounds move on, so a saved
    // place is shown before anything after it.
    if (++m_wordNumber > 1)
        ReadNextWord();
    return ShowChoices();
}

void GameArea::ReadNextWord()
{
    try {
        m_list->Next();
    } catch (const ListError &error) {
        // After this, NextRound finds no list and returns -1.
        m_list.reset();
        throw kgame::RoundError(QStringLiteral("Error reading the word list."), QString::fromStdString(error.what()));
    }
}

int GameArea::ShowChoices()
{
    const Choices choices = Shuffle(m_list->Spellings(), Random());
    for (int i = 0; i < 3; ++i)
        AnswerButton(i)->setCaption(FormatWord(kgame::DecodeText(choices.captions[std::size_t(i)])));
    return choices.right;
}

void GameArea::PlaceMark(QWidget *under, cTransPictureBox *mark)
{
    // Right-aligned inside the button and centred vertically. For example, a mark 30 high on a
    // 50-high button sits 10 below the button's top.
    mark->move(under->x() + under->width() - mark->width(), under->y() + (under->height() - mark->height()) / 2);
    mark->raise();
    mark->show();
}

void GameArea::TimeUp()
{
    if (m_list)
        SaveListPosition(m_list->Position());
}

void GameArea::BeforeGameOver()
{
    // One past the answered last word, so the next game starts after it. SpellingList::Open wraps
    // a position past the end to the top.
    if (m_list)
        SaveListPosition(m_list->Position() + 1);
}

void GameArea::SaveListPosition(int position)
{
    Framework().SetPlayerGameInfo(m_level, QString::number(position));
}

void GameArea::ApplySkin()
{
    // Each step on its own: a skin without a picture or a text still plays.
    kel::Quietly([&] { DrawBackground(); });
    kel::Quietly([&] { cTitle->setCaption(LangText(QStringLiteral("title"))); });
    for (int i = 0; i < AnswerCount(); ++i)
        kel::Quietly([&] { Framework().SkinButton(AnswerButton(i), QStringLiteral("Button300")); });
    kel::Quietly([&] { kgame::SetMarkPicture(RightMark(), Framework().GetPicture(QStringLiteral("Right.gif"))); });
    kel::Quietly([&] { kgame::SetMarkPicture(WrongMark(), Framework().GetPicture(QStringLiteral("Wrong.gif"))); });
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::QuizGameArea::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    // Only x changes. At the design width of 554, the 547-wide title goes to x = 3 and each
    // 300-wide button to x = 127.
    cTitle->move((width() - cTitle->width()) / 2, cTitle->y());
    for (int i = 0; i < AnswerCount(); ++i)
        AnswerButton(i)->move((width() - AnswerButton(i)->width()) / 2, AnswerButton(i)->y());
}

} // namespace caddon
