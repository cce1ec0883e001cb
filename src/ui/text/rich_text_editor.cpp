// The window in which a rich text is typed.
#include "ui/text/rich_text_editor.h"

#include <imm.h>

#include <cmath>
#include <optional>
#include <utility>

#include "core/text/editing/text_edit.h"
#include "core/text/fonts/font_entry.h"
#include "core/text/model/rich_text.h"
#include "platform/framework/input_state.h"
#include "platform/framework/paint_context.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// The width of the caret, in pixels.
constexpr int kCaretPixels = 2;
/// What an editor in the minimum-height mode adds below the lines: 11/320 inch.
constexpr int kMinimumHeightSpare = (11 * kUnitsPerInch + 160) / 320;
/// A selected paragraph end is shown as this part of its line's height.
constexpr int kParagraphEndShare = 4;
/// A large square in logical units through which the drawing information learns the editor's scale exactly.
constexpr int kScaleSquare = 144000;

/// The number that the next editor to take the focus gets.
LONG_PTR g_nextFocusStamp = 1;
/// The editors whose windows are open.
std::vector<CRichTextEditor*> g_openEditors;

/// How far right of the window's left edge the text's box begins, unscrolled, in logical units: the room that a frame
/// wider than the box keeps on its left.
int GetBoxLead(const CRichText& text) {
    return text.GetEditFrameSpill().before;
}

// Carries Shift and Control over; Alt is not passed on.
KeyModifiers GetKeyModifiers(const ModifierKeys& keys) {
    KeyModifiers modifiers;
    if (keys.shift)
        modifiers |= KeyModifier::Shift;
    if (keys.control)
        modifiers |= KeyModifier::Control;
    return modifiers;
}

/// For a key that an open text handles itself, before the frame's accelerators could take it for a command: the
/// modifiers held with it.
std::optional<ModifierKeys> EditorKeyModifiers(const MSG& message) {
    // The function keys F1 to F24 answer nullopt, so they stay with the frame's accelerators even
    // while a text is open.
    if (message.message != WM_KEYDOWN || (message.wParam >= VK_F1 && message.wParam <= VK_F24))
        return std::nullopt;
    // Keys held with Control or Alt are also left to the accelerators, so the modifiers answered
    // here can hold Shift at most.
    if (const ModifierKeys keys = InputState::Get().GetModifierKeys(); !keys.control && !keys.alt)
        return keys;
    return std::nullopt;
}

}  // namespace

CRichTextEditor::~CRichTextEditor() {
    // The window is destroyed while the members still live, because OnDestroy reads m_text. The
    // erase after it finds nothing when OnDestroy has already taken the editor off the list.
    DestroyWindow();
    std::erase(g_openEditors, this);
}

namespace {

std::vector<CTextRefreshListener*>& RefreshListeners() {
    // The list is made at its first use, so a listener may be added while other static objects are
    // still being constructed.
    static std::vector<CTextRefreshListener*> listeners;
    return listeners;
}

}  // namespace

void RefreshEditorsOf(const CRichText& text, bool toCaret) {
    for (CRichTextEditor* editor : g_openEditors) {
        // Texts are compared by address: an editor of an equal but separate text is not refreshed.
        if (&editor->GetText() == &text)
            editor->Refresh(toCaret);
    }
    // A copy: a listener may go while it is told.
    for (CTextRefreshListener* listener : std::vector{RefreshListeners()})
        listener->OnTextChangedElsewhere(text);
}

// The list keeps a plain pointer, so a listener must be removed before it is destroyed. One that
// is added twice is told twice, and a single removal takes out both entries.
void AddTextRefreshListener(CTextRefreshListener& listener) {
    RefreshListeners().push_back(&listener);
}

void RemoveTextRefreshListener(CTextRefreshListener& listener) {
    std::erase(RefreshListeners(), &listener);
}

bool CRichTextEditor::RegisterClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        // Without this style Windows sends no WM_LBUTTONDBLCLK, and a double click would not
        // select a word.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_IBEAM);
        windowClass.lpszClassName = kClassName;
        return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

