// The frames that keep a Gallery bar, and how a frame's Gallery is found from its window.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

class CGalleryBar;

/// A frame that keeps the Gallery bar in which its palettes and format pages show: the editor's main frame.
class CGalleryFrame {
public:
    /// Null while the frame keeps none.
    virtual CGalleryBar* GetGalleryBar() const = 0;

protected:
    ~CGalleryFrame() = default;
};

/// The Gallery bar that the frame window keeps, or null.
CGalleryBar* GalleryBarOf(HWND frame);

}  // namespace ledgrove
