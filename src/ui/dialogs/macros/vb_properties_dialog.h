// The properties of the selected object as its code knows them, by category, each of which can be given a new value.
#pragma once

#include <vector>

#include "core/ports/macro_port.h"
#include "resources/macros_ids.h"
#include "ui/common/dialog_growth.h"

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;

/// Each row is "Category<tab>Name<tab>Value", drawn in columns as wide as their longest texts; Set gives the chosen
/// property the edit's text at once, as the object's code would, and the rows are read again. The list grows with the
/// dialog.
class CVbPropertiesDlg : public CGrowingDlg {
public:
    static constexpr UINT kTemplateId = IDD_VB_PROPERTIES;

    explicit CVbPropertiesDlg(CDiagramObject& object, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void Fill();
    void SetColumns();
    void DrawRow(const DRAWITEMSTRUCT& item) const;
    void ShowValue();
    void SetValue();

    CDiagramObject& m_object;
    MacroPort& m_macros;
    std::vector<MacroProperty> m_properties;
    /// Where the names and the values start, in pixels from a row's left.
    int m_nameColumn = 0;
    int m_valueColumn = 0;
};

/// The VB Properties command: the properties of the first selected object of the document's current chart; with no
/// selection, the chart's module in the macro editor. False when there is nothing to show.
bool ShowVbProperties(CGrovDoc& document);

}  // namespace ledgrove
