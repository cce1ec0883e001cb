// Scripts of both engines use the editor's tool windows through the dual model: they write to the output window's
// panes, float, move and dock the gallery as a docking window, and switch the gallery's tabs and their views.
#include "editor_fixture.h"

#include "automation/objectmodel/om_docking_window.h"
#include "automation/objectmodel/om_error.h"
#include "platform/base/com/variant.h"
#include "platform/controls/bars/docking_window.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/gallery_page.h"
#include "ui/shell/output_window.h"
#include "ui/view/note_viewer.h"

namespace ledgrove::test {
namespace {

using ToolWindows = EditorWindows;

/// Whether the last call left no error information of its own, as a bare failure does.
bool LeftNoErrorInformation() {
    // GetErrorInfo hands over the thread's error object and clears it, so this must come straight
    // after the call in question, and a second look would find nothing.
    ComPtr<IErrorInfo> information;
    return ::GetErrorInfo(0, information.Put()) == S_FALSE;
}

// A missing window, a missing pane and an empty pane all give an empty list, so a test that must
// tell them apart has to check the window or the number of panes as well.
std::vector<std::string> LinesOf(CMainFrame& frame, const std::string& pane) {
    const COutputWindow* window = COutputWindow::FindForFrame(frame);
    if (!window)
        return {};
    return const_cast<COutputWindow*>(window)->GetOutput().GetOutputPane(pane).value_or(std::vector<std::string>{});
}

TEST_F(ToolWindows, ScriptsWriteLinesToTheOutputWindowsPanes) {
    // WriteOutput makes the "Checks" pane before "Build" is added, which fixes their order.
    // AddLine returns a value that names its line later: "one" is replaced by "uno" and "two" is
    // removed, so "Build" ends with "uno" alone.
    Run(vbscript,
        "App.WriteOutput \"Checked 12 orders\", \"Checks\"\n"
        "Set panes = App.OutputWindow.Panes\n"
        "Set build = panes.Add(\"Build\")\n"
        "earlier = build.AddLine(\"one\")\n"
        "later = build.AddLine(\"two\")\n"
        "build.ReplaceLine earlier, \"uno\"\n"
        "build.RemoveLine later\n"
        "build.Activate");
    ASSERT_NE(COutputWindow::FindForFrame(Frame()), nullptr);
    EXPECT_TRUE(COutputWindow::FindForFrame(Frame())->IsVisible());
    EXPECT_EQ(LinesOf(Frame(), "Checks"), std::vector<std::string>{"Checked 12 orders"});
    EXPECT_EQ(LinesOf(Frame(), "Build"), std::vector<std::string>{"uno"});
    // A pane is found by its name or by its number from 1, so panes(1) is "Checks", the first one
    // made.
    EXPECT_EQ(Text(vbscript, "panes.Count & \" \" & panes(\"Build\").Name & \" \" & panes(1).Name"), "2 Build Checks");
    EXPECT_EQ(Text(vbscript, "App.OutputWindow.Visible"), "true");
    EXPECT_EQ(VbError("Set none = panes(\"Nothing here\")"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("Set none = panes(3)"), IDE_OM_ITEM_NOT_FOUND);
    TakeScreenshot(Main(), "tool_windows_output");

    // The names are gathered before "Checks" is deleted, so both appear. Clear empties "Build" but
    // keeps the pane, which is why one pane is still counted afterwards.
    Run(jscript,
        "var panes = App.OutputWindow.Panes, names = '';\n"
        "for (var e = new Enumerator(panes); !e.atEnd(); e.moveNext()) names += e.item().Name + ';';\n"
        "panes.Item('Build').Clear();\n"
        "panes.Item('Checks').Delete();\n"
        "App.OutputWindow.Visible = false;");
    EXPECT_EQ(Text(jscript, "names"), "Checks;Build;");
    EXPECT_TRUE(LinesOf(Frame(), "Build").empty());
    EXPECT_EQ(Text(jscript, "panes.Count"), "1");
    EXPECT_FALSE(COutputWindow::FindForFrame(Frame())->IsVisible());
}

TEST_F(ToolWindows, AScriptFloatsMovesAndDocksTheGalleryAndSwitchesItsTabs) {
    CGalleryBar* bar = GalleryBarOf(Main());
    ASSERT_NE(bar, nullptr);
    // Type 0 picks out the gallery. Its first position is read before 4 makes it float, and the
    // edges are set only then, because a docked window refuses them. The negative width raises no
    // error but changes nothing, which the comparison with wide shows.
    Run(vbscript,
        "For Each window In App.DockingWindows\n"
        "  If window.Type = 0 Then Set gallery = window\n"
        "Next\n"
        "docked = gallery.DockPosition\n"
        "gallery.DockPosition = 4\n"
        "gallery.Left = 240 : gallery.Top = 160\n"
        "wide = gallery.Width\n"
        "gallery.Width = -5");
    EXPECT_EQ(Text(vbscript, "docked & \" \" & gallery.Dockable"), "0 True");
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_EQ(Text(vbscript, "gallery.DockPosition & \" \" & gallery.Left & \" \" & gallery.Top"), "4 240 160");
    EXPECT_EQ(Text(vbscript, "gallery.Width = wide"), "true");
    // Position 4 was accepted above, so 5 is the first number past the range.
    EXPECT_EQ(VbError("gallery.DockPosition = 5"), IDE_OM_BAD_VALUE);
    ASSERT_NE(bar->GetFloatingFrame(), nullptr);
    TakeScreenshot(bar->GetFloatingFrame()->GetSafeHwnd(), "tool_windows_gallery_floating");

    // The gallery's tabs: the one activated is the one shown, a disabled tab says so, and a page's views switch.
    const std::vector<HWND> pages = bar->GetPages();
    // Finds the first page with at least two wells, since the script below switches to a second
    // view. Pages of another class give a null cast and are passed over.
    int withViews = 0;
    while (withViews < static_cast<int>(pages.size())) {
        const auto* page = dynamic_cast<CGalleryPage*>(CWnd::FromHandle(pages[static_cast<std::size_t>(withViews)]));
        if (page && page->GetWellCount() >= 2)
            break;
        ++withViews;
    }
    // Without such a page withViews would equal the number of pages, and the indexing below would
    // run past the end.
    ASSERT_LT(withViews, static_cast<int>(pages.size()));
    // Pages count from 0 and tabs from 1, so page 2 would be tabs.Item(3). View 99 is out of range
    // and is ignored without an error, leaving view 2.
    Run(jscript,
        "var tabs = App.Gallery.Tabs;\n"
        "tabs.Item(2).Activate();\n"
        "tabs.Item(1).Enabled = false;\n"
        "var line = tabs.Item(" +
            std::to_string(withViews + 1) +
            ");\n"
            "var views = line.ViewCount;\n"
            "line.View = 2;\n"
            "line.View = 99;");
    EXPECT_EQ(bar->GetCurrentPage(), pages[1]);
    EXPECT_EQ(Text(jscript, "tabs.Item(2).Active + ' ' + tabs.Item(1).Active + ' ' + tabs.Item(1).Enabled"),
              "true false false");
    const auto* page = dynamic_cast<CGalleryPage*>(CWnd::FromHandle(pages[static_cast<std::size_t>(withViews)]));
    EXPECT_EQ(Text(jscript, "views"), std::to_string(page->GetWellCount()));
    // Wells count from 0 and the model's views from 1, so view 2 is well 1.
    EXPECT_EQ(page->GetVisibleWell(), 1);
    EXPECT_EQ(Text(jscript, "line.View"), "2");
    Run(jscript, "line.Activate();");
    EXPECT_EQ(JsError("var none = tabs.Item(0)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(JsError("var none = tabs.Item(tabs.Count + 1)"), IDE_OM_ITEM_NOT_FOUND);
    TakeScreenshot(bar->GetFloatingFrame()->GetSafeHwnd(), "tool_windows_gallery_tab");

    // Docked again, it cannot be moved by its edges, but its width at the left is its docked width.
    Run(vbscript, "gallery.DockPosition = 0\ngallery.Width = 260");
    EXPECT_FALSE(bar->IsFloating());
    // The width set while docked is stored as the size for a vertical dock, not as that of the
    // floating frame.
    EXPECT_EQ(bar->GetPositionInfo().verticalSize.cx, 260);
    EXPECT_EQ(VbError("gallery.Left = 10"), IDE_OM_WINDOW_DOCKED);
    // These windows are numbered from 1 and, unlike the output window's panes, "Gallery" does not
    // find one by name.
    EXPECT_EQ(VbError("Set none = App.DockingWindows(0)"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(VbError("Set none = App.DockingWindows(\"Gallery\")"), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(Text(vbscript, "App.Extensions.Count & \" \" & (App.Extensions.Parent Is App)"), "0 True");
    // Set through the docking window and read back through App.Gallery, to show that both objects
    // speak for the same bar.
    Run(vbscript, "gallery.Hidden = True");
    EXPECT_TRUE(bar->IsHidden());
    EXPECT_EQ(Text(vbscript, "App.Gallery.Hidden"), "true");
}

TEST_F(ToolWindows, APlainToolWindowRefusesWhatOnlyADockingWindowDoesAndIsGoneOnceClosed) {
    ASSERT_TRUE(CNoteViewer::Show());
    PumpMessages();
    CNoteViewer* viewer = NoteViewerOf(Main());
    ASSERT_NE(viewer, nullptr);
    // Type 5 picks out the note viewer. It takes new edges at once, as it is never docked, and
    // like the gallery it ignores a negative width without an error.
    Run(vbscript,
        "For Each window In App.DockingWindows\n"
        "  If window.Type = 5 Then Set notes = window\n"
        "Next\n"
        "wide = notes.Width\n"
        "notes.Width = -5\n"
        "notes.Left = 50 : notes.Top = 70\n"
        "notes.Visible = False");
    EXPECT_EQ(Text(vbscript, "notes.Dockable & \" \" & notes.Left & \" \" & notes.Top & \" \" & (notes.Width = wide)"),
              "False 50 70 True");
    EXPECT_FALSE(::IsWindowVisible(viewer->GetSafeHwnd()));
    Run(vbscript, "notes.Visible = True");
    EXPECT_TRUE(::IsWindowVisible(viewer->GetSafeHwnd()));
    // Only VARIANT_TRUE itself shows the window: 1 hides it.
    ComPtr<IOmDockingWindow> own;
    // The interface is called directly here, so that exactly 1 arrives; on the way from a script
    // the value could be converted to a Boolean first. The pointer is used again once the window
    // is closed.
    ASSERT_EQ(GetOmDockingWindow(viewer, kOmModelVersion, own.Put()), S_OK);
    EXPECT_EQ(own->put_Visible(1), S_OK);
    EXPECT_FALSE(::IsWindowVisible(viewer->GetSafeHwnd()));
    EXPECT_EQ(own->put_Visible(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(::IsWindowVisible(viewer->GetSafeHwnd()));
    // A docking position out of range is refused before the kind of window is looked at.
    EXPECT_EQ(VbError("notes.DockPosition = 5"), IDE_OM_BAD_VALUE);
    // Position 1 is in range, so it passes the check that stops 5 and fails on the kind of window.
    // Reads are refused just as writes are.
    for (const char* dockingOnly : {"p = notes.DockPosition", "notes.DockPosition = 1", "notes.SaveState \"Notes\"",
                                    "notes.RestoreState \"Notes\"", "h = notes.Hidden", "notes.Hidden = True"})
        EXPECT_EQ(VbError(dockingOnly), IDE_OM_NOT_DOCKING_WINDOW) << dockingOnly;

    // The handle is copied first, because viewer must not be used once the window is closed.
    const HWND handle = viewer->GetSafeHwnd();
    Run(vbscript, "notes.Close");
    EXPECT_FALSE(::IsWindow(handle));
    // Closing twice is no error, though the other members tried here fail once the window is gone.
    EXPECT_EQ(VbError("notes.Close"), S_OK);
    EXPECT_EQ(VbError("v = notes.Visible"), E_UNEXPECTED);
    EXPECT_EQ(VbError("notes.Left = 10"), E_UNEXPECTED);
    EXPECT_EQ(VbError("t = notes.Type"), E_UNEXPECTED);
    // A window that is gone answers E_UNEXPECTED bare, as an object whose owner went does.
    VARIANT_BOOL visible = VARIANT_FALSE;
    // No script engine stands between these calls and the check, so none can take the error
    // information first. Each call is checked at once, before the next one.
    EXPECT_EQ(own->get_Visible(&visible), E_UNEXPECTED);
    EXPECT_TRUE(LeftNoErrorInformation());
    EXPECT_EQ(own->put_Left(10), E_UNEXPECTED);
    EXPECT_TRUE(LeftNoErrorInformation());
}

TEST_F(ToolWindows, TheGallerysSavedStateBringsBackItsVisibilityAndHiddenState) {
    CGalleryBar* bar = GalleryBarOf(Main());
    ASSERT_NE(bar, nullptr);
    // The state is saved while the gallery is visible and the gallery is then made invisible, so
    // only a real restore can make it visible again.
    Run(jscript,
        "var gallery = null;\n"
        "for (var e = new Enumerator(App.DockingWindows); !e.atEnd(); e.moveNext())\n"
        "  if (e.item().Type == 0) gallery = e.item();\n"
        "gallery.Visible = true;\n"
        "gallery.SaveState('Script Gallery');\n"
        "gallery.Visible = false;");
    EXPECT_FALSE(bar->GetVisibleState());
    Run(jscript, "gallery.RestoreState('Script Gallery');");
    EXPECT_TRUE(bar->GetVisibleState());
    EXPECT_EQ(Text(jscript, "gallery.Visible"), "true");
    EXPECT_EQ(JsError("gallery.RestoreState('Never Saved Here')"), E_FAIL);
    // A failed restore leaves the gallery as it was.
    EXPECT_TRUE(bar->GetVisibleState());
    ComPtr<IOmDockingWindow> own;
    ASSERT_EQ(GetOmDockingWindow(bar, kOmModelVersion, own.Put()), S_OK);
    // The same failure is repeated through the interface, because the script's error number alone
    // cannot show whether a description came with it.
    EXPECT_EQ(own->RestoreState(MakeBstr("Never Saved Here").get()), E_FAIL);
    EXPECT_TRUE(LeftNoErrorInformation()) << "a state that the bars cannot bring back is a bare failure";
}

}  // namespace
}  // namespace ledgrove::test
