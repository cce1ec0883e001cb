// Setting and removing properties, telling their objects and owners, and the stored forms of the lists.
#include "core/model/properties/property_lists.h"

#include "core/model/events/macro_events.h"
#include "core/model/properties/property_value_format.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"

namespace ledgrove {
namespace {

// An empty name, then a value's type or a list's count.
constexpr std::size_t kSmallestStoredProperty = 3;
constexpr std::size_t kSmallestStoredList = 5;

void WriteName(CArchive& ar, const CPropertyName& name, PropertyNaming naming) {
    if (naming == PropertyNaming::ById) {
        ar.Write<PropertyId>(name.GetId());
    } else {
        ar.WriteString(name.GetName());
    }
}

CPropertyName ReadName(CArchive& ar, PropertyNaming naming) {
    return naming == PropertyNaming::ById ? CPropertyName::FromId(ar.Read<PropertyId>())
                                          : CPropertyName{ar.ReadString()};
}

}  // namespace

/// Names its property, because the object that it is asked of may change the lists.
struct CPropertyLists::ObjectValue {
    CPropertyName list;
    CPropertyName property;
    ComPtr<IPropertyListObject> object;
};

void CPropertyValue::Set(const VARIANT& value) {
    const bool changed = GetValueObject(value) || !AreValuesEqual(m_value, value);
    // What a reference points to is the caller's, and will be gone.
    Variant copy;
    ThrowIfFailed(::VariantCopyInd(&copy, const_cast<VARIANT*>(&value)));
    m_value = std::move(copy);

    const CPropertyLists& lists = m_list.GetOwner();
    if (const auto object = QueryAs<IPropertyListObject>(GetValueObject(m_value)))
        lists.IntroduceOwners(*object);
    if (changed)
        lists.FirePropertyChange(*this);
}

void CPropertyList::SetValue(std::string_view name, const VARIANT& value) {
    if (CPropertyValue* property = FindProperty(name)) {
        if (GetValueObject(value) || !AreValuesEqual(property->GetValue(), value))
            property->Set(value);
    } else {
        m_properties.Add(std::make_unique<CPropertyValue>(*this, CPropertyName{name})).Set(value);
    }
}

bool CPropertyList::RemoveProperty(std::string_view name) {
    NotifyObservers();
    return m_properties.Remove(FindProperty(name));
}

void CPropertyList::Write(CMemoryArchive& ar, PropertyNaming naming) const {
    ar.Write<std::int32_t>(GetCount());
    for (const CPropertyValue& property : GetProperties()) {
        WriteName(ar, property.GetNameHandle(), naming);
        WritePropertyValue(ar, property.GetValue());
    }
}

void CPropertyList::Read(CMemoryArchive& ar, PropertyNaming naming) {
    const auto introduceOwners = [this](const VARIANT& value) {
        if (const auto object = QueryAs<IPropertyListObject>(GetValueObject(value)))
            m_owner.IntroduceOwners(*object);
    };
    NamedItems<CPropertyValue>::Items properties;
    for (std::size_t left = ar.ReadCheckedCount(kSmallestStoredProperty); left > 0; --left) {
        auto property = std::make_unique<CPropertyValue>(*this, ReadName(ar, naming));
        try {
            property->m_value = ReadPropertyValue(ar, introduceOwners);
        } catch (const CDiscardPropertyException&) {
            continue;
        }
        properties.push_back(std::move(property));
    }
    m_properties.AddStored(std::move(properties));
}

void CPropertyLists::Bind(CGrovDoc* document, CChart* chart, CDiagramObject* object) {
    m_document = document;
    m_chart = chart;
    m_object = object;
    if (!document && !chart && !object)
        return;
    for (const ObjectValue& value : CollectObjectValues())
        IntroduceOwners(*value.object);
}

void CPropertyLists::SetBindState(BindState state) {
    for (const ObjectValue& value : CollectObjectValues())
        value.object->OnBindState(state);
}

void CPropertyLists::Rebind() {
    std::vector<ObjectValue> refused = CollectObjectValues();
    std::erase_if(refused, [](const ObjectValue& value) { return SUCCEEDED(value.object->Revalidate(0)); });
    for (const ObjectValue& value : refused) {
        if (CPropertyList* list = FindList(value.list.GetName()))
            list->RemoveProperty(value.property.GetName());
    }
}

std::vector<CPropertyLists::ObjectValue> CPropertyLists::CollectObjectValues() const {
    std::vector<ObjectValue> values;
    for (const CPropertyList& list : GetLists()) {
        for (const CPropertyValue& property : list.GetProperties()) {
            if (auto object = QueryAs<IPropertyListObject>(GetValueObject(property.GetValue())))
                values.push_back({list.GetNameHandle(), property.GetNameHandle(), std::move(object)});
        }
    }
    return values;
}

void CPropertyLists::IntroduceOwners(IPropertyListObject& object) const {
    WrapperPort& wrappers = Port<WrapperPort>::Get();
    object.SetOwners(m_document ? wrappers.GetOmDocument(*m_document).Get() : nullptr,
                     m_chart ? wrappers.GetOmDiagram(*m_chart).Get() : nullptr,
                     m_object ? wrappers.GetOmObject(*m_object).Get() : nullptr);
}

void CPropertyLists::FirePropertyChange(CPropertyValue& property) const {
    if (m_object) {
        FireOnPropertyChange(*m_object, property);
    } else if (m_chart) {
        FireDiagramOnPropertyChange(*m_chart, property);
    } else if (m_document) {
        FireDocumentOnPropertyChange(*m_document, property);
    }
}

CPropertyList* CPropertyLists::GetList(std::string_view name) {
    if (name.empty())
        return nullptr;
    if (!FindList(name))
        NotifyObservers();
    CPropertyList* list = FindList(name);
    return list ? list : &m_lists.Add(std::make_unique<CPropertyList>(*this, CPropertyName{name}));
}

bool CPropertyLists::RemoveList(std::string_view name) {
    const bool removed = m_lists.Remove(FindList(name));
    if (removed)
        NotifyObservers();
    return removed;
}

bool CPropertyLists::RemoveListAt(int position) {
    NotifyObservers();
    return m_lists.Remove(GetListAt(position));
}

void CPropertyLists::AddPropertyListNames(CPropertyNameTable& table) const {
    const auto collect = [&table](const CPropertyName& name) {
        if (name.IsValid())
            table.InternWithId(name.GetName(), name.GetId());
    };
    for (const CPropertyList& list : GetLists()) {
        collect(list.GetNameHandle());
        for (const CPropertyValue& property : list.GetProperties())
            collect(property.GetNameHandle());
    }
}

void CPropertyLists::RemapIds(const PropertyIdMap& map) {
    m_lists.RemapIds(map);
    for (CPropertyList& list : GetLists())
        list.m_properties.RemapIds(map);
}

void CPropertyLists::Write(CMemoryArchive& ar, PropertyNaming naming) const {
    ar.Write<std::uint16_t>(static_cast<std::uint16_t>(GetCount()));
    for (const CPropertyList& list : GetLists()) {
        WriteName(ar, list.GetNameHandle(), naming);
        list.Write(ar, naming);
    }
}

void CPropertyLists::Read(CMemoryArchive& ar, PropertyNaming naming) {
    NamedItems<CPropertyList>::Items lists;
    for (std::size_t left = ar.ReadCheckedCount<std::uint16_t>(kSmallestStoredList); left > 0; --left) {
        lists.push_back(std::make_unique<CPropertyList>(*this, ReadName(ar, naming)));
        lists.back()->Read(ar, naming);
    }
    m_lists.AddStored(std::move(lists));
}

}  // namespace ledgrove
