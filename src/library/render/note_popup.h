// The small yellow window in which the render interface shows a shape's note.
#pragma once

#include "platform/base/system/handles.h"
#include "platform/graphics/geometry/primitives.h"

#include <string>

namespace ledgrove {

class CRichText;

/// The note's characters, with a line feed wherever the note breaks its lines at the pop-up's width.
std::string LayOutPopupText(CRichText& note);

/// It never takes the focus, and stays until it is destroyed.
class CNotePopup : NonCopyable {
public:
    /// `corner` is its bottom-left corner in screen coordinates, as far as the screen allows.
    CNotePopup(Point corner, std::string text);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPaint() const;

    std::string m_text;
    UniqueHandle<HWND, DestroyWindow> m_window;
};

}  // namespace ledgrove
