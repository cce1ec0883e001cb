// The format commands: the dialogs of fills, lines, line ends and shadows, and the buttons and wells of the format
// toolbar.
#include "ui/commands/chart_window_cmd_target.h"

#include "platform/controls/picker_well.h"
#include "platform/graphics/drawing/draw_info.h"
#include "ui/commands/format_wells.h"

#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/format/format_targets.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/framework/frame.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "ui/bars/command_bars.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/format/fill_dialog.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/text/text_format_commands.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

namespace {

namespace ids {
using cmd::kFillColorControl;
using cmd::kLineColorControl;
inline constexpr CommandId kShadow3DToo = 33236;
inline constexpr CommandId kTextBlockFormat = 33346;
}  // namespace ids

// The result is a reference, so a caller that writes through it changes the defaults themselves.
// OnColorChosen and OnWellChosen depend on that: they store a pick here and then run a button
// handler that reads it back.
CAttributeSet& Defaults(CChart& chart, DefaultAttributes role) {
    return chart.GetDocument().GetDefaultAttributes(role);
}

// The first test keeps an empty selection out, where 0 == 0 would otherwise pass. Two departments
// among two objects give true, two among three give false.
bool HasOnlyDepartments(const SelectionFormat& counts) {
    return counts.departments > 0 && counts.departments == counts.objects;
}

/// Applies `change` to the working set of a fresh target of the selection, and commits it.
template <class Change>
void CommitChange(CChart& chart, Change change) {
    // The target is built for one change and dropped afterwards, so `change` must finish its work
    // on the set before Commit. Lambdas that capture by reference are fine here, because they run
    // inside this call.
    CObjectFormatTarget target{chart};
    change(target.GetAttributes());
    target.Commit();
}

void OpenSheet(CChart& chart, FormatPage page) {
    // There is no Commit here, unlike in CommitChange: the sheet receives the target itself, and
    // the target lasts until the sheet's call returns.
    CObjectFormatTarget target{chart};
    DoFormatObjectSheet(&target, nullptr, page);
}

}  // namespace

bool CChartWindowCmdTarget::OnFormatCmdMsg(const CommandMessage& message) {
    using Self = CChartWindowCmdTarget;
    // Several commands share a handler and differ in their update, such as kFill and kFormatShape.
    // Entries with a null handler and an update just keep a control's state current; picks in the
    // colour controls and the wells come in through OnColorChosen and OnWellChosen.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kFill, &Self::OnFill, &Self::OnUpdateFill},
        {cmd::kFormatShape, &Self::OnFill, &Self::OnUpdateFormatShape},
        {cmd::kLineAndBorder, &Self::OnFormatLine, &Self::OnUpdateFormatLine},
        {cmd::kFormatLine, &Self::OnFormatLine, &Self::OnUpdateFormatLine},
        {cmd::kArrowheads, &Self::OnArrowheads, &Self::OnUpdateArrowheads},
        {cmd::kCrossovers, &Self::OnArrowheads, &Self::OnUpdateArrowheads},
        {cmd::kShadowAnd3D, &Self::OnShadow3D, &Self::OnUpdateUnlessProtected},
        {cmd::kShadowAnd3DDialog, &Self::OnShadow3D, &Self::OnUpdateShadow3D},
        {ids::kShadow3DToo, &Self::OnShadow3D, &Self::OnUpdateShadow3D},
        {ids::kTextBlockFormat, &Self::OnTextBlockFormat, &Self::OnUpdateTextBlockFormat},
        {cmd::kFillColorWell, &Self::OnFillColor, &Self::OnUpdateColorButton},
        {ids::kFillColorControl, nullptr, &Self::OnUpdateFillColor},
        {cmd::kFillPatternWell, &Self::OnFillPattern, &Self::OnUpdateWell},
        {cmd::kLineColorWell, &Self::OnLineColor, &Self::OnUpdateColorButton},
        {ids::kLineColorControl, nullptr, &Self::OnUpdateLineColor},
        {cmd::kLineStyleWell, &Self::OnLineStyle, &Self::OnUpdateWell},
        {cmd::kLineWeightWell, &Self::OnLineWeight, &Self::OnUpdateWell},
        {cmd::kArrowheadsWell, &Self::OnArrowheadsWell, &Self::OnUpdateWell},
        {cmd::kCrossoversWell, &Self::OnCrossoversWell, &Self::OnUpdateWell},
        {cmd::kShadowStyleWell, &Self::OnShadowStyle, &Self::OnUpdateWell},
        {cmd::kFilledLine, &Self::OnFilledLine, &Self::OnUpdateFilledLine},
        {cmd::kSourceArrowWell, nullptr},
        {cmd::kDestinationArrowWell, nullptr},
        {well_ids::kPattern, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kLineStyle, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kLineWeight, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kArrowheads, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kSourceArrow, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kDestinationArrow, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kCrossovers, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kShadow, nullptr, &Self::OnUpdateFormatWell},
        {well_ids::kThreeD, nullptr, &Self::OnUpdateFormatWell},
        {cmd::kThreeD, nullptr, &Self::OnUpdateUnlessProtected},
    };
    return Dispatch(*this, std::span{kCommands}, message);
}

