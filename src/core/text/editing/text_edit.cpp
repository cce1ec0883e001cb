// The one in-place text edit of the process.
#include "core/text/editing/text_edit.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/group.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/text_editor_port.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

/// The flags by which the editor window grows with the text or keeps its size: the edit's own choice while it lasts.
constexpr TextFlags kEditorSizingFlags = kGrowFlags | kHoldSizeFlags;

// What one edit carries from its opening to its end. BeginTextEdit fills it and hands it to
// g_openEdit once the editor window is open; EndTextEdit takes it out again, commits the text,
// announces the change and destroys it. ReopenTextEdit keeps the same state, so the old text and
// the transactions carry over to the new window.
struct TextEditState {
    CChart& chart;
    CObjectRef object{};
    int area = 0;
    // Whether the text had a grow flag once the editor was open; if not, CommitTextEdit
    // recalculates the object itself.
    bool grewAtOpen = false;
    /// Behind the text as the editor opened: where the text stops being opaque, the editor shows it again.
    COLORREF background = 0;
    /// How the text's box followed its characters before the editor chose its own way: given back at the end.
    TextFlags sizingAtOpen{};
    // Filled only for an undoable edit; otherwise the change event reports an empty old text.
    std::string oldText{};
    /// Makes the creation of a connector's label a part of the edit's undo step.
    std::unique_ptr<CChartTransaction> labelTransaction{};
    std::unique_ptr<CTextTransaction> transaction{};

    // Looked up at each call, because the object may have lost the area meanwhile; callers have to
    // expect null.
    CRichText* GetText() const { return object->GetTextArea(area); }
};

// Null while no edit is open, and also while an edit is being closed or reopened.
std::unique_ptr<TextEditState> g_openEdit;
CRichText* g_focusedText = nullptr;

void Beep() {
    MessageBeep(MB_OK);
}

std::string GetEventText(const CRichText* text) {
    return text ? text->GetText(PlainTextOption::ParagraphsAsSpaces) : std::string{};
}

template <typename Transaction, typename... Args>
std::unique_ptr<Transaction> BeginTransaction(CChart& chart, Args&&... args) {
    auto transaction = std::make_unique<Transaction>(chart, IDS_UNDO_TEXT, std::forward<Args>(args)...);
    // When Begin fails the result is null and the edit goes on without this transaction;
    // EndTransaction passes over null.
    return transaction->Begin() ? std::move(transaction) : nullptr;
}

template <typename Transaction>
void EndTransaction(std::unique_ptr<Transaction> transaction) {
    if (transaction) {
        transaction->End();
    }
}

void EndTransactions(TextEditState& edit) {
    // The text transaction began last, inside the label's, so it ends first.
    EndTransaction(std::move(edit.transaction));
    EndTransaction(std::move(edit.labelTransaction));
}

/// The one selected object, or the current member of the one selected group.
CDiagramObject* FindCandidate(const CChart& chart) {
    const CChartSelection& selection = chart.GetSelection();
    if (selection.GetCount() == 1) {
        return selection.GetFirstObject();
    }
    // Several selected objects under a single top-level one are a group with its members. Two
    // separate objects give two top-level ones, and so no candidate.
    const bool isOneGroup = selection.GetCount() > 1 && selection.GetTopLevelObjects().GetCount() == 1;
    return isOneGroup ? selection.GetFocusMember() : nullptr;
}

CDiagramObject* FindLabel(const CLine& line) {
    for (const CConnection* connection : HostedConnections(line)) {
        if (connection->GetAttached().HasCapability(Capability::EditableText)) {
            return &connection->GetAttached();
        }
    }
    return nullptr;
}

// Has to be asked before FindTextEditTarget, which creates the missing label and so changes the
// answer.
bool NeedsNewLabel(const CChart& chart) {
    const CDiagramObject* candidate = FindCandidate(chart);
    return candidate && candidate->AsLine() && !FindLabel(*candidate->AsLine());
}

bool MayEdit(CDiagramObject& object, const TextEditOptions& options) {
    if (CTextBlock* block = object.AsTextBlock()) {
        if (block->IsRecordLabel()) {
            return false;
        }
        // Done before the handlers are asked, so they see the text that the edit would start from.
        block->InitDefaultText(0);
    }
    // Handlers are asked last, and only for an undoable edit that does not skip the event.
    return options.skipEvent || !options.undoable || QueryObjectEvent(object, ObjectEvent::OnTextEdit);
}

// Changes text blocks only. One that grows to fit gives up its held width and gets the grow flags;
// any other is held at its size.
void ChooseLayoutMode(const CDiagramObject& object, CRichText& text) {
    if (object.AsTextBlock()) {
        const bool grows = object.GetTextSizing() == TextSizing::GrowToFit;
        text.SetFlags(grows ? text.GetFlags().Clear(TextFlag::HoldWidth) | kGrowFlags
                            : text.GetFlags() | kHoldSizeFlags);
    }
}

