// How a diagram is laid out on paper, and the grid of pages that follows from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/page/page_bands.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CDrawInfo;
class CGrovDoc;
class CMemoryArchive;
class CPageHeaderFooter;
class CPageLayout;

/// The class of the ordinary diagram view.
inline constexpr CLSID kDiagramViewClass{0x6C3B52A1, 0x94D7, 0x4E08, {0xB1, 0x5F, 0x27, 0x0A, 0xC8, 0x63, 0xD4, 0x19}};

enum class PageOrientation : std::int32_t { Portrait = 0, Landscape = 1 };
/// Which of the two is given; the other follows from the extent of the drawing.
enum class PageScaleMode : std::int32_t { FixedPages = 0, FixedScale = 1 };
enum class PageOrder : std::int32_t { AcrossThenDown = 0, DownThenAcross = 1 };

/// The values of a layout that the user sets. Lengths are on paper, in logical units.
struct PageSetup {
    /// Across, and down.
    static constexpr int kMostPages = 10000;
    static constexpr double kSmallestScale = 1e-3;
    static constexpr double kLargestScale = 1e4;

    PageOrientation orientation = PageOrientation::Portrait;
    PageScaleMode scaleMode = PageScaleMode::FixedScale;
    /// 1.0 is 100 %: one paper length shows 1 / scale drawing units.
    double scale = 1.0;
    int pagesDown = 1;
    int pagesAcross = 1;
    /// As printed, so already turned when the orientation is landscape.
    Size paper{kUnitsPerInch * 17 / 2, kUnitsPerInch * 11};
    Margins margins{kUnitsPerInch * 3 / 4, kUnitsPerInch * 3 / 4, kUnitsPerInch * 3 / 4, kUnitsPerInch * 3 / 4};
    bool overlapPages = true;
    int overlapWidth = kUnitsPerInch / 4;
    bool printBorder = false;
    bool printNotes = true;
    PageOrder pageOrder = PageOrder::AcrossThenDown;

    bool operator==(const PageSetup&) const = default;
};

/// A document component, as the owner of the layout of one of its views.
class PageLayoutComponent {
public:
    virtual std::string GetName() const = 0;
    virtual CGrovDoc& GetDocument() const = 0;
    /// Nothing when the view is not printed in tiles.
    virtual std::optional<Size> GetPrintExtent() const = 0;

protected:
    ~PageLayoutComponent() = default;
};

/// One page of a layout, by column and row from 0.
struct CPageRef {
    const CPageLayout* layout = nullptr;
    int column = -1;
    int row = -1;

    /// The page's number from 0, in the layout's page order.
    int GetPageIndex() const;
    /// What the page shows, in drawing units.
    Rect GetPageRect() const;
    bool operator==(const CPageRef&) const = default;
};

class CPageLayout {
public:
    /// The chart's own layout, on whose pages the chart may reserve bands. All layouts start with the paper of the
    /// default printer.
    explicit CPageLayout(CChart& chart);
    /// The layout of a chart in a view of another class.
    CPageLayout(CChart& chart, const CLSID& viewClass);
    CPageLayout(CGrovDoc& document, PageLayoutComponent& component, const CLSID& viewClass);
    CPageLayout(const CPageLayout& other);
    /// Takes the setup and the texts, and stays with its own owner and view class.
    CPageLayout& operator=(const CPageLayout& other);
    ~CPageLayout();

    CGrovDoc& GetDocument() const { return *m_document; }
    /// One of the two is the owner.
    CChart* GetChart() const { return m_chart; }
    PageLayoutComponent* GetComponent() const { return m_component; }
    const CLSID& GetViewClass() const { return m_viewClass; }
    CPageHeaderFooter& GetHeaderFooter() const { return *m_headerFooter; }

    const PageSetup& GetSetup() const { return m_setup; }
    /// Values that no page can have, such as a scale of 0, are replaced by the defaults.
    void SetSetup(const PageSetup& setup);
    bool IsLandscape() const { return m_setup.orientation == PageOrientation::Landscape; }
    /// Turns the paper together with its margins.
    void SwapOrientation();
    Size GetPortraitPaperSize() const;
    /// The paper less its margins.
    Size GetPrintableSize() const;

    // The page grid (page_grid.cpp).

    int GetPageCount() const { return m_setup.pagesAcross * m_setup.pagesDown; }
    CPageRef GetPageRef(int pageIndex) const;
    /// Not limited to the pages that exist.
    CPageRef PageFromPoint(Point point) const;
    /// From the origin to the far corner of the last page.
    Rect GetDrawingArea() const;
    /// What the owner, the header and the footer reserve on every page.
    Margins GetPageBands() const;
    /// Chooses the page counts or the scale that cover the extent. True when they changed.
    bool FitToExtent(Size extent);
    bool UpdateFromOwner();
    void DrawPageBreaks(CDrawInfo& info) const;

    // Printers (page_printer.cpp).

    void LoadPrinterDefaults();
    /// Takes the paper and the orientation; true when the mode held either.
    bool ApplyDevMode(const DEVMODEA& mode);
    void FillDevMode(DEVMODEA& mode) const;
    void ApplyToDevModeHandle(HGLOBAL mode) const;
    void ApplyToPrinter(HGLOBAL mode, HDC printer) const;
    /// The device's code for the paper, if it is a listed one.
    std::optional<int> FindPaperCode() const;

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

private:
    CPageLayout(CGrovDoc& document, CChart* chart, PageLayoutComponent* component, const CLSID& viewClass,
                const CPageBandSource* bandSource);

    CGrovDoc* m_document;
    CChart* m_chart;
    PageLayoutComponent* m_component;
    CLSID m_viewClass;
    const CPageBandSource* m_bandSource;
    PageSetup m_setup;
    std::unique_ptr<CPageHeaderFooter> m_headerFooter;
};

}  // namespace ledgrove
