#include "richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextBlock>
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

TEST(RtfReader, MissingFileLeavesTheDocument)
{
    QTextDocument doc;
    doc.setPlainText("before");
    EXPECT_FALSE(richtext::LoadRtfFile("/nonexistent/Instructions.rtf", &doc));
    EXPECT_EQ(doc.toPlainText(), "before");
}

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
