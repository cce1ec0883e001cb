// The Define Shape sheet on a shape class, each page worked through its controls: what OK writes is one undo step that
// the class's shapes follow, Cancel leaves the class as it was; the text areas dialog of one shape; the Define Shape
// dialog of a library entry, opened from the Shape Library's Edit.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/selection/selection.h"
#include "core/ports/macro_port.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "platform/framework/application.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/define_shape_ids.h"
#include "resources/format_ids.h"
#include "resources/palettes_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/define/connect_points_page.h"
#include "ui/dialogs/define/define_shape_dialog.h"
#include "ui/dialogs/define/define_shape_sheet.h"
#include "ui/dialogs/define/text_area_layout.h"
#include "ui/palettes/shape_library_dialog.h"
#include "ui/shell/editor_ports.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// The values are the positions of the pages in the sheet, as SelectPage takes them.
enum SheetPage { kGraphicPage = 0, kTextAreasPage = 1, kConnectPointsPage = 2 };

/// The window of the layout editor that holds the control.
HWND EditorOf(DialogAtHand& at) {
    // The layout editor is a window of its own inside the page or dialog. It is found through one
    // of its controls, because the commands and notifications in these tests have to go to it and
    // not to the sheet around it.
    return ::GetParent(at.GetItem(IDC_AREA_LEFT));
}

// SendMessage returns when the command has been handled, so a test can check the result on the
// next line, even if the command ran a modal sheet in between.
void SendEditorCommand(DialogAtHand& at, UINT command) {
    ::SendMessageA(EditorOf(at), WM_COMMAND, command, 0);
}

// Gives null if the window is not a layout editor, so callers assert the result before using it.
CTextAreaLayoutDlg* EditorObject(DialogAtHand& at) {
    return dynamic_cast<CTextAreaLayoutDlg*>(CWnd::FromHandle(EditorOf(at)));
}

// The editor stands in the place of the preview control of the connect points page. The result is
// null for a window of another class.
CConPtsEditWnd* PointsEditor(DialogAtHand& at) {
    return dynamic_cast<CConPtsEditWnd*>(CWnd::FromHandle(at.GetItem(IDC_DEFINE_PREVIEW)));
}

// The button flag goes with the press but not with the release, as Windows reports the state of
// the buttons after the event. `keys` adds a modifier such as MK_SHIFT to both.
void Click(HWND window, Point at, UINT keys = 0) {
    test::SendMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON | keys);
    test::SendMouse(window, WM_LBUTTONUP, at, keys);
}

// A move to the halfway point comes before the one to the end, so the window sees a drag in
// progress and not a single jump.
void Drag(HWND window, Point from, Point to, UINT keys = 0) {
    test::SendMouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON | keys);
    test::SendMouse(window, WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON | keys);
    test::SendMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON | keys);
    test::SendMouse(window, WM_LBUTTONUP, to, keys);
}

// Two shapes of one class, a main window for the application, an installed document port and a
// driver that answers the modal windows. A test changes the class through the sheet, then looks at
// the class, the shapes and the undo list.
class DefineShape : public ChartTest {
protected:
    DefineShape() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        // The unit is static and outlives a test, so it is set each time; texts such as "2" are
        // then read as inches.
        CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches);
        // The shapes are added by the member initialisers, which run before this body. Clearing
        // here makes CanUndo speak for the test's own steps alone.
        document.GetUndoManager().RemoveAll();
    }
    // The application object outlives the main window, which is declared after it, so its pointer
    // is cleared before the window goes.
    ~DefineShape() override { app.SetMainWnd(nullptr); }

    /// Runs the sheet on the shapes' class, turns to the page and hands it to `work`, which ends the sheet.
    INT_PTR RunSheet(int page, const std::function<void(DialogAtHand&)>& work) {
        // The expectation has to be in place before the sheet opens, because DoDefineShapeSheet
        // does not return until `work` has ended the sheet with OK or Cancel. Property sheets are
        // expected with id 0 in these tests, dialogs with their template id.
        driver.Expect(0, [&](DialogAtHand& sheet) {
            EXPECT_EQ(sheet.GetTitle(), "Define Shape");
            sheet.SelectPage(page);
            work(sheet);
        });
        CTextAreaRef textAreas{shapeClass, &document};
        const INT_PTR result = DoDefineShapeSheet(textAreas, shapeClass, &chart, 0);
        EXPECT_TRUE(driver.AllAnswered());
        return result;
    }
    static void Screenshot(const DialogAtHand& at, const char* name) {
        // Waiting messages, painting among them, are handled before the picture is taken.
        test::PumpMessages();
        test::TakeScreenshot(at.GetHwnd(), name);
    }
    bool CanUndo() { return document.GetUndoManager().CanUndo(); }

    // The order of these members matters. `installed` refers to `documentPort` and has to be
    // destroyed first, and `shapeClass` is read from `first`, which therefore has to be built
    // before it.
    CWinApp app{"", "test.ini"};
    CWnd main;
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installed{documentPort};
    DialogDriver driver;
    CShape& first = AddShapeAt(0, 0, "First");
    CShape& second = AddShapeAt(1, 0, "Second");
    CShapeClass& shapeClass = *first.GetShapeClass();
};

// The other tests rest on this: a change seen through `shapeClass` is a change for both shapes,
// and the graphic page has a symbol to work on.
TEST_F(DefineShape, BothShapesShareTheClassThatTheSheetEdits) {
    ASSERT_EQ(second.GetShapeClass(), &shapeClass);
    ASSERT_NE(shapeClass.GetSymbol(), nullptr);
}

// ---- The graphic page.

