// The chart's commands that open the Format Font sheet and the Edit Styles sheet.
#include "ui/commands/font_commands.h"

#include "core/editing/commands/command_ids.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/text/editing/text_edit.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/font/style_sheet.h"

namespace ledgrove {
namespace {

namespace ids {
inline constexpr CommandId kFormatFontName = cmd::kFormatFontName;
inline constexpr CommandId kFormatFontSize = cmd::kFormatFontSize;
/// The sheet at its alignment page: from the text being edited, and from the objects.
inline constexpr CommandId kFormatTextParagraph = cmd::kFormatTextParagraph;
using cmd::kFormatParagraph;
}  // namespace ids

/// The pages beside the font page are for objects that are not legends.
bool OffersParagraphPages(const CChart& chart) {
    // With nothing selected both counts are 0 and the answer is false. Three objects of which two
    // are legends give 3 > 2, so one object that is not a legend is enough.
    const SelectionFormat& counts = chart.GetSelection().GetFormat();
    return counts.objects > counts.legends;
}

// The target is a local that the sheet works on during the call. Focus goes back to the text
// editor after the sheet returns, whatever way it was closed.
void RunSheet(CChart& chart, FontSheetPage page, bool allPages) {
    CTextFormatTarget target{chart, true};
    DoFormatFontSheet(target, static_cast<int>(page), allPages, allPages);
    FocusTextEditor();
}

}  // namespace

bool CFontSheetCmdTarget::OnCmdMsg(const CommandMessage& message) {
    using Self = CFontSheetCmdTarget;
    // The two paragraph commands share a handler but not an update: kFormatTextParagraph is also
    // refused for a note.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kFont, &Self::OnFormatFont, &Self::OnUpdateFormatFont},
        {ids::kFormatFontName, &Self::OnFormatFont, &Self::OnUpdateFormatFont},
        {ids::kFormatFontSize, &Self::OnFormatFont, &Self::OnUpdateFormatFont},
        {ids::kFormatTextParagraph, &Self::OnFormatFontParagraph, &Self::OnUpdateNoteParagraph},
        {ids::kFormatParagraph, &Self::OnFormatFontParagraph, &Self::OnUpdateFormatFontParagraph},
    };
    static constexpr CommandRangeEntry<Self> kRanges[] = {
        {cmd::kEditShapeStyles, cmd::kEditTextStyles, &Self::OnEditStyles, &Self::OnUpdateEditStyles},
    };
    // The ranges are tried when no single command takes the message.
    return Dispatch(*this, std::span{kCommands}, message) || Dispatch(*this, std::span{kRanges}, message);
}

void CFontSheetCmdTarget::OnFormatFont() {
    RunSheet(m_chart, FontSheetPage::Font, OffersParagraphPages(m_chart));
}

void CFontSheetCmdTarget::OnFormatFontParagraph() {
    // All pages are asked for here without a look at the selection, unlike OnFormatFont.
    RunSheet(m_chart, FontSheetPage::Alignment, true);
}

void CFontSheetCmdTarget::OnEditStyles(CommandId id) {
    // The ids from kEditShapeStyles to kEditTextStyles must stay in the order of the sheet's
    // pages, as the distance from the first is the page: kEditShapeStyles opens page 0.
    DoEditStylesSheet(m_chart, static_cast<int>(id - cmd::kEditShapeStyles));
}

void CFontSheetCmdTarget::OnUpdateFormatFont(CCmdUI& ui) {
    const SelectionFormat& counts = m_chart.GetSelection().GetFormat();
    // An empty selection leaves the commands enabled; otherwise one text object is enough.
    ui.Enable(!m_chart.IsProtected() && (counts.objects == 0 || counts.textObjects > 0));
}

void CFontSheetCmdTarget::OnUpdateFormatFontParagraph(CCmdUI& ui) {
    OnUpdateFormatFont(ui);
}

void CFontSheetCmdTarget::OnUpdateNoteParagraph(CCmdUI& ui) {
    // The common rule must run first, since its Enable call would otherwise undo the refusal for a
    // note.
    OnUpdateFormatFont(ui);
    if (CTextFormatTarget{m_chart, false}.GetKind() == TextFormatKind::Note)
        ui.Enable(false);
}

void CFontSheetCmdTarget::OnUpdateEditStyles(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
}

}  // namespace ledgrove
