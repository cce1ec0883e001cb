// Merges what copied objects bring along into the receiving document.
#include "core/editing/transfer/object_transfer.h"

#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_value_list.h"
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"
#include "core/document/format/contents_header.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/model/chart/chart.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/scripts/event_script.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"

#include <utility>

namespace ledgrove {
namespace {

/// The custom data fields that pasted objects brought into the document go again when the paste is undone.
class CFieldTemplatesUndo final : public CUndoAction {
public:
    // Takes the table as it was before the merge; the document already has the merged one when
    // this is recorded.
    CFieldTemplatesUndo(CGrovDoc& document, FieldTemplateTable other)
        : m_document{document}, m_other{std::move(other)} {}
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }

private:
    // One exchange serves both directions. After an undo m_other holds the merged table, and after
    // a redo the earlier one again, so the two calls must alternate.
    void Swap() { std::swap(m_document.GetFieldTemplates(), m_other); }

    CGrovDoc& m_document;
    FieldTemplateTable m_other;
};

}  // namespace

// Writes into a memory file first and then copies the bytes into a global block. The content is
// that of WriteNativeData; the header differs.
GlobalBlock CopyObjectsToGlobal(CChart& chart, const CObjectSet& objects) {
    using Kind = DocSettingsBlock::Kind;
    CGrovDoc& document = chart.GetDocument();
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &document};
    WriteOldContentsHeader(ar, {kCurrentFormatVersion, document.IsTemplate() ? Kind::Template : Kind::Document});
    WriteTransferContent(ar, chart, objects);
    return GlobalBlock::FromBytes(file.GetBytes());
}

CObjectSet PasteObjectsFromGlobal(CChart& chart, HGLOBAL block) {
    CTransferReadContext data;
    // The lock lasts to the end of this statement, which covers the whole reading. The insertion
    // below works from the data alone.
    ReadNativeData(chart, LockedGlobal{block}.GetBytes(), data);
    return InsertTransferData(chart, data);
}

void ApplyTransferFonts(CChart& chart, CTransferReadContext& data) {
    if (!data.fontTable)
        return;
    const CFontIndexMap map = chart.GetFontTable().Merge(*data.fontTable);
    // Accepts null, since an object may lack a note or a text in one of its areas.
    const auto rebind = [&](CRichText* text) {
        if (text)
            text->RebindFonts(chart.GetFontTable(), map);
    };
    for (const CDiagramObject& object : data.objects) {
        for (int area = 0; area < object.GetTextCount(); ++area)
            rebind(object.GetTextArea(area));
        rebind(object.GetNote());
    }
    // Dropped once applied: a second call would otherwise renumber texts that already have the
    // document's numbers.
    data.fontTable.reset();
}

void MergeTransferFields(CChart& chart, const FieldTemplateTable& templates, const CObjectSet& objects) {
    FieldTemplateTable& own = chart.GetFieldTemplates();
    // Kept to tell whether the merge changed anything. Only then is an undo action recorded, and
    // this copy is what it restores.
    const FieldTemplateTable before = own;
    const std::optional<FieldIdPairs> merged = MergeFieldTemplates(own, templates);
    if (own != before)
        chart.GetUndoManager().Record<CFieldTemplatesUndo>(chart.GetDocument(), before);
    // When the merge gives no pairs, the fields are matched with those that the document has
    // already.
    const FieldIdPairs pairs = merged ? *merged : MatchFieldTemplates(own, templates);
    // Stays empty when the merge succeeded. Otherwise it takes the fields that have no namesake of
    // the same family: if the data has fields 4 and 7 and the document knows only the name of 4,
    // then 7 is lost.
    std::vector<FieldId> lost;
    for (const FieldTemplate& field : templates.templates) {
        if (!merged && !FindFieldTemplateByName(own, field.name, field.GetFamily()))
            lost.push_back(field.id);
    }
    for (const CDiagramObject& object : objects) {
        FieldValueList* const values = object.GetFieldValues();
        if (!values)
            continue;
        // Must come before the renumbering. If 4 becomes 7 in the document while the data's own 7
        // is lost, removing 7 afterwards would delete the value that was just renumbered.
        for (const FieldId id : lost)
            RemoveFieldValue(*values, id);
        RemapFieldValueIds(*values, pairs);
        RecalcWorkDurationValues(*values, chart);
    }
}

CObjectSet InsertTransferData(CChart& chart, CTransferReadContext& data) {
    // The objects are made whole first, so that the handlers of their creation see them as they will stay.
    MergeShapeClasses(chart.GetShapeClassList(), data.shapeClasses, data.objects);
    ApplyTransferFonts(chart, data);
    if (data.fieldTemplates)
        MergeTransferFields(chart, *data.fieldTemplates, data.objects);
    // Maps the ids that the data's names had where they were written to the ids that the same
    // names have here.
    data.propertyIds = MergeNameTable(data.propertyNames);
    for (CDiagramObject& object : data.objects) {
        DropInheritedScriptPassword(object, chart.GetDocument());
        if (CPropertyLists* const lists = object.FindPropertyLists(); lists && !data.propertyIds.empty())
            lists->RemapIds(data.propertyIds);
    }

    // From here on the objects are in the chart and handlers may run, so the fonts, fields and
    // property ids had to be settled above.
    data.PlaceObjects(chart);

    // Built anew instead of answering data.objects, because a handler may have taken some of those
    // out of the chart.
    CObjectSet inserted;
    inserted.Reserve(data.objects.GetCount());
    for (CDiagramObject& object : data.objects) {
        // A handler may have deleted it already.
        if (object.GetChart() != &chart)
            continue;
        inserted.Append(object);
        // Done only for objects that stayed, and only now that they belong to the chart.
        if (CPropertyLists* const lists = object.FindPropertyLists())
            lists->Rebind();
    }
    return inserted;
}

}  // namespace ledgrove
