// The Format Diagram sheet: its one write into the lanes and its undo, and each page worked through its real
// controls, from the sheet's command.
#include <gmock/gmock.h>

#include "core/app/grov_app.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/doc_defaults.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/fonts/font_desc.h"
#include "platform/framework/application.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/diagram_format_ids.h"
#include "resources/font_ids.h"
#include "resources/format_ids.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/diagram/diagram_defaults_page.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/diagram/lane_lines_page.h"
#include "ui/dialogs/diagram/lane_sizes_page.h"
#include "ui/dialogs/diagram/off_page_page.h"
#include "ui/shell/editor_ports.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

constexpr COLORREF kTeal = RGB(0, 128, 128);

// The positions of the sheet's tabs, as passed to SelectPage. They must follow the order in which
// the sheet holds its pages; a page put in between moves the numbers after it.
enum SheetPage { kHeaderPage = 0, kLinesPage = 1, kSizesPage = 2, kOffPagePage = 3, kDefaultsPage = 4 };

// A chart with two lanes of equal size and an empty undo list, with the sheet opened from its
// command or built without a window. Because the list starts empty, a test can count the sheet's
// steps by undoing until CanUndo is false.
class FormatDiagram : public ChartTest {
protected:
    FormatDiagram() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        // The lanes are inserted inside a transaction, which has to have begun before the chart is
        // changed and is ended before the history is cleared.
        CObjectTransaction edit{chart, kNoUndoLabel, {}, Record::Geometry};
        EXPECT_TRUE(edit.Begin());
        sales = &lanes.InsertDepartment(0, "Sales");
        stock = &lanes.InsertDepartment(1, "Stock");
        edit.End();
        // Drops the step made by the setup. Without this, CanUndo would still be true after the
        // sheet's own steps were undone.
        document.GetUndoManager().RemoveAll();
    }
    // The application lets go of the main window here, as the window is destroyed before the
    // application object.
    ~FormatDiagram() override { app.SetMainWnd(nullptr); }

    /// Runs the sheet from its command, turns to the page and hands it to `work`, which ends the sheet.
    void RunSheet(int page, const std::function<void(DialogAtHand&)>& work) {
        driver.Expect(0, [&](DialogAtHand& sheet) {
            EXPECT_EQ(sheet.GetTitle(), "Format Diagram");
            sheet.SelectPage(page);
            work(sheet);
        });
        // The command returns once the sheet has closed, so what the answer captures by reference
        // is still alive while it runs.
        EXPECT_TRUE(chart.ExecuteCommand(cmd::kFormatDiagram));
        // Covers the answers that `work` queued for dialogs opened from the sheet too, so one that
        // never came up fails the test.
        EXPECT_TRUE(driver.AllAnswered());
    }
    static void Screenshot(const DialogAtHand& sheet, const char* name) {
        // Handles the waiting messages first, so that the picture shows the controls after their
        // last change.
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), name);
    }
    bool CanUndo() { return document.GetUndoManager().CanUndo(); }
    // Walks the master and the layers, so an object that a sample left behind in the edited chart
    // would raise the count.
    int CountObjects() const {
        int count = 0;
        for ([[maybe_unused]] const CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers})
            ++count;
        return count;
    }
    // Usable only while the off-page page is the current one: for any other page the cast gives
    // null, and there is nothing to refer to.
    static COffPageConnectorsPage& OffPagePage(const DialogAtHand& sheet) {
        return *dynamic_cast<COffPageConnectorsPage*>(CWnd::FromHandle(sheet.GetCurrentPage()));
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    EditorDocumentPort documentPort;
    // Declared after the port it installs, so the port exists first and is still there when this
    // member is destroyed.
    ScopedPort<DocumentPort> installed{documentPort};
    DialogDriver driver;
    CDepartments& lanes = chart.GetDepartments();
    // Both pointers are set in the constructor to lanes that belong to the chart; the fixture does
    // not own them.
    CDepartment* sales = nullptr;
    CDepartment* stock = nullptr;
};

// ---- The sheet's write, without a window.

