// The control inserts: a form control that the system lacks goes in as the tick box control of our own, captioned
// with its kind, selected, as one step that puts the document into design mode; the command is kept for Controls.
#include "view_fixture.h"

#include <array>

#include "core/document/vba_helper.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/variant.h"
#include "platform/framework/application.h"
#include "support/core/test_server.h"
#include "ui/view/control_inserts.h"

namespace ledgrove {
namespace {

/// The control's library beside the test program, serving its class to this process. It stays loaded: the document's
/// history keeps controls after the test's body.
class TickBoxServer {
public:
    TickBoxServer() {
        std::array<char, MAX_PATH> program{};
        ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
        const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
        const HMODULE library = ::LoadLibraryA((folder + "tickbox.dll").c_str());
        EXPECT_TRUE(library);
        using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
        m_get =
            reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(::GetProcAddress(library, "DllGetClassObject")));
        EXPECT_TRUE(m_get);
        m_class.emplace(kStandInControlClass, [this] {
            ComPtr<IClassFactory> factory;
            ComPtr<IUnknown> made;
            if (m_get &&
                SUCCEEDED(m_get(kStandInControlClass, IID_IClassFactory, reinterpret_cast<void**>(factory.Put()))))
                factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(made.Put()));
            return made;
        });
    }

private:
    HRESULT(STDAPICALLTYPE* m_get)(REFCLSID, REFIID, void**) = nullptr;
    std::optional<ScopedComClass> m_class;
};

Variant Property(IDispatch& control, const wchar_t* name) {
    std::wstring text = name;
    LPOLESTR names[] = {text.data()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(control.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    DISPPARAMS none{};
    Variant value;
    EXPECT_EQ(
        control.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, value.Put(), nullptr, nullptr),
        S_OK);
    return value;
}

using ControlInserts = ViewTest;

TEST_F(ControlInserts, AFormControlThatTheSystemLacksGoesInAsTheStandInCaptionedWithItsKindAsOneStep) {
    const TickBoxServer server;
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    EXPECT_EQ(GetInsertedControlClass(ControlCommand::TextBox), kStandInControlClass);
    EXPECT_FALSE(GetInsertedControlClass(ControlCommand::MoreControls)) << "the person picks that one";
    ASSERT_FALSE(document.GetVbaHelper().IsDesignMode());

    CControlInserts inserts{*view};
    ASSERT_TRUE(inserts.Insert(ControlCommand::TextBox));
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetItem()->IsControl());
    const ComPtr<IDispatch> control = object->GetItem()->GetDispatch();
    ASSERT_TRUE(control);
    EXPECT_EQ(Property(*control, L"Caption").ToText(), "Text Box");
    const Variant ticked = Property(*control, L"Value");
    EXPECT_EQ(ticked.vt, VT_BOOL);
    EXPECT_EQ(ticked.boolVal, VARIANT_FALSE);
    EXPECT_TRUE(document.GetVbaHelper().IsDesignMode()) << "a control that was put in is set up before it runs";
    EXPECT_EQ(document.GetVbaHelper().GetCurrentControl(), ControlCommand::TextBox) << "Controls repeats it";

    ASSERT_TRUE(document.GetUndoManager().CanUndo());
    document.GetUndoManager().Undo();
    EXPECT_EQ(chart.GetObjectCount(), before) << "the insertion is one step";
}

TEST_F(ControlInserts, TheCommandsWaitForTheMacroHostAndControlsRepeatsTheLastInsertion) {
    // Without a macro host there is nothing to run the controls' code, and the commands are off.
    CCmdUI update{cmd::kCheckBoxControl};
    CControlInserts inserts{*view};
    EXPECT_TRUE(inserts.OnCmdMsg(CommandMessage::Update(update)));
    EXPECT_FALSE(update.IsEnabled());
    EXPECT_FALSE(inserts.OnCmdMsg(CommandMessage::Execute(cmd::kInsertOleObject)));

    // Controls posts the kept insertion to the main window, as its menu item would send it.
    CWnd main;
    main.CreateEx(0, "Static", "Main", WS_OVERLAPPED, {0, 0, 100, 100}, nullptr, 0);
    CWinApp::Get()->SetMainWnd(&main);
    document.GetVbaHelper().SetCurrentControl(ControlCommand::ScrollBar);
    EXPECT_TRUE(inserts.OnCmdMsg(CommandMessage::Execute(cmd::kControls)));
    MSG posted{};
    EXPECT_TRUE(::PeekMessageA(&posted, main.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), static_cast<WORD>(ControlCommand::ScrollBar));
    CWinApp::Get()->SetMainWnd(nullptr);
    main.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
