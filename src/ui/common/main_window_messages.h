// The private messages that the views, trackers, tools and runs send the window that hosts them: the editor's main
// frame, or the frame of a diagram edited in place.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The messages that the editing code sends the main window. Each value that carries a function or an object must be
/// one that this process issued: others are ignored.
namespace main_window_messages {
/// A mouse gesture, a bar's drag or a simulation run has begun; both parameters 0.
inline constexpr UINT kTrackingStarted = 0x501;
/// It has ended.
inline constexpr UINT kTrackingEnded = 0x502;
/// Asks whether bars show tool tips: a positive answer says they do.
inline constexpr UINT kAskToolTips = 0x504;
/// wParam 0 asks for a child of the frame, any other value for a window beside the container's frame; lParam a
/// window class name issued by `IssueWindowClass`. Answers the window, or null.
inline constexpr UINT kFindWindow = 0x505;
/// The tool, the zoom, the formats or the named styles have changed: the commands' states are to follow at once.
inline constexpr UINT kRefreshCommandUI = 0x506;
/// wParam a tool kind (a `ToolKind` value): the frame's tool manager makes that tool current.
inline constexpr UINT kSetTool = 0x496;
}  // namespace main_window_messages

}  // namespace ledgrove
