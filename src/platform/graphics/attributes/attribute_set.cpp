// Merging, applying and storing attribute sets.
#include "platform/graphics/attributes/attribute_set.h"

#include "platform/base/io/archive.h"

#include <bit>

namespace ledgrove {
namespace {

// Visits the set bits from the lowest up, as `bits & (bits - 1)` clears the lowest one: 0b10100
// gives attribute 2, then 4. The mask is a copy, so a visitor may change the set whose mask it
// walks, as RemoveAttributes does.
template <class Visit>
void ForEachAttribute(std::uint32_t bits, Visit&& visit) {
    for (; bits != 0; bits &= bits - 1)
        visit(static_cast<Attribute>(std::countr_zero(bits)));
}

}  // namespace

CAttributeSet::CAttributeSet(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries)
        Store(entry.id, entry.value);
}

void CAttributeSet::Store(Attribute id, std::int32_t value) {
    if (Bit(id) == 0)
        return;
    m_values[static_cast<std::size_t>(id)] = value;
    m_members |= Bit(id);
    m_ambiguous &= ~Bit(id);
}

void CAttributeSet::MakeAmbiguous(Attribute id) {
    // Zeroing the value keeps the defaulted comparison true to meaning. Store also clears the
    // ambiguous bit, so that bit must be set after it.
    Store(id, 0);
    m_ambiguous |= Bit(id);
}

void CAttributeSet::RemoveAttribute(Attribute id) {
    Store(id, 0);
    m_members &= ~Bit(id);
}

void CAttributeSet::RemoveAttributes(Attribute first, Attribute last) {
    ForEachAttribute(m_members, [&](Attribute id) {
        if (id >= first && id <= last)
            RemoveAttribute(id);
    });
}

void CAttributeSet::TakeAttribute(const CAttributeSet& source, Attribute id) {
    if (const auto value = source.Find(id)) {
        Store(id, *value);
    } else if (source.IsAmbiguous(id)) {
        MakeAmbiguous(id);
    } else {
        RemoveAttribute(id);
    }
}

// Find gives nullopt for an ambiguous attribute, so a value against an ambiguity differs and two
// ambiguities agree. Once 3 and 5 have met, picking up another 3 leaves the attribute ambiguous.
void CAttributeSet::PickUpFrom(const CAttributeSet& other) {
    ForEachAttribute(other.m_members, [&](Attribute id) {
        if (!IsMember(id)) {
            TakeAttribute(other, id);
        } else if (Find(id) != other.Find(id)) {
            MakeAmbiguous(id);
        }
    });
}

void CAttributeSet::CleanOut() {
    m_members &= ~std::exchange(m_ambiguous, 0);
}

void CAttributeSet::ApplyTo(CAttributeSet& target) const {
    ForEachAttribute(m_members & ~m_ambiguous, [&](Attribute id) { target.TakeAttribute(*this, id); });
}

// A bit for each member, a bit for each ambiguous one, then the values of the others.
void CAttributeSet::Write(CArchive& ar) const {
    ar.Write<std::uint32_t>(m_members);
    ar.Write<std::uint32_t>(m_ambiguous);
    ForEachAttribute(m_members & ~m_ambiguous, [&](Attribute id) { ar.Write<std::int32_t>(GetAttribute(id)); });
}

CAttributeSet CAttributeSet::Read(CArchive& ar) {
    const auto members = ar.Read<std::uint32_t>();
    const auto ambiguous = ar.Read<std::uint32_t>();
    CAttributeSet set;
    // Values come in ascending attribute order, as Write left them. A bit past the last attribute
    // still consumes its value, which Store then drops, so the values after it stay in step.
    ForEachAttribute(members & ~ambiguous, [&](Attribute id) { set.Store(id, ar.Read<std::int32_t>()); });
    ForEachAttribute(members & ambiguous, [&](Attribute id) { set.MakeAmbiguous(id); });
    return set;
}

}  // namespace ledgrove
