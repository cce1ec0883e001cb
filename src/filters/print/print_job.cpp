// The order of copies, items and pages in a print job, and how it stops.
#include "filters/print/print_job.h"

#include <limits>

#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/data/textfields/page_fields.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/named_classes.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "filters/print/note_printer.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/print_ids.h"

namespace ledgrove {
namespace {

// Drives a print job from request to finished spool document, and counts or draws the pages of
// views that print themselves. Print fires the document's events around Run, which builds a job
// whose loops go from copies to items to pages, each sheet ending in PrintSheet. Those steps share
// m_result: it starts as Printed, a failure or a cancelling progress callback changes it, and the
// loops stop once IsRunning is false. Counting and drawing take their tiles from the same Tiling,
// so page numbers agree. A component whose view can't be created or initialised yields null here
// and is left out.
ComPtr<IComponentPrint> CreatePrintView(const CDocComponent& component) {
    const auto view = CreateNamedObject<IUnknown>(&component.GetDocument(), component.GetClassId());
    const auto init = view.As<IComponentViewInit>();
    if (!init)
        return nullptr;
    const ComPtr<IDispatch> document = Port<WrapperPort>::Get().GetOmDocument(component.GetDocument());
    return SUCCEEDED(init->Init(document.Get(), component.GetComponentObject())) ? view.As<IComponentPrint>() : nullptr;
}

// Rounds up, so a partly filled last tile still counts: an extent of 2500 with a step of 900 gives
// 3399 / 900 = 3. The sum is taken in 64 bits because an extent near the largest LONG would
// overflow, and an extent of zero gives no tiles.
int CountTiles(LONG extent, int step) {
    return static_cast<int>(
        std::clamp<std::int64_t>((std::int64_t{extent} + step - 1) / step, 0, PageSetup::kMostPages));
}

/// How a view's extent is cut into pages of a layout: columns and rows of tiles, one printable area each, that
/// begin one step apart (less the overlap that pages share).
struct Tiling {
    Size tile;
    Size step;
    int across = 0;
    int down = 0;

