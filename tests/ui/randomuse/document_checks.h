// What must hold of an open document between two of a person's actions, whatever they were.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace ledgrove {

/// The parts written one after the other, as a stream writes them.
template <typename... Parts>
std::string Concat(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
}

class CChart;
class CGrovDoc;

/// The faults found in the chart: each object is where its layer, its id and its layer's index say; the selection
/// holds only objects of the chart; each connector's ends are on the chart; and, when nothing is being edited or
/// dragged (`idle`), no transaction is left open and each lane's header shows its name.
std::vector<std::string> CheckChart(const CChart& chart, bool idle);
/// The faults of each chart of the document.
std::vector<std::string> CheckDocument(const CGrovDoc& document, bool idle);

}  // namespace ledgrove
