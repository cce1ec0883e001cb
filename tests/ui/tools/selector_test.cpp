// The selector and the tool manager: what a click, a Shift-click, a band and the keys do to the selection, the
// handles that a press finds, and how tools take turns.
#include "core/lines/connections/connection.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/guides/guidelines.h"
#include "core/ports/text_editor_port.h"
#include "core/text/editing/text_edit.h"
#include "support/core/test_server.h"
#include "support/menu_chooser.h"
#include "tool_fixture.h"
#include "ui/common/context_menus.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/trackers/band_tracker.h"
#include "ui/tools/trackers/label_attach_tracker.h"

namespace ledgrove {
namespace {

// Simulates mouse and keyboard input on a chart with two shapes and checks the selection, the
// tracker stack and the undo list. The current tool sits at the bottom of the tracker stack, and a
// press that begins a gesture puts a tracker above it until the release; tests therefore look at
// the top of the stack while the button is down. Tests that click the same place twice wait past
// the double-click time in between, so that Windows does not join the clicks. The undo list starts
// empty, which lets a failing second Undo prove that a gesture was one step.
class Selector : public ToolTest {
protected:
    Selector() {
        // The member initializers below have already added both shapes when this body runs, so
        // clearing here leaves the undo list to the test's own actions.
        document.GetUndoManager().RemoveAll();
        Validate();
    }

    // Paints the invalid area at once and then empties the message queue, so that the next press
    // meets a view that has caught up with the chart.
    void Validate() {
        view->UpdateWindow();
        test::PumpMessages();
    }
    static Point Middle(const CDiagramObject& object) { return object.GetBounds().Center(); }

    // In inches, left covers 1 to 2 across and 1 to 1.5 down, and right covers 3 to 4 across at
    // the same height. That leaves a gap of one inch between them, and the empty point at 0.5, 3
    // is clear of both.
    CShape& left = AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}));
    CShape& right =
        AddShape(chart, Rect::FromSize({3 * kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}));
    /// Empty paper.
    const Point empty{kUnitsPerInch / 2, 3 * kUnitsPerInch};
};

TEST_F(Selector, AClickSelectsOneObjectShiftTogglesAndEmptyPaperClears) {
    Click(Middle(left));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&left}));
    Click(Middle(right), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&left, &right}));
    // A Shift-click on a selected object takes it out and starts nothing.
    Press(Middle(left), MK_SHIFT);
    // A press that began a drag or a band would have put its tracker on top; finding the tool
    // there shows that the press ended with the toggle.
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
    Release(Middle(left), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&right}));
    // A plain click on one of several makes it the only one.
    Click(Middle(left), MK_SHIFT);
    // The Shift-click before this put left back beside right, so two objects are selected and the
    // plain click has something to reduce.
    Click(Middle(right));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&right}));
    Click(empty);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(document.GetUndoManager().CanUndo()) << "selecting is no edit";
}

TEST_F(Selector, ABandSelectsWhatLiesWhollyInsideIt) {
    const Point from{kUnitsPerInch / 2, kUnitsPerInch / 2};
    // Through the right shape's middle: only the left one lies inside.
    const Point through{Middle(right).x, 2 * kUnitsPerInch};
    Press(from);
    EXPECT_NE(dynamic_cast<CSelectBandTracker*>(trackers->GetTop()), nullptr);
    // In inches the band now runs from 0.5, 0.5 to 3.5, 2. It contains left, which ends at 2, but
    // cuts right, which ends at 4.
    MoveTo(through);
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_rubber_band");
    Release(through);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&left}));
    // Edges touching from inside count.
    const Rect both = left.GetBounds().Hull(right.GetBounds());
    // The band ends exactly on the right and bottom edges of the right shape, so a strict
    // comparison would lose that shape.
    Drag(from, both.BottomRight());
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&left, &right}));
    // A click on paper is an empty band: it clears the selection.
    Click(empty);
    EXPECT_TRUE(Selected().empty());
    // With the right button held too, the band slides instead of growing.
    Press(from);
    MoveTo(from + Point{kUnitsPerInch, 0});
    // The first move made the band one inch wide. This second inch is travelled with both buttons
    // down, so the width must still be one inch and not two.
    MoveTo(from + Point{2 * kUnitsPerInch, 0}, MK_LBUTTON | MK_RBUTTON);
    const auto* band = dynamic_cast<CSelectBandTracker*>(trackers->GetTop());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->GetBand().Width(), kUnitsPerInch);
    Release(from + Point{2 * kUnitsPerInch, 0});
}

