// Gives a shape that stands for another page the accumulated data of that page.
#pragma once

namespace ledgrove {

class CChart;
class CDiagramObject;

/// Updates every object of the chart whose first link asks for the data of its target.
void UpdateFromLinkedDiagrams(CChart& chart);

/// False when the object's first link names no page of its document, or that page has nothing to accumulate; in the
/// second case the link stops asking for data.
bool UpdateLinkedFields(CDiagramObject& object);

/// Adds the fields that the results need to the object's document, and stores the results in the object.
bool MergeLinkedFields(CChart& destination, const CChart& source, CDiagramObject& object);

}  // namespace ledgrove
