// Finding, giving and taking snap-sheet names.
#include "core/model/embedded/snap_sheet_names.h"

#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {
namespace {

/// An empty name counts as none.
std::optional<std::string> CarriedName(const CShape& shape) {
    return shape.GetSnapSheetName() == "" ? std::nullopt : shape.GetSnapSheetName();
}

/// Keeps the name as the shape holds it, an empty one too, which the shape saves as it is.
class CSnapSheetNameUndo final : public CExchangeUndo {
public:
    explicit CSnapSheetNameUndo(CShape& shape) : m_shape(&shape), m_name(shape.GetSnapSheetName()) {}

private:
    void Exchange() override { m_shape->SetSnapSheetName(std::exchange(m_name, m_shape->GetSnapSheetName())); }

    Ref<CShape> m_shape;
    std::optional<std::string> m_name;
};

void ChangeName(CShape& shape, std::optional<std::string> name) {
    if (CUndoManager* undo = shape.GetRecordingUndoManager())
        undo->Record<CSnapSheetNameUndo>(shape);
    shape.SetSnapSheetName(std::move(name));
}

/// The change is made even while undo is busy; it is then not recorded.
template <class Change>
void AsOneStep(CChart& chart, Change&& change) {
    CChartTransaction edit{chart, kNoUndoLabel};
    const bool begun = edit.Begin();
    change();
    if (begun)
        edit.End();
}

}  // namespace

CShape* CSnapSheetData::FindShapeBySnapSheet(std::string_view name) const {
    for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::AllLayers}) {
        if (CShape* shape = object.AsShape(); shape && shape->GetSnapSheetName() == name)
            return shape;
    }
    return nullptr;
}

std::vector<std::string> CSnapSheetData::CollectSnapSheetNames() const {
    std::vector<std::string> names;
    for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::AllLayers}) {
        if (const auto name = object.AsShape() ? CarriedName(*object.AsShape()) : std::nullopt)
            names.push_back(*name);
    }
    return names;
}

int CSnapSheetData::CountSnapSheetNames() const {
    return static_cast<int>(CollectSnapSheetNames().size());
}

void CSnapSheetData::AssignSnapSheetName(CShape& shape, std::string name) const {
    AsOneStep(m_chart, [&] {
        if (CShape* holder = FindShapeBySnapSheet(name))
            ChangeName(*holder, std::nullopt);
        ChangeName(shape, std::move(name));
    });
}

void CSnapSheetData::RemoveSnapSheetName(CShape& shape) const {
    AsOneStep(m_chart, [&] { ChangeName(shape, std::nullopt); });
}

}  // namespace ledgrove