TEST_F(Selector, ARightClickSelectsTheObjectAndAsksForTheContextMenuAtTheRelease) {
    Click(Middle(left));
    frame.messages.clear();
    // The press alone moves the selection from left to right; the menu waits for the button to
    // come up.
    test::SendMouse(ViewWindow(), WM_RBUTTONDOWN, Client(Middle(right)), MK_RBUTTON);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&right}));
    {
        // The chooser must exist before the button comes up, since an open menu runs its own
        // message loop and the call would not come back until something closed it.
        const test::MenuChooser closer{0};
        test::SendMouse(ViewWindow(), WM_RBUTTONUP, Client(Middle(right)));
        EXPECT_FALSE(closer.GetItems().empty()) << "the shape's menu opened";
    }
    EXPECT_EQ(view->GetLastContextMenu(), context_menu::kViewShape);
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
}

TEST_F(Selector, APressFindsTheHandlesAndTheFrameBandOfASelectedShape) {
    Click(Middle(left));
    Validate();
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_selection_handles");
    // The handles keep a fixed size on the screen, so the distances below are counted in pixels
    // and turned into chart units.
    const int pixel = UnitsPerPixel();
    const Rect bounds = left.GetBounds();
    struct Case {
        Point at;
        std::optional<int> code;
    };
    const int grown = 8 * pixel;  // the handles sit on the outline grown by their half-size
    // The codes checked are 0 at the top left, 1 at the top middle, 4 at the right middle and 7 at
    // the bottom right. The fourth case presses 7 pixels beyond the centre of its handle, still
    // within the half-size of 8. The band cases lie 0.3 inch along the top edge, between the
    // corner handle and the middle one: 10 pixels out is under two half-sizes, or 16, and 20 is
    // beyond it. The centre of the shape belongs to no handle.
    const std::vector<Case> cases{
        {{bounds.left - grown, bounds.top - grown}, 0},
        {{bounds.Center().x, bounds.top - grown}, 1},
        {{bounds.right + grown, bounds.bottom + grown}, 7},
        {{bounds.right + grown + 7 * pixel, bounds.Center().y}, 4},
        // Less than two half-sizes outside the outline and off the handles: the frame band.
        {{bounds.left + 3 * kUnitsPerInch / 10, bounds.top - 10 * pixel}, handle_codes::kFrameBand},
        {{bounds.left + 3 * kUnitsPerInch / 10, bounds.top - 20 * pixel}, std::nullopt},
        {bounds.Center(), std::nullopt},
    };
    for (const Case& test : cases) {
        const auto hit = CurrentTool()->HitTestHandles(*view, test.at);
        // A miss is turned into an empty optional, so that hits and misses go through the same
        // comparison.
        EXPECT_EQ(hit ? std::optional{hit->code} : std::nullopt, test.code) << test.at.x << "," << test.at.y;
        if (hit) {
            EXPECT_EQ(hit->object, &left);
        }
    }
}

TEST_F(Selector, APressJustOutsideAnUnselectedShapeSelectsAndDragsIt) {
    const Rect bounds = left.GetBounds();
    // This is the 10 pixel distance that finds the frame band of a selected shape, but here
    // nothing is selected yet, so the press has to find the shape itself.
    const Point near{bounds.left + kUnitsPerInch / 4, bounds.top - 10 * UnitsPerPixel()};
    // One gesture both selects and moves: the bounds must shift by exactly the inch that the
    // pointer travelled, with the size unchanged.
    Drag(near, near + Point{0, kUnitsPerInch});
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&left}));
    EXPECT_EQ(left.GetBounds(), bounds.Translated({0, kUnitsPerInch}));
}

TEST_F(Selector, AClickBesideALineWithinItsToleranceSelectsIt) {
    CLine& line = AddLine(left, right);
    Validate();
    const Point middle = line.GetBounds().Center();
    // The shapes stand at the same height, so a vertical offset leads away from the line, once
    // below it and once above.
    for (const int pixels : {0, 3, -3}) {
        // Clearing first makes each pass prove its own click; otherwise the line would still be
        // selected from the pass before.
        Click(empty);
        Click(middle + Point{0, pixels * UnitsPerPixel()});
        EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&line})) << pixels << " pixels off";
        PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    }
    // Farther than an eighth of an inch is paper.
    Click(empty);
    // A quarter of an inch is twice the tolerance, so this click counts as paper and also clears
    // what was selected.
    Click(middle + Point{0, kUnitsPerInch / 4});
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Selector, RepeatedClicksGoDownThroughStackedObjects) {
    // An object without text above the shape: a second click on a selected text would edit it instead.
    const ScopedComClass swatches = Swatch::Register();
    // Shifted by a quarter inch, the swatch covers 1.25 to 2.25 inches across and the shape 1 to
    // 2. The shared point at 1.875 therefore lies in both.
    COleObject& above = AddSwatch(chart, left.GetBounds().Translated({kUnitsPerInch / 4, 0}));
    const Point shared = Point{left.GetBounds().right - kUnitsPerInch / 8, left.GetBounds().Center().y};
    Click(shared);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{static_cast<CDiagramObject*>(&above)}));
    // Without the pause the second click at the same point could arrive as a double-click and not
    // as a step down the stack.
    PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    Click(shared);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&left}));
}

