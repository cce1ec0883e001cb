// The group symbol, which hands nearly everything on to its members.
#include "platform/graphics/symbols/group_symbol.h"

#include <algorithm>

#include "platform/base/io/archive.h"
#include "platform/graphics/symbols/symbol_mapping.h"

namespace ledgrove {

// Holds an ordered list of member symbols and answers requests by passing them to the members and
// combining the results. Each symbol that joins goes through Adopt, which sets its m_parent; that
// pointer does not own the group, so whatever takes a member out must clear it. AddSymbol also
// grows the coordinate space, while copying, reading and replacing members leave it alone.
// Protected attributes are filtered on the way down, by the group when painting or measuring and
// by each member when attributes are set.
CSymGroup::CSymGroup(const CSymGroup& other) : CSymbol{other} {
    for (const Ref<CSymbol>& member : other.m_members)
        m_members.push_back(Adopt(member->Duplicate()));
}

CSymGroup::~CSymGroup() {
    // A member may outlive the group through another Ref and would otherwise keep a dangling
    // parent.
    for (const Ref<CSymbol>& member : m_members)
        member->m_parent = nullptr;
}

std::optional<std::size_t> CSymGroup::IndexOf(const CSymbol& member) const {
    const auto found = std::ranges::find(m_members, &member, &Ref<CSymbol>::Get);
    return found == m_members.end() ? std::nullopt : std::optional<std::size_t>{found - m_members.begin()};
}

Ref<CSymbol> CSymGroup::Adopt(Ref<CSymbol> symbol) {
    // An ancestor between this group and the outermost one has a parent, so the first test catches
    // it; the outermost has none and needs the second. Without the copy, the group would come to
    // contain itself.
    if (symbol->m_parent || symbol.Get() == &GetOutermostSymbol())
        symbol = symbol->Duplicate();
    symbol->m_parent = this;
    return symbol;
}

void CSymGroup::AddSymbol(Ref<CSymbol> symbol) {
    const Rect added = symbol->GetCoordinateSpace().Normalized();
    // The first member sets the space and later ones widen it: (0,0)-(10,10) and then
    // (20,5)-(30,8) give (0,0)-(30,10). Once the space differs from what was gathered, somebody
    // else has set it, and it is no longer touched.
    if (m_members.empty() && GetCoordinateSpace() == Rect{})
        m_gatheredSpace = added;
    else if (m_gatheredSpace == GetCoordinateSpace())
        m_gatheredSpace = m_gatheredSpace->Hull(added);
    else
        m_gatheredSpace.reset();
    if (m_gatheredSpace)
        SetCoordinateSpace(*m_gatheredSpace);
    m_members.push_back(Adopt(std::move(symbol)));
}

bool CSymGroup::RemoveSymbol(std::size_t index) {
    if (index >= m_members.size())
        return false;
    m_members[index]->m_parent = nullptr;
    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool CSymGroup::ReplaceSymbol(std::size_t index, Ref<CSymbol> symbol) {
    if (index >= m_members.size())
        return false;
    // Adopt runs before the exchange, so putting a member in its own place stores a copy. The old
    // Ref lives until its parent is cleared.
    std::exchange(m_members[index], Adopt(std::move(symbol)))->m_parent = nullptr;
    return true;
}

bool CSymGroup::QuerySymbol(SymbolQuery query) const {
    const auto answers = [&](const Ref<CSymbol>& member) { return member->QuerySymbol(query); };
    switch (query) {
    case SymbolQuery::CanUngroup:
        return !m_members.empty();
    case SymbolQuery::CanDisconnect:
        return false;
    case SymbolQuery::CanFormFit:
    case SymbolQuery::CanCombine:
        // all_of is true for an empty range, so an empty group has to be ruled out first.
        return !m_members.empty() && std::ranges::all_of(m_members, answers);
    default:
        return std::ranges::any_of(m_members, answers);
    }
}

Ref<CSymbol> CSymGroup::Duplicate() const {
    return MakeRef<CSymGroup>(*this);
}

CAttributeSet CSymGroup::GetAttributes() const {
    CAttributeSet attributes;
    for (const Ref<CSymbol>& member : m_members) {
        if (member->HasGeometry())
            attributes.PickUpFrom(member->WithoutProtected(member->GetAttributes()));
    }
    return attributes;
}

void CSymGroup::SetAttributes(const CAttributeSet& attributes) {
    for (const Ref<CSymbol>& member : m_members)
        member->SetAttributes(member->WithoutProtected(attributes));
}

void CSymGroup::ApplyTransform(const CXForm2D& transform) {
    for (const Ref<CSymbol>& member : m_members) {
        member->ApplyTransform(transform);
        // A group's ApplyTransform does not move its own space, so it is moved here for each
        // member, nested groups included. The outermost space is left to the caller.
        member->SetCoordinateSpace(transform.TransformBounds(member->GetCoordinateSpace()));
    }
}

bool CSymGroup::HasGeometry() const {
    return std::ranges::any_of(m_members, [](const Ref<CSymbol>& member) { return member->HasGeometry(); });
}

bool CSymGroup::IsClosed() const {
    return std::ranges::any_of(m_members, [](const Ref<CSymbol>& member) { return member->IsClosed(); });
}

void CSymGroup::Close(bool closed) {
    for (const Ref<CSymbol>& member : m_members)
        member->Close(closed);
}

CSymbolArray CSymGroup::Ungroup() {
    for (const Ref<CSymbol>& member : m_members)
        member->m_parent = nullptr;
    // The members leave without a parent, so another group can adopt them without copying.
    return std::exchange(m_members, {});
}

CSymbolArray CSymGroup::Disconnect() const {
    return CSymGroup{*this}.Ungroup();
}

CSymbolArray CSymGroup::Slice(const CPolyGeometry& cutter) const {
    CSymbolArray pieces;
    for (const Ref<CSymbol>& member : m_members)
        std::ranges::move(member->Slice(cutter), std::back_inserter(pieces));
    // Three members of which one is cut in two give four pieces, returned loose. With no more
    // pieces than members nothing was divided, and a copy of the whole group comes back.
    return pieces.size() > m_members.size() ? pieces : CSymbolArray{Duplicate()};
}

void CSymGroup::Trace(Outline& outline, const SymbolMapping& mapping) const {
    for (const Ref<CSymbol>& member : m_members)
        member->Trace(outline, mapping);
}

CPolyGeometry CSymGroup::GetGeometry(const CXForm2D& transform) const {
    CPolyGeometry geometry;
    for (const Ref<CSymbol>& member : m_members)
        geometry.Add(member->GetGeometry(transform));
    return geometry;
}

void CSymGroup::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    const CAttributeSet allowed = overrides ? WithoutProtected(*overrides) : CAttributeSet{};
    for (const Ref<CSymbol>& member : m_members)
        member->Paint(info, mapping, &allowed);
}

std::optional<Rect> CSymGroup::Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    // This must filter as Paint does, or the bounds would not fit what is drawn.
    const CAttributeSet allowed = overrides ? WithoutProtected(*overrides) : CAttributeSet{};
    std::optional<Rect> bounds;
    for (const Ref<CSymbol>& member : m_members) {
        if (const std::optional<Rect> part = member->Measure(mapping, &allowed))
            bounds = bounds.value_or(*part).Hull(*part);
    }
    return bounds;
}

