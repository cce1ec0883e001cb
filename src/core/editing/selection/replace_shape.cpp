// Giving a shape another definition, with the undo of all that a definition brings along.
#include "core/editing/selection/replace_shape.h"

#include <array>

#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/format_undo.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/object_data_undo.h"
#include "core/model/undo/object_update.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/file.h"

namespace ledgrove {
namespace {

/// The names, labels and named records that a definition gives its shapes.
class CDefinitionPartsUndo final : public CExchangeUndo {
public:
    // The state is captured on construction, so this must be recorded before the shape changes.
    explicit CDefinitionPartsUndo(CShape& shape) : m_shape{&shape}, m_saved{Capture(shape)} {}

private:
    // Holds one whole state of the shape. `Exchange` trades it for the present one, so whatever is
    // added here needs a line both in `Capture` and in `Exchange`.
    struct Parts {
        std::array<std::string, kObjectStringCount> strings;
        std::optional<std::string> snapSheetName;
        CShapeLabelList labels;
        std::vector<CObjectRecord> records;
    };

    static std::unique_ptr<Parts> Capture(CShape& shape) {
        auto parts = std::make_unique<Parts>();
        for (std::size_t index = 0; index < kObjectStringCount; ++index)
            parts->strings[index] = shape.GetString(static_cast<ObjectString>(index));
        parts->snapSheetName = shape.GetSnapSheetName();
        parts->labels.CopyFrom(shape.GetNumberTextItems());
        // The records are copied by value, since `Exchange` later removes the shape's own ones
        // from its list.
        for (int index = 0; index < shape.GetRecordList().GetCount(); ++index)
            parts->records.push_back(*shape.GetRecordList().GetAt(index));
        return parts;
    }

    void Exchange() override {
        // The present state is captured before the saved one is handed out, so one function serves
        // both undo and redo: with A saved and the shape in state B, the shape returns to A and B
        // is saved for the next call.
        const std::unique_ptr<Parts> parts = std::exchange(m_saved, Capture(*m_shape));
        for (std::size_t index = 0; index < kObjectStringCount; ++index)
            m_shape->SetString(static_cast<ObjectString>(index), parts->strings[index]);
        m_shape->SetSnapSheetName(parts->snapSheetName);
        UpdateObject(*m_shape, [&] { m_shape->GetNumberTextItems().CopyFrom(parts->labels); });
        CObjectRecordList& records = m_shape->GetRecordList();
        // The list is emptied first, so that the saved records replace the present ones instead of
        // joining them, and then refilled in the saved order.
        while (!records.IsEmpty())
            records.RemoveAt(records.GetCount() - 1);
        for (const CObjectRecord& record : parts->records)
            records.AddRecord(record);
    }

    Ref<CShape> m_shape;
    std::unique_ptr<Parts> m_saved;
};

// Gives the named lists as bytes, which can be both stored and compared. A shape without lists and
// one whose lists are empty give the same empty result, so a change between those two does not
// count as a change.
Bytes SavePropertyLists(const CShape& shape) {
    const CPropertyLists* const lists = shape.FindPropertyLists();
    if (!lists || lists->IsEmpty())
        return {};
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, shape.GetDocument()};
    lists->WriteNamed(ar);
    return file.TakeBytes();
}

/// Made after the change, from what `SavePropertyLists` gave before it.
class CPropertyListsUndo final : public CExchangeUndo {
public:
    CPropertyListsUndo(CShape& shape, Bytes before) : m_shape{&shape}, m_saved{std::move(before)} {}

private:
    void Exchange() override {
        // Saves the present lists before they are removed below, so that the next call can bring
        // them back.
        const Bytes stored = std::exchange(m_saved, SavePropertyLists(*m_shape));
        CPropertyLists& lists = m_shape->GetPropertyLists();
        // Lists that exist only in the present state have to go too, so all are removed before the
        // stored ones are read. The front one is taken each time, as the collection shrinks with
        // every pass.
        while (!lists.IsEmpty())
            lists.RemoveList(lists.GetLists().front().GetName());
        // Empty bytes stand for a state without lists, which the removal above has already
        // restored.
        if (stored.empty())
            return;
        CMemFile file{stored};
        CMemoryArchive ar{file, ArchiveMode::Load, m_shape->GetDocument()};
        lists.ReadNamed(ar);
        lists.Rebind();
    }

    Ref<CShape> m_shape;
    Bytes m_saved;
};

// Has to run before the first change to the shape: `CDefinitionPartsUndo`, for one, copies the
// state when it is constructed. Property lists are left out here because `ReplaceShapeDefinition`
// records them afterwards, and only if they differ.
void RecordReplacement(CUndoManager& undo, CShape& shape) {
    undo.Record<CObjectUndo>(shape);
    undo.Record<CShapeFormatUndo>(shape);
    undo.Record<CConnectPointsUndo>(shape);
    undo.Record<CObjectFlagsUndo>(shape);
    undo.Record<CDefinitionPartsUndo>(shape);
    undo.Record<CShapeClassAction>(shape);
}

/// Lines name the records that they stand for, so of two with one name the shape's own stays.
void DropRepeatedRecords(CObjectRecordList& records, int ownCount) {
    // Expects the shape's own records in the first `ownCount` places and the definition's behind
    // them. With own records A and B and added ones B and C, C at index 3 is found nowhere earlier
    // and stays, while B at index 2 is found at index 1 and is removed, leaving A, B, C. Going
    // backwards keeps the indexes still to be visited unchanged by a removal.
    for (int index = records.GetCount() - 1; index >= ownCount; --index) {
        if (records.FindIndexByName(records.GetAt(index)->name) < ownCount)
            records.RemoveAt(index);
    }
}

}  // namespace

void ReplaceShapeDefinition(CShape& shape, ShapeSource& source) {
    CChart& chart = *shape.GetChart();
    // Position, size, attributes and the record count are read before the update, because it puts
    // the definition's values in their place or, for the records, adds to them.
    const CPosition2D position = shape.GetPosition();
    const Size nominalSize = shape.GetNominalSize();
    const CAttributeSet attributes = shape.GetOwnAttributes();
    const int recordCount = shape.GetRecordList().GetCount();
    Bytes properties = SavePropertyLists(shape);

    RecordReplacement(chart.GetUndoManager(), shape);
    UpdateObject(shape, [&] {
        shape.ReleaseSymbol();
        // The shape's own attributes are cleared before the definition is applied. If it still
        // uses the defaults afterwards, the definition brought none of its own and the saved ones
        // are put back; otherwise the definition's stay.
        shape.ReplaceOwnAttributes({});
        source.ApplyToShape(shape);
        source.AddToChart(chart, shape);
        if (shape.UsesDefaultAttributes())
            shape.SetAttributes(attributes);
        DropRepeatedRecords(shape.GetRecordList(), recordCount);
        // Place and size are restored last, after everything the definition may set.
        shape.SetPosition(position, PositionChange::Adjust);
        shape.SetNominalSize(nominalSize);
    });
    // The lists are compared as bytes, and an undo record is made only when they differ. It can be
    // made this late because it receives the earlier bytes instead of reading the shape, and so
    // `properties` is moved away only after the comparison.
    if (SavePropertyLists(shape) != properties)
        chart.GetUndoManager().Record<CPropertyListsUndo>(shape, std::move(properties));
}

}  // namespace ledgrove
