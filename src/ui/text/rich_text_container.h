// The framed box in which a dialog lets the user type formatted text: it draws a sunken edge around the text's
// editor window, keeps its scroll bar in step with the text, and closes its dialog when the text is cancelled.
#pragma once

#include "platform/framework/window.h"

namespace ledgrove {

class CRichText;
class PaintContext;

class CRichTextContainer final : public CWnd {
public:
    static constexpr const char* kClassName = "VRN_RTCont";

    /// The dialog's text, which outlives the box; null for none.
    void SetText(CRichText* text);
    CRichText* GetText() const { return m_text; }
    /// The inner margin, in pixels, of an empty box's scroll page.
    void SetMargin(int pixels) { m_margin = pixels; }

    /// Brings the scroll bar in line with the text: its range is the height of the lines, its position the height
    /// above the caret's line.
    void UpdateScrollBar();

    bool OnWndMsg(Message& message) override;

private:
    void OnPaint(PaintContext& paint);
    void OnSize();
    LRESULT OnCaretMoved(WPARAM, LPARAM);
    LRESULT OnTextRequest(WPARAM request, LPARAM);
    LRESULT OnVScroll(WPARAM wParam, LPARAM);

    CRichText* m_text = nullptr;
    int m_margin = 0;
};

/// Registers the box's class; the dialogs that hold one call it before they are made. A box that a dialog template
/// makes gets its object at its first message, and the object is deleted with the window.
bool RegisterRichTextContainer();

}  // namespace ledgrove
