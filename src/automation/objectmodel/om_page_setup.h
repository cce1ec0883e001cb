// The page setup of a diagram through the dual model: paper, orientation, margins, scaling, tiling and printing.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CPageLayout;
struct PageSetup;

/// `COmPageSetup`, linked to a chart's page layout with the chart's wrapper cache: one wrapper a layout. Lengths are
/// logical units. A writer that changes a value is one undo step that fires the diagram's page-setup event; a value
/// that would leave no page to print is refused with IDE_OM_BAD_VALUE and changes nothing.
class COmPageSetup final : public OmClass<COmPageSetup, IOmPageSetupGlue<COmPageSetup>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPageSetup); }

    /// 0 portrait, 1 landscape; IDE_OM_PAGE_SETUP_FLAG_2 for another value. Turning swaps the paper and the margins.
    std::int32_t GetOrientation() const;
    void SetOrientation(std::int32_t orientation);
    /// 1 prints at the scale, 0 fits the pages across and down; IDE_OM_PAGE_SETUP_FLAG_3 for another value.
    std::int32_t GetPrintToScale() const;
    void SetPrintToScale(std::int32_t toScale);
    /// 1.0 is 100 %.
    double GetScale() const;
    void SetScale(double scale);
    /// At least 1: IDE_OM_PAGE_COUNT_1 and IDE_OM_PAGE_COUNT_2.
    std::int32_t GetPagesAcross() const;
    void SetPagesAcross(std::int32_t pages);
    std::int32_t GetPagesDown() const;
    void SetPagesDown(std::int32_t pages);
    /// The paper as it lies.
    std::int32_t GetPageWidth() const;
    void SetPageWidth(std::int32_t width);
    std::int32_t GetPageHeight() const;
    void SetPageHeight(std::int32_t height);
    std::int32_t GetMarginBottom() const;
    void SetMarginBottom(std::int32_t margin);
    std::int32_t GetMarginLeft() const;
    void SetMarginLeft(std::int32_t margin);
    std::int32_t GetMarginRight() const;
    void SetMarginRight(std::int32_t margin);
    std::int32_t GetMarginTop() const;
    void SetMarginTop(std::int32_t margin);
    /// 1 across then down, 0 down then across; IDE_OM_PAGE_SETUP_FLAG_1 for another value.
    std::int32_t GetPageOrder() const;
    void SetPageOrder(std::int32_t order);
    /// New wrappers of the header's and the footer's left, centre and right texts.
    ComPtr<IOmHeaderFooter> GetLeftHeader() const;
    ComPtr<IOmHeaderFooter> GetCenterHeader() const;
    ComPtr<IOmHeaderFooter> GetRightHeader() const;
    ComPtr<IOmHeaderFooter> GetLeftFooter() const;
    ComPtr<IOmHeaderFooter> GetCenterFooter() const;
    ComPtr<IOmHeaderFooter> GetRightFooter() const;
    /// The place of the paper in the table of paper sizes, within a tenth of an inch and as if portrait; the number
    /// of sizes when none matches.
    std::int32_t GetPaperSize() const;
    /// IDE_OM_BAD_PAGE_SIZE outside the table; the size is turned as the layout lies.
    void SetPaperSize(std::int32_t index);
    std::int32_t GetOverlapWidth() const;
    void SetOverlapWidth(std::int32_t width);
    bool GetPrintBorder() const;
    void SetPrintBorder(bool print);
    bool GetPrintNotes() const;
    void SetPrintNotes(bool print);
    std::int32_t GetPageCount() const;
    /// The tallest of the texts that are not empty; 0 when all are.
    std::int32_t GetHeaderHeight() const;
    std::int32_t GetFooterHeight() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The diagram whose layout this is.
    ComPtr<IDispatch> GetParent() const;
    /// 1 when printed pages overlap; IDE_OM_PAGE_SETUP_FLAG_4 for a value other than 0 and 1.
    std::int32_t GetOverlap() const;
    void SetOverlap(std::int32_t overlap);

private:
    CPageLayout& Native() const { return *static_cast<CPageLayout*>(GetOwnerObject()); }
    const PageSetup& Setup() const;
    ComPtr<IOmHeaderFooter> MakeBandText(bool header, int slot) const;
    /// The change protocol around a change of the setup; nothing when it changes nothing, unless `always`.
    template <class Change>
    void ChangeSetup(Change&& change, bool always = false);
};

/// The layout's wrapper: the one in its chart's or component's cache, or a new one; E_FAIL for a layout of a chart
/// that is not the chart's own, or a model version other than 8.
HRESULT GetOmPageSetup(CPageLayout* layout, int version, IOmPageSetup** result);

}  // namespace ledgrove
