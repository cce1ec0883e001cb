// The shape palettes of the editor's main window: the default palette at the first start, a pick that makes the
// current shape, a drop on the page, the catalogue's own choice and search, closing, paths and the saved workspace.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "companions/catalogue/chooser.h"
#include "core/app/grov_app.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/replace_shape_dialog.h"
#include "ui/palettes/shape_entry_list.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"
#include "ui/view/drop_target.h"
#include "ui/view/grov_view.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Three notions are checked apart here: the active palette, whose page the gallery shows, the
// current palette, whose item was picked last, and the current shape. At the first start all three
// point to the one default palette.
TEST_F(Palettes, TheFirstStartShowsTheFlowchartShapesWithProcessPicked) {
    Start();
    EXPECT_THAT(PaletteNames(), ElementsAre("Flowchart"));
    EXPECT_TRUE(host()->ArePalettesVisible());
    CShapePalette* palette = host()->GetPaletteAt(0);
    ASSERT_NE(palette->GetWindowHandle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(palette->GetWindowHandle()));
    EXPECT_EQ(host()->GetActivePalette(), palette) << "its page is the gallery's current one";
    EXPECT_EQ(host()->GetCurrentPalette(), palette);
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Process");
    ::RedrawWindow(frame().GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // RDW_UPDATENOW in the call above has the frame and its children painted before it returns, so
    // the picture is not taken with paint still pending.
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-first-start-palette");
}

TEST_F(Palettes, APickInThePaletteIsTheShapeThatIsDrawn) {
    Start();
    CShapePalette* palette = host()->GetPaletteAt(0);
    // The lower-case name finds the item called Decision, so this search ignores case. Index 1 is
    // the second item, and the click below relies on it: a catalogue in another order stops the
    // test here, not at a wrong shape later.
    const int decision = palette->FindItem("decision", false, false);
    ASSERT_EQ(decision, 1);
    // The second cell of the first row.
    test::SendMouse(BrowserOf(*palette), WM_LBUTTONDOWN, {120, 30}, MK_LBUTTON);
    test::SendMouse(BrowserOf(*palette), WM_LBUTTONUP, {120, 30});
    test::PumpMessages();
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Decision");
    CChart& chart = *view()->GetChart();
    // DrawShape gets a position and nothing about the kind of shape, so the connection points and
    // the size checked below have to come from the pick made by the click.
    CShape* drawn = chart.DrawShape({2000, 2000});
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetConnectPointCount(), 4);
    EXPECT_EQ(drawn->GetBounds().GetSize(), (Size{1440, 1080}));
}

TEST_F(Palettes, EachPickInThePaletteIsTheShapeThatTheNextPressOnThePagePlaces) {
    Start();
    CShapePalette* palette = host()->GetPaletteAt(0);
    const HWND page = view()->GetSafeHwnd();
    CChart& chart = *view()->GetChart();
    // A pick, then a press and release on empty paper, as a person places shapes one after another.
    const auto pickAndPlace = [&](Point cell, Point at) -> std::string {
        test::SendMouse(BrowserOf(*palette), WM_LBUTTONDOWN, cell, MK_LBUTTON);
        test::SendMouse(BrowserOf(*palette), WM_LBUTTONUP, cell);
        test::PumpMessages();
        // Taken after the pick and before the press, so that only what the press on the page adds
        // is counted.
        const int before = chart.GetObjectCount();
        test::SendMouse(page, WM_LBUTTONDOWN, at, MK_LBUTTON);
        test::SendMouse(page, WM_LBUTTONUP, at);
        test::PumpMessages();
        const CObjectSet& selected = chart.GetSelection().GetObjects();
        // A press that lands on an existing shape selects it and leaves the count as it was, which
        // is reported as nothing placed. The selection has to hold the new object alone, because
        // its first object is then taken for the placed one.
        if (chart.GetObjectCount() != before + 1 || selected.GetCount() != 1 || !selected.GetAt(0)->AsShape())
            return "nothing placed";
        const CShapeClass* placed = selected.GetAt(0)->AsShape()->GetShapeClass();
        return placed ? placed->GetName() : "no class";
    };
    // The three points on the page lie well apart, so that each press meets empty paper and not a
    // shape placed before. Going back to the first cell at the end shows that a later pick
    // replaces an earlier one in both directions.
    EXPECT_EQ(pickAndPlace({40, 30}, {150, 150}), "Process");
    EXPECT_EQ(pickAndPlace({120, 30}, {400, 150}), "Decision") << "the second pick, not the first";
    EXPECT_EQ(pickAndPlace({40, 30}, {150, 400}), "Process");
}

