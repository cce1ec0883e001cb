// A diagram served to the container of the samples: embedded, activated in place, edited, opened in its own window,
// saved in the container's file and shown again from it.
#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/file.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "samples/container/container_window.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/ui/tool_frame.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/server/grov_server_doc.h"
#include "ui/server/in_place_frame.h"
#include "ui/server/server_registration.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/document_print.h"
#include "ui/view/grov_view.h"
#include "ui/view/in_place_editor.h"
#include "ui/view/note_viewer.h"

#include <algorithm>

#include <winspool.h>
#include "server_fixture.h"

namespace ledgrove {
namespace {

using samples::CContainerItem;
using samples::CContainerWindow;
using test::CountInk;
using test::CountItemInk;
using test::kItemPlace;
using test::kTestDiagramClass;
using test::Server;

TEST_F(Server, ANewDiagramIsEmbeddedAndShownByItsPicture) {
    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    EXPECT_EQ(item.GetKind(), COleClientItem::Kind::Embedded);
    EXPECT_EQ(item.GetClassID(), kTestDiagramClass);
    EXPECT_EQ(factory->GetObjectCount(), 1);
    // A new document shows four inches by three.
    EXPECT_EQ(item.GetExtent(), (Size{10160, 7620}));
    EXPECT_EQ(item.GetMiscStatus().value_or(0) & OLEMISC_CANTLINKINSIDE, DWORD{OLEMISC_CANTLINKINSIDE});
    EXPECT_EQ(CountItemInk(item), 0);
    // Once the container lets go of it, the served document goes.
    EXPECT_EQ(CountServedDocuments(), 1U);
    item.Release();
    EXPECT_EQ(CountServedDocuments(), 0U);
}

TEST_F(Server, InPlaceTheDiagramBringsItsFrameAndBarsAndItsEditReachesTheContainerFileAndBack) {
    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND frame = item.GetInPlaceWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(::GetParent(frame), container.GetSafeHwnd());
    // The frame lies over the item's rectangle with the resize bar's border around it.
    RECT placed{};
    ::GetWindowRect(frame, &placed);
    ::MapWindowPoints(nullptr, container.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(FromWin32(placed), container.ToClient(item.GetRect()).Inflated(COleResizeBar::kBorder));
    EXPECT_NE(::GetDlgItem(frame, COleResizeBar::kId), nullptr);
    // The command bars dock on the container's frame, which gives them room at its top, and send their commands to the
    // in-place frame.
    CFrameCommandBars* bars = CommandBarsOf(frame);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->GetManager().GetFrame(), container.GetSafeHwnd());
    EXPECT_EQ(bars->GetManager().GetCommandWindow(), frame);
    EXPECT_GT(container.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_NE(container.GetFrameSite().GetActiveObject(), nullptr);
    test::PumpMessages();
    test::TakeScreenshot(container.GetSafeHwnd(), "server_in_place_empty");

    // The user draws in the diagram.
    CGrovServerDoc& server = ActiveServer(item);
    CChart& chart = server.GetDocument().GetChart(0);
    AddShape(chart, {720, 720, 3600, 2880}, "Edited in place");
    test::PumpMessages();
    test::TakeScreenshot(container.GetSafeHwnd(), "server_in_place_edited");

    const int changesBefore = item.GetChangeCount();
    item.Deactivate();
    test::PumpMessages();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_TRUE(std::ranges::none_of(CFrameCommandBars::GetAll(), [&](CFrameCommandBars* record) {
        return record->GetManager().GetFrame() == container.GetSafeHwnd();
    }));
    EXPECT_EQ(container.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_GT(item.GetChangeCount(), changesBefore);
    const int ink = CountItemInk(item);
    EXPECT_GT(ink, 0);
    test::TakeScreenshot(container.GetSafeHwnd(), "server_deactivated");

    const std::string path = test::TempPath("diagram.box");
    ASSERT_TRUE(container.Save(path));
    CContainerWindow reopened;
    ASSERT_TRUE(reopened.Create("Reopened", {80, 80, 780, 620}));
    ASSERT_TRUE(reopened.Open(path));
    ASSERT_EQ(reopened.GetItems().size(), 1U);
    const CContainerItem& shown = *reopened.GetItems().front();
    EXPECT_TRUE(shown.IsDrawnFromCache());
    EXPECT_EQ(CountItemInk(shown), ink);
    reopened.DestroyWindow();
}

TEST_F(Server, OpenedInItsOwnWindowTheDiagramHandsItsEditBackWhenTheWindowCloses) {
    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_OPEN));
    test::PumpMessages();
    EXPECT_EQ(item.GetItemState(), COleClientItem::State::Open);
    EXPECT_FALSE(item.IsInPlaceActive());
    // The window of its own is a top-level frame with the document's view.
    const HWND open = ::GetForegroundWindow();
    CGrovServerDoc* server = FindServerDocument(open);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(server->GetFirstView(), nullptr);
    EXPECT_EQ(::GetAncestor(server->GetFirstView()->GetSafeHwnd(), GA_ROOT), open);
    test::TakeScreenshot(container.GetSafeHwnd(), "server_open_hatched");

    AddShape(server->GetDocument().GetChart(0), {720, 720, 3600, 2880}, "Edited in its window");
    ::SendMessageA(open, WM_CLOSE, 0, 0);
    test::PumpMessages();
    EXPECT_FALSE(::IsWindow(open));
    EXPECT_EQ(item.GetItemState(), COleClientItem::State::Loaded);
    EXPECT_GT(CountItemInk(item), 0);
}

/// A window of the editor's kind with one diagram view of `document` filling it.
CGrovView& ShowInWindow(CGrovDoc& document, CWnd& window, const char* title, const Rect& place) {
    EXPECT_TRUE(window.CreateEx(0, CWnd::RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), title,
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, place, nullptr, 0));
    auto owned = std::make_unique<CGrovView>();
    CGrovView& view = *owned;
    EXPECT_TRUE(view.CreateEx(0, CWnd::RegisterWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW)), "",
                              WS_CHILD | WS_VISIBLE, window.GetClientRect(), window.GetSafeHwnd(), 0xE900));
    CWnd::HandOverToWindow(std::move(owned));
    document.AddView(view);
    view.OnInitialUpdate();
    return view;
}

