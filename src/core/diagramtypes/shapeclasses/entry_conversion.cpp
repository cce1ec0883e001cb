// Turning a shape into a library entry, and an entry into the shape that stands for it in clipboard data.
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/shape_or_line_style.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Converts between shapes and library entries in both directions. Going to an entry, the shape's
// class is cloned with the shape's own symbol, text areas and size laid over it, and an entry is
// built around that clone; attributes and font are kept only where they differ from the chart's
// defaults. Going back, a hidden copy of the entry joins the chart's library first, and the shape
// is then made from that copy, added to the chart and selected. The shape to convert must be on a
// chart, since the defaults are read through it.
const CAttributeSet& ChartDefaultsOf(const CShape& shape) {
    return shape.GetChart()->GetDefaultAttributes(DefaultAttributes::Shape);
}

/// The shape's own attributes, where they say anything else about a shape than the chart's defaults do.
CAttributeSet GetEntryAttributes(const CShape& shape) {
    // Both sides are stripped alike, so what the strip removes cannot make them differ. The result
    // is the whole stripped set or an empty one, not just the attributes that differ.
    CShapeOrLineStyle own{shape.GetOwnAttributes()};
    CShapeOrLineStyle defaults{ChartDefaultsOf(shape)};
    own.StripForLineStyle();
    defaults.StripForLineStyle();
    return own.Equals(defaults) ? CAttributeSet{} : own.GetAttributes();
}

bool HasDefaultFillAndLine(const CShape& shape) {
    // The set is taken by value, so that removing arrow attributes touches neither the shape nor
    // the chart's defaults.
    const auto look = [](CAttributeSet attributes) {
        attributes.RemoveAttributes(Attribute::SourceArrowStyle, Attribute::DestArrowColor);
        return std::pair{FillBundleFromAttrSet(attributes), LineBundleFromAttrSet(attributes)};
    };
    return look(shape.GetOwnAttributes()) == look(ChartDefaultsOf(shape));
}

/// Where a style leaves a field unset, it does not differ.
bool DiffersFrom(const CFontStyle& style, const CFontStyle& defaults) {
    // The angle is put back before comparing, so a style that sets nothing but an angle of 90
    // counts as the default font.
    CFontStyle applied = defaults;
    applied.ApplySetFields(style);
    applied.angle = defaults.angle;
    return !applied.Equals(defaults);
}

Ref<CShapeClass> CloneClassOf(CShape& shape, WithProject withProject, NewGuid newGuid) {
    const CShapeClass* original = shape.GetShapeClass();
    const Ref<CShapeClass> copy = original ? original->Clone(shape.GetDocument(), withProject) : MakeRef<CShapeClass>();
    // Clone makes a new GUID in any case, so keeping the old identity means putting it back
    // afterwards.
    if (original && newGuid == NewGuid::No)
        copy->SetGuid(original->GetGuid());
    if (const CSymbol* own = shape.GetOwnSymbol())
        copy->SetSymbol(own->Duplicate());
    if (const CTextAreas* own = shape.GetOwnTextAreas())
        copy->SetTextAreas(*own);
    copy->SetSize(shape.GetBounds().GetSize());
    // The symbol is by now the copy's own, read from records or duplicated, so the shape's
    // attributes can be written into it without changing the original class.
    if (CSymbol* symbol = copy->GetSymbol()) {
        CAttributeSet attributes;
        shape.GetAttributes(attributes);
        symbol->SetAttributes(attributes);
    }
    copy->SetFlag(ShapeClassFlag::UsesDefaultFormat, HasDefaultFillAndLine(shape));
    return copy;
}

}  // namespace

Ref<CShapeLibEntry> BuildLibEntryFromShape(CShape& shape, WithProject withProject, NewGuid newGuid) {
    const Ref<CShapeLibEntry> entry = BuildLibEntryFromShape(shape, *CloneClassOf(shape, withProject, newGuid));
    // CloneClassOf has set this flag from the fill and line alone. When it is on, the other
    // attributes that GetEntryAttributes kept are dropped as well.
    if (entry->GetShapeClass().UsesDefaultFormat())
        entry->GetAttributes().Empty();
    return entry;
}

Ref<CShapeLibEntry> BuildLibEntryFromShape(CShape& shape, CShapeClass& shapeClass) {
    const auto entry = MakeRef<CShapeLibEntry>(&shapeClass);
    entry->SetName(shape.GetString(ObjectString::Name), EntryName::First);
    entry->SetName(shape.GetString(ObjectString::Second), EntryName::Second);
    entry->SetName(shape.GetString(ObjectString::Third), EntryName::Third);
    entry->GetAttributes() = GetEntryAttributes(shape);
    entry->SetPoints(shape.GetControlPoints());
    if (const CShapeLabelList* labels = shape.FindNumberTextItems())
        entry->GetNumberItems().CopyFrom(*labels);
    entry->StorePropertyLists(shape);

    // No sheet and a sheet with an empty name are stored alike, as no snap sheet.
    const std::string sheet = shape.GetSnapSheetName().value_or("");
    entry->SetSnapSheet(!sheet.empty(), sheet);
    for (int i = 0; shape.HasRecords() && i < shape.GetRecordList().GetCount(); ++i)
        entry->AddRecord(*shape.GetRecordList().GetAt(i));

    CFontStyle style;
    shape.GetCharFormat(style, 0);
    if (DiffersFrom(style, shape.GetChart()->GetDefaultFontStyle(DefaultFont::Shape)))
        entry->GetFontStyle() = style;
    return entry;
}

Ref<CShape> CShapeLibEntry::CreateShape(CChart& chart) const {
    const ScopedEventsOff eventsOff;
    // The chart gets a copy, so that nothing here changes this entry or counts as a use of its class.
    const Ref<CShapeLibEntry> copy = Clone(&chart.GetDocument(), NewGuid::No, WithProject::Yes);
    // A shown entry would count as a use and be passed over by RetireClass. Hidden, the copy can
    // leave the library when its last shape goes.
    copy->SetShown(false);
    // AppendEntry takes the copy in even when the library holds an equal entry, where AddEntry
    // would return that one instead.
    chart.GetShapeClassList().AppendEntry(*copy);

    const auto shape = MakeRef<CShape>();
    ApplyEntryToShape(*copy, *shape);
    shape->SetUseDefaultAttributes(false);
    // Set after ApplyEntryToShape, so that the entry's attributes have the last word.
    shape->SetAttributes(m_attributes);
    GiveNamesTo(*shape);
    chart.AddNewShape(*shape);
    shape->InitDefaultText(0);
    shape->Recalc();
    chart.GetSelection().SelectOnly(*shape);
    return shape;
}

}  // namespace ledgrove