TEST_F(Palettes, ADecisionDroppedOnThePageIsADecisionWithItsConnectionPoints) {
    Start();
    CShapePalette* palette = host()->GetPaletteAt(0);
    const std::unique_ptr<CShapeDataObject> item = palette->FindShapeData("Decision");
    ASSERT_TRUE(item && item->HasData());
    CGrovView& page = *view();
    CChart& chart = *page.GetChart();
    const std::size_t before = chart.GetObjectCount();
    // The drop target is called directly, in the order OLE uses: DragEnter offers the data, then
    // Drop hands it over. No mouse is captured and no drag loop runs.
    const auto target = MakeRef<CViewDropTarget>(page);
    // A drop target gets screen coordinates, so the client point is converted for the two calls.
    // The expected centre further down starts again from the same client point 300, 200.
    POINT at{300, 200};
    ::ClientToScreen(page.GetSafeHwnd(), &at);
    // The effect goes both ways: it brings in what the source allows and comes back with what the
    // target chose. The value left by DragEnter is the one passed on to Drop.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(item->GetDataObject(), 0, {at.x, at.y}, &effect), S_OK);
    EXPECT_NE(effect, DWORD{DROPEFFECT_NONE});
    ASSERT_EQ(target->Drop(item->GetDataObject(), 0, {at.x, at.y}, &effect), S_OK);
    ASSERT_EQ(chart.GetObjectCount(), before + 1);
    CShape* shape = nullptr;
    // The filter accepts each object and the loop runs to its end, so the last shape met is the
    // one that is checked.
    for (CDiagramObject& object : CObjectIterator{chart, [](const CDiagramObject&) { return true; }}) {
        if (auto* dropped = dynamic_cast<CShape*>(&object))
            shape = dropped;
    }
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetConnectPointCount(), 4);
    // On the page's grid, when it snaps, at the point of it nearest the pointer.
    const Point centre = SnapToGrid(chart.GetGrid(), page.ClientToLogical(Point{300, 200}));
    // One unit either way allows for rounding, as the middle of an odd width is not a whole
    // number.
    EXPECT_LE(std::abs(shape->GetBounds().Center().x - centre.x), 1) << "the centre lands under the pointer";
    EXPECT_LE(std::abs(shape->GetBounds().Center().y - centre.y), 1);
    test::PumpMessages();
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-decision-dropped");
}