TEST_F(FormatDiagram, ApplyWritesTheCopiesAsOneStepThatUndoAndRedoSwap) {
    // The layout and the formats are copied, since the sheet's write changes the lanes and the
    // undo is compared with these values.
    const LaneLayout layoutBefore = lanes.GetLayout();
    const LaneFormats formatsBefore = lanes.GetFormatBundles();
    const int salesSize = sales->GetSize().current;
    // The sheet is built but never shown. Its attribute sets and values are copies, and the edits
    // below reach the lanes at Apply.
    CProcessPropSheet sheet{"Format Diagram", lanes, nullptr, 0};
    // An index without a set of its own, such as 7, gives the set of the header format.
    EXPECT_EQ(&sheet.GetAttributes(7), &sheet.GetAttributes(CProcessPropSheet::HeaderFormat));
    sheet.GetAttributes(CProcessPropSheet::HeaderFormat).SetAttribute(Attribute::FillColor, kTeal);
    sheet.GetAttributes(CProcessPropSheet::HeaderFormat).SetAttribute(Attribute::FillKind, FillKind::Solid);
    sheet.GetAttributes(CProcessPropSheet::LaneDivider).SetAttribute(Attribute::LineWidth, 60);
    sheet.GetValues().placement = HeaderPlacement::BothEnds;
    sheet.GetValues().laneMargin = kUnitsPerInch / 2;
    sheet.GetValues().endMargin = kUnitsPerInch;
    // This is the size the lanes already have, so giving it as the default moves no lane and the
    // step holds just the settings.
    sheet.GetValues().defaultLaneSize = salesSize;
    sheet.GetValues().pageHeaders = true;
    EXPECT_TRUE(sheet.Apply());
    // The second page's apply of the same press writes nothing more.
    EXPECT_TRUE(sheet.Apply());

    const LaneLayout& layout = lanes.GetLayout();
    // BothEnds is one choice in the sheet but two flags in the layout, so both must be present.
    EXPECT_TRUE(layout.headers.Has({LaneHeader::AtStart, LaneHeader::AtEnd}));
    EXPECT_EQ(layout.laneMargin, kUnitsPerInch / 2);
    EXPECT_EQ(layout.endMargin, kUnitsPerInch);
    EXPECT_TRUE(layout.pageHeaders);
    EXPECT_EQ(lanes.GetDefaultLaneSize(), salesSize);
    EXPECT_EQ(lanes.GetFormatBundles().area.color, kTeal);
    EXPECT_EQ(lanes.GetFormatBundles().laneDivider.width, 60);
    // The header divider was not edited, so writing the other formats must leave it equal to the
    // earlier copy.
    EXPECT_EQ(lanes.GetFormatBundles().headerDivider, formatsBefore.headerDivider);

    ASSERT_TRUE(Undo());
    // One Undo empties the list, which proves that the two calls to Apply made a single step.
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(lanes.GetLayout(), layoutBefore);
    EXPECT_EQ(lanes.GetFormatBundles(), formatsBefore);
    // The chart started with 0 here, so Undo has to bring back that value too and not only the
    // layout and the formats.
    EXPECT_EQ(lanes.GetDefaultLaneSize(), 0);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(lanes.GetFormatBundles().area.color, kTeal);
    EXPECT_EQ(lanes.GetLayout().endMargin, kUnitsPerInch);
    EXPECT_EQ(lanes.GetDefaultLaneSize(), salesSize);
}

TEST_F(FormatDiagram, ANewDefaultLaneSizeResizesTheLanesThatHadTheOldOneAndUndoTakesThemBack) {
    // The first sheet makes the lanes' present size, an inch and a half, the default. The second
    // can then change a default that both lanes match.
    CProcessPropSheet first{"Format Diagram", lanes, nullptr, 0};
    first.GetValues().defaultLaneSize = sales->GetSize().current;
    first.Apply();
    // Built after the first sheet has applied, so that its copies start from the new default.
    CProcessPropSheet second{"Format Diagram", lanes, nullptr, 0};
    second.GetValues().defaultLaneSize = kUnitsPerInch * 2;
    second.Apply();
    EXPECT_EQ(sales->GetSize().current, kUnitsPerInch * 2);
    // The test never sets this lane's size; it changes because it had the old default, just as the
    // sales lane did.
    EXPECT_EQ(stock->GetSize().current, kUnitsPerInch * 2);
    ASSERT_TRUE(Undo());
    // A single Undo takes back the second sheet only. The lane and the default both return to an
    // inch and a half, the values the first sheet left.
    EXPECT_EQ(sales->GetSize().current, kUnitsPerInch * 3 / 2);
    EXPECT_EQ(lanes.GetDefaultLaneSize(), kUnitsPerInch * 3 / 2);
}

TEST(FormatDiagramValues, PlacementsMapToHeaderFlagsAndBack) {
    // Each row is checked in both directions, so a placement read from the layout and written back
    // unchanged keeps its flags.
    const std::pair<HeaderPlacement, Flags<LaneHeader>> cases[] = {
        {HeaderPlacement::AtStart, LaneHeader::AtStart},
        {HeaderPlacement::AtEnd, LaneHeader::AtEnd},
        {HeaderPlacement::BothEnds, Flags<LaneHeader>{LaneHeader::AtStart, LaneHeader::AtEnd}},
        {HeaderPlacement::None, LaneHeader::Hidden}};
    for (const auto& [placement, headers] : cases) {
        EXPECT_EQ(HeadersOfPlacement(placement), headers);
        EXPECT_EQ(PlacementOfHeaders(headers), placement);
    }
    // No flag at all is read as AtStart. It stands outside the table because it works one way
    // only: AtStart maps back to its flag and not to an empty set.
    EXPECT_EQ(PlacementOfHeaders({}), HeaderPlacement::AtStart);
}

