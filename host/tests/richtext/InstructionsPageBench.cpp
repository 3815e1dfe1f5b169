// The instructions page as the player meets it: the file read into the page's text box at
// the page's size, the first screen drawn, then the text scrolled to its end and drawn
// again. One paragraph of many format switches (each doubling should about double the
// time), and a 2 MB file of short formatted runs.
#include "pages/ctlGameInstructions.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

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
    for (auto _ : state) {
        ctlGameInstructions page;
        page.resize(716, 646); // the larger skin's game area
        page.show();
        page.ShowInstructions(QStringLiteral("Hex Spin"), 120, folder.path(), QStringLiteral("0"));
        benchmark::DoNotOptimize(page.grab());
        QScrollBar *bar = page.Text()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        benchmark::DoNotOptimize(page.grab());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["KB"] = double(rtf.size()) / 1024;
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
