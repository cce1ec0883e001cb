// The dialog that edits the labels of several shapes at once, its position picker, and the label options dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/labels/shape_label_list.h"
#include "platform/base/system/handles.h"
#include "ui/common/dialog_base.h"

// After windows.h, whose types it uses.
#include <commctrl.h>

namespace ledgrove {

class CChart;
class CGrovDoc;
class CSelection;

/// A model shape with the 29 preset spots; a click or a drag picks the spot nearest the pointer.
class CLabelPositionPicker final : public CWnd {
public:
    /// Sent to the parent, with WM_COMMAND, when the user picks a spot.
    static constexpr UINT kPicked = 1;
    static constexpr int kSpotCount = 29;

    void SetPosition(const LabelPosition& position);
    /// The one picked position; the first when several are picked.
    LabelPosition GetPosition() const;
    void SetMarks(std::vector<LabelPosition> picked, std::vector<LabelPosition> others);
    const std::vector<LabelPosition>& GetPicked() const { return m_picked; }
    /// The spot of a preset, in client pixels.
    Point GetSpot(int preset) const;
    int NearestSpot(Point client) const;
    /// The rotation that most picked positions have.
    LabelRotation MajorityRotation() const;

protected:
    bool OnWndMsg(Message& message) override;
    void PreSubclassWindow() override;

private:
    void MakeSpots();
    bool TakesMouse() const;
    bool OnSelfPaint(Message& message);
    bool OnSize(Message& message);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonUp();
    Rect ModelShape() const;
    void Paint(HDC dc) const;
    void Pick(int spot);

    std::vector<LabelPosition> m_picked;
    std::vector<LabelPosition> m_others;
    std::vector<Point> m_spots;
    int m_hotSpot = -1;
    bool m_dragging = false;
};

class CShapeLabelDlg final : public CDlgEx {
public:
    /// The lists are edited in place; `labelToSelect` is shown selected at first.
    CShapeLabelDlg(CGrovDoc& document, std::vector<CShapeLabelList*> lists, CWnd* parent,
                   const CShapeLabel* labelToSelect = nullptr);
    ~CShapeLabelDlg() override;

    /// One entry of the list: a field, and the label that shows it in each list that has one.
    struct Item {
        std::string name;
        std::vector<CShapeLabel*> labels;
    };
    const std::vector<Item>& GetItems() const { return m_items; }
    CLabelPositionPicker& GetPicker() { return m_picker; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void FillList(const CShapeLabel* select);
    void UpdateControls();
    std::vector<int> GetSelectedItems() const;
    std::vector<CShapeLabel*> GetSelectedLabels() const;
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    void OnPicked();
    void SetRotationMode(LabelRotation rotation);
    void OnShowNames();
    void OnFieldOption();
    void OnEditField();
    void OnFont();
    void OnOptions();
    void OnAdd();
    void OnRemove();
    void OnApplyToAll();

    CGrovDoc& m_document;
    std::vector<CShapeLabelList*> m_lists;
    const CShapeLabel* m_labelToSelect;
    std::vector<Item> m_items;
    CLabelPositionPicker m_picker;
    HIMAGELIST m_images = nullptr;
    /// The images of the buttons, which do not own them.
    std::vector<UniqueHandle<HICON, DestroyIcon>> m_icons;
};

/// The maximum width, hidden and frozen settings of labels, each shown as on, off or mixed.
class CLabelOptionsDlg final : public CDlgEx {
public:
    CLabelOptionsDlg(std::vector<CShapeLabel*> labels, CWnd* parent);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override;

private:
    void EnableWidth();
    void ShowWidth(int width);

    std::vector<CShapeLabel*> m_labels;
    int m_maxWidth = 0;
};

/// The labels of the selected shapes, in one undo step.
void EditShapeLabels(CSelection& selection, const CShapeLabel* labelToSelect = nullptr);
/// The dialog on a copy of one list, which takes the result on OK; no undo step.
bool DoNumberFormatDialog(CGrovDoc& document, CShapeLabelList& list, CWnd* parent,
                          const CShapeLabel* labelToSelect = nullptr);
/// The dialog on the chart's default number labels: OK is one undo step when it changed them, Cancel changes
/// nothing. With `selectNumber` the shape number label is selected, made in the dialog's copy when there is none.
bool DoChartNumberFormatDialog(CChart& chart, CWnd* parent, bool selectNumber);

}  // namespace ledgrove
