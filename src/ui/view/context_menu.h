// The diagram view's context menu: the menu that fits the object under the pointer, and the commands that follow an
// object's hyperlinks from it.
#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/base/system/win32.h"
#include "platform/framework/dynamic_command.h"

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;

/// Adds to a view's context menu, just before it is shown, what the program's extensions add to it: the menu, its id
/// (`ContextMenuIdFor`), and the object it is shown for, or the document for the page. One for the process; null
/// removes it.
using ContextMenuAdditions = void (*)(HMENU menu, unsigned menuId, CDiagramObject* object, CGrovDoc* document);
void SetContextMenuAdditions(ContextMenuAdditions additions);

/// The context menu's id for an object; null is the empty page.
unsigned ContextMenuIdFor(const CDiagramObject* object);

/// Follows one hyperlink of an object; its caption is the link's name.
class CLinkCommand final : public CDynamicCommand {
public:
    CLinkCommand(CDiagramObject& object, int linkIndex);

    void Execute() override;
    std::string GetCaption() const override;
    std::string GetDescription() const override;
    std::string GetTip() const override { return GetCaption(); }

private:
    const class CLink* GetLink() const;

    Ref<CDiagramObject> m_object;
    int m_linkIndex;
};

/// The link commands of the last menu. Building the next menu frees them, so that their ids and objects go.
std::vector<Ref<CLinkCommand>>& CurrentLinkCommands();

}  // namespace ledgrove
