// The undo actions for making, removing and changing a connection.
#pragma once

#include "core/lines/connections/connection.h"
#include "core/model/objects/object_types.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

class CConnectionList;

/// Removes the connection when it exists and brings it back, under its old id, when it does not. It keeps both objects
/// alive for that. Kept by value in the step.
class CConnectionUndo final {
public:
    enum class Change : std::uint8_t { Made, Removed };

    CConnectionUndo(CConnectionList& list, const CConnection& connection, Change change);

    void Undo() { Apply(m_change == Change::Removed); }
    void Redo() { Apply(m_change == Change::Made); }

private:
    void Apply(bool connected);

    CConnectionList* m_list;
    std::uint32_t m_id;
    Change m_change;
    CObjectRef m_host;
    CObjectRef m_attached;
    CAttachPair m_pair;
};

/// Keeps the pair from before the change and the one from after it, and puts back the one that it is asked for: while
/// a step is replayed, a line that is given its route back may already have moved its texts to where they were.
class CAttachPairUndo final : public CUndoAction {
public:
    CAttachPairUndo(CConnectionList& list, const CConnection& connection)
        : m_list(list), m_id(connection.GetId()), m_before(connection.GetPair()) {}

    void Undo() override;
    void Redo() override;

private:
    CConnectionList& m_list;
    std::uint32_t m_id;
    CAttachPair m_before;
    CAttachPair m_after;  ///< Taken at every Undo.
};

}  // namespace ledgrove
