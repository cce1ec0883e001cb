// The Shapes bar: the buttons of a library's shown entries in the Drawing bar's Shapes item, the others in the Shapes
// bar that drops down from it, the pictures of their shapes, and a press that starts the shape tool.
#include <gmock/gmock.h>

#include <commctrl.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/diagramtypes/class_cmd_target.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/framework/menu_item_images.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/bars/command_bars.h"
#include "ui/palettes/shape_bar_command.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/tool_manager.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

constexpr UINT kDrawingBar = 61233;

TEST(ShapeIcon, TheLongerSideOfTheBoxCrossesTheIconAroundItsCentre) {
    const struct {
        Size box;
        Rect place;
    } cases[] = {
        {{2000, 1000}, {1, 4, 15, 11}},  // wider: columns 1 to 14
        {{1000, 2000}, {5, 1, 11, 14}},  // higher: rows 1 to 13
        {{1440, 1440}, {2, 1, 14, 14}},  // the quotient first: 13 / 1440 * 1440 falls short of 13
        {{1000, 0}, {1, 7, 15, 8}},      // a class of no height is still drawn
        {{0, 0}, {2, 1, 15, 14}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ShapeIconPlace(each.box), each.place) << each.box.cx << " x " << each.box.cy;
}

class ShapesBar : public Palettes {
protected:
    void SetUp() override {
        Start();
        chart = view()->GetChart();
        library = &chart->GetShapeClassList();
        for (const char* name : {"Decision", "Terminator"}) {
            const std::unique_ptr<CShapeDataObject> data = host()->GetPaletteAt(0)->FindShapeData(name);
            ASSERT_NE(data, nullptr) << name;
            const Ref<CShapeLibEntry> entry = EntryFromDataObject(*data->GetDataObject());
            ASSERT_TRUE(entry);
            added.push_back(&library->AddEntry(*entry));
        }
        added[0]->SetShown(false);
        added[1]->SetShown(true);
        bars = CommandBarsOf(frame().GetSafeHwnd());
        ASSERT_NE(bars, nullptr);
        drawing = bars->FindByID(kDrawingBar);
        ASSERT_NE(drawing, nullptr);
        drawing->Show(true);
        Update();
    }

    void Update() {
        frame().OnIdleUpdateCmdUI();
        test::PumpMessages();
    }
    CBarItem& ShapesItem() const { return drawing->GetItem(*drawing->FindByCommandID(cmd::kShapes)); }
    CommandId CommandOf(const CShapeLibEntry& entry) const {
        const CDynamicCommand* command = library->FindBarCommand(&entry);
        return command ? command->GetId() : 0;
    }
    /// The commands of the library's entries that are shown, or of the others, in library order.
    std::vector<CommandId> Commands(bool shown) const {
        std::vector<CommandId> ids;
        for (const Ref<CShapeLibEntry>& entry : library->GetEntries()) {
            if (entry->IsShown() == shown)
                ids.push_back(CommandOf(*entry));
        }
        return ids;
    }
    static std::vector<CommandId> Ids(const CBarItemList& items) {
        std::vector<CommandId> ids;
        for (const CBarItemRef& item : items)
            ids.push_back(item->IsSeparator() ? 0 : item->GetCommandId());
        return ids;
    }
    void Press(const CBarItem& button, UINT down = WM_LBUTTONDOWN) const {
        const Point at = button.GetRect().Center();
        test::SendMouse(drawing->GetHwnd(), down, at, MK_LBUTTON);
        test::SendMouse(drawing->GetHwnd(), WM_LBUTTONUP, at);
        test::PumpMessages();
    }

    CChart* chart = nullptr;
    CShapeClassList* library = nullptr;
    std::vector<CShapeLibEntry*> added;
    CFrameCommandBars* bars = nullptr;
    CBarWnd* drawing = nullptr;
};

TEST_F(ShapesBar, TheItemHoldsTheShownEntriesAndTheShapesBarTheOthers) {
    const std::vector<CommandId> shown = Commands(true);
    ASSERT_GE(shown.size(), 2U);
    EXPECT_THAT(shown, testing::Not(testing::Contains(0))) << "every shown entry has a command of its own";
    EXPECT_EQ(Ids(ShapesItem().GetGroupItems()), shown);
    CBarWnd* others = bars->FindByID(cmd::kShapes);
    ASSERT_NE(others, nullptr);
    std::vector<CommandId> rest = Commands(false);
    ASSERT_EQ(rest, std::vector<CommandId>{CommandOf(*added[0])});
    rest.insert(rest.end(), {0, cmd::kShapeLibrary});
    EXPECT_EQ(Ids(others->GetItems()), rest);
    test::TakeScreenshot(drawing->GetHwnd(), "shapes-item");

    // Shown, the entry moves from the Shapes bar to the item; the bar then holds only the library's button.
    added[0]->SetShown(true);
    Update();
    EXPECT_EQ(Ids(ShapesItem().GetGroupItems()), Commands(true));
    EXPECT_EQ(Ids(others->GetItems()), std::vector<CommandId>{cmd::kShapeLibrary});

    // An entry that leaves the library takes its button with it.
    const CommandId gone = CommandOf(*added[0]);
    ASSERT_TRUE(library->RemoveEntry(*added[0]));
    EXPECT_THAT(Ids(ShapesItem().GetGroupItems()), testing::Not(testing::Contains(gone)));
    EXPECT_EQ(FindDynamicCommand(gone), nullptr);

    // An update from anything but a bar item only enables the command.
    const std::vector<CommandId> before = Ids(ShapesItem().GetGroupItems());
    CCmdUI ui{cmd::kShapes};
    ui.Enable(false);
    EXPECT_TRUE(chart->GetDiagramClass().GetCommandTarget().OnCmdMsg(CommandMessage::Update(ui)));
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(Ids(ShapesItem().GetGroupItems()), before);
}

TEST_F(ShapesBar, AButtonShowsItsShapeAndStartsTheShapeToolWithItsEntry) {
    CShapeLibEntry& terminator = *added[1];
    const auto* command = dynamic_cast<const CShapeBarCommand*>(library->FindBarCommand(&terminator));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetTip(), "Terminator");
    const std::optional<CommandImage> image = command->GetImage();
    ASSERT_TRUE(image);
    {
        // The mask lets the bar show through around the shape, and not in its middle.
        const BitmapCanvas canvas{CShapeBarCommand::kImageSize, RGB(255, 0, 0)};
        ASSERT_TRUE(ImageList_Draw(image->list, image->index, canvas, 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.GetPixel({0, 0}), RGB(255, 0, 0));
        EXPECT_NE(canvas.GetPixel({8, 7}), RGB(255, 0, 0));
    }

    const CBarItemList buttons = ShapesItem().GetGroupItems();
    const auto found = std::ranges::find(buttons, command->GetId(), &CBarItem::GetCommandId);
    ASSERT_NE(found, buttons.end());
    Press(**found);
    CToolManager* tools = ToolManagerOf(frame().GetSafeHwnd());
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(IsToolOfKind(tools->GetCurrentTool(), ToolKind::SelectorShape));
    ASSERT_NE(chart->GetCurrentShapeClass(), nullptr);
    EXPECT_EQ(&chart->GetCurrentShapeClass()->GetShapeDefinition(), &terminator);
    Update();
    for (const CBarItemRef& button : buttons) {
        EXPECT_EQ(button->GetCheck() == CheckState::Checked, button == *found)
            << "only the button of the shape being drawn is checked";
    }
    const auto* selector = dynamic_cast<const CSelectorTool*>(tools->GetCurrentTool());
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(selector->IsSticky()) << "a click draws one shape";
    test::TakeScreenshot(drawing->GetHwnd(), "shapes-item-checked");

    Press(**found, WM_LBUTTONDBLCLK);
    selector = dynamic_cast<const CSelectorTool*>(tools->GetCurrentTool());
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->IsSticky()) << "a double click draws shapes until another tool is chosen";

    // With the selector the button has no check mark, though its entry is still the current shape.
    tools->SetTool(nullptr);
    Update();
    EXPECT_EQ((*found)->GetCheck(), CheckState::Unchecked);
}

