// What the scratch lists of a document share: the wrappers that a script put in, each once, all of the list's
// document, told apart by their pointers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_link.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class CGrovDoc;

/// The entries of a list of `Item` wrappers, each the very pointer that was added, with one reference. `List` is the
/// list's own interface, whose Count and Item another list of the kind is read through.
template <class Item, class List>
class OmScratchList {
public:
    /// E_INVALIDARG for no wrapper of the kind, E_FAIL for one whose object is gone, IDE_OM_OTHER_DOCUMENT for one
    /// whose object `documentOf` gives another document than `document`, IDE_OM_ALREADY_IN_LIST for one in the list.
    template <class DocumentOf>
    void Add(Item* item, const CGrovDoc* document, DocumentOf&& documentOf) {
        void* native = nullptr;
        if (const HRESULT found = GetNativeFromWrapper(item, __uuidof(Item), &native); FAILED(found))
            ThrowOmError(found);
        if (documentOf(native) != document)
            ThrowOmError(IDE_OM_OTHER_DOCUMENT);
        if (Find(item) != m_items.end())
            ThrowOmError(IDE_OM_ALREADY_IN_LIST);
        m_items.emplace_back(item);
    }
    /// IDE_OM_NOT_IN_LIST for a wrapper that is not in the list.
    void Remove(Item* item) {
        const auto found = Find(item);
        if (!item || found == m_items.end())
            ThrowOmError(IDE_OM_NOT_IN_LIST);
        m_items.erase(found);
    }
    void Clear() { m_items.clear(); }

    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_items.size()); }
    /// From 1; IDE_OM_ITEM_NOT_FOUND for an index that is no whole number or lies outside.
    ComPtr<IDispatch> GetItem(const VARIANT& index) const {
        std::int32_t position = 0;
        if (!VariantToLong(index, position) || position < 1 || position > GetCount())
            ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
        return m_items[static_cast<std::size_t>(position - 1)].template As<IDispatch>();
    }
    /// The entries as they are now.
    ComPtr<IUnknown> GetNewEnum() const {
        std::vector<Variant> items;
        for (const ComPtr<Item>& item : m_items) {
            Variant entry;
            entry.vt = VT_DISPATCH;
            entry.pdispVal = item.template As<IDispatch>().Detach();
            items.push_back(std::move(entry));
        }
        return MakeVariantEnumerator(std::move(items));
    }

    /// The other list's items in its order, each with a reference: a snapshot, since the other list may be this one.
    static std::vector<ComPtr<Item>> ItemsOf(List& other) {
        std::vector<ComPtr<Item>> items;
        LONG count = 0;
        if (FAILED(other.get_Count(&count)))
            return items;
        for (LONG position = 1; position <= count; ++position) {
            Variant index = Variant::FromInt(position);
            ComPtr<IDispatch> item;
            if (SUCCEEDED(other.get_Item(index, item.Put())) && item) {
                if (ComPtr<Item> wanted = item.template As<Item>())
                    items.push_back(std::move(wanted));
            }
        }
        return items;
    }

private:
    auto Find(Item* item) const {
        return std::ranges::find_if(m_items, [item](const ComPtr<Item>& entry) { return entry.Get() == item; });
    }

    std::vector<ComPtr<Item>> m_items;
};

}  // namespace ledgrove
