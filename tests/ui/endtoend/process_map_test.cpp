// A process map drawn as a person draws one: tools chosen on their bars with the pointer, shapes placed by clicks,
// their texts typed, a right-angle connector dragged between them, the map saved through the Save As dialog, and the
// saved file read again.
#include <map>

#include <gmock/gmock.h>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "person.h"
#include "platform/controls/bars/bar_window.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The bar buttons of the shape that the next drag draws, and of the connector: a rectangle and a right-angle line
/// unless another is chosen.
constexpr CommandId kShapesTool = 36105;
constexpr CommandId kConnectorTool = 32821;
constexpr CommandId kSelectorTool = 32771;
constexpr int kInch = kUnitsPerInch;

/// The middle of the image of a visible bar button of the command, on the screen (left of the arrow of a button
/// with a drop-down part).
std::optional<Point> ButtonOf(HWND frame, CommandId command) {
    CFrameCommandBars* bars = CFrameCommandBars::FindForFrame(frame);
    if (!bars)
        return std::nullopt;
    for (const std::unique_ptr<CBarWnd>& bar : bars->GetBars()) {
        const std::optional<int> index = bar->FindByCommandID(command);
        if (!index || !::IsWindowVisible(bar->GetHwnd()))
            continue;
        const Rect rect = bar->GetItem(*index).GetRect();
        if (rect.IsEmpty())
            continue;
        POINT middle{rect.left + rect.Height() / 2, rect.Center().y};
        ::ClientToScreen(bar->GetHwnd(), &middle);
        return FromWin32(middle);
    }
    return std::nullopt;
}

Point Screen(const CGrovView& view, Point logical) {
    POINT point = ToWin32(view.LogicalToClient(logical));
    ::ClientToScreen(view.GetSafeHwnd(), &point);
    return FromWin32(point);
}

/// The texts of the chart's shapes, each with where the shape is.
std::map<std::string, Rect> ShapeTexts(const CChart& chart) {
    std::map<std::string, Rect> texts;
    for (CDiagramObject& object : chart.GetAllObjects().GetObjects()) {
        const CShape* shape = object.AsShape();
        const CRichText* area = shape ? shape->GetTextArea(0) : nullptr;
        if (area)
            texts.emplace(area->GetText(), shape->GetBounds());
    }
    return texts;
}

TEST(ProcessMap, ShapesDrawnTypedAndConnectedWithTheRealInputAreSavedThroughSaveAsAndReadBack) {
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    const HWND frame = editor.GetMainFrame().GetSafeHwnd();
    test::PumpMessages();
    ASSERT_TRUE(test::BringToFront(frame));
    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    ASSERT_EQ(documents.size(), 1U) << "a new diagram opens with the editor";
    CGrovDoc& document = *documents.front();
    CGrovView* view = nullptr;
    for (CView* each : document.GetViews())
        view = view ? view : dynamic_cast<CGrovView*>(each);
    ASSERT_NE(view, nullptr);
    const std::optional<Point> rectangleTool = ButtonOf(frame, kShapesTool);
    const std::optional<Point> connectorTool = ButtonOf(frame, kConnectorTool);
    const std::optional<Point> selector = ButtonOf(frame, kSelectorTool);
    ASSERT_TRUE(selector) << "no Selector Tool button shows";
    ASSERT_TRUE(rectangleTool) << "no Shapes button shows";
    ASSERT_TRUE(connectorTool) << "no Connector Line Tool button shows";

    const Rect order = Rect::FromSize({kInch, kInch}, {kInch, kInch / 2});
    // Both well inside the new diagram's window, beside the docked palettes, whatever the bars' sizes.
    const Rect ship = Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2});
    for (const Rect& bounds : {order, ship}) {
        RECT client{};
        ::GetClientRect(view->GetSafeHwnd(), &client);
        ASSERT_TRUE(::PtInRect(&client, ToWin32(view->LogicalToClient(bounds.Center())))) << "the view is too small";
    }
    const std::string path = test::TempPath("map.gro");
    const test::DialogsLeftToThePerson dialogs;
    const bool saved = test::ActWhilePumping(
        [&] {
            for (const auto& [bounds, text] : {std::pair{order, "Order"}, std::pair{ship, "Ship"}}) {
                test::ClickAt(*rectangleTool);
                // A click places the shape, of its usual size, about the point.
                test::ClickAt(Screen(*view, bounds.Center()));
                test::PressKeysOf({VK_F2});
                test::TypeCharacters(text);
                // The drawing tool stays chosen; the selector's button ends the text's edit and the drawing.
                test::ClickAt(*selector);
            }
            test::ClickAt(*connectorTool);
            test::DragAlong(Screen(*view, order.Center()), Screen(*view, ship.Center()));
            test::PressKeysOf({VK_CONTROL, 'S'});
            if (test::WaitForOwnWindowOfClass("#32770")) {
                test::TypeCharacters(path);
                test::PressKeysOf({VK_RETURN});
            }
        },
        [&] { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && !document.IsModified(); });
    test::TakeScreenshot(frame, "process_map_drawn");
    const std::map<std::string, Rect> drawn = ShapeTexts(document.GetChart(0));
    ASSERT_THAT(drawn, testing::ElementsAre(testing::Key("Order"), testing::Key("Ship")));
    // Where the pointer clicked, give or take what the grid's snapping adds.
    for (const auto& [text, wanted] : {std::pair{"Order", order}, std::pair{"Ship", ship}}) {
        EXPECT_NEAR(drawn.at(text).Center().x, wanted.Center().x, kInch / 8) << text;
        EXPECT_NEAR(drawn.at(text).Center().y, wanted.Center().y, kInch / 8) << text;
    }
    EXPECT_EQ(ObjectsOf(document.GetChart(0), ObjectType::Line).size(), 1U) << "the connector";
    ASSERT_TRUE(saved) << "not saved as " << path;
    test::CloseDiscardingChanges(frame);

    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(ShapeTexts(reopened.GetChart(0)), drawn) << "the shapes as they were, where they were";
    const std::vector<CDiagramObject*> lines = ObjectsOf(reopened.GetChart(0), ObjectType::Line);
    ASSERT_EQ(lines.size(), 1U);
    const CLine& connector = *lines.front()->AsLine();
    ASSERT_NE(connector.GetConnectedObject(LineEnd::Source), nullptr);
    ASSERT_NE(connector.GetConnectedObject(LineEnd::Destination), nullptr);
    EXPECT_EQ(connector.GetConnectedObject(LineEnd::Source)->GetText(), "Order") << "joined as it was drawn";
    EXPECT_EQ(connector.GetConnectedObject(LineEnd::Destination)->GetText(), "Ship");
}

}  // namespace
}  // namespace ledgrove
