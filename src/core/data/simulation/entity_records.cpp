// The stored form of an entity.
#include "core/data/simulation/entity.h"
#include "core/model/records/memory_archive.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Stores an entity as a series of tagged records and reads it back. WriteRecords puts out the
// object body, the home id with the name, the symbol if there is one, and an end mark. On reading,
// Serialize passes each record to ReadEntityRecord, which must take the fields in the order in
// which they were written.
enum class EntityRecord : std::uint32_t {
    Identity = 0xE000000,
    Symbol = 0xE000001,
    ObjectBody = 0xE000002,
    End = 0xE000FFF,
};

bool IsEntityRecord(std::uint32_t id) {
    // The whole range belongs to entities, including ids that ReadEntityRecord does not know and
    // answers with false.
    return id >= static_cast<std::uint32_t>(EntityRecord::Identity) &&
           id <= static_cast<std::uint32_t>(EntityRecord::End);
}

}  // namespace

void CEntity::Serialize(CMemoryArchive& ar) {
    if (ar.IsStoring())
        WriteRecords(ar);
    else
        ar.ReadRecords(
            EntityRecord::End, [&](EntityRecord) { return ReadEntityRecord(ar); }, IsEntityRecord);
}

void CEntity::WriteRecords(CMemoryArchive& ar) const {
    ar.WriteRecord(EntityRecord::ObjectBody, [&] { Write(ar); });
    ar.WriteRecord(EntityRecord::Identity, [&] {
        ar.Write<ObjectId>(m_locationId);
        ar.WriteString(GetName());
    });
    if (m_symbol) {
        ar.WriteRecord(EntityRecord::Symbol, [&] {
            WriteSize(ar, m_size);
            ar.Write<std::uint8_t>(m_isStandardSymbol);
            ar.Write<StandardSymbol>(m_standardKind);
            ar.WriteString(m_symbolName);
            m_symbol->Write(ar);
        });
    }
    ar.WriteRecord(EntityRecord::End);
}

bool CEntity::ReadEntityRecord(CMemoryArchive& ar) {
    switch (ar.RecID<EntityRecord>()) {
    case EntityRecord::ObjectBody:
        ReadBody(ar);
        SetFlag(ObjectFlag::LayoutPending, false);
        return true;
    case EntityRecord::Identity:
        SetLocationId(ar.Read<ObjectId>());
        SetName(ar.ReadString());
        return true;
    case EntityRecord::Symbol:
        // Entities are square, in one of three sizes.
        m_size = ReadSize(ar);
        // Only the width counts: 50 by 80 becomes 50 by 50, while a width of 70 is no known size
        // and ends up as medium, 100 by 100.
        SetSize(GetSize());
        m_isStandardSymbol = ar.Read<std::uint8_t>();
        m_standardKind = ar.Read<StandardSymbol>();
        m_symbolName = ar.ReadString();
        // A null symbol is ignored by SetSymbol, so the entity then keeps the one it had.
        SetSymbol(CSymbol::Read(ar));
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