    // With a printable width of 1000 and an overlap of 100, tiles begin at 0, 900, 1800 and so on.
    // The step is kept at 1 or more because CountTiles divides by it, and an overlap as wide as
    // the tile would otherwise make it zero.
    Tiling(IComponentPrint& view, const CPageLayout& layout) : tile(layout.GetPrintableSize()) {
        const int overlap = layout.GetSetup().overlapPages ? layout.GetSetup().overlapWidth : 0;
        step = {std::max(tile.cx - overlap, 1), std::max(tile.cy - overlap, 1)};
        LONG width = 0;
        LONG height = 0;
        view.GetExtent(&width, &height);
        across = CountTiles(width, step.cx);
        down = CountTiles(height, step.cy);
    }
};

// The bits start at zero, so a view that leaves them untouched has empty flags, which IsTiled
// takes as tiled.
Flags<ComponentPrintFlag> PrintFlagsOf(IComponentPrint& view) {
    DWORD bits = 0;
    view.GetPrintFlags(&bits);
    return Flags<ComponentPrintFlag>::FromBits(bits);
}

bool IsTiled(Flags<ComponentPrintFlag> flags) {
    return flags.IsEmpty() || flags.Has(ComponentPrintFlag::Tiled);
}

}  // namespace

// Both counts depend on the layout only for tiled views; another view answers with its own number.
int CountViewPages(IComponentPrint& view, const CPageLayout& layout) {
    if (IsTiled(PrintFlagsOf(view))) {
        const Tiling tiling{view, layout};
        return tiling.across * tiling.down;
    }
    LONG count = 0;
    view.GetPageCount(&count);
    return static_cast<int>(count);
}

void RenderViewPage(const PageRenderer& renderer, IComponentPrint& view, int index, const CPageLayout& layout) {
    const auto flags = PrintFlagsOf(view);
    if (!IsTiled(flags))
        return renderer.RenderComponentPage(view, index, flags, layout);
    // Tiles go across, then down, as they print.
    const Tiling tiling{view, layout};
    // An empty extent has no columns, and the remainder and quotient below would divide by zero.
    if (tiling.across <= 0)
        return;
    // With 3 tiles across and a step of 900 by 1200, index 4 is column 1 of row 1, so its corner
    // is (900, 1200).
    const Point corner{index % tiling.across * tiling.step.cx, index / tiling.across * tiling.step.cy};
    renderer.RenderComponentArea(view, Rect::FromSize(corner, tiling.tile), flags, layout);
}

// The printer is wrapped in a filled optional even when it is null, so that a missing printer ends
// as Failed and not as Cancelled.
PrintResult CPrintJob::Print(CGrovDoc& document, const Printer* printer, const PrintRequest& request) {
    return Print(
        document, [&](PrintRequest&) { return std::optional{printer}; }, request);
}

// The request is taken by value because the chooser may change it, and Run must see the changed
// one.
PrintResult CPrintJob::Print(CGrovDoc& document, const PrinterChoice& choose, PrintRequest request) {
    FireMacroEvent(document, DocumentMacroEvent::OnPrint);
    // Set up before the choice, so the closing event also fires after a cancelled choice or an
    // exception.
    const ScopeExit finished{[&] { FireMacroEvent(document, DocumentMacroEvent::OnPrintFinished); }};
    const std::optional<const Printer*> printer = choose(request);
    return printer ? Run(document, *printer, request) : PrintResult::Cancelled;
}

PrintResult CPrintJob::Run(CGrovDoc& document, const Printer* printer, const PrintRequest& request) {
    PrintResult result = PrintResult::Failed;
    if (printer) {
        CPrintJob job{*printer, request};
        job.PrintDocument(document);
        result = job.m_result;
    }
    // This covers a null printer as well as a job that broke off. A cancelled job shows no
    // message.
    if (result == PrintResult::Failed && !request.quiet)
        ShowMessageById(IDS_PRINT_FAILED);
    return result;
}

PrintResult CPrintJob::PrintDirectly(CGrovDoc& document, const PrintRequest& request) {
    // The job keeps only a reference to the printer, so this local must outlive the call to Print.
    const std::optional<Printer> printer = Printer::Open(FindDefaultPrinter());
    return Print(document, printer ? &*printer : nullptr, request);
}

// The diagram view never counts as a view that prints itself; for it, a chart's own layout gives
// the number.
int CPrintJob::CountPages(const PrintRequest& request) {
    const ComPtr<IComponentPrint> view =
        request.viewClass == kDiagramViewClass ? nullptr : request.view.As<IComponentPrint>();
    if (request.chart) {
        return view ? CountViewPages(*view, request.chart->GetPrintLayout(request.viewClass))
                    : request.chart->GetPageLayout().GetPageCount();
    }
    if (request.component) {
        // A component that isn't shown in such a view gets a temporary one just for counting,
        // measured against its default layout.
        const ComPtr<IComponentPrint> shown = view ? view : CreatePrintView(*request.component);
        const CPageLayout& layout =
            view ? request.component->GetPageLayout(request.viewClass) : request.component->GetDefaultPageLayout();
        return shown ? CountViewPages(*shown, layout) : 0;
    }
    return std::numeric_limits<std::uint16_t>::max();
}

void CPrintJob::PrintDocument(CGrovDoc& document) {
    const HDC dc = m_printer.GetDC();
    // PrintChart and PrintView apply their own layouts later, but a job for a single note goes
    // straight to PrintNotes, so this is where its paper is set.
    if (m_request.chart)
        m_printer.Apply(m_request.chart->GetPageLayout());
    ReportProgress("Preparing to print...");
    if (!IsRunning())
        return;

    try {
        // The job goes into a new file, which replaces the user's only once the whole job is in it.
        std::optional<AtomicFile> output;
        if (!m_request.outputFile.empty())
            output.emplace(m_request.outputFile);
        // A null output path sends the data to the printer's port.
        const DOCINFOA info{sizeof info, document.GetTitle().c_str(),
                            output ? output->GetTemporaryPath().c_str() : nullptr};
        if (::StartDocA(dc, &info) <= 0) {
            m_result = PrintResult::Failed;
            return;
        }
        // Made only after StartDoc has succeeded, so a document that never began isn't aborted. It
        // is declared after the output file and therefore runs before that file is destroyed, on a
        // stop and on an exception alike.
        ScopeExit abort{[&] { ::AbortDoc(dc); }};
        // Copies are collated: one runs through all its items before the next begins.
        for (int copy = 0; copy < m_request.copies && IsRunning(); ++copy)
            PrintCopy(document);
        if (!IsRunning())
            return;
        // From here the document is ended normally, and the output is committed only if EndDoc
        // succeeds.
        abort.Dismiss();
        if (::EndDoc(dc) <= 0)
            m_result = PrintResult::Failed;
        else if (output)
            output->Commit();
    } catch (const CFileException&) {
        m_result = PrintResult::Failed;
    }
}

void CPrintJob::PrintCopy(CGrovDoc& document) {
    // Tested before the plain chart case, since a request for a note names its chart too.
    if (m_request.chart && m_request.note)
        return PrintNotes(*m_request.chart, m_request.chart->GetPageLayout(), m_request.note);
    if (m_request.chart)
        return PrintChart(*m_request.chart);
    if (m_request.component)
        return PrintComponent(*m_request.component);
    for (CChart& chart : document.GetCharts()) {
        // PrintChart fires the chart's print event before it draws, so a stopped job must not
        // enter it for the remaining charts.
        if (IsRunning())
            PrintChart(chart);
    }
    for (const auto& component : document.GetComponents().GetAll()) {
        if (IsRunning())
            PrintComponent(*component);
    }
}

void CPrintJob::PrintChart(CChart& chart) {
    const auto view = m_request.viewClass == kDiagramViewClass ? nullptr : m_request.view.As<IComponentPrint>();
    const CPageLayout& layout = view ? chart.GetPrintLayout(m_request.viewClass) : chart.GetPageLayout();
    FireMacroEvent(chart, DiagramMacroEvent::OnPrint);
    if (view) {
        PrintView(*view, layout, chart.GetName());
    } else {
        // Applied for each chart, as the paper of the one before may differ.
        m_printer.Apply(layout);
        GetPageCounters().pageCount = layout.GetPageCount();
        for (int index = 0; index < layout.GetPageCount() && IsRunning(); ++index)
            PrintNumberedPage(index, chart.GetName(),
                              [&](const PageRenderer& page) { page.RenderPage(chart, layout.GetPageRef(index)); });
    }
    // Notes follow the chart's pages on the same paper. They bypass PrintNumberedPage, so the page
    // range doesn't limit them.
    if (layout.GetSetup().printNotes)
        PrintNotes(chart, layout);
    if (IsRunning())
        FireMacroEvent(chart, DiagramMacroEvent::OnPrintFinished);
}

void CPrintJob::PrintComponent(CDocComponent& component) {
    const ComPtr<IComponentPrint> view = CreatePrintView(component);
    if (!view)
        return;
    component.Fire(ComponentMacroEvent::OnPrint);
    // The request's view class describes the one component it names. In a job for the whole
    // document, components use their default layouts.
    const bool isShown = m_request.component && m_request.viewClass != kDiagramViewClass;
    PrintView(*view, isShown ? component.GetPageLayout(m_request.viewClass) : component.GetDefaultPageLayout(),
              component.GetName());
}

void CPrintJob::PrintView(IComponentPrint& view, const CPageLayout& layout, const std::string& name) {
    m_printer.Apply(layout);
    const auto flags = PrintFlagsOf(view);
    if (IsTiled(flags))
        return PrintTiles(view, flags, layout, name);

    LONG count = 0;
    view.GetPageCount(&count);
    GetPageCounters().pageCount = count;
    for (int index = 0; index < count && IsRunning(); ++index)
        PrintNumberedPage(index, name,
                          [&](const PageRenderer& page) { page.RenderComponentPage(view, index, flags, layout); });
}

void CPrintJob::PrintTiles(IComponentPrint& view, Flags<ComponentPrintFlag> flags, const CPageLayout& layout,
                           const std::string& name) {
    const Tiling tiling{view, layout};
    GetPageCounters().pageCount = tiling.across * tiling.down;
    for (int column = 0; column < tiling.across; ++column) {
        for (int row = 0; row < tiling.down && IsRunning(); ++row) {
            const Rect area = Rect::FromSize({column * tiling.step.cx, row * tiling.step.cy}, tiling.tile);
            PrintNumberedPage(row * tiling.across + column, name,
                              [&](const PageRenderer& page) { page.RenderComponentArea(view, area, flags, layout); });
        }
    }
}

void CPrintJob::PrintNotes(CChart& chart, const CPageLayout& layout, const CShape* only) {
    NotePrinter notes =
        only ? NotePrinter{chart, layout.GetPrintableSize(), *only} : NotePrinter{chart, layout.GetPrintableSize()};
    // When a sheet can't be started, no note is drawn and HasMore may stay true; the failed result
    // is then what ends the loop.
    while (notes.HasMore() && IsRunning()) {
        PrintSheet([&](const PageRenderer& page) {
            // Maps the printable size at the layout's scale onto the area inside the margins.
            CDrawInfo info{m_printer.GetDC()};
            info.SetLogicalRect(Rect::FromSize({}, layout.GetPrintableSize()));
            info.SetOutputRect(page.GetOutputRect(layout));
            notes.PrintNotePage(info);
        });
    }
}

void CPrintJob::PrintNumberedPage(int index, const std::string& name, const PageDrawer& draw) {
    // Numbers restart with each item, so a range of 2 to 3 in a job for the whole document prints
    // pages 2 and 3 of each chart. Skipped pages report no progress.
    const int number = index + 1;
    if (number < m_request.pages.first || number > m_request.pages.last)
        return;
    // Set before drawing, so that whatever reads the counters while the sheet is drawn finds this
    // page.
    GetPageCounters().page = number;
    ReportProgress(FormatText("Page %d of '%s'", {number, name}));
    PrintSheet(draw);
}

void CPrintJob::PrintSheet(const PageDrawer& draw) {
    // The progress callback may have cancelled just before this call, and then no sheet may be
    // started.
    if (!IsRunning())
        return;
    const HDC dc = m_printer.GetDC();
    if (::StartPage(dc) > 0) {
        // Measured anew for each sheet, because applying a layout can change the paper of the
        // context.
        draw(PageRenderer{dc, PageDevice::OfPrinter(dc)});
        if (::EndPage(dc) > 0) {
            if (m_request.onSheet)
                m_request.onSheet();
            return;
        }
    }
    m_result = PrintResult::Failed;
}

void CPrintJob::ReportProgress(const std::string& status) {
    if (m_request.onProgress && !m_request.onProgress(status))
        m_result = PrintResult::Cancelled;
}

}  // namespace ledgrove
