#include "presentation/GifPicture.h"

#include <QFile>
#include <array>
#include <cstring>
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

// The LZW codes of one image into `count` colour indices. False when the data ends first
// or holds a code that is not yet defined.
bool Expand(const QByteArray &data, int minCodeSize, uchar *out, qsizetype count)
{
    constexpr int MaxCodes = 4096;
    std::array<quint16, MaxCodes> prefix;
    std::array<uchar, MaxCodes> suffix, first;
    std::array<uchar, MaxCodes> stack;
    const int clear = 1 << minCodeSize, endCode = clear + 1;
    for (int i = 0; i < clear; ++i)
        suffix[size_t(i)] = first[size_t(i)] = uchar(i);
    int codeSize = minCodeSize + 1, next = clear + 2, previous = -1;
    quint32 bits = 0;
    int held = 0;
    qsizetype written = 0;
    const auto *in = reinterpret_cast<const uchar *>(data.constData());
    const uchar *inEnd = in + data.size();
    while (written < count) {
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
        int top = 0, c = code;
        if (previous < 0) {
            if (code >= clear)
                return false;
        } else {
            if (code > next || (code == next && next >= MaxCodes))
                return false;
            if (code == next) {
                stack[size_t(top++)] = first[size_t(previous)];
                c = previous;
            }
        }
        while (c >= clear) {
            stack[size_t(top++)] = suffix[size_t(c)];
            c = prefix[size_t(c)];
        }
        stack[size_t(top++)] = uchar(c);
        if (previous >= 0 && next < MaxCodes) {
            prefix[size_t(next)] = quint16(previous);
            suffix[size_t(next)] = uchar(c);
            first[size_t(next)] = first[size_t(previous)];
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
        while (top > 0 && written < count)
            out[written++] = stack[size_t(--top)];
    }
    return true;
}

} // namespace

std::optional<QImage> DecodeSimpleGif(const QByteArray &file, QImage::Format format)
{
    if (format != QImage::Format_Indexed8 && format != QImage::Format_RGB32)
        return std::nullopt;
    if (file.size() < 13 || (!file.startsWith("GIF87a") && !file.startsWith("GIF89a")))
        return std::nullopt;
    Bytes in{reinterpret_cast<const uchar *>(file.constData()) + 6,
             reinterpret_cast<const uchar *>(file.constData()) + file.size()};
    const int screenWidth = in.Word(), screenHeight = in.Word();
    const int screenFlags = in.Byte();
    in.Skip(2); // background colour, aspect ratio
    const auto readTable = [&](int flags, QList<QRgb> &table) {
        table.clear();
        const int n = 2 << (flags & 7);
        if (in.end - in.p < 3 * n)
            return false;
        table.reserve(n);
        for (int i = 0; i < n; ++i, in.p += 3)
            table.append(qRgb(in.p[0], in.p[1], in.p[2]));
        return true;
    };
    QList<QRgb> table;
    if ((screenFlags & 0x80) && !readTable(screenFlags, table))
        return std::nullopt;
    while (!in.spent) {
        const int block = in.Byte();
        if (block == 0x21) {
            const int label = in.Byte();
            if (label == 0xF9) {
                // A see-through colour is left to the general decoder.
                QByteArray control;
                in.SubBlocks(&control);
                if (control.size() < 1 || (uchar(control[0]) & 1))
                    return std::nullopt;
            } else {
                in.SubBlocks(nullptr);
            }
            continue;
        }
        if (block != 0x2C)
            return std::nullopt;
        const int left = in.Word(), top = in.Word(), width = in.Word(), height = in.Word();
        const int flags = in.Byte();
        // Only a first image that covers the whole picture, of a size the skins allow.
        if (in.spent || left != 0 || top != 0 || width != screenWidth || height != screenHeight || width <= 0
            || height <= 0 || width > 4096 || height > 4096)
            return std::nullopt;
        if ((flags & 0x80) && !readTable(flags, table))
            return std::nullopt;
        if (table.isEmpty())
            return std::nullopt;
        const int minCodeSize = in.Byte();
        if (minCodeSize < 2 || minCodeSize > 8)
            return std::nullopt;
        QByteArray data;
        in.SubBlocks(&data);
        if (in.spent)
            return std::nullopt;
        std::vector<uchar> indices(size_t(width) * size_t(height));
        if (!Expand(data, minCodeSize, indices.data(), qsizetype(indices.size())))
            return std::nullopt;
        // An index past the table is left to the general decoder too.
        uchar highest = 0;
        for (const uchar i : indices)
            highest = std::max(highest, i);
        if (highest >= table.size())
            return std::nullopt;
        // Interlaced rows come in four passes.
        std::vector<int> rowOf(static_cast<size_t>(height));
        if (flags & 0x40) {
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
    return std::nullopt;
}

} // namespace presentation