// The editor keeps a pointer to the text, which must therefore outlive it. On success the window
// is open, fitted, shown and focused; on failure it is not entered among the open editors.
bool CRichTextEditor::Create(CRichText& text, const Rect& client, COLORREF background, HWND holder, UINT id,
                             double pixelsPerUnit) {
    if (!RegisterClass())
        return false;
    m_text = &text;
    m_background = background;
    // A scale of zero or less keeps the one set before, since the geometry divides by it.
    m_scale = pixelsPerUnit > 0 ? pixelsPerUnit : m_scale;
    // The window is at least 4 pixels wide and 2 high, so an empty rect still gives a window that
    // can be seen. FitToText keeps the same least sizes.
    const Rect place{client.left, client.top, client.left + std::max(client.Width(), 4),
                     client.top + std::max(client.Height(), 2)};
    if (!CreateEx(0, kClassName, "", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP, place, holder, id))
        return false;
    // The notice carries a pointer to a local, so it must be sent, not posted: the pointer is good
    // only during the call.
    if (text.GetFlags().HasAny(kGrowFlags)) {
        RECT limit{};
        ::GetClientRect(holder, &limit);
        ::SendMessageA(holder, editor_notices::kGrowRect, 0, reinterpret_cast<LPARAM>(&limit));
    }
    g_openEditors.push_back(this);
    // Fitting comes before showing, so the window first appears at its fitted size.
    FitToText();
    ShowWindow(SW_SHOW);
    SetFocus();
    // The selection and caret at the opening become the baseline, so AfterEdit reports only what
    // differs from them.
    m_lastSelection = text.GetSelection();
    m_lastCaret = text.GetInsertionPosition();
    KeepCaretInView();
    Invalidate();
    UpdateWindow();
    return true;
}

void CRichTextEditor::SetBackground(COLORREF background) {
    m_background = background;
    if (IsWindow())
        Invalidate();
}

void CRichTextEditor::SetScale(double pixelsPerUnit) {
    // A scale that is not positive or has not changed does nothing. A new one goes through
    // Refresh, because the size of the window in pixels depends on it.
    if (pixelsPerUnit > 0 && pixelsPerUnit != m_scale) {
        m_scale = pixelsPerUnit;
        Refresh();
    }
}

// Treats the text as changed, so the window is fitted to it again. Without a window it does
// nothing.
void CRichTextEditor::Refresh(bool toCaret) {
    if (IsWindow())
        AfterEdit(true, toCaret);
}

Size CRichTextEditor::GetBoxPixels() const {
    // Rounds up, so that a part of a pixel is not cut off: 66.7 pixels become 67.
    return {static_cast<int>(std::ceil(m_text->GetWidth() * m_scale)),
            static_cast<int>(std::ceil(m_text->GetHeight() * m_scale))};
}

LONG_PTR CRichTextEditor::GetFocusStamp(HWND window) {
    // The class name is checked first because the user data of another kind of window can mean
    // anything. Stamps start at 1 and grow with each focus, so of two editors the higher one had
    // the focus last, and 0 means an editor that never had it or no editor at all.
    char name[32]{};
    if (!window || ::GetClassNameA(window, name, sizeof name) == 0 || std::string_view{name} != kClassName)
        return 0;
    return ::GetWindowLongPtrA(window, GWLP_USERDATA);
}

// Geometry.

Point CRichTextEditor::TextToClient(Point text) const {
    // With a lead of 100, a scroll of 300 and a scale of 0.1, text x 500 lands at pixel (500 + 100
    // - 300) * 0.1 = 30. Only x is shifted here; vertical scrolling is the text's own.
    return {static_cast<int>(std::lround((text.x + GetBoxLead(*m_text) - m_horizontalScroll) * m_scale)),
            static_cast<int>(std::lround(text.y * m_scale))};
}

Point CRichTextEditor::ClientToText(Point client) const {
    // The inverse of TextToClient: with the same numbers pixel 30 gives 300 - 100 + 300 = 500. The
    // two must change together, or clicks would miss the characters drawn.
    return {static_cast<int>(std::lround(client.x / m_scale)) - GetBoxLead(*m_text) + m_horizontalScroll,
            static_cast<int>(std::lround(client.y / m_scale))};
}

Rect CRichTextEditor::GetCaretRect() const {
    // m_caretShown stays true through the dark half of a blink, so the rect does not come and go
    // with the blinking. It is empty while the caret is off, as without the focus.
    if (!m_caretShown)
        return {};
    const Point top = TextToClient(m_text->GetCaretPos());
    const int height = m_text->GetLines()[m_text->GetCaretLine()].height;
    return {top.x, top.y, top.x + kCaretPixels, top.y + std::max(1, static_cast<int>(std::lround(height * m_scale)))};
}