// --- The dialogs ---

void CChartWindowCmdTarget::OnFormatDiagram() {
    DoFormatDiagramSheet(m_chart.GetDepartments());
}

void CChartWindowCmdTarget::OnFill() {
    DoFillCommand(m_chart);
}

void CChartWindowCmdTarget::OnTextBlockFormat() {
    DoTextBlockFormatSheet(m_chart);
}

void CChartWindowCmdTarget::OnUpdateTextBlockFormat(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    ui.Enable(counts.objects == 0 || (!m_chart.IsProtected() && counts.textBlocks > 0));
}

void CChartWindowCmdTarget::OnFormatLine() {
    OpenSheet(m_chart, FormatPage::Line);
}

void CChartWindowCmdTarget::OnArrowheads() {
    OpenSheet(m_chart, FormatPage::LineEnds);
}

void CChartWindowCmdTarget::OnShadow3D() {
    OpenSheet(m_chart, FormatPage::Shadow);
}

void CChartWindowCmdTarget::OnUpdateFill(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    // Departments count here but not in OnUpdateFormatLine, so a selection that counts as
    // departments alone can be filled while the line commands are disabled.
    ui.Enable(!m_chart.IsProtected() &&
              (counts.objects == 0 || counts.lines + counts.textBlocks + counts.departments + counts.shapes >= 1));
}

void CChartWindowCmdTarget::OnUpdateFormatShape(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    ui.Enable(!m_chart.IsProtected() && (counts.objects == 0 || counts.formattableObjects > 0));
}

void CChartWindowCmdTarget::OnUpdateFormatLine(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    ui.Enable(!m_chart.IsProtected() && (counts.objects == 0 || counts.lines + counts.textBlocks + counts.shapes > 0));
}

void CChartWindowCmdTarget::OnUpdateArrowheads(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    // Line ends need at least one line in the selection, or no selection at all; text blocks and
    // shapes do not help, as they do for OnUpdateFormatLine.
    ui.Enable(!m_chart.IsProtected() && (counts.objects == 0 || counts.lines > 0));
}

void CChartWindowCmdTarget::OnUpdateShadow3D(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    ui.Enable(!m_chart.IsProtected() && (counts.objects == 0 || counts.shapes > 0 || counts.textBlocks > 0));
}

// --- The buttons, which apply the defaults ---

