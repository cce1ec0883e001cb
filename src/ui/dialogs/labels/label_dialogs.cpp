// The label dialog over several label lists and the label options dialog; the position picker has a file of its own.
#include "ui/dialogs/labels/label_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/label_undo.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/fields/insert_field_dialog.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/view/drawing_view.h"

// After windows.h, whose types it uses.
#include <commctrl.h>

namespace ledgrove {
namespace {

// Number of orientation buttons. The offset from IDC_LABELS_HORIZONTAL serves as image index and
// as LabelRotation value alike, so the control ids, the image strip and the enum must keep one
// order.
constexpr int kOrientationImages = 3;
/// A button face darker than this in red, green and blue together takes the light images.
constexpr int kDarkScheme = 60;
// Where the set for a dark button face begins in the strip: the three buttons take images 4, 5 and
// 6 there, and 0, 1 and 2 otherwise; image 3 belongs to neither set.
constexpr int kDarkImagesFirst = 4;
// The narrowest maximum width accepted, and also the step of the spin control.
constexpr int kMinWidth = kUnitsPerInch / 8;
constexpr int kMaxWidth = 100 * kUnitsPerInch;
constexpr double kCentimetresPerInch = 2.54;

// The first match decides, so a caller must not pass both flags as true for a group that is really
// empty; ThreeState sees to that.
int CheckState(bool all, bool none) {
    return all ? BST_CHECKED : none ? BST_UNCHECKED : BST_INDETERMINATE;
}

// Sums up a yes/no property of several labels for a three-state box: with three labels, 3 hits
// give checked, 0 unchecked, and 1 or 2 mixed.
template <class Read>
int ThreeState(const std::vector<CShapeLabel*>& labels, Read read) {
    const auto on = std::ranges::count_if(labels, read);
    // For an empty list the count equals the size, 0 == 0; the extra test makes that unchecked
    // instead of checked.
    return CheckState(on == std::ssize(labels) && on > 0, on == 0);
}

}  // namespace

// --- The label dialog ---

CShapeLabelDlg::CShapeLabelDlg(CGrovDoc& document, std::vector<CShapeLabelList*> lists, CWnd* parent,
                               const CShapeLabel* labelToSelect)
    : CDlgEx{IDD_SHAPE_LABELS, parent},
      m_document{document},
      m_lists{std::move(lists)},
      m_labelToSelect{labelToSelect} {}

// The image list is null when the dialog was never opened or the bitmap failed to load. The icons
// taken from it are handles of their own, held by m_icons.
CShapeLabelDlg::~CShapeLabelDlg() {
    if (m_images)
        ImageList_Destroy(m_images);
}

// The order matters: the picker is subclassed and the list filled and given a selection before
// UpdateControls, which reads the selection and hands marks to the picker.
bool CShapeLabelDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    m_picker.SubclassDlgItem(IDC_LABELS_PICKER, *this);
    // Images 16 pixels wide; the light grey given as the mask colour becomes transparent.
    m_images = ImageList_LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(IDB_LABEL_ORIENTATIONS), 16, 1,
                                    RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    const COLORREF face = GetSafeSysColor(COLOR_BTNFACE);
    // A face of 240, 240, 240 adds up to 720 and takes the first set; a black one adds up to 0 and
    // takes the second.
    const int first = GetRValue(face) + GetGValue(face) + GetBValue(face) < kDarkScheme ? kDarkImagesFirst : 0;
    if (m_images) {
        for (int index = 0; index < kOrientationImages; ++index) {
            // ImageList_GetIcon makes a new icon that the caller owns, and the button does not
            // take it over with BM_SETIMAGE, so m_icons must keep it for as long as the button
            // shows it.
            const HICON icon = m_icons.emplace_back(ImageList_GetIcon(m_images, first + index, ILD_TRANSPARENT)).get();
            ::SendDlgItemMessageA(m_hWnd, IDC_LABELS_HORIZONTAL + index, BM_SETIMAGE, IMAGE_ICON,
                                  reinterpret_cast<LPARAM>(icon));
        }
    }
    // The label to select counts for this first filling alone; the pointer is dropped at once,
    // since later refills choose their own row.
    FillList(m_labelToSelect);
    m_labelToSelect = nullptr;
    HWND list = GetDlgItem(IDC_LABELS_LIST);
    if (!m_items.empty() && ::SendMessageA(list, LB_GETSELCOUNT, 0, 0) == 0)
        ::SendMessageA(list, LB_SETSEL, TRUE, 0);
    // Needed explicitly, because a selection set by message sends no LBN_SELCHANGE.
    UpdateControls();
    return true;
}