// Painting. The buffer is filled with the background first, which leaves no band of an older picture beside, above
// or below the lines; the selection and the caret are inverted over the text.

LRESULT CRichTextEditor::OnEraseBackground(WPARAM, LPARAM) {
    // A nonzero answer tells Windows that nothing is left to erase; OnPaint fills the whole client
    // area.
    return TRUE;
}

void CRichTextEditor::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect client = GetClientRect();
    const RECT whole = ToWin32(client);
    const GdiBrush brush{m_background};
    ::FillRect(dc, &whole, brush);

    CDrawInfo info{dc};
    // The size in pixels must be a whole number. At a scale of 0.1 the square is 14400 pixels
    // wide, where rounding by half a pixel hardly matters; over 30 pixels it would shift the scale
    // by more than one percent.
    info.SetOutputRect({0, 0, static_cast<int>(std::lround(kScaleSquare * m_scale)),
                        static_cast<int>(std::lround(kScaleSquare * m_scale))});
    // The logical x at the window's left edge. It must agree with TextToClient, or the highlight
    // and the caret would not lie on the drawn text: with a lead of 100 and no scroll it is -100,
    // so the text's x 0 appears 100 units in.
    const int left = m_horizontalScroll - GetBoxLead(*m_text);
    info.SetLogicalRect({left, 0, left + kScaleSquare, kScaleSquare});
    const Rect box{0, 0, std::max(m_text->GetWidth(), 1), std::max(m_text->GetHeight(), 1)};
    m_text->Draw(info, box, box.TopLeft(), 0, m_background, TextDrawFlags{TextDrawFlag::Screen});
    DrawHighlight(dc);
    if (m_caretDrawn)
        ToggleCaret(dc);
}

void CRichTextEditor::DrawHighlight(HDC dc) const {
    const TextRange selection = m_text->GetSelection();
    if (selection.IsEmpty())
        return;
    const CRTLineTable& lines = m_text->GetLines();
    // Turns a line's top in the table into its place in the text's box, with the text's vertical
    // scrolling taken off.
    const int shift = lines.origin - m_text->GetScrollOffset();
    for (int index = m_text->GetFirstVisibleLine(); index <= m_text->GetLastVisibleLine(); ++index) {
        const CRTLine& line = lines[index];
        // GetXInLine takes offsets from the line's start. For a line of 10 to 20 and a selection
        // of 15 to 40 the part is 15 to 20, and the offsets are 5 and 10.
        const TextRange part = selection.Intersected(line.range);
        if (part.IsEmpty())
            continue;
        int right = m_text->GetXInLine(index, part.end - line.range.first);
        if (m_text->GetCharAt(part.end - 1) == kParagraphEnd)
            right += line.height / kParagraphEndShare;
        const Point from = TextToClient({m_text->GetXInLine(index, part.first - line.range.first), line.top + shift});
        const Point to = TextToClient({right, line.Bottom() + shift});
        const RECT rect{from.x, from.y, to.x, to.y};
        ::InvertRect(dc, &rect);
    }
}

// Inverting the same pixels twice restores them, so one function both draws and removes the caret.
// It keeps no state itself; its callers hold m_caretDrawn in step with the screen.
void CRichTextEditor::ToggleCaret(HDC dc) const {
    const Point top = TextToClient(m_text->GetCaretPos());
    const int height = m_text->GetLines()[m_text->GetCaretLine()].height;
    const RECT rect{top.x, top.y, top.x + kCaretPixels,
                    top.y + std::max(1, static_cast<int>(std::lround(height * m_scale)))};
    ::InvertRect(dc, &rect);
}

// The caret blinks by timer 1 while the window has the focus.

void CRichTextEditor::ShowCaret(bool show) {
    // Without the focus a request to show the caret is dropped, so OnSetFocus sets m_hasFocus
    // before it calls this.
    m_caretShown = show && m_hasFocus;
    RestartBlinking();
}

void CRichTextEditor::RestartBlinking() {
    // The caret starts in its drawn half, so it is visible right after each edit or move.
    m_caretDrawn = m_caretShown;
    if (m_caretShown) {
        const UINT period = ::GetCaretBlinkTime();
        // INFINITE means that the user has turned blinking off, and 0 that the call failed. No
        // timer is set for either, and the caret stays drawn.
        if (period != INFINITE && period > 0)
            SetTimer(kCaretTimer, period);
    } else {
        KillTimer(kCaretTimer);
    }
    // The full repaint also removes the caret from its old place, since OnPaint draws it only
    // where it now stands.
    Invalidate();
}

