// The passes that bring a chart's field values in line with changed templates or a changed work time.
#pragma once

#include "core/data/values/field_settings.h"
#include "core/model/objects/object_set.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
struct FieldValueList;

/// To be installed, with `ScopedWorkTime`, while the chart's values are read, written or computed.
WorkTime GetWorkTime(const CChart& chart);
/// That of its chart; off any chart, the one that is installed.
WorkTime GetWorkTime(const CDiagramObject& object);

/// Shapes, lines, embedded objects and entities.
bool CarriesFieldValues(const CDiagramObject& object);

/// The objects of the chart that have a list, master layer first, then its entities.
CObjectArray CollectObjectsWithValues(const CChart& chart);

/// The object's list, made when it has none.
FieldValueList& EnsureFieldValues(CDiagramObject& object);

/// Converts each value to its template's type, and drops those that have no template or cannot be converted.
void ConformFieldValueList(FieldValueList& list, const CChart& chart);
void ConformAllFieldValues(CChart& chart);

/// Shows every value in its template's format, and refreshes the objects.
void ReformatAllFieldValues(CChart& chart);

/// Works out again how many days or weeks each duration is, by the chart's work time.
void RecalcWorkDurationValues(FieldValueList& list, const CChart& chart);

}  // namespace ledgrove
