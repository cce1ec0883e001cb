// The Edit Styles sheet: where the document's named shape, line and text styles are made, renamed, changed and
// deleted. Its pages work on copies of the three lists, which replace the document's only when the sheet closes with
// OK.
#pragma once

#include <memory>
#include <string>

#include "core/model/styles/font_style.h"
#include "resources/font_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CAttributeSet;
class CChart;
class CObjectFormatTarget;
class CShapeOrLineStyle;
class CStyle;
class CStyleList;
class CTextFormatTarget;

class CEditStylesSheet final : public CGrovPropertySheet {
public:
    /// OK and Cancel only: the pages' changes are taken at OK, all at once.
    explicit CEditStylesSheet(UINT firstPage);
};

/// What the three pages share: the list of one kind of style, with New, Rename and Delete.
class CStylePage : public CPropertyPageGrovEx {
public:
    CStyleList& GetStyleList() const { return m_list; }
    /// Fills the list box from the list and keeps the selected row's place; answers the number of styles.
    int FillList();
    void EnableButtons(bool enable);
    /// Rename and Delete are enabled exactly when there are rows.
    void UpdateButtons();
    /// -1 for none.
    int GetSelectedRow() const;

    void OnRename();
    void OnDelete();
    virtual void OnNew() = 0;
    virtual void OnEdit() = 0;

protected:
    CStylePage(UINT templateId, CStyleList& list, CChart& chart);

    /// The style that the current formatting equals, when there is one to look for.
    virtual const CStyle* GetCurrentStyle() const = 0;
    virtual void DrawItem(const DRAWITEMSTRUCT& item) = 0;

    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

    CChart& GetChart() const { return m_chart; }
    HWND GetList() const;
    void SelectRow(int row);
    /// Adds the style unless an equal one is listed, refills and marks the page.
    void AddStyle(const CStyle& style);

private:
    CStyleList& m_list;
    CChart& m_chart;
};

/// The shape and the line style pages: their styles are attribute sets, edited in a sheet of format pages over a
/// sample symbol.
class CSymbolStylePage : public CStylePage {
public:
    void OnNew() override;
    void OnEdit() override;

protected:
    CSymbolStylePage(UINT templateId, CStyleList& list, CChart& chart, const CObjectFormatTarget& target,
                     bool lineStyles);
    ~CSymbolStylePage() override;

    const CStyle* GetCurrentStyle() const override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    /// Runs the format sheet on the set; true on OK.
    bool RunFormatSheet(CAttributeSet& attributes) const;
    std::unique_ptr<CShapeOrLineStyle> MakeStyle(const CAttributeSet& attributes) const;

    bool m_lineStyles;
    std::unique_ptr<CShapeOrLineStyle> m_current;
};

class CShapeStylePage final : public CSymbolStylePage {
public:
    static constexpr UINT kTemplateId = IDD_SHAPE_STYLES_PAGE;
    CShapeStylePage(CStyleList& list, CChart& chart, const CObjectFormatTarget& target)
        : CSymbolStylePage(kTemplateId, list, chart, target, false) {}
};

class CLineStylePage final : public CSymbolStylePage {
public:
    static constexpr UINT kTemplateId = IDD_LINE_STYLES_PAGE;
    CLineStylePage(CStyleList& list, CChart& chart, const CObjectFormatTarget& target)
        : CSymbolStylePage(kTemplateId, list, chart, target, true) {}
};

class CTextStylePage final : public CStylePage {
public:
    static constexpr UINT kTemplateId = IDD_TEXT_STYLES_PAGE;
    CTextStylePage(CStyleList& list, CChart& chart, const CTextFormatTarget& target);

    void OnNew() override;
    void OnEdit() override;

protected:
    const CStyle* GetCurrentStyle() const override { return &m_current; }
    void DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    CFontStyle m_current;
};

/// A style's name: never empty, at most 255 characters.
class CStyleNameDlg final : public CDlgEx {
public:
    static constexpr int kMaxName = 255;

    CStyleNameDlg(std::string name, CWnd* parent) : CDlgEx(IDD_STYLE_NAME, parent), m_name{std::move(name)} {}
    const std::string& GetName() const { return m_name; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnNameChange();

    std::string m_name;
};

/// Runs the name dialog on `name`, which takes the edited name on OK; answers the dialog's result.
INT_PTR EditStyleName(std::string& name, CWnd& parent);

/// Runs the sheet on the chart's document at page 0 (shapes), 1 (lines) or 2 (texts). On OK the document's three
/// lists become the edited copies; no undo step is recorded.
INT_PTR DoEditStylesSheet(CChart& chart, int firstPage);

}  // namespace ledgrove
