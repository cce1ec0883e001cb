// The controls of a document in the editor's frame: design mode ends their activation in place, run mode shows those
// that want to be active while visible in the active diagram view, and a control that is active there follows its
// object as the view scrolls, zooms and changes its size, its window lying over or under the others as its object
// does, and stays while the macro editor or the properties list is open; outside design mode a click on the page
// passes it by. The Controls button shows the insertion that it repeats.
#include <gtest/gtest.h>

#include <olectl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/macros/macro_host.h"
#include "core/app/grov_app.h"
#include "core/document/doc_settings.h"
#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "macro_fixture.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/bar_window.h"
#include "resources/commands_ids.h"
#include "resources/macros_ids.h"
#include "support/core/test_server.h"
#include "support/dialog_driver.h"
#include "support/idle_ole_object.h"
#include "support/menu_chooser.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/bars/command_bars_frame.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"
#include "ui/dialogs/macros/vb_properties_dialog.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// A control that runs in a window of its own inside its container's window while it is visible, as a form control
/// does, and keeps what its container tells it.
class WindowedControl final : public test::IdleOleObject<IOleInPlaceObject, IOleControl> {
public:
    static constexpr CLSID kClass{0x51A7C4C0, 5, 5, {0, 0, 0, 0, 0, 0, 0, 1}};
    static ScopedComClass Register() {
        return {kClass, [] { return ComPtr<IUnknown>{MakeRef<WindowedControl>()->GetUnknown()}; }};
    }
    static WindowedControl& Of(const COleObject& object) {
        return static_cast<WindowedControl&>(*object.GetItem()->GetOleObject());
    }

    HWND window = nullptr;
    Rect position;
    Rect clip;
    /// "ui-deactivate" and "deactivate", as the container asks for them.
    std::vector<std::string> calls;
    std::vector<DISPID> ambientChanges;

    WindowedControl() { miscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT; }
    ~WindowedControl() override {
        if (window)
            ::DestroyWindow(window);
    }

    // IOleObject
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
        if (verb == OLEIVERB_HIDE)
            return InPlaceDeactivate();
        if (verb != OLEIVERB_SHOW && verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_UIACTIVATE)
            return OLEOBJ_S_INVALIDVERB;
        return Activate(verb == OLEIVERB_UIACTIVATE);
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override { return *size = SIZEL{2540, 1270}, S_OK; }
    STDMETHODIMP Close(DWORD) override { return InPlaceDeactivate(); }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }

    // IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* result) override { return *result = window, window ? S_OK : E_FAIL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override {
        if (!window)
            return S_OK;
        UIDeactivate();
        calls.emplace_back("deactivate");
        ::DestroyWindow(std::exchange(window, nullptr));
        if (const auto site = m_site.As<IOleInPlaceSite>())
            site->OnInPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override {
        if (!m_uiActive)
            return S_OK;
        m_uiActive = false;
        calls.emplace_back("ui-deactivate");
        if (const auto site = m_site.As<IOleInPlaceSite>())
            site->OnUIDeactivate(FALSE);
        return S_OK;
    }
    STDMETHODIMP SetObjectRects(LPCRECT newPosition, LPCRECT newClip) override {
        position = FromWin32(*newPosition);
        clip = FromWin32(*newClip);
        ::MoveWindow(window, position.left, position.top, position.Width(), position.Height(), TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID property) override {
        ambientChanges.push_back(property);
        return S_OK;
    }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IPersistStorage: nothing to keep
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }

private:
    void* FindInterface(REFIID id) override {
        if (id == IID_IOleWindow)
            return static_cast<IOleInPlaceObject*>(this);
        if (id == IID_IPersist)
            return static_cast<IPersistStorage*>(this);
        return ComObject::FindInterface(id);
    }

    /// As a control does: in place first, with its window where the site says, then with its user interface.
    HRESULT Activate(bool withUi) {
        const auto site = m_site.As<IOleInPlaceSite>();
        if (!site || site->CanInPlaceActivate() != S_OK)
            return E_FAIL;
        if (!window) {
            HWND parent = nullptr;
            ComPtr<IOleInPlaceFrame> frame;
            ComPtr<IOleInPlaceUIWindow> document;
            RECT where{};
            RECT shown{};
            OLEINPLACEFRAMEINFO info{sizeof info};
            if (FAILED(site->GetWindow(&parent)) || site->OnInPlaceActivate() != S_OK ||
                FAILED(site->GetWindowContext(frame.Put(), document.Put(), &where, &shown, &info)))
                return E_FAIL;
            position = FromWin32(where);
            clip = FromWin32(shown);
            window = ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, position.left, position.top,
                                       position.Width(), position.Height(), parent, nullptr, nullptr, nullptr);
        }
        if (withUi && !m_uiActive) {
            m_uiActive = true;
            site->OnUIActivate();
        }
        return S_OK;
    }

    bool m_uiActive = false;
};

/// Closing, the test leaves what the document's project gained for its controls unsaved.
class DiscardingUser : public EditorUserPort {
public:
    Answer Show(const UserMessage&) override { return Answer::No; }
};

class ActiveControls : public testing::Test {
protected:
    ActiveControls() {
        static_cast<void>(GetGrovApp());
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        view = GetActiveGrovView();
    }
    ~ActiveControls() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    CGrovDoc& Document() { return *view->GetGrovDocument(); }
    CChart& Chart() { return *view->GetChart(); }

    /// As one step, unselected.
    static COleObject& AddControl(CChart& chart, const Rect& bounds) {
        COleObject& object = AddOleObject(chart, WindowedControl::kClass, bounds);
        EXPECT_TRUE(object.GetItem()->IsControl());
        return object;
    }
    void Command(CommandId id) {
        editor.GetMainFrame().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
        test::PumpMessages();
    }
    /// The control's window lies over its object in the view, clipped to the view's client area.
    void ExpectPlaced(const COleObject& object) const {
        const WindowedControl& control = WindowedControl::Of(object);
        ASSERT_TRUE(control.window);
        EXPECT_EQ(::GetParent(control.window), view->GetSafeHwnd());
        EXPECT_EQ(control.position, view->LogicalToClient(object.GetBounds()));
        RECT client{};
        ::GetClientRect(view->GetSafeHwnd(), &client);
        EXPECT_EQ(control.clip, FromWin32(client));
        RECT shown{};
        ::GetWindowRect(control.window, &shown);
        ::MapWindowPoints(nullptr, view->GetSafeHwnd(), reinterpret_cast<POINT*>(&shown), 2);
        EXPECT_EQ(FromWin32(shown), control.position);
    }

    const ScopedComClass server = WindowedControl::Register();
    CMacroHost host;
    ScopedPort<MacroPort> macros{host};
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    DiscardingUser user;
    ScopedPort<UserPort> installedUser{user};
    CGrovView* view = nullptr;
};

