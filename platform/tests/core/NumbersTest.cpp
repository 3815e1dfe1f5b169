/*
 * Tests the number helpers. Rounding sends halves to the even neighbour. The int32 versions either
 * throw Error or clamp at the range ends. LeadingNumber reads the longest number at the start of a
 * text, including &H and &O forms, and judges overflow and underflow by the value. StrictInt needs
 * the whole text to be a number, StrToBool accepts only "True" and "1", and a comma locale does
 * not change how a full stop is read.
 */
#include "core/Error.h"
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

using namespace kel;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double in, out;
    } cases[] = {
        {2.5, 2},   {3.5, 4},   {0.5, 0},     {1.5, 2},     {-0.5, 0},   {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3},   {7, 7},      {1e15 + 0.5, 1e15},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(RoundHalfEven, Int32RangeIsChecked)
{
    EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
    // -2147483648.5 rounds to the even -2147483648, which fits; 2147483647.5 rounds to 2147483648,
    // one past the maximum, so it overflows.
    EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483648); // the half goes to the even end
    try {
        RoundToInt32(2147483647.5);
        FAIL() << "no overflow";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), Error::Overflow);
    }
    EXPECT_THROW(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), Error);
    EXPECT_THROW(RoundToInt32(-1e300), Error);
}

TEST(RoundHalfEven, ClampedIntSaturatesInsteadOfFailing)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(RoundToInt32Clamped(2.5), 2);
    EXPECT_EQ(RoundToInt32Clamped(-3.5), -4);
    EXPECT_EQ(RoundToInt32Clamped(1e300), 2147483647);
    EXPECT_EQ(RoundToInt32Clamped(-inf), -2147483648);
    // NaN becomes 0, and infinities or huge values become the nearest end of the int32 range.
    EXPECT_EQ(RoundToInt32Clamped(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(LeadingNumber, ReadsUpToTheFirstCharacterThatDoesNotFit)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {
        {"42", 42},          {"  17 apples", 17}, {"\t-3.75x", -3.75}, {"+8", 8},
        {"3.", 3},           {".5", 0.5},         {"1e3", 1000},       {"2E-2", 0.02},
        {"4e", 4},           {"5e+", 5},          {"1.5.6", 1.5},      {"12,5", 12},
        {"", 0},             {"abc", 0},          {"-", 0},            {".", 0},
        {"x12", 0},          {"- 5", 0},          {"&H1F", 31},        {"&hff zz", 255},
        {"&HFFFF", -1},      {"&H8000", -32768},  {"&H10000", 65536},  {"&HFFFFFFFF", -1},
        {"&O17", 15},        {"&O8", 0},          {"&H", 0},           {"&X1", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(LeadingNumber, WholeNumbersRoundHalvesToEven)
{
    // The value read is rounded half to even, so 2.5 gives 2 and 3.5 gives 4; 99999999999 does not
    // fit in int32 and throws.
    EXPECT_EQ(LeadingInt("2.5 levels"), 2);
    EXPECT_EQ(LeadingInt("3.5"), 4);
    EXPECT_EQ(LeadingInt("none"), 0);
    EXPECT_THROW(LeadingInt("99999999999"), Error);
    EXPECT_THROW(LeadingInt("&H123456789"), Error);
}

TEST(LeadingNumber, OutOfRangeIsJudgedByTheValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    // With 330 zeros the value is about 1e-331, below the smallest double, so it is 0. A 1
    // followed by 400 zeros is 1e400, infinite. An exponent of -5 only brings that to 1e395, still
    // infinite.
    const std::string zeros330(330, '0'), zeros400(400, '0');
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"0." + zeros330 + "1", 0},
        {"-0." + zeros330 + "1", 0},
        {"1" + zeros400, inf},
        {"1" + zeros400 + "e-5", inf},
        {"-1" + zeros400 + "e-5", -inf},
        {"0." + zeros400 + "1e500", 1e99},
        {"0." + zeros400 + "1e800", inf},
        {"0.001e-400", 0},
        {"1e99999999999999999999", inf},
        {"1e-99999999999999999999", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromStdString(c.text)), c.value) << c.text;
    EXPECT_EQ(LeadingInt(QString::fromStdString("0." + zeros330 + "1")), 0);
    // An underflowed value becomes 0 as an int, but an infinite one throws.
    EXPECT_THROW(LeadingInt(QString::fromStdString("1" + zeros400 + "e-5")), Error);
}

TEST(StrictInt, TheWholeTextMustBeANumber)
{
    EXPECT_EQ(StrictInt(" 12 "), 12);
    // Surrounding spaces are allowed, and -4.5 rounds half to even, to -4.
    EXPECT_EQ(StrictInt("-4.5"), -4);
    EXPECT_EQ(StrictInt("&HFF"), 255);
    for (const char *bad : {"", "12a", "1 2", "abc", "&H", "--1"}) {
        try {
            StrictInt(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), Error::TypeMismatch) << bad;
        }
    }
    // 3000000000 is past the int32 maximum, so it throws.
    EXPECT_THROW(StrictInt("3000000000"), Error);
}

TEST(StrToBool, TrueOnlyForTrueAndOne)
{
    for (const char *yes : {"True", "1"})
        EXPECT_TRUE(StrToBool(QString::fromUtf8(yes))) << yes;
    for (const char *no : {"true", "TRUE", "-1", " 1", "1 ", "yes", "0", "", "False", "01"})
        EXPECT_FALSE(StrToBool(QString::fromUtf8(no))) << no;
}

// A desktop with a decimal comma: Qt's application object sets LC_NUMERIC from the
// environment, so the C library really reads "3.5" as 3 there. Build such a locale for the
// test when the machine has none.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed comma locales are tried first; each is kept only if the C library really reads
        // "3,5" as 3.5.
        const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
        for (const char *name : names) {
            if (std::setlocale(LC_NUMERIC, name)) {
                if (commaIsDecimalPoint())
                    return;
            }
        }
        m_dir = std::make_unique<QTemporaryDir>();
        // Otherwise a de_DE locale is built into a temporary folder and found through LOCPATH; if
        // that fails too, the test is skipped.
        const QString command = QStringLiteral("localedef -i de_DE -f UTF-8 '%1/de_DE.UTF-8' 2>/dev/null")
                                    .arg(m_dir->path());
        if (std::system(command.toLocal8Bit().constData()) == 0) {
            qputenv("LOCPATH", m_dir->path().toLocal8Bit());
            if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && commaIsDecimalPoint())
                return;
        }
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a decimal comma could be set (localedef and the locales "
                        "package are needed)";
    }
    void TearDown() override
    {
        // Restores the C number format and drops LOCPATH so later tests parse as usual.
        std::setlocale(LC_NUMERIC, "C");
        qunsetenv("LOCPATH");
    }
    static bool commaIsDecimalPoint() { return std::strtod("3,5", nullptr) == 3.5; }

    std::unique_ptr<QTemporaryDir> m_dir;
};

TEST_F(CommaLocale, AFullStopIsStillTheDecimalPoint)
{
    EXPECT_DOUBLE_EQ(LeadingNumber("66.67"), 66.67);
    EXPECT_DOUBLE_EQ(LeadingNumber(" 3.5 levels"), 3.5);
    EXPECT_DOUBLE_EQ(LeadingNumber("2E-2"), 0.02);
    EXPECT_DOUBLE_EQ(LeadingNumber("12,5"), 12);
    // 66.6666666666667 rounds to 67, showing the full stop was read as a decimal point; a comma
    // locale would stop at 66.
    EXPECT_EQ(LeadingInt("66.6666666666667"), 67);
    EXPECT_EQ(LeadingInt("2.5"), 2);
    EXPECT_THROW(LeadingInt("1e400"), Error);
    EXPECT_DOUBLE_EQ(LeadingNumber("1e-400"), 0);
}
