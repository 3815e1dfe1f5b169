#include "GameArea.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Numbers.h>

#include <QFile>
#include <QStringDecoder>

namespace caddon {

namespace {

constexpr int DesignWidth = 554;
constexpr int DesignHeight = 442;
constexpr int ButtonTops[3] = {101, 159, 217};
// The longest pause a setting may ask for after a wrong answer.
constexpr int MaxShowWrongFor = 10000;
constexpr gdi::ColorRef TextColour = gdi::Rgb(28, 46, 74);

QFont Font(double points, bool bold)
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Word lists are written in the system's 8-bit code page or, by newer editors, in UTF-8.
QString Decode(const std::string &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(bytes));
    return utf8.hasError() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size())) : text;
}

} // namespace

QString FormatWord(const QString &text)
{
    const QString t = text.trimmed();
    return t.left(1).toUpper() + t.mid(1).toLower();
}

GameArea::GameArea(QWidget *parent) : kgame::QuizGameArea(parent, 3), cTitle(new cTransPictureBox(this))
{
    cTitle->setBorderStyle(0);
    cTitle->setAlign(1);
    cTitle->setFont(Font(14.25, false));
    cTitle->setForeColor(TextColour);
    cTitle->setGeometry(0, 17, 547, 41);
    cTitle->setCaption(QStringLiteral("Which of these is the correct spelling of the word?"));
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *button = AnswerButton(i);
        button->setFont(Font(14.25, true));
        button->setGeometry(0, ButtonTops[i], 300, 50);
        // After the template has counted the answer and placed its marks.
        connect(button, &VarnelButton::Click, this, [this, i] { AfterAnswer(i); });
    }
    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    ApplySkin();
    const int showWrongFor = std::min(ReadGameSetting(QStringLiteral("ShowWrongFor")), MaxShowWrongFor);
    const int numWords = ReadGameSetting(QStringLiteral("NumWords"));
    m_level = level;
    ResetQuiz(numWords <= 0 ? 1 : numWords, showWrongFor);
    m_counted = 0;
    m_answeredCurrent = false;
    // Seeded, so the right spelling is not on the same button in every run.
    SeedRandom();
    int position = 1;
    try {
        position = kel::LeadingInt(Framework().PlayerGameInfo(level));
    } catch (...) {
        // An unreadable saved position starts the list from the top.
    }
    for (int i = 0; i < AnswerCount(); ++i)
        AnswerButton(i)->hide();
    try {
        OpenWordList(position);
    } catch (const ListError &error) {
        m_list.reset();
        Framework().ShowError(QStringLiteral("Error reading the word list."),
                              QString::fromStdString(error.what()), this);
        return;
    }
    ShowChoices();
}

void GameArea::OpenWordList(int position)
{
    const QString folder = Framework().Message(QStringLiteral("gamepath"), 0, 0).toString();
    const QString name = QStringLiteral("words") + QString::number(m_level);
    QString path = folder + name + Framework().Lang() + QStringLiteral(".txt");
    if (!FileExists(path))
        path = folder + name + QStringLiteral(".txt");
    QFile file(path);
    // A word list is some kilobytes; a huge file is not one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 << 20)
        throw ListError("The word list " + (folder + name).toStdString() + ".txt cannot be read.");
    m_list = std::make_unique<SpellingList>(SplitLines(file.readAll().toStdString()));
    m_list->Open(position);
}

void GameArea::ShowChoices()
{
    const Choices choices = Shuffle(m_list->Spellings(), Random());
    for (int i = 0; i < 3; ++i) {
        AnswerButton(i)->setCaption(FormatWord(Decode(choices.captions[std::size_t(i)])));
        AnswerButton(i)->show();
    }
    m_rightIndex = choices.right;
}

void GameArea::NextRound()
{
    m_answeredCurrent = false;
    m_list->Next();
    ShowChoices();
}

void GameArea::AfterAnswer(int picked)
{
    if (RoundsAnswered() == m_counted)
        return; // a click during the pause
    m_counted = RoundsAnswered();
    m_answeredCurrent = true;
    // The marks stand inside the buttons' right ends.
    const auto place = [](cTransPictureBox *mark, const QWidget *button) {
        mark->move(button->x() + button->width() - mark->width(),
                   button->y() + (button->height() - mark->height()) / 2);
    };
    place(RightMark(), AnswerButton(m_rightIndex));
    if (picked != m_rightIndex)
        place(WrongMark(), AnswerButton(picked));
    if (RoundsAnswered() >= m_numRounds)
        SaveListPosition();
}

void GameArea::SaveListPosition()
{
    if (!m_list)
        return;
    // The first word not yet answered: the next game starts there.
    Framework().SetPlayerGameInfo(m_level, QString::number(m_list->Position() + (m_answeredCurrent ? 1 : 0)));
}

void GameArea::ApplySkin()
{
    DrawBackground();
    const QString title = Framework().LangString(QStringLiteral("title"));
    if (!title.isEmpty())
        cTitle->setCaption(title);
    SkinQuiz(QStringLiteral("Button300"));
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::QuizGameArea::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    cTitle->move((width() - cTitle->width()) / 2, cTitle->y());
    for (int i = 0; i < AnswerCount(); ++i)
        AnswerButton(i)->move((width() - AnswerButton(i)->width()) / 2, AnswerButton(i)->y());
}

} // namespace caddon
