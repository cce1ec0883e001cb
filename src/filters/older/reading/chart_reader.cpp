// The steps that every older read shares.
#include "filters/older/reading/chart_reader.h"

#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_value_list.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/group.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "filters/older/items/item_reader.h"
#include "filters/older/items/object_texts.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove::older {
namespace {

/// A text block that shows a picture needs no text.
bool HasContent(const CDiagramObject& object) {
    const CSymbol* const symbol = object.GetSymbol();
    return !object.IsEmpty() || (symbol && symbol->GetType() == SymbolType::Bitmap);
}

/// An item names a place on its host by a number, counted from 1: a segment when the host is a line, one of its
/// connect points when the host is a shape.
CAttachPoint FindNumberedPlace(const CAttachPoint& stored, const CDiagramObject* host) {
    // A missing host, or one that is no shape, leaves the stored place as it is, so a segment
    // number on a line keeps its meaning.
    const CShape* const shape = host ? host->AsShape() : nullptr;
    if (stored.GetKind() != AttachKind::OnSegment || !shape || !shape->GetShapeClass())
        return stored;
    const std::vector<Point>& points = shape->GetShapeClass()->GetConnectPoints();
    const auto number = static_cast<std::size_t>(stored.GetSegmentPlace().segment);
    // With four connect points, number 4 takes `points[3]`, while 0 and 5 are out of range and
    // fall back to the centre of the frame.
    return CAttachPoint::InFrame(number >= 1 && number <= points.size() ? points[number - 1] : kThousandths.Center());
}

StoredLabelFormat DecodeDataLabelFormat(const FixedBlock& block, const CFontTable& fonts) {
    const FontNumber font = block.Get(marks::kFieldFont);
    StoredLabelFormat format =
        MakeLabelFontStyle(block.Get(marks::kFieldDisplay), fonts.GetEntry(font).GetDesc().size, font, fonts);
    // Set afterwards because the call above is given size, font and display marks, but no colour.
    format.style.color = block.Get(marks::kFieldColor);
    return format;
}

}  // namespace

ChartReader::ChartReader(CChart& chart, CMemoryArchive& ar, ReadMode mode)
    : m_chart{chart}, m_document{chart.GetDocument()}, m_ar{ar}, m_mode{mode} {
    // The archive learns its chart before any item is read. A load also drops the shape classes
    // that the chart had, since the file brings its own; an import adds to those in place.
    ar.SetChart(&chart);
    if (!IsImport())
        chart.GetShapeClassList().RemoveAll();
}

// Font numbers in the marks count in the file's own table. For an import that is the separate one,
// even after `MergeTables` has renumbered the texts.
const CFontTable& ChartReader::GetFileFonts() const {
    return IsImport() ? m_importedFonts : m_document.GetFontTable();
}

CFontTable& ChartReader::StartFonts() {
    CFontTable& fonts = IsImport() ? m_importedFonts : m_document.GetFontTable();
    fonts.RemoveAll();
    return fonts;
}

void ChartReader::SetFieldTemplates(FieldTemplateTable templates) {
    (IsImport() ? m_importedTemplates : m_document.GetFieldTemplates()) = std::move(templates);
}

// Takes effect for values read from here on, so the chart's work settings must be decoded before
// the call.
void ChartReader::InstallWorkTime() {
    SetFieldsHoursPerDay(m_chart.GetSettings().hoursPerDay);
    SetFieldsDaysPerWeek(m_chart.GetSettings().daysPerWeek);
}

// The text becomes the chart's current number item first, and what that answers is the chart's
// next number.
void ChartReader::SetNextNumber(std::string_view text, bool shown) {
    m_chart.SetNextNumber(m_chart.GetNumberTextItems().SetNumber(text, shown));
}

CFontStyle ChartReader::GetNumberFontStyle() const {
    CFontStyle style;
    if (const CFontDesc* const font = GetFileFonts().GetFontDesc(m_marks.Get(marks::kNumberFont)))
        style.SetFromTextFormat(*font);
    style.color = m_marks.Get(marks::kNumberColor);
    return style;
}

void ChartReader::Insert(CDiagramObject& object, int layer) {
    m_chart.InsertObject(object, layer, true);
    object.SetFlag(ObjectFlag::LayoutPending);
    // The closing steps walk this set to remap fonts, give ids and format labels. An object put
    // into the chart by another way would miss them.
    m_objects.Append(object);
}

void ChartReader::AcceptNumbered(const CObjectRef& object, int layer) {
    if (!object || m_ar.IsDefaultObject(*object) || !HasContent(*object))
        return;
    Insert(*object, layer);
    // One whose number is taken stays on top, in the order of reading.
    m_stackingOrder.try_emplace(object->GetLegacyNumber(), object.Get());
    // The exchange empties the list, so that the labels of one item are not inserted again with
    // the next. They get no place in the stacking order.
    for (CDiagramObject& label : std::exchange(m_ar.GetTable<ItemByproducts>().labels, {})) {
        if (HasContent(label))
            Insert(label, layer);
    }
}

