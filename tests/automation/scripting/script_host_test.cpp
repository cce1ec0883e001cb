// The tests' script host reaches an object through both engines, calls procedures and tells where a script failed.
#include <gtest/gtest.h>

#include "platform/base/com/com_object.h"
#include "platform/base/text/strings.h"
#include "support/automation/script_host.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// The cast is needed because the literal is above the range of a signed 32-bit HRESULT. Its top
// bit is set, so FAILED holds for it, and the tests look for these same digits in the script's own
// text.
constexpr HRESULT kBroken = static_cast<HRESULT>(0x80050601);

/// An object with one read-write property, "Value", and a method "Fail" that raises an error with a text.
class Counter : public ComObject<IDispatch> {
public:
    // Neither id is 0, the id of a default member, so a script has to name the member that it
    // wants.
    static constexpr DISPID kValue = 1;
    static constexpr DISPID kFail = 2;

    long value = 0;

    // Zero type information objects tell an engine to bind by name, through GetIDsOfNames and then
    // Invoke.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        *info = nullptr;
        return E_NOTIMPL;
    }
    // Each name is looked up as a member, without regard to case. The first unknown one ends the
    // loop, and the ids after it stay unwritten.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i) {
            const std::string name = ToAnsi(names[i]);
            ids[i] = EqualsNoCase(name, "Value") ? kValue : EqualsNoCase(name, "Fail") ? kFail : DISPID_UNKNOWN;
            if (ids[i] == DISPID_UNKNOWN)
                return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }
    // The order of the cases matters: a put of kValue is taken out first, so that whatever else
    // arrives for that id counts as a read, with whatever flags the engine combines.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT*) override {
        if (id == kValue && (flags & DISPATCH_PROPERTYPUT)) {
            Variant number;
            // An engine may pass the number in another type, such as the VT_I2 of a small VBScript
            // literal. It is converted before lVal is read, and a value that can't be converted
            // leaves the counter as it was.
            if (parameters->cArgs != 1 || FAILED(::VariantChangeType(&number, &parameters->rgvarg[0], 0, VT_I4)))
                return DISP_E_TYPEMISMATCH;
            value = number.lVal;
            return S_OK;
        }
        if (id == kValue) {
            // A caller that drops the value passes no result. Otherwise Detach hands the variant's
            // content over, and the caller clears it.
            if (result)
                *result = Variant::FromInt(value).Detach();
            return S_OK;
        }
        if (id == kFail) {
            // The structure is zeroed first so that wCode stays 0, since an error is told by
            // either wCode or scode. The released strings belong to the caller, who frees them.
            if (exception) {
                *exception = EXCEPINFO{};
                exception->scode = kBroken;
                exception->bstrDescription = MakeBstr("The counter is broken").release();
                exception->bstrSource = MakeBstr("Counter").release();
            }
            // This code only points the caller to the EXCEPINFO; kBroken itself travels in scode.
            return DISP_E_EXCEPTION;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

class ScriptHostTest : public testing::TestWithParam<ScriptLanguage> {
protected:
    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }

    // Declared before the host, and so destroyed after it: the counter outlives the engine that a
    // script used it from.
    Ref<Counter> counter = MakeRef<Counter>();
    ScriptHost host{GetParam()};
};

TEST_P(ScriptHostTest, AScriptReadsAndWritesANamedObjectsPropertyAndAProcedureAnswersByName) {
    // The 4 becomes 40 in the script's first line. Sum then gives 1 + 2 + 40 = 43, and the
    // expression 40 + 1 = 41.
    counter->value = 4;
    host.AddObject("Counter", counter.Get());
    const char* text = IsVBScript() ? "Counter.Value = Counter.Value * 10\n"
                                      "Function Sum(a, b)\n  Sum = a + b + Counter.Value\nEnd Function\n"
                                    : "Counter.Value = Counter.Value * 10;\n"
                                      "function Sum(a, b) { return a + b + Counter.Value; }\n";
    ASSERT_TRUE(host.Run(text)) << host.DescribeError();
    EXPECT_EQ(counter->value, 40);

    const std::optional<Variant> sum = host.CallWith("Sum", Variant::FromInt(1), Variant::FromInt(2));
    ASSERT_TRUE(sum) << host.DescribeError();
    EXPECT_EQ(sum->ToText(), "43");

    const std::optional<Variant> value = host.Evaluate(IsVBScript() ? "Counter.Value + 1" : "Counter.Value + 1");
    ASSERT_TRUE(value) << host.DescribeError();
    EXPECT_EQ(value->ToText(), "41");
    EXPECT_FALSE(host.Call("Missing")) << "a procedure that does not exist";
    EXPECT_EQ(host.Error()->code, DISP_E_UNKNOWNNAME);
}

TEST_P(ScriptHostTest, AGlobalObjectsMembersAreNamesOfTheirOwn) {
    // The last argument makes the members global. Without it, "Value = 7" would create a variable
    // of the script's and the counter would stay at 0.
    host.AddObject("Counter", counter.Get(), true);
    ASSERT_TRUE(host.Run(IsVBScript() ? "Value = 7" : "Value = 7;")) << host.DescribeError();
    EXPECT_EQ(counter->value, 7);
}