TEST(FormatDiagramValues, ALaneSizeStepsByATenthOfAnInchOrAMillimetreWithinItsRange) {
    // The sign is that of the spin control's step: -1 is the up arrow and makes the length larger,
    // 1 makes it smaller.
    const SpinStep up{-1};
    const SpinStep down{1};
    EXPECT_EQ(CLaneSizesPage::Step(0, up, 5 * kUnitsPerInch, false), kUnitsPerInch / 10);
    // An inch is 2.54 cm, so 100/254 of it is a centimetre and a tenth of that a millimetre. The
    // integer divisions drop the rest in this order: for an inch of 1440 units, 566 and then 56.
    EXPECT_EQ(CLaneSizesPage::Step(0, up, 5 * kUnitsPerInch, true), kUnitsPerInch * 100 / 254 / 10);
    // At the upper limit a further step up stays where it is.
    EXPECT_EQ(CLaneSizesPage::Step(5 * kUnitsPerInch, up, 5 * kUnitsPerInch, false), 5 * kUnitsPerInch);
    // Ten units are less than a tenth of an inch, so the step down stops at 0 and does not go
    // negative.
    EXPECT_EQ(CLaneSizesPage::Step(10, down, 5 * kUnitsPerInch, false), 0);
}

TEST(FormatDiagramValues, ALineOpensAsItsSetHoldsIt) {
    // A stored set and what the page should show for it. The stored width is in drawing units, 20
    // to the point, and the shown one in whole points.
    struct Case {
        CAttributeSet set;
        CLaneLinesPage::Kind kind;
        int width;
    };
    // A width of 20 is 1 point and thick; a width of 1 is less than a point, so it is thin and
    // shows 0. Style -2 means no line, yet its width of 60 is still read as 3 points.
    const Case cases[] = {
        {{{Attribute::LineStyle, 0}, {Attribute::LineWidth, 20}}, CLaneLinesPage::Kind::Thick, 1},
        {{{Attribute::LineStyle, 2}, {Attribute::LineWidth, 1}}, CLaneLinesPage::Kind::Thin, 0},
        {{{Attribute::LineStyle, -2}, {Attribute::LineWidth, 60}}, CLaneLinesPage::Kind::None, 3},
    };
    for (const Case& c : cases) {
        const CLaneLinesPage::Values values = CLaneLinesPage::ReadLine(c.set);
        EXPECT_EQ(values.kind, c.kind);
        EXPECT_EQ(values.width, c.width);
    }
}

// ---- The pages, through their controls.

TEST_F(FormatDiagram, TheHeaderPageSetsTheHeaderFillAndPlacementAndOkIsOneStep) {
    RunSheet(kHeaderPage, [&](DialogAtHand& sheet) {
        // Horizontal lanes name their placements across the page.
        EXPECT_EQ(::SendMessageA(sheet.GetItem(IDC_LANE_PLACEMENT), CB_GETCOUNT, 0, 0), 4);
        // Fill type 2 is the pattern and 3 the gradient. Each has a picker of its own, and the
        // page shows just the one that belongs to the chosen type.
        sheet.Select(IDC_LANE_FILL_TYPE, 2);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_FILL_PATTERNS)));
        EXPECT_FALSE(::IsWindowVisible(sheet.GetItem(IDC_FILL_GRADIENTS)));
        sheet.Select(IDC_FILL_PATTERNS, 9);
        // The first placement in the list hides the headers, as the check for the Hidden flag
        // after OK confirms.
        sheet.Select(IDC_LANE_PLACEMENT, 0);
        Screenshot(sheet, "format_diagram_headers");
        sheet.Select(IDC_LANE_FILL_TYPE, 3);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_FILL_GRADIENTS)));
        Screenshot(sheet, "format_diagram_headers_gradient");
        // Goes back to the pattern after a look at the gradient; pattern 9, picked before, must
        // still be the one that OK writes.
        sheet.Select(IDC_LANE_FILL_TYPE, 2);
        // Visiting the other lane pages adds no step of their own.
        sheet.SelectPage(kLinesPage);
        sheet.SelectPage(kSizesPage);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(lanes.GetFormatBundles().area.kind, FillKind::Pattern);
    EXPECT_EQ(lanes.GetFormatBundles().area.pattern, 9);
    EXPECT_TRUE(lanes.GetLayout().headers.Has(LaneHeader::Hidden));
    ASSERT_TRUE(Undo());
    // Three lane pages were shown and took part in OK, but a single Undo takes back the fill and
    // the placement together.
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(lanes.GetFormatBundles().area.kind, FillKind::None);
    EXPECT_TRUE(lanes.GetLayout().headers.Has(LaneHeader::AtStart));
}

