// Brings the older files that a chart links to into its document, as further charts.
#pragma once

#include <string>
#include <vector>

namespace ledgrove {
class CChart;
class CGrovDoc;
}  // namespace ledgrove

namespace ledgrove::older {

bool HasDefaultLinks(const CChart& chart);

/// An older document holds one chart, and its page links name files. Each file is imported once.
class CLinkedChartImporter {
public:
    explicit CLinkedChartImporter(CGrovDoc& document) : m_document{document} {}

    /// Turns the first link to each file into one to its new chart, and goes on with the links of that chart. A file
    /// that cannot be read leaves its link as it is.
    void ImportLinks(CChart& chart);

private:
    /// Relative targets start from the file that the chart came from.
    void ImportLinks(CChart& chart, const std::string& chartPath);
    /// Null when the file cannot be read, or is not an older one.
    CChart* ImportFile(const std::string& path);

    CGrovDoc& m_document;
    /// In upper case; the document's own among them.
    std::vector<std::string> m_importedPaths;
};

}  // namespace ledgrove::older
