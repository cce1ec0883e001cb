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
#include "support/gdi_objects.h"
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

TEST_F(ControlInserts, TheViewsCommandOfTheProgramsClassInsertsATickBoxSelectedAsOneStep) {
    const TickBoxServer server;
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    CCmdUI state{view_commands::kInsertServerObject};
    ASSERT_TRUE(view->OnCmdMsg(CommandMessage::Update(state)));
    EXPECT_TRUE(state.IsEnabled());
    ASSERT_TRUE(view->OnCmdMsg(CommandMessage::Execute(view_commands::kInsertServerObject)));
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetItem()->IsControl());
    EXPECT_TRUE(object->GetItem()->GetClassID() == kStandInControlClass);
    EXPECT_TRUE(view->GetClientRect().Contains(port.MapToClient(*view, object->GetBounds()).value_or(Rect{}).Center()))
        << "in the middle of what the view shows";
    EXPECT_TRUE(document.GetVbaHelper().IsDesignMode());

    ASSERT_TRUE(document.GetUndoManager().CanUndo());
    document.GetUndoManager().Undo();
    EXPECT_EQ(chart.GetObjectCount(), before);
    document.GetUndoManager().Redo();
    EXPECT_EQ(chart.GetObjectCount(), before + 1);
}

/// The window of a control active in place, or null.
HWND InPlaceWindow(const CGrovCntrItem& item) {
    ComPtr<IOleInPlaceObject> inPlace;
    HWND window = nullptr;
    if (item.GetOleObject() && item.GetOleObject()->QueryInterface(IID_IOleInPlaceObject, inPlace.PutVoid()) == S_OK)
        inPlace->GetWindow(&window);
    return window;
}

/// Where the window lies in its parent's client pixels.
Rect PlaceInParent(HWND window) {
    RECT place{};
    ::GetWindowRect(window, &place);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return FromWin32(place);
}

void Click(HWND window, Point down, Point up) {
    ::SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    ::SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

TEST_F(ControlInserts, TheTickBoxIsAWindowOverItsPlaceThatAClickTicksOutsideDesignModeAndAPictureInIt) {
    const TickBoxServer server;
    CControlInserts inserts{*view};
    ASSERT_TRUE(inserts.Insert(ControlCommand::CheckBox));
    auto* object = dynamic_cast<COleObject*>(view->GetChart()->GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    CGrovCntrItem& item = *object->GetItem();
    const ComPtr<IDispatch> control = item.GetDispatch();
    ASSERT_TRUE(control);
    EXPECT_FALSE(item.IsInPlaceActive()) << "in design mode it is set up from its picture";

    // Run mode shows it in place in the active view, a window of its own over its place, which takes the click.
    document.GetVbaHelper().SetDesignMode(false);
    if (!item.IsInPlaceActive()) {
        ASSERT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
    }
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND window = InPlaceWindow(item);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_EQ(::GetParent(window), view->GetSafeHwnd());
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds()));
    Click(window, {4, 4}, {-20, 4});
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_FALSE) << "a press let go off the control is no click";
    Click(window, {4, 4}, {5, 5});
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_TRUE);
    EXPECT_EQ(::GetCapture(), nullptr);

    // The window follows its place as the view zooms and scrolls, and as the object moves.
    view->SetZoomPercent(200);
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds())) << "zoomed";
    view->ScrollToOrigin(view->GetOrigin() + Point{100, 50});
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds())) << "scrolled";
    object->Offset(720, 360);
    EXPECT_EQ(PlaceInParent(window), port.MapToClient(*view, object->GetBounds())) << "moved";
    test::ExpectRepeatingLeavesNoGdiObjects([&] {
        ::InvalidateRect(window, nullptr, TRUE);
        ::UpdateWindow(window);
    });

    // Back in design mode its window goes, and it is moved as any object.
    document.GetVbaHelper().SetDesignMode(true);
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_TRUE) << "it keeps its state";

    // Closing the item in place ends its window; it keeps what it was set to.
    if (!item.IsInPlaceActive()) {
        ASSERT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
    }
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND closing = InPlaceWindow(item);
    view->OnCmdMsg(CommandMessage::Execute(view_commands::kCloseInPlaceItem));
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(closing));
    EXPECT_EQ(Property(*control, L"Value").boolVal, VARIANT_TRUE) << "it keeps its state";

    // Deleted while it runs, it takes its window along.
    document.GetVbaHelper().SetDesignMode(false);
    if (!item.IsInPlaceActive()) {
        ASSERT_TRUE(object->RunVerb(OLEIVERB_SHOW, view, false));
    }
    const HWND again = InPlaceWindow(item);
    ASSERT_TRUE(::IsWindow(again));
    view->GetChart()->RemoveObject(*object, false);
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(again));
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