TEST_F(FormatDiagram, CancelLeavesTheLanesAsTheyWere) {
    const LaneFormats before = lanes.GetFormatBundles();
    RunSheet(kHeaderPage, [&](DialogAtHand& sheet) {
        // Both changes go to the sheet's copies, which Cancel throws away without writing them or
        // making a step.
        sheet.Select(IDC_LANE_FILL_TYPE, 1);
        sheet.Press(IDC_LANE_PAGE_HEADERS);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(lanes.GetFormatBundles(), before);
    EXPECT_FALSE(lanes.GetLayout().pageHeaders);
    EXPECT_FALSE(CanUndo());
}

TEST_F(FormatDiagram, TheLinesPageEditsEachLineInTurnAndKeepsWhatIsOnlyLookedAt) {
    // Copied before the sheet opens, to show later that looking at this line did not change it.
    const CLineBundle headerDivider = lanes.GetFormatBundles().headerDivider;
    // The choice list holds the header outline at 0, the header divider at 1 and the lane divider
    // at 2. The page has one set of controls for all three, so changing the choice has to keep the
    // edits of the line left and load those of the next.
    RunSheet(kLinesPage, [&](DialogAtHand& sheet) {
        // The lane divider becomes three points wide; typing a width switches it to thick.
        sheet.Select(IDC_LANE_LINE_CHOICE, 2);
        sheet.Press(IDC_LANE_LINE_THIN);
        // A thin line has no width to type, so the box is enabled only once thick is chosen.
        EXPECT_FALSE(sheet.IsEnabled(IDC_LINE_WIDTH));
        sheet.Press(IDC_LANE_LINE_THICK);
        EXPECT_TRUE(sheet.IsEnabled(IDC_LINE_WIDTH));
        sheet.SetText(IDC_LINE_WIDTH, "3");
        sheet.Select(IDC_LINE_STYLE, 1);
        Screenshot(sheet, "format_diagram_lines");
        // The header divider is only looked at; the header outline gets no line.
        sheet.Select(IDC_LANE_LINE_CHOICE, 1);
        // The box shows whole points, so a line thinner than one point reads 0. Writing that back
        // after a mere look could lose the stored width.
        EXPECT_EQ(sheet.GetItemText(IDC_LINE_WIDTH), "0");
        EXPECT_TRUE(sheet.IsChecked(IDC_LANE_LINE_THIN));
        sheet.Select(IDC_LANE_LINE_CHOICE, 0);
        sheet.Press(IDC_LANE_LINE_NONE);
        // With no line there is no colour to choose, so the page hides the control.
        EXPECT_FALSE(::IsWindowVisible(sheet.GetItem(IDC_LINE_COLOR)));
        sheet.Select(IDC_LANE_LINE_CHOICE, 2);
        // The page has shown two other lines since. The typed width comes back from the sheet's
        // copy, as nothing has been applied yet.
        EXPECT_EQ(sheet.GetItemText(IDC_LINE_WIDTH), "3");
        EXPECT_TRUE(sheet.IsChecked(IDC_LANE_LINE_THICK));
        sheet.PressSheetButton(PSBTN_OK);
    });
    const LaneFormats& formats = lanes.GetFormatBundles();
    // The box holds points and the lanes hold drawing units, so the expected width goes through
    // the same conversion.
    EXPECT_EQ(formats.laneDivider.width, CDrawInfo::PointSizetoLP(3));
    EXPECT_EQ(static_cast<int>(formats.laneDivider.style), 1);
    EXPECT_EQ(formats.headerDivider, headerDivider);
    EXPECT_EQ(static_cast<int>(formats.frame.style), CLaneLinesPage::kNoLineStyle);
}

TEST_F(FormatDiagram, TheSizesPageRefusesALengthOutOfRangeAndTakesOneInside) {
    std::string prompt;
    RunSheet(kSizesPage, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetItemText(IDC_LANE_MARGIN_UNIT), "inches");
        // The margin starts at a quarter of an inch and is shown in the unit named beside the box.
        EXPECT_EQ(sheet.GetItemText(IDC_LANE_MARGIN), "0.25");
        // Queued before the focus notice below, since the message box comes up while that notice
        // is being handled.
        driver.ExpectMessageBox(IDOK, &prompt);
        // Six inches is over the limit of five. The notice that the box lost the focus is sent by
        // hand, because setting the text does not move the focus.
        sheet.SetText(IDC_LANE_MARGIN, "6");
        ::SendMessageA(sheet.GetCurrentPage(), WM_COMMAND, MAKEWPARAM(IDC_LANE_MARGIN, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(sheet.GetItem(IDC_LANE_MARGIN)));
        // Replaces the refused length with one in range, so that OK can go through.
        sheet.SetText(IDC_LANE_MARGIN, "0.5");
        sheet.SetText(IDC_LANE_DEFAULT_SIZE, "2");
        Screenshot(sheet, "format_diagram_sizes");
        sheet.PressSheetButton(PSBTN_OK);
    });
    // The message must name the limit, so the digit 5 is looked for in it.
    EXPECT_NE(prompt.find('5'), std::string::npos) << prompt;
    EXPECT_EQ(lanes.GetLayout().laneMargin, kUnitsPerInch / 2);
    EXPECT_EQ(lanes.GetDefaultLaneSize(), 2 * kUnitsPerInch);
}

TEST_F(FormatDiagram, TheOffPagePageSetsTheOptionsOnOkAndTheMarkerFormatAtItsOwnOk) {
    COffPageConnectors& connectors = chart.GetOffPageConnectors();
    // A copy of the marker format, to compare with after the cancelled run.
    const CAttributeSet markerBefore = connectors.GetAttributes();
    RunSheet(kOffPagePage, [&](DialogAtHand& sheet) {
        sheet.Press(IDC_OFF_PAGE_ENABLED);
        sheet.Press(IDC_OFF_PAGE_NUMBERS);
        sheet.Press(IDC_OFF_PAGE_LABELS);
        // The options were pressed in the sheet, but the chart's connectors must not be turned on
        // before OK.
        EXPECT_FALSE(connectors.IsEnabled());
        // The sample marks its lines before OK.
        test::PumpMessages();
        EXPECT_TRUE(OffPagePage(sheet).GetSample()->GetLine(1).IsOffPageMarked());
        Screenshot(sheet, "format_diagram_off_page");
        // A cancelled marker format changes nothing; an accepted one at once.
        driver.Expect(0, [](DialogAtHand& marker) {
            // This answer and the next are given to a second sheet, opened from inside the first.
            // The button press returns when that sheet has closed, so the connectors can be
            // checked right after it.
            marker.Press(IDC_FILL_SOLID);
            marker.PressSheetButton(PSBTN_CANCEL);
        });
        sheet.Press(IDC_OFF_PAGE_MARKER_FORMAT);
        EXPECT_EQ(connectors.GetAttributes(), markerBefore);
        driver.Expect(0, [](DialogAtHand& marker) {
            EXPECT_EQ(marker.GetTitle(), "Format Off-Page Markers");
            marker.Press(IDC_FILL_PATTERN);
            marker.Select(IDC_FILL_PATTERNS, 4);
            marker.PressSheetButton(PSBTN_OK);
        });
        sheet.Press(IDC_OFF_PAGE_MARKER_FORMAT);
        // Checked while the diagram sheet is still open: the marker format is written at its own
        // OK, unlike the options, which wait for the outer one.
        EXPECT_EQ(connectors.GetAttributes().GetAttribute(Attribute::Pattern), 4);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_TRUE(connectors.IsEnabled());
    EXPECT_EQ(connectors.GetOptions().labelStyle, OffPageLabelStyle::Numbers);
    EXPECT_TRUE(connectors.GetOptions().showPageLabels);
}

// Markers turned on change the lines that run onto another page, and what rests on them: all of it is laid out before
// the sheet closes, in a step of its own after that of the lanes, so that Undo gives the page back as it was and Redo
// as the sheet left it.
TEST_F(FormatDiagram, OffPageMarkersTurnedOnAreLaidOutAtOnceAndUndoneWithTheSheet) {
    // The shapes stand twelve inches apart, so the line between them runs onto another page; that
    // is asserted below, because only such a line gets markers.
    CShape& from = AddShape(chart, Rect::FromSize({2 * kUnitsPerInch, kUnitsPerInch / 4}, {kUnitsPerInch, 600}));
    CShape& to = AddShape(chart, Rect::FromSize({14 * kUnitsPerInch, kUnitsPerInch / 4}, {kUnitsPerInch, 600}));
    CLine& line = AddLine(from, to);
    // The label is attached to the line's destination end, so it is one of the things that have to
    // move when markers change the line.
    CTextBlock& label = AddTextBlock(chart, {}, "Goods");
    {
        CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{label}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        line.AttachText(label, kTextAtDestination);
        edit.End();
    }
    ASSERT_TRUE(line.SpansPages());
    // Drops the steps of building the scene, so that the two steps below can only come from the
    // sheet.
    document.GetUndoManager().RemoveAll();
    const Bytes before = GetState(chart);
    RunSheet(kSizesPage, [&](DialogAtHand& sheet) {
        // The margin gives the lanes a change of their own, so the run has to make two steps: one
        // for the lanes and one for the markers.
        sheet.SetText(IDC_LANE_MARGIN, "0.5");
        sheet.SelectPage(kOffPagePage);
        sheet.Press(IDC_OFF_PAGE_ENABLED);
        sheet.PressSheetButton(PSBTN_OK);
    });
    ASSERT_TRUE(line.IsOffPageMarked());
    const Bytes after = GetState(chart);
    // Lays the chart out once more. If the sheet had left work undone, this call would do it and
    // the state would differ from `after`.
    chart.UpdateLayout(true);
    EXPECT_TRUE(IsSameState(GetState(chart), after)) << "nothing is left to lay out";
    // The markers were the later step, so the first Undo takes them off and the second gives back
    // the lane margin.
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(line.IsOffPageMarked());
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(CanUndo());
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetState(chart), after));
}

TEST_F(FormatDiagram, TheOffPageFontButtonsSetTheirFontsAtTheFontSheetsOkAndTheSampleShowsThem) {
    COffPageConnectors& connectors = chart.GetOffPageConnectors();
    // The two names are easy to mix up: `pageLabelBefore` is the marker font, and
    // `identifierBefore` is the label font that the first button edits.
    const CFontStyle pageLabelBefore = connectors.GetMarkerFontStyle();
    const CFontStyle identifierBefore = connectors.GetLabelFontStyle();
    RunSheet(kOffPagePage, [&](DialogAtHand& sheet) {
        const COffPageSample& sample = *OffPagePage(sheet).GetSample();
        // Markers have to be on in the sample, or the line end would have no marker whose width
        // could be measured.
        sheet.Press(IDC_OFF_PAGE_ENABLED);
        test::PumpMessages();
        const int markerBefore = sample.GetLine(0).GetEndMarkerBounds(LineEnd::Source).Width();
        EXPECT_GT(markerBefore, 0);
        driver.Expect(0, [](DialogAtHand& font) {
            font.SetText(IDC_FONT_SIZE, "20");
            font.PressSheetButton(PSBTN_OK);
        });
        sheet.Press(IDC_OFF_PAGE_LABEL_FONT);
        EXPECT_EQ(connectors.GetLabelFontStyle().size, PointsToSize(20));
        test::PumpMessages();
        // The label text in the marker grew to 20 points, so the marker must be wider; this shows
        // that the sample took the new font without being reopened.
        EXPECT_GT(sample.GetLine(0).GetEndMarkerBounds(LineEnd::Source).Width(), markerBefore);
        // A second run starts from the font it set; its Cancel changes nothing.
        driver.Expect(0, [](DialogAtHand& font) {
            EXPECT_EQ(font.GetItemText(IDC_FONT_SIZE), "20");
            font.SetText(IDC_FONT_SIZE, "30");
            font.PressSheetButton(PSBTN_CANCEL);
        });
        sheet.Press(IDC_OFF_PAGE_LABEL_FONT);
        driver.Expect(0, [](DialogAtHand& font) {
            font.Press(IDC_FONT_BOLD);
            font.PressSheetButton(PSBTN_OK);
        });
        sheet.Press(IDC_OFF_PAGE_MARKER_FONT);
        EXPECT_TRUE(driver.AllAnswered());
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    // The sheet's Cancel keeps what the font buttons did, each font a step of its own.
    EXPECT_EQ(connectors.GetLabelFontStyle().size, PointsToSize(20));
    EXPECT_EQ(connectors.GetMarkerFontStyle().bold, OnOff::On);
    // The second font sheet had only bold pressed, so the size of the marker font must be the old
    // one.
    EXPECT_EQ(connectors.GetMarkerFontStyle().size, pageLabelBefore.size);
    // Turning the markers on was an option of the outer sheet, so its Cancel dropped it while the
    // fonts stayed.
    EXPECT_FALSE(connectors.IsEnabled());
    // The steps come back in reverse order: first the bold marker font, then the label size.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(connectors.GetMarkerFontStyle().bold, pageLabelBefore.bold);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(connectors.GetLabelFontStyle().size, identifierBefore.size);
    // The font run that was cancelled made no step, so two Undos empty the list.
    EXPECT_FALSE(CanUndo());
}

TEST_F(FormatDiagram, TheOffPageSampleIsASceneOfItsOwnThatTheOptionsMark) {
    // Changes the document's own defaults, so the sample's shapes can be checked to start from
    // them.
    CAttributeSet& shapeDefaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    shapeDefaults.SetAttribute(Attribute::FillColor, kTeal);
    // Building the sample must not make another document the current one, so the pointer is
    // compared afterwards.
    CDocument* const current = GetGrovApp().GetCurrentDocument();
    const int objectsBefore = CountObjects();
    OffPageOptions options = chart.GetOffPageConnectors().GetOptions();
    options.enabled = false;
    // The sample follows later changes to `options` whenever Update is called, so it keeps hold of
    // this very object. `options` is declared first and therefore outlives it.
    COffPageSample sample{chart, options};
    EXPECT_EQ(GetGrovApp().GetCurrentDocument(), current);

    // Three shapes of the current class in the default format; both lines end at the one beyond the page edge, and
    // line B bends on its way there.
    ASSERT_EQ(sample.GetObjects().GetCount(), 5);
    const GUID& currentClass = chart.GetCurrentShapeClass()->GetShapeDefinition().GetShapeClass().GetGuid();
    int shapes = 0;
    for (const CDiagramObject& object : sample.GetObjects()) {
        if (const CShape* shape = object.AsShape()) {
            ++shapes;
            EXPECT_EQ(shape->GetShapeClass()->GetGuid(), currentClass);
            CAttributeSet attributes;
            shape->GetAttributes(attributes);
            // The attribute set gives a signed 32-bit value, so the unsigned colour is cast before
            // they are compared.
            EXPECT_EQ(attributes.GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
        }
    }
    EXPECT_EQ(shapes, 3);
    CLine& lineA = sample.GetLine(0);
    CLine& lineB = sample.GetLine(1);
    ASSERT_NE(lineA.GetConnectedObject(LineEnd::Destination), nullptr);
    // Both lines share the destination but not the source. Sharing one number later on depends on
    // this common end.
    EXPECT_EQ(lineA.GetConnectedObject(LineEnd::Destination), lineB.GetConnectedObject(LineEnd::Destination));
    EXPECT_NE(lineA.GetConnectedObject(LineEnd::Source), lineB.GetConnectedObject(LineEnd::Source));
    EXPECT_LT(lineA.GetFirstPoint().x, sample.GetPageEdge());
    EXPECT_GT(lineA.GetLastPoint().x, sample.GetPageEdge());
    // Four points are three segments, so the line has two bends.
    EXPECT_EQ(lineB.GetPoints().size(), 4U);
    EXPECT_FALSE(lineA.IsOffPageMarked());

    // Markers on: a number for each line; shared: one for both.
    options.enabled = true;
    // Changing the options alone does nothing to the scene; Update reads them and lays the markers
    // out anew.
    sample.Update();
    EXPECT_TRUE(lineA.IsOffPageMarked());
    EXPECT_TRUE(lineB.IsOffPageMarked());
    // Both lines must have a number before the two are compared, or two missing numbers could pass
    // for shared ones.
    ASSERT_TRUE(lineA.GetOffPageNumber() && lineB.GetOffPageNumber());
    EXPECT_NE(lineA.GetOffPageNumber(), lineB.GetOffPageNumber());
    options.shareNumbers = true;
    sample.Update();
    EXPECT_EQ(lineA.GetOffPageNumber(), lineB.GetOffPageNumber());
    // Drawn with its markers, the line must still lie within the frame.
    EXPECT_TRUE(sample.GetFrame().Contains(lineA.GetDrawBounds()));

    // The edited chart has neither the scene nor its numbers, and nothing to undo.
    EXPECT_EQ(CountObjects(), objectsBefore);
    // The numbers were given out in the sample's own scene, so the edited chart must still count
    // none.
    EXPECT_EQ(chart.GetOffPageConnectors().GetCount(), 0);
    EXPECT_FALSE(chart.GetOffPageConnectors().IsEnabled());
    EXPECT_FALSE(CanUndo());
}

TEST_F(FormatDiagram, TheDefaultsFontButtonEditsTheFontOfTheChosenKind) {
    const CFontStyle shapesBefore = chart.GetDefaultFontStyle(DefaultFont::Shape);
    const CFontStyle lanesBefore = chart.GetDefaultFontStyle(DefaultFont::Department);
    // Cancel comes first, while the defaults are untouched. After a run with OK, a Cancel that
    // wrongly wrote the same values could not be told from one that wrote nothing.
    for (const bool ok : {false, true}) {
        RunSheet(kDefaultsPage, [&](DialogAtHand& sheet) {
            // No kind is chosen when the page opens, so there is no font to edit yet. Lines have
            // none either; lanes have a font but no fill.
            EXPECT_FALSE(sheet.IsEnabled(IDC_DEFAULTS_FONT));
            sheet.Press(IDC_DEFAULTS_LINES);
            EXPECT_FALSE(sheet.IsEnabled(IDC_DEFAULTS_FONT));
            sheet.Press(IDC_DEFAULTS_LANES);
            EXPECT_TRUE(sheet.IsEnabled(IDC_DEFAULTS_FONT));
            EXPECT_FALSE(sheet.IsEnabled(IDC_DEFAULTS_FILL));
            driver.Expect(0, [](DialogAtHand& font) {
                font.SetText(IDC_FONT_SIZE, "22");
                font.PressSheetButton(PSBTN_OK);
            });
            sheet.Press(IDC_DEFAULTS_FONT);
            // The lanes' font sheet starts again from this page's edit.
            driver.Expect(0, [](DialogAtHand& font) {
                EXPECT_EQ(font.GetItemText(IDC_FONT_SIZE), "22");
                font.PressSheetButton(PSBTN_CANCEL);
            });
            sheet.Press(IDC_DEFAULTS_FONT);
            sheet.Press(IDC_DEFAULTS_SHAPES);
            driver.Expect(0, [](DialogAtHand& font) {
                font.Press(IDC_FONT_ITALIC);
                font.PressSheetButton(PSBTN_OK);
            });
            sheet.Press(IDC_DEFAULTS_FONT);
            EXPECT_TRUE(driver.AllAnswered());
            // The font sheet's OK has changed the page's copy only; the chart keeps its old style
            // until the outer OK.
            EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Department), lanesBefore);
            sheet.PressSheetButton(ok ? PSBTN_OK : PSBTN_CANCEL);
        });
        // Comparing with `ok` checks both runs in one line: the size must not be 22 after Cancel
        // and must be 22 after OK.
        EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Department).size == PointsToSize(22), ok);
        EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Shape).italic != shapesBefore.italic, ok);
        // The size of 22 was given to the lanes' font, so the shapes' font must change in its
        // italic alone.
        EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Shape).size, shapesBefore.size);
    }
}