/// The editor's own main window, as the served documents see it.
class MainWindowPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return main; }
    HWND main = nullptr;
};

TEST_F(Server, OpeningTheDiagramInAWindowOfItsOwnRestartsTheToolOfTheEditorsMainWindow) {
    CGrovDoc document;
    StartDocument(document);
    test::WithTools<CWnd> window;
    CGrovView& view = ShowInWindow(document, window, "Editor", {100, 100, 600, 500});
    CActiveViewTracker activeViews{window.GetSafeHwnd()};
    const ScopedValue heldViews{window.activeViews, &activeViews};
    activeViews.SetActiveView(&view);
    CTrackerStack trackers;
    CToolManager tools{trackers, window.GetSafeHwnd(), false};
    window.tools = &tools;
    MainWindowPort port;
    port.main = window.GetSafeHwnd();
    const ScopedPort<ViewPort> editor{port};

    CContainerItem& inPlace = container.InsertNew(kTestDiagramClass, kItemPlace);
    CContainerItem& opened = container.InsertNew(kTestDiagramClass, {420, 20, 660, 200});
    for (const auto& [item, verb, restarts] :
         {std::tuple{&inPlace, LONG{OLEIVERB_PRIMARY}, false}, std::tuple{&opened, LONG{OLEIVERB_OPEN}, true}}) {
        // The plain selector, which a restart puts into its shape mode.
        tools.SetTool(nullptr);
        tools.ClearPreviousKind();
        ASSERT_TRUE(container.DoVerb(*item, verb));
        test::PumpMessages();
        EXPECT_EQ(tools.GetPreviousKind(), restarts ? ToolKind::SelectorShape : ToolKind::Selector) << verb;
        container.DeactivateItems();
        test::PumpMessages();
        // The item's view is gone with its session, and no tracker names it; the editor's own view is active again.
        EXPECT_NE(activeViews.GetCurrent().view, &view);
        activeViews.SetActiveView(&view);
    }
    EXPECT_EQ(opened.GetItemState(), COleClientItem::State::Open);
    if (CGrovServerDoc* server = FindServerDocument(::GetForegroundWindow()))
        ::SendMessageA(server->GetOpenFrame()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    test::PumpMessages();
}

TEST_F(Server, ADiagramInsideADiagramViewIsEditedInPlaceThereAndShowsTheEditAfterwards) {
    CGrovDoc host;
    CChart& hostChart = StartDocument(host);
    CWnd window;
    CGrovView& view = ShowInWindow(host, window, "Host", {100, 100, 800, 620});

    const auto object = MakeRef<COleObject>(&host);
    object->GetItem()->CreateNewItem(kTestDiagramClass);
    object->SetRect({1440, 720, 1440 + 4 * 1440, 720 + 3 * 1440});
    {
        CObjectTransaction edit{hostChart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        hostChart.AddObject(*object);
        edit.End();
    }
    test::PumpMessages();

    object->OnDoubleClick(&view);
    test::PumpMessages();
    CGrovCntrItem& item = *object->GetItem();
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND frame = item.GetInPlaceWindow();
    EXPECT_EQ(::GetParent(frame), view.GetSafeHwnd());
    RECT placed{};
    ::GetWindowRect(frame, &placed);
    ::MapWindowPoints(nullptr, view.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(FromWin32(placed), view.LogicalToClient(object->GetBounds()).Inflated(COleResizeBar::kBorder));
    // The object's window stays over the object when the view scrolls and zooms.
    const auto placedNow = [&] {
        RECT now{};
        ::GetWindowRect(frame, &now);
        ::MapWindowPoints(nullptr, view.GetSafeHwnd(), reinterpret_cast<POINT*>(&now), 2);
        return FromWin32(now);
    };
    const Point origin = view.LogicalToClient(Point{});
    ::SendMessageA(view.GetSafeHwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
    ::SendMessageA(view.GetSafeHwnd(), WM_HSCROLL, SB_LINERIGHT, 0);
    ASSERT_NE(view.LogicalToClient(Point{}), origin) << "the view did not scroll";
    EXPECT_EQ(placedNow(), view.LogicalToClient(object->GetBounds()).Inflated(COleResizeBar::kBorder));
    view.SetZoomPercent(150);
    test::PumpMessages();
    EXPECT_EQ(placedNow(), view.LogicalToClient(object->GetBounds()).Inflated(COleResizeBar::kBorder));
    test::TakeScreenshot(window.GetSafeHwnd(), "server_in_a_diagram_view_scrolled_and_zoomed");
    EXPECT_TRUE(item.IsInPlaceActive());

    CGrovServerDoc& server = ActiveServer(item);
    AddShape(server.GetDocument().GetChart(0), {360, 360, 2880, 1800}, "Inner");
    test::PumpMessages();
    test::TakeScreenshot(window.GetSafeHwnd(), "server_in_a_diagram_view");

    // A click in the view beside the object ends the activation.
    ::SendMessageA(view.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(620, 480));
    ::SendMessageA(view.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(620, 480));
    test::PumpMessages();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(frame));
    const BitmapCanvas canvas{{400, 300}};
    EXPECT_TRUE(item.Draw(canvas, {0, 0, 400, 300}));
    EXPECT_GT(CountInk(canvas), 0);
    test::TakeScreenshot(window.GetSafeHwnd(), "server_in_a_diagram_view_deactivated");
    window.DestroyWindow();
}

/// The window position of `window` in its parent's client pixels.
Rect PlaceInParent(HWND window) {
    RECT placed{};
    ::GetWindowRect(window, &placed);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&placed), 2);
    return FromWin32(placed);
}

TEST_F(Server, AsAnActiveDocumentTheDiagramFillsTheContainersViewPrintsAndKeepsItsViewState) {
    const test::PrinterLock printing;
    ::SetDefaultPrinterA(test::InstallTestPrinter());
    CContainerWindow documents;
    ASSERT_TRUE(documents.Create("Documents", {80, 80, 780, 620}, true));
    documents.ShowWindow(SW_SHOW);
    CContainerItem& item = documents.InsertNew(kTestDiagramClass, kItemPlace);
    const auto document = QueryAs<IOleDocument>(item.GetOleObject());
    ASSERT_NE(document, nullptr) << "a document site makes the object an active document";
    DWORD status = 99;
    EXPECT_EQ(document->GetDocMiscStatus(&status), S_OK);
    EXPECT_EQ(status, 0U);
    // In a container without a document site the same class is a plain embedding.
    EXPECT_EQ(QueryAs<IOleDocument>(container.InsertNew(kTestDiagramClass, kItemPlace).GetOleObject()), nullptr);

    // The primary verb asks the container to show the view, which fills its document area without a resize bar.
    ASSERT_TRUE(documents.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    IOleDocumentView* view = item.GetDocumentView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(item.IsInPlaceActive());
    const HWND frame = item.GetInPlaceWindow();
    ASSERT_TRUE(::IsWindowVisible(frame));
    EXPECT_EQ(PlaceInParent(frame), documents.GetDocumentArea());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(frame, COleResizeBar::kId)));
    EXPECT_GT(documents.GetFrameSite().GetBorderSpace().top, 0) << "the command bars dock on the container";
    CGrovServerDoc& server = ActiveServer(item);
    EXPECT_TRUE(server.IsDocObject());
    EXPECT_TRUE(server.IsShownAsDocument());
    // The page and zoom commands, off for an embedding, are on for an active document.
    for (const CommandId id : {cmd::kPageSetup, cmd::kPrint, view_commands::kZoomIn, view_commands::kZoomOut})
        EXPECT_TRUE(server.GetInPlaceFrameWnd()->QueryCommand(id).IsEnabled()) << id;

    // The view answers for its document, its site and its rectangle; it is the document's one view.
    ComPtr<IUnknown> owner;
    ASSERT_EQ(view->GetDocument(owner.Put()), S_OK);
    EXPECT_EQ(owner.Get(), QueryAs<IUnknown>(item.GetOleObject()).Get());
    ComPtr<IOleInPlaceSite> site;
    ASSERT_EQ(view->GetInPlaceSite(site.Put()), S_OK);
    EXPECT_NE(site, nullptr);
    RECT rect{};
    ASSERT_EQ(view->GetRect(&rect), S_OK);
    EXPECT_EQ(FromWin32(rect), documents.GetDocumentArea());
    ComPtr<IEnumOleDocumentViews> views;
    ComPtr<IOleDocumentView> only;
    ASSERT_EQ(document->EnumViews(views.Put(), only.Put()), S_OK);
    EXPECT_EQ(views, nullptr);
    EXPECT_EQ(only.Get(), view);
    ComPtr<IOleDocumentView> second;
    EXPECT_EQ(document->CreateView(nullptr, nullptr, 0, second.Put()), E_FAIL) << "one view at a time";
    EXPECT_EQ(document->CreateView(site.Get(), nullptr, 1, second.Put()), E_INVALIDARG);
    EXPECT_EQ(view->Clone(site.Get(), second.Put()), E_NOTIMPL);
    EXPECT_EQ(second, nullptr);
    test::TakeScreenshot(documents.GetSafeHwnd(), "server_active_document");

    // The user draws and zooms; the container's window grows and the view follows it.
    AddShape(server.GetDocument().GetChart(0), {1440, 1440, 5040, 3600}, "Active document");
    CGrovView* shown = server.GetFirstView();
    ASSERT_NE(shown, nullptr);
    shown->SetZoomPercent(150);
    ::MoveWindow(documents.GetSafeHwnd(), 80, 80, 900, 700, TRUE);
    test::PumpMessages();
    EXPECT_EQ(PlaceInParent(frame), documents.GetDocumentArea());
    test::TakeScreenshot(documents.GetSafeHwnd(), "server_active_document_resized");

    // The container prints the document through its printing interface, to the PostScript printer's file.
    const auto print = QueryAs<IPrint>(item.GetOleObject());
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(QueryAs<IUnknown>(print.Get()).Get(), owner.Get()) << "one object";
    const std::string output = test::TempPath("active.ps");
    const test::PrinterChoice printer = test::ChooseTestPrinter(output);
    DVTARGETDEVICE* device = BuildTargetDevice(printer.GetNames(), printer.GetSettings());
    ASSERT_NE(device, nullptr);
    PAGESET* pages = nullptr;
    LONG printed = 0;
    EXPECT_EQ(print->Print(PRINTFLAG_PRINTTOFILE, &device, &pages, nullptr, nullptr, 1, &printed, nullptr), S_OK);
    ::CoTaskMemFree(device);
    EXPECT_EQ(printed, 1);
    const Bytes postScript = ReadWholeFile(output);
    ASSERT_GT(postScript.size(), 100U);
    EXPECT_EQ(std::string(postScript.begin(), postScript.begin() + 4), "%!PS");

    // Deactivated, the view closes and the container's picture shows the edit.
    const int changesBefore = item.GetChangeCount();
    item.Deactivate();
    test::PumpMessages();
    EXPECT_EQ(item.GetDocumentView(), nullptr);
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(documents.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_GT(item.GetChangeCount(), changesBefore);
    const int ink = CountItemInk(item);
    EXPECT_GT(ink, 0);
    test::TakeScreenshot(documents.GetSafeHwnd(), "server_active_document_deactivated");

    // Once closed, the view may be made anew.
    ASSERT_EQ(document->CreateView(nullptr, nullptr, 0, second.Put()), S_OK);
    EXPECT_EQ(second.Get(), view);
    EXPECT_EQ(second->CloseView(0), S_OK);
    second.Reset();

    // The next view shows what the last one showed.
    ASSERT_TRUE(documents.DoVerb(item, OLEIVERB_SHOW));
    test::PumpMessages();
    ASSERT_NE(item.GetDocumentView(), nullptr);
    EXPECT_EQ(ActiveServer(item).GetFirstView()->GetZoomPercent(), 150);
    item.Deactivate();
    test::PumpMessages();

    const std::string path = test::TempPath("documents.box");
    ASSERT_TRUE(documents.Save(path));
    CContainerWindow reopened;
    ASSERT_TRUE(reopened.Create("Reopened", {80, 80, 780, 620}, true));
    ASSERT_TRUE(reopened.Open(path));
    ASSERT_EQ(reopened.GetItems().size(), 1U);
    EXPECT_EQ(CountItemInk(*reopened.GetItems().front()), ink);
    reopened.DestroyWindow();
    documents.DestroyWindow();
}

/// The picture that an object hands out, drawn at the size of the item's place.
int CountDataInk(IDataObject& data) {
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&format, &medium)))
        return -1;
    const BitmapCanvas canvas{kItemPlace.GetSize()};
    const auto* picture = static_cast<const METAFILEPICT*>(::GlobalLock(medium.hMetaFilePict));
    ::SetMapMode(canvas, MM_ANISOTROPIC);
    ::SetViewportExtEx(canvas, kItemPlace.Width(), kItemPlace.Height(), nullptr);
    ::PlayMetaFile(canvas, picture->hMF);
    ::GlobalUnlock(medium.hMetaFilePict);
    ::ReleaseStgMedium(&medium);
    return CountInk(canvas);
}