TEST_F(ActiveControls, DesignModeEndsTheControlsActivationAndRunModeShowsThoseThatWantItInTheActiveView) {
    ASSERT_NE(view, nullptr);
    COleObject& wanting = AddControl(Chart(), {1440, 1440, 2880, 2160});
    COleObject& plain = AddControl(Chart(), {1440, 2880, 2880, 3600});
    WindowedControl::Of(plain).miscStatus = OLEMISC_SETCLIENTSITEFIRST;
    CChart& other = Document().AddChart("Other");
    COleObject& elsewhere = AddControl(other, {1440, 1440, 2880, 2160});
    Chart().GetSelection().SelectOnly(wanting);

    Command(cmd::kDesignMode);
    ASSERT_TRUE(Document().GetVbaHelper().IsDesignMode());
    Command(cmd::kDesignMode);
    ASSERT_FALSE(Document().GetVbaHelper().IsDesignMode());
    EXPECT_EQ(WindowedControl::Of(wanting).ambientChanges,
              (std::vector<DISPID>{DISPID_AMBIENT_USERMODE, DISPID_AMBIENT_USERMODE}));
    // Shown in place in the view, and no longer selected.
    EXPECT_EQ(wanting.GetItem()->GetItemState(), COleClientItem::State::Active);
    ExpectPlaced(wanting);
    EXPECT_FALSE(wanting.IsSelected());
    // One that does not ask for it stays a picture, and so does one of a chart that the view does not show.
    EXPECT_FALSE(plain.GetItem()->IsInPlaceActive());
    EXPECT_FALSE(elsewhere.GetItem()->IsInPlaceActive());
    EXPECT_EQ(WindowedControl::Of(elsewhere).window, nullptr);

    // A control whose user interface is up gives that up first, then its window.
    ASSERT_TRUE(wanting.GetItem()->DoVerb(OLEIVERB_UIACTIVATE, view->GetSafeHwnd(), nullptr, false));
    ASSERT_EQ(wanting.GetItem()->GetItemState(), COleClientItem::State::UiActive);
    Command(cmd::kDesignMode);
    ASSERT_TRUE(Document().GetVbaHelper().IsDesignMode());
    EXPECT_EQ(WindowedControl::Of(wanting).calls, (std::vector<std::string>{"ui-deactivate", "deactivate"}));
    EXPECT_EQ(wanting.GetItem()->GetItemState(), COleClientItem::State::Loaded);
    EXPECT_EQ(WindowedControl::Of(wanting).window, nullptr);
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "active_controls_design_mode");
}

TEST_F(ActiveControls, AViewThatBecomesActiveOutsideDesignModeShowsTheControlsOfItsChart) {
    // As when a document that was saved with controls opens: they are there before its view is, in run mode.
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(Document().GetVbaHelper().IsDesignMode());
    COleObject& control = AddControl(Chart(), {1440, 1440, 2880, 2160});
    ASSERT_FALSE(control.GetItem()->IsInPlaceActive());
    view->OnActivateView(true, view, view);
    EXPECT_EQ(control.GetItem()->GetItemState(), COleClientItem::State::Active);
    ExpectPlaced(control);

    // Not in design mode, nor where the person refused the document's code.
    Command(cmd::kDesignMode);
    ASSERT_TRUE(Document().GetVbaHelper().IsDesignMode());
    view->OnActivateView(true, view, view);
    EXPECT_FALSE(control.GetItem()->IsInPlaceActive());
    Document().GetVbaHelper().SetDesignMode(false);
    control.GetItem()->Deactivate();
    Document().GetOptions().scriptConsent = ScriptConsent::Refused;
    view->OnActivateView(true, view, view);
    EXPECT_FALSE(control.GetItem()->IsInPlaceActive());
}

/// Counts the questions and answers each with the answer it is given.
class CountingUser : public EditorUserPort {
public:
    Answer Show(const UserMessage&) override {
        ++asked;
        return answer;
    }
    int asked = 0;
    Answer answer = Answer::No;
};

/// Controls as a file brings them: drawn from their pictures, of a class whose entry says that it comes up in place
/// while visible, which is asked about before its code runs.
class StoredControls : public ActiveControls {
protected:
    /// A class of each test's own, numbered by the test's name, so that no other test meets its entry: with one class
    /// for all, two of these run side by side each took the entry away under the other.
    static CLSID StoredClassOfThisTest() {
        CLSID id{0x51A7C4C0, 5, 5, {0, 0, 0, 0, 0, 0, 0, 2}};
        id.Data1 ^= static_cast<unsigned long>(
            std::hash<std::string_view>{}(testing::UnitTest::GetInstance()->current_test_info()->name()));
        return id;
    }
    const CLSID storedClass = StoredClassOfThisTest();

