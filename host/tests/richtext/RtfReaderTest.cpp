#include "richtext/RtfReader.h"

#include "NamedPipe.h"

#include <QTemporaryDir>

#include <QGuiApplication>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

struct TextRun {
    QString text;
    QTextCharFormat format;
};

std::vector<TextRun> Runs(const QTextDocument &doc)
{
    std::vector<TextRun> runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().text(), it.fragment().charFormat()});
    return runs;
}

QString Read(const char *rtf, QTextDocument &doc)
{
    richtext::ReadRtf(QByteArray(rtf), &doc);
    return doc.toPlainText();
}

} // namespace

TEST(RtfReader, CharacterFormats)
{
    QTextDocument doc;
    Read(R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
         R"(\f0\fs24 Plain {\b bold} {\i italic} \ul under\ulnone  {\fs36 big} {\cf1 red}{\highlight2 blue}\b0  end})",
         doc);
    EXPECT_EQ(doc.toPlainText(), "Plain bold italic under big redblue end") << doc.toPlainText().toStdString();
    std::map<QString, QTextCharFormat> by;
    for (const TextRun &r : Runs(doc))
        by[r.text.trimmed()] = r.format;
    EXPECT_EQ(by["bold"].fontWeight(), QFont::Bold);
    EXPECT_NE(by["Plain"].fontWeight(), QFont::Bold);
    EXPECT_TRUE(by["italic"].fontItalic());
    EXPECT_TRUE(by["under"].fontUnderline());
    EXPECT_FALSE(by["big"].fontUnderline());
    EXPECT_DOUBLE_EQ(by["big"].fontPointSize(), 18);
    EXPECT_DOUBLE_EQ(by["Plain"].fontPointSize(), 12);
    EXPECT_EQ(by["red"].foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(by["blue"].background().color(), QColor(0, 0, 255));
}

TEST(RtfReader, ParagraphsAndAlignment)
{
    QTextDocument doc;
    Read(R"({\rtf1 \qc Title\par \pard Left\par \qr Right\par\qj Both\line lines})", doc);
    std::vector<std::pair<QString, Qt::Alignment>> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks.push_back({b.text(), b.blockFormat().alignment() & Qt::AlignHorizontal_Mask});
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], std::pair(QString("Title"), Qt::Alignment(Qt::AlignHCenter)));
    EXPECT_EQ(blocks[1], std::pair(QString("Left"), Qt::Alignment(Qt::AlignLeft)));
    EXPECT_EQ(blocks[2], std::pair(QString("Right"), Qt::Alignment(Qt::AlignRight)));
    EXPECT_EQ(blocks[3].first, QString("Both") + QChar(0x2028) + "lines");
    EXPECT_EQ(blocks[3].second, Qt::AlignJustify);
}

TEST(RtfReader, EscapesAndSkippedGroups)
{
    const std::pair<const char *, QString> cases[] = {
        {R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 5})", QString::fromUtf8("café € 5")},
        {R"({\rtf1 \u8364?5 and \uc2\u8212--x})", QString::fromUtf8("€5 and —x")},
        {R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        {R"({\rtf1 {\*\generator Writer 5;}{\*\unknowndest hidden {nested}}shown})", "shown"},
        {R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}body\frobnicate42  text})", "body text"},
        {R"({\rtf1 x{\pict\pngblip 89504e47}y})", "xy"},
        {R"({\rtf1 \ldblquote q\rdblquote \emdash\~ok})", QString::fromUtf8("“q”— ok")},
    };
    for (const auto &[rtf, text] : cases) {
        QTextDocument doc;
        EXPECT_EQ(Read(rtf, doc), text) << rtf;
    }
}

TEST(RtfReader, BadInputNeverFails)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"Just words, no markup.", "Just words, no markup."},
        {QByteArray::fromHex("48e96c6c6f"), QString::fromLatin1("H\xe9llo")}, // not UTF-8: Latin-1
        {"{\\rtf1 unclosed {\\b group", "unclosed group"},
        {"{\\rtf1 stray}}}} closers", "stray closers"},
        {"{\\rtf1 trailing backslash\\", "trailing backslash"},
        {"{\\rtf1 bad hex \\'zz and \\'4", "bad hex zz and 4"},
        {"{\\rtf1 \\bin99999999 gone", ""},
        {"{\\rtf1 \\fs-5 tiny \\u-4064? x}", QString("tiny ") + QChar(0xF020) + " x"},
        {QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "deep", "deep"},
    };
    for (const auto &[rtf, text] : cases) {
        QTextDocument doc;
        richtext::ReadRtf(rtf, &doc);
        EXPECT_EQ(doc.toPlainText(), text) << rtf.left(40).toStdString();
    }
}