// Rebuilds the rows by merging equal labels of the edited lists into one item. With three lists,
// two of which hold an equal label, that gives one row with two label pointers, which DrawItem
// greys because 2 is less than 3. Resetting the list box also loses its selection; a row equal to
// the given label is selected again, and null selects none.
void CShapeLabelDlg::FillList(const CShapeLabel* select) {
    HWND list = GetDlgItem(IDC_LABELS_LIST);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The items hold bare pointers into the label lists, so this method must run after labels are
    // added or removed, before the items are used again.
    m_items.clear();
    int chosen = -1;
    for (CShapeLabelList* labels : m_lists) {
        for (CShapeLabel& label : labels->GetLabels()) {
            // An item is represented by its first label; the newcomer is compared with that one
            // alone.
            auto item = std::ranges::find_if(
                m_items, [&](const Item& candidate) { return candidate.labels.front()->IsSame(label, false); });
            if (item == m_items.end()) {
                m_items.push_back({label.GetFieldName(), {&label}});
                item = std::prev(m_items.end());
            } else {
                item->labels.push_back(&label);
            }
            // Equality counts as well as identity, because the label asked for may lie outside the
            // edited lists: EditShapeLabels passes on a pointer from its caller while the dialog
            // works on copies.
            if (select && (select == &label || label.IsSame(*select, false)))
                chosen = static_cast<int>(item - m_items.begin());
        }
    }
    // Rows are added in the order of the items, and the other methods use a row number as an index
    // into m_items, so the list box must not sort them.
    for (std::size_t index = 0; index < m_items.size(); ++index)
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_items[index].name.c_str()));
    if (chosen >= 0)
        ::SendMessageA(list, LB_SETSEL, TRUE, chosen);
}

// The selected rows as indices into m_items, in ascending order; OnRemove relies on the first
// being the topmost.
std::vector<int> CShapeLabelDlg::GetSelectedItems() const {
    std::vector<int> selected;
    HWND list = GetDlgItem(IDC_LABELS_LIST);
    for (int index = 0; index < std::ssize(m_items); ++index) {
        // The message returns a negative value on error, which must not pass as selected.
        if (::SendMessageA(list, LB_GETSEL, index, 0) > 0)
            selected.push_back(index);
    }
    return selected;
}

// The labels behind the selected rows, flattened across the lists. The result is a snapshot of
// pointers: it stays as it is while the caller edits, but removing a label leaves its pointer
// dangling.
std::vector<CShapeLabel*> CShapeLabelDlg::GetSelectedLabels() const {
    std::vector<CShapeLabel*> labels;
    for (const int index : GetSelectedItems())
        std::ranges::copy(m_items[static_cast<std::size_t>(index)].labels, std::back_inserter(labels));
    return labels;
}

