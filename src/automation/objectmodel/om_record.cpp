// A shape's named records: their list by name and number, adding, renaming, revaluing and deleting them with the
// labels of the lines that leave the shape, each change one undo step.
#include "automation/objectmodel/om_record.h"

#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/links/record_labels.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/object_set.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// Runs the change as one undo step of the shape's chart, which lays its labels out again. While the history undoes
/// or redoes, nothing changes and the method still succeeds. A shape on no chart belongs to the history.
template <class Change>
void ChangeRecords(CObjectRecordList& list, Change&& change) {
    CChart* chart = list.GetOwner().GetChart();
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    CChartTransaction edit{*chart, IDS_UNDO_FORMAT_OBJECT};
    if (!edit.Begin())
        return;
    change();
    edit.End();
}

std::vector<CLine*> OutgoingLines(const CDiagramObject& owner) {
    std::vector<CLine*> lines;
    if (const CShape* shape = owner.AsShape()) {
        CObjectSet set;
        shape->GetOutgoingLines(set);
        for (CDiagramObject& object : set) {
            if (CLine* line = object.AsLine())
                lines.push_back(line);
        }
    }
    return lines;
}

/// The label of the first line that leaves the shape and shows the name as its record label.
CTextBlock* FindLabelShowing(const CDiagramObject& owner, const std::string& name) {
    for (CLine* line : OutgoingLines(owner)) {
        CTextBlock* label = line->GetAttachedText(0);
        if (label && label->IsRecordLabel() && label->GetText() == name)
            return label;
    }
    return nullptr;
}

/// Each line without a text of its own shows the first record name that no line shows yet, while there is one.
void LabelUnlabelledLines(CObjectRecordList& list) {
    CShape* shape = list.GetOwner().AsShape();
    if (!shape)
        return;
    for (CLine* line : OutgoingLines(*shape)) {
        const std::optional<std::string> shown = line->GetAttachedTextString(0);
        if (shown && !shown->empty())
            continue;
        const std::string name = GetFirstUnusedRecordName(*shape);
        if (name.empty())
            return;
        if (CTextBlock* label = line->GetAttachedText(0)) {
            label->SetRecordLabel(true);
            SetRecordLabelText(*label, name);
        } else {
            AddRecordLabel(*line, name);
        }
    }
}

ComPtr<IOmObjectRecord> RecordWrapper(CObjectRecordList& list, CObjectRecord* record) {
    ComPtr<IOmObjectRecord> wrapper;
    ThrowIfFailed(GetOmObjectRecord(&list, record, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

}  // namespace

std::int32_t COmObjectRecords::GetCount() const {
    return Native().GetCount();
}

ComPtr<IOmObjectRecord> COmObjectRecords::GetItem(const VARIANT& index) const {
    CObjectRecordList& list = Native();
    CObjectRecord* record = nullptr;
    std::string name;
    std::int32_t number = 0;
    if (VariantToCString(index, name))
        record = list.FindByName(name);
    else if (VariantToLong(index, number) && number >= 1)
        record = list.GetAt(number - 1);
    if (!record)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return RecordWrapper(list, record);
}

ComPtr<IUnknown> COmObjectRecords::GetNewEnum() const {
    CObjectRecordList& list = Native();
    return MakeObjectEnumerator(0, list.GetCount() - 1,
                                [&](int index) { return RecordWrapper(list, list.GetAt(index)); });
}

ComPtr<IOmApplication> COmObjectRecords::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmObjectRecords::GetParent() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(Native().GetOwner().AsShape(), kOmModelVersion, shape.Put()));
    return shape;
}

void COmObjectRecords::Add(const std::string& name, double value) {
    CObjectRecordList& list = Native();
    ChangeRecords(list, [&] {
        list.RecordAppendUndo();
        list.Add(name, value);
        LabelUnlabelledLines(list);
    });
}

CObjectRecordList& COmObjectRecord::List() const {
    return *static_cast<CObjectRecordList*>(GetLinkedObject(1));
}

std::string COmObjectRecord::GetName() const {
    return Native().name;
}

void COmObjectRecord::SetName(const std::string& name) {
    CObjectRecordList& list = List();
    ChangeRecords(list, [&] {
        CObjectRecord& record = Native();
        const std::string old = record.name;
        list.RecordChangeUndo(record);
        record.name = name;
        if (CTextBlock* label = FindLabelShowing(list.GetOwner(), old))
            SetRecordLabelText(*label, name);
    });
}

double COmObjectRecord::GetValue() const {
    return Native().value;
}

void COmObjectRecord::SetValue(double value) {
    CObjectRecordList& list = List();
    ChangeRecords(list, [&] {
        list.RecordChangeUndo(Native());
        Native().value = value;
    });
}

void COmObjectRecord::DoDelete() {
    CObjectRecordList& list = List();
    ChangeRecords(list, [&] {
        CObjectRecord& record = Native();
        if (CTextBlock* label = FindLabelShowing(list.GetOwner(), record.name))
            label->GetChart()->RemoveObject(*label);
        list.RecordRemoveUndo(record);
        // Destroying the record tells this wrapper that it stands for nothing now.
        list.RemoveRecord(record);
    });
}

ComPtr<IOmApplication> COmObjectRecord::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObjectRecords> COmObjectRecord::GetParent() const {
    ComPtr<IOmObjectRecords> records;
    ThrowIfFailed(GetOmObjectRecords(&List(), kOmModelVersion, records.Put()));
    return records;
}

HRESULT GetOmObjectRecords(CObjectRecordList* list, int version, IOmObjectRecords** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmObjectRecords>(result, {list, list ? &list->GetWrapperCache() : nullptr});
}

HRESULT GetOmObjectRecord(CObjectRecordList* list, CObjectRecord* record, int version, IOmObjectRecord** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmObjectRecord>(result, {record, record ? &record->wrappers : nullptr},
                                        {{list, list ? &list->GetWrapperCache() : nullptr}});
}

}  // namespace ledgrove
