// A symbol made of other symbols.
#pragma once

#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

/// The members are drawn in order, the last on top. They lie in the group's native coordinates.
class CSymGroup final : public CSymbol {
public:
    CSymGroup() = default;
    CSymGroup(const CSymGroup& other);
    ~CSymGroup() override;

    const CSymbolArray& GetMembers() const { return m_members; }
    std::optional<std::size_t> IndexOf(const CSymbol& member) const;
    /// A symbol that is in a group already is copied. A new group's coordinate space grows to hold its members',
    /// until it is given another.
    void AddSymbol(Ref<CSymbol> symbol);
    /// Both return false for an index outside the group, and leave the coordinate space.
    bool RemoveSymbol(std::size_t index);
    bool ReplaceSymbol(std::size_t index, Ref<CSymbol> symbol);

    SymbolType GetType() const override { return SymbolType::Group; }
    bool QuerySymbol(SymbolQuery query) const override;
    Ref<CSymbol> Duplicate() const override;
    CAttributeSet GetAttributes() const override;
    void SetAttributes(const CAttributeSet& attributes) override;
    void ApplyTransform(const CXForm2D& transform) override;
    bool HasGeometry() const override;
    bool IsClosed() const override;
    void Close(bool closed) override;
    CSymbolArray Ungroup() override;
    CSymbolArray Disconnect() const override;
    CSymbolArray Slice(const CPolyGeometry& cutter) const override;

private:
    void Trace(Outline& outline, const SymbolMapping& mapping) const override;
    CPolyGeometry GetGeometry(const CXForm2D& transform) const override;
    void Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const override;
    std::optional<Rect> Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const override;
    bool IsHit(PointF point, const SymbolMapping& mapping, double tolerance) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    /// The symbol as a member; a copy of it when it has a group already, or holds this one.
    Ref<CSymbol> Adopt(Ref<CSymbol> symbol);

    CSymbolArray m_members;
    std::optional<Rect> m_gatheredSpace;  // the coordinate space as AddSymbol last made it
};

}  // namespace ledgrove
