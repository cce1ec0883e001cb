// Memory for the nodes of one node-based container, such as a hash map with an entry for each object of a chart.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace ledgrove {

/// Keeps the nodes close together, and spares the process heap a call for each. Its chunks stay small enough for the
/// heap to serve them from memory that it holds already, rather than from pages mapped afresh for each.
class NodePool final : public std::pmr::unsynchronized_pool_resource {
public:
    NodePool() : unsynchronized_pool_resource{std::pmr::pool_options{kNodesPerChunk, 0}} {}

private:
    static constexpr std::size_t kNodesPerChunk = 512;
};

}  // namespace ledgrove