// Derives the state of the controls afresh from the selection and the labels; the handlers that
// change either call it last. Font, Remove and Options work on several rows, whereas position,
// orientation, names and field option need exactly one.
void CShapeLabelDlg::UpdateControls() {
    const std::vector<int> selected = GetSelectedItems();
    // Some selected item has fewer labels than there are lists, so there is something to spread to
    // the others.
    const bool lacking = std::ranges::any_of(
        selected, [&](int index) { return m_items[static_cast<std::size_t>(index)].labels.size() < m_lists.size(); });
    ::ShowWindow(GetDlgItem(IDC_LABELS_APPLY_TO_ALL), lacking ? SW_SHOW : SW_HIDE);
    for (const int id : {IDC_LABELS_FONT, IDC_LABELS_REMOVE, IDC_LABELS_OPTIONS})
        ::EnableWindow(GetDlgItem(id), !selected.empty());
    // Points into m_items, so it holds only until the next FillList; null for no row or several.
    const Item* single = selected.size() == 1 ? &m_items[static_cast<std::size_t>(selected.front())] : nullptr;
    m_picker.EnableWindow(single != nullptr);
    std::vector<LabelPosition> picked;
    std::vector<LabelPosition> others;
    // Marks of the single item are told from the rest by its address. With no row or several
    // selected the pointer is null, nothing matches it, and every position is passed as one of the
    // others.
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        for (const CShapeLabel* label : m_items[index].labels)
            (single == &m_items[index] ? picked : others).push_back(label->GetLabelPosition());
    }
    m_picker.SetMarks(std::move(picked), std::move(others));
    for (int mode = 0; mode < kOrientationImages; ++mode) {
        HWND button = GetDlgItem(IDC_LABELS_HORIZONTAL + mode);
        ::EnableWindow(button, single != nullptr);
        // A button is pressed only if the labels of the item agree on its rotation; if they
        // differ, none of the three is.
        const bool all = single && std::ranges::all_of(single->labels, [&](const CShapeLabel* label) {
                             return static_cast<int>(label->GetLabelPosition().rotation) == mode;
                         });
        ::SendMessageA(button, BM_SETCHECK, all ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    HWND names = GetDlgItem(IDC_LABELS_SHOW_NAMES);
    ::EnableWindow(names, single != nullptr);
    ::SendMessageA(names, BM_SETCHECK,
                   single ? ThreeState(single->labels, [](const CShapeLabel* label) { return label->ShowsNames(); })
                          : BST_UNCHECKED,
                   0);
    // The first label's field decides which controls appear: the option box if it has options,
    // else the edit button if it can be edited, else neither.
    const CTextField* field = single ? single->labels.front()->GetField() : nullptr;
    HWND options = GetDlgItem(IDC_LABELS_OPTION);
    ::SendMessageA(options, CB_RESETCONTENT, 0, 0);
    const bool hasOptions = field && field->HasOptions();
    if (hasOptions) {
        for (const std::string& name : field->GetOptionNames())
            ::SendMessageA(options, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        const auto option = field->GetOption();
        // The box keeps an empty selection when the labels differ in their option or one has no
        // field, so that it claims no common value.
        const bool agree = std::ranges::all_of(single->labels, [&](const CShapeLabel* label) {
            return label->GetField() && label->GetField()->GetOption() == option;
        });
        if (agree && option)
            ::SendMessageA(options, CB_SETCURSEL, static_cast<WPARAM>(*option), 0);
    }
    ::ShowWindow(options, hasOptions ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(IDC_LABELS_OPTION_LABEL), hasOptions ? SW_SHOW : SW_HIDE);
    ::ShowWindow(GetDlgItem(IDC_LABELS_EDIT_FIELD), field && !hasOptions && field->CanEdit() ? SW_SHOW : SW_HIDE);
    ::InvalidateRect(GetDlgItem(IDC_LABELS_LIST), nullptr, TRUE);
}

// Paints one row completely, background included, so nothing of an earlier state shows through.
void CShapeLabelDlg::DrawItem(const DRAWITEMSTRUCT& item) const {
    // The id is -1 when an empty list box asks for its focus to be drawn; there is no item to look
    // up then.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= m_items.size())
        return;
    const Item& entry = m_items[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const Rect rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    SolidRect(item.hDC, rect, GetSafeSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // Lacking in some list comes before being selected: such a row keeps grey text on the
    // highlight too.
    const int color = entry.labels.size() < m_lists.size() ? COLOR_GRAYTEXT
                      : selected                           ? COLOR_HIGHLIGHTTEXT
                                                           : COLOR_WINDOWTEXT;
    const ScopedTextColor text{item.hDC, GetSafeSysColor(color)};
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    RECT box = item.rcItem;
    box.left += 2;
    ::DrawTextA(item.hDC, entry.name.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

// Gives the picker's position to the labels of the single selected item, in whichever lists they
// stand, then feeds the new marks back to the picker.
void CShapeLabelDlg::OnPicked() {
    const std::vector<int> selected = GetSelectedItems();
    if (selected.size() != 1)
        return;
    for (CShapeLabel* label : m_items[static_cast<std::size_t>(selected.front())].labels)
        label->SetPosition(m_picker.GetPosition(), true);
    UpdateControls();
}

void CShapeLabelDlg::SetRotationMode(LabelRotation rotation) {
    const std::vector<int> selected = GetSelectedItems();
    if (selected.size() != 1)
        return;
    for (CShapeLabel* label : m_items[static_cast<std::size_t>(selected.front())].labels) {
        // Only the rotation of each label's own position is replaced, so labels of one item that
        // stand in different places stay there.
        LabelPosition position = label->GetLabelPosition();
        position.rotation = rotation;
        label->SetPosition(position, false);
    }
    UpdateControls();
}

// The box is enabled for a single row only, so the labels written here are those of one item. A
// box that a click has left mixed is turned off first, as mixed stands for labels that differ and
// is no value to store.
void CShapeLabelDlg::OnShowNames() {
    HWND box = GetDlgItem(IDC_LABELS_SHOW_NAMES);
    if (::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_INDETERMINATE)
        ::SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
    const bool on = ::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    for (CShapeLabel* label : GetSelectedLabels())
        label->SetShowNames(on);
}

void CShapeLabelDlg::OnFieldOption() {
    // The row number is the option number, as UpdateControls fills the box in the order of
    // GetOptionNames. With no row chosen the result is -1 and nothing is changed.
    const auto option = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_LABELS_OPTION, CB_GETCURSEL, 0, 0));
    if (option < 0)
        return;
    for (CShapeLabel* label : GetSelectedLabels()) {
        if (CTextField* field = label->GetField()) {
            field->SetOption(option);
            label->FreeText();
        }
    }
}

// Runs the editor of the first label's field once, handing it the fields of the selected labels
// together; FreeText is called on the labels only if the editor reports success.
void CShapeLabelDlg::OnEditField() {
    std::vector<CTextField*> fields;
    std::vector<CShapeLabel*> labels = GetSelectedLabels();
    for (CShapeLabel* label : labels) {
        if (label->GetField())
            fields.push_back(label->GetField());
    }
    if (!fields.empty() && fields.front()->Edit(m_hWnd, fields)) {
        for (CShapeLabel* label : labels)
            label->FreeText();
    }
    UpdateControls();
}

void CShapeLabelDlg::OnFont() {
    std::vector<CShapeLabel*> labels = GetSelectedLabels();
    if (labels.empty())
        return;
    // The sheet shows what the labels share; a setting that differs among them is left unset, and only what the person
    // changes is written into each label's own style.
    CFontStyle shared = labels.front()->GetFontStyle(&m_document);
    for (const CShapeLabel* label : labels)
        shared.Combine(label->GetFontStyle(&m_document));
    CTextFormatTarget target{m_document.GetCurrentChart(), m_document, shared};
    // What an Apply of the sheet gave stays when it is cancelled afterwards.
    DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), false, false);
    // Nothing changed in the sheet means no label's style is written at all.
    const CFontStyle changes = target.GetChanges();
    if (changes.IsUnset())
        return;
    for (CShapeLabel* label : labels) {
        // Each style is read again and only the changed settings laid over it: making labels of 8
        // and 10 points bold leaves their sizes at 8 and 10.
        CFontStyle style = label->GetFontStyle(&m_document);
        style.ApplySetFields(changes);
        label->SetFontStyle(style);
    }
    UpdateControls();
}

// The result of the dialog is not needed: it writes into the labels itself on OK and leaves them
// alone on Cancel.
void CShapeLabelDlg::OnOptions() {
    CLabelOptionsDlg dialog{GetSelectedLabels(), this};
    dialog.DoModal();
    UpdateControls();
}

// Builds one label around the chosen field and puts a copy into the lists that have no equal one:
// of three lists where one has it already, two get a copy.
void CShapeLabelDlg::OnAdd() {
    std::unique_ptr<CTextField> field = RunInsertFieldDialog(&m_document, m_hWnd);
    if (!field)
        return;
    auto label = std::make_unique<CShapeLabel>();
    label->SetField(field->Clone(), true);
    // A copy of the vector, because a vector of pointers does not convert to one of pointers to
    // const.
    std::vector<const CShapeLabelList*> lists{m_lists.begin(), m_lists.end()};
    // The position is settled before the copies are made, so they share it from one list to the
    // next.
    label->SetPosition(ChooseFreePreset(lists, label.get()), true);
    const CShapeLabel* added = nullptr;
    for (CShapeLabelList* list : m_lists) {
        if (!list->FindSame(*label)) {
            CShapeLabel& copy = list->Add(std::make_unique<CShapeLabel>(*label));
            added = added ? added : &copy;
        }
    }
    HWND listBox = GetDlgItem(IDC_LABELS_LIST);
    ::SendMessageA(listBox, LB_SETSEL, FALSE, -1);
    // If no list needed a copy, the new label itself is passed, and FillList finds the existing
    // row that equals it.
    FillList(added ? added : label.get());
    UpdateControls();
}

void CShapeLabelDlg::OnRemove() {
    // Taken before the removal, since the refill discards the selection and the topmost row is
    // needed afterwards.
    const std::vector<int> selected = GetSelectedItems();
    if (selected.empty())
        return;
    // The loop runs over a snapshot of the labels; the index is looked up anew for each, because a
    // removal shifts those behind it.
    for (CShapeLabel* label : GetSelectedLabels()) {
        CShapeLabelList* owner = label->GetOwner();
        if (const auto index = owner ? owner->IndexOf(*label) : std::nullopt)
            owner->RemoveAt(*index);
    }
    FillList(nullptr);
    // Selects the row above the topmost removed one: after removing rows 2 and 4 that is row 1,
    // and after removing row 0 it is the new row 0.
    if (!m_items.empty())
        ::SendMessageA(GetDlgItem(IDC_LABELS_LIST), LB_SETSEL, TRUE, std::max(0, selected.front() - 1));
    UpdateControls();
}

// Copies the first label of each selected item into the lists that have no equal one. Lists that
// already hold one keep theirs, with its own settings.
void CShapeLabelDlg::OnApplyToAll() {
    const CShapeLabel* last = nullptr;
    for (const int index : GetSelectedItems()) {
        const CShapeLabel& first = *m_items[static_cast<std::size_t>(index)].labels.front();
        const auto copy = std::make_unique<CShapeLabel>(first);
        for (CShapeLabelList* list : m_lists) {
            if (!list->FindSame(*copy)) {
                list->Add(std::make_unique<CShapeLabel>(*copy));
                // Remembers the last item that was copied anywhere, for its row to be selected
                // after the refill; if nothing was missing this stays null and no row is selected.
                last = &first;
            }
        }
    }
    ::SendMessageA(GetDlgItem(IDC_LABELS_LIST), LB_SETSEL, FALSE, -1);
    FillList(last);
    UpdateControls();
}

// Notifications from the dialog's own controls end here, even those with a code that is of no
// interest; other ids, such as OK and Cancel, go on to the base class.
bool CShapeLabelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_LABELS_LIST:
        if (code == LBN_SELCHANGE)
            UpdateControls();
        return true;
    case IDC_LABELS_PICKER:
        if (code == CLabelPositionPicker::kPicked)
            OnPicked();
        return true;
    case IDC_LABELS_HORIZONTAL:
    case IDC_LABELS_UP:
    case IDC_LABELS_DOWN:
        // The distance from the first button's id is the rotation, so the three ids must be
        // consecutive.
        if (code == BN_CLICKED)
            SetRotationMode(static_cast<LabelRotation>(id - IDC_LABELS_HORIZONTAL));
        return true;
    case IDC_LABELS_SHOW_NAMES:
        if (code == BN_CLICKED)
            OnShowNames();
        return true;
    case IDC_LABELS_OPTION:
        if (code == CBN_SELCHANGE)
            OnFieldOption();
        return true;
    case IDC_LABELS_EDIT_FIELD:
        OnEditField();
        return true;
    case IDC_LABELS_FONT:
        OnFont();
        return true;
    case IDC_LABELS_OPTIONS:
        OnOptions();
        return true;
    case IDC_LABELS_ADD:
        OnAdd();
        return true;
    case IDC_LABELS_REMOVE:
        OnRemove();
        return true;
    case IDC_LABELS_APPLY_TO_ALL:
        OnApplyToAll();
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CShapeLabelDlg::OnWndMsg(Message& message) {
    // For this message wParam is the id of the control to be drawn; drawing requests from other
    // controls go to the base class.
    if (message.id == WM_DRAWITEM && message.wParam == IDC_LABELS_LIST) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

// --- Options ---

CLabelOptionsDlg::CLabelOptionsDlg(std::vector<CShapeLabel*> labels, CWnd* parent)
    : CDlgEx{IDD_LABEL_OPTIONS, parent}, m_labels{std::move(labels)} {}

// Stores the limited width and shows it in the user's unit, so the spin control goes on from a
// value within range. One inch shows as 1, or as 2.54 in centimetres.
void CLabelOptionsDlg::ShowWidth(int width) {
    m_maxWidth = std::clamp(width, kMinWidth, kMaxWidth);
    const bool metric = GetMeasurementUnit() == MeasurementUnit::Centimeters;
    const double shown = static_cast<double>(m_maxWidth) / kUnitsPerInch * (metric ? kCentimetresPerInch : 1.0);
    char text[32]{};
    std::snprintf(text, sizeof text, "%g", std::round(shown * 1000) / 1000);
    ::SetDlgItemTextA(m_hWnd, IDC_LABEL_MAX_WIDTH, text);
}

// The width can be typed only while its box is checked; mixed greys it too, which matches OnOK,
// where mixed leaves the widths alone.
void CLabelOptionsDlg::EnableWidth() {
    const bool on = ::IsDlgButtonChecked(m_hWnd, IDC_LABEL_MAX_WIDTH_ON) == BST_CHECKED;
    ::EnableWindow(GetDlgItem(IDC_LABEL_MAX_WIDTH), on);
    ::EnableWindow(GetDlgItem(IDC_LABEL_MAX_WIDTH_SPIN), on);
}

bool CLabelOptionsDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    const bool metric = GetMeasurementUnit() == MeasurementUnit::Centimeters;
    ::SetDlgItemTextA(m_hWnd, IDC_LABEL_UNIT, LoadResString(metric ? IDS_UNIT_CENTIMETRES : IDS_UNIT_INCHES).c_str());
    // Without labels the dialog starts with no maximum width, and the comparison below holds
    // trivially, so the box is unchecked and not mixed.
    const int first = m_labels.empty() ? CShapeLabel::kNoMaxWidth : m_labels.front()->GetMaxWidth();
    const bool same =
        std::ranges::all_of(m_labels, [&](const CShapeLabel* label) { return label->GetMaxWidth() == first; });
    ::CheckDlgButton(m_hWnd, IDC_LABEL_MAX_WIDTH_ON,
                     !same                               ? BST_INDETERMINATE
                     : first == CShapeLabel::kNoMaxWidth ? BST_UNCHECKED
                                                         : BST_CHECKED);
    // The value that means no limit is not a width to display; one inch is offered as a start
    // instead.
    ShowWidth(first == CShapeLabel::kNoMaxWidth ? kUnitsPerInch : first);
    ::CheckDlgButton(m_hWnd, IDC_LABEL_HIDDEN,
                     ThreeState(m_labels, [](const CShapeLabel* l) { return l->IsHidden(); }));
    ::CheckDlgButton(m_hWnd, IDC_LABEL_FROZEN,
                     ThreeState(m_labels, [](const CShapeLabel* l) { return l->IsFrozen(); }));
    // Comes after the boxes are set, because setting them by code sends no click that would do it.
    EnableWidth();
    return true;
}

bool CLabelOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_LABEL_MAX_WIDTH_ON || id == IDC_LABEL_HIDDEN || id == IDC_LABEL_FROZEN)) {
        // The box cycles on, off and mixed; from mixed a click turns it off.
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_INDETERMINATE)
            ::CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
        EnableWidth();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