bool CSymGroup::IsHit(PointF point, const SymbolMapping& mapping, double tolerance) const {
    return std::ranges::any_of(m_members,
                               [&](const Ref<CSymbol>& member) { return member->IsHit(point, mapping, tolerance); });
}

bool CSymGroup::HasEqualContent(const CSymbol& other) const {
    // The cast relies on the caller having compared the types.
    return std::ranges::equal(m_members, static_cast<const CSymGroup&>(other).m_members,
                              [](const Ref<CSymbol>& a, const Ref<CSymbol>& b) { return a->IsEqual(*b); });
}

void CSymGroup::WriteContent(CArchive& ar, int depth) const {
    ar.Write<std::int32_t>(static_cast<std::int32_t>(m_members.size()));
    for (const Ref<CSymbol>& member : m_members)
        member->WriteNested(ar, depth + 1);
}

void CSymGroup::ReadContent(CArchive& ar, int depth) {
    // Adopt is used rather than AddSymbol, so that reading does not alter the coordinate space.
    for (std::size_t left = ar.ReadCheckedCount(sizeof(SymbolType)); left > 0; --left)
        m_members.push_back(Adopt(ReadNested(ar, depth + 1)));
}

Ref<CSymbol> CreateGroup(const CSymbolArray& members) {
    const Ref<CSymGroup> group = MakeRef<CSymGroup>();
    for (const Ref<CSymbol>& member : members)
        group->AddSymbol(member);
    return group;
}

}  // namespace ledgrove