LRESULT CRichTextEditor::OnTimer(WPARAM id, LPARAM) {
    if (id == kCaretTimer) {
        if (!m_caretShown)
            return 0;
        m_caretDrawn = !m_caretDrawn;
        // What waits to be painted gets the caret from the paint.
        const WindowDC dc{m_hWnd};
        ::ExcludeUpdateRgn(dc, m_hWnd);
        // Outside the excluded region the screen still shows the previous state, so one inversion
        // brings it to the new m_caretDrawn.
        ToggleCaret(dc);
    } else if (id == kAutoScrollTimer) {
        // Without an anchor no drag is going on, and SelectToPoint needs one.
        if (!m_anchor) {
            KillTimer(kAutoScrollTimer);
            return 0;
        }
        const Rect client = GetClientRect();
        if (m_lastMouse.y < client.top)
            m_text->Scroll(TextStep::Backward, TextUnit::Line);
        else if (m_lastMouse.y >= client.bottom)
            m_text->Scroll(TextStep::Forward, TextUnit::Line);
        else
            KillTimer(kAutoScrollTimer);
        // Holding y inside the window selects up to the line at its edge: in a client area 200
        // high, y -30 becomes 0 and y 250 becomes 199.
        SelectToPoint({m_lastMouse.x, std::clamp(m_lastMouse.y, client.top, client.bottom - 1)});
        AfterEdit(false, false);
    }
    return 0;
}

// Keys.

bool CRichTextEditor::PreTranslateMessage(MSG& message) {
    // Takes over only messages for this window. A true answer means that the key was already
    // dispatched here and must not be handled again.
    if (message.hwnd != m_hWnd)
        return false;
    const std::optional<ModifierKeys> keys = EditorKeyModifiers(message);
    if (!keys)
        return false;
    // The key's handler takes the modifiers read here, as they were when the key was taken, rather than ask again.
    m_keyModifiers = keys;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    // OnKeyDown returns early for Escape and the menu keys without taking the modifiers. Left in
    // place, they would be applied to a later key.
    m_keyModifiers.reset();
    return true;
}

LRESULT CRichTextEditor::OnGetDlgCode(WPARAM, LPARAM) {
    // Claims Tab, the arrows, Enter and Escape, which a dialog would otherwise use to move the
    // focus or press its buttons.
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
}

void CRichTextEditor::OnKeyDown(const KeyEvent& key) {
    // A character left to swallow belongs to the previous key and must not eat one typed with this
    // key.
    m_swallowedChar.reset();
    if (key.key == VK_ESCAPE) {
        // The notice is posted, so a holder that closes the editor on it does so after this
        // handler has returned.
        Notify(editor_notices::kRequest, VK_ESCAPE, 0);
        return;
    }
    if (key.key == VK_APPS || (key.key == VK_F10 && IsShiftDown())) {
        Notify(editor_notices::kRequest, editor_notices::kContextMenuRequest, 0);
        return;
    }
    // HandleKey's answer does not tell whether the text changed, so the text is compared with a
    // copy. A key that only moved the caret then skips the fitting.
    const std::string before = m_text->GetText();
    const std::optional<ModifierKeys> held = std::exchange(m_keyModifiers, std::nullopt);
    // Modifiers taken in PreTranslateMessage come first and are used once; a key that came another
    // way reads them now.
    const ModifierKeys keys = held ? *held : InputState::Get().GetModifierKeys();
    if (!m_text->HandleKey(key.key, GetKeyModifiers(keys)))
        return;
    // TranslateMessage also makes a WM_CHAR of the Tab key. HandleKey has dealt with the key, so
    // OnChar must drop that character.
    if (key.key == VK_TAB)
        m_swallowedChar = '\t';
    AfterEdit(m_text->GetText() != before, false);
}

