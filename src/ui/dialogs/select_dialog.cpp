// The Select dialog's lists of names, its check boxes and what OK selects.
#include "ui/dialogs/select_dialog.h"

#include <array>

#include "core/diagramtypes/lanes/department.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/text/resource_strings.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

/// The kinds' check boxes, which Check All and Clear All work on together.
constexpr std::array kKindBoxes{IDC_SELECT_SHAPES,      IDC_SELECT_LINES,       IDC_SELECT_FREE_TEXT,
                                IDC_SELECT_MARKED_TEXT, IDC_SELECT_FILLED_TEXT, IDC_SELECT_DEPARTMENTS,
                                IDC_SELECT_OLE_OBJECTS};

/// Adds the name unless the list holds it already, whatever its case; the first of its spellings is listed.
void AddUnique(HWND combo, const std::string& name) {
    if (name.empty())
        return;
    if (::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())) ==
        CB_ERR)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

}  // namespace

CSelectDlg::CSelectDlg(CChart& chart, CWnd* parent) : CDlgEx(kTemplateId, parent), m_chart(chart) {}

bool CSelectDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    AddExtensionPanels();
    const HWND names = GetDlgItem(IDC_SELECT_SHAPE_NAME);
    const HWND departments = GetDlgItem(IDC_SELECT_DEPARTMENT_NAME);
    bool anySecond = false;
    for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::Editable}) {
        if (const CShape* shape = object.AsShape()) {
            anySecond = anySecond || shape->GetLaneFlags().Has(LaneFlag::Stretched);
            AddUnique(names, shape->GetName());
        } else if (const CDepartment* department = object.AsDepartment()) {
            AddUnique(departments, department->GetName());
        }
    }
    const std::string any = LoadResString(IDS_SELECT_ANY);
    for (const HWND combo : {names, departments}) {
        ::SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(any.c_str()));
        ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    }
    if (anySecond) {
        const std::string second = LoadResString(IDS_SELECT_SECOND_DEPARTMENT);
        ::SendMessageA(departments, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(second.c_str()));
    }
    CheckKinds(false);
    CenterWindow();
    return result;
}

void CSelectDlg::DoDataExchange(CDataExchange& dx) {
    const auto exchange = [&](int id, bool& value) {
        int checked = value ? 1 : 0;
        DDX_Check(dx, id, checked);
        value = checked != 0;
    };
    exchange(IDC_SELECT_SHAPES, m_criteria.shapes);
    exchange(IDC_SELECT_LINES, m_criteria.lines);
    exchange(IDC_SELECT_OLE_OBJECTS, m_criteria.oleObjects);
    exchange(IDC_SELECT_MARKED_TEXT, m_criteria.markedTextBlocks);
    exchange(IDC_SELECT_FREE_TEXT, m_criteria.freeTextBlocks);
    exchange(IDC_SELECT_FILLED_TEXT, m_criteria.filledTextBlocks);
    exchange(IDC_SELECT_DEPARTMENTS, m_criteria.departments);
    if (!dx.IsSaving())
        return;
    // The lists' first entry takes any name; the department list may end with the shapes in a second department.
    const std::string any = LoadResString(IDS_SELECT_ANY);
    std::string name;
    DDX_CBString(dx, IDC_SELECT_SHAPE_NAME, name);
    m_criteria.shapeName = name == any ? std::nullopt : std::optional<std::string>{name};
    std::string department;
    DDX_CBString(dx, IDC_SELECT_DEPARTMENT_NAME, department);
    m_criteria.departmentName.clear();
    if (department == any) {
        m_criteria.department = SelectCriteria::Department::Any;
    } else if (department == LoadResString(IDS_SELECT_SECOND_DEPARTMENT)) {
        m_criteria.department = SelectCriteria::Department::Second;
    } else {
        m_criteria.department = SelectCriteria::Department::Named;
        m_criteria.departmentName = department;
    }
}

void CSelectDlg::CheckKinds(bool check) {
    for (const int id : kKindBoxes)
        ::CheckDlgButton(m_hWnd, id, check ? BST_CHECKED : BST_UNCHECKED);
}

