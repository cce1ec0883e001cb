// The named style commands: adding the selection's format as a style, and the style boxes of the format toolbar.
#include "ui/commands/chart_window_cmd_target.h"

#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/format/format_targets.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_types.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "ui/bars/command_bars.h"
#include "ui/common/window_helpers.h"
#include "ui/controls/style_combos.h"

namespace ledgrove {

namespace {

/// The style box that the update or the command comes from; null from a menu.
CStyleComboBox* GetStyleBox(HWND window) {
    // The cast gives null for a window that is not a style box, so a command that reaches the same
    // handler from another kind of window is treated like one from a menu.
    return window ? dynamic_cast<CStyleComboBox*>(CWnd::FromHandle(window)) : nullptr;
}

}  // namespace

bool CChartWindowCmdTarget::OnStyleCmdMsg(const CommandMessage& message) {
    using Self = CChartWindowCmdTarget;
    // Each row pairs a command with its handler and its update handler. The shape and line boxes
    // share one update handler, which tells them apart by the command id.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kAddShapeStyle, &Self::OnAddShapeStyle, &Self::OnUpdateAddShapeStyle},
        {cmd::kAddLineStyle, &Self::OnAddLineStyle, &Self::OnUpdateAddLineStyle},
        {cmd::kShapeStyle, &Self::OnShapeStyle, &Self::OnUpdateStyleBox},
        {cmd::kLineStyle, &Self::OnLineStyleBox, &Self::OnUpdateStyleBox},
        {cmd::kAddTextStyle, &Self::OnAddTextStyle, &Self::OnUpdateAddTextStyle},
        {cmd::kTextStyle, &Self::OnTextStyleBox, &Self::OnUpdateTextStyleBox},
    };
    return Dispatch(*this, std::span{kCommands}, message);
}

namespace {

/// Adds the selection's format to the list, unless an equal style is there.
void AddStyleOfSelection(CChart& chart, bool shapeStyle) {
    CObjectFormatTarget target{chart};
    CShapeOrLineStyle style{target.GetAttributes()};
    // This must come before the search below: the styles in the list were stripped in the same
    // way, so an unstripped one could miss its equal and be added twice.
    if (shapeStyle)
        style.StripForLineStyle();
    CStyleList& list = shapeStyle ? chart.GetShapeStyles() : chart.GetLineStyles();
    if (list.FindEqual(style))
        return;
    // The number names the new style, and the number after it goes to the list with the style: if
    // the list gives 4, the style is named with 4 and SetStyle gets 5.
    const int number = list.GetNextNumber();
    style.SetNumberedName(number);
    list.SetStyle(style, number + 1);
    PostFormatsChanged();
}

}  // namespace

void CChartWindowCmdTarget::OnAddShapeStyle() {
    AddStyleOfSelection(m_chart, true);
}

void CChartWindowCmdTarget::OnAddLineStyle() {
    AddStyleOfSelection(m_chart, false);
}

void CChartWindowCmdTarget::OnUpdateAddShapeStyle(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    // Equal counts mean that nothing but shapes is selected. Three shapes and a line give 3
    // against 4 objects, and the command is disabled.
    ui.Enable(counts.shapes > 0 && counts.shapes == counts.objects && m_chart.GetCurrentAttributes().IsPure());
}

void CChartWindowCmdTarget::OnUpdateAddLineStyle(CCmdUI& ui) {
    const SelectionFormat& counts = GetCounts();
    ui.Enable(counts.lines > 0 && counts.lines == counts.objects && m_chart.GetCurrentAttributes().IsPure());
}

