// The undo actions for making, removing and changing a connection.
#include "core/lines/connections/connection_undo.h"

#include "core/lines/connections/connection_list.h"
#include "core/model/events/connector_events.h"
#include "core/model/objects/diagram_object.h"

namespace ledgrove {

// Brings a connection, or its attach pair, to the state that undo or redo asks for, and finds it
// by id each time because it may have been removed and made again since. Making and removing share
// `Apply`, which compares the wanted state with what the list holds and does nothing where they
// agree. A pair change does nothing either when the id names no connection.
CConnectionUndo::CConnectionUndo(CConnectionList& list, const CConnection& connection, Change change)
    : m_list(&list),
      m_id(connection.GetId()),
      m_change(change),
      m_host(&connection.GetHost()),
      m_attached(&connection.GetAttached()),
      m_pair(connection.GetPair()) {}

void CConnectionUndo::Apply(bool connected) {
    CConnection* const existing = m_list->FindById(m_id);
    if (existing && !connected) {
        m_list->Disconnect(*existing, CConnectionList::Event::Fire);
    } else if (!existing && connected) {
        const CConnection connection = m_list->Connect(*m_host, *m_attached, m_pair, m_id);
        if (CLine* const line = m_attached->AsLine())
            FireLineConnectionEvent(*m_host, *line, connection, true);
    }
}

void CAttachPairUndo::Undo() {
    if (CConnection* const connection = m_list.FindById(m_id)) {
        // Taken before `SetPair` overwrites it. `Redo` puts this pair back, so it has to follow an
        // `Undo`.
        m_after = connection->GetPair();
        m_list.SetPair(*connection, m_before);
    }
}

void CAttachPairUndo::Redo() {
    if (CConnection* const connection = m_list.FindById(m_id))
        m_list.SetPair(*connection, m_after);
}

}  // namespace ledgrove
