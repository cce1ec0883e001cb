// Both object models' reading of a field's value, and the end of a change to a document's fields.
#include "automation/fields/script_fields.h"

#include "core/data/fields/field_passes.h"
#include "core/data/values/field_value.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
// Turns a field's value into the Variant that scripts read, and brings a document's charts up to
// date after its field definitions change. The value's own family picks the text or the number;
// the family passed in is the fallback for a missing value.
Variant FieldValueVariant(const FieldValue* value, FieldFamily family, bool durationInBase) {
    if (value) {
        switch (value->GetFamily()) {
        case FieldFamily::Text:
        case FieldFamily::Date:
            return Variant::FromText(value->text);
        case FieldFamily::Duration:
            return Variant::FromDouble(durationInBase ? value->baseValue : value->unitValue);
        case FieldFamily::Currency:
        case FieldFamily::Percent:
        case FieldFamily::Number:
            return Variant::FromDouble(value->baseValue);
        // A value of family None gives an empty Variant, while a missing value with family None
        // gives an empty text below.
        case FieldFamily::None:
            return Variant{};
        }
    }
    if (family == FieldFamily::None || family == FieldFamily::Text || family == FieldFamily::Date)
        return Variant::FromText({});
    return Variant::FromDouble(0.0);
}

void AfterFieldTemplatesChanged(CGrovDoc& document, bool conform) {
    document.SetModifiedFlag();
    for (CChart& chart : document.GetCharts()) {
        // Converting comes before reformatting, so that the texts are made from the converted
        // values.
        if (conform)
            ConformAllFieldValues(chart);
        ReformatAllFieldValues(chart);
        chart.RefreshLegends();
        chart.UpdateAllViews(ViewHint::FieldsChanged);
    }
    UpdateShapePropertiesFields(kFieldDefinitionsChanged);
}

}  // namespace ledgrove
