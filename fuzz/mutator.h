// Damages files at random, in ways that get past their outer checks.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"

namespace ledgrove::fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_random(seed) {}

    std::size_t Below(std::size_t limit) { return m_random() % limit; }

    /// In a compound file it is mostly the bytes inside a stream that change, so that they reach our readers: those of
    /// any storage, and of a compound file inside a stream.
    Bytes MutateFile(Bytes file);
    /// Whether the last file mutated, or a stream inside it that the system does not keep for itself, was cut short.
    bool CutShort() const { return m_cutShort; }

private:
    /// A stream by the names of the storages that lead to it from the root, and its own.
    struct StreamPlace {
        std::vector<std::string> storages;
        std::string name;
        std::uint64_t size;
    };
    static void ListStreams(IStorage& storage, std::vector<std::string>& path, std::vector<StreamPlace>& streams);

    void Mutate(Bytes& bytes);
    void MutateOnce(Bytes& bytes);

    std::mt19937_64 m_random;
    bool m_cutShort = false;
};

}  // namespace ledgrove::fuzz
