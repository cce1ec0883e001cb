// The readers and writers of document versions 2 to 7, as a document reaches them.
#pragma once

#include "core/ports/filter_port.h"

namespace ledgrove {

/// Knows no foreign format; the library's filters add those.
class OlderFilter : public FilterPort {
public:
    void ReadVersion7(CGrovDoc& document, CMemoryArchive& ar) override;
    void ReadOlderChart(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header) override;
    void WriteOlderChart(CChart& chart, CMemoryArchive& ar) override;
    CObjectRef ReadObjectItem(CMemoryArchive& ar) override;
    bool HasDefaultLinks(const CChart& chart) override;
    void ImportLinks(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header) override;
    void WriteVersion6Class(CMemoryArchive& ar, const CShape& shape) override;
    Version6Class ReadVersion6Class(CMemoryArchive& ar) override;
};

}  // namespace ledgrove