void CRichTextEditor::OnChar(const KeyEvent& key) {
    UINT code = key.key;
    // The exchange clears the mark whether or not it matches, so it affects only the next
    // character.
    if (std::exchange(m_swallowedChar, std::nullopt) == code)
        return;
    // Control characters such as backspace (8) and carriage return (13) type nothing here; the tab
    // passes.
    if (code < ' ' && code != kTabChar)
        return;
    // A double-byte character arrives as two WM_CHAR messages. The stored lead byte 0x82 and a
    // following 0xA0 make 0x82A0, typed as one character.
    if (m_leadByte) {
        code = (static_cast<UINT>(*m_leadByte) << 8) | (code & 0xFF);
        m_leadByte.reset();
    } else if (code < 0x100 && ::IsDBCSLeadByte(static_cast<BYTE>(code))) {
        // Nothing is typed yet: the lead byte waits for the next character message.
        m_leadByte = static_cast<unsigned char>(code);
        return;
    }
    // When the text refuses the character, the holder gets an alert and nothing is refitted or
    // repainted.
    if (!m_text->TypeChar(static_cast<CharCode>(code))) {
        Notify(editor_notices::kAlert, 1, 0);
        return;
    }
    AfterEdit(true);
}

LRESULT CRichTextEditor::OnImeChar(WPARAM wParam, LPARAM) {
    // The input method gives a double-byte character whole, its lead byte in the high byte.
    if (!m_text->TypeChar(static_cast<CharCode>(wParam & 0xFFFF)))
        Notify(editor_notices::kAlert, 1, 0);
    else
        AfterEdit(true);
    return 0;
}

bool CRichTextEditor::OnImeStartComposition(Message& message) {
    // The position and font are set before the default handling, which opens the composition
    // window with them.
    NotifyFromWindow(editor_notices::kImeFont, 0);
    PlaceComposition();
    message.result = Default();
    return true;
}

void CRichTextEditor::PlaceComposition() const {
    // No context means that there is no input method to place. One that was obtained must be
    // released, so nothing may return between here and the end.
    const HIMC context = ::ImmGetContext(m_hWnd);
    if (!context)
        return;
    const Point caret = TextToClient(m_text->GetCaretPos());
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = {caret.x, caret.y};
    ::ImmSetCompositionWindow(context, &form);
    // The font comes from the format at the insertion position and at the editor's scale, so the
    // composition matches the text around it.
    LOGFONTA font = m_text->GetFormatFont(m_text->GetInsertionFormat()).GetLogFont({m_scale, 1, 0});
    ::ImmSetCompositionFontA(context, &font);
    ::ImmReleaseContext(m_hWnd, context);
}

// The mouse: a press places the caret, a drag selects, a double click selects a word.

void CRichTextEditor::OnLButtonDown(const MouseEvent& mouse) {
    if (::GetFocus() != m_hWnd)
        SetFocus();
    // With the capture, moves and the release reach this window even when the pointer has left it.
    InputState::Get().SetCapture(m_hWnd);
    const bool extend = mouse.IsShiftDown();
    // Shift extends from the end of the selection that the caret is not at.
    const TextRange selection = m_text->GetSelection();
    const int caret = m_text->GetInsertionPosition();
    // Read before the caret moves, because the old caret decides the anchor. For a selection of 5
    // to 9 a caret at 9 anchors at 5 and a caret at 5 anchors at 9; without a selection the caret
    // itself is the anchor.
    const int anchor = !m_text->HasSelection() ? caret : (caret == selection.first ? selection.end : selection.first);
    m_text->MoveCaretToPoint(ClientToText(mouse.point));
    m_anchor = extend ? anchor : m_text->GetInsertionPosition();
    if (extend)
        m_text->SetSelection(*m_anchor, m_text->GetInsertionPosition());
    m_lastMouse = mouse.point;
    AfterEdit(false, false);
}

void CRichTextEditor::OnLButtonDblClk(const MouseEvent& mouse) {
    m_text->MoveCaretToPoint(ClientToText(mouse.point));
    // Both ends start at the click and move outward to a separator or an end of the text. In "ab
    // cd" with the caret at 4, first stops at 3 and end at 5.
    int first = m_text->GetInsertionPosition();
    int end = first;
    const int count = m_text->GetCharCount();
    while (first > 0 && !IsWordSeparator(m_text->GetCharAt(first - 1)))
        --first;
    while (end < count && !IsWordSeparator(m_text->GetCharAt(end)))
        ++end;
    m_text->MoveCaret(end);
    m_text->SetSelection(first, end);
    // A drag that follows the double click extends from the word's start, character by character.
    m_anchor = first;
    InputState::Get().SetCapture(m_hWnd);
    AfterEdit(false, false);
}