TEST_F(Selector, EscapeEndsAToolAndDeleteRemovesTheSelectionUnlessTheChartIsProtected) {
    Click(Middle(left));
    document.SetProtectionPassword("");
    KeyDown(VK_DELETE);
    KeyUp(VK_DELETE);
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 2U);
    // An empty optional lifts the protection. The refused Delete left the selection as it was, so
    // the same key now removes left without another click.
    document.SetProtectionPassword(std::nullopt);
    KeyDown(VK_DELETE);
    KeyUp(VK_DELETE);
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape), (std::vector<CDiagramObject*>{&right}));

    // Escape in a sub-mode goes back to the plain selector.
    auto* selector = dynamic_cast<CSelectorTool*>(CurrentTool());
    ASSERT_NE(selector, nullptr);
    selector->SetMode(SelectorMode::Line, true);
    EXPECT_EQ(selector->GetKind(), ToolKind::SelectorLine);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    // The kind is read through the pointer taken before Escape: the key changes the mode of the
    // same selector, even for a mode that was set to stay.
    EXPECT_EQ(selector->GetKind(), ToolKind::Selector);
}

TEST_F(Selector, TheManagerMakesAFreshSelectorAndDropsAToolWithoutADiagramView) {
    CTool* first = CurrentTool();
    // Setting no tool never leaves the manager empty: it puts a new plain selector in place, and
    // the stack then holds that one tracker.
    tools->SetTool(nullptr);
    EXPECT_NE(CurrentTool(), first);
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
    EXPECT_EQ(trackers->GetCount(), 1) << "the previous tool left the stack";

    // A tool that ends itself: the view sends Finished and the frame returns to the selector.
    tools->ResetTool(SelectorMode::Text, false);
    EXPECT_EQ(CurrentTool()->GetKind(), ToolKind::SelectorText);
    frame.SendMessage(WM_COMMAND, tool_commands::kFinished, 0);
    test::PumpMessages();
    EXPECT_EQ(CurrentTool()->GetKind(), ToolKind::Selector);

    activeViews->SetActiveView(nullptr);
    const CTool* kept = CurrentTool();
    // With no active view the new tool has nothing to work on, so the manager drops it; the old
    // tool stays current and the stack does not grow.
    tools->UseTool<CSelectorTool>();
    EXPECT_EQ(CurrentTool(), kept);
    EXPECT_EQ(trackers->GetCount(), 1);
    activeViews->SetActiveView(view);
}

TEST_F(Selector, TheShapeAndTextButtonsArePressedWhileTheirToolIsOnAndTheSelectorsWhileAModeStays) {
    // As the frame asks for a bar button's state: the view with its tools first, then the frame's manager.
    const auto pressed = [&](CommandId id) {
        CCmdUI ui{id};
        // OnCmdMsg returns true when a target has handled the update, so the frame is asked only
        // for what the view leaves open.
        if (!view->OnCmdMsg(CommandMessage::Update(ui)))
            frame.OnCmdMsg(CommandMessage::Update(ui));
        return ui.GetCheck() == CheckState::Checked;
    };
    const auto expect = [&](bool selector, bool shape, bool text, std::string_view state) {
        EXPECT_EQ(pressed(tool_commands::kSelectorTool), selector) << state;
        EXPECT_EQ(pressed(tool_commands::kShapeTool), shape) << state;
        EXPECT_EQ(pressed(tool_commands::kTextTool), text) << state;
    };
    expect(false, false, false, "the plain selector");
    for (const bool staying : {false, true}) {
        // The shape button is pressed in both passes; the selector button joins it only when the
        // mode stays after use.
        tools->ResetTool(SelectorMode::Shape, staying);
        expect(staying, true, false, staying ? "a shape mode that stays" : "a shape mode for one shape");
    }
    frame.SendMessage(WM_COMMAND, tool_commands::kTextTool, 0);
    expect(false, false, true, "the text mode");
    tools->ResetTool(SelectorMode::Line, true);
    // Line mode has no button among the three, so its staying shows on the selector button alone.
    expect(true, false, false, "the line mode that stays");
    frame.SendMessage(WM_COMMAND, tool_commands::kFinished, 0);
    test::PumpMessages();
    expect(false, false, false, "the selector back");
}