// A load has nothing to merge, because its fonts and templates went straight into the document. An
// import finds the new numbers first and then rewrites whatever refers to the old ones.
void ChartReader::MergeTables() {
    if (!IsImport())
        return;
    const std::optional<FieldIdPairs> fieldIds =
        MergeFieldTemplates(m_document.GetFieldTemplates(), m_importedTemplates);
    // Without a pairing of the field ids the values could not be remapped, so the read ends here,
    // before the document's font table is touched.
    if (!fieldIds)
        ThrowArchiveException();
    const CFontIndexMap fontNumbers = m_document.GetFontTable().Merge(m_importedFonts);

    CObjectSet objects = m_objects;
    // Master items are not among the inserted objects, yet their texts hold font numbers of the
    // file too. The copy keeps them out of `m_objects`.
    objects.AddAll(m_ar.GetDefaultObjects());
    for (CDiagramObject& object : objects) {
        for (CRichText* const text : GetStoredTexts(object))
            text->RemapFonts(fontNumbers);
        if (FieldValueList* const values = object.GetFieldValues()) {
            // The ids are changed before the durations are worked out anew, so the recalculation
            // sees values that already carry the document's ids.
            RemapFieldValueIds(*values, *fieldIds);
            RecalcWorkDurationValues(*values, m_chart);
        }
    }
}

void ChartReader::ResolveReferences() {
    // Taken as a copy before any id changes. Connections and groups go on finding their objects by
    // the stored ids, even when the last loop gives new ones.
    const ObjectIdMap byStoredId = m_chart.GetIdMap();
    for (StoredConnection connection : m_ar.GetTable<ItemByproducts>().connections) {
        // Connections that came with items name their place by number and need the host to decode
        // it. Those from connection records already hold a full place and skip this step.
        connection.pair.host = FindNumberedPlace(connection.pair.host, LookUp(byStoredId, connection.hostId));
        m_connections.push_back(connection);
    }
    for (const StoredConnection& connection : m_connections)
        m_chart.GetConnections().AddUnresolved(connection);
    m_chart.GetConnections().FixupAfterRead([&](ObjectId id) { return LookUp(byStoredId, id); });

    // The stored next id can lie below those in use: version 3 counts its objects from behind the master items.
    for (const ObjectId id : byStoredId | std::views::keys) {
        // With a stored next id of 5 and objects 3 and 9, the next id becomes 10. The largest id
        // is left out because adding 1 would wrap to 0. An import is left out because its objects
        // get new ids below.
        if (!IsImport() && id < UINT32_MAX)
            m_document.SetNextObjectId(std::max(m_document.GetNextObjectId(), id + 1));
    }
    // Keeps the id that stands for no object from being handed out, even when the file stored a
    // next id of 0.
    m_document.SetNextObjectId(std::max(m_document.GetNextObjectId(), kNoObjectId + 1));

    // The ids of an import are taken in its new document, as is one that a file uses twice.
    for (CDiagramObject& object : m_objects) {
        if (CGroup* const group = object.AsGroup())
            group->ResolveMembers(byStoredId);
        // When two objects share id 7 the map holds one of them; the other does not match its own
        // lookup and gets a fresh id.
        if (IsImport() || LookUp(byStoredId, object.GetId()) != &object)
            m_chart.AssignObjectId(object);
    }
}

// Runs after the ids are settled. A body that named no layer still needs one to merge into. Only
// `AcceptNumbered` fills the stacking order, so it is empty for version 7.
void ChartReader::PlaceMasterItems() {
    if (m_chart.GetLayerCount() == 0)
        m_chart.AddDefaultLayer();
    m_chart.MergeIntoSingleLayer(m_stackingOrder);
    m_ar.PlaceDefaultObjects(m_chart, m_shownMasterItems);
}

void ChartReader::FormatLabels(bool withDataLabels) {
    const CFontStyle numberStyle = GetNumberFontStyle();
    // The chart's own number style belongs to the receiving document, so an import changes just
    // the labels of what it brought.
    if (!IsImport())
        m_chart.GetNumberFontStyle().ApplySetFields(numberStyle);
    if (CShapeLabel* const label = m_chart.GetNumberTextItems().GetCurrentItem())
        label->SetFontStyle(numberStyle);

    const StoredLabelFormat dataFormat = DecodeDataLabelFormat(m_marks, GetFileFonts());
    for (CDiagramObject& object : m_objects) {
        CShape* const shape = object.AsShape();
        if (shape && withDataLabels && !m_document.GetFieldTemplates().IsEmpty())
            shape->GetNumberTextItems().ApplyNumberFormat(dataFormat);
        // Comes after the data format, so that the number label ends with the number style
        // whatever the data format did to it.
        if (CShapeLabel* const label = shape ? shape->GetNumberTextItem() : nullptr)
            label->SetFontStyle(numberStyle);
    }
}

// Comes last, when ids, connections, master items and label styles are in place. The texts are
// bound again before the flagged objects are recalculated, and the layout of the chart follows
// both.
void ChartReader::FinishLayout() {
    m_document.GetOptions().saveDate = GetLocalOleDate();
    m_document.RebindTexts(m_chart);
    m_chart.RecalcFlaggedObjects(true);
    m_chart.GetShapeClassList().InitAfterLoad();
    m_chart.UpdateLayout(true);
}

// The header's version picks the reader. Versions 2 to 4 also need the rest of the header; an
// unknown version throws before the chart is touched.
void ReadChartBody(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header, ReadMode mode) {
    switch (header.version) {
    case 2:
    case 3:
    case 4:
        return ReadTaggedBody(chart, ar, header, mode);
    case 5:
    case 6:
        return ReadVersion5(chart, ar, mode);
    case 7:
        return ReadOldBody(chart, ar, mode);
    default:
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    }
}

}  // namespace ledgrove::older
