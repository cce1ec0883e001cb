// The properties of the selected object as its code knows them, by category, each of which can be given a new value.
#pragma once

#include <vector>

#include "core/ports/macro_port.h"
#include "resources/macros_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;

/// Each row is "Category<tab>Name<tab>Value"; Set gives the chosen property the edit's text at once, as the object's
/// code would, and the rows are read again.
class CVbPropertiesDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_VB_PROPERTIES;

    explicit CVbPropertiesDlg(CDiagramObject& object, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill();
    void ShowValue();
    void SetValue();

    CDiagramObject& m_object;
    MacroPort& m_macros;
    std::vector<MacroProperty> m_properties;
};

/// The VB Properties command: the properties of the first selected object of the document's current chart; with no
/// selection, the chart's module in the macro editor. False when there is nothing to show.
bool ShowVbProperties(CGrovDoc& document);

}  // namespace ledgrove
