// Repaint of a full-size picture box (tiled picture and a caption) and the masked
// transparent blit of a small picture.
#include "cTransPictureBox.h"
#include "presentation/Drawing.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

QImage Tile()
{
    // Every pixel gets a gradient colour except a 4 × 4 magenta patch (0xFFFF00FF) in the top-left
    // corner; x and y stay below 48, so each channel stays within 0–255.
    QImage img(48, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            img.setPixel(x, y, (x < 4 && y < 4) ? 0xFFFF00FF : qRgb(200 + x, 210 + y / 2, 220));
    return img;
}

void BM_RepaintTiledWithCaption(benchmark::State &state)
{
    cTransPictureBox box;
    box.resize(640, 480);
    box.setPictureFile(Tile());
    box.setAlign(1);
    int i = 0;
    // ++i % 10 gives 1, 2, …, 9, 0, 1, …, so each iteration's caption differs from the one before
    // it.
    for (auto _ : state)
        box.setCaption(QStringLiteral("Round %1 of 10").arg(++i % 10)); // each one repaints
}
BENCHMARK(BM_RepaintTiledWithCaption)->Unit(benchmark::kMicrosecond);

void BM_TransBlt64(benchmark::State &state)
{
    QImage src(64, 64, QImage::Format_RGB32);
    // Pixels within radius 30 of (32, 32) are green, and the rest are the same magenta that
    // TransBlt is given as its key colour.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            src.setPixel(x, y, ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 900) ? qRgb(60, 160, 100) : 0xFFFF00FF);
    QImage dst(200, 200, QImage::Format_RGB32);
    dst.fill(0xFFF0F0F0);
    const gdi::Hdc s = gdi::CreateCompatibleDC(), d = gdi::CreateCompatibleDC();
    const gdi::HBitmap sb = gdi::CreateBitmapFromImage(src), db = gdi::CreateBitmapFromImage(dst);
    // The objects these selections replace are kept so they can be put back before the bitmaps and
    // DCs are deleted.
    const gdi::HBitmap so = gdi::SelectObject(s, sb), dO = gdi::SelectObject(d, db);
    for (auto _ : state)
        TransBlt(d, 20, 20, 64, 64, s, 0, 0, gdi::Rgb(255, 0, 255));
    gdi::SelectObject(s, so);
    gdi::SelectObject(d, dO);
    gdi::DeleteObject(sb);
    gdi::DeleteObject(db);
    gdi::DeleteDC(s);
    gdi::DeleteDC(d);
}
BENCHMARK(BM_TransBlt64)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads this when QApplication is constructed, so it must be set first; the offscreen
    // platform lets widgets paint with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
