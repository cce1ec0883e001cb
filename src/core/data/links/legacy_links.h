// The link items that follow a shape in the oldest formats, where a shape links to files only.
#pragma once

#include <optional>

namespace ledgrove {

class CArchive;
class CLinkArray;

/// What the shape's own item says of the link items after it.
struct LegacyShapeLinks {
    bool hasDiagram = false;  ///< A path to another diagram.
    bool hasLaunch = false;   ///< A path that Ctrl and a double click open.
    /// Only the longer form of the shape's item has this, and with it a further item after the second path.
    std::optional<bool> accumulateData;
};

/// Reads the items into links. Throws CArchiveException when one that is announced is not there.
void ConvertLegacyShapeLinks(CLinkArray& links, CArchive& ar, const LegacyShapeLinks& announced);

/// Writes the first file link, as a link to a file of the oldest format. False when there is none.
bool WriteLegacyShapeLink(const CLinkArray& links, CArchive& ar);

}  // namespace ledgrove
