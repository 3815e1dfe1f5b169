/*
 * Provides a small bitmap and device-context drawing interface on top of QImage. Bitmaps and
 * contexts live in two HandleTables, and callers hold only integer handles, which are checked on
 * each use. A memory context starts out holding its own 1 x 1 monochrome stock bitmap, and
 * SelectObject swaps bitmaps into it while counting how many contexts hold each one, so
 * DeleteObject can refuse a held bitmap. An image context draws into a QImage the caller owns and
 * asks its owner widget to repaint after each change. Pixels are 32-bit RGB with the top byte
 * written opaque; BitBlt clips, converts between monochrome and colour, and applies a raster
 * operation, and MaskedBlt builds a transparent copy.
 */
#include "gdi/Gdi.h"

#include "core/Error.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace gdi {
namespace {

// Raised and lowered by the Bitmap and Dc constructors and destructors, so it counts the live
// objects of both kinds, stock bitmaps included.
int gLive = 0;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0xFF000000u;

// A monochrome bitmap still stores 32-bit RGB pixels; mono only changes how BitBlt converts
// colours to and from it.
struct Bitmap {
    HBitmap handle = 0;
    QImage image;
    bool mono = false;
    // DeleteObject refuses a bitmap while this count is above 0.
    int selectedIn = 0; // how many contexts hold it
    Bitmap() { ++gLive; }
    ~Bitmap() { --gLive; }
};

struct Dc {
    Bitmap *selected = nullptr;  // memory context
    Bitmap *stock = nullptr;     // its 1 x 1 monochrome start bitmap
    // Not owned by the context. A context with a target never takes a bitmap: SelectObject returns
    // 0 for it.
    QImage *target = nullptr;    // image context
    // A QPointer becomes null when the owner is destroyed, so touched() then does nothing.
    QPointer<QObject> owner;
    // ColorRef keeps red in the low byte, then green, then blue (see ToQColor). The defaults are a
    // white background, black text and a white brush.
    ColorRef bk = 0xFFFFFF;
    ColorRef text = 0;
    ColorRef brush = 0xFFFFFF;
    QFont font;
    Dc() { ++gLive; }
    ~Dc() { --gLive; }
    // An image context draws into its target; a memory context draws into the bitmap it holds.
    QImage *image() { return target ? target : (selected ? &selected->image : nullptr); }
    bool mono() const { return !target && selected && selected->mono; }
    void touched()
    {
        if (auto *w = qobject_cast<QWidget *>(owner.data()))
            w->update();
    }
};

// Objects of one kind by handle: bits 48-62 the kind, 24-47 the slot's generation, 0-23
// the slot plus one. A freed slot's generation moves on, so an old handle to it no longer
// matches; a handle is only ever compared, never read through.
template <class T>
class HandleTable {
public:
    HandleTable(std::intptr_t kind, const char *what) : m_kind(kind), m_what(what) {}

    std::intptr_t Insert(std::unique_ptr<T> object)
    {
        std::size_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            // The cap keeps the slot number plus one within the 24 bits of the handle.
            if (m_slots.size() >= MaxSlots)
                throw kel::Error(kel::Error::Overflow, QStringLiteral("gdi"),
                                 QStringLiteral("Too many %1 objects").arg(QLatin1String(m_what)));
            index = m_slots.size();
            m_slots.emplace_back();
        }
        Slot &slot = m_slots[index];
        slot.object = std::move(object);
        // Worked case: the first bitmap has kind 0x4B42, generation 1 and slot 0, which gives
        // 0x4B42000001000001.
        return (m_kind << 48) | (std::intptr_t(slot.generation) << 24) | std::intptr_t(index + 1);
    }

    // The live object of the handle; null for the zero handle; throws for any other.
    T *Find(std::intptr_t handle) const
    {
        if (handle == 0)
            return nullptr;
        if (T *object = Lookup(handle))
            return object;
        throw kel::Error(kel::Error::InvalidArgument, QStringLiteral("gdi"),
                         QStringLiteral("Invalid %1 handle 0x%2: it was deleted, never made, or is of another kind")
                             .arg(QLatin1String(m_what))
                             .arg(quint64(handle), 0, 16));
    }

