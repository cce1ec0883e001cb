// The window in which a rich text is typed: its caret, its selection, its keys and mouse, and what it tells the
// window that holds it.
//
// The same window serves every place where text is typed: over an object's text area in a view, in the note window,
// in the boxes of the header and footer dialog. It draws the text at a scale of its own, so that it shows the text as
// large as the view around it does.
#pragma once

#include <optional>

#include "core/text/model/text_caret.h"
#include "core/text/model/text_range.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"
#include "ui/text/editor_notices.h"

namespace ledgrove {

class CRichText;
class PaintContext;

class CRichTextEditor : public CWnd {
public:
    static constexpr const char* kClassName = "VRNRichText";
    /// The caret's blinking and the scrolling while the mouse selects beyond the window.
    static constexpr UINT_PTR kCaretTimer = 1;
    static constexpr UINT_PTR kAutoScrollTimer = 2;
    static constexpr UINT kAutoScrollInterval = 50;

    CRichTextEditor() = default;
    ~CRichTextEditor() override;

    /// Makes the window over `client` (the holder's client pixels) and gives it the focus. `pixelsPerUnit` is the
    /// scale at which the text shows: 96 / 1440 at 100 % on a common screen.
    bool Create(CRichText& text, const Rect& client, COLORREF background, HWND holder, UINT id, double pixelsPerUnit);

    CRichText& GetText() const { return *m_text; }
    COLORREF GetBackground() const { return m_background; }
    void SetBackground(COLORREF background);
    double GetScale() const { return m_scale; }
    void SetScale(double pixelsPerUnit);
    /// How far the text is scrolled to the left, in logical units.
    int GetHorizontalScroll() const { return m_horizontalScroll; }
    /// Whether the holder is told of the selection's and the caret's moves (`kSelectionChanged`, `kCaretMoved`); a
    /// holder that takes no notice of them spares the posts, each a round trip to the window system at every key.
    void SetMoveNotices(bool posted) { m_moveNotices = posted; }

    /// After any change of the text from outside: fits the window to the text in the modes in which it follows it,
    /// scrolls to the caret unless the change was a scroll, and repaints.
    void Refresh(bool toCaret = true);
    /// The size of the text's box in pixels at the editor's scale, as the window takes it in the growing modes.
    Size GetBoxPixels() const;
    /// Whether a line too wide for the holder made the text wrap at the holder's width, where it would follow its
    /// characters sideways.
    bool IsWrappedToHolder() const { return m_wrappedToHolder; }

    /// The order in which editors took the focus: each new focus gets a larger number. 0 for a window that never had
    /// it, or is no editor.
    static LONG_PTR GetFocusStamp(HWND window);

    // Geometry, for the holder and for tests.
    Point TextToClient(Point text) const;
    Point ClientToText(Point client) const;
    /// In client pixels; empty while the caret is hidden.
    Rect GetCaretRect() const;
    bool IsCaretShown() const { return m_caretShown; }

    bool OnWndMsg(Message& message) override;
    bool PreTranslateMessage(MSG& message) override;

private:
    static bool RegisterClass();

    void OnPaint(PaintContext& paint);
    LRESULT OnEraseBackground(WPARAM, LPARAM);
    void OnKeyDown(const KeyEvent& key);
    void OnChar(const KeyEvent& key);
    LRESULT OnImeChar(WPARAM wParam, LPARAM);
    bool OnImeStartComposition(Message& message);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    void OnRButtonUp(const MouseEvent& mouse);
    LRESULT OnTimer(WPARAM id, LPARAM);
    void OnSetFocus();
    void OnKillFocus();
    bool OnSetCursor(Message& message);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    void OnDestroy();

    /// What each edit ends with: the notices of what changed, the window's size and the picture.
    void AfterEdit(bool changed, bool scroll = true);
    void Notify(UINT notice, WPARAM wParam, LPARAM lParam) const;
    /// With the editor window as the word parameter.
    void NotifyFromWindow(UINT notice, LPARAM lParam) const;
    void NotifyCaretMoved() const;
    void FitToText();
    void KeepCaretInView();
    void SelectToPoint(Point client);
    void DrawHighlight(HDC dc) const;
    void ToggleCaret(HDC dc) const;
    void ShowCaret(bool show);
    void RestartBlinking();
    void PlaceComposition() const;

    CRichText* m_text = nullptr;
    COLORREF m_background = 0xFFFFFF;
    double m_scale = 96.0 / 1440;
    int m_horizontalScroll = 0;
    bool m_wrappedToHolder = false;
    bool m_hasFocus = false;
    bool m_caretShown = false;
    bool m_caretDrawn = false;
    bool m_moveNotices = true;
    /// The Enter or Tab that the key itself handled: its character is not typed as well.
    std::optional<UINT> m_swallowedChar;
    std::optional<unsigned char> m_leadByte;
    /// Shift, Ctrl and Alt as the key being dispatched from `PreTranslateMessage` found them, for its handler.
    std::optional<ModifierKeys> m_keyModifiers;
    /// While the left button selects.
    std::optional<int> m_anchor;
    Point m_lastMouse;
    TextRange m_lastSelection;
    int m_lastCaret = -1;
};

/// The place moved, without changing its size, so that as much of it as can lies inside the room.
Rect MoveInside(const Rect& place, const Rect& room);

/// After a change of a text from outside its editor window, every editor window that shows the text follows it.
void RefreshEditorsOf(const CRichText& text, bool toCaret = true);

/// A window that shows and edits a text without being one of these editors, such as the note pane: RefreshEditorsOf
/// tells it of a change that a command made to its text.
class CTextRefreshListener {
public:
    virtual void OnTextChangedElsewhere(const CRichText& text) = 0;

protected:
    ~CTextRefreshListener() = default;
};
void AddTextRefreshListener(CTextRefreshListener& listener);
void RemoveTextRefreshListener(CTextRefreshListener& listener);

}  // namespace ledgrove
