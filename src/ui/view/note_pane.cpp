// The note viewer's pane: the note of one shape, shown and edited in place, its scrolling and its edit commands.
#include "ui/view/note_viewer.h"

#include <algorithm>
#include <vector>

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "core/text/undo/text_area_undo.h"
#include "filters/print/print_job.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/paint_context.h"
#include "platform/framework/scroll_request.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/objects_ids.h"
#include "resources/print_ids.h"
#include "resources/view_ids.h"
#include "ui/common/resource_dialogs.h"
#include "ui/text/note_print_job.h"

namespace ledgrove {

namespace {

bool SameText(const CRichText* a, const CRichText* b) {
    if (!a || !b)
        return a == b;
    return a->GetChars() == b->GetChars() && a->GetFormats() == b->GetFormats() &&
           a->GetParagraphs() == b->GetParagraphs();
}

}  // namespace

CNotePane::CNotePane() {
    AddTextRefreshListener(*this);
}

CNotePane::~CNotePane() {
    RemoveTextRefreshListener(*this);
    if (m_text && GetFocusedRichText() == m_text.get())
        SetFocusedRichText(nullptr);
}

void CNotePane::OnTextChangedElsewhere(const CRichText& text) {
    if (&text != m_text.get())
        return;
    // A command that only copied or selected leaves the note as its shape has it: no edit to commit.
    const CRichText* stored = m_shape ? m_shape->GetNote() : nullptr;
    const bool same = stored ? SameText(&text, stored) : text.IsEmpty();
    Changed(!same);
}

bool CNotePane::Create(CWnd& parent) {
    const std::string windowClass =
        RegisterWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_IBEAM), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CreateEx(WS_EX_CLIENTEDGE, windowClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP,
                    Rect{0, 0, 10, 10}, parent.GetSafeHwnd(), CNoteViewer::kPaneId);
}

int CNotePane::PixelsToUnits(int pixels) const {
    return MulDiv(pixels, kUnitsPerInch, CDrawInfo::ScreenLogPixelsY());
}

int CNotePane::UnitsToPixels(int units) const {
    return MulDiv(units, CDrawInfo::ScreenLogPixelsY(), kUnitsPerInch);
}

Rect CNotePane::GetTextBox() const {
    const Rect client = m_hWnd ? GetClientRect() : Rect{};
    const int width = PixelsToUnits(std::max(0, client.Width() - 2 * kBorder));
    const int height = m_text ? std::max(m_text->GetTextHeight(), 1) : 1;
    return {0, 0, std::max(width, 1), height};
}

void CNotePane::ShowNote(CChart* chart, CShape* shape, bool manySelected) {
    CommitEdit();
    m_chart = shape ? chart : nullptr;
    m_shape = Ref<CShape>{shape};
    m_manySelected = manySelected;
    m_scroll = 0;
    const bool focused = m_text && GetFocusedRichText() == m_text.get();
    if (focused)
        SetFocusedRichText(nullptr);
    m_text.reset();
    m_stored.reset();
    if (shape && chart) {
        // A shape without a note shows an empty one in the chart's shape font, which typing fills.
        const CRichText* note = shape->GetNote();
        m_text = note ? note->Clone() : CreateEmptyNote(*chart);
        m_stored = note ? note->Clone() : nullptr;
        m_text->SetBeingEdited(m_editing);
        // The commands that format or cut the focused text go on with the new note.
        if (focused)
            SetFocusedRichText(m_text.get());
    }
    Changed(false);
}

void CNotePane::CommitEdit() {
    if (!m_modified || !m_shape || !m_chart || !m_text)
        return;
    m_modified = false;
    CShape& shape = *m_shape;
    // A shape that left its chart meanwhile takes nothing.
    if (shape.GetChart() != m_chart)
        return;
    const bool empty = m_text->GetCharCount() == 0;
    const bool hadNote = shape.GetNote() != nullptr;
    if (empty && !hadNote)
        return;
    CChartTransaction edit{*m_chart, IDS_UNDO_TEXT};
    if (!edit.Begin())
        return;
    edit.GetUndoManager().Record<CNoteUndo>(shape);
    std::unique_ptr<CRichText> note;
    if (!empty) {
        note = m_text->Clone();
        note->SetBeingEdited(false);
    }
    m_stored = note ? note->Clone() : nullptr;
    shape.SetNote(std::move(note));
    shape.Recalc();
    shape.Redraw();
    edit.End();
}