bool OpenTextEditor(TextEditState& edit, const TextEditOptions& options) {
    CRichText* text = edit.GetText();
    const CTextAreas* areas = edit.object->GetTextAreas();
    if (!text || !areas || !areas->GetAt(edit.area)) {
        return false;
    }
    const EditFrame frame = areas->GetEditFrame(*edit.object, edit.area);
    // Either special colour of a fill stands behind the editor as the window's colour.
    const COLORREF fill = GetTextBackground(*areas->GetAt(edit.area), edit.object.Get());
    const COLORREF background = IsSpecialColor(fill) ? ::GetSysColor(COLOR_WINDOW) : fill;
    // Saved before ChooseLayoutMode changes these flags; a later reading would give the text back
    // the editor's choice and not its own.
    edit.sizingAtOpen = text->GetFlags() & kEditorSizingFlags;
    ChooseLayoutMode(*edit.object, *text);

    // Read before the caret moves and set again after it. An edit opened by a character, without
    // selectAll, keeps the selection that the text already had, so the character replaces just
    // that.
    const TextRange selection = options.selectAll || options.firstChar == 0 ? kWholeText : text->GetSelection();
    text->MoveCaret(options.caret.value_or(text->GetCharCount()));
    text->SyncInsertionFormat(text->GetInsertionPosition());
    text->SetSelection(selection.first, selection.end);
    // A window that takes the frame's width shows the lines where the area draws them, inside the frame's spill; one
    // that follows its text is the text's own box.
    if (!text->GetFlags().Has(TextFlag::GrowWidth) || text->GetFlags().Has(TextFlag::HoldWidth)) {
        text->SetEditFrameSpill(frame.spill);
    }
    if (!Port<TextEditorPort>::Get().OpenEditor(edit.chart, *text, frame.rect, background, options.byClick)) {
        // No edit follows to give the text back its own way of sizing.
        text->SetEditFrameSpill({});
        text->SetFlags(WithField(text->GetFlags(), kEditorSizingFlags, edit.sizingAtOpen.ToBits()));
        return false;
    }
    // Set only once the window is open, so the failure path above has no such mark to take back.
    text->SetBeingEdited(true);
    text->Reformat();
    edit.grewAtOpen = text->GetFlags().HasAny(kGrowFlags);
    edit.background = background;
    return true;
}

/// Answers whether the frame changed.
bool FitToText(CDiagramObject& object) {
    // Shapes and departments are fitted here; for a text block the answer is false.
    if (CShape* shape = object.AsShape()) {
        return FitShapeToTextAreas(*shape);
    }
    return object.AsDepartment() && FitDepartmentHeader(*object.AsDepartment());
}

/// Closes the editor and brings the object in line with its new text.
void CommitTextEdit(const TextEditState& edit) {
    Port<TextEditorPort>::Get().CloseEditor();
    CDiagramObject& object = *edit.object;
    if (CRichText* text = edit.GetText()) {
        // The edit mark and the sizing flags are put back before the recalculation and the fitting
        // below, which then work with the text's own way of sizing.
        text->SetBeingEdited(false);
        text->SetFlags(WithField(text->GetFlags(), kEditorSizingFlags, edit.sizingAtOpen.ToBits()));
        if (CDepartment* department = object.AsDepartment()) {
            department->Rename(text->GetText(PlainTextOption::KeepTabs), true, false);
        }
    }
    // A label lies on its line, so the line is drawn again along with it.
    if (const CConnection* connection = object.AsTextBlock() ? object.GetHostConnection() : nullptr) {
        connection->GetHost().Redraw();
    }
    object.Redraw();
    // Asked only after the rename and the redraws: an object that is empty, has no text or is off
    // the chart has nothing left to lay out or fit.
    if (object.IsEmpty() || !edit.GetText() || !object.GetChart()) {
        return;
    }
    if (!edit.grewAtOpen) {
        object.Recalc();
    }
    edit.GetText()->Reformat();
    if (FitToText(object)) {
        edit.chart.InvalidateObjectAndChildren(object);
    }
    edit.GetText()->SelectAll();
}

void FinishTextEdit(TextEditState& edit) {
    // Read before the event, since a handler may change the text or take the object off the chart.
    const std::string newText = GetEventText(edit.GetText());
    FireObjectEvent(*edit.object, ObjectEvent::OnTextChange, TextChangeArguments{newText, edit.oldText});
    CTextBlock* block = edit.object->AsTextBlock();
    // The chart is asked for again after the handlers ran. A block left without text or visible
    // frame could not be seen, so it goes.
    if (block && block->GetChart() && block->IsEmpty() && !block->HasVisibleFrame()) {
        edit.chart.RemoveObject(*block);
    }
    // Comes after the removal, so that taking away an empty block belongs to the same undo step as
    // the typing.
    EndTransactions(edit);
    edit.chart.GetSelection().MarkFormatStale();
}

}  // namespace

// This is more than a lookup: for a line without a label it adds one to the chart and selects it.
CDiagramObject* FindTextEditTarget(CChart& chart) {
    CDiagramObject* candidate = FindCandidate(chart);
    if (CLine* line = candidate ? candidate->AsLine() : nullptr) {
        CDiagramObject* label = FindLabel(*line);
        return label ? label : &CreateLineLabel(*line);
    }
    return candidate && (candidate->AsShape() || candidate->AsTextBlock() || candidate->AsDepartment()) ? candidate
                                                                                                        : nullptr;
}

