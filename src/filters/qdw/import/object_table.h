// The numbers by which connection tables name objects, and the connecting of lines by them.
#pragma once

#include <vector>

#include "core/model/objects/object_set.h"

namespace ledgrove::qdw {

/// One for the file, and one for each group while it is read: a group's members count from 0.
class ObjectTable {
public:
    /// Numbers what an object record gave: one object, the members of a group, or nothing.
    void AddSlot(CObjectArray objects = {}) { m_slots.push_back(std::move(objects)); }
    void AddConnection(CDiagramObject& line, std::uint32_t source, std::uint32_t destination);

    /// Connects the lines that have a shape at both ends. An end may miss its group's member by `tolerance`.
    void ConnectImportedLines(int tolerance) const;

private:
    struct Connection {
        CObjectRef line;
        std::uint32_t source;
        std::uint32_t destination;
    };

    std::vector<CObjectArray> m_slots;
    std::vector<Connection> m_connections;
};

}  // namespace ledgrove::qdw
