// Numbers in the user's format: separators, percent signs, zeros that need their digit, and lengths for display.
#include <gmock/gmock.h>

#include <cmath>

#include "platform/controls/number_text.h"

namespace ledgrove {
namespace {

// Checks reading, writing and display rounding of numbers against tables of fixed values. The
// separators are handed in, so that these results do not depend on the settings of the machine;
// the first of each pair groups digits and the second marks the decimals.
const NumberSeparators kEnglish{",", "."};
const NumberSeparators kGerman{".", ","};

TEST(NumberText, ReadsTheUsersSeparatorsAndRefusesWhatIsNoNumber) {
    struct Case {
        const char* text;
        const NumberSeparators* separators;
        bool valid;
        double value;
    };
    // Grouping separators are dropped wherever they stand, so "1,2,3" is 123 and a German "1.5" is
    // 15. An exponent without digits counts as 1: "2e" is 20 and "2e-" is 0.2. A zero must start
    // with its digit, so ".0" and "-0" are refused.
    const Case cases[] = {
        {"1,234.5", &kEnglish, true, 1234.5}, {"1,2,3", &kEnglish, true, 123}, {"1.234,5", &kGerman, true, 1234.5},
        {"1.5", &kGerman, true, 15},          {" 12 ", &kEnglish, true, 12},   {"\t12", &kEnglish, true, 12},
        {"12 x", &kEnglish, false, 12},       {"0", &kEnglish, true, 0},       {"0.0", &kEnglish, true, 0},
        {"00", &kEnglish, true, 0},           {".0", &kEnglish, false, 0},     {"-0", &kEnglish, false, 0},
        {"+0", &kEnglish, false, 0},          {"", &kEnglish, false, 0},       {"50%", &kEnglish, true, 50},
        {"%", &kEnglish, false, 0},           {"2e", &kEnglish, true, 20},     {"2e-", &kEnglish, true, 0.2},
        {"2E", &kEnglish, true, 20},          {"1e999", &kEnglish, false, 0},  {"inf", &kEnglish, false, 0},
        {"-2.5", &kEnglish, true, -2.5},      {"0x10", &kEnglish, false, 0},   {"3.", &kEnglish, true, 3},
    };
    for (const Case& test : cases) {
        double value = -1;
        EXPECT_EQ(SimpleFloatParseLocale(test.text, value, *test.separators), test.valid) << test.text;
        // For a refused text the value in the table is not compared.
        if (test.valid) {
            EXPECT_DOUBLE_EQ(value, test.value) << test.text;
        }
    }
    std::size_t end = 99;
    EXPECT_EQ(StrToDoubleLocale("abc", &end, kEnglish), 0);
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(StrToDoubleLocale("1,234 kg", &end, kEnglish), 1234);
    // The end counts characters of the text as given, its separator included: "1,234" is five.
    EXPECT_EQ(end, 5u);
}

TEST(NumberText, WritesTenSignificantDigitsWithTheUsersDecimalSeparator) {
    EXPECT_EQ(DoubleToStrLocale(2.5, kGerman), "2,5");
    EXPECT_EQ(DoubleToStrLocale(2.5, kEnglish), "2.5");
    EXPECT_EQ(DoubleToStrLocale(1.0 / 3, kEnglish), "0.3333333333");
    // 1e10 has eleven digits, one more than are written, so it takes an exponent.
    EXPECT_EQ(DoubleToStrLocale(1e10, kEnglish), "1e+10");
    EXPECT_EQ(DoubleToStrLocale(100, kEnglish), "100");
}

TEST(NumberText, ALengthIsShownSnappedToATwentiethWhenCloseAndInThousandths) {
    // 2.548 is 0.002 from 2.55 and snaps to it; 2.54 is 0.01 away and stays.
    const std::pair<double, double> cases[] = {
        {0.996, 1},     {0.52, 0.52},  {1.0 / 3, 0.333}, {0.9996, 1},
        {-0.52, -0.52}, {-0.9975, -1}, {2.54, 2.54},     {2.548, 2.55},
    };
    for (const auto& [length, shown] : cases)
        EXPECT_NEAR(RoundLengthForDisplay(length), shown, 1e-9) << length;
}

}  // namespace
}  // namespace ledgrove