TEST_F(DefineShape, TheGraphicPageSetsTheSizeOfANewShapeAsOneStepThatUndoTakesBack) {
    const Size before = shapeClass.GetSize();
    EXPECT_EQ(RunSheet(kGraphicPage,
                       [&](DialogAtHand& sheet) {
                           EXPECT_TRUE(sheet.IsEnabled(IDC_GRAPHIC_WIDTH)) << "the whole graphic is selected";
                           EXPECT_EQ(sheet.GetItemText(IDC_GRAPHIC_WIDTH_UNIT), "inches");
                           Screenshot(sheet, "define_shape_graphic");
                           // Typed sizes beyond 100 inches are refused.
                           sheet.SetText(IDC_GRAPHIC_WIDTH, "150");
                           // The first OK meets 150, gets the message box and leaves the sheet
                           // open, so the field can be filled again. Checking AllAnswered at this
                           // point shows that the box came from this press and not from the later
                           // one.
                           driver.ExpectMessageBox(IDOK);
                           sheet.PressSheetButton(PSBTN_OK);
                           EXPECT_TRUE(driver.AllAnswered());
                           sheet.SetText(IDC_GRAPHIC_WIDTH, "2");
                           sheet.PressSheetButton(PSBTN_OK);
                       }),
              IDOK);
    // Two typed inches are stored as 2 * kUnitsPerInch.
    EXPECT_EQ(shapeClass.GetSize().cx, 2 * kUnitsPerInch);
    ASSERT_TRUE(CanUndo());
    // A single Undo has to restore the old size and leave the list empty, which also shows that
    // the refused 150 recorded no step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shapeClass.GetSize(), before);
    EXPECT_FALSE(CanUndo()) << "one step";
    ASSERT_TRUE(Redo());
    EXPECT_EQ(shapeClass.GetSize().cx, 2 * kUnitsPerInch);
}

TEST_F(DefineShape, CancelTakesBackWhatThePartsGotAtOnceAndAnOkWithoutChangesRecordsNothing) {
    const Flags<Protection> protection = shapeClass.GetSymbol()->GetProtection();
    EXPECT_EQ(RunSheet(kGraphicPage,
                       [&](DialogAtHand& sheet) {
                           // This box changes the symbol of the class while the sheet is still
                           // open. Cancel therefore has to put the old protection back; dropping
                           // the values of the sheet would not be enough.
                           sheet.Press(IDC_GRAPHIC_FILL_ALLOWED);
                           EXPECT_NE(shapeClass.GetSymbol()->GetProtection(), protection) << "made at once";
                           sheet.SetText(IDC_GRAPHIC_HEIGHT, "3");
                           sheet.PressSheetButton(PSBTN_CANCEL);
                       }),
              IDCANCEL);
    EXPECT_EQ(shapeClass.GetSymbol()->GetProtection(), protection);
    EXPECT_FALSE(CanUndo());
    // The second run presses OK on an untouched sheet. An undo step from it would be one that
    // changes nothing.
    RunSheet(kGraphicPage, [](DialogAtHand& sheet) { sheet.PressSheetButton(PSBTN_OK); });
    EXPECT_FALSE(CanUndo());
}

TEST_F(DefineShape, AGroupsPartsAreListedAndAMixedGroupWritesBothFlagsIntoEveryMember) {
    // The rectangle has the fill flag and the ellipse has none, so the group is mixed in fill and
    // uniform in line.
    CSymbolArray members{CreateRectangle({0, 0, 100, 100}), CreateEllipse({0, 0, 100, 100})};
    members[0]->SetProtection(Protection::Fill);
    shapeClass.SetSymbol(CreateGroup(members));
    RunSheet(kGraphicPage, [&](DialogAtHand& sheet) {
        const HWND tree = sheet.GetItem(IDC_GRAPHIC_PARTS);
        // The group itself and its two members make three items.
        EXPECT_EQ(::SendMessageA(tree, TVM_GETCOUNT, 0, 0), 3);
        EXPECT_TRUE(sheet.IsChecked(IDC_GRAPHIC_FILL_ALLOWED));
        // The mixed state shows as checked and pushed at the same time, so IsChecked alone could
        // not tell it from a plain check.
        EXPECT_TRUE(::SendMessageA(sheet.GetItem(IDC_GRAPHIC_FILL_ALLOWED), BM_GETSTATE, 0, 0) & BST_PUSHED)
            << "the members differ";
        EXPECT_TRUE(sheet.IsEnabled(IDC_GRAPHIC_FILL));
        EXPECT_FALSE(sheet.IsEnabled(IDC_GRAPHIC_LINE));
        // Just the line box is pressed. On OK the mixed fill flag is written as well: the ellipse,
        // which had no flag, ends with Fill and Line, and so does the rectangle, which had Fill.
        sheet.Press(IDC_GRAPHIC_LINE_ALLOWED);
        Screenshot(sheet, "define_shape_graphic_group");
        sheet.SelectTreeItem(IDC_GRAPHIC_PARTS, "Ellipse");
        EXPECT_FALSE(sheet.IsEnabled(IDC_GRAPHIC_WIDTH)) << "the size belongs to the whole graphic";
        sheet.PressSheetButton(PSBTN_OK);
    });
    // The cast to a reference throws if the symbol is no longer a group, so the loop cannot pass
    // over nothing for that reason.
    const auto& group = dynamic_cast<const CSymGroup&>(*shapeClass.GetSymbol());
    for (const Ref<CSymbol>& member : group.GetMembers())
        EXPECT_EQ(member->GetProtection(), (Flags<Protection>{Protection::Fill, Protection::Line}));
}

// ---- The connect points page.