TEST_F(Palettes, TheCatalogueOpensTheChosenPaletteAndFindsShapesByWords) {
    Start();
    test::DialogDriver driver;
    // The answer is registered before the command is sent, because the dialog is modal:
    // SendMessage returns only after the dialog has closed, and this function runs in between.
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        RECT own{}, chooser{};
        ::GetWindowRect(frame().GetSafeHwnd(), &own);
        ::GetWindowRect(dialog.GetHwnd(), &chooser);
        // The sums of opposite edges are twice the centres, which avoids halving. A tolerance of 2
        // is therefore one pixel: edges 100 and 900 add up to 1000, edges 350 and 652 to 1002, and
        // the centres are 500 and 501.
        EXPECT_NEAR(chooser.left + chooser.right, own.left + own.right, 2) << "it opens over the middle of the editor";
        EXPECT_NEAR(chooser.top + chooser.bottom, own.top + own.bottom, 2);
        // The row's text is the subject, two spaces and the collection in parentheses, and the
        // string has to follow that form to find the row.
        dialog.SelectString(catalogue::kList, "Organization Chart  (Business Diagrams)");
        dialog.Press(IDOK);
    });
    frame().SendMessage(WM_COMMAND, cmd::kOpenShapePalette);
    test::PumpMessages();
    // Without this check a dialog that never opened would pass unnoticed, since the expectations
    // inside the function would simply not run.
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(PaletteNames(), ElementsAre("Flowchart", "Organization Chart"));
    EXPECT_EQ(host()->GetActivePalette(), host()->GetPaletteAt(1));
    EXPECT_FALSE(::IsWindowVisible(host()->GetPaletteAt(0)->GetWindowHandle())) << "one page shows at a time";

    // No row is selected here: after the search OK is pressed at once, and what was found opens as
    // a palette of its own, named after the words searched for.
    driver.Expect(0, [](test::DialogAtHand& dialog) {
        dialog.SetText(catalogue::kFindText, "document");
        dialog.Press(catalogue::kFind);
        dialog.Press(IDOK);
    });
    frame().SendMessage(WM_COMMAND, cmd::kOpenShapePalette);
    test::PumpMessages();
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(host()->GetPalettes().size(), 3U);
    CShapePalette* found = host()->GetPaletteAt(2);
    EXPECT_EQ(found->GetSubject(), "Found: document");
    // The place of the item among the found shapes does not matter. FindItem answers -1 when there
    // is no such item, so zero or more means found.
    EXPECT_GE(found->FindItem("Document", false, false), 0);
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-palettes-found");

    driver.Expect(0, [](test::DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    frame().SendMessage(WM_COMMAND, cmd::kOpenShapePalette);
    EXPECT_EQ(host()->GetPalettes().size(), 3U) << "a cancelled choice lists nothing";
}

TEST_F(Palettes, ClosingTheCurrentPaletteMakesTheFirstOneCurrentAndTheLastOneHidesThem) {
    Start();
    host()->OpenPaletteByPath("Business Diagrams\\Cause and Effect", true, nullptr);
    CShapePalette* causes = host()->GetPaletteAt(1);
    // Opening the palette is not enough for this test: picking an item in it is what has to make
    // it the current palette, so that closing it then takes the current one away.
    ASSERT_TRUE(causes->SelectShape("effect", true));
    EXPECT_EQ(host()->GetCurrentPalette(), causes);
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Effect");
    // The handle is kept because the palette leaves the host's list when it closes. After the
    // message only the handle is used, and the palette pointer is not touched again.
    const HWND page = causes->GetWindowHandle();
    ::SendMessageA(page, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(page)) << "its page is gone";
    EXPECT_THAT(PaletteNames(), ElementsAre("Flowchart"));
    EXPECT_EQ(host()->GetCurrentPalette(), host()->GetPaletteAt(0));
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Process") << "the first palette's item is picked again";
    // The last palette is closed by its own method, the one before by a message to its window.
    // Both ways have to take the palette out of the host's list.
    host()->GetPaletteAt(0)->Close();
    EXPECT_TRUE(host()->GetPalettes().empty());
    EXPECT_FALSE(host()->ArePalettesVisible());
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Process") << "the default shape";
}

TEST_F(Palettes, WhileTheHostIsNotListeningEachNotificationIsIgnoredWithItsUsualAnswer) {
    Start();
    CShapePalette* palette = host()->GetPaletteAt(0);
    // A notification names its subject by the interface pointer passed as a number, and the host
    // finds the palette to close from it.
    const auto subject = reinterpret_cast<std::intptr_t>(palette->GetSubjectInterface());
    // Calls the host's callback for a code just as the catalogue would, with zero as the second
    // argument.
    const auto answer = [](CatalogNotification code, std::intptr_t first) {
        return GetCatalogNotifyCallback(code)(first, 0);
    };
    host()->SetNotificationsSuppressed(true);
    // The answer depends on the code and not on whether the host listens: 1 for SubjectClosed and
    // Reserved6, 0 for SelectionChanged and Reserved5. A common answer for the suppressed state
    // would break one of the pairs.
    EXPECT_EQ(answer(CatalogNotification::SubjectClosed, subject), 1);
    EXPECT_EQ(answer(CatalogNotification::SelectionChanged, subject), 0);
    EXPECT_EQ(answer(CatalogNotification::Reserved5, 0), 0);
    EXPECT_EQ(answer(CatalogNotification::Reserved6, 0), 1);
    EXPECT_THAT(PaletteNames(), ElementsAre("Flowchart")) << "the closing was not heard";
    host()->SetNotificationsSuppressed(false);
    EXPECT_EQ(answer(CatalogNotification::Reserved6, 0), 1);
    // The same notification that was ignored above now closes the palette, which shows that the
    // suppression and not the argument held it back. The palette pointer is not used after this.
    EXPECT_EQ(answer(CatalogNotification::SubjectClosed, subject), 1);
    EXPECT_TRUE(PaletteNames().empty());
}

TEST_F(Palettes, NamesAndPathsFindPalettesAndShapes) {
    Start();
    // The arguments are the subject and then the collection, the reverse of their order in a path.
    // The palette that is already open is returned, compared by address.
    EXPECT_EQ(host()->OpenShapePalette("FLOWCHART", "business diagrams", nullptr, true, nullptr),
              host()->GetPaletteAt(0))
        << "names that differ in case open nothing new";
    EXPECT_EQ(host()->FindPaletteByNames("  Flowchart ", "Business Diagrams"), host()->GetPaletteAt(0));
    // Only the first backslash divides a palette path. The rest stays whole in the subject, even
    // with another backslash in it.
    const PalettePath path = SplitPalettePath("Business Diagrams\\Flowchart\\More");
    EXPECT_EQ(path.collection, "Business Diagrams");
    EXPECT_EQ(path.subject, "Flowchart\\More");
    // In a shape path with a single backslash the part before it is the subject, not the
    // collection as in a palette path.
    const ShapePath shape = SplitShapePath("Flowchart\\Delay");
    EXPECT_EQ(shape.subject, "Flowchart");
    EXPECT_EQ(shape.shape, "Delay");

    // A bare name is looked up in the palettes that are open. The caller owns the reader it gets,
    // and an empty pointer means that nothing was found.
    std::unique_ptr<CPasteDataReader> found = host()->FindPaletteShape("Delay");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), "Delay");
    found = host()->FindPaletteShape("Business Diagrams\\Arrows and Callouts\\Chevron");
    ASSERT_TRUE(found) << "a palette is opened for the search";
    EXPECT_EQ(found->GetName(), "Chevron");
    EXPECT_THAT(PaletteNames(), ElementsAre("Flowchart")) << "and closed again";
    EXPECT_FALSE(host()->FindPaletteShape("No Such Shape"));
    // The Flowchart palette is open and has a Process, yet nothing is found: a path with an
    // unknown subject does not fall back to the bare shape name.
    EXPECT_FALSE(host()->FindPaletteShape("Business Diagrams\\No Such Subject\\Process"));
    EXPECT_THAT(PaletteNames(), ElementsAre("Flowchart"));
}

