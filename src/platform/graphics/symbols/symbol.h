// The base of all symbols: figures with a format that can be drawn into any frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/flags.h"
#include "platform/base/ref.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/geometry.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/form_fit.h"

namespace ledgrove {

class CArchive;
class CDrawInfo;
class CSymbol;
class CSymGroup;
class Outline;
struct SymbolMapping;

using CSymbolArray = std::vector<Ref<CSymbol>>;

enum class SymbolType : std::int32_t {
    Path = 1,
    Curve = 2,  ///< read as a path; no symbol reports it
    Arc = 3,
    Ellipse = 4,
    Rectangle = 5,
    Group = 7,
    Bitmap = 9,
    Paths = 10,
    Text = 11,
    Metafile = 13,
};

enum class SymbolQuery {
    CanUngroup = 2,
    CanDisconnect = 4,
    TakesFill = 5,
    TakesLine = 6,
    CanFormFit = 11,
    EnclosesArea = 15,  ///< it has geometry, and some of that is closed
    CanCombine = 16,    ///< its outline says all about it
};

/// What a symbol keeps of its own format when its group is formatted or it is drawn with other attributes.
enum class Protection : std::uint32_t { Fill = 1, Line = 2 };

/// How a symbol is drawn once.
struct CSymbolDrawInfo {
    /// The frame onto which its coordinate space is mapped; all zero draws it in its own coordinates.
    CPosition2D position{};
    const CFormFit* formFit = nullptr;
    /// Override the symbol's own.
    const CAttributeSet* attributes = nullptr;
    /// When there are any, it is drawn only within these logical rectangles.
    std::span<const Rect> clipRects{};
};

/// What a higher layer hangs on a symbol. It is destroyed with the symbol, and never copied or stored.
class SymbolLink {
public:
    virtual ~SymbolLink() = default;
};

/// A symbol read from the form in which it carries its own frame.
struct CConvertSymbol70 {
    Ref<CSymbol> symbol;
    CPosition2D position;
    CFormFit formFit;
};

/// A symbol's figures lie in its native coordinates, which the members of a group share with the group. The coordinate
/// space is the rectangle of those coordinates that a frame shows; it starts as the box around the figures.
class CSymbol : public RefCounted {
public:
    CSymbol& operator=(const CSymbol&) = delete;
    ~CSymbol() override;

    virtual SymbolType GetType() const = 0;
    virtual bool QuerySymbol(SymbolQuery query) const;
    /// A deep copy that belongs to no group.
    virtual Ref<CSymbol> Duplicate() const = 0;
    bool IsEqual(const CSymbol& other) const;

    CSymGroup* GetParent() const { return m_parent; }
    CSymbol& GetOutermostSymbol();
    SymbolLink* GetLink() const { return m_link.get(); }
    void SetLink(std::unique_ptr<SymbolLink> link) { m_link = std::move(link); }

    // Format. A new symbol has every fill and line attribute: solid white within a black hairline.

    /// For a group, what its members have, ambiguous where they differ.
    virtual CAttributeSet GetAttributes() const { return m_attributes; }
    /// GetAttributes with what `how` overrides.
    CAttributeSet GetAttributesAsDrawn(const CSymbolDrawInfo& how) const {
        return GetEffectiveAttributes(how.attributes);
    }
    /// Takes the unambiguous attributes and keeps its others.
    virtual void SetAttributes(const CAttributeSet& attributes);
    Flags<Protection> GetProtection() const { return m_protection; }
    void SetProtection(Flags<Protection> protection) { m_protection = protection; }

    // Placement.

    const Rect& GetCoordinateSpace() const { return m_space; }
    void SetCoordinateSpace(const Rect& space);
    /// Makes the coordinate space the box around the figures.
    void NormalizeCoordinateSpace() { SetCoordinateSpace(GetNativeGeometricBounds()); }
    Rect GetNativeGeometricBounds() const;
    /// Moves the figures to where `position` shows them, and the coordinate space around them.
    void ApplyPosition(const CPosition2D& position);
    /// Moves the figures and leaves the coordinate space.
    virtual void ApplyTransform(const CXForm2D& transform);
    /// From the fields of the derived class (a box, the points of an arc) to native coordinates.
    const CXForm2D& GetTransform() const { return m_transform; }

    // Geometry. Pictures and texts have none; their outline for hits, edges and effects is their rectangle.

    virtual bool HasGeometry() const { return true; }
    CPolyGeometry GetNativeGeometry() const;
    CPolyGeometry GetActualGeometry(const CPosition2D& position) const;
    /// Only a path takes these; the others return false.
    virtual bool SetNativeGeometry(CPolyGeometry geometry);
    /// Moves a vertex of the first figure, in native coordinates.
    bool SetGeometryPoint(std::size_t index, Point point);
    virtual bool IsClosed() const { return true; }
    /// Closes or opens what can be either.
    virtual void Close(bool closed);
    /// The radius of a rectangle's corners in `position`; 0 for the other symbols.
    virtual std::int32_t GetRounding(const CPosition2D& position) const;
    virtual void SetRounding(const CPosition2D& position, std::int32_t radius);

    /// True within a closed figure, or within `tolerance` of any.
    bool HitTest(Point point, const CPosition2D& position, std::int32_t tolerance) const;
    /// Where a ray from that side of the page, at the x (top, bottom) or y (left, right) given, meets the outline.
    std::optional<std::int32_t> FindEdge(Side side, std::int32_t coordinate, const CPosition2D& position) const;
    /// The area that drawing touches, arrowheads included. A negative `lineWidth` means the symbol's own.
    Rect CalcVisibleBounds(const CPosition2D& position, std::int32_t lineWidth = -1) const;
    Rect CalcVisibleBounds(const CSymbolDrawInfo& how) const;
    /// The figures on the page.
    Outline GetOutline(const CSymbolDrawInfo& how) const;

