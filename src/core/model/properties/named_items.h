// The container behind property lists: owned items, found by name id, in the order that files and scripts see.
#pragma once

#include "core/model/properties/property_names.h"

#include <algorithm>
#include <memory>
#include <ranges>
#include <unordered_set>
#include <vector>

namespace ledgrove {

/// Items are grouped by ranges of their ids, and within a group the newest comes first.
/// An item has `GetNameHandle` and `SetNameHandle`.
template <typename Item>
class NamedItems {
public:
    using Items = std::vector<std::unique_ptr<Item>>;

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_items.size()); }

    [[nodiscard]] auto GetAll() const {
        return m_items | std::views::transform([](const auto& item) -> Item& { return *item; });
    }

    /// Positions count from 1; null outside the container.
    [[nodiscard]] Item* GetAt(int position) const {
        return position >= 1 && position <= GetCount() ? m_items[static_cast<std::size_t>(position - 1)].get()
                                                       : nullptr;
    }

    [[nodiscard]] Item* Find(std::string_view name) const {
        const std::optional<PropertyId> id = CPropertyNameTable::GetProcessTable().FindId(name);
        if (!id) {
            return nullptr;
        }
        for (const auto& item : std::ranges::equal_range(m_items, GroupOfId(*id), {}, GroupOf)) {
            if (item->GetNameHandle().GetId() == *id && item->GetNameHandle().IsValid()) {
                return item.get();
            }
        }
        return nullptr;
    }

    /// No item may have its name.
    Item& Add(std::unique_ptr<Item> item) {
        const auto place = std::ranges::lower_bound(m_items, GroupOf(item), {}, GroupOf);
        return **m_items.insert(place, std::move(item));
    }

    /// Adds items that were read, in their stored order. They replace those with the same ids.
    void AddStored(Items items) {
        std::ranges::move(m_items, std::back_inserter(items));
        m_items = std::move(items);
        RebuildIndex();
    }

    /// False for null.
    bool Remove(const Item* item) {
        const auto found = std::ranges::find(m_items, item, &std::unique_ptr<Item>::get);
        if (found == m_items.end()) {
            return false;
        }
        // The item dies once the container is whole again: its value may call back.
        const std::unique_ptr<Item> removed = std::move(*found);
        m_items.erase(found);
        return true;
    }

    void RemapIds(const PropertyIdMap& map) {
        for (const auto& item : m_items) {
            if (const auto name = map.find(item->GetNameHandle().GetId()); name != map.end()) {
                item->SetNameHandle(name->second);
            }
        }
        RebuildIndex();
    }

private:
    static constexpr int kIdsInARow = 16;
    static constexpr int kGroupCount = 17;

    static int GroupOfId(PropertyId id) { return id / kIdsInARow % kGroupCount; }
    static int GroupOf(const std::unique_ptr<Item>& item) { return GroupOfId(item->GetNameHandle().GetId()); }

    void RebuildIndex() {
        std::unordered_set<PropertyId> seen;
        std::erase_if(m_items, [&](const auto& item) { return !seen.insert(item->GetNameHandle().GetId()).second; });
        std::ranges::stable_sort(m_items, {}, GroupOf);
    }

    Items m_items;
};

}  // namespace ledgrove
