// The tile and clue overlays as shipped: white but for a black centre square and the black
// diagonal bands that join it to the corners; the clue's padlock is the only difference.
#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Shipped(const char *name)
{
    return QImage(QStringLiteral(KELVARA_GAME_DATA_DIR "/") + name).convertToFormat(QImage::Format_RGB32);
}

bool InSquare(int x, int y) { return x >= 20 && x <= 51 && y >= 20 && y <= 51; }

} // namespace

TEST(BrenwyPictures, OverlaysAreABlackSquareAndCornerBandsOnWhite)
{
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (const char *name : {"Tile.gif", "Clue.gif"}) {
        SCOPED_TRACE(name);
        const QImage overlay = Shipped(name);
        ASSERT_EQ(overlay.size(), QSize(72, 72));
        const struct {
            int x, y;
            QRgb colour;
        } spots[] = {
            {0, 0, black},   {71, 0, black},  {0, 71, black},  {71, 71, black},  // the bands reach the corners
            {36, 0, white},  {71, 36, white}, {36, 71, white}, {0, 36, white},   // no frame round the tile
            {10, 1, white},  {1, 10, white},  {70, 50, white}, {60, 70, white},
            {10, 10, black}, {61, 10, black}, {10, 61, black}, {61, 61, black},  // on the bands
            {19, 19, black}, {52, 19, black}, {19, 52, black}, {52, 52, black},  // where they meet the square
            {36, 10, white}, {10, 36, white}, {61, 36, white}, {36, 61, white},  // where the sides show
            {19, 36, white}, {52, 36, white}, {36, 19, white}, {36, 52, white},  // just outside the square
            {20, 20, black}, {51, 20, black}, {20, 51, black}, {51, 51, black},  // the square's own corners
            {21, 21, black}, {21, 36, black},                                    // no bevel inside it
        };
        for (const auto &s : spots)
            EXPECT_EQ(overlay.pixel(s.x, s.y), s.colour) << s.x << ", " << s.y;
        // Every pixel outside the square is pure black or pure white (white is the see-through
        // colour), and a row through a band crosses 5 black pixels of it.
        for (int y = 0; y < 72; ++y) {
            int blackInRow = 0;
            for (int x = 0; x < 72; ++x) {
                if (InSquare(x, y))
                    continue;
                const QRgb p = overlay.pixel(x, y);
                ASSERT_TRUE(p == black || p == white) << x << ", " << y;
                blackInRow += p == black;
            }
            if ((y >= 2 && y <= 19) || (y >= 52 && y <= 69)) // the corner rows cut the bands short
                EXPECT_EQ(blackInRow, 10) << "row " << y;
        }
    }
}

TEST(BrenwyPictures, OnlyTheClueHasAGreyPadlockInsideTheSquare)
{
    const QImage tile = Shipped("Tile.gif"), clue = Shipped("Clue.gif");
    ASSERT_EQ(tile.size(), clue.size());
    int padlock = 0;
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 72; ++x) {
            if (!InSquare(x, y)) {
                EXPECT_EQ(clue.pixel(x, y), tile.pixel(x, y)) << x << ", " << y;
                continue;
            }
            EXPECT_EQ(tile.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
            const QRgb p = clue.pixel(x, y);
            if (p != qRgb(0, 0, 0)) {
                EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 60 && qRed(p) < 230)
                    << "grey at " << x << ", " << y;
                ++padlock;
                // Small: well clear of the square's edges.
                EXPECT_TRUE(x >= 24 && x <= 47 && y >= 24 && y <= 47) << x << ", " << y;
            }
        }
    EXPECT_GT(padlock, 60);
}
