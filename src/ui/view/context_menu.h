// The diagram view's context menu: the menu that fits the object under the pointer, and the commands that follow an
// object's hyperlinks from it.
#pragma once

#include <vector>

#include "platform/base/ref.h"
#include "platform/framework/dynamic_command.h"

namespace ledgrove {

class CDiagramObject;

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
