#include "presentation/GifPicture.h"

#include <QFile>
#include <QImageReader>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace presentation {
namespace {

// Reads the file's bytes in order; any read past the end marks it spent.
struct Bytes {
    const uchar *p, *end;
    bool spent = false;
    int Byte()
    {
        if (p >= end) {
            spent = true;
            return 0;
        }
        return *p++;
    }
    int Word()
    {
        const int low = Byte();
        return low | (Byte() << 8);
    }
    void Skip(qsizetype n)
    {
        if (end - p < n) {
            spent = true;
            p = end;
        } else {
            p += n;
        }
    }
    // Data sub-blocks up to their empty terminator, appended to `out` when given.
    void SubBlocks(QByteArray *out)
    {
        for (int size = Byte(); size > 0 && !spent; size = Byte()) {
            if (out && end - p >= size)
                out->append(reinterpret_cast<const char *>(p), size);
            Skip(size);
        }
    }
};

// Runs the LZW codes of one image until `count` colour indices have come. For each code
// `take(code, previous, entry)` gives its indices and says how many; `entry` is the code
// table slot the code fills (-1 when the table is full or after a clear code). False when
// the data ends first, or an end code or a code not yet defined comes before the last index.
constexpr int MaxCodes = 4096;
template <typename Take>
bool WalkCodes(const QByteArray &data, int minCodeSize, qsizetype count, Take take)
{
    const int clear = 1 << minCodeSize, endCode = clear + 1;
    int codeSize = minCodeSize + 1, next = clear + 2, previous = -1;
    quint32 bits = 0;
    int held = 0;
    qsizetype given = 0;
    const auto *in = reinterpret_cast<const uchar *>(data.constData());
    const uchar *inEnd = in + data.size();
    while (given < count) {
        while (held < codeSize) {
            if (in == inEnd)
                return false;
            bits |= quint32(*in++) << held;
            held += 8;
        }
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        held -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == endCode)
            return false;
        if (previous < 0 ? code >= clear : (code > next || (code == next && next >= MaxCodes)))
            return false;
        const int entry = previous >= 0 && next < MaxCodes ? next : -1;
        given += take(code, previous, entry);
        if (entry >= 0) {
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }
    return true;
}

// The LZW codes of one image into `count` colour indices.
bool Expand(const QByteArray &data, int minCodeSize, uchar *out, qsizetype count)
{
    std::array<quint16, MaxCodes> prefix;
    std::array<uchar, MaxCodes> suffix, first;
    std::array<uchar, MaxCodes> stack;
    const int clear = 1 << minCodeSize;
    for (int i = 0; i < clear; ++i)
        suffix[size_t(i)] = first[size_t(i)] = uchar(i);
    qsizetype written = 0;
    return WalkCodes(data, minCodeSize, count, [&](int code, int previous, int entry) -> qsizetype {
        const qsizetype before = written;
        int top = 0, c = code;
        if (entry >= 0 && code == entry) { // not yet in the table: the previous string and its first index
            stack[size_t(top++)] = first[size_t(previous)];
            c = previous;
        }
        while (c >= clear) {
            stack[size_t(top++)] = suffix[size_t(c)];
            c = prefix[size_t(c)];
        }
        stack[size_t(top++)] = uchar(c);
        if (entry >= 0) {
            prefix[size_t(entry)] = quint16(previous);
            suffix[size_t(entry)] = uchar(c);
            first[size_t(entry)] = first[size_t(previous)];
        }
        while (top > 0 && written < count)
            out[written++] = stack[size_t(--top)];
        return written - before;
    });
}

// Whether the LZW codes of one image give all of its `count` colour indices; only the
// lengths of the codes' strings are kept, so nothing of the picture's size is made.
bool CodesWhole(const QByteArray &data, int minCodeSize, qsizetype count)
{
    std::array<int, MaxCodes> length;
    const int clear = 1 << minCodeSize;
    const auto lengthOf = [&](int code) { return code < clear ? 1 : length[size_t(code)]; };
    return WalkCodes(data, minCodeSize, count, [&](int code, int previous, int entry) -> qsizetype {
        const int n = entry >= 0 && code == entry ? lengthOf(previous) + 1 : lengthOf(code);
        if (entry >= 0)
            length[size_t(entry)] = lengthOf(previous) + 1;
        return n;
    });
}

// The first image of a GIF, as far as the file holds it.
struct FirstImage {
    enum State { NotGif, Damaged, Read } state = NotGif;
    int screenWidth = 0, screenHeight = 0;
    int left = 0, top = 0, width = 0, height = 0, flags = 0, minCodeSize = 0;
    bool seeThrough = false;
    QList<QRgb> table; // the image's own, else the file's
    QByteArray data;   // the compressed data, up to the file's end when it is cut short
};

FirstImage ReadFirstImage(const QByteArray &file)
{
    FirstImage image;
    if (!file.startsWith("GIF87a") && !file.startsWith("GIF89a"))
        return image;
    image.state = FirstImage::Damaged;
    Bytes in{reinterpret_cast<const uchar *>(file.constData()) + 6,
             reinterpret_cast<const uchar *>(file.constData()) + file.size()};
    image.screenWidth = in.Word();
    image.screenHeight = in.Word();
    const int screenFlags = in.Byte();
    in.Skip(2); // background colour, aspect ratio
    const auto readTable = [&](int flags) {
        image.table.clear();
        const int n = 2 << (flags & 7);
        if (in.end - in.p < 3 * n)
            return false;
        image.table.reserve(n);
        for (int i = 0; i < n; ++i, in.p += 3)
            image.table.append(qRgb(in.p[0], in.p[1], in.p[2]));
        return true;
    };
    if (in.spent || ((screenFlags & 0x80) && !readTable(screenFlags)))
        return image;
    while (!in.spent) {
        const int block = in.Byte();
        if (block == 0x21) {
            const int label = in.Byte();
            if (label == 0xF9) {
                QByteArray control;
                in.SubBlocks(&control);
                image.seeThrough = control.isEmpty() || (uchar(control[0]) & 1);
            } else {
                in.SubBlocks(nullptr);
            }
            continue;
        }
        if (block != 0x2C)
            return image; // the trailer, or no block at all, before any image
        image.left = in.Word();
        image.top = in.Word();
        image.width = in.Word();
        image.height = in.Word();
        image.flags = in.Byte();
        if (in.spent || ((image.flags & 0x80) && !readTable(image.flags)))
            return image;
        image.minCodeSize = in.Byte();
        // A code size past 11 leaves no room for a single code of 12 bits.
        if (in.spent || image.minCodeSize < 1 || image.minCodeSize > 11)
            return image;
        // What the sub-blocks hold, also of one cut short; whether that is every pixel is
        // for the codes to say.
        for (int size = in.Byte(); size > 0 && !in.spent; size = in.Byte()) {
            const qsizetype n = std::min<qsizetype>(size, in.end - in.p);
            image.data.append(reinterpret_cast<const char *>(in.p), n);
            in.Skip(size);
        }
        image.state = FirstImage::Read;
        return image;
    }
    return image;
}

} // namespace

