// The text-area layout editor: the insets of an owner's text region and its areas docked on the sides, with their
// sizes, fills, borders and fonts, edited on a working copy that `Commit` writes back as one undoable change; the
// preview that shows the copy; and the Define Shape sheet's page that hosts the editor.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/model/styles/font_style.h"
#include "core/text/areas/text_areas.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/define_shape_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CChart;
class CShapeClass;
class CTextAreaLayoutDlg;

/// Draws the class's graphic with the editor's working areas over it, the current area highlighted; a click picks an
/// area.
class CTextAreaPreviewWnd final : public CWnd {
public:
    CTextAreaPreviewWnd(CTextAreaLayoutDlg& editor, CShapeClass& shapeClass, const CTextAreas& areas,
                        Size referenceSize);

    /// The logical rectangle shown, and the client rectangle it is shown in.
    std::pair<Rect, Rect> GetLayout() const;
    /// The area under a client point, if any.
    std::optional<int> HitTest(Point client) const;

    bool OnWndMsg(Message& message) override;

private:
    void Paint(HDC target) const;
    CPosition2D GetFrame() const;

    CTextAreaLayoutDlg& m_editor;
    CShapeClass& m_class;
    const CTextAreas& m_areas;
    Size m_referenceSize;
    GdiPen m_outlinePen;
    GdiPen m_currentPen;
};

class CTextAreaLayoutDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_TEXT_AREA_LAYOUT;
    /// The entries of the layout list.
    enum class Mode { Absolute = 0, Relative = 1, OfClass = 2 };

    /// `textAreas` reaches the owner: the class itself, or one of its shapes.
    CTextAreaLayoutDlg(CShapeClass& shapeClass, CTextAreaRef& textAreas, CChart& chart, Size referenceSize,
                       CWnd* parent);
    ~CTextAreaLayoutDlg() override;

    /// Set by the page that hosts the editor, before the window is made.
    void SetInPage(CPropertyPage* page) { m_page = page; }
    CTextAreas& GetWorkingAreas();
    int GetCurrentArea() const { return m_current; }
    Mode GetMode() const { return m_mode; }
    LayoutMode GetLayoutMode() const;
    /// The insets as the fields show them: percent in relative mode, logical units otherwise.
    double GetShownInset(int side) const { return m_insets[static_cast<std::size_t>(side)]; }
    /// The font that the area's text takes at `Commit`; null when the person has not chosen one.
    const CFontStyle* GetPendingFont(int index) const;
    CTextAreaPreviewWnd* GetPreview() const { return m_preview.get(); }

    /// Takes the fields into the working copy, makes the area current and shows it.
    void SelectArea(int index);
    void AddArea(TextAreaSide side);
    /// Asks first; nothing for the main area.
    void DeleteArea();
    void ChangeMode(Mode mode);
    void SetAreaSizeMode(LayoutMode mode);
    void FormatArea(UINT command);
    /// Writes the working copy into the owner as one undoable change. True, also when a change was open already and
    /// nothing was written.
    virtual bool Commit();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    /// Enter and Escape go to the sheet or dialog that hosts the editor.
    void OnOK() override;
    void OnCancel() override;
    /// The editor stands on the background of what hosts it, a page's or a dialog's.
    bool OnWndMsg(Message& message) override;

private:
    void ShowUnits() const;
    void EnableAreaControls() const;
    void Repaint() const;
    void MarkModified() const;
    void ShowMenu(unsigned menuId, int button);
    bool OnInsetSpin(int side, int delta);
    void OnAreaSizeSpin(int delta);
    /// The class's insets as the fields show them in the class's mode.
    void LoadClassInsets();

    CShapeClass& m_class;
    CTextAreaRef& m_ref;
    CChart& m_chart;
    Size m_referenceSize;
    CPropertyPage* m_page = nullptr;
    std::unique_ptr<CTextAreaPreviewWnd> m_preview;
    std::unique_ptr<CTextAreas> m_working;
    /// Left, right, top and bottom, as shown.
    std::array<double, 4> m_insets{};
    int m_current = 0;
    Mode m_mode = Mode::Absolute;
    /// For each working area, the owner's area that it stands for, or -1 for an added one.
    std::vector<int> m_origins;
    std::vector<std::optional<CFontStyle>> m_fonts;
};

/// The text areas page of the Define Shape sheet: the editor over the class, written at the sheet's OK or Apply.
class CTextAreaLayoutPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_TEXT_AREAS_PAGE;

    CTextAreaLayoutPage(CShapeClass& shapeClass, CTextAreaRef& textAreas, CChart& chart, Size referenceSize);
    ~CTextAreaLayoutPage() override;

    CTextAreaLayoutDlg* GetEditor() const { return m_editor.get(); }

protected:
    bool OnInitDialog() override;
    bool OnApply() override;

private:
    CShapeClass& m_class;
    CTextAreaRef& m_ref;
    CChart& m_chart;
    Size m_referenceSize;
    std::unique_ptr<CTextAreaLayoutDlg> m_editor;
};

}  // namespace ledgrove