// Builds the bytes of a saved workspace: a head record, one record for each palette with its
// subject and style nested inside, and a closing record. BeginRec and EndRec have to pair up, or
// the records after them would nest wrongly.
Bytes Workspace(const std::vector<std::pair<std::string, std::int32_t>>& palettes, std::uint32_t extra = 0) {
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    ar.BeginRec(0x28000U);
    ar.Write<std::int32_t>(1);
    ar.EndRec();
    for (const auto& [subject, style] : palettes) {
        ar.BeginRec(0x28001U);
        ar.BeginRec(0x29001U);
        ar.WriteString(subject);
        ar.EndRec();
        ar.BeginRec(0x29003U);
        ar.Write<std::int32_t>(style);
        ar.EndRec();
        ar.WriteRecord(0x29FFFU);
        ar.EndRec();
    }
    // Zero means no further record. Otherwise one with that number stands between the last palette
    // and the closing record.
    if (extra) {
        ar.BeginRec(extra);
        ar.Write<std::int32_t>(5);
        ar.EndRec();
    }
    ar.WriteRecord(0x28FFFU);
    return file.GetBytes();
}

TEST_F(Palettes, TheSavedWorkspaceOpensItsPalettesWithTheirStyles) {
    // The workspace is stored before Start because the editor reads it while starting. The
    // additional record 0x28003 at its end must not keep the two palettes from opening.
    GetGrovApp().WriteProfileBinary("Workspace", "Palette",
                                    Workspace({{"Organization Chart", 0}, {"Cause and Effect", 5}}, 0x28003));
    Start();
    // The saved palettes come in their saved order, and the default Flowchart palette is not added
    // to them.
    EXPECT_THAT(PaletteNames(), ElementsAre("Organization Chart", "Cause and Effect"));
    for (const Ref<CShapePalette>& palette : host()->GetPalettes())
        EXPECT_EQ(palette->GetSubjectInterface()->GetSelectionCount(), 0) << "nothing is picked";
}

