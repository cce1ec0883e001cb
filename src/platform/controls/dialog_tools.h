// What the dialogs take from the controls library besides its controls: the interface font into a font object,
// file-name completion in an edit field, and a small toolbar from a toolbar resource.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// The toolbar of the text styles (bold, italic, underline, strike-out) in the resource library, with its bitmap.
constexpr unsigned kTextStyleToolBar = 492;

/// Makes the interface font (`GetDefaultGUIFont`) into `font`, which the caller owns; false when it fails.
bool CreateDefaultGUIFont(GdiFont& font);

/// Gives an edit field completion of file names (and, with `withUrls` 1, of addresses) while it lives.
bool AutoCompleteFileName(HWND edit, int reserved, int withUrls, int reserved2);

/// A toolbar that takes the place of a placeholder control of a dialog. Its buttons come from a toolbar resource
/// (the button ids, 0 a separator) and the bitmap of the same id; they send their command ids to the parent, which
/// checks them with TB_CHECKBUTTON.
class CGlueyToolBar {
public:
    CGlueyToolBar() = default;
    virtual ~CGlueyToolBar();
    CGlueyToolBar(const CGlueyToolBar&) = delete;
    CGlueyToolBar& operator=(const CGlueyToolBar&) = delete;

    /// False when the resource is missing or the window cannot be made.
    bool Create(HWND parent, HWND placeholder, unsigned toolbarId, int controlId, HMODULE resources);
    HWND GetHwnd() const { return m_window; }

private:
    HWND m_window = nullptr;
};

}  // namespace ledgrove