TEST_F(DefineShape, PointsAreAddedMovedSelectedByABandAndDeletedAndOnlyOkWritesThem) {
    // Starting from no points makes the first click point 0 and the second point 1.
    shapeClass.SetConnectPoints({});
    // Answers the question that Delete asks. Without a Yes the points would stay.
    ScriptedUser user{Answer::Yes};
    EXPECT_EQ(RunSheet(kConnectPointsPage,
                       [&](DialogAtHand& sheet) {
                           CConPtsEditWnd* editor = PointsEditor(sheet);
                           ASSERT_NE(editor, nullptr);
                           const HWND window = editor->GetSafeHwnd();
                           sheet.Press(IDC_POINTS_ADD);
                           EXPECT_TRUE(sheet.IsChecked(IDC_POINTS_ADD));
                           // The frame is where the graphic lies in the window. Its width and
                           // height stand for 1000 units each, so the middle is (500, 500) and a
                           // quarter of the way in is x = 250.
                           const Rect frame = editor->GetLayout();
                           const Point middle = frame.Center();
                           // Shift keeps the points where they are clicked, so the positions can
                           // be predicted.
                           Click(window, middle, MK_SHIFT);
                           Click(window, {frame.left + frame.Width() / 4, middle.y}, MK_SHIFT);
                           ASSERT_EQ(editor->GetPoints().size(), 2U);
                           EXPECT_TRUE(editor->IsSelected(1)) << "a new point is selected alone";
                           // The tolerance of 10 units allows for the rounding between pixels and
                           // the graphic's units.
                           EXPECT_NEAR(editor->GetPoints()[0].x, 500, 10);
                           // A release outside the window adds nothing.
                           test::SendMouse(window, WM_LBUTTONDOWN, middle, MK_LBUTTON | MK_SHIFT);
                           test::SendMouse(window, WM_LBUTTONUP, {-50, -50}, MK_SHIFT);
                           EXPECT_EQ(editor->GetPoints().size(), 2U);
                           Screenshot(sheet, "define_shape_connect_points");
                           // Adding is a mode that lasts over several clicks, so the test changes
                           // to selecting before it clicks on empty space.
                           sheet.Press(IDC_POINTS_SELECT);
                           // A press and release on empty space selects nothing.
                           Click(window, {frame.left + 2, frame.top + 2});
                           EXPECT_EQ(editor->GetSelectedCount(), 0);
                           EXPECT_EQ(editor->GetMode(), CConPtsEditWnd::Mode::Select);
                           // The first point is dragged down, Shift keeping it off the snaps.
                           const Point to{middle.x, middle.y + frame.Height() / 4};
                           Drag(window, middle, to, MK_SHIFT);
                           EXPECT_NEAR(editor->GetPoints()[0].y, 750, 10);
                           // A band around both selects both, and Delete takes them after Yes.
                           Drag(window, {frame.left + 1, frame.top + 1}, {frame.right - 1, frame.bottom - 1});
                           EXPECT_EQ(editor->GetSelectedCount(), 2);
                           sheet.Press(IDC_POINTS_DELETE);
                           EXPECT_TRUE(editor->GetPoints().empty());
                           EXPECT_TRUE(shapeClass.GetConnectPoints().empty()) << "nothing before OK";
                           // With the list empty, Generate has to give exactly the points that
                           // GenerateConnectPoints computes for the symbol.
                           sheet.Press(IDC_POINTS_GENERATE);
                           EXPECT_EQ(editor->GetPoints(), GenerateConnectPoints(shapeClass.GetSymbol()));
                           // This turns on the grid, a setting that is stored in the class next to
                           // the points and is likewise written by OK.
                           sheet.Press(IDC_POINTS_SNAP);
                           sheet.PressSheetButton(PSBTN_OK);
                       }),
              IDOK);
    EXPECT_EQ(shapeClass.GetConnectPoints(), GenerateConnectPoints(shapeClass.GetSymbol()));
    EXPECT_TRUE(shapeClass.GetConnectPointGrid());
    // Neither shape was touched directly; the count that the first one reports comes from its
    // class.
    EXPECT_EQ(first.GetConnectPointCount(), static_cast<int>(shapeClass.GetConnectPoints().size()))
        << "the shapes follow";
    // One Undo takes back the points and the grid setting together, so OK wrote both in the same
    // step.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(shapeClass.GetConnectPoints().empty());
    EXPECT_FALSE(shapeClass.GetConnectPointGrid());
}

