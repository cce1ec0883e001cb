// Damages files at random, in ways that get past their outer checks.
#pragma once

#include <random>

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
    /// Whether the last file mutated, or a stream inside it, was cut short.
    bool CutShort() const { return m_cutShort; }

private:
    struct StreamPlace {
        ComPtr<IStorage> storage;
        std::string name;
        std::uint64_t size;
    };
    static void ListStreams(const ComPtr<IStorage>& storage, std::vector<StreamPlace>& streams, int depth);

    void Mutate(Bytes& bytes);
    void MutateOnce(Bytes& bytes);

    std::mt19937_64 m_random;
    bool m_cutShort = false;
};

}  // namespace ledgrove::fuzz
