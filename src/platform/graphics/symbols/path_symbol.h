// The symbol of free outlines: polylines, polygons and curves.
#pragma once

#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

// Stores its shape as plain figures, so unlike a symbol that is traced from a box it can take new
// native geometry and be opened or closed. Drawing, comparing and archiving work from that one
// member, together with the transform of the base class.
class CSymPath final : public CSymbol {
public:
    explicit CSymPath(CPolyGeometry geometry = {});

    // Follows the content: two or more figures make Paths, one or none makes Path.
    SymbolType GetType() const override { return m_geometry.size() > 1 ? SymbolType::Paths : SymbolType::Path; }
    bool QuerySymbol(SymbolQuery query) const override;
    Ref<CSymbol> Duplicate() const override;
    bool SetNativeGeometry(CPolyGeometry geometry) override;
    bool IsClosed() const override { return m_geometry.IsClosed(); }
    void Close(bool closed) override { m_geometry.SetClosed(closed); }

private:
    CPolyGeometry GetGeometry(const CXForm2D& transform) const override;
    void Trace(Outline& outline, const SymbolMapping& mapping) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    CPolyGeometry m_geometry;
};

}  // namespace ledgrove