TEST_F(ShapesBar, AButtonsPictureFollowsItsEntrysFormatInMenusTooAndOnePictureIsKeptOnce) {
    CShapeLibEntry& terminator = *added[1];
    auto* command = dynamic_cast<CShapeBarCommand*>(library->FindBarCommand(&terminator));
    ASSERT_NE(command, nullptr);
    const auto middleOf = [&](const CommandImage& image) {
        const BitmapCanvas canvas{CShapeBarCommand::kImageSize, RGB(255, 255, 255)};
        ImageList_Draw(image.list, image.index, canvas, 0, 0, ILD_TRANSPARENT);
        return canvas.GetPixel({8, 7});
    };
    const auto menuMiddleOf = [&] {
        const CTPopupMenu menu = CTPopupMenu::FromCommands(std::array{command->GetId()});
        const HBITMAP bitmap = GetMenuItemImage(menu.GetHMENU(), 0);
        if (!bitmap)
            return std::uint32_t{0};
        DIBSECTION section{};
        ::GetObjectA(bitmap, sizeof section, &section);
        const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
        const int row = section.dsBmih.biHeight < 0 ? 7 : section.dsBm.bmHeight - 1 - 7;
        return *reinterpret_cast<const std::uint32_t*>(bits + row * section.dsBm.bmWidthBytes + 8 * 4) & 0xFFFFFF;
    };
    const std::optional<CommandImage> before = command->GetImage();
    ASSERT_TRUE(before);
    const COLORREF middleBefore = middleOf(*before);
    const std::uint32_t menuBefore = menuMiddleOf();

    // A new fill, as the Shape Library's format gives it, draws the button and its menu item anew.
    terminator.GetAttributes().SetAttribute(Attribute::FillKind, FillKind::Solid);
    terminator.GetAttributes().SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(RGB(0, 0, 255)));
    command->RenderImage();
    const std::optional<CommandImage> blue = command->GetImage();
    ASSERT_TRUE(blue);
    EXPECT_EQ(middleOf(*blue), RGB(0, 0, 255));
    EXPECT_NE(middleOf(*blue), middleBefore);
    EXPECT_EQ(menuMiddleOf(), 0xFFU) << "the menu shows the new picture, blue in 0xRRGGBB";
    EXPECT_NE(menuMiddleOf(), menuBefore);

    // The same picture again is the same image, and the same one in menus: every window's buttons share them.
    terminator.GetAttributes().SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(RGB(0, 0, 255)));
    command->RenderImage();
    EXPECT_EQ(command->GetImage()->list, blue->list);
    EXPECT_EQ(command->GetImage()->index, blue->index);
    const auto* other = dynamic_cast<const CShapeBarCommand*>(library->FindBarCommand(added[0]));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetImage()->list, blue->list) << "one list holds the pictures of every button";
    EXPECT_NE(other->GetImage()->index, blue->index) << "another shape has a picture of its own";
}