    // The live object of the handle, or null; never throws.
    T *Lookup(std::intptr_t handle) const
    {
        // A handle from the other table, or any made-up value, fails here before any slot is
        // touched.
        if ((handle >> 48) != m_kind)
            return nullptr;
        const std::size_t index = std::size_t(handle & 0xFFFFFF);
        const std::uint32_t generation = std::uint32_t((handle >> 24) & 0xFFFFFF);
        // Slot field 0 is never issued, because Insert always stores the index plus one.
        if (index == 0 || index > m_slots.size())
            return nullptr;
        const Slot &slot = m_slots[index - 1];
        // A stale handle carries an older generation and so gives null, even after its slot has
        // been reused.
        return slot.generation == generation ? slot.object.get() : nullptr;
    }

    void Erase(std::intptr_t handle)
    {
        // Unknown and already erased handles are ignored, so erasing twice does no harm.
        if (!Lookup(handle))
            return;
        const std::size_t index = std::size_t(handle & 0xFFFFFF) - 1;
        Slot &slot = m_slots[index];
        slot.object.reset();
        // Worked case: 0xFFFFFF % 0xFFFFFF + 1 is 1. A handle can therefore match again only after
        // its slot has been freed 0xFFFFFF times.
        slot.generation = (slot.generation % 0xFFFFFF) + 1; // 1..0xFFFFFF, never 0
        m_free.push_back(index);
    }

private:
    static constexpr std::size_t MaxSlots = 0xFFFFFF;
    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };
    std::intptr_t m_kind;
    const char *m_what;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
};

static_assert(sizeof(std::intptr_t) >= 8, "handles hold kind, generation and slot");

// Never destroyed: objects still alive at exit must not outlive the application object
// only to be freed in static destruction.
HandleTable<Bitmap> &Bitmaps()
{
    static auto *table = new HandleTable<Bitmap>(0x4B42, "bitmap"); // "KB"
    return *table;
}

HandleTable<Dc> &Dcs()
{
    static auto *table = new HandleTable<Dc>(0x4B44, "device context"); // "KD"
    return *table;
}

// Because of Find, the public calls below throw kel::Error for any stale or foreign non-zero
// handle. Only the zero handle reaches their null-handle failure values.
Bitmap *AsBitmap(HBitmap h) { return Bitmaps().Find(h); }
Dc *AsDc(Hdc h) { return Dcs().Find(h); }

Bitmap *Register(std::unique_ptr<Bitmap> b)
{
    Bitmap *raw = b.get();
    // The object keeps its own handle, so it can later be erased through the object, as DeleteDC
    // does with the stock bitmap.
    raw->handle = Bitmaps().Insert(std::move(b));
    return raw;
}

Bitmap *NewBitmap(int w, int h, bool mono)
{
    auto b = std::make_unique<Bitmap>();
    // A zero or negative size becomes 1. A new bitmap starts black, which MaskedBltDirect relies
    // on to match the stepwise path.
    b->image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    b->image.fill(kBlack);
    b->mono = mono;
    return Register(std::move(b));
}

// The raster operation on two pixels of 24 significant bits.
template <std::uint32_t Rop>
inline std::uint32_t Apply(std::uint32_t d, std::uint32_t s)
{
    // Any Rop not listed, which here means WHITENESS, gives white. Callers mask the result to 24
    // bits and set the top byte.
    if constexpr (Rop == SRCCOPY) return s;
    else if constexpr (Rop == SRCPAINT) return d | s;
    else if constexpr (Rop == SRCAND) return d & s;
    else if constexpr (Rop == SRCINVERT) return d ^ s;
    else if constexpr (Rop == SRCERASE) return s & ~d;
    else if constexpr (Rop == NOTSRCCOPY) return ~s;
    else if constexpr (Rop == NOTSRCERASE) return ~(d | s);
    else if constexpr (Rop == MERGEPAINT) return d | ~s;
    else if constexpr (Rop == DSTINVERT) return ~d;
    else if constexpr (Rop == BLACKNESS) return 0;
    else return 0xFFFFFF;
}

