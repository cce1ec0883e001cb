// The controls on the command bars: the colour buttons and the style boxes, which show and set what the chart and
// its selection hold.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "bars_frame.h"
#include "core/app/grov_app.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/painting.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/frame.h"
#include "resources/bars_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/bars/toolbars_dialog.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/common/command_table.h"
#include "ui/controls/style_combos.h"
#include "ui/text/text_format_commands.h"

namespace ledgrove {
namespace {

using test::BarsFrame;
using test::kStandardBar;
using test::kStylesBar;

TEST(FrameCommandBars, TheTextColorButtonShowsTheColourOfTheDefaultTextStyle) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    chart.GetDefaultFontStyle(DefaultFont::Shape).color = RGB(200, 0, 0);
    BarsFrame frame;
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    standard.Reset();
    standard.InsertItem(0, MakeBarItem(cmd::kTextColorWell, 0));
    standard.Show(true);
    CTextFormatCmdTarget target{chart};
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), RGB(200, 0, 0));
    // Unset, it shows the automatic colour.
    chart.GetDefaultFontStyle(DefaultFont::Shape).color = kUnsetColor;
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), static_cast<LONG_PTR>(kWindowTextColor));
}

TEST(FrameCommandBars, AnAutomaticFillShowsAsThePaperAndAnAutomaticLineAsTheText) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    CAttributeSet& defaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    defaults.SetAttribute(Attribute::FillKind, FillKind::Solid);
    defaults.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(kAutomaticColor));
    defaults.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(kAutomaticColor));
    BarsFrame frame;
    // The fill colour's well offers the automatic colour as a fill is painted in it; the line colour's as a line.
    const CBarItem& fillWell = frame.bars.FindByID(cmd::kFillColorWell)->GetItem(0);
    EXPECT_NE(fillWell.GetControlDef().windowStyle & kColorWellFill, 0U);
    EXPECT_EQ(frame.bars.FindByID(cmd::kLineColorWell)->GetItem(0).GetControlDef().windowStyle & kColorWellFill, 0U);
    // On a bar, the strip under each button's image shows its automatic colour so.
    CBarWnd& standard = *frame.bars.FindByID(kStandardBar);
    standard.Reset();
    standard.InsertItem(0, MakeBarItem(cmd::kFillColorWell, item_style::kRecordStyle));
    standard.InsertItem(1, MakeBarItem(cmd::kLineColorWell, item_style::kRecordStyle));
    standard.Show(true);
    // Each button shows the colour that a press gives, the defaults' colour, as the screen draws it.
    CChartWindowCmdTarget target{chart};
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), static_cast<LONG_PTR>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(standard.GetItem(1).GetValue(0), static_cast<LONG_PTR>(GetSysColor(COLOR_WINDOWTEXT)));
    RedrawWindow(standard.GetHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC dc = GetDC(standard.GetHwnd());
    for (const auto& [index, shown] : {std::pair{0, COLOR_WINDOW}, {1, COLOR_WINDOWTEXT}}) {
        const Rect& rect = standard.GetItem(index).GetRect();
        EXPECT_EQ(GetPixel(dc, rect.left + rect.Width() / 3, rect.bottom - ScaleToScreen(4) - 1), GetSysColor(shown))
            << index;
    }
    ReleaseDC(standard.GetHwnd(), dc);
    // A default without fill shows as the paper; another colour as itself.
    defaults.SetAttribute(Attribute::FillKind, FillKind::None);
    defaults.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(RGB(200, 0, 0)));
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(standard.GetItem(0).GetValue(0), static_cast<LONG_PTR>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(standard.GetItem(1).GetValue(0), RGB(200, 0, 0));
}

/// Hands the commands of its children to a target, as a frame's route does, with the child as the message's sender.
class CommandRelay final : public CWnd {
public:
    explicit CommandRelay(CCmdTarget& target) : m_target{target} {
        EXPECT_TRUE(
            CreateEx(0, RegisterWindowClass(0, nullptr, nullptr), "relay", WS_POPUP, {0, 0, 10, 10}, nullptr, 0));
    }
    bool OnCommand(WPARAM wParam, LPARAM) override { return m_target.ExecuteCommand(LOWORD(wParam)); }

private:
    CCmdTarget& m_target;
};

TEST(FrameCommandBars, TheShapeAndLineStyleBoxesOfferTheChartsStylesAndGiveTheChosenOneToTheSelection) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    for (const auto& [name, color] : {std::pair{"Red", RGB(255, 0, 0)}, {"Blue", RGB(0, 0, 255)}}) {
        auto style = std::make_unique<CShapeOrLineStyle>(
            CAttributeSet{{Attribute::FillKind, FillKind::Solid}, {Attribute::FillColor, color}});
        style->SetName(std::string{name});
        chart.GetShapeStyles().AddTail(std::move(style));
    }
    CShape& shape = AddShape(chart, {1000, 1000, 2440, 1720});
    chart.GetSelection().SelectOnly(shape);
    BarsFrame frame;
    CBarWnd& styles = *frame.bars.FindByID(kStylesBar);
    styles.Show(true);
    CChartWindowCmdTarget target{chart};
    frame.bars.GetManager().UpdateCommands(target);
    const auto boxOf = [&](CommandId id) {
        const auto index = styles.FindByCommandID(id);
        return index ? dynamic_cast<CStyleComboBox*>(CWnd::FromHandle(styles.GetItem(*index).GetControlWindow()))
                     : nullptr;
    };
    CStyleComboBox* shapes = boxOf(cmd::kShapeStyle);
    CStyleComboBox* lines = boxOf(cmd::kLineStyle);
    ASSERT_NE(shapes, nullptr) << "the bar makes the shape style box";
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(shapes->GetStyleList(), &chart.GetShapeStyles());
    EXPECT_EQ(lines->GetStyleList(), &chart.GetLineStyles());
    EXPECT_EQ(shapes->SendMessage(CB_GETCOUNT), chart.GetShapeStyles().GetCount());
    // The selection's format kept as a style is the one the box shows.
    EXPECT_TRUE(target.ExecuteCommand(cmd::kAddShapeStyle));
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_EQ(shapes->SendMessage(CB_GETCURSEL), chart.GetShapeStyles().GetCount() - 1);
    test::PumpMessages();
    test::TakeScreenshot(frame.GetHwnd(), "styles_bar");

    // A choice in the box reaches the selection as one step.
    int blue = 0;
    while (blue < chart.GetShapeStyles().GetCount() && chart.GetShapeStyles().GetAt(blue)->GetName() != "Blue")
        ++blue;
    shapes->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(blue));
    shapes->OnCbnSelChange(shapes->GetSafeHwnd(), cmd::kShapeStyle);
    CommandRelay relay{target};
    relay.SendMessage(WM_COMMAND, MAKEWPARAM(cmd::kShapeStyle, 0), reinterpret_cast<LPARAM>(shapes->GetSafeHwnd()));
    EXPECT_EQ(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)), RGB(0, 0, 255));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_NE(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)), RGB(0, 0, 255));

    // A protected chart offers no styles to choose.
    chart.SetProtected(true);
    frame.bars.GetManager().UpdateCommands(target);
    EXPECT_FALSE(::IsWindowEnabled(shapes->GetSafeHwnd()));
}

}  // namespace
}  // namespace ledgrove
