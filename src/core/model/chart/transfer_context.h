// Objects that were read for an existing document, with all that they bring along, until they are placed in a chart.
#pragma once

#include "core/data/fields/field_templates.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart_record_ids.h"
#include "core/model/objects/object_set.h"
#include "core/model/properties/property_names.h"
#include "platform/base/com/com_ptr.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledgrove {

class CDepartments;
class CFontTable;

/// It serves one read. The tables come before the objects, which refer to them and so must go first.
struct CTransferReadContext {
    CTransferReadContext();
    ~CTransferReadContext();

    /// Takes the open record if it is one of those that `CChart::WriteObjects` writes.
    bool ReadObjectsRecord(CMemoryArchive& ar, ChartRecord id);

    /// Inserts the objects into the chart's edit layer under new ids, with their connections, groups and lanes. It
    /// expects an open transaction, and that the caller has merged the tables into the chart's document.
    void PlaceObjects(CChart& chart);

    std::optional<FieldTemplateTable> fieldTemplates;
    std::unique_ptr<CFontTable> fontTable;
    CPropertyNameTable propertyNames;
    PropertyIdMap propertyIds;
    CShapeClassList shapeClasses;
    std::vector<ComPtr<IUnknown>> interfaces;

    CObjectSet objects;
    std::vector<StoredConnection> connections;
    /// Only the layout and the formats: the lanes themselves are among the objects.
    std::unique_ptr<CDepartments> departments;
    /// The lanes that each shape took part in, by the id that it had.
    std::map<ObjectId, std::vector<std::string>> laneNames;
};

}  // namespace ledgrove
