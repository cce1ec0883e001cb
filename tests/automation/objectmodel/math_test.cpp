// Vector and angle arithmetic of the dual model: angles rounded to tenths of a degree on the way in and answered in
// whole tenths, from C++ and from scripts.
#include <gmock/gmock.h>

#include <numbers>

#include "automation/objectmodel/om_math.h"
#include "support/automation/script_host.h"

namespace ledgrove::test {
namespace {

// Checks the math object of the dual model with direct calls and then through both script engines.
// Angles go in and come out in degrees, and the expected values are built from this constant, a
// tenth of a degree in radians: 1800 tenths make 180 degrees, or pi. Each test gets its own object
// from MakeMath.
constexpr double kTenth = std::numbers::pi / 1800;

ComPtr<IOmMath> MakeMath() {
    ComPtr<IOmMath> math;
    EXPECT_EQ(GetOmMath(math.Put(), kOmModelVersion), S_OK);
    return math;
}

TEST(OmMath, RoundsAnglesToTenthsHalfAwayFromZero) {
    const ComPtr<IOmMath> math = MakeMath();
    const struct {
        // The listed members share this signature, so one table can hold them all.
        HRESULT (STDMETHODCALLTYPE IOmMath::*member)(double, double*);
        double argument, expected;
    } cases[] = {
        {&IOmMath::Cos, 60, 0.5},
        {&IOmMath::Cos, 0.04, 1.0},                      // 0.4 tenths: none
        {&IOmMath::Cos, -0.05, std::cos(-kTenth)},       // -0.5 tenths: away from zero
        {&IOmMath::Sin, 30.04, std::sin(300 * kTenth)},  // 300.4 tenths: 300
        {&IOmMath::Sin, -90, -1.0},
        {&IOmMath::DegreesToRadians, 0.05, kTenth},
        {&IOmMath::DegreesToRadians, 180, std::numbers::pi},
        {&IOmMath::RadiansToDegrees, std::numbers::pi / 3, 60.0},
        {&IOmMath::RadiansToDegrees, 0.001, 0.1},  // 0.57 tenths: one
        {&IOmMath::ArcTan, 1, 45.0},
        {&IOmMath::ArcTan, -1e9, -90.0},
    };
    for (const auto& [member, argument, expected] : cases) {
        // A value that no row expects, so a member that writes nothing fails the comparison.
        double result = -99;
        EXPECT_EQ((math.Get()->*member)(argument, &result), S_OK);
        // Tight enough to tell rounding from none: the cosine of 0.04 degrees is about 2.4e-7
        // below the expected 1.
        EXPECT_NEAR(result, expected, 1e-12) << argument;
    }
}

TEST(OmMath, MeasuresVectorsAndScalesByARadius) {
    const ComPtr<IOmMath> math = MakeMath();
    double result = 0;
    // The arguments are two points: 4 - 1 = 3 and 5 - 1 = 4 give the length 5.
    EXPECT_EQ(math->Length(1, 1, 4, 5, &result), S_OK);
    EXPECT_EQ(result, 5.0);
    // The vector runs from the first point to the second, here (-10, 10), which gives 135 degrees.
    EXPECT_EQ(math->Angle(10, 10, 0, 20, &result), S_OK);
    EXPECT_NEAR(result, 135.0, 1e-12);
    EXPECT_EQ(math->Angle(0, 0, 0, -5, &result), S_OK);  // no turn to a positive angle
    EXPECT_NEAR(result, -90.0, 1e-12);
    EXPECT_EQ(math->ArcTan2(-1, -1, &result), S_OK);
    EXPECT_NEAR(result, -135.0, 1e-12);
    EXPECT_EQ(math->RSin(200, 30, &result), S_OK);
    EXPECT_NEAR(result, 100.0, 1e-9);
    // 60.04 is rounded to 60 before the cosine is taken; unrounded, the result would be about
    // 99.88.
    EXPECT_EQ(math->RCos(200, 60.04, &result), S_OK);
    EXPECT_NEAR(result, 100.0, 1e-9);
    EXPECT_EQ(math->get_Pi(&result), S_OK);
    EXPECT_EQ(result, std::numbers::pi);

    ComPtr<IOmMath> other;
    EXPECT_EQ(GetOmMath(other.Put(), kOmModelVersion), S_OK);
    EXPECT_NE(other.Get(), math.Get());  // new on every call
    // An unknown model version is refused, and the pointer is cleared instead of keeping the
    // earlier object.
    EXPECT_EQ(GetOmMath(other.Put(), 7), E_FAIL);
    EXPECT_EQ(other.Get(), nullptr);
}

TEST(OmMathScripts, BothEnginesReachTheMembers) {
    for (const ScriptLanguage language : {ScriptLanguage::VBScript, ScriptLanguage::JScript}) {
        ScriptHost host{language};
        const ComPtr<IOmMath> math = MakeMath();
        host.AddObject("Geometry", math.Get());
        const std::optional<Variant> value =
            host.Evaluate(language == ScriptLanguage::VBScript
                              ? "Geometry.Length(0, 0, 3, 4) & \";\" & Geometry.Angle(0, 0, 1, 1) & \";\" & "
                                "Round(Geometry.RCos(10, 60), 6)"
                              : "Geometry.Length(0, 0, 3, 4) + ';' + Geometry.Angle(0, 0, 1, 1) + ';' + "
                                "Geometry.RCos(10, 60).toFixed(6)");
        ASSERT_TRUE(value) << host.DescribeError();
        // The texts differ only through the scripts' own formatting: Round drops the zeros that
        // toFixed(6) keeps.
        EXPECT_EQ(value->ToText(), language == ScriptLanguage::VBScript ? "5;45;5" : "5;45;5.000000");
    }
}

}  // namespace
}  // namespace ledgrove::test