void CChartWindowCmdTarget::OnUpdateStyleBox(CCmdUI& ui) {
    CStyleComboBox* box = GetStyleBox(GetCmdUIControl(ui));
    if (!box)
        return;
    const bool shapes = ui.GetId() == cmd::kShapeStyle;
    CStyleList& list = shapes ? m_chart.GetShapeStyles() : m_chart.GetLineStyles();
    if (m_chart.IsProtected()) {
        ui.Enable(false);
        // A protected chart still gets its list into the box, but with null for the style to show.
        box->SetStyleList(&list, nullptr);
        return;
    }
    ui.Enable(true);
    const SelectionFormat& counts = GetCounts();
    CShapeOrLineStyle shown;
    if (shapes) {
        // The selection's format as Add Shape Style keeps it, so that a style made from it is shown for it.
        shown =
            CShapeOrLineStyle{counts.shapes > 0 ? GetSelectionFormatAttributes(m_chart)
                                                : m_chart.GetDocument().GetDefaultAttributes(DefaultAttributes::Shape)};
        shown.StripForLineStyle();
    } else {
        // Without a selected line the box falls back to the document's default attributes. Only
        // these are stripped below; the attributes of selected lines are shown as they are.
        shown =
            CShapeOrLineStyle{counts.lines > 0 ? counts.lineAttributes
                                               : m_chart.GetDocument().GetDefaultAttributes(DefaultAttributes::Shape)};
        if (counts.lines == 0)
            shown.StripUnusedLineAttributes();
    }
    // The style shown is a local, so this pointer is good only until the handler returns.
    box->SetStyleList(&list, &shown);
}

namespace {

// Both style boxes end here, and the kind tells the target which objects the style is for. A
// command that no style box sent, or a box without a chosen shape or line style, changes nothing.
void ApplyChosenStyle(CChart& chart, ObjectType kind) {
    const CStyleComboBox* box = GetStyleBox(GetCommandSenderWnd() ? GetCommandSenderWnd()->GetSafeHwnd() : nullptr);
    const auto* style = box ? dynamic_cast<const CShapeOrLineStyle*>(box->GetSelectedStyle()) : nullptr;
    if (!style)
        return;
    CObjectFormatTarget target{chart};
    target.Assign(*style);
    // The kind has to be set before Commit, which carries the change out.
    target.SetApplyKind(kind);
    target.Commit();
    FocusTextEditor();
}

}  // namespace

void CChartWindowCmdTarget::OnShapeStyle() {
    ApplyChosenStyle(m_chart, ObjectType::Shape);
}

void CChartWindowCmdTarget::OnLineStyleBox() {
    ApplyChosenStyle(m_chart, ObjectType::Line);
}

void CChartWindowCmdTarget::OnAddTextStyle() {
    CTextFormatTarget target{m_chart, true};
    m_chart.GetTextStyles().SetStyle(target.GetStyle());
    PostFormatsChanged();
}

void CChartWindowCmdTarget::OnUpdateAddTextStyle(CCmdUI& ui) {
    CTextFormatTarget target{m_chart, true};
    // A text in the target is enough, even when the count is 0.
    const bool hasText = target.GetText() != nullptr || target.GetCount() > 0;
    // A text's own style leaves the alignment of its paragraphs to the paragraphs; every other field must be set.
    CFontStyle style = target.GetStyle();
    if (style.paragraphAlign == StyleAlign::Unset)
        style.paragraphAlign = StyleAlign::Center;
    ui.Enable(hasText && !style.HasUnsetFields());
}

void CChartWindowCmdTarget::OnTextStyleBox() {
    const CStyleComboBox* box = GetStyleBox(GetCommandSenderWnd() ? GetCommandSenderWnd()->GetSafeHwnd() : nullptr);
    const auto* style = box ? dynamic_cast<const CFontStyle*>(box->GetSelectedStyle()) : nullptr;
    if (!style)
        return;
    CTextFormatTarget target{m_chart, true};
    // SetStyle only loads the chosen style into the target; Apply is the step that acts on the
    // chart's text.
    target.SetStyle(*style);
    target.Apply();
    FocusTextEditor();
}

void CChartWindowCmdTarget::OnUpdateTextStyleBox(CCmdUI& ui) {
    CStyleComboBox* box = GetStyleBox(GetCmdUIControl(ui));
    if (!box)
        return;
    ui.Enable(true);
    CTextFormatTarget target{m_chart, true};
    // The style shown belongs to the target, which lives until this handler ends.
    box->SetStyleList(&m_chart.GetTextStyles(), &target.GetStyle());
}

}  // namespace ledgrove