void CNotePane::Forget() {
    m_modified = false;
    ShowNote(nullptr, nullptr, false);
}

void CNotePane::ShowRange(TextRange range) {
    if (!m_text)
        return;
    // Drawn as a selection while the pane has no focus, and kept when it takes it.
    m_text->SetBeingEdited(true);
    m_text->MoveCaret(range.end);
    m_text->SetSelection(range.first, range.end);
    Changed(false);
}

void CNotePane::Reload(int caret) {
    m_modified = false;
    ShowNote(m_chart, m_shape.Get(), m_manySelected);
    ShowRange({caret, caret});
}

void CNotePane::ReloadIfStale() {
    if (!m_shape || !m_chart || !m_text || SameText(m_shape->GetNote(), m_stored.get()))
        return;
    // Undo, a paste or a replace changed the note behind the copy. Typing not yet put back would write the old text
    // over that change: the copy goes and the note is taken afresh, the caret kept where it can be.
    const CRichText* note = m_shape->GetNote();
    const int caret = std::min(m_text->GetInsertionPosition(), note ? note->GetCharCount() : 0);
    Reload(caret);
    if (!m_editing)
        EndRange();
}

void CNotePane::EndRange() {
    if (!m_text)
        return;
    m_text->ClearSelection();
    m_text->SetBeingEdited(m_editing);
    Changed(false);
}

void CNotePane::Changed(bool modified) {
    m_modified = m_modified || modified;
    if (m_text) {
        const Rect box = GetTextBox();
        m_text->SetLayout(m_text->GetFlags(), box.Width(), std::max(box.Height(), 1));
    }
    UpdateScrollBar();
    if (m_hWnd)
        Invalidate(false);
    PlaceCaret();
}

void CNotePane::UpdateScrollBar() {
    if (!m_hWnd)
        return;
    const int view = PixelsToUnits(std::max(1, GetClientRect().Height() - 2 * kBorder));
    const int total = m_text ? m_text->GetTextHeight() : 0;
    m_scroll = std::clamp(m_scroll, 0, std::max(0, total - view));
    SCROLLINFO info{.cbSize = sizeof info,
                    .fMask = SIF_ALL | SIF_DISABLENOSCROLL,
                    .nMin = 0,
                    .nMax = std::max(0, total - 1),
                    .nPage = static_cast<UINT>(view),
                    .nPos = m_scroll};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

void CNotePane::PlaceCaret() {
    if (!m_hasCaret)
        return;
    if (!m_text) {
        ::HideCaret(m_hWnd);
        return;
    }
    const Point caret = m_text->GetCaretPos();
    const int line = m_text->GetLines().GetCount() > 0 ? m_text->GetCaretLine() : 0;
    const int height = std::max(
        UnitsToPixels(m_text->GetLines().GetCount() > 0 ? m_text->GetLines()[line].height
                                                        : m_text->GetFormatHeight(m_text->GetInsertionFormat())),
        8);
    ::CreateCaret(m_hWnd, nullptr, 1, height);
    ::SetCaretPos(kBorder + MulDiv(caret.x, CDrawInfo::ScreenLogPixelsX(), kUnitsPerInch),
                  kBorder + UnitsToPixels(caret.y - m_scroll));
    ::ShowCaret(m_hWnd);
}

void CNotePane::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect client = GetClientRect();
    const GdiBrush background{::GetSysColor(COLOR_WINDOW)};
    const RECT whole{client.left, client.top, client.right, client.bottom};
    ::FillRect(dc, &whole, background.Get());
    if (!m_text)
        return;
    const Rect inside{kBorder, kBorder, client.right - kBorder, client.bottom - kBorder};
    CDrawInfo info{dc};
    const Rect box = GetTextBox();
    info.SetLogicalRect({0, m_scroll, box.Width(), m_scroll + PixelsToUnits(inside.Height())});
    info.SetOutputRect(inside);
    m_text->DrawUnrotated(info, box, ::GetSysColor(COLOR_WINDOW), TextDrawFlag::Screen);
    DrawHighlight(dc);
}

