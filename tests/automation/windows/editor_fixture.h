// The editor's main frame with one new document, the model's Application as the library's start makes it, and a
// script host of each engine that knows it as "App".
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/ports/port.h"
#include "support/automation/script_host.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove::test {

class EditorWindows : public testing::Test {
protected:
    EditorWindows() {
        SetOmApplicationMaker(MakeOmApplication);
        EXPECT_EQ(GetOmApplication(m_application.Put(), kOmModelVersion), S_OK);
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        PumpMessages();
        vbscript.AddObject("App", m_application.Get());
        jscript.AddObject("App", m_application.Get());
    }
    ~EditorWindows() override { CloseDiscardingChanges(Main()); }

    CMainFrame& Frame() { return editor.GetMainFrame(); }
    HWND Main() { return Frame().GetSafeHwnd(); }

    /// A Boolean reads "true" or "false" in both engines; a failure reads "failed: " and the error.
    static std::string Text(ScriptHost& host, std::string_view expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        if (!value)
            return "failed: " + host.DescribeError();
        if (value->GetType() == VT_BOOL)
            return value->boolVal != VARIANT_FALSE ? "true" : "false";
        return value->ToText();
    }
    static void Run(ScriptHost& host, std::string_view text) {
        EXPECT_TRUE(host.Run(std::string{text} + "\n")) << host.DescribeError();
        PumpMessages();
    }
    /// The error number that a statement leaves in VBScript's Err; 0 when it succeeded.
    HRESULT VbError(std::string_view statement) {
        Run(vbscript, "On Error Resume Next\nErr.Clear\n" + std::string{statement} + "\nlastError = Err.Number");
        return static_cast<HRESULT>(vbscript.Evaluate("lastError").value_or(Variant{}).lVal);
    }
    /// The error number that a statement throws in JScript; 0 when it succeeded.
    HRESULT JsError(std::string_view statement) {
        Run(jscript, "var lastError = 0; try { " + std::string{statement} + "; } catch (e) { lastError = e.number; }");
        return static_cast<HRESULT>(
            static_cast<std::uint32_t>(jscript.Evaluate("lastError >>> 0").value_or(Variant{}).dblVal));
    }

    /// The object that an expression of the script gives, as one of its interfaces.
    template <class Interface>
    static ComPtr<Interface> Object(ScriptHost& host, std::string_view expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        EXPECT_TRUE(value && value->GetType() == VT_DISPATCH) << expression;
        return value && value->GetType() == VT_DISPATCH ? QueryAs<Interface>(value->pdispVal) : nullptr;
    }
    /// What the last call of the model left as the thread's error information: its description, or nothing.
    static std::optional<std::string> TakeErrorDescription() {
        ComPtr<IErrorInfo> information;
        if (::GetErrorInfo(0, information.Put()) != S_OK || !information)
            return std::nullopt;
        BSTR text = nullptr;
        information->GetDescription(&text);
        const UniqueBstr held{text};
        return BstrToAnsi(held.get());
    }

    RecordingUser user{Answer::No};
    ScopedPort<UserPort> installedUser{user};
    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> installedWrappers{wrappers};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ScriptHost vbscript{ScriptLanguage::VBScript};
    ScriptHost jscript{ScriptLanguage::JScript};

private:
    ComPtr<IDispatch> m_application;
};

}  // namespace ledgrove::test