TEST_F(DefineShape, APointSnapsToTheGridWhenAskedAndToTheOutlineAndTheDefaultPointsNearIt) {
    // The height of this space turns a distance in inches into the units of the editor, where the
    // graphic is 1000 high.
    const Rect space = shapeClass.GetSymbol()->GetCoordinateSpace();
    RunSheet(kConnectPointsPage, [&](DialogAtHand& sheet) {
        CConPtsEditWnd* editor = PointsEditor(sheet);
        ASSERT_NE(editor, nullptr);
        // Turns a position in the graphic, 0 to 1000 each way, into a pixel of the editor's
        // window.
        const auto client = [&](int x, int y) { return editor->ToClient({x, y}); };
        // Far from the outline and the default points nothing moves it while the grid is off.
        const Point inside = client(300, 400) + Point{1, 1};
        EXPECT_EQ(editor->SnapPoint(inside), inside);
        // Within an eighth of an inch of the outline, in the graphic's units, it goes onto the outline.
        const int near = kUnitsPerInch / 10 * 1000 / space.Height();
        // The two positions have to be more than a pixel apart on screen, or the next check could
        // pass without any snapping.
        ASSERT_GT(client(250, near).y - client(250, 0).y, 1);
        EXPECT_EQ(editor->SnapPoint(client(250, near)), client(250, 0));
        // A sixth of an inch, about 166 units on a graphic one inch high, is more than an eighth,
        // so the point has to stay where it is.
        const int far = kUnitsPerInch / 6 * 1000 / space.Height();
        EXPECT_EQ(editor->SnapPoint(client(250, far)), client(250, far));
        // Within four handle sizes of a default point it takes that point.
        for (const Point point : GenerateConnectPoints(shapeClass.GetSymbol()))
            EXPECT_EQ(editor->SnapPoint(editor->ToClient(point) + Point{20, -20}), editor->ToClient(point));
        // With the grid on it lands on the grid first.
        sheet.Press(IDC_POINTS_SNAP);
        // This is the same position that stayed put while the grid was off.
        const Point snapped = editor->SnapPoint(inside);
        // The grid is an eighth of a logical inch in pixels. At 96 pixels per inch that is 12, so
        // each coordinate becomes a multiple of 12 and x moves by 6 at most.
        const int grid = ::GetDeviceCaps(WindowDC{}, LOGPIXELSX) / 8;
        EXPECT_EQ(snapped.x % grid, 0);
        EXPECT_EQ(snapped.y % grid, 0);
        EXPECT_LE(std::abs(snapped.x - inside.x), grid / 2);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
}

TEST_F(DefineShape, EscapeEndsAGestureAndADeclinedDeleteKeepsThePoints) {
    shapeClass.SetConnectPoints({{500, 0}, {500, 1000}});
    // Declines the question that Delete asks later in this test.
    ScriptedUser user{Answer::No};
    RunSheet(kConnectPointsPage, [&](DialogAtHand& sheet) {
        CConPtsEditWnd* editor = PointsEditor(sheet);
        ASSERT_NE(editor, nullptr);
        const HWND window = editor->GetSafeHwnd();
        const Point top = editor->ToClient({500, 0});
        // There is a press but no release, which leaves a gesture open for CancelDrag to end.
        test::SendMouse(window, WM_LBUTTONDOWN, top, MK_LBUTTON);
        EXPECT_TRUE(editor->IsSelected(0));
        // The result tells whether there was something to cancel: 0 when a gesture was ended, 1
        // when none was under way.
        EXPECT_EQ(editor->CancelDrag(), 0);
        EXPECT_EQ(editor->CancelDrag(), 1) << "no gesture is left";
        // A full click selects the point and leaves no gesture open, so Delete has something to
        // ask about.
        Click(window, top);
        sheet.Press(IDC_POINTS_DELETE);
        EXPECT_EQ(editor->GetPoints().size(), 2U);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(shapeClass.GetConnectPoints().size(), 2U);
}

// A page is created when it is first turned to, and filling its fields can raise change
// notifications. None of these may enable Apply, or looking around in the sheet would count as a
// change.
TEST_F(DefineShape, TurningToAPageChangesNothingThatApplyWouldWrite) {
    constexpr int kApplyButton = 0x3021;
    shapeClass.SetConnectPoints({{500, 0}, {500, 1000}});
    RunSheet(kGraphicPage, [&](DialogAtHand& sheet) {
        EXPECT_FALSE(sheet.IsEnabled(kApplyButton));
        // The connect points page comes up twice, so both its creation and a later return to it
        // are covered.
        for (const int page : {kConnectPointsPage, kTextAreasPage, kConnectPointsPage, kGraphicPage}) {
            sheet.SelectPage(page);
            // Posted notifications have to arrive before the button is looked at; otherwise a late
            // one would go unnoticed.
            test::PumpMessages();
            EXPECT_FALSE(sheet.IsEnabled(kApplyButton)) << "page " << page;
        }
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
}

// ---- The text areas page.

TEST_F(DefineShape, TheTextAreasPageAddsAndDeletesAreasThatOkWritesAsOneStep) {
    ScriptedUser user{Answer::Yes};
    // The number of areas at the start is also the index that the first added area gets.
    const int before = shapeClass.GetTextAreas().GetCount();
    EXPECT_EQ(RunSheet(kTextAreasPage,
                       [&](DialogAtHand& sheet) {
                           CTextAreaLayoutDlg* editor = EditorObject(sheet);
                           ASSERT_NE(editor, nullptr);
                           // The main area has index 0 and is current when the page opens. It
                           // cannot be deleted.
                           EXPECT_FALSE(sheet.IsEnabled(IDC_AREA_DELETE)) << "the main area is current";
                           // The editor of a class offers two ways of measuring. The dialog for a
                           // single shape has a third, which follows the class.
                           EXPECT_EQ(::SendMessageA(sheet.GetItem(IDC_AREA_MODE), CB_GETCOUNT, 0, 0), 2);
                           // The editor and its labels stand on the page's background.
                           HWND page = ::GetParent(EditorOf(sheet));
                           // The colour messages carry a device context and return a brush.
                           // Sending each to the editor and to the page and comparing the results
                           // shows that both paint the same background. The context is released
                           // afterwards, as GetDC requires.
                           HDC dc = ::GetDC(page);
                           for (const UINT message : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC})
                               EXPECT_EQ(::SendMessageA(EditorOf(sheet), message, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(EditorOf(sheet))),
                                         ::SendMessageA(page, message, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(EditorOf(sheet))));
                           ::ReleaseDC(page, dc);
                           // Each command adds one area and makes it current. If `before` is 1,
                           // the new areas get the indexes 1 and 2, and 2 is current.
                           SendEditorCommand(sheet, 33327);
                           SendEditorCommand(sheet, 33328);
                           EXPECT_EQ(editor->GetCurrentArea(), before + 1);
                           EXPECT_TRUE(sheet.IsEnabled(IDC_AREA_DELETE));
                           // The first added one goes again; only the second reaches the class.
                           editor->SelectArea(before);
                           sheet.Press(IDC_AREA_DELETE);
                           // Deleting index `before` moves the second added area down into its
                           // place, so the same index now means the other area.
                           EXPECT_EQ(editor->GetWorkingAreas().GetCount(), before + 1);
                           // After a deletion the main area is current again, so the remaining new
                           // area has to be selected before its size is typed.
                           EXPECT_EQ(editor->GetCurrentArea(), 0);
                           editor->SelectArea(before);
                           sheet.SetText(IDC_AREA_SIZE, "0.5");
                           Screenshot(sheet, "define_shape_text_areas");
                           EXPECT_EQ(shapeClass.GetTextAreas().GetCount(), before) << "nothing before OK";
                           sheet.PressSheetButton(PSBTN_OK);
                       }),
              IDOK);
    ASSERT_EQ(shapeClass.GetTextAreas().GetCount(), before + 1);
    const CTextArea& added = *shapeClass.GetTextAreas().GetAt(before);
    // The area that reached the class lies at the bottom, which is the one that the second command
    // added, and half an inch is stored as kUnitsPerInch / 2.
    EXPECT_EQ(added.GetSide(), TextAreaSide::Bottom);
    EXPECT_EQ(added.GetSize(), kUnitsPerInch / 2);
    // The adding, the deleting and the typed size are taken back together, and nothing is left to
    // undo.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shapeClass.GetTextAreas().GetCount(), before);
    EXPECT_FALSE(CanUndo());
}

TEST_F(DefineShape, AnAreaFillAppliedBeforeItsSheetIsCancelledChangesThePageThatOkWrites) {
    constexpr int kApplyButton = 0x3021;
    constexpr UINT kAreaFill = cmd::kTextAreaFill;
    // Reads the fill of the main area, either from the class or from the working copy of the
    // editor. Comparing the two shows when a change passes from one to the other.
    const auto fillKind = [](const CTextAreas& areas) {
        return areas.GetAt(0)->GetAttributes().GetAttribute(Attribute::FillKind);
    };
    // The area must not have a pattern or a fill colour of its own yet, or the later checks would
    // pass without the sheet having done anything.
    ASSERT_NE(fillKind(shapeClass.GetTextAreas()), static_cast<std::int32_t>(FillKind::Pattern));
    ASSERT_FALSE(shapeClass.GetTextAreas().GetAt(0)->GetAttributes().IsMember(Attribute::FillColor));
    RunSheet(kTextAreasPage, [&](DialogAtHand& sheet) {
        CTextAreaLayoutDlg* editor = EditorObject(sheet);
        ASSERT_NE(editor, nullptr);
        // Leaving an inset field marks the page changed, so the focus leaves it before the page is made unchanged.
        ::SetFocus(sheet.GetItem(IDC_AREA_MODE));
        // Apply is switched off by hand, so if it is enabled later, that comes from the fill
        // sheet.
        dynamic_cast<CPropertyPage&>(*CWnd::FromHandle(sheet.GetCurrentPage())).SetModified(false);
        ASSERT_FALSE(sheet.IsEnabled(kApplyButton));
        // An OK that changed nothing leaves the page as it was.
        driver.Expect(0, [](DialogAtHand& fill) { fill.PressSheetButton(PSBTN_OK); });
        SendEditorCommand(sheet, kAreaFill);
        EXPECT_FALSE(sheet.IsEnabled(kApplyButton));
        // Apply writes into the working copy at once, and the Cancel after it keeps that.
        driver.Expect(0, [](DialogAtHand& fill) {
            fill.Press(IDC_FILL_PATTERN);
            fill.PressSheetButton(PSBTN_APPLYNOW);
            fill.PressSheetButton(PSBTN_CANCEL);
        });
        SendEditorCommand(sheet, kAreaFill);
        EXPECT_TRUE(driver.AllAnswered());
        // The sheet that the small one was over is the active window again, and the only enabled one.
        EXPECT_EQ(::GetActiveWindow(), sheet.GetHwnd());
        EXPECT_TRUE(::IsWindowEnabled(sheet.GetHwnd()));
        // The pattern is in the editor's working copy now, while the class gets it with the outer
        // OK.
        EXPECT_EQ(fillKind(editor->GetWorkingAreas()), static_cast<std::int32_t>(FillKind::Pattern));
        // The colours that the area lacked are taken as the buttons showed them.
        for (const Attribute color : {Attribute::FillColor, Attribute::SecondColor})
            EXPECT_TRUE(editor->GetWorkingAreas().GetAt(0)->GetAttributes().IsMember(color));
        EXPECT_TRUE(sheet.IsEnabled(kApplyButton)) << "the page is changed";
        EXPECT_NE(fillKind(shapeClass.GetTextAreas()), static_cast<std::int32_t>(FillKind::Pattern));
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(fillKind(shapeClass.GetTextAreas()), static_cast<std::int32_t>(FillKind::Pattern));
}

TEST_F(DefineShape, InsetsConvertBetweenLengthsAndPercentsAndSpinWithinTheirRanges) {
    // In relative mode an inset is stored in tenths of a percent, so 125 means 12.5 %.
    TextInsets insets;
    insets.mode = LayoutMode::Relative;
    insets.left = 125;
    // This is a copy, so the changed areas have to be handed back to the class with SetTextAreas.
    CTextAreas areas = shapeClass.GetTextAreas();
    areas.SetInsets(insets);
    shapeClass.SetTextAreas(areas);
    // The width of two inches is what the conversion counts on: 12.5 % of it is a quarter of an
    // inch.
    shapeClass.SetSize({2 * kUnitsPerInch, kUnitsPerInch});
    RunSheet(kTextAreasPage, [&](DialogAtHand& sheet) {
        CTextAreaLayoutDlg* editor = EditorObject(sheet);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(sheet.GetItemText(IDC_AREA_LEFT_UNIT), "%");
        EXPECT_DOUBLE_EQ(editor->GetShownInset(0), 12.5) << "the fraction is kept";
        // Entry 0 measures in lengths and entry 1 in percents. The value is converted on each
        // change, so going there and back has to end at 12.5 again.
        sheet.Select(IDC_AREA_MODE, 0);
        EXPECT_EQ(sheet.GetItemText(IDC_AREA_LEFT_UNIT), "inches");
        EXPECT_DOUBLE_EQ(editor->GetShownInset(0), 0.25 * kUnitsPerInch);
        sheet.Select(IDC_AREA_MODE, 1);
        EXPECT_NEAR(editor->GetShownInset(0), 12.5, 1e-9);
        // A press on the upper arrow itself raises the value.
        const HWND rightSpin = sheet.GetItem(IDC_AREA_RIGHT_SPIN);
        RECT arrows{};
        ::GetClientRect(rightSpin, &arrows);
        // The upper arrow fills the upper half of the control, so a quarter of the way down is the
        // middle of that arrow.
        const Point upper{arrows.right / 2, arrows.bottom / 4};
        const double right = editor->GetShownInset(1);
        test::SendMouse(rightSpin, WM_LBUTTONDOWN, upper, MK_LBUTTON);
        test::SendMouse(rightSpin, WM_LBUTTONUP, upper, 0);
        EXPECT_NEAR(editor->GetShownInset(1), right + 0.5, 1e-9);
        // Half a percent a step, up to 300.
        NMUPDOWN up{{sheet.GetItem(IDC_AREA_TOP_SPIN), IDC_AREA_TOP_SPIN, UDN_DELTAPOS}, 0, -1};
        ::SendMessageA(EditorOf(sheet), WM_NOTIFY, IDC_AREA_TOP_SPIN, reinterpret_cast<LPARAM>(&up));
        // A delta of -1 stands for the upper arrow and raises the value, here from 0 to 0.5.
        EXPECT_DOUBLE_EQ(editor->GetShownInset(2), 0.5);
        sheet.SetText(IDC_AREA_TOP, "299.9");
        ::SendMessageA(EditorOf(sheet), WM_NOTIFY, IDC_AREA_TOP_SPIN, reinterpret_cast<LPARAM>(&up));
        // One step from 299.9 would give 300.4, so the value stops at the upper limit of 300.
        EXPECT_DOUBLE_EQ(editor->GetShownInset(2), 300.0);
        sheet.PressSheetButton(PSBTN_OK);
    });
    // The values are stored in tenths of a percent again: 12.5 becomes 125, unharmed by the two
    // conversions, the 0.5 of the right side becomes 5 and the 300 of the top becomes 3000.
    EXPECT_EQ(shapeClass.GetTextAreas().GetInsets().left, 125);
    EXPECT_EQ(shapeClass.GetTextAreas().GetInsets().right, 5);
    EXPECT_EQ(shapeClass.GetTextAreas().GetInsets().top, 3000);
}

// ---- The text areas dialog of one shape.

TEST_F(DefineShape, TheShapesTextAreasDialogGivesANewAreaATextAndGrowsTheShapeInOneStep) {
    const int before = first.GetTextAreas()->GetCount();
    const Rect bounds = first.GetBounds();
    // This dialog does not go through RunSheet. The local driver hides the one of the fixture, so
    // AllAnswered below speaks for this dialog alone.
    DialogDriver driver;
    driver.Expect(IDD_TEXT_AREA_HOST, [&](DialogAtHand& at) {
        EXPECT_EQ(::SendMessageA(at.GetItem(IDC_AREA_MODE), CB_GETCOUNT, 0, 0), 3);
        // The shape starts out following its class, which is the third entry, with index 2.
        EXPECT_EQ(::SendMessageA(at.GetItem(IDC_AREA_MODE), CB_GETCURSEL, 0, 0), 2) << "the class's layout";
        EXPECT_FALSE(at.IsEnabled(IDC_AREA_SIZE));
        // This command adds an area, which gives the shape a set of areas apart from that of its
        // class.
        SendEditorCommand(at, 33325);
        Screenshot(at, "text_area_layout_dialog");
        at.Press(IDOK);
    });
    DoShapeTextAreaLayout(first);
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(first.GetTextAreas()->GetCount(), before + 1);
    // `before` is the index of the new area, as the areas are counted from 0.
    EXPECT_NE(CTextAreaRef{first}.GetTextArea(before), nullptr) << "the new area has a text";
    EXPECT_EQ(second.GetTextAreas()->GetCount(), before) << "the other shape keeps its class's areas";
    // The shape may grow to make room for the new area but must not become narrower.
    EXPECT_GE(first.GetBounds().Width(), bounds.Width());
    // One Undo has to take back the area and the change of the bounds together.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(first.GetTextAreas()->GetCount(), before);
    EXPECT_EQ(first.GetBounds(), bounds);
}

TEST_F(DefineShape, EscapeCancelsTheTextAreasDialogAndLeavesTheShape) {
    const int before = first.GetTextAreas()->GetCount();
    DialogDriver driver;
    driver.Expect(IDD_TEXT_AREA_HOST, [&](DialogAtHand& at) {
        // An area is added first, so Cancel has something to drop and the unchanged count proves
        // something.
        SendEditorCommand(at, 33325);
        // Escape in the editor reaches the dialog as IDCANCEL, which deletes no area.
        ::SendMessageA(EditorOf(at), WM_COMMAND, IDCANCEL, 0);
    });
    DoShapeTextAreaLayout(first);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(first.GetTextAreas()->GetCount(), before);
    EXPECT_FALSE(CanUndo());
}

// ---- The Define Shape dialog of a library entry.

TEST_F(DefineShape, TheShapeLibrarysEditOpensDefineShapeWhoseGraphicButtonRunsTheSheet) {
    CShapeClassList& library = chart.GetShapeClassList();
    ASSERT_FALSE(library.GetEntries().empty());
    // This reference and the one to its class are kept through the whole dialog, so the changes
    // are read from the same objects that were in the library at the start.
    CShapeLibEntry& entry = *library.GetEntries().front();
    CShapeClass& entryClass = entry.GetShapeClass();
    CShapeLibraryDlg dialog{library};
    // The windows open inside each other: the library, then Define Shape, then the sheet, the
    // properties and the fill page in turn. Each expectation is added inside the callback of the
    // window above it, before the press or command that opens the next.
    driver.Expect(CShapeLibraryDlg::kTemplateId, [&](DialogAtHand& at) {
        at.Select(IDC_LIBRARY_ENTRIES, 0);
        driver.Expect(IDD_DEFINE_SHAPE, [&](DialogAtHand& define) {
            // While the entry uses the default format its format buttons are off; clearing the box
            // further down turns the format button on. The script button is off because no macro
            // host is installed here.
            EXPECT_TRUE(define.IsChecked(IDC_ENTRY_DEFAULT_FORMAT));
            EXPECT_FALSE(define.IsEnabled(IDC_ENTRY_FORMAT));
            EXPECT_FALSE(define.IsEnabled(IDC_ENTRY_NUMBER_FORMAT));
            EXPECT_FALSE(define.IsEnabled(IDC_ENTRY_SCRIPT));
            Screenshot(define, "define_shape_entry");
            driver.Expect(0, [](DialogAtHand& sheet) {
                sheet.SetText(IDC_GRAPHIC_WIDTH, "3");
                sheet.PressSheetButton(PSBTN_OK);
            });
            // The press returns after the sheet has closed, so the next window can be expected
            // safely right after it.
            define.Press(IDC_ENTRY_GRAPHIC);
            // The entry's name from its properties; the class takes it too.
            driver.Expect(0, [](DialogAtHand& properties) {
                EXPECT_EQ(properties.GetTitle(), "Shape Properties");
                properties.SetText(IDC_ENTRY_NAME, "Step");
                properties.PressSheetButton(PSBTN_OK);
            });
            define.Press(IDC_ENTRY_PROPERTIES);
            define.Press(IDC_ENTRY_DEFAULT_FORMAT);
            EXPECT_TRUE(define.IsEnabled(IDC_ENTRY_FORMAT));
            driver.Expect(0, [](DialogAtHand& fill) {
                fill.Press(IDC_FILL_PATTERN);
                fill.PressSheetButton(PSBTN_OK);
            });
            ::SendMessageA(define.GetHwnd(), WM_COMMAND, cmd::kFill, 0);
            define.Press(IDOK);
        });
        at.Press(IDC_LIBRARY_EDIT);
        // The class is marked as changed when Edit returns, before the library itself is closed
        // with OK.
        EXPECT_TRUE(entryClass.IsChanged());
        at.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(entryClass.GetSize().cx, 3 * kUnitsPerInch);
    EXPECT_EQ(entry.GetAttributes().GetAttribute(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern))
        << "the entry's own format";
    // The name was typed for the entry, and its class has to bear it as well.
    EXPECT_EQ(entry.GetName(), "Step");
    EXPECT_EQ(entryClass.GetName(), "Step");
}

/// A macro host that only notes which class's project it was asked to open, and for which document.
class ScriptEditorHost final : public MacroPort {
public:
    bool HasHost() override { return true; }
    // A null document is noted when the project is not the document's, so one pair records both
    // what was opened and for whom.
    void EditShapeProject(CShapeClass& shapeClass, CGrovDoc& document, bool ofDocument) override {
        opened.emplace_back(&shapeClass, ofDocument ? &document : nullptr);
    }

    std::vector<std::pair<CShapeClass*, CGrovDoc*>> opened;
};

TEST_F(DefineShape, TheScriptButtonOpensTheClasssProjectInTheMacroHostAndIsOffWithoutOne) {
    CShapeLibEntry& entry = *chart.GetShapeClassList().GetEntries().front();
    ASSERT_FALSE(entry.GetShapeClass().HasProject());
    struct Case {
        bool host;
        bool outside;
    };
    // The three runs are: no host, a host with the class in the document, and a host with the
    // class outside it. `outside` without a host would add nothing, as the button is off then.
    for (const Case& run : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        // Host and port are made anew in each run, so `opened` starts empty. The port is declared
        // after the host it refers to and is therefore destroyed before it, at the end of the run.
        ScriptEditorHost host;
        std::optional<ScopedPort<MacroPort>> installed;
        if (run.host)
            installed.emplace(host);
        driver.Expect(IDD_DEFINE_SHAPE, [&](DialogAtHand& define) {
            EXPECT_EQ(define.IsEnabled(IDC_ENTRY_SCRIPT), run.host);
            EXPECT_EQ(define.GetItemText(IDC_ENTRY_SCRIPT), "New &Script...") << "the class has no project yet";
            if (run.host)
                define.Press(IDC_ENTRY_SCRIPT);
            // The project has been opened by now, so ending the dialog with Cancel does not change
            // what the host noted.
            define.Press(IDCANCEL);
        });
        ShowDefineShapeDialog(entry, document, run.outside, nullptr, nullptr);
        EXPECT_TRUE(driver.AllAnswered());
        // The count is asserted before the first element is read, as `front` of an empty vector is
        // undefined.
        ASSERT_EQ(host.opened.size(), run.host ? 1U : 0U);
        if (run.host) {
            EXPECT_EQ(host.opened.front().first, &entry.GetShapeClass());
            // For a class outside the document the dialog has to pass false for `ofDocument`,
            // which the host notes as null.
            EXPECT_EQ(host.opened.front().second, run.outside ? nullptr : &document);
        }
    }
}

TEST_F(DefineShape, TheEntrysFormatIsEditedOnAShapeOfItsClassAndTakesOnlyWhatThePersonChanged) {
    CShapeLibEntry& entry = *chart.GetShapeClassList().GetEntries().front();
    // The entry is left with a line width as its single attribute, so whatever else turns up in it
    // later came from the sheet.
    entry.GetAttributes() = CAttributeSet{{Attribute::LineWidth, 60}};
    // What a shape of the entry's class shows on a chart of its own.
    const Ref<CShape> placed = entry.CreateShape(chart);
    // The look of a placed shape is taken as the measure, because the entry itself has no fill
    // kind to compare with.
    const std::int32_t fillKind = placed->GetAttributeValue(Attribute::FillKind);
    // Nothing is selected before the dialog opens, so a selection found at the end would have been
    // left by it.
    chart.GetSelection().DeselectAll();
    const int charts = document.GetChartCount();
    // Cancel comes first: after the run with OK the entry holds a pattern, and a cancelled run
    // could no longer show that nothing was written.
    for (const bool ok : {false, true}) {
        driver.Expect(IDD_DEFINE_SHAPE, [&](DialogAtHand& define) {
            EXPECT_TRUE(define.IsEnabled(IDC_ENTRY_FORMAT));
            driver.Expect(0, [&](DialogAtHand& sheet) {
                // The page shows the shape's look, with the automatic colour where the entry sets none.
                EXPECT_EQ(sheet.IsChecked(IDC_FILL_SOLID), fillKind == static_cast<std::int32_t>(FillKind::Solid));
                sheet.Press(IDC_FILL_PATTERN);
                // The index chosen in the list is the value stored as the pattern, so 4 is
                // expected in the entry after OK.
                sheet.Select(IDC_FILL_PATTERNS, 4);
                sheet.SelectPage(1);
                // The stored width of 60 is shown as 3, so one unit on the page is 20 stored
                // units.
                EXPECT_EQ(sheet.GetItemText(IDC_LINE_WIDTH), "3");
                test::PumpMessages();
                Screenshot(sheet, "define_shape_entry_format");
                // Just this inner sheet is cancelled or confirmed. Define Shape itself ends with
                // OK in both runs, so in the first one it is the sheet's Cancel that keeps the
                // pattern out of the entry.
                sheet.PressSheetButton(ok ? PSBTN_OK : PSBTN_CANCEL);
            });
            ::SendMessageA(define.GetHwnd(), WM_COMMAND, cmd::kFill, 0);
            define.Press(IDOK);
        });
        EXPECT_EQ(ShowDefineShapeDialog(entry, document, false, nullptr, &main), IDOK);
        EXPECT_TRUE(driver.AllAnswered());
        const CAttributeSet& own = entry.GetAttributes();
        EXPECT_EQ(own.IsMember(Attribute::FillKind), ok);
        // The second argument is returned when the attribute is missing, so -1 stands for not set.
        EXPECT_EQ(own.GetAttribute(Attribute::Pattern, -1), ok ? 4 : -1);
        EXPECT_EQ(own.GetAttribute(Attribute::LineWidth), 60);
        // Neither the colours nor anything else the page only showed.
        EXPECT_FALSE(own.IsMember(Attribute::FillColor));
        EXPECT_FALSE(own.IsMember(Attribute::LineColor));
    }
    // The shape being edited may not leave a chart behind in the document, nor a selection in the
    // chart.
    EXPECT_EQ(document.GetChartCount(), charts);
    EXPECT_FALSE(chart.GetSelection().GetCount());
}

TEST_F(DefineShape, TheEntrysPropertiesCarryItsSnapSheetNameAndRecordsToTheShapeAndBack) {
    CShapeLibEntry& entry = *chart.GetShapeClassList().GetEntries().front();
    // The entry starts with a name for its snap sheet and one record, so the way from the entry to
    // the shape can be checked before anything is changed.
    entry.SetSnapSheet(true, "Grid");
    entry.AddRecord({.name = "Cost", .value = 12});
    driver.Expect(IDD_DEFINE_SHAPE, [&](DialogAtHand& define) {
        driver.Expect(0, [&](DialogAtHand& properties) {
            // The driver knows the window by its handle. The sheet object behind it gives access
            // to the shape that stands in for the entry, which is used here just while the sheet
            // is open.
            auto* sheet = dynamic_cast<CShapeEntrySheet*>(CWnd::FromHandle(properties.GetHwnd()));
            ASSERT_NE(sheet, nullptr);
            CShape& shape = sheet->GetShape();
            EXPECT_EQ(shape.GetSnapSheetName().value_or(""), "Grid");
            ASSERT_EQ(shape.GetRecordList().GetCount(), 1);
            EXPECT_EQ(shape.GetRecordList().GetAt(0)->name, "Cost");
            // What an extension's page would change on the shape.
            CSnapSheetData{*shape.GetChart()}.AssignSnapSheetName(shape, "Table");
            // One record is changed and one is added, so the way back has to update what the entry
            // had and also append to it.
            shape.GetRecordList().GetAt(0)->value = 20;
            shape.GetRecordList().AddRecord({.name = "Time", .value = 3});
            properties.PressSheetButton(PSBTN_OK);
        });
        define.Press(IDC_ENTRY_PROPERTIES);
        // Both windows are confirmed: the properties first, then Define Shape.
        define.Press(IDOK);
    });
    EXPECT_EQ(ShowDefineShapeDialog(entry, document, false, nullptr, &main), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(entry.HasSnapSheet());
    EXPECT_EQ(entry.GetSnapSheetName(), "Table");
    // The order is kept: the changed Cost stays at index 0 with 20 instead of 12, and Time follows
    // at index 1.
    ASSERT_EQ(entry.GetRecordCount(), 2);
    EXPECT_EQ(entry.GetRecord(0)->value, 20);
    EXPECT_EQ(entry.GetRecord(1)->name, "Time");
}

}  // namespace
}  // namespace ledgrove
