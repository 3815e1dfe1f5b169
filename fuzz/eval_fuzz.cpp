// Feeds arbitrary text to the expression evaluator: every input gives a value or an
// EvalError, never a crash, a hang or another exception.
#include "Evaluate.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const double value = kgame::EvaluateExpression(text);
        (void)kgame::GeneralText(value);
        (void)kgame::Factorial(value);
    } catch (const kgame::EvalError &) {
    }
    return 0;
}