TEST_F(Selector, ADragFromInsideASelectedShapeToOutsideItDrawsAConnectorFromItAsOneStep) {
    // The shape can hold editable text, so a click on it while it is selected could begin an edit;
    // the drag has to win over that.
    ASSERT_TRUE(left.HasCapability(Capability::EditableText));
    Click(Middle(left));
    PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    const Rect before = left.GetBounds();
    const int count = chart.GetObjectCount();
    Drag(Middle(left), Middle(right), 0, 6);
    EXPECT_EQ(left.GetBounds(), before) << "the shape stays where it is";
    ASSERT_EQ(chart.GetObjectCount(), count + 1);
    const CLine* drawn = nullptr;
    // The chart held no line before the drag, so a line found here is the one that was drawn.
    for (CDiagramObject& object : chart.GetAllObjects().GetObjects()) {
        if (object.AsLine())
            drawn = object.AsLine();
    }
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetConnectedObject(LineEnd::Source), &left);
    EXPECT_EQ(drawn->GetConnectedObject(LineEnd::Destination), &right);
    EXPECT_EQ(CTracker::GetCurrent(), CurrentTool()) << "the connector ended at the release";
    EXPECT_EQ(CurrentTool()->GetKind(), ToolKind::Selector) << "and line mode with it";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(chart.GetObjectCount(), count);
    EXPECT_FALSE(Undo());
}

/// Keeps how the last editor was asked to open.
class OpenedEditors final : public TextEditorPort {
public:
    bool OpenEditor(CChart&, CRichText&, const Rect&, COLORREF, bool byClick) override {
        startedByClick = byClick;
        return true;
    }
    // Stays empty until an editor is asked for, which keeps "never opened" apart from "opened, but
    // not by a click".
    std::optional<bool> startedByClick;

private:
    // Declared last, so it is destroyed first and the port is withdrawn before the flag it writes
    // to is gone.
    ScopedPort<TextEditorPort> m_installed{*this};
};

TEST_F(Selector, ASecondClickOnASelectedTextBeginsEditingOnTheReleaseAndADragStillMovesIt) {
    OpenedEditors editors;
    CTextBlock& text = AddTextBlock(chart, {kUnitsPerInch, 3 * kUnitsPerInch}, "Notes on the order and its delivery");
    document.GetUndoManager().RemoveAll();
    Validate();
    // Off the middle, where a free text has its attach handle.
    const auto inside = [&text] {
        // The bounds are read anew on every call, so the point follows the text after the drag. It
        // lies a sixth of the width in from the left edge: 100 units for a text 600 wide.
        const Rect bounds = text.GetBounds();
        return Point{bounds.left + bounds.Width() / 6, bounds.Center().y};
    };
    Click(inside());
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&text}));
    EXPECT_FALSE(IsTextEditActive()) << "the first click only selects";
    PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    const Rect before = text.GetBounds();
    // This press lands on a text that is already selected, just like the later click that opens
    // the editor. Whether it means a move or an edit is open until the pointer moves or the button
    // comes up.
    Drag(inside(), inside() + Point{kUnitsPerInch / 2, 0});
    EXPECT_EQ(text.GetBounds(), before.Translated({kUnitsPerInch / 2, 0}));
    EXPECT_FALSE(IsTextEditActive());
    PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    Click(inside());
    EXPECT_TRUE(IsTextEditActive());
    // The editor is asked to place the caret where the text was pressed.
    EXPECT_EQ(editors.startedByClick, std::optional{true});
    EndTextEdit();
}

}  // namespace
}  // namespace ledgrove

namespace ledgrove {
namespace {

TEST_F(Selector, DraggingATextsAttachHandleOntoAShapeTiesItThereAsOneStep) {
    CTextBlock& text = AddTextBlock(chart, {kUnitsPerInch, 3 * kUnitsPerInch}, "Label");
    document.GetUndoManager().RemoveAll();
    Validate();
    // Near the corner the click selects the text without touching the attach handle, which sits at
    // the centre.
    Click(text.GetBounds().TopLeft() + Point{10, 10});
    ASSERT_EQ(Selected(), (std::vector<CDiagramObject*>{&text}));
    PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    const Point handle = text.GetPosition().GetCenterPt();
    Press(handle);
    EXPECT_NE(dynamic_cast<CLabelAttachTracker*>(trackers->GetTop()), nullptr);
    // The pointer passes through a point a quarter inch right of the middle, which is still inside
    // the shape since half its width is half an inch.
    MoveTo(Middle(right) + Point{kUnitsPerInch / 4, 0});
    MoveTo(Middle(right));
    Release(Middle(right));
    EXPECT_TRUE(text.IsAttached());
    EXPECT_EQ(&text.GetHostConnection()->GetHost(), &right);
    // The step goes by the name Connect; the text is that of the menu item, with its mnemonic and,
    // after the tab, its shortcut.
    EXPECT_EQ(document.GetUndoManager().GetUndoText(), "&Undo Connect\tCtrl+Z");
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(text.IsAttached());
    EXPECT_FALSE(Undo());
}

}  // namespace
}  // namespace ledgrove