TEST_P(ScriptHostTest, AnObjectsErrorReachesTheScriptWithItsNumberAndText) {
    host.AddObject("Counter", counter.Get());
    // JScript's e.number is signed, so ">>> 0" makes it unsigned first; otherwise the text would
    // be -7FFAF9FF. VBScript's Hex gives the unsigned digits by itself.
    const char* text = IsVBScript() ? "Function Catch()\n  On Error Resume Next\n  Counter.Fail\n"
                                      "  Catch = Hex(Err.Number) & \": \" & Err.Description\nEnd Function\n"
                                    : "function Catch() {\n  try { Counter.Fail(); } catch (e) {\n"
                                      "    return (e.number >>> 0).toString(16).toUpperCase() + ': ' + "
                                      "e.description;\n  }\n}\n";
    ASSERT_TRUE(host.Run(text)) << host.DescribeError();
    const std::optional<Variant> caught = host.Call("Catch");
    ASSERT_TRUE(caught) << host.DescribeError();
    EXPECT_EQ(caught->ToText(), "80050601: The counter is broken");
}

TEST_P(ScriptHostTest, AFailureIsReportedWithItsPlaceAndLine) {
    host.AddObject("Counter", counter.Get());
    // A run-time error raised by the object, two lines into the text.
    EXPECT_FALSE(host.Run(IsVBScript() ? "x = 1\n  Counter.Fail\n" : "var x = 1;\n  Counter.Fail();\n"));
    ASSERT_TRUE(host.Error());
    EXPECT_EQ(host.Error()->code, kBroken) << host.DescribeError();
    EXPECT_EQ(host.Error()->description, "The counter is broken");
    // Lines count from 1, and the source line keeps its leading spaces.
    EXPECT_EQ(host.Error()->line, 2u);
    EXPECT_EQ(host.Error()->sourceLine, IsVBScript() ? "  Counter.Fail" : "  Counter.Fail();");

    // A syntax error: the line comes from the host's copy of the text, and nothing of it runs.
    EXPECT_FALSE(host.Run(IsVBScript() ? "Counter.Value = 3\nIf Then\n" : "Counter.Value = 3;\nif (;\n"));
    ASSERT_TRUE(host.Error());
    EXPECT_TRUE(FAILED(host.Error()->code));
    EXPECT_EQ(host.Error()->line, 2u) << host.DescribeError();
    EXPECT_EQ(host.Error()->sourceLine, IsVBScript() ? "If Then" : "if (;");
    EXPECT_EQ(counter->value, 0);

    // An error of the engine's own arithmetic is told in words, by the number that the script's own handling sees.
    EXPECT_FALSE(host.Run(IsVBScript() ? "x = 0\nx = 1 / x\n" : "var x = null;\nx.y.z = 1;\n"));
    ASSERT_TRUE(host.Error());
    EXPECT_EQ(host.Error()->line, 2u) << host.DescribeError();
    // The words are compared for VBScript alone, in either of two forms; for JScript it is enough
    // that there are some.
    if (IsVBScript()) {
        EXPECT_TRUE(host.Error()->description == "The script stopped at run-time error 11: Division by zero." ||
                    host.Error()->description.starts_with("Division by zero"))
            << host.DescribeError();
    }
    EXPECT_FALSE(host.Error()->description.empty());

    // A later good text runs, and clears the error.
    EXPECT_TRUE(host.Run(IsVBScript() ? "Counter.Value = 5" : "Counter.Value = 5;"));
    EXPECT_FALSE(host.Error());
    EXPECT_EQ(counter->value, 5);
}

TEST_P(ScriptHostTest, ArgumentsArePassedByReferenceAndVBScriptWritesBack) {
    ASSERT_TRUE(host.Run(IsVBScript() ? "Sub Twice(ByRef n)\n  n = n * 2\nEnd Sub\nFunction Half(ByVal n)\n"
                                        "  Half = n / 2\n  n = 0\nEnd Function\n"
                                      : "function Twice(n) { n = n * 2; }\nfunction Half(n) { return n / 2; }\n"))
        << host.DescribeError();
    // The array can be written to, because the host puts a changed ByRef argument back into it: 21
    // becomes 42 in VBScript. JScript's assignment changes just the function's local variable.
    Variant number[] = {Variant::FromInt(21)};
    ASSERT_TRUE(host.Call("Twice", number)) << host.DescribeError();
    EXPECT_EQ(number[0].ToText(), IsVBScript() ? "42" : "21") << "JScript never writes back";
    Variant half[] = {Variant::FromInt(9)};
    const std::optional<Variant> result = host.Call("Half", half);
    ASSERT_TRUE(result) << host.DescribeError();
    // The "/" of both languages divides with a fraction, so 9 gives 4.5. VBScript's "n = 0" then
    // clears the ByVal copy and not the caller's 9.
    EXPECT_EQ(result->ToText(), "4.5");
    EXPECT_EQ(half[0].ToText(), "9") << "a value parameter leaves the caller's value";
}

INSTANTIATE_TEST_SUITE_P(ScriptHost, ScriptHostTest, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             // The text becomes the end of each test's name, in place of a plain
                             // index.
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