// Handles the spin control by hand: the width is kept in m_maxWidth and not in the control's own
// position.
bool CLabelOptionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == IDC_LABEL_MAX_WIDTH_SPIN && header.code == UDN_DELTAPOS) {
        const auto& step = *reinterpret_cast<const NMUPDOWN*>(lParam);
        // Up widens, by an eighth of an inch a step.
        ShowWidth(m_maxWidth - step.iDelta * kMinWidth);
        // A nonzero result tells the control to refuse the step, so its position stays put and
        // cannot reach an end that would stop further steps.
        result = 1;
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

// Writes the settings straight into the labels. A box left mixed is skipped, so labels that
// differed in that setting keep their own values.
void CLabelOptionsDlg::OnOK() {
    const UINT widthState = ::IsDlgButtonChecked(m_hWnd, IDC_LABEL_MAX_WIDTH_ON);
    if (widthState != BST_INDETERMINATE) {
        int width = CShapeLabel::kNoMaxWidth;
        if (widthState == BST_CHECKED) {
            char text[32]{};
            ::GetDlgItemTextA(m_hWnd, IDC_LABEL_MAX_WIDTH, text, static_cast<int>(sizeof text));
            const bool metric = GetMeasurementUnit() == MeasurementUnit::Centimeters;
            // The reverse of ShowWidth: 2.54 typed in centimetres comes out as kUnitsPerInch. Text
            // that does not begin with a number reads as 0 and is raised to the minimum.
            const double typed = std::atof(text) / (metric ? kCentimetresPerInch : 1.0) * kUnitsPerInch;
            // Limited before it is rounded, so that no number typed is too large to be a width; one that reads as
            // no number at all ("nan") is raised as 0 is.
            width = std::isnan(typed)
                        ? kMinWidth
                        : static_cast<int>(std::lround(std::clamp(typed, double{kMinWidth}, double{kMaxWidth})));
        }
        for (CShapeLabel* label : m_labels)
            label->SetMaxWidth(width);
    }
    // Hidden and frozen are handled alike, so each box is paired with the setter it drives.
    for (const auto& [box, set] :
         {std::pair{IDC_LABEL_HIDDEN, &CShapeLabel::SetHidden}, std::pair{IDC_LABEL_FROZEN, &CShapeLabel::SetFrozen}}) {
        const UINT state = ::IsDlgButtonChecked(m_hWnd, box);
        if (state == BST_INDETERMINATE)
            continue;
        for (CShapeLabel* label : m_labels)
            (label->*set)(state == BST_CHECKED);
    }
    EndDialog(IDOK);
}

// --- Running the dialog ---

void EditShapeLabels(CSelection& selection, const CShapeLabel* labelToSelect) {
    // Objects in the selection that are not shapes are passed over; the order of this vector ties
    // each shape to its copy below.
    std::vector<CShape*> shapes;
    for (CDiagramObject& object : selection.GetObjects()) {
        if (CShape* shape = object.AsShape())
            shapes.push_back(shape);
    }
    if (shapes.empty())
        return;
    // The dialog edits copies, so Cancel leaves the shapes untouched. This vector owns them, while
    // the one below lends the dialog plain pointers in the same order.
    std::vector<std::unique_ptr<CShapeLabelList>> copies;
    std::vector<CShapeLabelList*> lists;
    for (CShape* shape : shapes) {
        copies.push_back(std::make_unique<CShapeLabelList>(shape->GetNumberTextItems()));
        lists.push_back(copies.back().get());
    }
    CChart& chart = selection.GetChart();
    CShapeLabelDlg dialog{chart.GetDocument(), lists, nullptr, labelToSelect};
    if (dialog.DoModal() != IDOK)
        return;
    // The transaction gets the set of shapes concerned before any of them is changed.
    CObjectSet objects;
    for (CShape* shape : shapes)
        objects.AddUnique(*shape);
    CObjectTransaction edit{chart, IDS_UNDO_SHAPE_LABELS, objects};
    // If the transaction cannot begin, the edited copies are dropped and the shapes stay as they
    // were.
    if (!edit.Begin())
        return;
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        CShapeLabelList& labels = shapes[index]->GetNumberTextItems();
        labels.ApplyFrom(*copies[index]);
        // The host is set after the edited labels have come in and before the fields are updated.
        labels.SetHost(shapes[index]);
        labels.UpdateFields(std::nullopt);
    }
    edit.End();
}