void CNotePane::DrawHighlight(HDC dc) const {
    const TextRange selection = m_text->GetSelection();
    if (selection.IsEmpty())
        return;
    const CRTLineTable& lines = m_text->GetLines();
    const auto toX = [](int units) { return kBorder + MulDiv(units, CDrawInfo::ScreenLogPixelsX(), kUnitsPerInch); };
    for (int index = 0; index < lines.GetCount(); ++index) {
        const CRTLine& line = lines[index];
        const TextRange part = selection.Intersected(line.range);
        if (part.IsEmpty())
            continue;
        const int top = lines.origin + line.top - m_scroll;
        const RECT rect{toX(m_text->GetXInLine(index, part.first - line.range.first)), kBorder + UnitsToPixels(top),
                        toX(m_text->GetXInLine(index, part.end - line.range.first)),
                        kBorder + UnitsToPixels(top + line.height)};
        ::InvertRect(dc, &rect);
    }
}

void CNotePane::OnSize() {
    Changed(false);
}

void CNotePane::OnLButtonDown(const MouseEvent& mouse) {
    SetFocus();
    if (!m_text)
        return;
    const Point logical{MulDiv(mouse.point.x - kBorder, kUnitsPerInch, CDrawInfo::ScreenLogPixelsX()),
                        PixelsToUnits(mouse.point.y - kBorder) + m_scroll};
    m_text->MoveCaretToPoint(logical, mouse.IsShiftDown() ? CaretMove::ExtendSelection : CaretMove::Plain);
    Invalidate(false);
    PlaceCaret();
}

void CNotePane::OnKeyDown(const KeyEvent& key) {
    if (!m_text)
        return;
    KeyModifiers modifiers;
    if (::GetKeyState(VK_SHIFT) < 0)
        modifiers |= KeyModifier::Shift;
    if (::GetKeyState(VK_CONTROL) < 0)
        modifiers |= KeyModifier::Control;
    // The keys that edit come as characters too; these move the caret or delete.
    const UINT charactersToo[] = {VK_BACK, VK_RETURN, VK_TAB};
    if (std::ranges::find(charactersToo, key.key) != std::end(charactersToo))
        return;
    if (modifiers.Has(KeyModifier::Control) && !modifiers.Has(KeyModifier::Shift)) {
        switch (key.key) {
        case 'X':
            return Cut();
        case 'C':
            return Copy();
        case 'V':
            return Paste();
        default:
            break;
        }
    }
    const int before = m_text->GetCharCount();
    const TextRange selection = m_text->GetSelection();
    if (m_text->HandleKey(key.key, modifiers))
        Changed(key.key == VK_DELETE || m_text->GetCharCount() != before || selection != m_text->GetSelection());
}

void CNotePane::OnChar(const KeyEvent& key) {
    if (!m_text)
        return;
    bool changed = false;
    if (key.key == VK_BACK)
        changed = m_text->DeleteKey(TextStep::Backward);
    else if (key.key == VK_RETURN)
        changed = m_text->EnterKey();
    else if (key.key == VK_TAB || key.key >= 0x20)
        changed = m_text->TypeChar(static_cast<CharCode>(key.key));
    if (changed)
        Changed(true);
}

LRESULT CNotePane::OnVScroll(WPARAM wParam, LPARAM) {
    const int line = m_text ? std::max(m_text->GetMaxLineHeight(), 1) : 1;
    const int page = PixelsToUnits(std::max(1, GetClientRect().Height() - 2 * kBorder));
    SCROLLINFO info{.cbSize = sizeof info, .fMask = SIF_TRACKPOS};
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    const std::optional<std::int64_t> target = ScrollRequestTarget(
        LOWORD(wParam), m_scroll, info.nTrackPos, {line, page, 0, m_text ? m_text->GetTextHeight() : 0});
    if (!target)
        return 0;
    m_scroll = static_cast<int>(*target);
    UpdateScrollBar();
    Invalidate(false);
    PlaceCaret();
    return 0;
}

