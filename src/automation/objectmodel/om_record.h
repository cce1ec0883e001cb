// The named records of a shape through the dual model: each a name with a value, which the lines that leave the
// shape can show as their labels.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CObjectRecordList;
struct CObjectRecord;

/// `COmObjectRecords`, linked to the shape's record list with the list's wrapper cache: one wrapper a list. Each
/// change is one undo step of the shape's chart; while the history undoes or redoes, a change does nothing.
class COmObjectRecords final : public OmClass<COmObjectRecords, IOmObjectRecordsGlue<COmObjectRecords>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmObjectRecords); }

    std::int32_t GetCount() const;
    /// By a name, exactly as it is written, the first of that name; or by a number from 1. IDE_OM_ITEM_NOT_FOUND for
    /// anything else.
    ComPtr<IOmObjectRecord> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShape> GetParent() const;
    /// Any name, also one that another record has; each line that leaves the shape without a text of its own then
    /// shows the first name that no such line shows yet.
    void Add(const std::string& name, double value);

private:
    CObjectRecordList& Native() const { return *static_cast<CObjectRecordList*>(GetOwnerObject()); }
};

/// `COmObjectRecord`, linked to its record with the record's wrapper cache and to the record's list: one wrapper a
/// record, which answers E_UNEXPECTED once the record is deleted.
class COmObjectRecord final : public OmClass<COmObjectRecord, IOmObjectRecordGlue<COmObjectRecord>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmObjectRecord); }

    std::string GetName() const;
    /// The first line that shows the old name as its label shows the new one.
    void SetName(const std::string& name);
    double GetValue() const;
    void SetValue(double value);
    /// The first line that shows the record's name loses that label.
    void DoDelete();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObjectRecords> GetParent() const;

private:
    CObjectRecord& Native() const { return *static_cast<CObjectRecord*>(GetOwnerObject()); }
    CObjectRecordList& List() const;
};

/// The list's one wrapper; E_FAIL for a model version other than 8.
HRESULT GetOmObjectRecords(CObjectRecordList* list, int version, IOmObjectRecords** result);
/// The record's one wrapper.
HRESULT GetOmObjectRecord(CObjectRecordList* list, CObjectRecord* record, int version, IOmObjectRecord** result);

}  // namespace ledgrove