// m_anchor must be set; both callers check it first.
void CRichTextEditor::SelectToPoint(Point client) {
    m_text->MoveCaretToPoint(ClientToText(client));
    m_text->SetSelection(*m_anchor, m_text->GetInsertionPosition());
}

void CRichTextEditor::OnMouseMove(const MouseEvent& mouse) {
    if (!m_anchor || !mouse.IsLeftButtonDown())
        return;
    m_lastMouse = mouse.point;
    const Rect client = GetClientRect();
    // A resting pointer sends no moves, so above or below the window a timer goes on scrolling
    // from m_lastMouse. OnTimer stops it once the pointer is back inside.
    if (mouse.point.y < client.top || mouse.point.y >= client.bottom)
        SetTimer(kAutoScrollTimer, kAutoScrollInterval);
    SelectToPoint(mouse.point);
    AfterEdit(false);
}

void CRichTextEditor::OnLButtonUp(const MouseEvent&) {
    // A release without a press or double click that began here is ignored.
    if (!m_anchor)
        return;
    m_anchor.reset();
    KillTimer(kAutoScrollTimer);
    // The capture is given up only if this window still holds it, so another window's capture
    // stays untouched.
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
}

void CRichTextEditor::OnRButtonUp(const MouseEvent&) {
    Notify(editor_notices::kRequest, editor_notices::kContextMenuRequest, 0);
}

bool CRichTextEditor::OnSetCursor(Message& message) {
    // Over the borders the answer is false, which leaves the cursor to the base class.
    if (LOWORD(message.lParam) != HTCLIENT)
        return false;
    ::SetCursor(::LoadCursorA(nullptr, IDC_IBEAM));
    message.result = TRUE;
    return true;
}

// Focus.

void CRichTextEditor::OnSetFocus() {
    m_hasFocus = true;
    SetFocusedRichText(m_text);
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, g_nextFocusStamp++);
    ShowCaret(true);
    // Sent, not posted, so the holder knows the active window and text before the focus change
    // goes on. OnDestroy takes this back by sending zeros.
    if (const HWND holder = ::GetParent(m_hWnd))
        ::SendMessageA(holder, editor_notices::kActiveText, reinterpret_cast<WPARAM>(m_hWnd),
                       reinterpret_cast<LPARAM>(m_text));
    Notify(editor_notices::kStatus, 1, 0);
}

void CRichTextEditor::OnKillFocus() {
    m_hasFocus = false;
    ShowCaret(false);
    Notify(editor_notices::kStatus, 0, 0);
}

void CRichTextEditor::OnDestroy() {
    // Taken off first, so that RefreshEditorsOf cannot reach a window that is being destroyed.
    std::erase(g_openEditors, this);
    // Another text may have become the focused one by now; it must not be cleared.
    if (GetFocusedRichText() == m_text)
        SetFocusedRichText(nullptr);
    KillTimer(kCaretTimer);
    KillTimer(kAutoScrollTimer);
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
    if (const HWND holder = ::GetParent(m_hWnd))
        ::SendMessageA(holder, editor_notices::kActiveText, 0, 0);
}

// After each edit.

void CRichTextEditor::AfterEdit(bool changed, bool scroll) {
    // The steps build on each other. Fitting can change the wrapping and so the caret's place, so
    // it comes first; then the text scrolls vertically, then the window sideways, and the caret
    // and composition are placed last.
    if (changed)
        FitToText();
    if (scroll && !m_text->KeepCaretVisible(true))
        Notify(editor_notices::kAlert, 1, 0);
    KeepCaretInView();
    const TextRange selection = m_text->GetSelection();
    // The new selection is stored even when m_moveNotices is off, so turning the notices on later
    // reports no old change.
    if (selection != m_lastSelection) {
        m_lastSelection = selection;
        if (m_moveNotices)
            NotifyFromWindow(editor_notices::kSelectionChanged,
                             MAKELPARAM(static_cast<WORD>(selection.first), static_cast<WORD>(selection.end)));
    }
    if (m_text->GetInsertionPosition() != m_lastCaret) {
        m_lastCaret = m_text->GetInsertionPosition();
        NotifyCaretMoved();
    }
    // This also invalidates the window, and so it is what gets the edit painted.
    RestartBlinking();
    PlaceComposition();
}

