// The Page Setup sheet: paper, margins, header and footer, and the page layout options of one page layout, edited on
// a copy that the layout takes on OK as one undo step.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "platform/controls/image_controls.h"
#include "platform/controls/margin_preview.h"
#include "platform/framework/common_controls.h"
#include "resources/page_setup_ids.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

class CGrovPageSetupDialog : public CGrovPropertySheet {
public:
    /// Copies the layout; the pages edit only the copy. Opens on the given page.
    CGrovPageSetupDialog(const CPageLayout& layout, UINT startPage = 0);

    CPageLayout& GetWorkingLayout() { return m_layout; }
    bool GetLanesPageOption() const { return m_lanesPageOption; }
    void SetLanesPageOption(bool option) { m_lanesPageOption = option; }

private:
    CPageLayout m_layout;
    bool m_lanesPageOption = false;
};

/// The sheet's pages, each over the sheet's working layout.
class CPaperPage : public CPropertyPageGrovEx {
public:
    explicit CPaperPage(CGrovPageSetupDialog& sheet);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void SelectMatchingPaper();
    void UpdateEnabling();
    void ChooseOrientation(PageOrientation orientation);
    void ChooseScaleMode(PageScaleMode mode);
    void ChoosePaper();

    CGrovPageSetupDialog& m_sheet;
    CImageList m_pictures;
    std::unique_ptr<CImageLabelCtrl> m_portrait;
    std::unique_ptr<CImageLabelCtrl> m_landscape;
};

class CMarginsPage : public CPropertyPageGrovEx {
public:
    explicit CMarginsPage(CGrovPageSetupDialog& sheet);

    const CMarginPreview& GetPreview() const { return m_preview; }

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    /// The preview shows the working layout as it is now.
    void UpdatePreview();

    CGrovPageSetupDialog& m_sheet;
    CMarginPreview m_preview;
    MarginPreviewPage m_previewPage;
};

class CPageLayoutOptionsPage : public CPropertyPageGrovEx {
public:
    explicit CPageLayoutOptionsPage(CGrovPageSetupDialog& sheet);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void EnableOverlap(bool enable);

    CGrovPageSetupDialog& m_sheet;
    CImageList m_pictures;
    std::unique_ptr<CImageLabelCtrl> m_acrossFirst;
    std::unique_ptr<CImageLabelCtrl> m_downFirst;
    int m_lanesPageOption = 0;
};

/// One line of a header or footer: three texts whose fields are written as codes such as "$0+0" (kind 0, format 0).
struct CHeaderFooterSection {
    struct Field {
        int first = 0;
        int end = 0;
        int kind = 0;
        int format = 0;
    };
    std::string source;
    std::vector<Field> fields;

    /// The fields of the codes in the source text.
    void ParseFieldCodes();
};

struct CHeaderFooterEntry {
    std::array<CHeaderFooterSection, 3> sections;

    /// Left, centre and right are parted by tabs.
    static CHeaderFooterEntry FromBuiltIn(std::string_view text);
    static CHeaderFooterEntry FromLayout(const CPageLayout& layout, PageBand band);
    void StoreInto(CPageLayout& layout, PageBand band) const;
    /// The texts with their fields as they show now, joined by the separator where a side is not empty.
    std::string GetCombinedText(const CPageLayout& layout, const std::string& separator) const;
};

/// The built-in headers and footers, in the order of the lists.
std::span<const std::string_view> GetBuiltInHeaderFooters();

class CHeaderFooterPreview;

class CHeaderFooterPage : public CPropertyPageGrovEx {
public:
    ~CHeaderFooterPage() override;
    /// The preview of the band; null before the page is shown.
    CHeaderFooterPreview* GetPreview(PageBand band) const;

    explicit CHeaderFooterPage(CGrovPageSetupDialog& sheet);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Band {
        int list;
        PageBand band;
        std::unique_ptr<CHeaderFooterEntry> current;
        int preview;
        std::unique_ptr<CHeaderFooterPreview> previewWindow;
        int editButton;
        /// The list of `list`, taken over when the page is made.
        CComboBox choices;
    };
    void FillList(Band& band);
    void AddCurrent(Band& band);
    void OnChoice(const Band& band);
    /// Runs the editor on the band; after its OK the list's entry of the band shows the edited texts.
    void OnEdit(Band& band);
    void RepaintPreviews();

    CGrovPageSetupDialog& m_sheet;
    std::string m_separator;
    std::vector<CHeaderFooterEntry> m_presets;
    std::array<Band, 2> m_bands;
};

/// The layout takes the working copy in one undo step; a scale that is not above 0 becomes 100 %. For a chart's own
/// layout or print layout the lanes take the page option, and the chart's views learn that the pages changed.
void ApplyPageSetup(CPageLayout& layout, const CPageLayout& working, bool lanesPageOption);

/// Runs the sheet on the chart's own layout; true when it closed with OK.
bool DoPageSetup(CChart& chart, UINT startPage = 0);
/// Runs the sheet on a layout that a view hands over.
bool DoPageSetupForLayout(CPageLayout& layout, UINT startPage = 0);

}  // namespace ledgrove
