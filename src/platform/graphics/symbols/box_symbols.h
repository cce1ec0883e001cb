// The symbols that a rectangle defines: rectangles, ellipses and arcs.
#pragma once

#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

/// The box is in native coordinates unless the symbol has been turned or mirrored; GetTransform then leads there.
class CSymBox : public CSymbol {
public:
    const Rect& GetBox() const { return m_box; }
    /// Leaves the coordinate space.
    void SetBox(const Rect& box) { m_box = box; }

    void ApplyTransform(const CXForm2D& transform) override;

protected:
    explicit CSymBox(const Rect& box);

    /// Moves the fields by a transform that only shifts and stretches.
    virtual void Stretch(const CXForm2D& transform);
    /// From the unit square to where `mapping` puts the box.
    CXForm2D GetBoxMapping(const SymbolMapping& mapping) const;

    /// By default the four corners.
    void Trace(Outline& outline, const SymbolMapping& mapping) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

private:
    Rect m_box;
};

/// Its corners stay circular however it is stretched.
class CSymRectangle final : public CSymBox {
public:
    explicit CSymRectangle(const Rect& box = {}, std::int32_t cornerRadius = 0);

    SymbolType GetType() const override { return SymbolType::Rectangle; }
    Ref<CSymbol> Duplicate() const override;
    std::int32_t GetRounding(const CPosition2D& position) const override;
    void SetRounding(const CPosition2D& position, std::int32_t radius) override;

private:
    double GetRadiusScale(const CPosition2D& position) const;
    void Stretch(const CXForm2D& transform) override;
    void Trace(Outline& outline, const SymbolMapping& mapping) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    std::int32_t m_radius;  // in the units of the box
};

class CSymEllipse final : public CSymBox {
public:
    explicit CSymEllipse(const Rect& box = {}) : CSymBox{box} {}

    SymbolType GetType() const override { return SymbolType::Ellipse; }
    Ref<CSymbol> Duplicate() const override;

private:
    void Trace(Outline& outline, const SymbolMapping& mapping) const override;
};

enum class ArcKind : std::int32_t { Open = 0, Chord = 1, Pie = 2 };

/// A part of the ellipse in the box, counterclockwise from the ray through the start to the ray through the end.
class CSymArc final : public CSymBox {
public:
    explicit CSymArc(ArcKind kind = ArcKind::Open, const Rect& box = {}, Point start = {}, Point end = {});

    ArcKind GetKind() const { return m_kind; }
    void SetKind(ArcKind kind) { m_kind = kind; }
    Point GetStart() const { return m_start; }
    void SetStart(Point start) { m_start = start; }
    Point GetEnd() const { return m_end; }
    void SetEnd(Point end) { m_end = end; }

    SymbolType GetType() const override { return SymbolType::Arc; }
    Ref<CSymbol> Duplicate() const override;
    bool IsClosed() const override { return m_kind != ArcKind::Open; }
    void Close(bool closed) override;

private:
    void Stretch(const CXForm2D& transform) override;
    void Trace(Outline& outline, const SymbolMapping& mapping) const override;
    bool HasEqualContent(const CSymbol& other) const override;
    void WriteContent(CArchive& ar, int depth) const override;
    void ReadContent(CArchive& ar, int depth) override;

    ArcKind m_kind;
    Point m_start;
    Point m_end;
};

}  // namespace ledgrove
