// The Code Assistant: which event of the selected object to handle, and for which objects.
#pragma once

#include <string>
#include <vector>

#include "resources/macros_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CGrovDoc;

/// One event that an object's automation object can fire: its name, then its parameters' names.
struct CCodeAssistantMember {
    std::vector<std::string> names;
    DISPID memberId = DISPID_UNKNOWN;
};

class CCodeAssistantDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_CODE_ASSISTANT;

    explicit CCodeAssistantDlg(CWnd* parent = nullptr) : CDlgEx(kTemplateId, parent) {}

    /// Adds the events of the object's default event interface, before those collected earlier; nothing for an
    /// object without class information or without such an interface.
    void CollectEventMembers(IUnknown* object);
    [[nodiscard]] const std::vector<CCodeAssistantMember>& GetMembers() const { return m_members; }

    /// The type of the selected object: 2 shape, 3 line, 12 department; the template's captions for any other.
    int objectKind = 0;
    bool cancelled = true;
    /// The member that OK chose; null when none was.
    const CCodeAssistantMember* chosen = nullptr;
    int scope = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    /// The last collected first.
    std::vector<CCodeAssistantMember> m_members;
};

/// Asks which event of the chart's first selected object to handle and for which objects: the object itself, any of its
/// kind in the chart, in the document, or (a shape) of its class. Writes the procedure into that code and opens the
/// macro editor at it. With no selection, or an embedded object selected, acts as "Edit Code".
void RunCodeAssistant(CGrovDoc& document);

}  // namespace ledgrove