COLORREF ShownButtonColor(CChart& chart, const SelectionFormat& counts, UINT button) {
    // The window colour stays in place when the defaults have no fill, so the fill button then
    // shows that colour whatever FillColor still holds.
    COLORREF color = kWindowColor;
    if (button == cmd::kFillColorWell) {
        // This must pick the same set of defaults as OnFillColor does, or the button would show
        // one colour and apply another.
        const CAttributeSet& source =
            Defaults(chart, HasOnlyDepartments(counts) ? DefaultAttributes::Department : DefaultAttributes::Shape);
        if (source.GetAttribute(Attribute::FillKind) != static_cast<std::int32_t>(FillKind::None))
            color = static_cast<COLORREF>(source.GetAttribute(Attribute::FillColor));
    } else {
        // The line button reads the shape defaults even for departments, matching OnLineColor.
        color = static_cast<COLORREF>(Defaults(chart, DefaultAttributes::Shape).GetAttribute(Attribute::LineColor));
    }
    return ResolveColor(color, button == cmd::kFillColorWell);
}

void CChartWindowCmdTarget::OnUpdateWell(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
}

void CChartWindowCmdTarget::OnUpdateColorButton(CCmdUI& ui) {
    OnUpdateWell(ui);
    // A press gives the defaults' colour, as OnFillColor and OnLineColor take it, shown as the screen draws it; no
    // colour, and no fill, show as the paper.
    SetCmdUIItemValue0(ui, static_cast<LONG_PTR>(ShownButtonColor(m_chart, GetCounts(), ui.GetId())));
}

// Two separate questions are asked of the selection. Whether it holds only departments decides
// which defaults are read; whether it holds any department decides which target is changed. One
// department with two shapes thus takes the shape defaults, through CFillFormatTarget.
void CChartWindowCmdTarget::OnFillColor() {
    const SelectionFormat& counts = GetCounts();
    const bool departments = counts.departments > 0;
    const CAttributeSet& source =
        Defaults(m_chart, HasOnlyDepartments(counts) ? DefaultAttributes::Department : DefaultAttributes::Shape);
    const auto change = [&](CAttributeSet& attributes) {
        // Without a default fill just the kind is set, and the selection's own fill colour stays
        // stored. Otherwise the kind becomes Solid even if the defaults hold a pattern or a
        // gradient, because this button gives a plain colour.
        if (source.GetAttribute(Attribute::FillKind) == static_cast<std::int32_t>(FillKind::None)) {
            attributes.SetAttribute(Attribute::FillKind, FillKind::None);
        } else {
            attributes.SetAttribute(Attribute::FillKind, FillKind::Solid);
            attributes.TakeAttribute(source, Attribute::FillColor);
        }
    };
    if (departments) {
        // CommitChange always works through CObjectFormatTarget, so a selection with departments
        // repeats its three steps on the fill target instead.
        CFillFormatTarget target{m_chart};
        change(target.GetAttributes());
        target.Commit();
    } else {
        CommitChange(m_chart, change);
    }
    PostFormatsChanged();
    FocusTextEditor();
}

void CChartWindowCmdTarget::OnFillPattern() {
    const CAttributeSet& source = Defaults(m_chart, DefaultAttributes::Shape);
    CommitChange(m_chart, [&](CAttributeSet& attributes) {
        // The default kind decides how much is copied. None sets the kind alone; Solid leaves the
        // selection's fill colour as it is; any other kind, a gradient included, becomes Pattern
        // and brings the pattern with both colours.
        const auto kind = source.GetAttribute(Attribute::FillKind);
        if (kind == static_cast<std::int32_t>(FillKind::None)) {
            attributes.SetAttribute(Attribute::FillKind, FillKind::None);
        } else if (kind == static_cast<std::int32_t>(FillKind::Solid)) {
            attributes.SetAttribute(Attribute::FillKind, FillKind::Solid);
            attributes.TakeAttribute(source, Attribute::Pattern);
        } else {
            attributes.SetAttribute(Attribute::FillKind, FillKind::Pattern);
            for (const Attribute taken : {Attribute::Pattern, Attribute::FillColor, Attribute::SecondColor})
                attributes.TakeAttribute(source, taken);
        }
    });
    PostFormatsChanged();
    FocusTextEditor();
}

