// Template settings.
#include "ui/documents/template_settings_dialog.h"

#include <shellapi.h>

#include "core/data/links/launching.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/dialog_tools.h"
#include "resources/shell_ids.h"
#include "ui/dialogs/options/options_sheet.h"
#include "ui/documents/new_from_template_dialog.h"

namespace ledgrove {
namespace {

constexpr std::string_view kTemplatePrefix = "Template";
constexpr const char* kFirstTemplateName = "Template0";

struct StatusLook {
    UINT text;
    UINT icon;
    bool showsUpdate;
    bool enablesUpdate;
};

StatusLook LookOf(CTemplateSettingsDlg::Status status, bool notTemplate) {
    using Status = CTemplateSettingsDlg::Status;
    switch (status) {
    case Status::Empty:
        return {IDS_TEMPLATE_PATH_EMPTY, IDI_EMPTY_PATH, false, false};
    case Status::Missing:
        return {notTemplate ? UINT{IDS_TEMPLATE_NOT_TEMPLATE} : UINT{IDS_TEMPLATE_FILE_MISSING}, IDI_TEMPLATE_MISSING,
                false, false};
    case Status::Changed:
        return {IDS_TEMPLATE_CHANGED, IDI_TEMPLATE_CHANGED, true, true};
    case Status::OnOtherComputer:
        return {IDS_TEMPLATE_ON_OTHER_COMPUTER, IDI_TEMPLATE_CHANGED, true, true};
    case Status::Current:
    default:
        return {IDS_TEMPLATE_CURRENT, IDI_TEMPLATE_CURRENT, true, false};
    }
}

/// Of the diagram type of each registered type, in the order of the table, and the application's for the others.
HIMAGELIST MakeTypeImages() {
    const int size = ::GetSystemMetrics(SM_CXICON);
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 4, 4);
    for (const CDiagramType& type : GetDiagramTypes()) {
        HICON icon = type.iconFile.empty() ? nullptr : ::ExtractIconA(nullptr, type.iconFile.c_str(), type.iconIndex);
        if (icon == reinterpret_cast<HICON>(1))
            icon = nullptr;
        const bool own = icon != nullptr;
        if (!icon)
            icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
        if (!icon)
            icon = ::LoadIcon(nullptr, IDI_APPLICATION);
        ImageList_AddIcon(images, icon);
        if (own)
            ::DestroyIcon(icon);
    }
    return images;
}

int ImageOf(const CChart& chart) {
    const CDiagramType* type = chart.GetDiagramClass().GetDiagramType();
    const std::deque<CDiagramType>& types = GetDiagramTypes();
    for (std::size_t index = 0; index < types.size(); ++index) {
        if (&types[index] == type)
            return static_cast<int>(index);
    }
    return -1;
}

/// To the second, as calendar times.
bool SameSecond(CFileRef::FileTime a, CFileRef::FileTime b) {
    constexpr CFileRef::FileTime kTicksPerSecond = 10'000'000;
    return a / kTicksPerSecond == b / kTicksPerSecond;
}

}  // namespace

// Checked as a document is, since the system's reader of compound files is not safe on damaged ones: a damaged file
// is no template.
bool IsTemplateFile(const std::string& path) try {
    if (!IsCompoundFile(path))
        return false;
    const ComPtr<IStorage> storage = OpenCompoundImage(ReadWholeFile(path));
    for (const StorageElement& element : ListElements(*storage)) {
        if (element.isStorage && element.name.size() >= kTemplatePrefix.size() &&
            EqualsNoCase(std::string_view{element.name}.substr(0, kTemplatePrefix.size()), kTemplatePrefix))
            return true;
    }
    return false;
} catch (const CException&) {
    return false;
}

