// The shuffle's draws are independent of each other, so where the processor has wide
// multiplies they are made eight at a time. A tie among a few cells is then settled
// without making the whole shuffle: each tied cell is followed through the swaps that
// move it, found by comparing all partners at once.
#include "TieBreak.h"
#include "Grid.h"

#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define SUDOKU_WIDE 1
#define SUDOKU_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl,bmi,bmi2,popcnt")))
#else
#define SUDOKU_WIDE 0
#endif

namespace sudoku {

namespace {

// The top 24 bits of splitMix64 do not depend on its last shift, so it is left out; the
// partner is taken in integers from those bits, which gives the same number as the float.
inline std::uint8_t partnerOf(std::uint32_t counter, std::uint64_t m)
{
    std::uint64_t x = std::uint64_t(counter) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return std::uint8_t(((x >> 40) * m) >> 24);
}

void drawPlain(std::uint8_t *to, int m, std::uint32_t counter)
{
    for (int i = 0; i < m; ++i)
        to[i] = partnerOf(counter + std::uint32_t(i), std::uint64_t(m));
}

inline bool tiedHas(const std::uint64_t tied[2], int c) { return (tied[c >> 6] >> (c & 63)) & 1u; }

// The whole shuffle, then the first tied cell in it.
int firstTiedBySwaps(const std::uint8_t *to, int m, const std::uint64_t tied[2])
{
    std::uint8_t order[MaxCells];
    for (int k = 0; k < m; ++k)
        order[k] = std::uint8_t(k);
    for (int i = 0; i < m; ++i)
        std::swap(order[i], order[to[i]]);
    for (int i = 0; i < m; ++i)
        if (tiedHas(tied, order[i]))
            return order[i];
    return -1;
}

int firstTiedPlain(std::uint32_t counter, int m, const std::uint64_t tied[2])
{
    std::uint8_t to[MaxCells];
    drawPlain(to, m, counter);
    return firstTiedBySwaps(to, m, tied);
}

#if SUDOKU_WIDE
using Lanes = std::uint64_t __attribute__((vector_size(64)));

SUDOKU_WIDE_TARGET void drawWide(std::uint8_t *to, int m, std::uint32_t counter)
{
    const Lanes lane = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < m; i += 8) {
        // The counter wraps at 32 bits, as the scalar draw's does.
        Lanes x = ((std::uint64_t(counter + std::uint32_t(i)) + lane) & 0xFFFFFFFFull) + 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x = ((x >> 40) * std::uint64_t(m)) >> 24;
        const __mmask8 keep = m - i >= 8 ? __mmask8(0xFF) : __mmask8((1u << (m - i)) - 1u);
        _mm512_mask_cvtepi64_storeu_epi8(to + i, keep, __m512i(x));
    }
}

// Bits from..lim-1 of a 64-bit word whose bit 0 is position base.
SUDOKU_WIDE_TARGET inline std::uint64_t span(int from, int lim, int base)
{
    from = from < base ? 0 : from - base;
    lim = lim > base + 64 ? 64 : lim - base;
    if (from >= lim)
        return 0;
    const std::uint64_t below = lim == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << lim) - 1u;
    return below & (~std::uint64_t(0) << from);
}

// The partners compared at once: the first swap from..lim-1 whose partner is p.
struct Partners {
    __m512i lo, hi;
    SUDOKU_WIDE_TARGET int first(int p, int from, int lim) const
    {
        const __m512i pv = _mm512_set1_epi8(char(p));
        const std::uint64_t a = _mm512_cmpeq_epi8_mask(lo, pv) & span(from, lim, 0);
        if (a)
            return __builtin_ctzll(a);
        const std::uint64_t b = _mm512_cmpeq_epi8_mask(hi, pv) & span(from, lim, 64);
        return b ? 64 + __builtin_ctzll(b) : -1;
    }
};

// Where the shuffle leaves cell e. Swap i exchanges positions i and to[i]; t is the last
// swap made. A cell ahead of the swaps (pos > t) moves when a swap before its position
// names it, or at its own position's swap; once behind (pos <= t), only a later swap that
// names its position moves it, to that swap's position.
SUDOKU_WIDE_TARGET int finalPosition(const Partners &partners, const std::uint8_t *to, int m, int e)
{
    int pos = e, t = -1;
    for (;;) {
        if (pos > t) {
            const int j = partners.first(pos, t + 1, pos);
            if (j >= 0) {
                pos = t = j;
            } else {
                t = pos;
                pos = to[pos];
            }
        } else {
            const int j = partners.first(pos, t + 1, m);
            if (j < 0)
                return pos;
            pos = t = j;
        }
    }
}

SUDOKU_WIDE_TARGET int firstTiedWide(std::uint32_t counter, int m, const std::uint64_t tied[2])
{
    alignas(64) std::uint8_t to[128];
    drawWide(to, m, counter);
    const int count = __builtin_popcountll(tied[0]) + __builtin_popcountll(tied[1]);
    // Following each tied cell costs a few comparisons per cell; past a handful, making the
    // whole shuffle is cheaper.
    if (count > 8)
        return firstTiedBySwaps(to, m, tied);
    const __m512i none = _mm512_set1_epi8(char(0xFF));
    Partners partners;
    partners.lo = _mm512_mask_loadu_epi8(none, m >= 64 ? ~__mmask64(0) : (__mmask64(1) << m) - 1u, to);
    partners.hi = m > 64 ? _mm512_mask_loadu_epi8(none, (__mmask64(1) << (m - 64)) - 1u, to + 64) : none;
    int best = -1, bestPos = m;
    for (int w = 0; w < 2; ++w)
        for (std::uint64_t bits = tied[w]; bits; bits &= bits - 1u) {
            const int e = w * 64 + __builtin_ctzll(bits);
            const int p = finalPosition(partners, to, m, e);
            if (p < bestPos) {
                bestPos = p;
                best = e;
            }
        }
    return best;
}

bool wideAvailable()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
}
#else
bool wideAvailable() { return false; }
#endif

struct Kernels {
    void (*draw)(std::uint8_t *, int, std::uint32_t);
    int (*firstTied)(std::uint32_t, int, const std::uint64_t *);
};

const Kernels &kernels()
{
#if SUDOKU_WIDE
    static const Kernels k = wideAvailable() ? Kernels{drawWide, firstTiedWide} : Kernels{drawPlain, firstTiedPlain};
#else
    static const Kernels k{drawPlain, firstTiedPlain};
#endif
    return k;
}

} // namespace

void drawSwapIndices(std::uint8_t *to, int m, std::uint32_t counter) { kernels().draw(to, m, counter); }

int firstTiedInShuffle(std::uint32_t counter, int m, const std::uint64_t tied[2])
{
    return kernels().firstTied(counter, m, tied);
}

} // namespace sudoku
