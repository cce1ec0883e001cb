// A group passes everything on to its members.
#include "platform/graphics/symbols/group_symbol.h"

#include <algorithm>

#include "platform/base/io/archive.h"
#include "platform/graphics/symbols/outline.h"

namespace ledgrove {

CSymGroup::CSymGroup(const CSymGroup& other) : CSymbol{other} {
    for (const auto& member : other.m_members)
        m_members.push_back(Adopt(member->Duplicate()));
}

CSymGroup::~CSymGroup() {
    CSymGroup::Ungroup();
}

std::optional<std::size_t> CSymGroup::IndexOf(const CSymbol& member) const {
    const auto found = std::ranges::find(m_members, &member, &Ref<CSymbol>::Get);
    return found == m_members.end() ? std::nullopt : std::optional<std::size_t>{found - m_members.begin()};
}

Ref<CSymbol> CSymGroup::Adopt(Ref<CSymbol> symbol) {
    for (const CSymbol* holder = this; holder; holder = holder->m_parent) {
        if (symbol == holder)
            return Adopt(symbol->Duplicate());
    }
    if (CSymGroup* former = symbol->m_parent)
        former->RemoveSymbol(*former->IndexOf(*symbol));
    symbol->m_parent = this;
    return symbol;
}

void CSymGroup::AddSymbol(Ref<CSymbol> symbol) {
    if (!symbol)
        return;
    const Rect space = symbol->GetCoordinateSpace();
    SetCoordinateSpace(m_members.empty() && GetCoordinateSpace() == Rect{} ? space : GetCoordinateSpace().Hull(space));
    Ref<CSymbol> member = Adopt(std::move(symbol));
    m_members.push_back(std::move(member));
}

bool CSymGroup::RemoveSymbol(std::size_t index) {
    if (index >= m_members.size())
        return false;
    m_members[index]->m_parent = nullptr;
    m_members.erase(m_members.begin() + index);
    return true;
}

bool CSymGroup::ReplaceSymbol(std::size_t index, Ref<CSymbol> symbol) {
    if (index >= m_members.size() || !symbol)
        return false;
    const Ref<CSymbol> replaced = m_members[index];
    if (replaced == symbol)
        return true;
    Ref<CSymbol> member = Adopt(std::move(symbol));  // may shift the members
    m_members[*IndexOf(*replaced)] = std::move(member);
    replaced->m_parent = nullptr;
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
        return !m_members.empty() && std::ranges::all_of(m_members, answers);
    default:
        return std::ranges::any_of(m_members, answers);
    }
}

Ref<CSymbol> CSymGroup::Duplicate() const {
    return MakeRef<CSymGroup>(*this);
}

CAttributeSet CSymGroup::GetAttributes() const {
    std::optional<CAttributeSet> common;
    for (const auto& member : m_members) {
        if (!member->HasGeometry())
            continue;
        const CAttributeSet own = member->FilterByProtection(member->GetAttributes());
        common ? common->PickUpFrom(own) : void(common = own);
    }
    return common ? *common : CSymbol::GetAttributes();
}

void CSymGroup::SetAttributes(const CAttributeSet& attributes) {
    for (const auto& member : m_members)
        member->SetAttributes(member->FilterByProtection(attributes));
}

void CSymGroup::ApplyTransform(const CXForm2D& transform) {
    for (const auto& member : m_members) {
        member->ApplyTransform(transform);
        member->SetCoordinateSpace(transform.TransformBounds(member->GetCoordinateSpace()));
    }
}

bool CSymGroup::HasGeometry() const {
    return std::ranges::any_of(m_members, &CSymbol::HasGeometry);
}

bool CSymGroup::IsClosed() const {
    return std::ranges::any_of(m_members, &CSymbol::IsClosed);
}

void CSymGroup::Close(bool closed) {
    for (const auto& member : m_members)
        member->Close(closed);
}

CSymbolArray CSymGroup::Ungroup() {
    for (const auto& member : m_members)
        member->m_parent = nullptr;
    return std::exchange(m_members, {});
}

CSymbolArray CSymGroup::Slice(const CPolyGeometry& cutter) const {
    CSymbolArray pieces;
    for (const auto& member : m_members)
        std::ranges::copy(member->Slice(cutter), std::back_inserter(pieces));
    return pieces.size() > m_members.size() ? pieces : CSymbolArray{Duplicate()};
}

void CSymGroup::Trace(Outline& outline, const SymbolMapping& mapping) const {
    for (const auto& member : m_members)
        member->Trace(outline, mapping);
}

bool CSymGroup::HitsOutline(PointF point, const SymbolMapping& mapping, std::int32_t tolerance) const {
    return std::ranges::any_of(m_members,
                               [&](const auto& member) { return member->HitsOutline(point, mapping, tolerance); });
}

CPolyGeometry CSymGroup::GetGeometry(const CXForm2D& transform) const {
    CPolyGeometry geometry;
    for (const auto& member : m_members)
        geometry.Add(member->GetGeometry(transform));
    return geometry;
}

void CSymGroup::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    const CAttributeSet allowed = overrides ? FilterByProtection(*overrides) : CAttributeSet{};
    for (const auto& member : m_members)
        member->Paint(info, mapping, &allowed);
}

std::optional<Rect> CSymGroup::Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    const CAttributeSet allowed = overrides ? FilterByProtection(*overrides) : CAttributeSet{};
    std::optional<Rect> bounds;
    for (const auto& member : m_members) {
        if (const auto own = member->Measure(mapping, &allowed))
            bounds = bounds ? bounds->Hull(*own) : own;
    }
    return bounds;
}

bool CSymGroup::HasEqualContent(const CSymbol& other) const {
    return std::ranges::equal(m_members, static_cast<const CSymGroup&>(other).m_members,
                              [](const auto& a, const auto& b) { return a->IsEqual(*b); });
}

void CSymGroup::WriteContent(CArchive& ar) const {
    ar.WriteCount(m_members.size());
    for (const auto& member : m_members)
        member->WriteNested(ar);
}

void CSymGroup::ReadContent(CArchive& ar, int depth) {
    for (std::size_t count = ar.ReadCount(); count > 0; --count)
        m_members.push_back(Adopt(ReadNested(ar, depth + 1)));
}

Ref<CSymbol> CreateGroup(const CSymbolArray& members) {
    const auto group = MakeRef<CSymGroup>();
    for (const auto& member : CSymbolArray{members})
        group->AddSymbol(member);  // `members` may be another group's
    return group;
}

}  // namespace ledgrove
