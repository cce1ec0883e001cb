// The readers and writers of other formats, as documents reach them.
#pragma once

#include "filters/older/older_filter.h"

namespace ledgrove {

class Filters final : public OlderFilter {
public:
    bool IsQorDocument(const std::string& path) override;
    bool ImportQorDocument(const std::string& path, CGrovDoc& document, bool readOnly) override;
    bool ImportLegacyDrawing(CFile& file, CGrovDoc& document) override;
    bool PasteLegacyDrawing(CFile& file, CChart& chart) override;
    bool CopyLegacyDrawing(CFile& file, CGrovDoc& document) override;
    bool ExportLegacyDrawing(CFile& file, CGrovDoc& document) override;
};

}  // namespace ledgrove
