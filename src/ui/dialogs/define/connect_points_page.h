// The connect points page of the Define Shape sheet: the class's graphic with a marker at each point where a line
// end attaches, to select, add, move and delete with the mouse, and to replace by the points traced from the outline.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"
#include "resources/define_shape_ids.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CConPtsPage;
class CShapeClass;

/// The editor on the page's place-holder. It works on a copy of the class's points, in thousandths of the graphic's
/// frame; the page writes them into the class when it applies.
class CConPtsEditWnd final : public CWnd {
public:
    enum class Mode { Select = 0, Band = 1, Add = 2 };

    CConPtsEditWnd(CConPtsPage* page, CShapeClass& shapeClass);

    Mode GetMode() const { return m_mode; }
    /// Clears the selection.
    void SetMode(Mode mode);
    const std::vector<Point>& GetPoints() const { return m_points; }
    /// Nothing is selected afterwards.
    void SetPoints(std::vector<Point> points);
    bool GetSnap() const { return m_snap; }
    void SetSnap(bool snap);
    int GetSelectedCount() const;
    bool IsSelected(int index) const;
    void RemovePoint(int index);
    /// Ends a gesture in progress: 0 when there was one, else 1.
    int CancelDrag();

    /// The rectangle in client pixels that the graphic is drawn into.
    Rect GetLayout() const;
    Point ToClient(Point thousandths) const;
    Point ToThousandths(Point client) const;
    /// The first point whose marker holds the client point, or -1.
    int HitTest(Point client) const;
    /// A client point snapped to the grid, the outline and the default points, as the snap setting asks.
    Point SnapPoint(Point client) const;

    bool OnWndMsg(Message& message) override;

private:
    void Paint(HDC target);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    /// A drag that loses the capture is cancelled; the message goes on.
    bool OnLoseCapture(Message& message);
    LRESULT OnSetCursor(WPARAM, LPARAM);
    bool HasCapture() const;
    void Repaint();
    void ClearSelection();
    Rect GetSpace() const;
    int GetGrid() const;
    /// The band from the press to the pointer, normalised.
    Rect GetBand() const;

    CConPtsPage* m_page;
    CShapeClass& m_class;
    std::vector<Point> m_points;
    std::vector<Point> m_defaultPoints;
    bool m_snap = false;
    Point m_raw{};
    Point m_snapped{};
    /// The press in band mode (client); the grabbed point (thousandths) while moving.
    Point m_anchor{};
    Mode m_mode = Mode::Select;
    std::vector<bool> m_selected;
};

class CConPtsPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_CONNECT_POINTS;

    /// Without a class the page takes the one of its Define Shape sheet.
    explicit CConPtsPage(CShapeClass* shapeClass = nullptr);
    ~CConPtsPage() override;

    CConPtsEditWnd* GetEditor() const { return m_editor.get(); }
    void UpdateButtons() const;
    void OnDeleteConnectPoint();
    void OnGenerateDefaultConnectPoints();

    bool PreTranslateMessage(MSG& message) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnApply() override;

private:
    CShapeClass* m_class;
    std::unique_ptr<CConPtsEditWnd> m_editor;
};

}  // namespace ledgrove