// Written the way word processors write them.
TEST(RtfReader, WhatWordProcessorsWrite)
{
    const std::pair<QByteArray, QString> cases[] = {
        // a link: the field's shown result is part of the sentence, its instruction is not
        {R"({\rtf1\ansi Visit {\field{\*\fldinst HYPERLINK "https://example.org/" }{\fldrslt {\cf2\ul\ulc0 the web site}}} today.\par})",
         "Visit the web site today.\n"},
        {R"({\rtf1\ansi Visit {\field{\*\fldinst {\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1  HYPERLINK "https://example.org/" }{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1 {\*\datafield 00d0c9ea79f9bace118c8200aa004ba90b02000000}}}{\fldrslt {\rtlch\fcs1 \af0 \ltrch\fcs0 \cs15\ul\cf19\insrsid1 the web site}}}{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1  today.}\par})",
         "Visit the web site today.\n"},
        // "\*" only hides a destination the reader does not know
        {R"({\rtf1 Visit {\field{\*\fldinst HYPERLINK "x"}{\*\fldrslt the site}} now})", "Visit the site now"},
        // optional hyphen: kept as a soft hyphen
        {R"({\rtf1 hy\-phen})", QString("hy") + QChar(0x00AD) + "phen"},
        // \u: a surrogate pair makes one character; out of range, NUL and lone halves do not
        {R"({\rtf1 a\u-10179?\u-8704?b})", QString("a") + QChar(0xD83D) + QChar(0xDE00) + "b"},
        {R"({\rtf1 \u65536?|\u70000?|\u0?|\u-40000?})", QString(QChar(0xFFFD)) + "|" + QChar(0xFFFD) + "|" + QChar(0xFFFD) + "|" + QChar(0xFFFD)},
        {R"({\rtf1 \u-10179? x\u-8704?\u-10179?})", QString(QChar(0xFFFD)) + " x" + QChar(0xFFFD) + QChar(0xFFFD)},
        // a control word longer than any real one is skipped whole, never shown as text
        {"{\\rtf1 a \\" + QByteArray(100000, 'x') + " b \\" + QByteArray(40, 'y') + "7 c}", "a b c"},
    };
    for (const auto &[rtf, text] : cases) {
        QTextDocument doc;
        richtext::ReadRtf(rtf, &doc);
        EXPECT_EQ(doc.toPlainText(), text) << rtf.left(60).toStdString();
    }
}

TEST(RtfReader, StrikeThroughIsShown)
{
    QTextDocument doc;
    Read(R"({\rtf1 keep {\strike gone} and \striked1 twice\striked0  back})", doc);
    std::map<QString, QTextCharFormat> by;
    for (const TextRun &r : Runs(doc))
        by[r.text.trimmed()] = r.format;
    EXPECT_TRUE(by["gone"].fontStrikeOut());
    EXPECT_TRUE(by["twice"].fontStrikeOut());
    EXPECT_FALSE(by["back"].fontStrikeOut());
    EXPECT_FALSE(by["keep"].fontStrikeOut());
}

// A paragraph of many format switches in a document that is laid out (as the instructions
// page's is): reading stays linear, so this finishes well inside the test's time limit.
TEST(RtfReader, ManyFormatSwitchesInOneParagraph)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < 16000; ++i)
        rtf += i % 2 ? "\\b0 y" : "\\b x";
    rtf += "}";
    QTextDocument doc;
    (void)doc.documentLayout();
    richtext::ReadRtf(rtf, &doc);
    EXPECT_EQ(doc.blockCount(), 1);
    EXPECT_EQ(doc.characterCount(), 16000 + 1);
}

// With limits, as the instructions page reads: a long word gets a break chance after every so
// many characters, and a long paragraph goes on in a new one at its next break; text as
// written otherwise.
TEST(RtfReader, LimitsBreakLongWordsAndParagraphs)
{
    const QString zw(QChar(0x200B));
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00); // one character in two halves
    struct Case {
        QByteArray rtf;
        richtext::ReadLimits limits;
        QStringList blocks;
    };
    const Case cases[] = {
        {"{\\rtf1 abcdefghij}", {4, 0}, {"abcd" + zw + "efgh" + zw + "ij"}},
        {"{\\rtf1 abcd efgh ijk}", {4, 0}, {"abcd efgh ijk"}},
        {"{\\rtf1 {\\b abc}defgh}", {4, 0}, {"abcd" + zw + "efgh"}},
        {"{\\rtf1 abc\\u-10179?\\u-8704?def}", {4, 0}, {"abc" + pair + zw + "def"}},
        {"{\\rtf1 aaaa bbbb cccc dddd}", {0, 10}, {"aaaa bbbb ", "cccc dddd"}},
        {"{\\rtf1 aaaa bbbb    \\par cc}", {0, 10}, {"aaaa bbbb    ", "cc"}},
        {"{\\rtf1 abcdefghijkl}", {4, 6}, {"abcd" + zw + "efgh", "ijkl"}},
        {"{\\rtf1 abcdefghij}", {0, 4}, {"abcdefghij"}}, // nowhere to break
        {"abcdefghij\nab cdefgh", {4, 0}, {"abcd" + zw + "efgh" + zw + "ij", "ab cdef" + zw + "gh"}},
        {"aaaa bbbb cccc", {0, 5}, {"aaaa ", "bbbb ", "cccc"}},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        richtext::ReadRtf(c.rtf, &doc, c.limits);
        QStringList blocks;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            blocks << b.text();
        EXPECT_EQ(blocks, c.blocks) << c.rtf.toStdString();
    }
}