/// The text that the bar gives its tip control for the Shapes item's arrow, as the control asks it when it shows.
std::string ArrowTipText(const CBarWnd& bar, int item) {
    // The tip control that holds the item's tool.
    struct Search {
        TTTOOLINFOA tool;
        HWND found;
    } search{{.cbSize = sizeof(TTTOOLINFOA), .hwnd = bar.GetHwnd(), .uId = static_cast<UINT_PTR>(item)}, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            auto& each = *reinterpret_cast<Search*>(data);
            char name[64]{};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string_view{name} == TOOLTIPS_CLASSA &&
                ::SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&each.tool)))
                each.found = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    NMTTDISPINFOA info{};
    info.hdr = {search.found, static_cast<UINT_PTR>(item), TTN_GETDISPINFOA};
    ::SendMessageA(bar.GetHwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return search.found && info.lpszText ? info.lpszText : "(no tip)";
}

TEST_F(ShapesBar, TheArrowsTipStaysAwayWhileItsBarIsDropped) {
    CBarWnd* others = bars->FindByID(cmd::kShapes);
    ASSERT_NE(others, nullptr);
    EXPECT_TRUE(drawing->AreToolTipsActive());
    const int shapes = *drawing->FindByCommandID(cmd::kShapes);
    EXPECT_EQ(ArrowTipText(*drawing, shapes), "Shapes");
    // Inside the drop-down's loop: the frame's updates run, which lay the item out again, and the tips stay away.
    static std::function<void()> whileDropped;
    bool awayAtOnce = false;
    bool awayAfterUpdate = false;
    bool dropped = false;
    whileDropped = [&] {
        dropped = others->GetFloatFrame() && ::IsWindowVisible(others->GetFloatFrame());
        // A tip that the control had timed before the drop-down, and shows now, says nothing.
        awayAtOnce = !drawing->AreToolTipsActive() && ArrowTipText(*drawing, shapes).empty();
        frame().OnIdleUpdateCmdUI();
        added[0]->SetShown(true);
        frame().OnIdleUpdateCmdUI();
        awayAfterUpdate = !drawing->AreToolTipsActive();
        test::TakeScreenshot(frame().GetSafeHwnd(), "shapes-item-dropped");
        ::PostMessageA(others->GetHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        if (auto action = std::exchange(whileDropped, nullptr))
            action();
    });
    // The arrow stands at the right of the group's buttons, in the toolbox down the frame's side too.
    const Rect item = ShapesItem().GetRect();
    const Rect last = ShapesItem().GetGroupItems().back()->GetRect();
    const Point arrow{(last.right + item.right) / 2, item.Center().y};
    test::SendMouse(drawing->GetHwnd(), WM_LBUTTONDOWN, arrow, MK_LBUTTON);
    test::SendMouse(drawing->GetHwnd(), WM_LBUTTONUP, arrow);
    ::KillTimer(nullptr, timer);
    whileDropped = nullptr;
    EXPECT_TRUE(dropped) << "the arrow drops the Shapes bar";
    EXPECT_TRUE(awayAtOnce);
    EXPECT_TRUE(awayAfterUpdate);
    EXPECT_TRUE(drawing->AreToolTipsActive()) << "closed, the tips come back";
    EXPECT_EQ(ArrowTipText(*drawing, shapes), "Shapes");
}

}  // namespace
}  // namespace ledgrove