TEST_F(Palettes, ADamagedWorkspaceOpensTheDefaultPalette) {
    Bytes damaged = Workspace({{"Organization Chart", 0}});
    // The six bytes are cut from the end, so the closing record is no longer whole while the
    // palette's record before it still is.
    damaged.resize(damaged.size() - 6);
    GetGrovApp().WriteProfileBinary("Workspace", "Palette", damaged);
    Start();
    // Only the last palette is checked, which leaves open whether the one read before the damage
    // stays in the list.
    EXPECT_EQ(host()->GetPalettes().back()->GetSubject(), "Flowchart");
}

TEST_F(Palettes, ReplaceShapeTakesTheCataloguePickAndKeepsTheTextAndTheLines) {
    Start();
    CChart& chart = *view()->GetChart();
    CShape& first = *chart.DrawShape({2000, 2000});
    first.SetText(0, "Check the order", false);
    CShape& second = *chart.DrawShape({5000, 2000});
    const CLine& line = AddLine(first, second);
    // The command works on the selection, so the second shape, which has the same class, has to
    // come out unchanged.
    chart.GetSelection().SelectOnly(first);
    test::DialogDriver driver;
    driver.Expect(CReplaceShapeDlg::kTemplateId, [](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Replace Shape");
        // The catalogue's view of the Flowchart subject lies over its place: a click on its second cell.
        const HWND place = dialog.GetItem(IDC_CATALOG_PLACE);
        // The catalogue's view is a child window of the placeholder, and the clicks have to go to
        // it and not to the placeholder.
        const HWND browser = ::GetWindow(place, GW_CHILD);
        ASSERT_NE(browser, nullptr);
        test::SendMouse(browser, WM_LBUTTONDOWN, {120, 30}, MK_LBUTTON);
        test::SendMouse(browser, WM_LBUTTONUP, {120, 30});
        // The click only picks in the view. This button takes the pick over as the replacement, so
        // it has to come before OK.
        dialog.Press(IDC_USE_SELECTION);
        test::TakeScreenshot(dialog.GetHwnd(), "replace-shape-dialog");
        dialog.Press(IDOK);
    });
    EXPECT_TRUE(chart.GetSelection().ExecuteCommand(cmd::kReplaceShape));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Process") << "the dialog's pick is not the palettes' pick";
    // If the dialog left the notifications suppressed, the host would go on ignoring picks and
    // closings in its palettes.
    EXPECT_FALSE(host()->AreNotificationsSuppressed());
    ASSERT_NE(first.GetShapeClass(), nullptr);
    EXPECT_EQ(first.GetShapeClass()->GetName(), "Decision");
    EXPECT_EQ(first.GetText(), "Check the order");
    // The line still starts at the same object: the shape gets another class in place and is not
    // exchanged for a new shape.
    EXPECT_TRUE(line.StartsAt(first));
    EXPECT_EQ(second.GetShapeClass()->GetName(), "Process");
}

