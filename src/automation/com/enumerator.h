// An enumerator over a snapshot: of values, which `For Each` walks, of connections and of connection points.
#pragma once

#include <algorithm>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include "platform/base/com/com_object.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

/// What an enumerator hands out, and how one item is copied to the caller, who then owns the copy. An enumerator of
/// another kind specialises it where it is made.
template <class Enum>
struct EnumeratorItem;

template <>
struct EnumeratorItem<IEnumVARIANT> {
    using Item = VARIANT;
    using Stored = Variant;
    static HRESULT CopyOut(VARIANT* to, const Variant& from) {
        ::VariantInit(to);
        return ::VariantCopy(to, const_cast<Variant*>(&from));
    }
    static void Clear(VARIANT* item) { ::VariantClear(item); }
};

/// Walks a list taken when it was made; clones share the list and keep their own place.
template <class Enum>
class SnapshotEnumerator final : public ComObject<Enum> {
public:
    using Traits = EnumeratorItem<Enum>;
    using Item = typename Traits::Item;
    using Stored = typename Traits::Stored;

    static ComPtr<Enum> Make(std::vector<Stored> items) {
        return MakeRef<SnapshotEnumerator>(std::make_shared<const std::vector<Stored>>(std::move(items)), 0);
    }

    SnapshotEnumerator(std::shared_ptr<const std::vector<Stored>> items, std::size_t position)
        : m_items(std::move(items)), m_position(position) {}

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
        if (!items || (count > 1 && !fetched))
            return E_POINTER;
        ULONG done = 0;
        while (done < count && m_position < m_items->size()) {
            if (const HRESULT result = Traits::CopyOut(&items[done], (*m_items)[m_position]); FAILED(result)) {
                while (done > 0)
                    Traits::Clear(&items[--done]);
                if (fetched)
                    *fetched = 0;
                return result;
            }
            ++done;
            ++m_position;
        }
        if (fetched)
            *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Skip(ULONG count) override {
        const std::size_t left = m_items->size() - m_position;
        m_position += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override {
        m_position = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Enum** copy) override {
        if (!copy)
            return E_POINTER;
        try {
            *copy = ComPtr<Enum>{MakeRef<SnapshotEnumerator>(m_items, m_position)}.Detach();
            return S_OK;
        } catch (...) {
            *copy = nullptr;
            return E_OUTOFMEMORY;
        }
    }

private:
    std::shared_ptr<const std::vector<Stored>> m_items;
    std::size_t m_position;
};

/// An enumerator of values for a collection's `_NewEnum`, which `For Each` walks.
inline ComPtr<IEnumVARIANT> MakeVariantEnumerator(std::vector<Variant> items) {
    return SnapshotEnumerator<IEnumVARIANT>::Make(std::move(items));
}

/// An enumerator of the objects that `item` hands out for each of the `elements` in turn, each taken once, now.
template <class Elements, class Item>
ComPtr<IEnumVARIANT> MakeObjectEnumerator(Elements&& elements, Item&& item) {
    std::vector<Variant> items;
    for (auto&& element : elements) {
        Variant each;
        each.vt = VT_DISPATCH;
        each.pdispVal = item(element).Detach();
        items.push_back(std::move(each));
    }
    return MakeVariantEnumerator(std::move(items));
}

/// An enumerator of the objects that `item` hands out for the places `first` to `last`, each taken once, now.
template <class Item>
ComPtr<IEnumVARIANT> MakeObjectEnumerator(int first, int last, Item&& item) {
    return MakeObjectEnumerator(std::views::iota(first, std::max(first, last + 1)), std::forward<Item>(item));
}

}  // namespace ledgrove
