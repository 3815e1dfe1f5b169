// The masked blit of a game piece (64 x 64) onto a game board.
#include "Transparent.h"

#include <QImage>
#include <benchmark/benchmark.h>

static void TransparentBlt64(benchmark::State &state)
{
    // The board is filled with one colour so that each blit lands on the same pixels.
    QImage board(505, 400, QImage::Format_RGB32);
    board.fill(Qt::darkBlue);
    QImage piece(64, 64, QImage::Format_RGB32);
    piece.fill(Qt::white);
    // This makes a 48 × 48 block inside an 8-pixel white frame. With white as the key colour, each
    // blit skips the frame and copies the block.
    for (int i = 8; i < 56; ++i)
        for (int j = 8; j < 56; ++j)
            piece.setPixel(i, j, 0xFFC04020);
    const gdi::Hdc dest = gdi::CreateImageDC(&board);
    const gdi::Hdc src = gdi::CreateCompatibleDC();
    const gdi::HBitmap bitmap = gdi::CreateBitmapFromImage(piece);
    // The source context gets the piece's bitmap. The bitmap it displaced is selected back before
    // the bitmap is deleted.
    const gdi::HBitmap old = gdi::SelectObject(src, bitmap);
    // Only the blit is timed: the setup and teardown lie outside the loop.
    for (auto _ : state)
        kgame::TransparentBlt(dest, src, 100, 100, 64, 64, gdi::Rgb(255, 255, 255));
    gdi::SelectObject(src, old);
    gdi::DeleteObject(bitmap);
    gdi::DeleteDC(src);
    gdi::DeleteDC(dest);
}
BENCHMARK(TransparentBlt64);

BENCHMARK_MAIN();
