// The Application tests' fixture: the editor with one new document, the model's Application as the library's start
// makes it, a script host of each engine that knows it as "App", and a person who answers every message with OK.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_events.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_timer_handlers.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/ports/user_port.h"
#include "support/automation/memberless_dispatch.h"
#include "support/automation/script_host.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/percent_gauge.h"
#include "ui/view/grov_view.h"

namespace ledgrove::test {

/// A handler of the application's timer that counts its calls.
class CountingTimerHandler final : public MemberlessDispatch<IOmTimerHandler> {
public:
    int calls = 0;

    STDMETHODIMP OnTimer() override {
        ++calls;
        return S_OK;
    }
};

/// The editor with one new document, the model's Application as the library's start makes it, and a script host of
/// each engine that knows it as "App".
class ApplicationTest : public testing::Test {
protected:
    ApplicationTest() : m_installedUser(user) {
        SetOmApplicationMaker(MakeOmApplication);
        EXPECT_EQ(GetOmApplication(m_dispatch.Put(), kOmModelVersion), S_OK);
        application = m_dispatch.As<IOmApplication>();
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        vbscript.AddObject("App", m_dispatch.Get());
        jscript.AddObject("App", m_dispatch.Get());
    }
    ~ApplicationTest() override {
        if (CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance())
            gauge->Show(false);
        CPercentGaugeDlg::ReleaseInstance();
        test::CloseDiscardingChanges(frame().GetSafeHwnd());
    }

    CMainFrame& frame() { return editor.GetMainFrame(); }
    HWND main() { return frame().GetSafeHwnd(); }

    Variant Evaluate(test::ScriptHost& host, std::string_view expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        EXPECT_TRUE(value) << host.DescribeError();
        return value.value_or(Variant{});
    }
    /// A Boolean reads "true" or "false" in both engines.
    std::string Text(test::ScriptHost& host, std::string_view expression) {
        const Variant value = Evaluate(host, expression);
        if (value.GetType() == VT_BOOL)
            return value.boolVal != VARIANT_FALSE ? "true" : "false";
        return value.ToText();
    }
    /// The error number that a statement leaves in VBScript's Err; 0 when it succeeded.
    HRESULT VbError(std::string_view statement) {
        const std::string text =
            "On Error Resume Next\nErr.Clear\n" + std::string{statement} + "\nlastError = Err.Number\n";
        EXPECT_TRUE(vbscript.Run(text)) << vbscript.DescribeError();
        return static_cast<HRESULT>(Evaluate(vbscript, "lastError").lVal);
    }
    /// The error number that a statement throws in JScript; 0 when it succeeded.
    HRESULT JsError(std::string_view statement) {
        const std::string text =
            "var lastError = 0; try { " + std::string{statement} + "; } catch (e) { lastError = e.number; }";
        EXPECT_TRUE(jscript.Run(text)) << jscript.DescribeError();
        return static_cast<HRESULT>(static_cast<std::uint32_t>(Evaluate(jscript, "lastError >>> 0").dblVal));
    }
    std::vector<CMDIChildWnd*> Children() {
        std::vector<CMDIChildWnd*> children;
        for (HWND child = ::GetWindow(frame().GetMDIClient(), GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (auto* window = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)))
                children.push_back(window);
        }
        return children;
    }

    RecordingUser user;
    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> installedWrappers{wrappers};
    OmApplicationEventPort applicationEvents;
    ScopedPort<ApplicationEventPort> installedApplicationEvents{applicationEvents};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ComPtr<IOmApplication> application;
    test::ScriptHost vbscript{test::ScriptLanguage::VBScript};
    test::ScriptHost jscript{test::ScriptLanguage::JScript};

private:
    ScopedPort<UserPort> m_installedUser;
    ComPtr<IDispatch> m_dispatch;
};

}  // namespace ledgrove::test