// Edits a copy and writes it back on OK; true means that OK was pressed, not that anything
// differs. No transaction is opened here, so one that is wanted is up to the caller.
bool DoNumberFormatDialog(CGrovDoc& document, CShapeLabelList& list, CWnd* parent, const CShapeLabel* labelToSelect) {
    CShapeLabelList copy{list};
    CShapeLabelDlg dialog{document, {&copy}, parent, labelToSelect};
    if (dialog.DoModal() != IDOK)
        return false;
    list.CopyFrom(copy);
    return true;
}

bool DoChartNumberFormatDialog(CChart& chart, CWnd* parent, bool selectNumber) {
    CShapeLabelList& list = chart.GetNumberTextItems();
    CShapeLabelList copy{list};
    // Called on the copy, so a label created here does not reach the chart if the dialog is
    // cancelled.
    const CShapeLabel* select = selectNumber ? &copy.GetOrCreate() : nullptr;
    CShapeLabelDlg dialog{chart.GetDocument(), {&copy}, parent, select};
    if (dialog.DoModal() != IDOK)
        return false;
    // Compares the lists pairwise and in order, with the flag of IsSame set, unlike the grouping
    // in FillList. OK without a change returns true but opens no transaction.
    const bool same = std::ranges::equal(list.GetLabels(), copy.GetLabels(),
                                         [](const auto& a, const auto& b) { return a.IsSame(b, true); });
    if (same)
        return true;
    CChartTransaction edit{chart, IDS_UNDO_SHAPE_LABELS};
    if (!edit.Begin())
        return false;
    // Must come before the copy, while the list still holds the old labels.
    RecordLabelListChange(edit.GetUndoManager(), list);
    list.CopyFrom(copy);
    edit.End();
    return true;
}

}  // namespace ledgrove
