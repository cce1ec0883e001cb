// The messages between the window in which a text is typed and the window that holds it.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The notices between an edited text's window and the window that holds it: each is posted to the holder, with the
/// editor window as the word parameter unless said otherwise.
namespace editor_notices {
/// The selection changed: its end in the high word of the long parameter, its start in the low word.
inline constexpr UINT kSelectionChanged = WM_USER + 300;
/// The caret moved: its line's top in the high word, its x in the low word, both in logical units. At most one waits.
inline constexpr UINT kCaretMoved = WM_USER + 301;
/// Sent: the editor took the focus (the text in the long parameter) or closed (both parameters 0).
inline constexpr UINT kActiveText = WM_USER + 302;
/// The text did not take what was typed, or the caret left a box that may not scroll: the word parameter is 1.
inline constexpr UINT kAlert = WM_USER + 303;
/// A request: the word parameter is kContextMenuRequest or VK_ESCAPE.
inline constexpr UINT kRequest = WM_USER + 304;
/// The editor gained (word parameter 1) or lost (0) the keyboard focus.
inline constexpr UINT kStatus = WM_USER + 305;
/// Sent when the editor opens in a mode in which its window follows the text: the long parameter is the rectangle, in
/// the holder's client pixels, that the window may grow into, which the holder may change.
inline constexpr UINT kGrowRect = WM_USER + 306;
/// The editor's window changed its size with the text: the holder may place it again.
inline constexpr UINT kReposition = WM_USER + 307;
/// An input method begins to compose: the holder may give the text a font that can show what it composes.
inline constexpr UINT kImeFont = WM_USER + 308;

inline constexpr WPARAM kContextMenuRequest = 2;
}  // namespace editor_notices

}  // namespace ledgrove