TEST_F(Palettes, ReplaceShapeOffersTheLibraryAndCancelKeepsItsEntry) {
    Start();
    CChart& chart = *view()->GetChart();
    CShape& shape = *chart.DrawShape({2000, 2000});
    CShapeClassList& library = chart.GetShapeClassList();
    const std::size_t entries = library.GetEntries().size();
    ASSERT_GE(entries, 1U);
    CReplaceShapeDlg dialog{*shape.GetShapeClass(), &library, {}};
    test::DialogDriver driver;
    driver.Expect(CReplaceShapeDlg::kTemplateId, [&](test::DialogAtHand& at) {
        // TabCtrl_SetCurSel changes the tab without telling the parent, so the TCN_SELCHANGE that
        // a click would cause is sent by hand below. Without it the dialog would not switch its
        // controls.
        TabCtrl_SetCurSel(at.GetItem(IDC_SOURCE_TABS), CReplaceShapeDlg::kLibraryTab);
        NMHDR change{at.GetItem(IDC_SOURCE_TABS), IDC_SOURCE_TABS, TCN_SELCHANGE};
        ::SendMessageA(at.GetHwnd(), WM_NOTIFY, IDC_SOURCE_TABS, reinterpret_cast<LPARAM>(&change));
        EXPECT_TRUE(::IsWindowVisible(at.GetItem(IDC_ENTRY_LIST)));
        // Its rows show their shapes as the Shape Library's do, with no tick to set.
        const HWND list = at.GetItem(IDC_ENTRY_LIST);
        auto* rows = dynamic_cast<CShapeEntryListBox*>(CWnd::FromHandle(list));
        ASSERT_NE(rows, nullptr);
        RECT row{};
        ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        // The canvas is just as large as the row, so the row is drawn from 0, 0 and not from its
        // place in the list.
        const BitmapCanvas canvas{FromWin32(row).GetSize()};
        // The state is zero, neither selected nor focused, so the background is the plain window
        // colour that the check for the tick box compares with.
        DRAWITEMSTRUCT item{ODT_LISTBOX,
                            IDC_ENTRY_LIST,
                            0,
                            ODA_DRAWENTIRE,
                            0,
                            list,
                            canvas,
                            {0, 0, row.right - row.left, row.bottom - row.top},
                            static_cast<ULONG_PTR>(::SendMessageA(list, LB_GETITEMDATA, 0, 0))};
        ::SendMessageA(at.GetHwnd(), WM_DRAWITEM, IDC_ENTRY_LIST, reinterpret_cast<LPARAM>(&item));
        const Rect tick = rows->GetTickBox({0, 0, row.right - row.left, row.bottom - row.top});
        EXPECT_EQ(canvas.GetPixel(tick.TopLeft()), ::GetSysColor(COLOR_WINDOW)) << "no tick box";
        int ink = 0;
        // Counts black pixels on the middle line of the row, from the right edge of the tick box
        // over twice the height of a sample. With a height of 32 that would be 64 pixels.
        for (int x = tick.right; x < tick.right + 2 * rows->GetSampleSize().cy; ++x)
            ink += canvas.GetPixel({x, (row.bottom - row.top) / 2}) == RGB(0, 0, 0) ? 1 : 0;
        EXPECT_GT(ink, 0) << "the shape's picture";
        char name[64]{};
        ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(name));
        EXPECT_STREQ(name, "Process") << "the default entry, which has no name of its own, by its class's";
        at.Select(IDC_ENTRY_LIST, 0);
        at.Press(IDC_USE_SELECTION);
        // Compared by address: the dialog hands out the library's own entry, not a copy of it.
        EXPECT_EQ(dialog.GetChosenEntry(), library.GetEntries()[0].Get());
        at.Press(IDCANCEL);
    });
    EXPECT_NE(dialog.DoModal(), IDOK);
    EXPECT_EQ(library.GetEntries().size(), entries);
}

