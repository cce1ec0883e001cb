// The Checklist extension in the editor: its menu, bar and command while its kind of document is active, its page in
// the Shape Properties sheet, and its component, whose view runs the command; and how the library enters itself.
#include <gmock/gmock.h>

#include <filesystem>

#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "support/sandbox.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/controls/diagram_tree.h"
#include "ui/dialogs/properties/data_field_page.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/documents/components_dialog.h"
#include "ui/extensions/custom_view.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"
#include "ui/extensions/ui_services.h"
#include "ui/shell/editor.h"

namespace ledgrove {
namespace {

using test::RecordingUser;

constexpr CLSID kExtensionClass{0x4F2C8A10, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
constexpr CLSID kComponentClass{0x4F2C8A11, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
constexpr CLSID kViewClass{0x4F2C8A12, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
constexpr CLSID kMissingClass{0x4F2C8A13, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};

class TestDiagramView : public CView, public TrackedView {
public:
    void OnDraw(HDC, const Rect&) override {}
    CActiveViewInfo Describe() const override {
        auto* document = dynamic_cast<CGrovDoc*>(GetDocument());
        return document && document->GetChartCount() > 0 ? CActiveViewInfo::OfChart(document->GetChart(0))
                                                         : CActiveViewInfo{};
    }
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override {
        CView::OnActivateView(activate, activated, deactivated);
        if (activate)
            if (CActiveViewTracker* tracker = ActiveViewsOf(nullptr))
                tracker->SetActiveView(this);
    }
};

/// The sample extension's library, beside the test program.
std::string LibraryPath() {
    char program[MAX_PATH]{};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    return (std::filesystem::path{program}.parent_path() / "checklist.dll").string();
}

/// The library of the build, its classes served from this process as the system serves a registered server's.
class ServedLibrary {
public:
    ServedLibrary() {
        m_library = ::LoadLibraryA(LibraryPath().c_str());
        EXPECT_NE(m_library, nullptr);
        const auto getClass = reinterpret_cast<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(
            reinterpret_cast<void*>(::GetProcAddress(m_library, "DllGetClassObject")));
        for (const CLSID& id : {kExtensionClass, kComponentClass, kViewClass}) {
            IUnknown* factory = nullptr;
            EXPECT_EQ(getClass ? getClass(id, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL, S_OK);
            if (!factory)
                continue;
            DWORD cookie = 0;
            ::CoRegisterClassObject(id, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
            factory->Release();
            m_cookies.push_back(cookie);
        }
    }
    /// Enters the library's classes as `./run edit` does, with the system.
    HRESULT Register() const {
        const auto enter = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
            reinterpret_cast<void*>(::GetProcAddress(m_library, "DllRegisterServer")));
        return enter ? enter() : E_FAIL;
    }
    ~ServedLibrary() {
        for (const DWORD cookie : m_cookies)
            ::CoRevokeClassObject(cookie);
    }

private:
    HMODULE m_library = nullptr;
    std::vector<DWORD> m_cookies;
};

/// The class root's entries of the library's classes as they were, put back when this goes. In between they are absent
/// until the test enters them, and no other test changes them: a class that the system serves from a library is asked
/// about before a document's view is made of it, where one served by the test is not.
class ClassRootSetAside {
public:
    ClassRootSetAside() {
        for (const CLSID& id : {kExtensionClass, kComponentClass, kViewClass}) {
            const std::string key = "CLSID\\" + GuidToText(id);
            m_kept.emplace_back(key,
                                RegKey::OpenForReading(HKEY_CLASSES_ROOT, key + "\\InprocServer32").GetStringValue({}));
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
        }
    }
    ~ClassRootSetAside() {
        for (const auto& [key, library] : m_kept) {
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
            if (library.empty())
                continue;
            const RegKey server = RegKey::OpenForWriting(HKEY_CLASSES_ROOT, key + "\\InprocServer32");
            server.SetStringValue({}, library);
            server.SetStringValue("ThreadingModel", "Apartment");
        }
    }
    ClassRootSetAside(const ClassRootSetAside&) = delete;
    ClassRootSetAside& operator=(const ClassRootSetAside&) = delete;

private:
    test::MachineLock m_lock{"ChecklistClasses"};
    std::vector<std::pair<std::string, std::string>> m_kept;
};

/// As the library enters itself: for the documents that hold basic diagrams.
void RegisterExtension(const CLSID& id) {
    const RegKey key =
        RegKey::OpenForWriting(HKEY_CURRENT_USER, std::string{kExtensionsKey} + "\\Samples\\" + GuidToText(id));
    key.SetStringValue("Context", "Component In Document");
    key.SetStringValue("ContextGUID", GuidToText(GUID{}));
}

std::vector<std::string> TopMenuTitles(HMENU menu) {
    std::vector<std::string> titles;
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        titles.push_back(test::MenuEntryText(menu, index));
    }
    return titles;
}

class ChecklistTest : public testing::Test {
protected:
    ChecklistTest() {
        test::UseOwnDesktop();
        RegisterExtension(kExtensionClass);
        RegisterExtension(kMissingClass);
    }
    ~ChecklistTest() override {
        CloseShapePropertiesSheet();
        test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd());
        CCommandTable::Get().Reset();
    }

    HMENU MainMenu() {
        const CFrameCommandBars* bars = editor.GetMainFrame().GetCommandBars();
        return bars && bars->GetMenuBar() ? bars->GetMenuBar()->GetHMENU()
                                          : ::GetMenu(editor.GetMainFrame().GetSafeHwnd());
    }

    ClassRootSetAside classRoot;
    ServedLibrary library;
    RecordingUser user;
    CEditor editor{[] { return std::make_unique<TestDiagramView>(); }};
    /// After the editor, whose own port it stands in for.
    ScopedPort<UserPort> m_installedUser{user};
};

TEST_F(ChecklistTest, AddsItsMenuBarAndPageWhileItsDocumentIsActiveAndItsViewRunsTheCommand) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    // The extension without a class is left out, with a word to the user once the program is idle.
    EXPECT_TRUE(user.shown.empty());
    CWinApp::Get()->RunIdleTasks();
    ASSERT_EQ(user.shown.size(), 1U);
    EXPECT_THAT(user.shown[0], testing::HasSubstr(GuidToText(kMissingClass)));

    EXPECT_THAT(TopMenuTitles(MainMenu()), testing::Contains("Chec&klist"));
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "checklist_start");
    const CommandId addItem = MapExtensionCommandId(&kExtensionClass, 1);
    ASSERT_NE(addItem, 0U);
    CFrameCommandBars& bars = *editor.GetMainFrame().GetCommandBars();
    CBarWnd* bar = bars.FindBarByName("Checklist");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->FindByCommandID(addItem).has_value());
    EXPECT_EQ(CGrovBarApp::Get().GetCommandTip(addItem), "Add Checklist Item");
    // Its menu holds Add Item and, by its public number, the program's own Components command, which is enabled.
    HMENU checklist = nullptr;
    for (int index = 0; index < ::GetMenuItemCount(MainMenu()); ++index) {
        if (TopMenuTitles(MainMenu())[static_cast<std::size_t>(index)] == "Chec&klist")
            checklist = ::GetSubMenu(MainMenu(), index);
    }
    ASSERT_NE(checklist, nullptr);
    EXPECT_EQ(::GetMenuItemID(checklist, 0), addItem);
    EXPECT_EQ(::GetMenuItemID(checklist, 2), cmd::kComponents);
    CCmdUI componentsUpdate{cmd::kComponents};
    EXPECT_TRUE(editor.GetMainFrame().OnCmdMsg(CommandMessage::Update(componentsUpdate)));
    EXPECT_TRUE(componentsUpdate.IsEnabled());