qint64 PictureBytesAllowed()
{
    const int megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? qint64(megabytes) << 20 : std::numeric_limits<qint64>::max();
}

bool PictureMemoryAllowed(QSize size)
{
    return size.width() >= 0 && size.height() >= 0 && qint64(size.width()) * size.height() <= PictureBytesAllowed() / 4;
}

bool GifDamaged(const QByteArray &file)
{
    const FirstImage image = ReadFirstImage(file);
    if (image.state != FirstImage::Read)
        return image.state == FirstImage::Damaged;
    return !CodesWhole(image.data, image.minCodeSize, qsizetype(image.width) * image.height);
}

std::optional<QImage> DecodeSimpleGif(const QByteArray &file, QImage::Format format)
{
    if (format != QImage::Format_Indexed8 && format != QImage::Format_RGB32)
        return std::nullopt;
    const FirstImage image = ReadFirstImage(file);
    const int width = image.width, height = image.height;
    // Only a first opaque image that covers the whole picture, with the pixels at hand.
    if (image.state != FirstImage::Read || image.seeThrough || image.left != 0 || image.top != 0
        || width != image.screenWidth || height != image.screenHeight || width <= 0 || height <= 0
        || !PictureMemoryAllowed({width, height})
        || image.table.isEmpty() || image.minCodeSize < 2 || image.minCodeSize > 8)
        return std::nullopt;
    const QList<QRgb> &table = image.table;
    std::vector<uchar> indices(size_t(width) * size_t(height));
    if (!Expand(image.data, image.minCodeSize, indices.data(), qsizetype(indices.size())))
        return std::nullopt;
    // An index past the table is left to the general decoder too.
    uchar highest = 0;
    for (const uchar i : indices)
        highest = std::max(highest, i);
    if (highest >= table.size())
        return std::nullopt;
    // Interlaced rows come in four passes.
    std::vector<int> rowOf(static_cast<size_t>(height));
    if (image.flags & 0x40) {
        int r = 0;
        for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < height; y += step)
                rowOf[size_t(r++)] = y;
    } else {
        for (int y = 0; y < height; ++y)
            rowOf[size_t(y)] = y;
    }
    QImage picture(width, height, format);
    if (picture.isNull())
        return std::nullopt;
    const QRgb *colours = table.constData();
    for (int r = 0; r < height; ++r) {
        const uchar *source = indices.data() + qsizetype(r) * width;
        uchar *line = picture.scanLine(rowOf[size_t(r)]);
        if (format == QImage::Format_Indexed8) {
            std::memcpy(line, source, size_t(width));
        } else {
            auto *pixels = reinterpret_cast<QRgb *>(line);
            for (int x = 0; x < width; ++x)
                pixels[x] = colours[source[x]];
        }
    }
    if (format == QImage::Format_Indexed8)
        picture.setColorTable(table);
    return picture;
}

} // namespace presentation
