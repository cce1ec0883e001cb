// How commands reach the selection, when they are enabled, and how protection refuses them.
#include "command_test.h"
#include "core/diagramtypes/class_cmd_target.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/editing/commands/command_kinds.h"
#include "core/editing/selection/object_queries.h"
#include "core/ports/edit_dialog_port.h"
#include "core/text/editing/text_edit.h"

namespace ledgrove {
namespace {

using CommandRouting = CommandTest;

TEST_F(CommandRouting, EnablingFollowsWhatIsSelected) {
    CShape &a = AddShapeAt(0, 0, "Text"), &b = AddShapeAt(1), &c = AddShapeAt(2);
    CLine& line = AddLine(a, b);
    // The two closed graphics and the open path differ in what they can be used for: the closed
    // pair can be joined but not sliced, while a closed one with the open path can be sliced but
    // not joined.
    CTextBlock& closed = AddGraphic(CreateRectangle({100, 5000, 900, 5800}));
    CTextBlock& round = AddGraphic(CreateEllipse({100, 6000, 900, 6800}));
    CTextBlock& open = AddGraphic(CreatePolygon(std::array{Point{0, 5400}, Point{1000, 5500}}, false));
    using namespace cmd;
    // Each case names commands on both sides of a limit. Spacing is disabled for two shapes and
    // enabled for three. Aligning is disabled for one shape, and a line beside it does not count
    // as the second object, though it does for grouping.
    const struct {
        Objects selected;
        std::vector<CommandId> enabled, disabled;
    } cases[] = {
        {{}, {}, {kBringToFront, kDuplicate, kSnapObjectsToGrid, kUngroup}},
        {{&a},
         {kFitToText, kCenterOnPageAcross, kRotateLeft, kReplaceShape, kConvertToGraphic, kDuplicate},
         {kAlignLeft, kGroup, kUngroup, kMakeSameWidth, kReverseEnds, kMoveToLayer, kUngroupShape, kConvertToShape}},
        {{&b, &line}, {kGroup, kReverseEnds}, {kAlignLeft, kFitToText, kConvertToGraphic}},
        {{&a, &b}, {kAlignTop, kMakeSameHeight}, {kSpaceEvenlyDownEdges, kJoin, kConnectOpen}},
        {{&a, &b, &c}, {kSpaceEvenlyDownEdges}, {}},
        {{&closed}, {kConvertToShape}, {kConnectClosed, kJoin, kDisconnect, kUngroup}},
        {{&closed, &round}, {kJoin, kIntersect, kOutline, kConnectOpen, kMakeSameWidth}, {kSlice}},
        {{&closed, &open}, {kSlice, kConnectClosed}, {kJoin}},
    };
    for (const auto& [selected, enabled, disabled] : cases) {
        selection.DeselectAll();
        // Added one at a time, since Select takes a braced list and the case holds a vector.
        std::ranges::for_each(selected, [&](CDiagramObject* object) { selection.Add(*object); });
        for (const CommandId id : enabled)
            EXPECT_TRUE(IsEnabled(id)) << id << " with " << selected.size();
        for (const CommandId id : disabled)
            EXPECT_FALSE(IsEnabled(id)) << id << " with " << selected.size();
    }
}

TEST_F(CommandRouting, ProtectionRefusesEveryCommandOfTheSelection) {
    CShape &a = AddShapeAt(0), &b = AddShapeAt(1, 1);
    // The line is selected too, so that reversing ends has something to work on and its refusal
    // comes from the protection.
    Select({&a, &b, &AddLine(a, b)});
    // A selection of its own, apart from the chart's. Commands sent straight to it must be refused
    // as well, not just those that come through the chart.
    CSelection own{chart, SetOf({&a, &b})};

    document.SetProtectionPassword("secret");
    for (const CommandId id : {cmd::kAlignLeft, cmd::kGroup, cmd::kDuplicate, cmd::kReverseEnds, cmd::kSendToBack}) {
        EXPECT_FALSE(IsEnabled(id));
        EXPECT_FALSE(own.ExecuteCommand(id));
        ExpectNoChange(id);
    }
    CCmdUI undo{cmd::kUndo}, copy{cmd::kCopy};
    // The document answers for Undo although the command is disabled: handling the message and
    // enabling the command are two separate results. Copy changes nothing and stays enabled under
    // the same password.
    EXPECT_TRUE(document.OnCmdMsg(CommandMessage::Update(undo)));
    EXPECT_FALSE(undo.IsEnabled());
    document.OnCmdMsg(CommandMessage::Update(copy));
    EXPECT_TRUE(copy.IsEnabled());

    // Takes the document's protection off, so that the chart's own flag, set next, is shown to be
    // enough by itself.
    document.SetProtectionPassword(std::nullopt);
    EXPECT_TRUE(IsEnabled(cmd::kAlignLeft));
    chart.SetProtected(true);
    EXPECT_FALSE(IsEnabled(cmd::kAlignLeft));
}

TEST(EditingCommands, AreTwoHundredAndSeven) {
    int count = 0;
    // The counter is an int because a 16-bit one would wrap after 0xFFFF and the loop would not
    // end. Each true result adds one to the count.
    for (int id = 0; id <= 0xFFFF; ++id)
        count += IsEditingCommand(static_cast<CommandId>(id));
    EXPECT_EQ(count, 207);
    EXPECT_TRUE(IsEditingCommand(cmd::kPageSetup));
    EXPECT_FALSE(IsEditingCommand(cmd::kSelectAll));
}

TEST_F(CommandRouting, TheDiagramClassTakesTheCommandsOfItsLibrary) {
    // Stands in for the dialog and works on the list while it is open: it notes which list it was
    // given, checks that no entry's class counts as unused, and removes the first entry.
    struct Library : EditDialogPort {
        void ShowShapeLibrary(CShapeClassList& list) override {
            shown = &list;
            inUse = std::ranges::none_of(list.GetEntries(),
                                         [](const auto& entry) { return entry->GetShapeClass().IsUnused(); });
            list.RemoveEntry(*list.GetEntries().front());
        }
        CShapeClassList* shown = nullptr;
        bool inUse = false;
    } dialog;
    // Installed after the fixture's own dialogs, so this one receives the request for as long as
    // the test lasts.
    const ScopedPort<EditDialogPort> installed{dialog};
    AddShapeAt(0);
    CShapeClassList& library = chart.GetShapeClassList();
    const std::size_t entries = library.GetEntries().size();
    // The dialog takes the front entry without looking, so an empty library has to stop the test
    // here.
    ASSERT_GT(entries, 0U);

    EXPECT_TRUE(IsEnabled(cmd::kShapes));
    // An enabled command need not be one that can be run: this one opens a menu, so executing it
    // reports false. For the same reason it stays enabled under the password below, while the
    // library command does not.
    EXPECT_FALSE(chart.ExecuteCommand(cmd::kShapes)) << "a menu, not a command";
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kShapeLibrary));
    EXPECT_EQ(dialog.shown, &library);
    EXPECT_TRUE(dialog.inUse);
    EXPECT_EQ(library.GetEntries().size(), entries - 1);

