// The properties of a shape that the media catalogue asks to edit: its three names, a picture of it, and the Define
// Shape dialog for the rest.
#pragma once

#include <memory>
#include <string>

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "resources/define_shape_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/format/format_preview.h"

namespace ledgrove {

class CGrovDoc;

class CShapeEntryPropsDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_SHAPE_ENTRY_PROPS;

    CShapeEntryPropsDlg(bool readOnly, CShapeLibEntry& entry, CGrovDoc& document, CWnd* parent);
    ~CShapeEntryPropsDlg() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    bool m_readOnly;
    Ref<CShapeLibEntry> m_entry;
    CGrovDoc& m_document;
    std::string m_names[3];
    std::unique_ptr<CPreviewSample> m_sample;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
};

/// Runs the dialog modally; IDOK or IDCANCEL.
INT_PTR ShowShapeEntryPropsDialog(bool readOnly, CShapeLibEntry& entry, CGrovDoc& document, CWnd* parent);

}  // namespace ledgrove
