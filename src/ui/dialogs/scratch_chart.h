// A chart in a document that no window shows, on which a dialog builds objects to show or to edit a copy of something.
#pragma once

#include <memory>

namespace ledgrove {

class CChart;
class CDiagramClass;
class CGrovDoc;

/// The document never becomes the application's current one: the documents that are open keep their places.
class CScratchChart {
public:
    /// The chart is of that diagram class, or of the new document's first one.
    explicit CScratchChart(const CDiagramClass* diagramClass = nullptr);
    ~CScratchChart();
    CScratchChart(const CScratchChart&) = delete;
    CScratchChart& operator=(const CScratchChart&) = delete;

    /// Null when the document could not be made.
    CChart* GetChart() const { return m_chart; }
    CGrovDoc& GetDocument() const { return *m_document; }

private:
    std::unique_ptr<CGrovDoc> m_document;
    CChart* m_chart = nullptr;
};

}  // namespace ledgrove