void CRichTextEditor::Notify(UINT notice, WPARAM wParam, LPARAM lParam) const {
    // The notice is posted and handled later, so its parameters must not point to locals. Without
    // a holder it is dropped.
    if (const HWND holder = ::GetParent(m_hWnd))
        ::PostMessageA(holder, notice, wParam, lParam);
}

void CRichTextEditor::NotifyFromWindow(UINT notice, LPARAM lParam) const {
    Notify(notice, reinterpret_cast<WPARAM>(m_hWnd), lParam);
}

void CRichTextEditor::NotifyCaretMoved() const {
    // While one caret notice waits in the holder's queue, no second is added, so a fast drag does
    // not flood it. PM_NOREMOVE leaves the waiting one in place.
    const HWND holder = m_moveNotices ? ::GetParent(m_hWnd) : nullptr;
    MSG waiting{};
    if (!holder ||
        ::PeekMessageA(&waiting, holder, editor_notices::kCaretMoved, editor_notices::kCaretMoved, PM_NOREMOVE)) {
        return;
    }
    // These are the text's own units, not pixels of the window.
    const Point caret = m_text->GetCaretPos();
    ::PostMessageA(holder, editor_notices::kCaretMoved, reinterpret_cast<WPARAM>(m_hWnd),
                   MAKELPARAM(static_cast<WORD>(caret.x), static_cast<WORD>(caret.y)));
}

/// In the growing modes the window takes the size of the text's box, keeping the edge or the centre that the
/// alignment names. A child window shows nothing past its holder's client area: a window inside it that grows past a
/// side moves back inside, and a line wider than the whole holder wraps at the holder's width for the rest of the edit.
void CRichTextEditor::FitToText() {
    TextFlags flags = m_text->GetFlags();
    if (!flags.HasAny(kGrowFlags | TextFlag::MinimumHeight))
        return;
    const HWND holder = ::GetParent(m_hWnd);
    Rect place = GetWindowRect();
    Rect room = place;
    if (holder) {
        // GetWindowRect answers screen coordinates, but a child window is moved in its holder's,
        // so both corners are mapped first.
        POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
        ::MapWindowPoints(nullptr, holder, corners, 2);
        place = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
        RECT client{};
        ::GetClientRect(holder, &client);
        // One pixel is kept free on each side: a client area of 200 by 100 gives a room of 1,1 to
        // 199,99.
        room = Rect{client.left, client.top, client.right, client.bottom}.Inflated(-1);
    }
    Size box = GetBoxPixels();
    Rect fitted = place;
    if (flags.Has(TextFlag::GrowWidth) && !flags.Has(TextFlag::HoldWidth)) {
        // Only a window that lay inside the room is made to wrap; one placed partly outside keeps
        // growing.
        if (holder && box.cx > room.Width() && room.Width() > 4 && room.Contains(place)) {
            // The room's width is turned into text units, less the caret's width: 198 pixels at a
            // scale of 0.1 are 1980 units before that. With GrowWidth cleared, later calls skip
            // this branch.
            m_text->SetLayout(flags.Clear(TextFlag::GrowWidth),
                              std::max(static_cast<int>(room.Width() / m_scale) - kCaretWidth, 1), m_text->GetHeight());
            m_wrappedToHolder = true;
            m_text->SetEditFrameSpill({});
            // The layout has changed, so the flags and the box are read again; the old box still
            // had the width of the unwrapped line.
            flags = m_text->GetFlags();
            box = GetBoxPixels();
            fitted.right = fitted.left + room.Width();
        } else {
            fitted.right = fitted.left + std::max(box.cx, 4);
        }
        // The old place serves as the frame. Centred, a window at 100 to 200 whose text now needs
        // 140 pixels goes to 80 to 220.
        fitted = AlignRectInFrame(flags & kHorizontalAlignmentFlags, place, fitted);
    }
    if (flags.Has(TextFlag::GrowHeight) && !flags.Has(TextFlag::HoldHeight)) {
        fitted.bottom = fitted.top + std::max(box.cy, 2);
        fitted = AlignRectInFrame(flags & kVerticalAlignmentFlags, place, fitted);
    } else if (flags.Has(TextFlag::MinimumHeight) && !flags.Has(TextFlag::HoldHeight)) {
        // A little higher than the lines, never lower than the least height; the top stays.
        const int height = std::max(SaturatedSum(m_text->GetTextHeight(), kMinimumHeightSpare),
                                    m_text->GetSettings().minimumEditorHeight);
        // The text is laid out again only when its height really changes.
        if (height != m_text->GetHeight())
            m_text->SetLayout(flags, m_text->GetBoxWidth(), height);
        fitted.bottom = fitted.top + std::max(GetBoxPixels().cy, 2);
    }
    // A window that was already partly outside the room is not pulled in.
    if (holder && fitted != place && room.Contains(place))
        fitted = MoveInside(fitted, room);
    // Without a change the window is not moved and the holder gets no notice.
    if (fitted != place) {
        MoveWindow(fitted);
        NotifyFromWindow(editor_notices::kReposition, 0);
    }
}

