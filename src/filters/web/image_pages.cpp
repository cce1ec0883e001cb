// A chart as images of its printed pages, with maps of what can be clicked on them.
#include "core/data/textfields/page_fields.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape.h"
#include "filters/print/page_renderer.h"
#include "filters/web/chart_pages.h"
#include "filters/web/gif_writer.h"
#include "filters/web/web_exporter.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/gdi_helpers.h"
#include "resources/web_ids.h"

namespace ledgrove {
namespace {

// Draws the printed pages of a chart one after another into a single bitmap, saves each as a GIF
// and then writes an HTML page around each image. The renderer calls back through OnDrawObject
// while it draws, and the areas and notes found there gather in the last entry of m_pages. The
// HTML comes in a second pass, because it needs those areas and the final number of pages.
constexpr int kPixelsPerInch = 96;

struct CWebMapArea {
    Rect pixels;
    /// Its label is the alternate text, and may be empty.
    WebLink link;
};

struct CWebImagePage {
    std::vector<CWebMapArea> areas;
    std::vector<std::string> notes;
};

void WriteImageMap(std::string& page, std::span<const CWebMapArea> areas) {
    page += "<MAP NAME=\"LINKMAP\">\r\n";
    for (const auto& [r, link] : areas) {
        page += FormatText("<AREA SHAPE=\"RECT\" COORDS=\"%d,%d,%d,%d\" HREF=\"%s\"",
                           {r.left, r.top, r.right, r.bottom, EscapeAttribute(link.target)});
        // An area without a label, such as one for an off-page marker, gets no alternate text.
        if (!link.label.empty())
            page += " ALT=\"" + EscapeAttribute(link.label) + "\"";
        page += ">\r\n";
    }
    page += "<AREA SHAPE=\"DEFAULT\" NOHREF></MAP>\r\n";
}

/// Hears of each shape and line as the pages are drawn, and so learns where they lie on the image.
class CWebChartPages final : CDrawHook {
public:
    CWebChartPages(CChart& chart, CWebPageExporter& exporter, int diagram)
        : m_chart(chart), m_layout(chart.GetPageLayout()), m_exporter(exporter), m_diagram(diagram) {
        const Size paper = m_layout.GetSetup().paper;
        // Paper units become pixels at 96 to the inch, and then the scale in percent applies:
        // paper 8.5 inches wide gives 816 pixels, or 408 at a scale of 50.
        m_imageSize = {Scaled(::MulDiv(paper.cx, kPixelsPerInch, kUnitsPerInch)),
                       Scaled(::MulDiv(paper.cy, kPixelsPerInch, kUnitsPerInch))};
    }

    bool Write() {
        if (!WriteImages())
            return false;
        for (int index = 0; index < std::ssize(m_pages); ++index) {
            if (!WritePageHtml(index))
                return false;
        }
        return true;
    }

private:
    int Scaled(int pixels) const { return ::MulDiv(pixels, m_exporter.GetOptions().scale, 100); }
    Rect GetImageRect() const { return Rect::FromSize({}, m_imageSize); }
    std::string GetImageName(int index) const { return GetWebPageFileName(m_diagram, index) + ".gif"; }

    /// An image that cannot be saved is reported and the export goes on; without a bitmap to draw in, it cannot.
    bool WriteImages() {
        std::optional<BitmapCanvas> canvas;
        try {
            // A size that GIF cannot hold leaves the canvas empty, just as a lack of memory does,
            // so both end in the same report below.
            if (FitsGif(m_imageSize))
                canvas.emplace(m_imageSize);
        } catch (const CMemoryException&) {
            canvas.reset();
        }
        if (!canvas) {
            m_exporter.ReportWriteFailure(m_exporter.GetFolder() + GetImageName(0), m_chart, 0);
            return false;
        }
        // The resolution shrinks or grows with the image so that the drawing still fills it: a
        // scale of 50 gives 48. It is kept at 1 or more because a tiny scale would round to 0.
        const int resolution = std::max(Scaled(kPixelsPerInch), 1);
        const PageRenderer renderer{*canvas, PageDevice::OfBitmap(m_imageSize, resolution)};
        GetPageCounters().pageCount = m_layout.GetPageCount();
        for (int index = 0; index < m_layout.GetPageCount(); ++index) {
            // The entry must exist before the page is drawn, since the hook writes to
            // m_pages.back().
            m_pages.emplace_back();
            // The bitmap still holds the page before, so it is painted white first.
            FillRectSolid(*canvas, GetImageRect(), RGB(255, 255, 255));
            // These counters are shared state and count pages from 1, so they must be set before
            // the page is rendered.
            GetPageCounters().page = index + 1;
            renderer.RenderPage(m_chart, m_layout.GetPageRef(index), this);

            const std::string path = m_exporter.GetFolder() + GetImageName(index);
            SetExportStatusText(path);
            // After a failure the page keeps its entry, so its HTML is still written and the page
            // numbers stay in step.
            if (!SaveDibAsGif(canvas->GetPixels(), m_imageSize, path))
                m_exporter.ReportWriteFailure(path, m_chart, index);
        }
        return true;
    }

    void OnDrawObject(CDrawInfo& info, DrawPhase phase, RefCounted& object) override {
        // The phase alone tells the type of the object, so each cast is valid just for its own
        // phase.
        if (phase == DrawPhase::AfterShape)
            AddShapeArea(info, static_cast<CShape&>(object));
        if (phase == DrawPhase::AfterLine)
            AddOffPageAreas(info, static_cast<CLine&>(object));
    }

