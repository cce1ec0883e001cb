// The font, completion and toolbar helpers of the dialogs.
#include "platform/controls/dialog_tools.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <vector>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"

namespace ledgrove {

// These helpers fetch the interface font, switch on completion in an edit field and build a
// toolbar in place of a placeholder. `Create` checks the toolbar resource first, then takes over
// the placeholder's position, makes the window and fills it with buttons. The toolbar object
// destroys its window when it goes.
bool CreateDefaultGUIFont(GdiFont& font) {
    font = GetDefaultGUIFont();
    return font.Get() != nullptr;
}

// The calling thread must have initialised COM, which `SHAutoComplete` needs. A null edit field
// gives false.
bool AutoCompleteFileName(HWND edit, int, int withUrls, int) {
    const DWORD flags = SHACF_FILESYSTEM | (withUrls ? SHACF_URLALL : 0);
    return edit && SUCCEEDED(SHAutoComplete(edit, flags));
}

CGlueyToolBar::~CGlueyToolBar() {
    // The parent may already have destroyed its child windows, so the handle is checked first.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
}

bool CGlueyToolBar::Create(HWND parent, HWND placeholder, unsigned toolbarId, int controlId, HMODULE resources) {
    if (!resources || !parent)
        return false;
    // The toolbar resource: version, button width and height, count, then the command ids.
    const HRSRC found = FindResourceA(resources, MAKEINTRESOURCEA(toolbarId), MAKEINTRESOURCEA(241));
    const HGLOBAL loaded = found ? LoadResource(resources, found) : nullptr;
    const auto* words = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(resources, found) : 0;
    // The header is four words, 8 bytes, and each id adds 2, so three entries need 14 bytes. The
    // size test comes before the words are read.
    if (!words || size < 8 || words[0] != 1 || size < 8u + 2u * words[3])
        return false;
    const int width = words[1];
    const int height = words[2];
    const int count = words[3];
    RECT place{0, 0, 0, 0};
    if (placeholder) {
        GetWindowRect(placeholder, &place);
        // The rectangle is converted as two points from screen to parent coordinates. Without a
        // placeholder it stays empty, and the toolbar starts with no size.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        ShowWindow(placeholder, SW_HIDE);
    }
    m_window = CreateWindowExA(
        0, TOOLBARCLASSNAMEA, "",
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
        place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), GetOwnModule(), nullptr);
    if (!m_window)
        return false;
    // The structure size must be sent before any button is added, and the bitmap size before the
    // bitmap.
    SendMessageA(m_window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(m_window, TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
    int images = 0;
    std::vector<TBBUTTON> buttons;
    for (int i = 0; i < count; ++i) {
        const WORD id = words[4 + i];
        TBBUTTON button{};
        button.idCommand = id;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = id == 0 ? BTNS_SEP : BTNS_BUTTON;
        // Separators take no image: the ids 10, 0, 11 give the buttons images 0 and 1, and
        // `images` ends as 2.
        button.iBitmap = id == 0 ? 0 : images++;
        buttons.push_back(button);
    }
    TBADDBITMAP bitmap{resources, toolbarId};
    SendMessageA(m_window, TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&bitmap));
    SendMessageA(m_window, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    return true;
}

}  // namespace ledgrove
