// The picker wells' kinds and cells, and the cells that the current attributes show.
#include "ui/commands/format_wells.h"

#include <algorithm>
#include <array>

#include <commdlg.h>

#include "platform/controls/painting.h"
#include "platform/controls/picker_well.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"

namespace ledgrove {
namespace {

// These counts serve both as the number of cells registered and as the limits in
// ChoiceOfAttributes, so a change here moves both together.
constexpr int kArrowheadCells = 56;
constexpr int kShadowCells = 21;  ///< none, then the 20 kinds
constexpr int kThreeDCells = 17;  ///< none, then the 16 kinds

Rect CellOf(const DRAWITEMSTRUCT& item) {
    return {item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
}

void DrawLineWeightCell(const DRAWITEMSTRUCT& item) {
    const COLORREF text = FillItemBackground(item);
    const Rect cell = CellOf(item);
    const int points = static_cast<int>(item.itemID);
    // A point is 1/72 inch, so at 96 dots per inch 6 points make 8 pixels. The minimum of 1 keeps
    // the cell for 0 points visible as a hairline.
    const int pixels = std::max(1, ::MulDiv(points, ::GetDeviceCaps(item.hDC, LOGPIXELSY), 72));
    const int middle = (cell.top + cell.bottom) / 2;
    // The bar is centred by taking half its thickness off the middle: in a cell from 0 to 16, 8
    // pixels run from 4 to 12. Adding the full thickness to the top, not half to the middle, keeps
    // odd widths exact.
    SolidRect(item.hDC, {cell.left + 6, middle - pixels / 2, cell.right - 6, middle - pixels / 2 + pixels}, text);
}

void DrawPatternCell(const DRAWITEMSTRUCT& item) {
    FillItemBackground(item);
    const Rect inner = CellOf(item).Inflated(-3, -3);
    const RECT area = ToWin32(inner);
    // The drawing uses the same mapping as OnWellChosen, so the cell shows what a pick applies.
    // Cell 0 has neither a solid kind nor a pattern and falls to the last branch, an empty framed
    // box.
    const PatternChoice choice = PatternOfCell(static_cast<int>(item.itemID));
    if (choice.kind == FillKind::Solid) {
        SolidRect(item.hDC, inner, kBlack);
    } else if (choice.pattern) {
        CDrawInfo info{item.hDC};
        ::FillRect(item.hDC, &area, info.GetPatternBrush(*choice.pattern, kBlack, ::GetSysColor(COLOR_WINDOW)));
    } else {
        SolidRect(item.hDC, inner, ::GetSysColor(COLOR_WINDOW));
    }
    ::FrameRect(item.hDC, &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

void DrawArrowCell(const DRAWITEMSTRUCT& item) {
    const COLORREF text = FillItemBackground(item);
    const Rect cell = CellOf(item).Inflated(-2, -2);
    if (cell.Width() <= 0)
        return;
    // A short line with the arrowhead at the end that the well sets.
    const bool atStart = item.CtlID == well_ids::kSourceArrow;
    // Logical units are 15 to a pixel, which puts the 60-unit margins at 4 pixels. A cell 36
    // pixels wide after the inset is 540 units, and the line runs between 60 and 480.
    constexpr int kScale = 15;
    CDrawInfo info{item.hDC};
    info.SetLogicalRect({0, 0, cell.Width() * kScale, cell.Height() * kScale});
    info.SetOutputRect(cell);
    const int y = cell.Height() * kScale / 2;
    // The arrowhead is always the destination's. For the source well the points are swapped, so
    // that the line ends at the left and the head appears there.
    const Point points[] = {{atStart ? cell.Width() * kScale - 60 : 60, y},
                            {atStart ? 60 : cell.Width() * kScale - 60, y}};
    const Ref<CSymbol> line = CreatePolygon(points, false);
    line->SetAttributes(CAttributeSet{{Attribute::LineColor, text},
                                      {Attribute::LineWidth, 0},
                                      {Attribute::DestArrowStyle, static_cast<std::int32_t>(item.itemID)},
                                      {Attribute::DestArrowColor, kWindowTextColor},
                                      {Attribute::DestArrowSize, 2},
                                      {Attribute::SourceArrowStyle, 0}});
    line->DrawInNativeCoordinateSpace(info);
}

/// A gradient of the table on a square, from the window colour to the window text colour.
void DrawGradientCell(const DRAWITEMSTRUCT& item) {
    FillItemBackground(item);
    const Rect inner = CellOf(item).Inflated(-3, -3);
    const auto gradient = GetPredefinedGradients().GetGradientData(static_cast<int>(item.itemID));
    // An index without a gradient, or a cell too small for the inset, keeps just its background.
    if (!gradient || inner.IsEmpty())
        return;
    const Ref<CSymbol> sample = CreateRectangle(inner);
    // The second colour is the system's highlight colour. Both colours come from the system, so
    // the samples do not follow the fill colours picked for the defaults.
    sample->SetAttributes(CAttributeSet{{Attribute::LineColor, kBlack},
                                        {Attribute::FillColor, ::GetSysColor(COLOR_WINDOW)},
                                        {Attribute::SecondColor, ::GetSysColor(COLOR_HIGHLIGHT)},
                                        {Attribute::FillKind, FillKind::Gradient},
                                        {Attribute::Gradient, gradient->ToAttr()}});
    CDrawInfo info{item.hDC};
    sample->DrawInNativeCoordinateSpace(info);
}

void Register(const char* name, int count, int columns, Size cell, std::function<void(const DRAWITEMSTRUCT&)> draw,
              std::function<void(HWND, UINT)> command = {}) {
    RegisterPickerWell({.className = name,
                        .count = count,
                        .columns = columns,
                        .cell = cell,
                        .draw = std::move(draw),
                        .command = std::move(command)});
}

/// A button under a gradient or pattern well asks for one of the fill's two colours, which the well's cell then
/// takes.
void ChooseFillColor(HWND well, UINT command) {
    if (command != well_commands::kFirstColor && command != well_commands::kSecondColor)
        return;
    const bool first = command == well_commands::kFirstColor;
    // The static array keeps the dialog's 16 custom colours between openings for as long as the
    // program runs.
    static std::array<COLORREF, 16> custom{};
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof(dialog);
    // The owner is the top-level window and not the well, so the dialog blocks that whole window
    // while it is open.
    dialog.hwndOwner = ::GetAncestor(well, GA_ROOT);
    dialog.rgbResult = GetFormatFillColor(first).value_or(first ? RGB(255, 255, 255) : RGB(0, 0, 0));
    dialog.lpCustColors = custom.data();
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancelling ends here, before the defaults or the selection are touched.
    if (!ChooseColorA(&dialog))
        return;
    // The well's current cell goes along so that the new colour can be applied at once; a negative
    // one changes the defaults alone.
    OnFormatFillColorChosen(static_cast<CommandId>(::GetDlgCtrlID(well)), first, dialog.rgbResult,
                            static_cast<int>(::SendMessageA(well, kWellGetChoice, 0, 0)));
}

}  // namespace

void RegisterFormatWells() {
    // The initialiser of a function-local static runs once, so repeated calls do not register the
    // classes again.
    static const bool registered = [] {
        Register("VRNSF_LineWidthWell", kLineWeightChoices, 1, {96, 16}, DrawLineWeightCell);
        Register("VRNSF_PatternWell", 32, 8, {20, 20}, DrawPatternCell, ChooseFillColor);
        Register("VRNSF_LineStyleWell", CLinePage::kStyleCount, 1, {96, 16}, DrawLineStyleItem);
        Register("VRNSF_ArrowWell", kArrowheadCells, 4, {40, 18}, DrawArrowCell);
        Register("VRNSF_CrossoverWell", CLineEndsPage::kCrossoverChoices, 5, {28, 24}, DrawCrossoverCell);
        // Cell 0 draws effect -1, the none cell, and cell 1 draws effect 0.
        Register("VRNSF_ShadowWell", kShadowCells, 7, {28, 28}, [](const DRAWITEMSTRUCT& item) {
            DrawEffectCell(item, EffectCell::Shadow, static_cast<int>(item.itemID) - 1);
        });
        Register("VRNSF_3DWell", kThreeDCells, 6, {28, 28}, [](const DRAWITEMSTRUCT& item) {
            DrawEffectCell(item, EffectCell::ThreeD, static_cast<int>(item.itemID) - 1);
        });
        Register(kGradientWellClass, CGradientTable::kPredefinedCount, 6, {30, 30}, DrawGradientCell, ChooseFillColor);
        return true;
    }();
    (void)registered;
}

bool IsFormatWell(CommandId control) {
    using namespace well_ids;
    return control == kShadow || control == kLineStyle || control == kArrowheads || control == kCrossovers ||
           control == kLineWeight || control == kPattern || control == kSourceArrow || control == kDestinationArrow ||
           control == kThreeD || control == kGradient;
}

PatternChoice PatternOfCell(int cell) {
    if (cell <= 0)
        return {FillKind::None, std::nullopt};
    if (cell == 1)
        return {FillKind::Solid, std::nullopt};
    // Cells and pattern numbers part at the start: cell 2 gives pattern 0, cell 3 gives pattern 2,
    // and from cell 4 on the numbers agree. ChoiceOfAttributes holds the inverse, and the two must
    // change together.
    return {FillKind::Pattern, cell == 2 ? 0 : cell == 3 ? 2 : cell};
}

ArrowheadsValue ArrowheadsValue::OfCell(CommandId control, int cell) {
    const auto style = static_cast<std::int16_t>(cell);
    // Every control but the source well sets the destination, kArrowheads included.
    return control == well_ids::kSourceArrow ? ArrowheadsValue{.source = style} : ArrowheadsValue{.destination = style};
}

ArrowheadsValue ArrowheadsValue::OfAttributes(const CAttributeSet& attributes) {
    const auto end = [&](Attribute id) {
        // An end that is ambiguous or absent becomes kUnchanged, which StoreInto skips, so storing
        // the value elsewhere does not overwrite that end.
        const auto found = attributes.IsAmbiguous(id) ? std::nullopt : attributes.Find(id);
        return found ? static_cast<std::int16_t>(*found) : kUnchanged;
    };
    return {end(Attribute::DestArrowStyle), end(Attribute::SourceArrowStyle)};
}

void ArrowheadsValue::StoreInto(CAttributeSet& attributes) const {
    if (destination != kUnchanged)
        attributes.SetAttribute(Attribute::DestArrowStyle, destination);
    if (source != kUnchanged)
        attributes.SetAttribute(Attribute::SourceArrowStyle, source);
}

int ChoiceOfAttributes(CommandId control, const CAttributeSet& attributes) {
    const auto value = [&](Attribute id) -> std::optional<std::int32_t> {
        return attributes.IsAmbiguous(id) ? std::nullopt : attributes.Find(id);
    };
    // The offset is added before the range test. With 17 cells and an offset of 1, a ThreeDKind of
    // -1 gives cell 0 and 15 gives cell 16, while 16 would give 17 and so -1. A missing value
    // gives -1 too.
    const auto within = [](std::optional<std::int32_t> found, int count, int offset = 0) {
        return found && *found + offset >= 0 && *found + offset < count ? *found + offset : -1;
    };
    switch (control) {
    case well_ids::kPattern: {
        const auto kind = value(Attribute::FillKind);
        if (kind == static_cast<std::int32_t>(FillKind::None))
            return 0;
        if (kind == static_cast<std::int32_t>(FillKind::Solid))
            return 1;
        // An ambiguous or absent kind equals none of the three, so it ends here with no cell
        // shown, as a gradient does.
        if (kind != static_cast<std::int32_t>(FillKind::Pattern))
            return -1;
        const std::int32_t pattern = value(Attribute::Pattern).value_or(0);
        // Patterns 1 and 3 have no cell of their own and show as their neighbours 0 and 2, in
        // cells 2 and 3. Higher numbers are their own cell, held to 31, the last of the 32.
        return pattern <= 1 ? 2 : pattern <= 3 ? 3 : std::min(pattern, 31);
    }
    case well_ids::kLineStyle:
        return within(value(Attribute::LineStyle), CLinePage::kStyleCount);
    case well_ids::kLineWeight: {
        const auto width = value(Attribute::LineWidth);
        return within(width ? std::optional{CDrawInfo::LPtoPointSize(*width)} : std::nullopt, kLineWeightChoices);
    }
    case well_ids::kArrowheads:
    case well_ids::kDestinationArrow:
        return within(ArrowheadsValue::OfAttributes(attributes).destination, kArrowheadCells);
    case well_ids::kSourceArrow:
        return within(ArrowheadsValue::OfAttributes(attributes).source, kArrowheadCells);
    case well_ids::kCrossovers:
        return within(value(Attribute::CrossoverStyle), CLineEndsPage::kCrossoverChoices);
    case well_ids::kShadow:
        return within(value(Attribute::ShadowKind), kShadowCells);
    case well_ids::kThreeD:
        return within(value(Attribute::ThreeDKind), kThreeDCells, 1);
    case well_ids::kGradient: {
        if (value(Attribute::FillKind) != static_cast<std::int32_t>(FillKind::Gradient))
            return -1;
        const auto packed = value(Attribute::Gradient);
        // The stored gradient is unpacked and compared with each entry of the table; the first
        // equal one wins. One that differs from them all shows no cell, and without a stored value
        // the loop never starts.
        for (int index = 0; packed && index < CGradientTable::kPredefinedCount; ++index) {
            if (GetPredefinedGradients().GetGradientData(index) == GRADIENTDATA::FromAttr(*packed))
                return index;
        }
        return -1;
    }
    default:
        return -1;
    }
}

}  // namespace ledgrove