TEST(DiagramTypes, EachCreatableTypeHasANewCommandWhoseDocumentTakesTheType) {
    // The same id as in the key's name below, where the first two of the eight single bytes, 9d
    // and 10, form the fourth group.
    constexpr GUID kOrganisation{0x5e7a1c01, 0x11aa, 0x4c3b, {0x9d, 0x10, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f, 0x70}};
    const std::string key = "Software\\Orvane\\Capstan\\8.0\\DiagramTypes\\{5E7A1C01-11AA-4C3B-9D10-2B3C4D5E6F70}";
    HKEY type = nullptr;
    ASSERT_EQ(::RegCreateKeyA(HKEY_CURRENT_USER, key.c_str(), &type), ERROR_SUCCESS);
    // The types are registered before the editor is made, so that it finds them at its start. The
    // length of a REG_SZ value includes the terminating zero, hence the one added to strlen.
    for (const auto& [name, value] : {std::pair{"SingularName", "Organization Chart"}, {"InitiallyCreatable", "yes"}})
        ::RegSetValueExA(type, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                         static_cast<DWORD>(std::strlen(value) + 1));
    ::RegCloseKey(type);
    ::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Orvane\\Capstan\\8.0\\DiagramTypes\\not a class id", &type);
    ::RegCloseKey(type);

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    CMainFrame& frame = editor.GetMainFrame();
    // The key whose name is not a class id has to be skipped. Listed with an empty GUID, it would
    // be counted here as a second built-in type.
    std::size_t builtIn = 0;
    for (const CDiagramType& each : GetDiagramTypes())
        builtIn += each.guid == GUID{} ? 1 : 0;
    EXPECT_EQ(builtIn, 1U) << "one built-in type";
    const HMENU file = ::GetSubMenu(frame.GetMainMenu(), 0);
    // Zero stands for not found, and the search goes by the text that was registered as
    // SingularName.
    UINT newCommand = 0;
    for (int index = 0; index < ::GetMenuItemCount(file); ++index) {
        if (test::MenuEntryText(file, index) == "Organization Chart")
            newCommand = ::GetMenuItemID(file, index);
    }
    ASSERT_NE(newCommand, 0U) << "after File New";
    const CDynamicCommand* command = FindDynamicCommand(newCommand);
    ASSERT_NE(command, nullptr);
    const std::optional<CommandImage> image = command->GetImage();
    ASSERT_TRUE(image) << "a type without an icon of its own shows the page picture";
    EXPECT_NE(image->list, nullptr);
    EXPECT_GE(image->index, 0);
    const std::size_t before = CWinApp::GetDocuments().size();
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(newCommand, 0));
    test::PumpMessages();
    ASSERT_EQ(CWinApp::GetDocuments().size(), before + 1);
    auto* made = dynamic_cast<CGrovDoc*>(CWinApp::GetDocuments().back());
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetDiagramType(), nullptr);
    EXPECT_EQ(made->GetDiagramType()->guid, kOrganisation);
    // The chosen type holds for one document only: making that document has used it up, and an
    // empty GUID is left for the next.
    EXPECT_EQ(TakeNewDocumentType(), GUID{}) << "the next document is of the built-in type again";
    // With the modified flags cleared, closing the frame does not stop at a question whether to
    // save.
    for (CDocument* document : CWinApp::GetDocuments())
        document->SetModifiedFlag(false);
    frame.SendMessage(WM_CLOSE);
    test::PumpMessages();
}

TEST(PalettesWithoutCatalogue, EveryPathSurvivesAMissingLibrary) {
    // Declared before the editor, so it is in place when the editor starts and is destroyed after
    // it.
    test::PrivateMachineKeys machine;
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    CShapePaletteHost& host = *editor.GetMainFrame().GetPaletteHost();
    ASSERT_EQ(host.GetPalettes().size(), 1U) << "the default palette stands, without subject";
    CShapePalette& palette = *host.GetPaletteAt(0);
    // The count is -1 and not 0, which tells a palette without a subject from one with an empty
    // subject.
    EXPECT_EQ(palette.GetItemCount(), -1);
    EXPECT_EQ(palette.GetWindowHandle(), nullptr);
    EXPECT_EQ(palette.FindItem("Process", true, true), -1);
    EXPECT_FALSE(palette.SelectShapeByID(3));
    // Picking by position answers true even though there is no item, and the default shape is
    // current after it. Picking by id, just above, fails.
    EXPECT_TRUE(palette.SelectShapeAt(0));
    EXPECT_EQ(host.GetCurrentPaletteShape().GetName(), "Process") << "the default shape";
    EXPECT_FALSE(host.FindPaletteShape("Delay"));
    // No dialog driver is set up here, so the command has to return without opening a modal
    // dialog. Otherwise the test would wait in it for good.
    editor.GetMainFrame().SendMessage(WM_COMMAND, cmd::kOpenShapePalette);
    EXPECT_EQ(host.GetPalettes().size(), 1U);
    // A data object made from nothing still answers each call: an empty name, and false for having
    // or taking an id.
    CShapeDataObject empty{nullptr};
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_FALSE(empty.HasShapeID(0));
    EXPECT_FALSE(empty.AssignShapeID(1));
    for (CDocument* document : CWinApp::GetDocuments())
        document->SetModifiedFlag(false);
    editor.GetMainFrame().SendMessage(WM_CLOSE);
    test::PumpMessages();
}

}  // namespace
}  // namespace ledgrove