    Rect ClipToImage(const CDrawInfo& info, const Rect& logical) const {
        return info.LPtoDP(logical).Intersection(GetImageRect());
    }

    void AddShapeArea(const CDrawInfo& info, const CShape& shape) {
        // A shape that lies outside the page being drawn clips to nothing and adds neither links
        // nor notes.
        const Rect pixels = ClipToImage(info, shape.GetBounds());
        if (pixels.IsEmpty())
            return;
        CWebImagePage& page = m_pages.back();
        const std::string pageFile = GetChartPageFileName(m_diagram, static_cast<int>(m_pages.size()) - 1);
        // This also appends the shape's note to page.notes. The link holds the note's position,
        // such as #NOTE3 for the third, so the notes must be written later in this same order.
        const std::vector<WebLink> links = m_exporter.CollectShapeLinks(shape, pageFile, page.notes);
        // An area has room for one target. A single link is used directly, while several go to a
        // page of their own that the area then leads to.
        if (!links.empty())
            page.areas.push_back(
                {pixels, links.size() == 1 ? links.front() : WebLink{m_exporter.WriteLinkPage(links)}});
    }

    void AddOffPageAreas(const CDrawInfo& info, const CLine& line) {
        // The number is that of the point after the hidden stretch: 2 means the stretch from point
        // 1 to point 2. The range check below makes sure that both points exist.
        const std::optional<int> hidden = line.GetOffPageBreak();
        if (!line.IsOffPageMarked() || !hidden || *hidden < 1 || *hidden >= std::ssize(line.GetPoints()))
            return;
        // The source end counts as lying on the page of the last point before the break, the other
        // end on that of the first point after it.
        const auto pageAt = [&](LineEnd end) {
            return m_layout.PageFromPoint(line.GetPoints()[end == LineEnd::Source ? *hidden - 1 : *hidden])
                .GetPageIndex();
        };
        for (const LineEnd end : kLineEnds) {
            const Rect pixels = ClipToImage(info, line.GetEndMarkerBounds(end));
            // Each marker leads to the page where the line goes on, so ends on the same page need
            // no area. The line is met on other pages too, where the marker clips to nothing.
            if (pageAt(end) != pageAt(OtherEnd(end)) && !pixels.IsEmpty())
                m_pages.back().areas.push_back({pixels, {GetChartPageFileName(m_diagram, pageAt(OtherEnd(end)))}});
        }
    }

    bool WritePageHtml(int index) const {
        const CWebImagePage& image = m_pages[index];
        std::string page;
        WriteHtmlHead(page, m_chart.GetName());
        page += FormatText(
            "<CENTER>\r\n<IMG SRC=\"%s\" WIDTH=%d HEIGHT=%d BORDER=0%s>\r\n</CENTER>\r\n",
            {GetImageName(index), m_imageSize.cx, m_imageSize.cy, image.areas.empty() ? "" : " USEMAP=\"#LINKMAP\""});
        // The map is written under the same condition as the USEMAP attribute above, which refers
        // to it by name.
        if (!image.areas.empty())
            WriteImageMap(page, image.areas);
        page += "<BR>\r\n";
        if (m_pages.size() > 1)
            WritePageTable(page, index);
        return m_exporter.FinishChartPage(std::move(page), image.notes, m_chart, m_diagram, index);
    }

    /// The pages stand as they lie on the paper.
    void WritePageTable(std::string& page, int current) const {
        const PageSetup& setup = m_layout.GetSetup();
        page += FormatText(
            "<TABLE CELLPADDING=5 BGCOLOR=#FFFFFF>\r\n<TR><TH ROWSPAN=%d BGCOLOR=#0000A0><FONT COLOR=#FFFFFF>%s</FONT>",
            {setup.pagesDown, EscapeHtml(LoadResString(IDS_WEB_PAGES_HEADING))});
        for (int row = 0; row < setup.pagesDown; ++row) {
            // The first row was opened together with the heading cell, which spans all rows. Two
            // pages down and three across give the heading with three cells, then a row of three.
            if (row > 0)
                page += "<TR>";
            for (int column = 0; column < setup.pagesAcross; ++column) {
                // The layout decides how pages are numbered, so the index is asked of it and not
                // worked out from row and column.
                const int index = CPageRef{&m_layout, column, row}.GetPageIndex();
                page += "<TD BGCOLOR=#D0D0D0>";
                WriteContentsEntry(
                    page, {GetChartPageFileName(m_diagram, index), FormatResString(IDS_WEB_PAGE_LABEL, index + 1)},
                    index == current);
            }
            page += "</TR>\r\n";
        }
        page += "</TABLE>\r\n<P>\r\n";
    }

    CChart& m_chart;
    const CPageLayout& m_layout;
    CWebPageExporter& m_exporter;
    int m_diagram;
    Size m_imageSize;
    // By page index. While the images are drawn, the last entry is the page in hand.
    std::vector<CWebImagePage> m_pages;
};

}  // namespace

bool WriteChartPages(CChart& chart, CWebPageExporter& exporter, int diagram) {
    return CWebChartPages{chart, exporter, diagram}.Write();
}

}  // namespace ledgrove
