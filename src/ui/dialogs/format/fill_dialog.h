// The fill dialog of departments: the fill of their headers, of their lanes, or of both, on one fill target.
#pragma once

#include <memory>

#include "core/editing/format/format_targets.h"
#include "platform/framework/dialog.h"
#include "resources/format_ids.h"
#include "ui/dialogs/format/fill_controls.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/dialogs/format/format_preview.h"

namespace ledgrove {

class CFillDlg final : public CDialog {
public:
    static constexpr UINT kTemplateId = IDD_DEPARTMENT_FILL;
    enum class Part { Header = 0, Lane = 1, Both = 2 };

    explicit CFillDlg(CFillFormatTarget& target, CWnd* parent = nullptr);
    ~CFillDlg() override;

    /// Without a window: edits the part's values, as the controls do, and writes what changed.
    void SetPart(Part part);
    FillValues& GetValues() { return m_values; }
    void WriteValues();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    void OnOK() override;

private:
    void SelectFillType(std::int32_t fillType);
    void ShowValuesOfPart();
    CAttributeSet PartAttributes() const;

    CFillFormatTarget& m_target;
    Part m_part = Part::Header;
    FillValues m_values;
    FillValues m_shown;
    bool m_initialised = false;
    Ref<CSymbol> m_header;
    Ref<CSymbol> m_lane;
    std::unique_ptr<CPreviewSample> m_sample;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
    CPagePictures m_pictures;
};

/// The Fill and Format Shape commands: the departments' fill dialog when only departments are selected, else the
/// Format Object sheet at its fill page.
INT_PTR DoFillCommand(CChart& chart, CWnd* parent = nullptr);

}  // namespace ledgrove