    StoredControls() {
        EXPECT_TRUE(RegKey::OpenForWriting(HKEY_LOCAL_MACHINE, m_entry + "\\MiscStatus")
                        .SetStringValue({}, std::to_string(OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST)));
    }
    ~StoredControls() override { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_entry.c_str()); }

    COleObject& AddStored(const Rect& bounds) {
        const ComPtr<IStorage> storage = CreateMemoryStorage();
        EXPECT_EQ(storage->SetClass(storedClass), S_OK);
        WriteStream(*storage, kPresentationStream, MakePresentation(RGB(200, 30, 30)));
        const auto object = MakeRef<COleObject>(&Document());
        object->GetItem()->LoadFromImage(StorageToBytes(*storage));
        object->SetRect(bounds);
        CObjectTransaction edit{Chart(), kNoUndoLabel};
        EXPECT_TRUE(edit.Begin());
        Chart().AddObject(*object);
        edit.End();
        EXPECT_TRUE(object->GetItem()->IsDrawnFromCache());
        return *object;
    }

    const ScopedComClass storedServer{storedClass,
                                      [] { return ComPtr<IUnknown>{MakeRef<WindowedControl>()->GetUnknown()}; }};
    CountingUser person;
    ScopedPort<UserPort> answering{person};

private:
    const std::string m_entry = "Software\\Classes\\CLSID\\" + GuidToText(storedClass);
};

TEST_F(StoredControls, AllowedTheyComeUpAsTheirViewDoes) {
    ASSERT_NE(view, nullptr);
    COleObject& first = AddStored({1440, 1440, 2880, 2160});
    COleObject& second = AddStored({1440, 2880, 2880, 3600});
    person.answer = Answer::Yes;
    view->OnActivateView(true, view, view);
    EXPECT_EQ(person.asked, 1) << "one question for the class";
    for (const COleObject* control : {&first, &second}) {
        SCOPED_TRACE(control == &first ? "first" : "second");
        EXPECT_FALSE(control->GetItem()->IsDrawnFromCache());
        EXPECT_EQ(control->GetItem()->GetItemState(), COleClientItem::State::Active);
        ExpectPlaced(*control);
    }
}

TEST_F(StoredControls, RefusedTheyStayTheirPicturesAndAreNotOfferedAgainAsTheViewComesBack) {
    ASSERT_NE(view, nullptr);
    COleObject& first = AddStored({1440, 1440, 2880, 2160});
    COleObject& second = AddStored({1440, 2880, 2880, 3600});
    view->OnActivateView(true, view, view);
    EXPECT_EQ(person.asked, 1) << "one question for the class, not one for each control";
    view->OnActivateView(true, view, view);
    EXPECT_EQ(person.asked, 1);
    EXPECT_TRUE(first.GetItem()->IsDrawnFromCache() && second.GetItem()->IsDrawnFromCache());
}

TEST_F(ActiveControls, WhereTwoRunningControlsOverlapAClickReachesTheOneDrawnOnTop) {
    ASSERT_NE(view, nullptr);
    COleObject& wide = AddControl(Chart(), {1440, 1440, 4320, 2160});
    COleObject& narrow = AddControl(Chart(), {2160, 1440, 3600, 2160});
    const auto windowAt = [&](const Rect& logical) {
        const Point at = view->LogicalToClient(logical).Center();
        return ::ChildWindowFromPointEx(view->GetSafeHwnd(), POINT{at.x, at.y}, CWP_SKIPINVISIBLE);
    };
    const Rect both{2160, 1440, 3600, 2160};
    const Rect wideAlone{1440, 1440, 2160, 2160};
    Command(cmd::kDesignMode);
    Command(cmd::kDesignMode);
    ASSERT_FALSE(Document().GetVbaHelper().IsDesignMode());
    ASSERT_TRUE(WindowedControl::Of(wide).window && WindowedControl::Of(narrow).window);
    EXPECT_EQ(windowAt(both), WindowedControl::Of(narrow).window) << "the one added last lies on top";
    EXPECT_EQ(windowAt(wideAlone), WindowedControl::Of(wide).window);

    // The wide one comes to the front: as the view next places the controls, its window comes over the other.
    Chart().GetLayer(wide.GetLayerIndex())->BringToFront(wide);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    test::PumpMessages();
    EXPECT_EQ(windowAt(both), WindowedControl::Of(wide).window);
}

