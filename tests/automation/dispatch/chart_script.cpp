// The fixture of the chart's script tests.
#include "chart_script.h"

namespace ledgrove::test {

// Defines a script function that tries one assignment and returns the error as text, then calls
// it. JScript's number is cut to its low 16 bits to match VBScript's own error numbers: 0x800A01C2
// becomes 450. Text starting with "failed: " means the function could not be loaded or called.
std::string ChartScriptTest::ErrorOfSetting(const std::string& property, const std::string& value) {
    const std::string text =
        IsVBScript() ? "Function TrySet()\n  On Error Resume Next\n  " + property + " = " + value +
                           "\n  If Err.Number = 0 Then TrySet = \"none\" Else TrySet = Err.Number & \": \" & "
                           "Err.Description\nEnd Function\n"
                     : "function TrySet() {\n  try { " + property + " = " + value +
                           "; } catch (e) {\n    return (e.number & 0xFFFF) + ': ' + e.description;\n  }\n"
                           "  return 'none';\n}\n";
    if (!host.Run(text))
        return "failed: " + host.DescribeError();
    const std::optional<Variant> caught = host.Call("TrySet");
    return caught ? caught->ToText() : "failed: " + host.DescribeError();
}

}  // namespace ledgrove::test
