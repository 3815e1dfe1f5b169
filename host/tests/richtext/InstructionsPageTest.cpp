// The instructions page shows a hostile file whole: one endless paragraph of format switches
// with no blank, read with its limits, every word of it there and its last words reachable
// by taking the bar to the bottom, as the box lays out the rest after the first screen.
#include "pages/ctlGameInstructions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Taken to the bottom as a player does, again while the box is still laying out the rest
// (its bar grows as it goes); the text at the box's bottom edge then.
QString TextAtTheBottom(QTextBrowser *text)
{
    QScrollBar *bar = text->verticalScrollBar();
    const QPoint bottom(20, text->viewport()->height() - 12);
    QElapsedTimer waited;
    waited.start();
    int lastMaximum = -1;
    int steady = 0;
    while (steady < 3 && waited.elapsed() < 60000) { // the bound only keeps a fault from hanging
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        bar->setValue(bar->maximum());
        steady = bar->maximum() == lastMaximum ? steady + 1 : 0;
        lastMaximum = bar->maximum();
    }
    QApplication::processEvents();
    return text->cursorForPosition(bottom).block().text();
}

void WaitForTheRest(const ctlGameInstructions &page)
{
    QElapsedTimer waited;
    waited.start();
    while (page.StillReading() && waited.elapsed() < 60000) // the bound only keeps a fault from hanging
        QApplication::processEvents();
    ASSERT_FALSE(page.StillReading());
}

} // namespace

TEST(InstructionsPage, OneEndlessParagraphIsShownWhole)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    QString written;
    for (int i = 0; i < 24000; ++i) {
        rtf += i % 2 ? "\\b0 y" : "\\b x";
        written += i % 2 ? 'y' : 'x';
    }
    rtf += " the last words}";
    written += " the last words";
    QTemporaryDir dir;
    QFile file(dir.filePath("Instructions.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();

    ctlGameInstructions page;
    page.resize(716, 646);
    page.show();
    page.ShowInstructions("Hex Spin", 0, dir.path(), "0");
    QTextBrowser *text = page.Text();
    EXPECT_TRUE(page.StillReading()) << "larger than the piece read before it is shown";
    EXPECT_TRUE(text->cursorForPosition(QPoint(20, 20)).block().text().startsWith("xyxy")) << "shown from its start";
    WaitForTheRest(page);

    // Every character, in order: only invisible break chances and paragraph ends added.
    QString shown = text->toPlainText();
    shown.remove(QChar(0x200B));
    shown.remove(QLatin1Char('\n'));
    EXPECT_EQ(shown, written);
    EXPECT_GT(text->document()->blockCount(), 1) << "carried on in paragraphs the box can lay out one by one";
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
        EXPECT_LE(b.length(), ctlGameInstructions::kLongestParagraph + ctlGameInstructions::kLongestUnbroken + 2);

    // Its start at the top, its end at the bottom once the bar is taken down.
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(text->cursorForPosition(QPoint(20, 20)).block().text().startsWith("xyxy"));
    EXPECT_TRUE(TextAtTheBottom(text).endsWith("the last words"));
}

// Another game's instructions shown while a large file is still being read: only the new
// text, and nothing more of the old file read into it.
TEST(InstructionsPage, AnotherFileWhileReading)
{
    QTemporaryDir large, small;
    QByteArray rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < 4 * ctlGameInstructions::kPieceRead)
        rtf += "{\\b Step.} Drag the {\\i tile} to its place.\\par ";
    rtf += "}";
    for (const auto &[folder, text] : {std::pair{&large, rtf}, std::pair{&small, QByteArray("{\\rtf1 Add the numbers.}")}}) {
        QFile file(folder->filePath("Instructions.rtf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    ctlGameInstructions page;
    page.resize(716, 646);
    page.show();
    page.ShowInstructions("Hex Spin", 0, large.path(), "0");
    ASSERT_TRUE(page.StillReading());
    QApplication::processEvents();
    page.ShowInstructions("Sums", 0, small.path(), "0");
    EXPECT_FALSE(page.StillReading());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(page.Text()->toPlainText(), "Add the numbers.");
}

// Instructions of ordinary paragraphs come through as written: no break chance, no new
// paragraph.
TEST(InstructionsPage, OrdinaryInstructionsAsWritten)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("Instructions.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
               "\\pard\\qc\\b\\fs28 How to play\\par\r\n"
               "\\pard\\b0\\fs20 Turn the tiles until every line of the picture joins up. "
               "Press \\ldblquote Done\\rdblquote  when you are sure.\\par\r\n}\r\n");
    file.close();
    ctlGameInstructions page;
    page.resize(716, 646);
    page.ShowInstructions("Hex Spin", 0, dir.path(), "0");
    EXPECT_EQ(page.Text()->toPlainText(),
              QString("How to play\nTurn the tiles until every line of the picture joins up. Press ") +
                  QChar(0x201C) + "Done" + QChar(0x201D) + " when you are sure.\n");
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