CTemplateSettingsDlg::CTemplateSettingsDlg(CGrovDoc& document, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_document(document) {}

CTemplateSettingsDlg::~CTemplateSettingsDlg() = default;

void CTemplateSettingsDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_SETTINGS_CHECK, m_checkValue);
    DDX_Text(dx, IDC_SETTINGS_FILE_TIME, m_fileTimeText);
    DDX_Text(dx, IDC_SETTINGS_CLASS_TIME, m_classTimeText);
    DDX_Text(dx, IDC_SETTINGS_PATH, m_templatePath);
    DDX_Text(dx, IDC_SETTINGS_STATUS, m_statusText);
}

CChart* CTemplateSettingsDlg::ChartAt(int index) const {
    return index >= 0 && index < m_document.GetChartCount() ? &m_document.GetChart(index) : nullptr;
}

int CTemplateSettingsDlg::GetSelectedChart() const {
    return m_charts.GetSelectedItem();
}

bool CTemplateSettingsDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    AutoCompleteFileName(GetDlgItem(IDC_SETTINGS_PATH), 0, 0, 0);
    int current = 0;
    if (const CChart* chart = m_document.GetCurrentChart())
        current = m_document.GetChartIndex(*chart).value_or(0);
    if (m_document.GetChartCount() > 0)
        m_templatePath = m_document.GetChart(current).GetDiagramClass().GetTemplateFileRef().GetPath();
    m_checkValue = m_document.GetOptions().templateUpdateCheck ? 1 : 0;
    UpdateData(false);
    RefreshTemplateStatus();
    UpdateData(false);

    m_charts.SubclassDlgItem(IDC_SETTINGS_CHARTS, *this);
    m_charts.ModifyStyle(0, LVS_SHAREIMAGELISTS);
    m_typeImages.Attach(MakeTypeImages());
    m_charts.SetImageList(m_typeImages, LVSIL_NORMAL);
    for (int index = 0; index < m_document.GetChartCount(); ++index)
        m_charts.InsertItem(index, m_document.GetChart(index).GetName(), ImageOf(m_document.GetChart(index)));
    if (m_document.GetChartCount() > 0) {
        m_charts.EnsureVisible(current);
        m_charts.SetItemState(current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    return true;
}

void CTemplateSettingsDlg::RefreshTemplateStatus(bool reachOtherComputer) {
    // Showing a stored path reaches no other computer: that waits until the person asks for the file.
    const auto mayLookAt = [&](const std::string& path) { return reachOtherComputer || !FindRemoteComputer(path); };
    m_fileTimeText.clear();
    CFileRef file;
    file.SetPath(m_templatePath);
    const bool onOtherComputer = !m_templatePath.empty() && !mayLookAt(m_templatePath);
    const bool fileExists = !m_templatePath.empty() && !onOtherComputer && file.Exists();
    CFileRef::FileTime fileTime = 0;
    if (fileExists) {
        file.Refresh();
        fileTime = file.GetFileTime();
        m_fileTimeText = file.GetTimeText();
    }
    m_classTimeText.clear();
    bool sameTime = false;
    if (const CChart* chart = ChartAt(GetSelectedChart())) {
        const CFileRef& classFile = chart->GetDiagramClass().GetTemplateFileRef();
        if (!classFile.GetPath().empty() && mayLookAt(classFile.GetPath()) && classFile.Exists()) {
            m_classTimeText = classFile.GetTimeText();
            sameTime = fileExists && SameSecond(classFile.GetFileTime(), fileTime);
        }
    }
    m_statusText.clear();
    bool notTemplate = false;
    if (m_templatePath.empty()) {
        m_status = Status::Empty;
    } else if (onOtherComputer) {
        m_status = Status::OnOtherComputer;
    } else if (!fileExists) {
        m_status = Status::Missing;
    } else if (!IsTemplateFile(file.GetPath())) {
        m_status = Status::Missing;
        notTemplate = true;
    } else {
        m_status = sameTime ? Status::Current : Status::Changed;
    }
    if (m_status == Status::Missing)
        m_fileTimeText.clear();
    const StatusLook look = LookOf(m_status, notTemplate);
    m_statusText = onOtherComputer ? FormatResString(look.text, FindRemoteComputer(m_templatePath).value_or(""))
                                   : LoadResString(look.text);
    ::EnableWindow(GetDlgItem(IDC_SETTINGS_CHECK), TRUE);
    const HWND update = GetDlgItem(IDC_SETTINGS_UPDATE);
    ::ShowWindow(update, look.showsUpdate ? SW_SHOW : SW_HIDE);
    ::EnableWindow(update, look.enablesUpdate);
    if (const auto icon = static_cast<HICON>(::LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(look.icon), IMAGE_ICON,
                                                          0, 0, LR_DEFAULTSIZE | LR_SHARED)))
        ::SendDlgItemMessageA(m_hWnd, IDC_SETTINGS_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

void CTemplateSettingsDlg::ApplyTemplatePath(int index) {
    CChart* chart = ChartAt(index);
    if (!chart || m_templatePath.empty())
        return;
    CDiagramClass& diagramClass = chart->GetDiagramClass();
    if (EqualsNoCase(m_templatePath, diagramClass.GetTemplateFileRef().GetPath()))
        return;
    // The remembered time stays, so that the check finds the new file changed when its time differs.
    const CFileRef::FileTime remembered = diagramClass.GetTemplateFileRef().GetFileTime();
    diagramClass.SetTemplateFile(m_templatePath, diagramClass.GetTemplateStorageName());
    const_cast<CFileRef&>(diagramClass.GetTemplateFileRef()).SetFileTime(remembered);
}

void CTemplateSettingsDlg::OnSelectionChanged() {
    if (m_previousSelection != -1)
        ApplyTemplatePath(m_previousSelection);
    const int selected = GetSelectedChart();
    if (const CChart* chart = ChartAt(selected)) {
        m_templatePath = chart->GetDiagramClass().GetTemplateFileRef().GetPath();
        RefreshTemplateStatus();
        UpdateData(false);
    }
    m_previousSelection = selected;
}

void CTemplateSettingsDlg::OnUpdate() {
    UpdateData(true);
    if (CChart* chart = ChartAt(GetSelectedChart())) {
        CDiagramClass& diagramClass = chart->GetDiagramClass();
        const std::string source =
            diagramClass.GetTemplateStorageName().empty() ? kFirstTemplateName : diagramClass.GetTemplateStorageName();
        diagramClass.SetTemplateFile(m_templatePath, source);
        diagramClass.ReloadTemplateProject();
    }
    RefreshTemplateStatus(true);
    UpdateData(false);
}

void CTemplateSettingsDlg::OnBrowse() {
    CNewFromTemplateDlg choose{m_document, this};
    choose.SetChooseOnly(true);
    if (choose.DoModal() == IDOK)
        m_templatePath = choose.GetTemplatePath();
    RefreshTemplateStatus();
    UpdateData(false);
}

void CTemplateSettingsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    if (const int selected = GetSelectedChart(); selected != -1)
        ApplyTemplatePath(selected);
    EndDialog(IDOK);
}

bool CTemplateSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_SETTINGS_PATH && code == EN_CHANGE) {
        if (!IsExchangingData()) {
            UpdateData(true);
            RefreshTemplateStatus();
            UpdateData(false);
        }
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SETTINGS_BROWSE:
            OnBrowse();
            return true;
        case IDC_SETTINGS_UPDATE:
            OnUpdate();
            return true;
        case IDC_SETTINGS_FOLDERS:
            DoOptionsDialog(OptionsPage::Folders);
            return true;
        case IDC_SETTINGS_CHECK:
            m_checkValue = ::IsDlgButtonChecked(m_hWnd, IDC_SETTINGS_CHECK) == BST_CHECKED ? 1 : 0;
            return true;
        default:
            break;
        }
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CTemplateSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == IDC_SETTINGS_CHARTS && header.code == LVN_ITEMCHANGED) {
        OnSelectionChanged();
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

}  // namespace ledgrove