TEST_F(ActiveControls, EveryControlActiveInAViewFollowsItsObjectAsTheViewScrollsZoomsAndChangesItsSize) {
    ASSERT_NE(view, nullptr);
    COleObject& first = AddControl(Chart(), {1440, 1440, 2880, 2160});
    COleObject& second = AddControl(Chart(), {4320, 2880, 5760, 3600});
    for (COleObject* control : {&first, &second})
        ASSERT_TRUE(control->RunVerb(OLEIVERB_SHOW, view, false));
    ASSERT_FALSE(Document().GetVbaHelper().IsDesignMode());

    const Point origin = view->GetOrigin();
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0));
    test::PumpMessages();
    ASSERT_NE(view->GetOrigin(), origin);
    for (const COleObject* control : {&first, &second}) {
        SCOPED_TRACE("scrolled");
        ExpectPlaced(*control);
    }
    view->SetZoomPercent(view->GetZoomPercent() * 2);
    test::PumpMessages();
    for (const COleObject* control : {&first, &second}) {
        SCOPED_TRACE("zoomed");
        ExpectPlaced(*control);
    }
    RECT client{};
    ::GetClientRect(view->GetSafeHwnd(), &client);
    const HWND main = editor.GetMainFrame().GetSafeHwnd();
    RECT frame{};
    ::GetWindowRect(main, &frame);
    ::SetWindowPos(main, nullptr, 0, 0, frame.right - frame.left - 150, frame.bottom - frame.top - 100,
                   SWP_NOMOVE | SWP_NOZORDER);
    test::PumpMessages();
    RECT smaller{};
    ::GetClientRect(view->GetSafeHwnd(), &smaller);
    ASSERT_LT(smaller.right, client.right);
    for (const COleObject* control : {&first, &second}) {
        SCOPED_TRACE("smaller");
        ExpectPlaced(*control);
    }
}

