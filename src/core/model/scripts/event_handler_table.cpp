// The names of the event scopes, and the stored ids of their controls.
#include "core/model/scripts/event_handler_table.h"

#include "platform/base/io/archive.h"

namespace ledgrove {

std::string_view GetScopeControlName(EventScope scope) {
    constexpr std::array kNames{"AnyObject", "AnyShape", "AnyConnector", "AnyDepartment", "AnyDiagram", "AnyDocument"};
    return kNames.at(static_cast<std::size_t>(scope));
}

void CEventHandlerTable::Write(CArchive& ar) const {
    ar.WriteElements(std::span<const std::int32_t>{m_controlIds}.first(Slot(EventScope::AnyDocument)));
}

void CEventHandlerTable::Read(CArchive& ar) {
    std::ranges::copy(ar.ReadArray<std::int32_t>(Slot(EventScope::AnyDocument)), m_controlIds.begin());
}

}  // namespace ledgrove
