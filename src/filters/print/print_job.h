// Prints charts and components of a document, from an open printer onward.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "filters/print/page_renderer.h"
#include "filters/print/printer.h"
#include "platform/base/com/com_ptr.h"

namespace ledgrove {

class CDocComponent;
class CShape;

/// The pages of a view that prints itself: its own count, or, when it is tiled, its extent cut into the layout's
/// printable size less the overlap.
int CountViewPages(IComponentPrint& view, const CPageLayout& layout);
/// Draws page `index` (from 0) of such a view as it prints: a tiled view's tiles go across, then down.
void RenderViewPage(const PageRenderer& renderer, IComponentPrint& view, int index, const CPageLayout& layout);

/// Page numbers from 1, both included.
struct PageRange {
    int first = 1;
    int last = INT_MAX;
};

/// With neither a chart nor a component, all charts and then all components are printed.
struct PrintRequest {
    CChart* chart = nullptr;
    CDocComponent* component = nullptr;
    /// The class and the object of the view that shows the item, when that is not the diagram view.
    CLSID viewClass = kDiagramViewClass;
    ComPtr<IUnknown> view;

    PageRange pages;
    int copies = 1;
    /// Where the printer's data goes instead of its port.
    std::string outputFile;
    /// Hears what is being printed, and answers whether to go on.
    std::function<bool(const std::string& status)> onProgress;
    /// A failure is only answered, not shown to the user.
    bool quiet = false;
    /// Only the note of this shape of `chart`, on pages of its own.
    const CShape* note = nullptr;
    /// Hears of each sheet once the printer has it, pages of notes too.
    std::function<void()> onSheet;
};

enum class PrintResult { Printed, Cancelled, Failed };

class CPrintJob {
public:
    /// Failures are reported to the user unless the request is quiet. The document's print events fire whatever
    /// happens.
    static PrintResult Print(CGrovDoc& document, const Printer* printer, const PrintRequest& request);
    /// Chooses the printer, which the chooser keeps, and may change what the request prints. Nothing ends the job
    /// before it begins, as a cancelled print dialog does; a null printer is a failure.
    using PrinterChoice = std::function<std::optional<const Printer*>(PrintRequest& request)>;
    /// The same with a printer chosen between the document's print events, which fire also when the choice ends the
    /// job: a print dialog that is cancelled.
    static PrintResult Print(CGrovDoc& document, const PrinterChoice& choose, PrintRequest request);
    /// On the default printer.
    static PrintResult PrintDirectly(CGrovDoc& document, const PrintRequest& request);
    /// The pages of the one item that the request names, as a print dialog offers them; for the whole document, the
    /// most that a range can hold.
    static int CountPages(const PrintRequest& request);

private:
    /// The job without the document's print events.
    static PrintResult Run(CGrovDoc& document, const Printer* printer, const PrintRequest& request);

    CPrintJob(const Printer& printer, const PrintRequest& request) : m_printer(printer), m_request(request) {}

    void PrintDocument(CGrovDoc& document);
    void PrintCopy(CGrovDoc& document);
    void PrintChart(CChart& chart);
    void PrintComponent(CDocComponent& component);
    void PrintView(IComponentPrint& view, const CPageLayout& layout, const std::string& name);
    void PrintTiles(IComponentPrint& view, Flags<ComponentPrintFlag> flags, const CPageLayout& layout,
                    const std::string& name);
    void PrintNotes(CChart& chart, const CPageLayout& layout, const CShape* only = nullptr);

    using PageDrawer = std::function<void(const PageRenderer&)>;
    /// Does nothing for a page outside the range, or once the job has stopped.
    void PrintNumberedPage(int index, const std::string& name, const PageDrawer& draw);
    void PrintSheet(const PageDrawer& draw);
    void ReportProgress(const std::string& status);
    bool IsRunning() const { return m_result == PrintResult::Printed; }

    const Printer& m_printer;
    const PrintRequest& m_request;
    PrintResult m_result = PrintResult::Printed;
};

}  // namespace ledgrove