    document.SetProtectionPassword("secret");
    EXPECT_FALSE(IsEnabled(cmd::kShapeLibrary));
    EXPECT_TRUE(IsEnabled(cmd::kShapes));
}

TEST_F(CommandRouting, AScriptsSelectionLeavesTheUsersAlone) {
    CShape &a = AddShapeAt(0), &b = AddShapeAt(1, 1), &c = AddShapeAt(2, 2);
    Select({&c});
    // Works on a and b while the user has c selected. Aligning moves b to the top of a and leaves
    // c where it is.
    CSelection own{chart, SetOf({&a, &b})};
    EXPECT_TRUE(own.ExecuteCommand(cmd::kAlignTop));
    EXPECT_EQ(b.GetBounds().top, a.GetBounds().top);
    EXPECT_NE(c.GetBounds().top, a.GetBounds().top);
    // Not every command works on such a selection: this one is refused, and the user's selection
    // still holds c alone.
    EXPECT_FALSE(own.ExecuteCommand(cmd::kDuplicate));
    EXPECT_EQ(ListOf(selection.GetObjects()), Objects{&c});
}

TEST_F(CommandRouting, OnlyACommandFromOutsideTheTextEndsItsEdit) {
    Select({&AddShapeAt(0, 0, "Text")});
    ASSERT_TRUE(BeginTextEdit(chart));
    // Bold belongs to the text, so the edit goes on. Asking whether a command is enabled must not
    // end the edit either, as that does not run anything.
    document.OnCmdMsg(CommandMessage::Execute(cmd::kBold));
    document.QueryCommand(cmd::kAlignLeft);
    EXPECT_TRUE(IsTextEditActive());
    // With one shape selected there is nothing to align, yet the request to run the command is
    // enough to end the edit.
    document.OnCmdMsg(CommandMessage::Execute(cmd::kAlignLeft));
    EXPECT_FALSE(IsTextEditActive());
}

using ObjectQueries = CommandTest;

TEST_F(ObjectQueries, BoundsStayInTheDrawingArea) {
    // An empty chart gives an empty rectangle.
    EXPECT_EQ(GetObjectsBounds(chart), Rect{});
    // Reaches 500 units to the left of the drawing area. That part is cut off, so the common left
    // edge is 0 and not -500; the other three edges come from the objects as they are.
    AddGraphic(CreateRectangle({-500, 200, 500, 700}));
    AddShape(Rect{2000, 2000, 3000, 2600});
    EXPECT_EQ(GetObjectsBounds(chart), (Rect{0, 200, 3000, 2600}));
}

TEST_F(ObjectQueries, ConnectedLinesAreChosenByTheirEnd) {
    CShape &a = AddShapeAt(0), &b = AddShapeAt(1), &c = AddShapeAt(2);
    // Seen from b, one line arrives and one leaves. The second also has the cause-and-effect
    // style, so it is expected in two of the narrower choices.
    CLine &in = AddLine(a, b), &out = AddLine(b, c, Side::Right, Side::Left, RoutingStyle::CauseAndEffect);
    const std::pair<ConnectedLines, Objects> cases[] = {{ConnectedLines::All, {&in, &out}},
                                                        {ConnectedLines::Outgoing, {&out}},
                                                        {ConnectedLines::Incoming, {&in}},
                                                        {ConnectedLines::CauseAndEffect, {&out}}};
    for (const auto& [which, expected] : cases) {
        // A new set for each case, because the function adds to the set it is given. The signed
        // std::ssize matches the count that is returned.
        CObjectSet lines;
        EXPECT_EQ(CollectConnectedLines(b, lines, which), std::ssize(expected));
        EXPECT_EQ(ListOf(lines), expected);
    }
}

}  // namespace
}  // namespace ledgrove