namespace {

/// The buttons that give the selection one or two attributes of the defaults.
void TakeFromDefaults(CChart& chart, std::initializer_list<Attribute> taken) {
    // The values come from the shape defaults as they stand now. A caller with a new value must
    // therefore store it in those defaults first, as OnWellChosen does before it calls the
    // handlers below.
    const CAttributeSet& source = Defaults(chart, DefaultAttributes::Shape);
    CommitChange(chart, [&](CAttributeSet& attributes) {
        for (const Attribute attribute : taken)
            attributes.TakeAttribute(source, attribute);
    });
    FocusTextEditor();
}

}  // namespace

void CChartWindowCmdTarget::OnLineColor() {
    TakeFromDefaults(m_chart, {Attribute::LineColor});
}

void CChartWindowCmdTarget::OnLineStyle() {
    TakeFromDefaults(m_chart, {Attribute::LineStyle});
}

void CChartWindowCmdTarget::OnLineWeight() {
    TakeFromDefaults(m_chart, {Attribute::LineWidth});
}

void CChartWindowCmdTarget::OnArrowheadsWell() {
    // Both ends are copied, also after a pick in a well that sets one end. The other end then
    // comes from the defaults too.
    TakeFromDefaults(m_chart, {Attribute::SourceArrowStyle, Attribute::DestArrowStyle});
}

void CChartWindowCmdTarget::OnCrossoversWell() {
    TakeFromDefaults(m_chart, {Attribute::CrossoverStyle});
}

void CChartWindowCmdTarget::OnShadowStyle() {
    const CAttributeSet& source = Defaults(m_chart, DefaultAttributes::Shape);
    // A shadow and a 3-D kind exclude each other, so taking the shadow also sets ThreeDKind to -1,
    // its value for none. OnWellChosen does the reverse when a 3-D kind is picked.
    CommitChange(m_chart, [&](CAttributeSet& attributes) {
        attributes.TakeAttribute(source, Attribute::ShadowKind);
        attributes.SetAttribute(Attribute::ThreeDKind, -1);
    });
    FocusTextEditor();
}

void CChartWindowCmdTarget::OnFilledLine() {
    // The toggle starts from the current attributes, not the defaults: 1 becomes 0, and any other
    // value becomes 1. It is read once before the commit, so all that the commit reaches gets the
    // same new value.
    const bool filled = m_chart.GetCurrentAttributes().GetAttribute(Attribute::FilledLine) == 1;
    CommitChange(m_chart,
                 [&](CAttributeSet& attributes) { attributes.SetAttribute(Attribute::FilledLine, filled ? 0 : 1); });
}

void CChartWindowCmdTarget::OnUpdateFilledLine(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
    // The check uses the same test as OnFilledLine, so a checked item is one that the next press
    // turns off.
    ui.SetCheck(m_chart.GetCurrentAttributes().GetAttribute(Attribute::FilledLine) == 1);
}

// --- The colour wells ---

void CChartWindowCmdTarget::OnUpdateFillColor(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
    // Without a control there is no well to recolour, and the enabled state is all that is
    // updated.
    if (const HWND control = GetCmdUIControl(ui)) {
        const CAttributeSet& current = m_chart.GetCurrentAttributes();
        // No fill is sent as kWindowColor. OnColorChosen reads that colour back as no fill, so the
        // two must keep to the same convention.
        const bool none = current.GetAttribute(Attribute::FillKind) == static_cast<std::int32_t>(FillKind::None);
        const auto color = none ? kWindowColor : static_cast<COLORREF>(current.GetAttribute(Attribute::FillColor));
        ::SendMessageA(control, kWellSetColor, 0, static_cast<LPARAM>(color));
    }
}