TEST_F(FormatDiagram, TheDefaultsPageEditsCopiesThatOnlyTheSheetsOkWritesBack) {
    // A reference to the document's live defaults, so each later check reads their current state;
    // the copy below it keeps the first one.
    CAttributeSet& shapes = document.GetDefaultAttributes(DefaultAttributes::Shape);
    const CAttributeSet shapesBefore = shapes;
    // Nothing records the change as a step, but it is offered for saving.
    chart.SetModifiedFlag(false);
    // Cancel runs first, so that the defaults and the modified flag are seen untouched before the
    // run with OK writes them.
    for (const bool ok : {false, true}) {
        RunSheet(kDefaultsPage, [&](DialogAtHand& sheet) {
            EXPECT_FALSE(sheet.IsEnabled(IDC_DEFAULTS_FILL));
            EXPECT_FALSE(sheet.IsEnabled(IDC_DEFAULTS_LINE));
            sheet.Press(IDC_DEFAULTS_LINES);
            // Line objects have ends but no fill, so the buttons follow the chosen kind.
            EXPECT_FALSE(sheet.IsEnabled(IDC_DEFAULTS_FILL));
            EXPECT_TRUE(sheet.IsEnabled(IDC_DEFAULTS_LINE_ENDS));
            sheet.Press(IDC_DEFAULTS_SHAPES);
            EXPECT_TRUE(sheet.IsEnabled(IDC_DEFAULTS_EFFECTS));
            // The shapes' default number format is edited in its own dialog.
            driver.Expect(0, [](DialogAtHand& numbers) { numbers.Press(IDCANCEL); });
            sheet.Press(IDC_DEFAULTS_NUMBER_FORMAT);
            EXPECT_TRUE(driver.AllAnswered());
            Screenshot(sheet, "format_diagram_defaults");
            // A cancelled fill sheet leaves the copy; an accepted one changes it, but not yet the document.
            driver.Expect(0, [](DialogAtHand& fill) {
                fill.Press(IDC_FILL_GRADIENT);
                fill.PressSheetButton(PSBTN_CANCEL);
            });
            sheet.Press(IDC_DEFAULTS_FILL);
            driver.Expect(0, [](DialogAtHand& fill) {
                EXPECT_EQ(fill.GetTitle(), "Default Fill");
                fill.Press(IDC_FILL_PATTERN);
                // Pattern 6 is accepted in the fill sheet, which by itself changes just the page's
                // copy.
                fill.Select(IDC_FILL_PATTERNS, 6);
                fill.PressSheetButton(PSBTN_OK);
            });
            sheet.Press(IDC_DEFAULTS_FILL);
            // The live set is compared while the outer sheet is open, after one cancelled and one
            // accepted fill sheet.
            EXPECT_EQ(shapes, shapesBefore);
            sheet.PressSheetButton(ok ? PSBTN_OK : PSBTN_CANCEL);
        });
        EXPECT_EQ(shapes.GetAttribute(Attribute::FillKind) == static_cast<std::int32_t>(FillKind::Pattern), ok);
        EXPECT_EQ(shapes.GetAttribute(Attribute::Pattern) == 6, ok);
        // The flag was cleared before the loop, so it must still be off after Cancel and be set by
        // the OK that writes the defaults.
        EXPECT_EQ(document.IsModified(), ok);
    }
}

}  // namespace
}  // namespace ledgrove