LRESULT CNotePane::OnSetFocus(WPARAM, LPARAM) {
    m_editing = true;
    // The Edit and format commands now act on the note.
    SetFocusedRichText(m_text.get());
    if (m_text)
        m_text->SetBeingEdited(true);
    m_hasCaret = true;
    PlaceCaret();
    return 0;
}

LRESULT CNotePane::OnKillFocus(WPARAM, LPARAM) {
    m_editing = false;
    if (m_text)
        m_text->SetBeingEdited(false);
    if (m_hasCaret) {
        ::DestroyCaret();
        m_hasCaret = false;
    }
    CommitEdit();
    return 0;
}

bool CNotePane::OnWndMsg(Message& message) {
    if (message.id == WM_GETDLGCODE) {
        message.result = DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        return true;
    }
    if (message.id == WM_ERASEBKGND) {
        message.result = 1;
        return true;
    }
    if (message.id == WM_SIZE) {
        OnSize();
        return false;
    }
    static constexpr MessageEntry<CNotePane> kMessages[] = {
        On<WM_PAINT, &CNotePane::OnPaint>(),         On<WM_LBUTTONDOWN, &CNotePane::OnLButtonDown>(),
        On<WM_KEYDOWN, &CNotePane::OnKeyDown>(),     On<WM_CHAR, &CNotePane::OnChar>(),
        On<WM_VSCROLL, &CNotePane::OnVScroll>(),     On<WM_SETFOCUS, &CNotePane::OnSetFocus>(),
        On<WM_KILLFOCUS, &CNotePane::OnKillFocus>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

bool CNotePane::PreTranslateMessage(MSG& message) {
    const bool typing = message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR;
    const bool functionKey = message.wParam >= VK_F1 && message.wParam <= VK_F24 && message.message != WM_CHAR;
    if (!typing || functionKey || message.hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(message);
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    return true;
}

void CNotePane::Cut() {
    if (m_text && m_text->Cut())
        Changed(true);
}

void CNotePane::Copy() const {
    if (m_text)
        m_text->PutOnClipboard();
}

void CNotePane::Paste() {
    if (!m_text)
        return;
    ComPtr<IDataObject> data;
    if (FAILED(::OleGetClipboard(data.Put())) || !data || !m_text->Paste(*data)) {
        ShowMessageById(IDS_TEXT_DOES_NOT_FIT);
        return;
    }
    Changed(true);
}

void CNotePane::Clear() {
    if (m_text && m_text->HasSelection()) {
        m_text->DeleteSelection();
        Changed(true);
    }
}

void CNotePane::ToggleBullets() {
    if (!m_text)
        return;
    const TextRange paragraphs = m_text->GetParagraphsOf(m_text->GetSelection());
    for (int paragraph = paragraphs.first; paragraph < std::max(paragraphs.end, paragraphs.first + 1); ++paragraph)
        m_text->SetBullets(paragraph);
    Changed(true);
}

void CNotePane::ChangeIndent(bool increase) {
    if (!m_text)
        return;
    const TextRange paragraphs = m_text->GetParagraphsOf(m_text->GetSelection());
    for (int paragraph = paragraphs.first; paragraph < std::max(paragraphs.end, paragraphs.first + 1); ++paragraph)
        m_text->ChangeIndent(paragraph, increase);
    Changed(true);
}

void CNotePane::AlignParagraph(int alignment) {
    if (!m_text)
        return;
    const int paragraph = m_text->GetParagraphIndex(m_text->GetInsertionPosition());
    CRTParagraph settings = m_text->GetParagraphs()[paragraph];
    settings.alignment = static_cast<HorizontalAlignment>(alignment);
    m_text->SetParagraph(paragraph, settings);
    Changed(true);
}

}  // namespace ledgrove