    // The Shape Properties sheet shows the extension's page before its own.
    auto* document = dynamic_cast<CGrovDoc*>(editor.GetMainFrame().GetActiveDocument());
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(ShowShapePropertiesSheet(document->GetChart(0)));
    test::PumpMessages();
    CShapePropertiesSheet* sheet = ShapePropertiesOf(editor.GetMainFrame().GetSafeHwnd());
    ASSERT_NE(sheet, nullptr);
    HWND tabs = PropSheet_GetTabControl(sheet->GetSafeHwnd());
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), 3);
    char text[64]{};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(tabs, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "Checklist");
    // The sheet's own pages keep their indexes: the data fields page is the third tab.
    sheet->SetActivePage(sheet->GetDataFieldPage());
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), 2);
    test::TakeScreenshot(sheet->GetSafeHwnd(), "checklist_page");
    CloseShapePropertiesSheet();
    test::PumpMessages();

    // A checklist of the document, in the extension's view: Add Item adds a line there.
    CDocComponent& component = document->GetComponents().Add(kComponentClass, "Checklist 1");
    (void)component;
    CCustomView* view = nullptr;
    ASSERT_EQ(OpenComponentView(kViewClass, *document, 0, 0, nullptr, &view), S_OK);
    ASSERT_NE(view, nullptr);
    test::PumpMessages();
    CCmdUI update{addItem};
    EXPECT_TRUE(view->OnCmdMsg(CommandMessage::Update(update)));
    EXPECT_TRUE(update.IsEnabled());
    view->GetParentFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(addItem, 0));
    view->GetParentFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(addItem, 0));
    EXPECT_EQ(::SendMessageA(view->GetObjectWindow(), LB_GETCOUNT, 0, 0), 2);
    // The document still holds its basic diagram, so the menu stays with the checklist's view.
    EXPECT_THAT(TopMenuTitles(MainMenu()), testing::Contains("Chec&klist"));
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "checklist_view");

    // With the view open again on flag 1 no frame is made; flag 4 makes none either.
    CCustomView* again = nullptr;
    EXPECT_EQ(OpenComponentView(kViewClass, *document, 0, open_view::kActivateExisting, nullptr, &again), S_OK);
    EXPECT_EQ(again, view);
    EXPECT_EQ(OpenComponentView(kViewClass, *document, 0, open_view::kNoNew, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(OpenComponentView(kViewClass, *document, 0, open_view::kPlacement, nullptr, nullptr), E_INVALIDARG);

    // The Components dialog's New menu offers the extension's kind, which adds one and opens its view. Entered with the
    // system, the view's class names a library; the person chose it, so no question is asked before it is shown.
    ASSERT_EQ(library.Register(), S_OK);
    CComponentsDlg* components = ShowComponentsDialog(&editor.GetMainFrame());
    ASSERT_NE(components, nullptr);
    CommandId newChecklist = 0;
    for (const auto& [id, caption] : components->GetNewMenuEntries()) {
        if (caption == "Checklist")
            newChecklist = id;
    }
    ASSERT_NE(newChecklist, 0U);
    // With the extension's icon beside it, as the diagram types have theirs.
    EXPECT_TRUE(FindDynamicCommand(newChecklist)->GetImage().has_value());
    const std::size_t views = document->GetViews().size();
    FindDynamicCommand(newChecklist)->Execute();
    test::PumpMessages();
    EXPECT_EQ(document->GetComponents().GetAll().size(), 2U);
    EXPECT_EQ(document->GetViews().size(), views + 1);
    EXPECT_EQ(user.shown.size(), 1U);
    // The checklists' group in the dialog's tree shows the extension's icon, added once however often it is filled.
    CDiagramTree& tree = components->GetTree();
    const auto imageOf = [&](HTREEITEM item) {
        TVITEMA data{TVIF_IMAGE, item};
        ::SendMessageA(tree.GetSafeHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
        return data.iImage;
    };
    tree.SetView(DiagramTreeView::PagesByClass);
    tree.SetView(DiagramTreeView::ByClass);
    HTREEITEM group = tree.GetChildItem(TVI_ROOT);
    while (group && tree.GetItemText(group) != "Checklists")
        group = tree.GetNextItemDeep(group);
    ASSERT_NE(group, nullptr);
    // The pages' group has the document type's icon before it.
    EXPECT_EQ(imageOf(group), CDiagramTree::kFixedImages + 1);
    EXPECT_EQ(imageOf(tree.GetChildItem(group)), CDiagramTree::kFixedImages + 1);
    EXPECT_EQ(ImageList_GetImageCount(tree.GetImageList()), CDiagramTree::kFixedImages + 2);
    components->DestroyWindow();
    test::PumpMessages();
}

HRESULT MakeThroughTheSystem(const CLSID& id) {
    ComPtr<IUnknown> made;
    return ::CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, made.PutVoid());
}

TEST(ChecklistLibrary, EntersItselfSoThatTheSystemMakesItsClassesAndTakesItAllOutAgain) {
    const ClassRootSetAside classRoot;
    const HMODULE library = ::LoadLibraryA(LibraryPath().c_str());
    ASSERT_NE(library, nullptr);
    using Entry = HRESULT(STDAPICALLTYPE*)();
    const auto enter = reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library, "DllRegisterServer")));
    const auto remove =
        reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(library, "DllUnregisterServer")));
    ASSERT_TRUE(enter && remove);
    const std::string extensionKey = std::string{kExtensionsKey} + "\\Samples\\" + GuidToText(kExtensionClass);

    ASSERT_EQ(enter(), S_OK);
    // Twice is as once.
    ASSERT_EQ(enter(), S_OK);
    EXPECT_EQ(RegKey::OpenForReading(HKEY_CURRENT_USER, extensionKey).GetStringValue("Context"),
              "Component In Document");
    for (const CLSID& id : {kExtensionClass, kComponentClass, kViewClass}) {
        SCOPED_TRACE(GuidToText(id));
        const std::string server = "CLSID\\" + GuidToText(id) + "\\InprocServer32";
        EXPECT_EQ(RegKey::OpenForReading(HKEY_CURRENT_USER, "Software\\Classes\\" + server).GetStringValue({}),
                  LibraryPath());
        EXPECT_EQ(MakeThroughTheSystem(id), S_OK);
    }
    // The extension's name, under which the macro editor lists the project that it brings.
    EXPECT_EQ(RegKey::OpenForReading(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToText(kExtensionClass)).GetStringValue({}),
              "Checklist");

    ASSERT_EQ(remove(), S_OK);
    EXPECT_FALSE(RegKey::OpenForReading(HKEY_CURRENT_USER, std::string{kExtensionsKey} + "\\Samples"));
    for (const CLSID& id : {kExtensionClass, kComponentClass, kViewClass}) {
        SCOPED_TRACE(GuidToText(id));
        EXPECT_FALSE(RegKey::OpenForReading(HKEY_CURRENT_USER, "Software\\Classes\\CLSID\\" + GuidToText(id)));
        EXPECT_EQ(MakeThroughTheSystem(id), REGDB_E_CLASSNOTREG);
    }
    ::FreeLibrary(library);
}

TEST_F(ChecklistTest, TheFormatMenuChangesTheDiagramTypeAndTheNewButtonDropsDownNewFromTemplate) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    HMENU menu = MainMenu();
    CommandId basic = 0;
    for (int top = 0; top < ::GetMenuItemCount(menu) && basic == 0; ++top) {
        HMENU popup = ::GetSubMenu(menu, top);
        for (int index = 0; popup && index < ::GetMenuItemCount(popup); ++index) {
            if (test::MenuEntryText(popup, index) == "Diagram &Type" && ::GetSubMenu(popup, index))
                basic = ::GetMenuItemID(::GetSubMenu(popup, index), 0);
        }
    }
    ASSERT_NE(basic, 0U);
    CCmdUI update{basic};
    FindDynamicCommand(basic)->Update(update);
    EXPECT_TRUE(update.IsEnabled());
    EXPECT_EQ(update.GetCheck(), CheckState::Checked);
    CBarWnd* drop = editor.GetMainFrame().GetCommandBars()->FindByID(57600);
    ASSERT_NE(drop, nullptr);
    drop->Reset();
    EXPECT_TRUE(drop->FindByCommandID(32848).has_value());
}

}  // namespace
}  // namespace ledgrove