// The right and bottom are corrected first and the left and top last, so a rect larger than the
// room keeps its top left corner inside. In a room of 0 to 100, a place of -10 to 120 first
// becomes -30 to 100, then 0 to 130.
Rect MoveInside(const Rect& place, const Rect& room) {
    Rect moved = place;
    if (moved.right > room.right)
        moved = moved.Translated(Point{room.right - moved.right, 0});
    if (moved.bottom > room.bottom)
        moved = moved.Translated(Point{0, room.bottom - moved.bottom});
    if (moved.left < room.left)
        moved = moved.Translated(Point{room.left - moved.left, 0});
    if (moved.top < room.top)
        moved = moved.Translated(Point{0, room.top - moved.top});
    return moved;
}

/// Scrolls sideways when the caret's line is wider than the window.
void CRichTextEditor::KeepCaretInView() {
    // The window's width in text units, the measure of the caret and the lines: 300 pixels at a
    // scale of 0.1 are 3000, with a margin of 750.
    const int visible = static_cast<int>(GetClientRect().Width() / m_scale);
    const int caret = m_text->GetCaretPos().x + GetBoxLead(*m_text);
    const int margin = visible / 4;
    // Lines that wrap at the box reach past it only by the blanks that end them or by a word longer than a line: the
    // text is scrolled sideways only while the caret stands out there.
    const bool wraps = !m_text->GetFlags().Has(TextFlag::GrowWidth);
    if (m_text->GetMaxLineWidth() <= visible || (wraps && caret <= visible - kCaretWidth)) {
        m_horizontalScroll = 0;
    } else if (caret - m_horizontalScroll > visible - kCaretWidth) {
        // The caret comes to rest a quarter of the width from the right edge, so that typing does
        // not scroll at every character. With the caret at 3200 and 3000 visible, the scroll
        // becomes 950 and the caret stands at 2250.
        m_horizontalScroll = caret - visible + margin;
    } else if (caret < m_horizontalScroll) {
        // To the left the same margin is kept, but never past the start: a caret at 900 gives a
        // scroll of 150, one at 500 gives 0.
        m_horizontalScroll = std::max(0, caret - margin);
    }
}

bool CRichTextEditor::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CRichTextEditor> kMessages[] = {
        On<WM_PAINT, &CRichTextEditor::OnPaint>(),
        On<WM_ERASEBKGND, &CRichTextEditor::OnEraseBackground>(),
        On<WM_KEYDOWN, &CRichTextEditor::OnKeyDown>(),
        On<WM_CHAR, &CRichTextEditor::OnChar>(),
        On<WM_IME_CHAR, &CRichTextEditor::OnImeChar>(),
        On<WM_IME_STARTCOMPOSITION, &CRichTextEditor::OnImeStartComposition>(),
        On<WM_LBUTTONDOWN, &CRichTextEditor::OnLButtonDown>(),
        On<WM_LBUTTONDBLCLK, &CRichTextEditor::OnLButtonDblClk>(),
        On<WM_MOUSEMOVE, &CRichTextEditor::OnMouseMove>(),
        On<WM_LBUTTONUP, &CRichTextEditor::OnLButtonUp>(),
        On<WM_RBUTTONUP, &CRichTextEditor::OnRButtonUp>(),
        On<WM_TIMER, &CRichTextEditor::OnTimer>(),
        On<WM_SETFOCUS, &CRichTextEditor::OnSetFocus>(),
        On<WM_KILLFOCUS, &CRichTextEditor::OnKillFocus>(),
        On<WM_SETCURSOR, &CRichTextEditor::OnSetCursor>(),
        On<WM_GETDLGCODE, &CRichTextEditor::OnGetDlgCode>(),
        On<WM_DESTROY, &CRichTextEditor::OnDestroy>(),
    };
    // What the table does not take goes on to CWnd.
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
