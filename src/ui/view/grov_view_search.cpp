// The view's Find and Replace commands, and the steps of the find dialog.
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/text/editing/text_edit.h"
#include "ui/search/find_replace_dialog.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

// Runs the Find and Replace commands and reacts to what their dialog reports. The commands open or
// close the dialog, and their update handlers show a check mark while it is open. The dialog then
// sends its steps to OnFindReplaceMessage, which runs the search and afterwards has the dialog
// moved off the match.
bool CGrovView::DispatchSearchCommand(const CommandMessage& message) {
    using View = CGrovView;
    static constexpr CommandEntry<View> kCommands[] = {
        {cmd::kFind, &View::OnFind, &View::OnUpdateFind},
        {cmd::kReplace, &View::OnReplace, &View::OnUpdateReplace},
    };
    return Dispatch(*this, kCommands, message);
}

// The command is a toggle: a second Find closes the dialog. The test is for the find dialog alone,
// so with Replace open this asks for the find one.
void CGrovView::OnFind() {
    if (CGrovFindReplaceDialog::IsFindOpen())
        CGrovFindReplaceDialog::CloseFindReplace();
    else
        CGrovFindReplaceDialog::ShowFindReplace(FindDialogKind::Find, m_hWnd);
}

void CGrovView::OnUpdateFind(CCmdUI& ui) {
    ui.SetCheck(CGrovFindReplaceDialog::IsFindOpen());
}

void CGrovView::OnReplace() {
    if (CGrovFindReplaceDialog::IsReplaceOpen())
        CGrovFindReplaceDialog::CloseFindReplace();
    else
        CGrovFindReplaceDialog::ShowFindReplace(FindDialogKind::Replace, m_hWnd);
}

void CGrovView::OnUpdateReplace(CCmdUI& ui) {
    ui.SetCheck(CGrovFindReplaceDialog::IsReplaceOpen());
}

LRESULT CGrovView::OnFindReplaceMessage(WPARAM, LPARAM lParam) {
    const auto* notification = reinterpret_cast<const FINDREPLACEA*>(lParam);
    if (!notification)
        return 0;
    const bool ends = (notification->Flags & FR_DIALOGTERM) != 0;
    CGrovDoc* document = GetGrovDocument();
    // The search comes first because it sets the selection from which KeepFoundInSight reads the
    // place of the match.
    CGrovFindReplaceDialog::DoFindReplace(document, *notification);
    if (!ends)
        KeepFoundInSight();
    // In a protected document a text edit does not outlast the dialog; elsewhere it stays open for
    // typing.
    if (ends && document && document->IsProtected() && IsTextEditActive())
        EndTextEdit();
    return 0;
}

void CGrovView::KeepFoundInSight() {
    CChart* chart = GetChart();
    if (!chart || chart->GetSelection().IsEmpty() || !CGrovFindReplaceDialog::GetWindow())
        return;
    // What the view shows of the match, in screen pixels: the dialog moves out of its way.
    const Rect shown =
        LogicalToClient(chart->GetSelection().GetFormat().bounds).Normalized().Intersection(GetClientRect());
    // A match scrolled out of the window cannot be covered, so the dialog stays where it is.
    if (shown.IsEmpty())
        return;
    CGrovFindReplaceDialog::StandClearOf(
        Rect::FromCorners(ClientToScreen(shown.TopLeft()), ClientToScreen(shown.BottomRight())));
}

}  // namespace ledgrove
