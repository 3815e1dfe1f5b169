// Feeds arbitrary bytes as the score service's answer to the HTTP reader: whole, then in
// pieces of sizes taken from the input, each followed by the close. No crash or hang, the
// headers kept never pass their bound, and however the answer is cut into pieces it reads
// the same.
#include "net/HttpAnswer.h"

#include <cstdint>
#include <cstdlib>

namespace {

net::HttpAnswer Read(QByteArrayView bytes, std::size_t pieceSeed)
{
    net::HttpAnswer answer;
    std::size_t step = pieceSeed;
    while (!bytes.isEmpty()) {
        const qsizetype n = pieceSeed == 0 ? bytes.size() : qsizetype(1 + step % 97);
        step = step * 31 + 7;
        answer.Feed(bytes.first(std::min(n, bytes.size())));
        bytes = bytes.sliced(std::min(n, bytes.size()));
    }
    answer.Close();
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const net::HttpAnswer whole = Read(bytes, 0);
    if (whole.Outcome() == net::HttpAnswer::State::Reading)
        std::abort();   // the close always settles the answer
    if (whole.Headers().size() > net::HttpLimits::MaxHeaderBytes)
        std::abort();
    for (std::size_t seed : {std::size_t(1), size}) {
        const net::HttpAnswer pieces = Read(bytes, seed);
        if (pieces.Outcome() != whole.Outcome() || pieces.Error() != whole.Error() ||
            pieces.Headers() != whole.Headers())
            std::abort();
    }
    return 0;
}
