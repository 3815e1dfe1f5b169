// Reading instructions into a laid-out document and into the instructions page's text box: a
// 2 MB file of short formatted runs, and one paragraph of many format switches.
#include "richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBrowser>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Paragraphs of bold, italic and coloured runs, as word processors write them, to about 2 MB.
QByteArray largeFile()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}"
                     "{\\colortbl ;\\red200\\green40\\blue40;}\\f0\\fs24 ";
    int i = 0;
    while (rtf.size() < 2 * 1024 * 1024) {
        rtf += "{\\b Step " + QByteArray::number(++i) + ".} Drag the {\\i tile} to its "
               "{\\cf1 place} and press \\ldblquote Done\\rdblquote .\\par ";
    }
    return rtf + "}";
}

QByteArray oneParagraph(int switches)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < switches; ++i)
        rtf += i % 2 ? "\\b0 y" : "\\b x";
    return rtf + "}";
}

void Read(benchmark::State &state, const QByteArray &rtf, bool laidOut = true)
{
    for (auto _ : state) {
        QTextDocument doc;
        if (laidOut)
            (void)doc.documentLayout();
        richtext::ReadRtf(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void TwoMegabyteFile(benchmark::State &state)
{
    Read(state, largeFile());
}
BENCHMARK(TwoMegabyteFile)->Unit(benchmark::kMillisecond);

// Into the text browser the instructions page shows, which lays out a large document
// step by step after the first screen.
void TwoMegabyteFileIntoTheInstructionsBox(benchmark::State &state)
{
    const QByteArray rtf = largeFile();
    for (auto _ : state) {
        QTextBrowser box;
        box.resize(505, 400);
        richtext::ReadRtf(rtf, box.document());
        benchmark::DoNotOptimize(box.document()->characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(TwoMegabyteFileIntoTheInstructionsBox)->Unit(benchmark::kMillisecond);

void FormatSwitchesInOneParagraph(benchmark::State &state)
{
    Read(state, oneParagraph(int(state.range(0))));
}
BENCHMARK(FormatSwitchesInOneParagraph)->Arg(2000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
