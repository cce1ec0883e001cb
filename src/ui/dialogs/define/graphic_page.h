// The graphic page of the Define Shape sheet: the parts of the class's graphic as a tree, which of them may be
// formatted, their fill and line, a graphic taken from another shape, and the size of a new shape.
#pragma once

#include <memory>

#include "platform/framework/window.h"
#include "resources/define_shape_ids.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CShapeClass;
class CShapeProjectDlg;
class CSymbol;

class CFormatGraphicPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_DEFINE_GRAPHIC;

    CFormatGraphicPage();
    ~CFormatGraphicPage() override;

    /// The part that the tree's selection stands for; null without one.
    CSymbol* GetSelectedPart() const;
    Size GetDefaultSize() const { return {m_width, m_height}; }
    void NotifyModified() { SetModified(true); }
    /// Formats the selected part's fill (`line` false) or line, in a sheet of one page.
    void FormatPart(bool line);
    /// The graphic of a shape library entry that the Replace Shape dialog picks.
    void ReplaceGraphic();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnApply() override;

private:
    void FillTree();
    void InsertPart(CSymbol& part, HTREEITEM parent);
    void ExpandAll(HTREEITEM item);
    void OnSelectionChanged(HTREEITEM item);
    void UpdatePartControls(CSymbol& part);
    void OnProtectionChanged();
    void EnableSizeControls(bool enable) const;
    void Repaint() const;
    HWND Tree() const { return GetDlgItem(IDC_GRAPHIC_PARTS); }

    CShapeProjectDlg* m_sheet = nullptr;
    int m_fillAllowed = 0;
    int m_lineAllowed = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
};

}  // namespace ledgrove
