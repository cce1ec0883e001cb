// Scripts of both engines arrange the editor's windows through the dual model: the main window and the document
// frames, the views of a document and of a diagram, and what a diagram's view shows.
#include "editor_fixture.h"

#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_window.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/page/page_layout.h"
#include "platform/framework/frame.h"
#include "samples/charts/sample_charts.h"
#include "support/core/test_server.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

using WindowsAndViews = EditorWindows;

int CountChildFrames(CMainFrame& frame) {
    int count = 0;
    for (HWND child = ::GetWindow(frame.GetMDIClient(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        count += dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)) != nullptr;
    return count;
}

TEST_F(WindowsAndViews, ScriptsOpenArrangeZoomAndCloseTheWindowsOfADiagram) {
    Run(vbscript,
        "Set doc = App.ActiveDocument\n"
        "Set views = doc.Views\n"
        "Set one = App.ActiveView.Viewport\n"
        "Set other = doc.ActiveDiagram.Views.Add()\n"
        "App.TileVertically");
    EXPECT_EQ(CountChildFrames(Frame()), 2);
    EXPECT_EQ(Text(vbscript, "views.Count & \" \" & doc.ActiveDiagram.Views.Count & \" \" & App.Windows.Count"),
              "2 2 2");
    EXPECT_EQ(Text(vbscript, "other.Diagram.Name = doc.ActiveDiagram.Name"), "true");
    // Each view zooms and scrolls on its own; a percentage reads back as it was set.
    Run(vbscript,
        "other.ZoomPercentage = 200\n"
        "one.ZoomPercentage = 29\n"
        "other.ScrollLeft = 600 : other.ScrollTop = 300\n"
        "centre = other.CenterX : other.CenterX = centre");
    EXPECT_EQ(Text(vbscript, "other.ZoomPercentage & \" \" & one.ZoomPercentage"), "200 29");
    EXPECT_EQ(Text(vbscript, "other.ScrollLeft & \" \" & other.ScrollTop"), "600 300");
    EXPECT_EQ(Text(vbscript, "other.Width < one.Width"), "true");
    EXPECT_EQ(VbError("one.ZoomPercentage = 0"), IDE_OM_BAD_VALUE);
    EXPECT_EQ(Text(vbscript, "one.ZoomPercentage"), "29");
    EXPECT_EQ(VbError("views.Add"), IDE_OM_NOT_ON_DIAGRAM);
    EXPECT_EQ(VbError("Set none = views.Item(3)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("Set none = views.Item(\"1\")"), IDE_OM_ITEM_NOT_FOUND);
    Run(vbscript,
        "Dim sx, sy\n"
        "other.LogicalToScreen other.ScrollLeft, other.ScrollTop, sx, sy");
    POINT corner{};
    ::ClientToScreen(::GetWindow(::GetWindow(Frame().GetMDIClient(), GW_CHILD), GW_CHILD), &corner);
    EXPECT_NE(Text(vbscript, "sx"), "");
    TakeScreenshot(Main(), "windows_two_views_tiled");

    // The view's frame: its placement, a size that cannot be, and its closing.
    Run(vbscript,
        "Set view = other.View\n"
        "Set frame = view.Window\n"
        "frame.WindowState = 0\n"
        "frame.Left = 20 : frame.Width = 300");
    EXPECT_EQ(Text(vbscript, "frame.Left & \" \" & frame.Width & \" \" & frame.WindowState"), "20 300 0");
    EXPECT_EQ(VbError("frame.Width = -1"), IDE_OM_NEGATIVE_NUMBER);
    EXPECT_EQ(Text(vbscript, "frame.Width"), "300");
    EXPECT_EQ(Text(vbscript, "App.Windows.Item(1).Caption <> \"\""), "true");
    EXPECT_EQ(VbError("Set none = App.Windows.Item(3)"), IDE_OM_ITEM_NOT_FOUND);
    const ComPtr<IOmWindow> closed = Object<IOmWindow>(vbscript, "frame");
    ASSERT_TRUE(closed);
    Run(vbscript, "view.Close");
    EXPECT_EQ(CountChildFrames(Frame()), 1);
    EXPECT_EQ(Text(vbscript, "views.Count"), "1");
    EXPECT_EQ(VbError("other.ZoomPercentage = 100"), E_UNEXPECTED);
    EXPECT_EQ(VbError("view.Repaint"), E_UNEXPECTED);
    EXPECT_EQ(VbError("c = frame.Caption"), E_UNEXPECTED);
    // As an object whose owner is gone: the code alone.
    BSTR caption = nullptr;
    EXPECT_EQ(closed->get_Caption(&caption), E_UNEXPECTED);
    EXPECT_EQ(TakeErrorDescription(), std::nullopt);
    EXPECT_EQ(VbError("Set a = frame.Application"), S_OK);
}

TEST_F(WindowsAndViews, ClosingAViewEndsTheInPlaceActivationOfTheDocumentsItems) {
    const ScopedComClass server = Swatch::Register();
    auto* document = dynamic_cast<CGrovDoc*>(Frame().GetActiveDocument());
    ASSERT_NE(document, nullptr);
    COleObject& object = AddSwatch(document->GetChart(0), {100, 100, 600, 400});
    Run(jscript,
        "var doc = App.ActiveDocument;\n"
        "var view = doc.ActiveDiagram.Views.Add().View;");
    ASSERT_EQ(Text(jscript, "doc.Views.Count"), "2");
    // The item becomes active in place as its object tells the item's site.
    Swatch& swatch = Swatch::Of(object);
    ComPtr<IOleClientSite> client;
    ASSERT_EQ(swatch.GetClientSite(client.Put()), S_OK);
    ComPtr<IOleInPlaceSite> site;
    ASSERT_EQ(client->QueryInterface(IID_PPV_ARGS(site.Put())), S_OK);
    ASSERT_EQ(site->OnInPlaceActivate(), S_OK);
    ASSERT_TRUE(object.GetItem()->IsInPlaceActive());
    swatch.verbs.clear();

    Run(jscript, "view.Close();");
    EXPECT_EQ(Text(jscript, "doc.Views.Count"), "1");
    // An object without the in-place interface ends its activation at the verb that hides it.
    EXPECT_EQ(swatch.verbs, std::vector<LONG>{OLEIVERB_HIDE});
}

TEST_F(WindowsAndViews, AViewportRepaintsForEveryScrollRefitsInAFitModeAndLeavesPrintPreviewToTheLoop) {
    const CMDIChildWnd* child = Frame().MDIGetActive();
    auto* view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr);
    Run(vbscript, "Set viewport = App.ActiveView.Viewport\nviewport.ZoomPercentage = 300");
    const HWND window = view->GetSafeHwnd();
    ASSERT_FALSE(::GetUpdateRect(window, nullptr, FALSE));
    // The same place again still repaints the whole window.
    ASSERT_TRUE(vbscript.Run("viewport.ScrollLeft = viewport.ScrollLeft\n")) << vbscript.DescribeError();
    RECT dirty{};
    EXPECT_TRUE(::GetUpdateRect(window, &dirty, FALSE));
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_TRUE(::EqualRect(&dirty, &client));
    PumpMessages();

    // Print Preview is posted to the view, not run inside the call.
    ASSERT_TRUE(vbscript.Run("viewport.PrintPreview\n")) << vbscript.DescribeError();
    MSG posted{};
    ASSERT_TRUE(::PeekMessageA(&posted, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), cmd::kPrintPreview);
    EXPECT_EQ(posted.lParam, 0);

    // Fitted to the window, the view replaces a new origin by its fit.
    view->SetZoomMode(ZoomMode::Fit);
    PumpMessages();
    const std::string fitted = Text(vbscript, "viewport.ScrollLeft & \" \" & viewport.ScrollTop");
    Run(vbscript, "viewport.ScrollLeft = 5000 : viewport.ScrollTop = 4000");
    EXPECT_EQ(Text(vbscript, "viewport.ScrollLeft & \" \" & viewport.ScrollTop"), fitted);
    EXPECT_EQ(view->GetZoomMode(), ZoomMode::Fit);
}

TEST_F(WindowsAndViews, JScriptZoomsToAWidthAndMovesTheMainWindow) {
    Run(jscript,
        "var viewport = App.ActiveView.Viewport;\n"
        "viewport.ZoomPercentage = 100;\n"
        "var wide = viewport.Width;\n"
        "viewport.Width = Math.floor(wide / 2);\n"
        "var main = App.MainWindow;\n"
        "main.WindowState = 0;\n"
        "main.Top = 5;");
    const int half = std::stoi(Text(jscript, "Math.floor(wide / 2)"));
    const int shown = std::stoi(Text(jscript, "viewport.Width"));
    EXPECT_GE(shown, half - 1);
    EXPECT_LT(shown, std::stoi(Text(jscript, "wide")));
    EXPECT_GT(std::stoi(Text(jscript, "viewport.ZoomPercentage")), 100);
    EXPECT_EQ(Text(jscript, "main.Top"), "5");
    EXPECT_EQ(Text(jscript, "main.WindowHandle == " + std::to_string(HandleToLong(Main()))), "true");
    EXPECT_EQ(Text(jscript, "App.ActiveDocument.ActiveView.Viewport.ZoomPercentage == viewport.ZoomPercentage"),
              "true");
    EXPECT_EQ(JsError("App.ActiveDocument.Views.Add(App)"), E_INVALIDARG);

    // A maximized window keeps its state when an edge is given its present value, and is restored for another.
    Run(jscript,
        "var frame = App.ActiveView.Window;\n"
        "frame.WindowState = 1;\n"
        "frame.Left = frame.Left;\n"
        "var kept = frame.WindowState;\n"
        "frame.Flash(); frame.Center();\n"
        "frame.Left = frame.Left + 30;");
    EXPECT_EQ(Text(jscript, "kept"), "1");
    EXPECT_EQ(Text(jscript, "frame.WindowState"), "0");
    Run(jscript, "frame.WindowState = 7;");
    EXPECT_EQ(Text(jscript, "frame.WindowState + ' ' + frame.Active"), "0 true");
}

TEST_F(WindowsAndViews, AViewportScrollsToAPageAndToAnObjectOfASampleDiagram) {
    const std::string path = TempPath("views.gro");
    {
        // The sample lets its file go before the editor opens it.
        CGrovDoc sample;
        ASSERT_TRUE(sample.OnNewDocument());
        samples::BuildOrderProcess(sample);
        ASSERT_TRUE(sample.OnSaveDocument(path));
    }
    std::string quoted;
    for (const char c : path)
        quoted += c == '\\' ? std::string{"\\\\"} : std::string{c};
    Run(jscript, "var doc = App.Documents.Open('" + quoted +
                     "');\n"
                     "var viewport = doc.ActiveView.Viewport;\n"
                     "viewport.ZoomPercentage = 300;\n"
                     "var shape = doc.ActiveDiagram.Objects.Item(1);\n"
                     "viewport.ScrollToObject(shape, false);");
    EXPECT_EQ(Text(jscript, "viewport.ScrollLeft == shape.Left && viewport.ScrollTop == shape.Top"), "true");
    // Centred, the object moves toward the middle, as far as the drawing's edge lets the view scroll.
    Run(jscript,
        "var before = Math.abs(viewport.CenterX - shape.CenterX);\n"
        "viewport.ScrollToObject(shape, true);");
    EXPECT_EQ(Text(jscript, "Math.abs(viewport.CenterX - shape.CenterX) <= before"), "true");
    EXPECT_EQ(Text(jscript, "viewport.ScrollLeft <= shape.Left"), "true");
    Run(jscript, "viewport.ScrollPage(1);");
    EXPECT_EQ(Text(jscript, "viewport.ScrollLeft + ' ' + viewport.ScrollTop"), "0 0");
    EXPECT_EQ(Text(jscript, "viewport.View.Parent.Name == viewport.Diagram.Name"), "true");
    TakeScreenshot(Main(), "windows_viewport_on_object");
}

}  // namespace
}  // namespace ledgrove::test
