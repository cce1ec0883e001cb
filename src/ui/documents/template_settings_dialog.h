// Template settings: for each chart, the template file that its diagram class is tied to, whether that file exists,
// is a template and has changed since the class last took it; the class can be updated from it at once. A check box
// sets whether the document asks to update classes whose template has changed.
#pragma once

#include <optional>
#include <string>

#include "core/document/file_ref.h"
#include "platform/framework/common_controls.h"
#include "resources/doc_windows_ids.h"
#include "ui/common/dialog_base.h"

#include <commctrl.h>

namespace ledgrove {

class CChart;
class CGrovDoc;

/// A compound file with a storage at its top level whose name begins, in any case, with "Template".
bool IsTemplateFile(const std::string& path);

class CTemplateSettingsDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_TEMPLATE_SETTINGS;

    /// OnOtherComputer: the path lies on another computer, which the dialog does not reach until the person chooses
    /// Update.
    enum class Status { Current = 0, Changed = 1, Missing = 2, Empty = 3, OnOtherComputer = 4 };

    explicit CTemplateSettingsDlg(CGrovDoc& document, CWnd* parent = nullptr);
    ~CTemplateSettingsDlg() override;

    Status GetStatus() const { return m_status; }
    /// After OK: whether the document is to ask about changed templates.
    bool GetCheckValue() const { return m_checkValue != 0; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    /// Runs New From Template in its choice mode; its template becomes the path.
    virtual void OnBrowse();

private:
    /// The first selected chart's index, or -1.
    int GetSelectedChart() const;
    CChart* ChartAt(int index) const;
    /// A path on another computer is looked at only when `reachOtherComputer`, after the person asked for it.
    void RefreshTemplateStatus(bool reachOtherComputer = false);
    void ApplyTemplatePath(int index);
    void OnSelectionChanged();
    void OnUpdate();

    CGrovDoc& m_document;
    int m_checkValue = 0;
    std::string m_fileTimeText;
    std::string m_classTimeText;
    std::string m_templatePath;
    std::string m_statusText;
    Status m_status = Status::Current;
    int m_previousSelection = -1;
    CListCtrl m_charts;
    CImageList m_typeImages;
};

}  // namespace ledgrove