void CChartWindowCmdTarget::OnUpdateLineColor(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
    if (const HWND control = GetCmdUIControl(ui)) {
        const auto color = static_cast<COLORREF>(m_chart.GetCurrentAttributes().GetAttribute(Attribute::LineColor));
        ::SendMessageA(control, kWellSetColor, 0, static_cast<LPARAM>(color));
    }
}

// The result tells whether the control belongs here, not whether something changed: a protected
// chart answers true and stays as it is, while an unknown control answers false.
bool CChartWindowCmdTarget::OnColorChosen(CommandId control, COLORREF color) {
    if (control != ids::kFillColorControl && control != ids::kLineColorControl)
        return false;
    if (m_chart.IsProtected())
        return true;
    const SelectionFormat& counts = GetCounts();
    CAttributeSet& defaults = Defaults(m_chart, DefaultAttributes::Shape);
    if (control == ids::kFillColorControl) {
        // Picking the window colour means no fill. The colour itself is still stored in the
        // defaults next to the kind.
        const FillKind kind = color == kWindowColor ? FillKind::None : FillKind::Solid;
        // The pick is written to whichever defaults OnFillColor will read. Departments alone write
        // the Department set, a mixed selection writes both sets, and a selection without
        // departments, or an empty one, writes the Shape set.
        if (counts.departments > 0) {
            CAttributeSet& departments = Defaults(m_chart, DefaultAttributes::Department);
            departments.SetAttribute(Attribute::FillKind, kind);
            departments.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(color));
        }
        if (!HasOnlyDepartments(counts)) {
            defaults.SetAttribute(Attribute::FillKind, kind);
            defaults.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(color));
        }
        // This must follow the writes above, since OnFillColor takes the colour from the defaults
        // and not from the pick.
        OnFillColor();
        return true;
    }
    // The picked colour is the one applied, also when only departments are selected.
    if (counts.departments > 0)
        Defaults(m_chart, DefaultAttributes::LaneLines)
            .SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(color));
    // OnLineColor reads the shape defaults, which a selection of departments alone leaves
    // untouched. The colour is therefore committed directly in that case. A mixed selection has
    // stored it for the lane lines above and goes on to store it in the shape defaults as well.
    if (HasOnlyDepartments(counts)) {
        CommitChange(m_chart, [&](CAttributeSet& attributes) {
            attributes.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(color));
        });
        FocusTextEditor();
    } else {
        defaults.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(color));
        OnLineColor();
    }
    return true;
}

// --- The picker wells ---

namespace {

/// A gradient of the table, in the defaults' two fill colours, for the selection; the defaults take it too. A
/// negative index takes the fill away.
void ApplyGradient(CChart& chart, int index) {
    // Both the defaults and the selection are given the gradient, so the next shape pick starts
    // from it. The early returns differ: a negative index is a real choice that clears the fill,
    // while an index without a gradient changes nothing.
    CAttributeSet& defaults = Defaults(chart, DefaultAttributes::Shape);
    if (index < 0) {
        defaults.SetAttribute(Attribute::FillKind, FillKind::None);
        CommitChange(chart,
                     [](CAttributeSet& attributes) { attributes.SetAttribute(Attribute::FillKind, FillKind::None); });
        PostFormatsChanged();
        FocusTextEditor();
        return;
    }
    // The lookup comes before the first write to the defaults, so a failed one leaves them whole.
    const auto gradient = GetPredefinedGradients().GetGradientData(index);
    if (!gradient)
        return;
    // White and black are the fallbacks for colours the defaults do not hold, the same pair that
    // GetFormatFillColor uses, so the colour dialog and the applied gradient start from equal
    // values.
    const auto from = defaults.GetAttribute(Attribute::FillColor, static_cast<std::int32_t>(kWhite));
    const auto to = defaults.GetAttribute(Attribute::SecondColor, static_cast<std::int32_t>(kBlack));
    defaults.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(::GetSysColor(COLOR_WINDOW)));
    defaults.SetAttribute(Attribute::FillKind, FillKind::Gradient);
    defaults.SetAttribute(Attribute::Gradient, gradient->ToAttr());
    // The selection gets both colours along with the gradient, so a shape that had other fill
    // colours ends up in those of the defaults.
    CommitChange(chart, [&](CAttributeSet& attributes) {
        attributes.SetAttribute(Attribute::FillColor, from);
        attributes.SetAttribute(Attribute::SecondColor, to);
        attributes.SetAttribute(Attribute::FillKind, FillKind::Gradient);
        attributes.SetAttribute(Attribute::Gradient, gradient->ToAttr());
    });
    // The gradient does not go through OnFillColor or OnFillPattern, which post this themselves,
    // so it has to be posted here.
    PostFormatsChanged();
    FocusTextEditor();
}

}  // namespace

