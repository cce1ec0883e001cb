// The controls through which a macro project handles the events of whole classes of objects.
#pragma once

#include "core/model/events/event_ids.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ledgrove {

class CArchive;

/// The name of the scope's control, with which the names of its event procedures begin.
[[nodiscard]] std::string_view GetScopeControlName(EventScope scope);

/// A chart, a document and a diagram class each keep one, so that a reloaded project finds its controls again.
class CEventHandlerTable {
public:
    static constexpr std::int32_t kNoControl = -1;

    CEventHandlerTable() { m_controlIds.fill(kNoControl); }

    [[nodiscard]] std::int32_t GetControlId(EventScope scope) const { return m_controlIds.at(Slot(scope)); }
    void SetControlId(EventScope scope, std::int32_t id) { m_controlIds.at(Slot(scope)) = id; }

    /// The ids of all scopes but the last.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    static constexpr std::size_t Slot(EventScope scope) { return static_cast<std::size_t>(scope); }

    std::array<std::int32_t, static_cast<std::size_t>(EventScope::AnyDocument) + 1> m_controlIds;
};

}  // namespace ledgrove
