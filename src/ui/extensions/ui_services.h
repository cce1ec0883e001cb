// The services that extensions reach the editor through, the views of document components that they open, and the
// routing of commands to an extension's own view.
#pragma once

#include "ledgrove/extension.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CCustomView;
class CFrameWnd;
class CGrovDoc;

/// The one object of the process; it is not counted and lives as long as the program.
IGrovUIServices& GetUIServicesInterface();

/// Destroys the docking windows that extensions made in the frame; the frame calls it as it goes.
void DestroyExtensionDockingWindows(const CFrameWnd& frame);

/// The flags of `OpenComponentView`.
namespace open_view {
/// An open view of the component is activated instead of a new one.
constexpr LONG kActivateExisting = 0x1;
/// With kActivateExisting: a view of any class will do.
constexpr LONG kAnyClass = 0x2;
/// No view is made.
constexpr LONG kNoNew = 0x4;
/// `where` is the frame's rectangle.
constexpr LONG kRectangle = 0x8;
/// `where` is the frame's placement.
constexpr LONG kPlacement = 0x10;
}  // namespace open_view

/// Opens a view of the class on the document's component at that index among its components. S_OK, E_FAIL when no
/// view was found or made, E_INVALIDARG for a missing rectangle or placement or a component that is not there.
HRESULT OpenComponentView(const CLSID& viewClass, CGrovDoc& document, LONG component, LONG flags, const void* where,
                          CCustomView** view);

/// Hands a command of the extension's own view to the view's command handler: an update when `update` is set, else
/// the command itself. True when the handler took it.
bool DispatchExtensionViewCommand(LONG number, const GUID* extension, CCmdUI* update, IGrovViewCommands& handler);

/// The registered message that a window answers with its IUnknown.
UINT GetWindowInterfaceMessage();

}  // namespace ledgrove