void CChartWindowCmdTarget::OnUpdateFormatWell(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
    if (const HWND control = GetCmdUIControl(ui)) {
        // The choice is -1 when no cell matches. As a WPARAM it becomes the largest unsigned
        // value, so the receiver has to turn it back into an int to see -1.
        const int choice = ChoiceOfAttributes(static_cast<CommandId>(ui.GetId()), m_chart.GetCurrentAttributes());
        ::SendMessageA(control, kWellSetChoice, static_cast<WPARAM>(choice), 0);
    }
}

// Most picks travel in two steps: the cell is turned into an attribute value in the shape
// defaults, and then the handler of the matching button copies it from there to the selection.
// Swapping the steps would apply the previous pick. As in OnColorChosen, true means the control is
// one of these wells, even if a protected chart took no change.
bool CChartWindowCmdTarget::OnWellChosen(CommandId control, int cell) {
    if (!IsFormatWell(control))
        return false;
    // Only the gradient gallery has a pick of none: no fill.
    if (m_chart.IsProtected() || (cell < 0 && control != well_ids::kGradient))
        return true;
    CAttributeSet& defaults = Defaults(m_chart, DefaultAttributes::Shape);
    switch (control) {
    case well_ids::kPattern: {
        // Cells 0 and 1 carry no pattern, so the default pattern survives a pick of none or solid.
        // Cell 3 stores the kind Pattern with pattern 2, and OnFillPattern then copies it with
        // both colours.
        const PatternChoice choice = PatternOfCell(cell);
        defaults.SetAttribute(Attribute::FillKind, choice.kind);
        if (choice.pattern)
            defaults.SetAttribute(Attribute::Pattern, *choice.pattern);
        OnFillPattern();
        break;
    }
    case well_ids::kLineStyle:
        defaults.SetAttribute(Attribute::LineStyle, cell);
        OnLineStyle();
        break;
    case well_ids::kLineWeight:
        // The cell's number is the width in points, while the attribute is in logical units.
        // ChoiceOfAttributes converts the other way to find the cell again.
        defaults.SetAttribute(Attribute::LineWidth, CDrawInfo::PointSizetoLP(cell));
        OnLineWeight();
        break;
    case well_ids::kArrowheads:
    case well_ids::kSourceArrow:
    case well_ids::kDestinationArrow:
        // StoreInto writes just the end that the pick sets, so the default style of the other end
        // is kept.
        ArrowheadsValue::OfCell(control, cell).StoreInto(defaults);
        OnArrowheadsWell();
        break;
    case well_ids::kCrossovers:
        defaults.SetAttribute(Attribute::CrossoverStyle, cell);
        OnCrossoversWell();
        break;
    case well_ids::kShadow:
        defaults.SetAttribute(Attribute::ShadowKind, cell);
        OnShadowStyle();
        break;
    case well_ids::kGradient:
        ApplyGradient(m_chart, cell);
        break;
    case well_ids::kThreeD:
        // A shadow gives way to the 3-D kind.
        CommitChange(m_chart, [&](CAttributeSet& attributes) {
            // Cell 0 is none and is stored as -1; cell 5 is stored as kind 4. ChoiceOfAttributes
            // adds the 1 back. This pick goes straight to the selection and leaves the defaults
            // alone.
            attributes.SetAttribute(Attribute::ThreeDKind, cell - 1);
            attributes.SetAttribute(Attribute::ShadowKind, kNoShadow);
        });
        break;
    // IsFormatWell has already turned other controls away, and the ten it accepts all have a case
    // above. A well added there needs a case here, or its picks would be accepted without effect.
    default:
        break;
    }
    return true;
}