bool CSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_SELECT_ALL_KINDS:
        CheckKinds(true);
        return true;
    case IDC_SELECT_CLEAR_KINDS:
        CheckKinds(false);
        return true;
    case IDC_SELECT_SHAPE_NAME:
    case IDC_SELECT_DEPARTMENT_NAME:
        // Choosing a name or a department is choosing shapes.
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            ::CheckDlgButton(m_hWnd, IDC_SELECT_SHAPES, BST_CHECKED);
            return true;
        }
        break;
    default:
        break;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CSelectDlg::AddExtensionPanels() {
    m_extensions = GetExtensionManager().GetExtensionsForContext(ExtensionUiContext::Select);
    const auto windowRect = [](HWND window) {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        return rect;
    };
    const auto clientRect = [&](HWND window) {
        RECT rect = windowRect(window);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const RECT dialog = windowRect(m_hWnd);
    const int gap = static_cast<int>(windowRect(GetDlgItem(IDC_SELECT_DEPARTMENT_NAME)).top -
                                     windowRect(GetDlgItem(IDC_SELECT_SHAPE_NAME)).bottom) +
                    1;
    const RECT anchor = clientRect(GetDlgItem(IDC_SELECT_EXTENSIONS));
    int y = static_cast<int>(anchor.bottom);
    int extra = 0;
    HWND previous = GetDlgItem(IDC_SELECT_DEPARTMENT_NAME);
    const RECT departments = windowRect(previous);
    const LONG width = departments.right - dialog.left;
    for (IUnknown* extension : m_extensions) {
        const ComPtr<IGrovSelectCriterion> criterion = QueryAs<IGrovSelectCriterion>(extension);
        HWND panel = nullptr;
        if (!criterion || criterion->CreatePanel(m_hWnd, width, IDC_SELECT_SHAPES, &panel) != S_OK || !panel)
            continue;
        RECT size{};
        ::GetWindowRect(panel, &size);
        const int height = static_cast<int>(size.bottom - size.top);
        ::SetWindowPos(panel, previous, anchor.left, y + gap, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        previous = panel;
        y += height + gap;
        extra += height + gap;
    }
    if (extra > 0) {
        // What lies below the shape filters moves down by the panels, the buttons with it.
        for (const int id : {IDC_SELECT_LINES, IDC_SELECT_MARKED_TEXT, IDC_SELECT_FREE_TEXT, IDC_SELECT_FILLED_TEXT,
                             IDC_SELECT_OLE_OBJECTS, IDC_SELECT_DEPARTMENTS, IDOK, IDCANCEL, IDHELP}) {
            HWND control = GetDlgItem(id);
            const RECT place = clientRect(control);
            ::SetWindowPos(control, nullptr, place.left, place.top + extra, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            ::InvalidateRect(control, nullptr, TRUE);
        }
    }
    ::SetWindowPos(m_hWnd, nullptr, dialog.left, dialog.top, dialog.right - dialog.left,
                   dialog.bottom - dialog.top + extra, SWP_NOZORDER);
    // Each extension may refuse a shape that the other filters let through.
    for (IUnknown* extension : m_extensions) {
        ComPtr<IGrovSelectCriterion> criterion = QueryAs<IGrovSelectCriterion>(extension);
        if (!criterion)
            continue;
        m_criteria.shapeTests.emplace_back([criterion](CShape& shape) {
            const ComPtr<IDispatch> wrapper = Port<WrapperPort>::Get().GetOmObject(shape);
            BOOL accept = TRUE;
            // An extension that fails refuses nothing.
            return !wrapper || criterion->AcceptObject(wrapper.Get(), &accept) != S_OK || accept != FALSE;
        });
    }
}

void CSelectDlg::OnOK() {
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
    SelectMatching();
}

void CSelectDlg::SelectMatching() {
    ledgrove::SelectMatching(m_chart, m_criteria);
}

}  // namespace ledgrove