bool BeginTextEdit(CChart& chart, const TextEditOptions& options) {
    // Comes before the selection is read, since ending an edit can remove an empty block and run
    // handlers.
    EndTextEdit();
    auto edit = std::make_unique<TextEditState>(TextEditState{.chart = chart, .area = options.area});
    if (options.undoable && NeedsNewLabel(chart)) {
        // Has to be open before the next step, which creates the label.
        edit->labelTransaction = BeginTransaction<CChartTransaction>(chart);
    }
    edit->object = FindTextEditTarget(chart);
    if (!edit->object) {
        // No transaction is open at this point: one begins above only for a line, and a line gets
        // a label as its target.
        Beep();
        return false;
    }
    if (!MayEdit(*edit->object, options)) {
        // A label that was just created stays on the chart, and ending its transaction closes that
        // step. No beep here, unlike the other two failures.
        EndTransactions(*edit);
        return false;
    }
    if (options.updateViews) {
        chart.RepaintInvalidRects();
    }
    if (options.undoable && edit->GetText()) {
        // Begins before the editor opens, so that all typing falls within it. Without a text
        // nothing begins, and OpenTextEditor then fails.
        edit->transaction = BeginTransaction<CTextTransaction>(chart, options.area, CObjectSet{*edit->object});
        edit->oldText = GetEventText(edit->GetText());
    }
    if (!OpenTextEditor(*edit, options)) {
        EndTransactions(*edit);
        Beep();
        return false;
    }
    // Stored before the first character is typed, so that whatever asks for the active editor
    // during TypeChar finds this edit.
    g_openEdit = std::move(edit);
    if (options.firstChar != 0) {
        g_openEdit->GetText()->TypeChar(options.firstChar);
    }
    return true;
}

bool BeginTextEditOnKey(CChart& chart, CharCode code) {
    // These virtual key codes equal the control characters that a view receives: 9 for tab, 27 for
    // escape and 13 for return.
    return code != VK_TAB && code != VK_ESCAPE && code != VK_RETURN && BeginTextEdit(chart, {.firstChar = code});
}

void EndTextEdit() {
    // The edit counts as closed from here on, for the handlers that its end calls.
    if (const std::unique_ptr<TextEditState> edit = std::move(g_openEdit)) {
        CommitTextEdit(*edit);
        FinishTextEdit(*edit);
    }
}

void ReopenTextEdit(int area, int caret) {
    std::unique_ptr<TextEditState> edit = std::move(g_openEdit);
    if (!edit) {
        return;
    }
    // Commits without FinishTextEdit: no change is announced and the transactions stay open for
    // the new window.
    CommitTextEdit(*edit);
    edit->area = area;
    // The options carry no first character, so the whole text is selected again.
    if (OpenTextEditor(*edit, {.caret = caret})) {
        g_openEdit = std::move(edit);
    } else {
        // The text is already committed, so only the event and the transactions are left to close.
        FinishTextEdit(*edit);
    }
}

bool IsTextEditActive() {
    return g_openEdit != nullptr;
}

CRichText* GetActiveTextEditor() {
    return g_openEdit ? g_openEdit->GetText() : nullptr;
}

std::optional<COLORREF> GetTextEditBackground() {
    return g_openEdit ? std::optional{g_openEdit->background} : std::nullopt;
}

bool IsEditorRichText(const CRichText& text) {
    // An edit that holds its size answers false, even for the text that is being edited.
    return GetActiveTextEditor() == &text && text.GetFlags().HasAny(kGrowFlags);
}

void FocusTextEditor() {
    if (g_openEdit) {
        Port<TextEditorPort>::Get().FocusEditor();
    }
}

std::optional<Rect> GetTextEditFrame() {
    const CTextAreas* areas = g_openEdit ? g_openEdit->object->GetTextAreas() : nullptr;
    // The area can be gone while the edit is still open, so it is checked at each call.
    if (!areas || !areas->GetAt(g_openEdit->area)) {
        return std::nullopt;
    }
    return areas->GetEditRect(*g_openEdit->object, g_openEdit->area);
}

void SetFocusedRichText(CRichText* text) {
    g_focusedText = text;
}

CRichText* GetFocusedRichText() {
    return g_focusedText;
}

void ReplacePlainText(CRichText& text, std::string_view bytes) {
    // Read now, since the text is no longer empty after the replacement.
    const bool wasEmpty = text.IsEmpty();
    std::vector<CRTChar> chars = MakeChars(bytes, 0);
    for (int position = 0; CRTChar & c : chars) {
        // Overwrites the 0 given by MakeChars. It has to happen before ReplaceRange, while the old
        // characters still hold their formats: the new character at position 2 takes the format
        // found at 2 in the old text.
        c.format = text.GetFormatAt(position++);
    }
    text.ReplaceRange(kWholeText, chars, TextUndo::Skip);
    text.Reformat();
    if (wasEmpty) {
        text.SelectAll();
    }
}

}  // namespace ledgrove