namespace {

/// The chart that a well's pick formats: that of the active view, or of the main window's active document window when
/// the views' tracker has not heard of it yet, as when a bar beside the views took the click.
CChart* ChartForFormatting() {
    if (CChart* chart = Port<ViewPort>::Get().GetActiveChart())
        return chart;
    // Each step may come up empty: no main window, a main window of another class, no active
    // document window, or a view of another kind. dynamic_cast gives null for a null pointer or a
    // wrong class, so the chain ends in a null chart.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(Port<ViewPort>::Get().GetMainWindow()));
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    const auto* view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
    return view ? view->GetChart() : nullptr;
}

}  // namespace

bool OnFormatWellChosen(CommandId control, int cell) {
    // The command target is built just for this pick, over the chart found now. Without a chart
    // the answer is false, as for a control that is not a well.
    CChart* chart = ChartForFormatting();
    return chart && CChartWindowCmdTarget{*chart}.OnWellChosen(control, cell);
}

// An empty result means that there is no chart. With a chart there is always a colour, since white
// or black stands in for one the defaults lack.
std::optional<COLORREF> GetFormatFillColor(bool first) {
    CChart* chart = ChartForFormatting();
    if (!chart)
        return std::nullopt;
    const CAttributeSet& defaults = Defaults(*chart, DefaultAttributes::Shape);
    return first ? static_cast<COLORREF>(defaults.GetAttribute(Attribute::FillColor, static_cast<std::int32_t>(kWhite)))
                 : static_cast<COLORREF>(
                       defaults.GetAttribute(Attribute::SecondColor, static_cast<std::int32_t>(kBlack)));
}

bool OnFormatFillColorChosen(CommandId control, bool first, COLORREF color, int cell) {
    CChart* chart = ChartForFormatting();
    if (!chart)
        return false;
    if (chart->IsProtected())
        return true;
    // The colour has to be in the defaults before the cell is applied again, because that is where
    // the handlers look. With the gradient well at cell 4, a new second colour is stored and
    // ApplyGradient(4) then reads it as the end colour. With no cell chosen, just the defaults
    // change.
    Defaults(*chart, DefaultAttributes::Shape)
        .SetAttribute(first ? Attribute::FillColor : Attribute::SecondColor, static_cast<std::int32_t>(color));
    if (cell >= 0)
        CChartWindowCmdTarget{*chart}.OnWellChosen(control, cell);
    return true;
}

// The message is posted, not sent, so this returns at once and the main window handles it later
// from its queue. Callers can thus post before they have finished, as the fill handlers do ahead
// of moving the focus. Without a main window nothing happens.
void PostFormatsChanged() {
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::PostMessageA(main, kFormatsChangedMessage, 0, 0);
}

bool OnFormatColorChosen(CommandId control, COLORREF color) {
    CChart* chart = ChartForFormatting();
    if (!chart)
        return false;
    // The text colour has its own command target and must be caught first, since OnColorChosen
    // accepts the fill and line controls alone and would answer false.
    if (control == cmd::kTextColorControl) {
        CTextFormatCmdTarget{*chart}.OnTextColorChosen(color);
        return true;
    }
    return CChartWindowCmdTarget{*chart}.OnColorChosen(control, color);
}

}  // namespace ledgrove