    // Taking apart. The pieces lie in this symbol's native coordinates, each with a coordinate space of its own.

    /// A group gives up its members and is left empty; a metafile gives the figures it draws; others give nothing.
    virtual CSymbolArray Ungroup() { return {}; }
    /// A path for each figure, with this symbol's format.
    virtual CSymbolArray Disconnect() const;
    /// The pieces into which the line `cutter` parts it; a copy alone when it parts nothing.
    virtual CSymbolArray Slice(const CPolyGeometry& cutter) const;

    // Drawing.

    void Draw(CDrawInfo& info, const CSymbolDrawInfo& how) const;
    void DrawInNativeCoordinateSpace(CDrawInfo& info) const { Draw(info, {}); }
    /// The outline alone, with the pen and the raster mode that the context has.
    void DrawWireframe(CDrawInfo& info, const CPosition2D& position) const;

    // Storage. Reading throws CArchiveException for anything that is not a sound symbol.

    void Write(CArchive& ar) const;
    static Ref<CSymbol> Read(CArchive& ar);
    /// Reads a symbol that was written after ApplyPosition, and parts it from that position again.
    static CConvertSymbol70 Read70(CArchive& ar);

protected:
    CSymbol();
    CSymbol(const CSymbol& other);

    /// Adds the figures, as `mapping` places native coordinates.
    virtual void Trace(Outline& outline, const SymbolMapping& mapping) const = 0;
    /// The same as editable figures; by default made from what Trace gives.
    virtual CPolyGeometry GetGeometry(const CXForm2D& transform) const;
    /// By default fills and strokes what Trace gives.
    virtual void Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const;
    virtual std::optional<Rect> Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const;
    virtual bool IsHit(PointF point, const SymbolMapping& mapping, double tolerance) const;
    /// `other` is of the same class.
    virtual bool HasEqualContent(const CSymbol& other) const = 0;
    virtual void WriteContent(CArchive& ar, int depth) const = 0;
    virtual void ReadContent(CArchive& ar, int depth) = 0;

    Outline TraceFitted(const SymbolMapping& mapping) const;
    CAttributeSet WithoutProtected(CAttributeSet attributes) const;
    /// The symbol's own attributes with what its protection lets `overrides` change.
    CAttributeSet GetEffectiveAttributes(const CAttributeSet* overrides) const;
    void ResetTransform() { m_transform = {}; }
    /// A path with this symbol's format.
    Ref<CSymbol> MakePiece(CPolyGeometry geometry) const;

private:
    friend class CSymGroup;

    SymbolMapping GetMapping(const CSymbolDrawInfo& how) const;
    CXForm2D GetGradientFrame(const SymbolMapping& mapping) const;
    void WriteNested(CArchive& ar, int depth) const;
    static Ref<CSymbol> ReadNested(CArchive& ar, int depth);

    Rect m_space{};
    CXForm2D m_transform;
    std::optional<CPosition2D> m_appliedPosition;  // by ApplyPosition, while the coordinate space is the one it left
    CAttributeSet m_attributes;
    Flags<Protection> m_protection;
    CSymGroup* m_parent = nullptr;
    std::unique_ptr<SymbolLink> m_link;
};

/// An empty symbol of a type; null for a number that is none.
Ref<CSymbol> CreateSymbol(SymbolType type);

Ref<CSymbol> CreatePolygon(std::span<const Point> points, bool closed);
/// 1 + 3n points.
Ref<CSymbol> CreatePolyBezier(std::span<const Point> bezier, bool closed = false);
/// For a CPolyPoints, pass its ToPolyGeometry.
Ref<CSymbol> CreatePolyShape(CPolyGeometry geometry);
/// A negative radius asks for moderately rounded corners.
Ref<CSymbol> CreateRectangle(const Rect& rect, std::int32_t cornerRadius = 0);
Ref<CSymbol> CreateEllipse(const Rect& box);
/// Counterclockwise, from the ray through `start` to the ray through `end`.
Ref<CSymbol> CreateArc(const Rect& box, Point start, Point end);
Ref<CSymbol> CreateChord(const Rect& box, Point start, Point end);
Ref<CSymbol> CreatePie(const Rect& box, Point start, Point end);
Ref<CSymbol> CreateGroup(const CSymbolArray& members);

/// From a packed device-independent bitmap, which is copied. No bytes give a symbol without an image, damaged ones
/// null.
Ref<CSymbol> CreateBitmapSymbol(std::span<const std::uint8_t> packedDib = {});

/// A metafile stays one picture, or becomes the figures it draws, which can be formatted.
enum class MetafileConversion { Picture, Figures };

/// From the bytes of an old, placeable or enhanced metafile; null for damaged ones. The coordinate space is
/// (0, 0, size); an empty size asks for the metafile's own. Figures take the format of what shows them; with
/// `formattedRecords`, only those drawn by the outline records that it numbers do (from 0 in the order of the bytes,
/// Metafile::FindOutlines), and the other pieces keep the metafile's own.
Ref<CSymbol> CreateFromMetafile(std::span<const std::uint8_t> bytes, Size size,
                                MetafileConversion conversion = MetafileConversion::Picture,
                                std::optional<std::span<const std::int32_t>> formattedRecords = std::nullopt);

}  // namespace ledgrove