TEST_F(ActiveControls, AClickOnThePageReachesTheToolsPastARunningControlAndClosesItInDesignMode) {
    ASSERT_NE(view, nullptr);
    COleObject& control = AddControl(Chart(), {1440, 1440, 2880, 2160});
    COleObject& picked = AddControl(Chart(), {4320, 2880, 5760, 3600});
    WindowedControl::Of(picked).miscStatus = 0;
    ASSERT_TRUE(control.RunVerb(OLEIVERB_SHOW, view, false));
    const auto click = [&](UINT down, UINT up, Point at) {
        test::SendMouse(view->GetSafeHwnd(), down, at, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
        test::SendMouse(view->GetSafeHwnd(), up, at);
        test::PumpMessages();
    };
    // The selector picks the other control; the running one goes on in its window, at either button.
    click(WM_LBUTTONDOWN, WM_LBUTTONUP, view->LogicalToClient(picked.GetBounds()).Center());
    EXPECT_TRUE(picked.IsSelected());
    {
        // A right click asks for its menu only where it is let go over the view: the pointer stands there.
        const Point at = view->LogicalToClient(picked.GetBounds()).Center();
        POINT screen{at.x, at.y};
        ::ClientToScreen(view->GetSafeHwnd(), &screen);
        test::FakeInput input;
        input.SetCursor({screen.x, screen.y});
        const test::MenuChooser closing{0};
        click(WM_RBUTTONDOWN, WM_RBUTTONUP, at);
        EXPECT_FALSE(closing.GetItems().empty()) << "the object's menu opened";
    }
    EXPECT_EQ(control.GetItem()->GetItemState(), COleClientItem::State::Active);
    ExpectPlaced(control);

    // In design mode a control that is still active closes at the click, which does nothing else.
    Document().GetVbaHelper().SetDesignMode(true);
    ASSERT_TRUE(control.RunVerb(OLEIVERB_SHOW, view, false));
    Chart().GetSelection().RemoveAll();
    click(WM_LBUTTONDOWN, WM_LBUTTONUP, view->LogicalToClient(picked.GetBounds()).Center());
    EXPECT_EQ(control.GetItem()->GetItemState(), COleClientItem::State::Loaded);
    EXPECT_FALSE(picked.IsSelected());
}

TEST_F(ActiveControls, TheControlsButtonShowsTheImageOfTheInsertionThatItRepeats) {
    ASSERT_NE(view, nullptr);
    CMainFrame& frame = editor.GetMainFrame();
    CFrameCommandBars* bars = CommandBarsOf(frame.GetSafeHwnd());
    ASSERT_NE(bars, nullptr);
    CBarWnd* visualBasic = bars->FindByID(IDS_BAR_VISUAL_BASIC);
    ASSERT_NE(visualBasic, nullptr);
    visualBasic->Show(true);
    const std::optional<int> index = visualBasic->FindByCommandID(cmd::kControls);
    ASSERT_TRUE(index);
    const CBarItem& controls = visualBasic->GetItem(*index);
    for (const CommandId current : {cmd::kScrollBarControl, cmd::kMoreControls}) {
        Document().GetVbaHelper().SetCurrentControl(current);
        frame.OnIdleUpdateCmdUI();
        test::PumpMessages();
        EXPECT_EQ(controls.GetFaceImage(), current);
        EXPECT_EQ(controls.GetFaceCommand(), cmd::kControls) << "a press repeats the insertion";
        EXPECT_TRUE(controls.IsEnabled());
    }
    test::TakeScreenshot(visualBasic->GetHwnd(), "active_controls_button");
}

TEST_F(ActiveControls, RunningControlsStayInTheirPlacesWhileTheMacroEditorOrVbPropertiesIsOpen) {
    ASSERT_NE(view, nullptr);
    // As a person's document has them: two text boxes, a button and a check box.
    const std::vector<FormControlKind> kinds{FormControlKind::TextBox, FormControlKind::TextBox,
                                             FormControlKind::CommandButton, FormControlKind::CheckBox};
    const FormControlServer texts{FormControlKind::TextBox};
    const FormControlServer buttons{FormControlKind::CommandButton};
    const FormControlServer ticks{FormControlKind::CheckBox};
    std::vector<COleObject*> controls;
    for (int row = 0; row < 4; ++row)
        controls.push_back(&AddOleObject(Chart(), StandInControlClass(kinds[static_cast<std::size_t>(row)]),
                                         {1440, 1440 + row * 900, 4320, 2160 + row * 900}));
    CMacroProject* project = host.GetDocumentProject(Document(), true);
    ASSERT_TRUE(project);
    const std::string module = host.GetChartModule(Chart());
    project->SetModuleText(module, "Sub Object1_Click()\nEnd Sub\n");
    view->OnActivateView(true, view, view);
    test::PumpMessages();
    const auto expectShown = [&](std::string_view when) {
        for (const COleObject* control : controls) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(control->GetItem()->IsInPlaceActive());
            HWND window = nullptr;
            if (const auto placed = QueryAs<IOleInPlaceObject>(control->GetItem()->GetOleObject()))
                placed->GetWindow(&window);
            EXPECT_TRUE(window && ::IsWindowVisible(window));
        }
    };
    expectShown("before");
    test::DialogDriver driver;
    driver.Expect(IDD_MACRO_EDITOR, [&](test::DialogAtHand& dialog) {
        test::PumpMessages();
        expectShown("macro editor");
        test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "active_controls_macro_editor");
        dialog.Press(IDCANCEL);
    });
    ShowMacroEditor(Document(), MacroModuleRef{0, module});
    Chart().GetSelection().SelectOnly(*controls[1]);
    driver.Expect(IDD_VB_PROPERTIES, [&](test::DialogAtHand& dialog) {
        test::PumpMessages();
        expectShown("vb properties");
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(ShowVbProperties(Document()));
    EXPECT_TRUE(driver.AllAnswered());
    test::PumpMessages();
    expectShown("after");
}

}  // namespace
}  // namespace ledgrove