// Converts one source pixel for the destination (monochrome rules of the platform).
struct Convert {
    enum Kind { Same, ColourToMono, MonoToColour } kind = Same;
    std::uint32_t srcBk = 0, dstBk = 0, dstText = 0;
    inline std::uint32_t operator()(std::uint32_t s) const
    {
        switch (kind) {
        // Only an exact 24-bit match with the source context's background colour becomes white.
        // MaskedBltInSteps uses this by first setting that background to the key colour.
        case ColourToMono: return ((s & 0xFFFFFF) == srcBk) ? kWhite : kBlack;
        // A white monochrome pixel takes the destination's background colour and a black one takes
        // its text colour.
        case MonoToColour: return (s & 0xFFFFFF) ? dstBk : dstText;
        default: return s;
        }
    }
};

template <std::uint32_t Rop>
void BlitRows(QImage &dst, int x, int y, int w, int h, const QImage &src, int sx, int sy,
              const Convert &conv)
{
    // Rows are copied in an order that is safe when source and destination overlap.
    const bool sameImage = (&dst == &src) || (dst.constBits() == src.constBits());
    // When the destination lies below or to the right of the source in the same image, rows and
    // pixels are walked from the end. Otherwise, copying rows 0..9 onto rows 1..10 would read row
    // 1 after it had already been overwritten.
    const bool backwards = sameImage && (y > sy || (y == sy && x > sx));
    for (int i = 0; i < h; ++i) {
        const int row = backwards ? h - 1 - i : i;
        auto *d = reinterpret_cast<std::uint32_t *>(dst.scanLine(y + row)) + x;
        const auto *s = reinterpret_cast<const std::uint32_t *>(src.constScanLine(sy + row)) + sx;
        if (!backwards) {
            for (int j = 0; j < w; ++j)
                d[j] = 0xFF000000u | (Apply<Rop>(d[j], conv(s[j])) & 0xFFFFFF);
        } else {
            for (int j = w - 1; j >= 0; --j)
                d[j] = 0xFF000000u | (Apply<Rop>(d[j], conv(s[j])) & 0xFFFFFF);
        }
    }
}

} // namespace

