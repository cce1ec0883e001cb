// The font page of the gallery bar: the faces of the screen font list, each drawn in itself, applied to the text
// being formatted with a click or the arrow keys; a strip with Bold, Italic, Underline and the size; and a button that
// opens the Font sheet.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/command_target.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/font_ids.h"

namespace ledgrove {

class CChart;

/// The faces in the order of the screen font list, up to the first vertical face: item i is font i.
class CFontListBox final : public CWnd {
public:
    static constexpr UINT_PTR kRetryTimer = 1;
    static constexpr UINT kRetryMilliseconds = 10;

    /// Fills the list; while the screen font list is empty it tries again on a timer.
    void FillList();
    /// Applies the face of an item to the text being formatted.
    void ApplyFace(int index) const;
    /// The key handling that the page asks for: -2 handled, -1 the list box's own.
    LRESULT OnVirtualKey(UINT key) const;

    bool OnWndMsg(Message& message) override;

private:
    /// Filled when shown; the message goes on.
    bool OnShowWindow(Message& message);
    /// The retry of a list that the screen's fonts were not ready for; other timers pass on.
    bool OnTimer(Message& message);
    LRESULT OnLButtonDown(WPARAM, LPARAM);

    int m_columnWidth = 0;
};

class CFontGalleryPage final : public CWnd {
public:
    static constexpr UINT kPageId = IDC_FONT_GALLERY_PAGE;
    static constexpr UINT kListId = IDC_FONT_GALLERY_LIST;
    /// The commands of the strip, in its order; 1081 is the size box.
    static constexpr CommandId kStripCommands[] = {32823, 32824, 32825, 1081};

    CFontGalleryPage();
    ~CFontGalleryPage() override;

    /// Makes the page as a child of the gallery, hidden; its list and its button are made as it first shows.
    bool Create(HWND parent, const Rect& rect);
    CFontListBox& GetList() { return m_list; }
    /// Whether the strip exists: it is made at the first paint.
    bool HasStrip() const { return !m_strip.empty(); }

    /// The update of the page's controls from the text being formatted.
    void UpdateControls();

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    // The page's messages; those that return bool pass on what they leave.
    bool OnCreateMessage(Message& message);
    /// The strip and the layout wait for the first paint, when the page has its size.
    bool OnFirstPaint(Message& message);
    bool OnSizeMessage(Message& message);
    bool OnShowWindow(Message& message);
    bool OnMeasureItem(Message& message);
    bool OnDrawItem(Message& message);
    bool OnVKeyToItem(Message& message);
    /// The list and the button, made as the page first shows.
    void CreateControls();
    void CreateStrip();
    void LayOut();
    void OnFormatFont();
    void OnStyleSwitch(CommandId id);
    void OnSize(HWND box);

    CFontListBox m_list;
    HWND m_button = nullptr;
    std::vector<HWND> m_strip;
    GdiFont m_font;
    std::vector<GdiFont> m_switchFonts;
    bool m_firstPaint = true;
};

}  // namespace ledgrove