// A break chance goes with the character before it, even when a group ends between them (as
// the page's earlier pass over the finished text put it).
TEST(RtfReader, ABreakChanceEndsTheRunBefore)
{
    QTextDocument doc;
    richtext::ReadRtf("{\\rtf1 {\\b abcd}efgh}", &doc, {4, 0});
    std::vector<std::pair<QString, bool>> runs;
    for (const TextRun &r : Runs(doc))
        runs.emplace_back(r.text, r.format.fontWeight() == QFont::Bold);
    const std::vector<std::pair<QString, bool>> expected = {{QString("abcd") + QChar(0x200B), true}, {"efgh", false}};
    EXPECT_EQ(runs, expected);
}

// A paragraph carried on in a new one keeps its look: alignment and the run's format.
TEST(RtfReader, AParagraphCarriedOnKeepsItsLook)
{
    QTextDocument doc;
    richtext::ReadRtf("{\\rtf1 \\qc {\\b bold words here} and plain\\par \\ql next}", &doc, {0, 6});
    std::vector<std::tuple<QString, Qt::Alignment, bool>> blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks.emplace_back(b.text(), b.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                            b.begin().fragment().charFormat().fontWeight() == QFont::Bold);
    const std::vector<std::tuple<QString, Qt::Alignment, bool>> expected = {
        {"bold words ", Qt::AlignHCenter, true},
        {"here and ", Qt::AlignHCenter, true},
        {"plain", Qt::AlignHCenter, false},
        {"next", Qt::AlignLeft, false},
    };
    EXPECT_EQ(blocks, expected);
}

// Reading is not an edit to undo, and leaves the document's undo setting as it was.
TEST(RtfReader, ReadingLeavesNothingToUndo)
{
    QTextDocument doc;
    richtext::ReadRtf("{\\rtf1 one {\\b two}\\par three}", &doc);
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    EXPECT_FALSE(doc.isUndoAvailable());
    EXPECT_EQ(doc.toPlainText(), "one two\nthree");
}

// Read a piece at a time, a document comes out as read at once: runs, paragraphs and their
// alignment, escapes and groups cut anywhere.
TEST(RtfReader, ReadInPiecesAsAtOnce)
{
    const QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;})"
                           R"(\qc {\b Title}\par \pard Caf\'e9 {\cf1 red} a\u-10179?\u-8704?b {\i slanted})"
                           R"( words\par \qr right {\*\unknown gone} {\b abcd}efgh wxyz\b stuv\b0  end\cf1  tinted\colortbl;\red9\green9\blue9;})";
    QTextDocument whole;
    richtext::ReadRtf(rtf, &whole, {4, 12});
    const QString wholeHtml = whole.toHtml();
    for (const qsizetype piece : {1, 3, 7, 64}) {
        QTextDocument doc;
        richtext::RtfReading reading(rtf, &doc, {4, 12});
        int pieces = 1;
        while (!reading.ReadOn(piece))
            ++pieces;
        EXPECT_GT(pieces, 1);
        EXPECT_EQ(doc.toHtml(), wholeHtml) << piece;
        EXPECT_TRUE(reading.ReadOn(piece)) << "stays read";
    }
}

// A file that is missing, or is no regular file (a named pipe is not waited on), leaves the
// document as it was.
TEST(RtfReader, MissingFileLeavesTheDocument)
{
    QTemporaryDir dir;
    testsupport::NamedPipe pipe(dir.filePath("Instructions.rtf"));
    ASSERT_TRUE(pipe.Made());
    testsupport::PipeWatch watch(pipe.Path());
    for (const QString &path : {QString("/nonexistent/Instructions.rtf"), pipe.Path(), dir.path()}) {
        QTextDocument doc;
        doc.setPlainText("before");
        EXPECT_FALSE(richtext::LoadRtfFile(path, &doc)) << path.toStdString();
        EXPECT_EQ(doc.toPlainText(), "before");
    }
    EXPECT_FALSE(watch.Waited());
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