QColor ToQColor(ColorRef c)
{
    // The high bit marks a system colour with its index in the low byte. Any index not listed
    // falls back to the palette's WindowText.
    if (c & 0x80000000u) {
        // System colours: the few the system names, through the palette.
        const QPalette pal = QGuiApplication::palette();
        switch (c & 0xFF) {
        case 5: return pal.color(QPalette::Base);         // window background
        case 8: return pal.color(QPalette::Text);         // window text
        case 15: return pal.color(QPalette::Button);      // button face
        case 18: return pal.color(QPalette::ButtonText);  // button text
        default: return pal.color(QPalette::WindowText);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

ColorRef FromQColor(const QColor &colour)
{
    return Rgb(colour.red(), colour.green(), colour.blue());
}

HBitmap CreateBitmap(int width, int height, int bitsPerPixel)
{
    return NewBitmap(width, height, bitsPerPixel == 1)->handle;
}

HBitmap CreateCompatibleBitmap(Hdc hdc, int width, int height)
{
    Dc *dc = AsDc(hdc);
    // The zero handle gives a 32-bit colour bitmap.
    return CreateBitmap(width, height, (dc && dc->mono()) ? 1 : 32);
}

HBitmap CreateBitmapFromImage(const QImage &image)
{
    auto b = std::make_unique<Bitmap>();
    // Images are converted to RGB32 so that blits can address every pixel as one uint32. A null
    // image gives a 1 x 1 black bitmap.
    b->image = image.isNull() ? QImage(1, 1, QImage::Format_RGB32)
                              : image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        b->image.fill(kBlack);
    return Register(std::move(b))->handle;
}

bool DeleteObject(HBitmap bitmap)
{
    Bitmap *b = AsBitmap(bitmap);
    if (!b || b->selectedIn > 0)
        return false; // the platform refuses to delete a selected bitmap
    Bitmaps().Erase(bitmap);
    return true;
}

QImage *BitmapImage(HBitmap bitmap)
{
    Bitmap *b = AsBitmap(bitmap);
    return b ? &b->image : nullptr;
}

Hdc CreateCompatibleDC(Hdc)
{
    auto dc = std::make_unique<Dc>();
    dc->stock = NewBitmap(1, 1, true);
    // The stock bitmap counts as held, so DeleteObject refuses it while the context has it
    // selected.
    dc->stock->selectedIn = 1;
    dc->selected = dc->stock;
    // The Hdc argument is not used; every memory context starts the same way.
    return Dcs().Insert(std::move(dc));
}

Hdc CreateImageDC(QImage *target, QObject *owner)
{
    auto dc = std::make_unique<Dc>();
    dc->target = target;
    dc->owner = owner;
    return Dcs().Insert(std::move(dc));
}

void RetargetImageDC(Hdc hdc, QImage *target)
{
    // A memory context is left as it is.
    if (Dc *dc = AsDc(hdc); dc && dc->target)
        dc->target = target;
}

bool DeleteDC(Hdc hdc)
{
    Dc *dc = AsDc(hdc);
    if (!dc)
        return false;
    if (dc->selected)
        --dc->selected->selectedIn;
    // A bitmap still selected stays alive (its creator deletes it); the stock one goes.
    if (dc->stock)
        Bitmaps().Erase(dc->stock->handle);
    Dcs().Erase(hdc);
    return true;
}

HBitmap SelectObject(Hdc hdc, HBitmap bitmap)
{
    Dc *dc = AsDc(hdc);
    Bitmap *b = AsBitmap(bitmap);
    // Image contexts and zero handles get 0 and nothing changes.
    if (!dc || !b || dc->target)
        return 0;
    Bitmap *old = dc->selected;
    if (old)
        --old->selectedIn;
    ++b->selectedIn;
    dc->selected = b;
    // The previous bitmap is returned so the caller can select it back before deleting its own, as
    // MaskedBltInSteps does.
    return old ? old->handle : 0;
}

bool IsValidDC(Hdc hdc) { return Dcs().Lookup(hdc) != nullptr; }

QImage *DCImage(Hdc hdc)
{
    Dc *dc = AsDc(hdc);
    return dc ? dc->image() : nullptr;
}

ColorRef SetBkColor(Hdc hdc, ColorRef colour)
{
    Dc *dc = AsDc(hdc);
    // 0xFFFFFFFF, returned here and by the getters, is the result for the zero handle.
    if (!dc)
        return 0xFFFFFFFF;
    return std::exchange(dc->bk, colour);
}

ColorRef GetBkColor(Hdc hdc)
{
    Dc *dc = AsDc(hdc);
    return dc ? dc->bk : 0xFFFFFFFF;
}

ColorRef SetTextColor(Hdc hdc, ColorRef colour)
{
    Dc *dc = AsDc(hdc);
    if (!dc)
        return 0xFFFFFFFF;
    return std::exchange(dc->text, colour);
}

ColorRef GetTextColor(Hdc hdc)
{
    Dc *dc = AsDc(hdc);
    return dc ? dc->text : 0xFFFFFFFF;
}

void SetFont(Hdc hdc, const QFont &font)
{
    if (Dc *dc = AsDc(hdc))
        dc->font = font;
}

QFont GetFont(Hdc hdc)
{
    Dc *dc = AsDc(hdc);
    return dc ? dc->font : QFont();
}

ColorRef SetDCBrushColor(Hdc hdc, ColorRef colour)
{
    Dc *dc = AsDc(hdc);
    if (!dc)
        return 0xFFFFFFFF;
    return std::exchange(dc->brush, colour);
}

ColorRef GetDCBrushColor(Hdc hdc)
{
    Dc *dc = AsDc(hdc);
    return dc ? dc->brush : 0xFFFFFFFF;
}

bool BitBlt(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY,
            std::uint32_t rop)
{
    Dc *d = AsDc(dest);
    if (!d || !d->image())
        return false;
    QImage &di = *d->image();
    // These three operations never look at src, so its handle is not checked.
    const bool needsSource = !(rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS);
    Dc *s = needsSource ? AsDc(src) : nullptr;
    if (needsSource && (!s || !s->image()))
        return false;
    QImage *si = s ? s->image() : &di;
    // Blitting within one context makes si and di the same image, so BlitRows takes its overlap
    // order.
    if (s == d)
        si = &di;

    // Clip to the destination and, moving the source along, to the source.
    if (x < 0) { srcX -= x; width += x; x = 0; }
    if (y < 0) { srcY -= y; height += y; y = 0; }
    if (srcX < 0) { x -= srcX; width += srcX; srcX = 0; }
    if (srcY < 0) { y -= srcY; height += srcY; srcY = 0; }
    width = std::min({width, di.width() - x, needsSource ? si->width() - srcX : width});
    height = std::min({height, di.height() - y, needsSource ? si->height() - srcY : height});
    // A rectangle clipped away entirely still counts as success.
    if (width <= 0 || height <= 0)
        return true;

    Convert conv;
    // Conversion applies only when exactly one side is monochrome; two monochrome or two colour
    // contexts copy pixels unchanged.
    if (s && !d->mono() && s->mono()) {
        conv.kind = Convert::MonoToColour;
        conv.dstBk = ToPixel(d->bk);
        conv.dstText = ToPixel(d->text);
    } else if (s && d->mono() && !s->mono()) {
        conv.kind = Convert::ColourToMono;
        conv.srcBk = ToPixel(s->bk) & 0xFFFFFF;
    }

    switch (rop) {
    case SRCCOPY:
        // Whole rows are copied only when no pixel changes and the images are distinct. A blit
        // within one image goes through BlitRows for its overlap order.
        if (conv.kind == Convert::Same && si != &di) {
            for (int row = 0; row < height; ++row)
                std::memcpy(reinterpret_cast<std::uint32_t *>(di.scanLine(y + row)) + x,
                            reinterpret_cast<const std::uint32_t *>(si->constScanLine(srcY + row)) + srcX,
                            size_t(width) * 4);
        } else {
            BlitRows<SRCCOPY>(di, x, y, width, height, *si, srcX, srcY, conv);
        }
        break;
    case SRCPAINT: BlitRows<SRCPAINT>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    case SRCAND: BlitRows<SRCAND>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    case SRCINVERT: BlitRows<SRCINVERT>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    case SRCERASE: BlitRows<SRCERASE>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    case NOTSRCCOPY: BlitRows<NOTSRCCOPY>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    case NOTSRCERASE: BlitRows<NOTSRCERASE>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    case MERGEPAINT: BlitRows<MERGEPAINT>(di, x, y, width, height, *si, srcX, srcY, conv); break;
    // The destination stands in as its own source; Apply ignores s for these operations.
    case DSTINVERT: BlitRows<DSTINVERT>(di, x, y, width, height, di, x, y, conv); break;
    case BLACKNESS: BlitRows<BLACKNESS>(di, x, y, width, height, di, x, y, conv); break;
    case WHITENESS: BlitRows<WHITENESS>(di, x, y, width, height, di, x, y, conv); break;
    // An unknown operation fails before anything is drawn or repainted.
    default: return false;
    }
    d->touched();
    return true;
}

namespace {

// The seven blits of MaskedBlt in one pass, for two colour pictures that are not one
// picture: each source pixel but the key colour; black where the rectangle passes the
// source's edge (the mask and work bitmaps start black). False when it does not apply.
bool MaskedBltDirect(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY, ColorRef key)
{
    Dc *d = Dcs().Lookup(dest);
    Dc *s = Dcs().Lookup(src);
    // Lookup does not throw, so zero or stale handles, monochrome contexts and missing images all
    // fall back to the stepwise version, where they do throw.
    if (!d || !s || d->mono() || s->mono() || !d->image() || !s->image())
        return false;
    QImage &di = *d->image();
    const QImage &si = *s->image();
    if (&di == &si || di.depth() != 32 || si.depth() != 32 || di.constBits() == si.constBits())
        return false;
    // The bounds are offsets inside the rectangle, clipped only against the destination. Source
    // edges are checked pixel by pixel below.
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(width, di.width() - x), bottom = std::min(height, di.height() - y);
    if (left >= right || top >= bottom)
        return true;
    const std::uint32_t keyPixel = ToPixel(key) & 0xFFFFFF;
    for (int j = top; j < bottom; ++j) {
        auto *d32 = reinterpret_cast<std::uint32_t *>(di.scanLine(y + j)) + (x + left);
        const int sy = srcY + j;
        const auto *s32 = (sy >= 0 && sy < si.height()) ? reinterpret_cast<const std::uint32_t *>(si.constScanLine(sy)) : nullptr;
        for (int i = left; i < right; ++i, ++d32) {
            const int sx = srcX + i;
            if (!s32 || sx < 0 || sx >= si.width()) {
                *d32 = kBlack;
                continue;
            }
            const std::uint32_t p = s32[sx] & 0xFFFFFF;
            *d32 = 0xFF000000u | (p == keyPixel ? (*d32 & 0xFFFFFF) : p);
        }
    }
    d->touched();
    return true;
}

} // namespace

void MaskedBlt(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY,
               ColorRef key)
{
    // An empty rectangle does nothing, without validating the handles.
    if (width <= 0 || height <= 0)
        return;
    if (MaskedBltDirect(dest, x, y, width, height, src, srcX, srcY, key))
        return;
    MaskedBltInSteps(dest, x, y, width, height, src, srcX, srcY, key);
}

void MaskedBltInSteps(Hdc dest, int x, int y, int width, int height, Hdc src, int srcX, int srcY,
                      ColorRef key)
{
    if (width <= 0 || height <= 0)
        return;
    // The steps depend on the fresh contexts' default white background and black text when the
    // monochrome mask is converted to colour.
    const Hdc maskDc = CreateCompatibleDC(dest);
    const Hdc workDc = CreateCompatibleDC(dest);
    const HBitmap mask = CreateBitmap(width, height, 1);
    const HBitmap work = CreateCompatibleBitmap(dest, width, height);
    const HBitmap oldMask = SelectObject(maskDc, mask);
    const HBitmap oldWork = SelectObject(workDc, work);

    // Mask: set where the source has the key colour.
    const ColorRef oldBk = SetBkColor(src, key);
    // This is a colour-to-mono copy, so pixels equal to the source's background, now the key
    // colour, become white and all others black.
    BitBlt(maskDc, 0, 0, width, height, src, srcX, srcY, SRCCOPY);
    SetBkColor(src, oldBk);
    // White where the key is, black elsewhere; the destination turns white where the
    // source is opaque.
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, SRCCOPY);
    // MERGEPAINT computes dest | ~work: where work is white (the key), the destination is
    // unchanged; where it is black, the destination turns white.
    BitBlt(dest, x, y, width, height, workDc, 0, 0, MERGEPAINT);
    // The source with its key pixels turned white, ANDed onto the destination.
    BitBlt(maskDc, 0, 0, width, height, maskDc, 0, 0, NOTSRCCOPY);
    BitBlt(workDc, 0, 0, width, height, src, srcX, srcY, SRCCOPY);
    // Computing work | ~mask turns the key pixels white. The SRCAND that follows then keeps the
    // destination at those pixels and the source pixels elsewhere.
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, MERGEPAINT);
    BitBlt(dest, x, y, width, height, workDc, 0, 0, SRCAND);

    // The stock bitmaps go back first, because DeleteObject refuses bitmaps that are still
    // selected.
    SelectObject(maskDc, oldMask);
    SelectObject(workDc, oldWork);
    DeleteObject(mask);
    DeleteObject(work);
    DeleteDC(maskDc);
    DeleteDC(workDc);
}

bool DrawImage(Hdc dest, int x, int y, int width, int height, const QImage &image)
{
    Dc *d = AsDc(dest);
    if (!d || !d->image() || image.isNull() || width <= 0 || height <= 0)
        return false;
    {
        QPainter p(d->image());
        // At the image's own size it is drawn unscaled; otherwise it is scaled into the rectangle.
        // The painter ends at the block's close, before the repaint request.
        if (width == image.width() && height == image.height())
            p.drawImage(x, y, image);
        else
            p.drawImage(QRect(x, y, width, height), image);
    }
    d->touched();
    return true;
}

bool FillRect(Hdc dest, const QRect &rect, ColorRef colour)
{
    Dc *d = AsDc(dest);
    if (!d || !d->image())
        return false;
    // Clipped to the image; an empty intersection writes nothing but still returns true.
    // QRect::bottom() is inclusive, hence <=.
    const QRect r = rect.intersected(d->image()->rect());
    const std::uint32_t px = ToPixel(colour);
    for (int row = r.top(); row <= r.bottom(); ++row) {
        auto *line = reinterpret_cast<std::uint32_t *>(d->image()->scanLine(row));
        std::fill(line + r.left(), line + r.left() + r.width(), px);
    }
    d->touched();
    return true;
}

ColorRef GetPixel(Hdc hdc, int x, int y)
{
    Dc *d = AsDc(hdc);
    // Points outside the image give 0xFFFFFFFF, the same as a zero handle.
    if (!d || !d->image() || !d->image()->rect().contains(x, y))
        return 0xFFFFFFFF;
    return FromPixel(reinterpret_cast<const std::uint32_t *>(d->image()->constScanLine(y))[x]);
}

ColorRef SetPixel(Hdc hdc, int x, int y, ColorRef colour)
{
    Dc *d = AsDc(hdc);
    if (!d || !d->image() || !d->image()->rect().contains(x, y))
        return 0xFFFFFFFF;
    reinterpret_cast<std::uint32_t *>(d->image()->scanLine(y))[x] = ToPixel(colour);
    d->touched();
    // The requested colour is returned, not the pixel read back.
    return colour;
}

QSizeF TextExtent(const QFont &font, const QString &text)
{
    // Measured against a 96 dpi image, the resolution every surface here has.
    static const QImage probe(1, 1, QImage::Format_RGB32);
    // Each line is measured separately: the width is the widest line and the height is the line
    // height times the line count, so empty text measures one line high.
    const QFontMetricsF fm(font, &probe);
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    return QSizeF(w, fm.height() * lines.size());
}

int DrawText(Hdc hdc, const QString &text, QRect &rect, unsigned flags)
{
    Dc *d = AsDc(hdc);
    if (!d || !d->image())
        return 0;
    // DT_CENTER wins over DT_RIGHT. Vertical alignment flags are honoured only together with
    // DT_SINGLELINE.
    int align = (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    QString shown = text;
    if (flags & DT_SINGLELINE) {
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
        align |= (flags & DT_VCENTER) ? Qt::AlignVCenter : (flags & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    } else {
        align |= Qt::AlignTop;
        if (flags & DT_WORDBREAK)
            align |= Qt::TextWordWrap;
    }
    QPainter p(d->image());
    p.setFont(d->font);
    p.setPen(ToQColor(d->text));
    p.setRenderHint(QPainter::TextAntialiasing);
    // Measuring draws nothing, so only real drawing is clipped, and only without DT_NOCLIP.
    if (!(flags & DT_NOCLIP) && !(flags & DT_CALCRECT))
        p.setClipRect(rect);
    QRectF bounds;
    // The rectangle keeps its top-left corner and takes the measured size rounded up. No drawing
    // happens and no repaint is requested.
    if (flags & DT_CALCRECT) {
        bounds = p.boundingRect(QRectF(rect), align, shown);
        rect.setWidth(int(std::ceil(bounds.width())));
        rect.setHeight(int(std::ceil(bounds.height())));
        return rect.height();
    }
    p.drawText(QRectF(rect), align, shown, &bounds);
    p.end();
    d->touched();
    // The height of the text as it was actually drawn, rounded up.
    return int(std::ceil(bounds.height()));
}

int LiveObjectCount() { return gLive; }

} // namespace gdi
