// The instructions page as the player meets it: the file read into the page's text box at
// the page's size, the first screen drawn (first_screen_ms), then the rest of the file read,
// the text taken to its very end, all of it laid out, and drawn again (the time). One paragraph of many format switches
// (each doubling should about double the time), and 2 MB files of ordinary paragraphs and of
// hostile shapes.
#include "pages/ctlGameInstructions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

QByteArray OneParagraph(int switches)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < switches; ++i)
        rtf += i % 2 ? "\\b0 y" : "\\b x";
    return rtf + "}";
}

QByteArray LargeFile()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl ;\\red200\\green40\\blue40;}\\f0\\fs24 ";
    int i = 0;
    while (rtf.size() < 2 * 1024 * 1024)
        rtf += "{\\b Step " + QByteArray::number(++i) + ".} Drag the {\\i tile} to its "
               "{\\cf1 place} and press \\ldblquote Done\\rdblquote .\\par ";
    return rtf + "}";
}

constexpr int kTwoMegabytes = 2 * 1024 * 1024;

// One paragraph of bold switches filling 2 MB.
QByteArray OneParagraphOfTwoMegabytes()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; rtf.size() < kTwoMegabytes - 8; ++i)
        rtf += i % 2 ? "\\b0 y" : "\\b x";
    return rtf + "}";
}

// One paragraph of 2 MB whose every short run changes something else: size, colour,
// highlight, italic, underline, bold, in turn.
QByteArray MixedSwitchesOfTwoMegabytes()
{
    QByteArray rtf = "{\\rtf1\\ansi{\\colortbl ;\\red200\\green40\\blue40;\\red20\\green90\\blue200;}";
    static const char *const runs[] = {"\\fs28 a ", "\\cf1 b", "\\highlight2 c ", "\\i d",
                                       "\\ul e ", "\\b f", "\\plain g ", "\\fs18 h"};
    for (int i = 0; rtf.size() < kTwoMegabytes - 16; ++i)
        rtf += runs[i % 8];
    return rtf + "}";
}

// 2 MB of one letter: a single word with nothing to break at.
QByteArray OneHugeWord()
{
    return "{\\rtf1\\ansi " + QByteArray(kTwoMegabytes - 14, 'w') + "}";
}

// 2 MB of paragraphs one letter long.
QByteArray TinyParagraphs()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < kTwoMegabytes - 8)
        rtf += "x\\par ";
    return rtf + "}";
}

// One paragraph of bold switches with no blank at all: a single word the width of many lines.
QByteArray OneWord(int switches)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < switches; ++i)
        rtf += i % 2 ? "\\b0 yy" : "\\b xx";
    return rtf + "}";
}

void ShowPage(benchmark::State &state, const QByteArray &rtf)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("Instructions.rtf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
        state.SkipWithError("cannot write the instructions file");
        return;
    }
    file.close();
    qint64 firstScreen = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ctlGameInstructions page;
        page.resize(716, 646); // the larger skin's game area
        page.show();
        page.ShowInstructions(QStringLiteral("Hex Spin"), 120, folder.path(), QStringLiteral("0"));
        benchmark::DoNotOptimize(page.grab());
        firstScreen += clock.nsecsElapsed();
        // To the very end: the rest read and all of it laid out.
        while (page.StillReading())
            QApplication::processEvents();
        page.Text()->moveCursor(QTextCursor::End);
        QApplication::processEvents();
        QScrollBar *bar = page.Text()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        benchmark::DoNotOptimize(page.grab());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["KB"] = double(rtf.size()) / 1024;
    state.counters["first_screen_ms"] =
        benchmark::Counter(double(firstScreen) / 1e6, benchmark::Counter::kAvgIterations);
}

void FormatSwitchesInOneParagraph(benchmark::State &state)
{
    ShowPage(state, OneParagraph(int(state.range(0))));
}
BENCHMARK(FormatSwitchesInOneParagraph)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

void FormatSwitchesInOneWord(benchmark::State &state)
{
    ShowPage(state, OneWord(int(state.range(0))));
}
BENCHMARK(FormatSwitchesInOneWord)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

void TwoMegabyteFile(benchmark::State &state)
{
    ShowPage(state, LargeFile());
}
BENCHMARK(TwoMegabyteFile)->Unit(benchmark::kMillisecond);

void TwoMegabytesInOneParagraph(benchmark::State &state)
{
    ShowPage(state, OneParagraphOfTwoMegabytes());
}
BENCHMARK(TwoMegabytesInOneParagraph)->Unit(benchmark::kMillisecond);

void TwoMegabytesOfMixedSwitches(benchmark::State &state)
{
    ShowPage(state, MixedSwitchesOfTwoMegabytes());
}
BENCHMARK(TwoMegabytesOfMixedSwitches)->Unit(benchmark::kMillisecond);

void TwoMegabytesInOneWord(benchmark::State &state)
{
    ShowPage(state, OneHugeWord());
}
BENCHMARK(TwoMegabytesInOneWord)->Unit(benchmark::kMillisecond);

void TwoMegabytesOfTinyParagraphs(benchmark::State &state)
{
    ShowPage(state, TinyParagraphs());
}
BENCHMARK(TwoMegabytesOfTinyParagraphs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