// This system makes no link objects (OleCreateLink and OleCreateLinkToFile answer E_NOTIMPL), so the server's side of
// a link is tried as a link would use it: the file names the class, whose object loads the file by its name.
TEST_F(Server, TheDocumentOfALinkedFileIsServedAndItsEditGoesBackIntoTheFile) {
    const ComPtr<COleObjectFactory> files = MakeDocumentFactory(CGrovApp::GetAppClsid());
    ASSERT_TRUE(files->Register(CLSCTX_INPROC_SERVER));
    const std::string path = test::TempPath("linked.gro");
    {
        CGrovDoc source;
        AddShape(StartDocument(source), {720, 720, 3600, 2880}, "Linked");
        ASSERT_TRUE(source.OnSaveDocument(path));
    }
    CLSID named{};
    ASSERT_EQ(::GetClassFile(ToWide(path).c_str(), &named), S_OK);
    EXPECT_EQ(named, CGrovApp::GetAppClsid());

    auto object = CreateInstance<IOleObject>(named);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object.As<IPersistFile>()->Load(ToWide(path).c_str(), STGM_READWRITE), S_OK);
    LPOLESTR current = nullptr;
    ASSERT_EQ(object.As<IPersistFile>()->GetCurFile(&current), S_OK);
    EXPECT_EQ(ToAnsi(current), path);
    ::CoTaskMemFree(current);
    const int ink = CountDataInk(*object.As<IDataObject>());
    EXPECT_GT(ink, 0);

    ASSERT_EQ(object->DoVerb(OLEIVERB_OPEN, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
    test::PumpMessages();
    const HWND open = ::GetForegroundWindow();
    CGrovServerDoc* server = FindServerDocument(open);
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(server->IsLinked());
    AddShape(server->GetDocument().GetChart(0), {720, 3600, 6480, 5040}, "Added");
    ::SendMessageA(open, WM_CLOSE, 0, 0);
    test::PumpMessages();

    EXPECT_GT(CountDataInk(*object.As<IDataObject>()), ink);
    object->Close(OLECLOSE_NOSAVE);
    object.Reset();
    EXPECT_EQ(CountServedDocuments(), 0U);
    CGrovDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.GetChart(0).GetObjectCount(), 2);
}

}  // namespace
}  // namespace ledgrove
