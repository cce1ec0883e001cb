// The port through which a document reaches the readers and writers of older versions and foreign formats.
#pragma once

#include "core/model/objects/object_types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ledgrove {

class CChart;
class CFile;
class CGrovDoc;
class CMemoryArchive;
class CShape;
class CShapeClass;
struct DocSettingsBlock;

struct Version6Class {
    CShapeClass* shapeClass = nullptr;  ///< In the library of the archive's chart; null when it could not be read.
    std::optional<std::uint16_t> numberPlacement;
};

/// Without filters, no file is recognised as foreign, and older versions are refused.
class FilterPort {
public:
    virtual ~FilterPort() = default;

    // Older versions. The document deals with the header, and the archive holds the version. Failures are exceptions.

    /// Reads the body of a version 7 document, replacing the document's charts.
    virtual void ReadVersion7(CGrovDoc& document, CMemoryArchive& ar);
    /// Reads the body of a document of version 2 to 6 into its one, new chart.
    virtual void ReadOlderChart(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header);
    /// Writes a chart as the whole body of a document of version 3 to 7.
    virtual void WriteOlderChart(CChart& chart, CMemoryArchive& ar);
    /// Reads the tagged item in which versions 3 to 6 store an object.
    virtual CObjectRef ReadObjectItem(CMemoryArchive& ar);
    /// Whether a chart read from an older version links to other older files.
    virtual bool HasDefaultLinks(const CChart&) { return false; }
    /// Brings those files in as further charts of the document.
    virtual void ImportLinks(CChart&, CMemoryArchive&, const DocSettingsBlock& /*header*/) {}

    /// The definition that each shape carries in the records of the versions before 7.
    virtual void WriteVersion6Class(CMemoryArchive&, const CShape&) {}
    virtual Version6Class ReadVersion6Class(CMemoryArchive&) { return {}; }

    // Foreign formats. A filter reports its own failures to the user, and returns false.

    virtual bool IsQorDocument(const std::string& /*path*/) { return false; }
    virtual bool ImportQorDocument(const std::string& /*path*/, CGrovDoc&, bool /*readOnly*/) { return false; }
    /// Reads a file of the older drawing format (.QDW) into an empty document.
    virtual bool ImportLegacyDrawing(CFile& file, CGrovDoc& document);
    /// Adds clipboard or drag data of that format to the chart.
    virtual bool PasteLegacyDrawing(CFile&, CChart&) { return false; }
    /// Writes the document's selected objects as such data. False, without a message, when they do not fit the format.
    virtual bool CopyLegacyDrawing(CFile&, CGrovDoc&) { return false; }
    /// Writes the document in the older drawing format. `file` is in memory: the target is replaced only on success.
    virtual bool ExportLegacyDrawing(CFile& file, CGrovDoc& document);
};

}  // namespace ledgrove
