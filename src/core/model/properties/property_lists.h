// Named lists of named automation values, which scripts and extensions attach to a document, a chart or an object.
#pragma once

#include "core/model/properties/named_items.h"
#include "core/model/properties/property_list_object.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/com/variant.h"
#include "platform/base/observable.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class CMemoryArchive;
class CPropertyList;
class CPropertyLists;

/// How records name lists and properties.
enum class PropertyNaming : bool {
    ById,   ///< The file also holds a name table.
    ByName  ///< For data that stands alone, such as a library shape.
};

class CPropertyValue {
public:
    CPropertyValue(CPropertyList& list, CPropertyName name) : m_list{list}, m_name{name} {}
    CPropertyValue(const CPropertyValue&) = delete;
    CPropertyValue& operator=(const CPropertyValue&) = delete;

    [[nodiscard]] CPropertyList& GetList() const { return m_list; }
    [[nodiscard]] std::string_view GetName() const { return m_name.GetName(); }
    [[nodiscard]] const CPropertyName& GetNameHandle() const { return m_name; }
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

    [[nodiscard]] const VARIANT& GetValue() const { return m_value; }
    /// Fires the owner's property change event when the value differs or is an object.
    void Set(const VARIANT& value);

private:
    friend class CPropertyList;
    friend class NamedItems<CPropertyValue>;

    void SetNameHandle(const CPropertyName& name) { m_name = name; }

    CPropertyList& m_list;
    CPropertyName m_name;
    Variant m_value;
    WrapperCache m_wrappers;
};

/// Observers hear of a property that is about to be removed.
class CPropertyList : public Observable {
public:
    CPropertyList(CPropertyLists& owner, CPropertyName name) : m_owner{owner}, m_name{name} {}
    CPropertyList(const CPropertyList&) = delete;
    CPropertyList& operator=(const CPropertyList&) = delete;

    [[nodiscard]] CPropertyLists& GetOwner() const { return m_owner; }
    [[nodiscard]] std::string_view GetName() const { return m_name.GetName(); }
    [[nodiscard]] const CPropertyName& GetNameHandle() const { return m_name; }
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

    [[nodiscard]] int GetCount() const { return m_properties.GetCount(); }
    /// As references, in the order of their positions.
    [[nodiscard]] auto GetProperties() const { return m_properties.GetAll(); }
    [[nodiscard]] CPropertyValue* FindProperty(std::string_view name) const { return m_properties.Find(name); }
    /// Positions count from 1; null outside the list.
    [[nodiscard]] CPropertyValue* GetPropertyAt(int position) const { return m_properties.GetAt(position); }

    /// Makes the property when it is missing. The value that it has already changes nothing.
    void SetValue(std::string_view name, const VARIANT& value);
    bool RemoveProperty(std::string_view name);

private:
    friend class CPropertyLists;
    friend class NamedItems<CPropertyList>;

    void SetNameHandle(const CPropertyName& name) { m_name = name; }
    void Write(CMemoryArchive& ar, PropertyNaming naming) const;
    void Read(CMemoryArchive& ar, PropertyNaming naming);

    CPropertyLists& m_owner;
    CPropertyName m_name;
    NamedItems<CPropertyValue> m_properties;
    WrapperCache m_wrappers;
};

/// The lists of one owner. Observers hear of a list that is made or removed.
class CPropertyLists : public Observable {
public:
    explicit CPropertyLists(CGrovDoc* document = nullptr, CChart* chart = nullptr, CDiagramObject* object = nullptr)
        : m_document{document}, m_chart{chart}, m_object{object} {}
    CPropertyLists(const CPropertyLists&) = delete;
    CPropertyLists& operator=(const CPropertyLists&) = delete;

    /// The objects among the values are told their new owners.
    void Bind(CGrovDoc* document, CChart* chart, CDiagramObject* object);
    void SetBindState(BindState state);
    /// After a paste or a drop: removes the objects that refuse their new surroundings.
    void Rebind();
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }
    /// The owners that the last Bind named; each may be null.
    [[nodiscard]] CGrovDoc* GetOwnerDocument() const { return m_document; }
    [[nodiscard]] CChart* GetOwnerChart() const { return m_chart; }
    [[nodiscard]] CDiagramObject* GetOwnerObject() const { return m_object; }

    [[nodiscard]] int GetCount() const { return m_lists.GetCount(); }
    [[nodiscard]] bool IsEmpty() const { return GetCount() == 0; }
    /// As references, in the order of their positions.
    [[nodiscard]] auto GetLists() const { return m_lists.GetAll(); }
    [[nodiscard]] CPropertyList* FindList(std::string_view name) const { return m_lists.Find(name); }
    /// Makes the list when it is missing; null for an empty name.
    CPropertyList* GetList(std::string_view name);
    /// Positions count from 1; null outside the container.
    [[nodiscard]] CPropertyList* GetListAt(int position) const { return m_lists.GetAt(position); }
    bool RemoveList(std::string_view name);
    bool RemoveListAt(int position);

    // By id. The writer of a file collects the names of all its lists in one table and stores that too; its reader
    // merges the table with `MergeNameTable`, and then remaps every container that it read, once.
    void AddPropertyListNames(CPropertyNameTable& table) const;
    void Write(CMemoryArchive& ar) const { Write(ar, PropertyNaming::ById); }
    /// Adds to the lists that are there.
    void Read(CMemoryArchive& ar) { Read(ar, PropertyNaming::ById); }
    void RemapIds(const PropertyIdMap& map);

    void WriteNamed(CMemoryArchive& ar) const { Write(ar, PropertyNaming::ByName); }
    void ReadNamed(CMemoryArchive& ar) { Read(ar, PropertyNaming::ByName); }

private:
    friend class CPropertyList;
    friend class CPropertyValue;

    struct ObjectValue;

    [[nodiscard]] std::vector<ObjectValue> CollectObjectValues() const;
    void IntroduceOwners(IPropertyListObject& object) const;
    void FirePropertyChange(CPropertyValue& property) const;
    void Write(CMemoryArchive& ar, PropertyNaming naming) const;
    void Read(CMemoryArchive& ar, PropertyNaming naming);

    CGrovDoc* m_document;
    CChart* m_chart;
    CDiagramObject* m_object;
    NamedItems<CPropertyList> m_lists;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
