// A shape class: the graphic, connect points, text areas and size that all shapes of one kind share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/diagramtypes/shapeclasses/shape_class_project.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/flags.h"
#include "platform/base/ref.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CGrovDoc;
class CMemoryArchive;
class CObjectSet;
class CShapeClassList;
class CSymbol;
class CTextAreas;

/// Stored whole: bits without a name here are written back as they were read.
enum class ShapeClassFlag : std::uint32_t {
    KeepAspectRatio = 0x1,  ///< Follows the option of the same name of the class's shapes.
    UsesDefaultFormat = 0x2,
    UseLinkIndicator = 0x20,
    NoNumber = 0x100,
    LinesPassThrough = 0x200,
    Changed = 0x10000000,  ///< The shapes of the class have yet to follow an edit of it.
};

enum class CompareGuid : bool { No, Yes };
enum class ExactPoints : bool { No, Yes };
enum class WithProject : bool { No, Yes };

class CShapeClass final : public RefCounted {
public:
    CShapeClass();
    ~CShapeClass() override;
    CShapeClass(const CShapeClass&) = delete;
    CShapeClass& operator=(const CShapeClass&) = delete;

    [[nodiscard]] const std::string& GetName() const { return m_name; }
    /// Its script project, when it has one live, is named after it from now on.
    void SetName(std::string name);

    /// The class's identity, made on first request.
    [[nodiscard]] const GUID& GetGuid() const;
    void SetGuid(const GUID& guid) { m_guid = guid; }
    void EnsureGuid() const;
    void MakeNewGuid();

    [[nodiscard]] CSymbol* GetSymbol() const { return m_symbol.Get(); }
    void SetSymbol(Ref<CSymbol> symbol);

    /// The size of a new shape.
    [[nodiscard]] Size GetSize() const { return m_size; }
    void SetSize(Size size) { m_size = size; }

    /// In thousandths of the frame.
    [[nodiscard]] const std::vector<Point>& GetConnectPoints() const { return m_connectPoints; }
    void SetConnectPoints(std::vector<Point> points) { m_connectPoints = std::move(points); }
    [[nodiscard]] bool GetConnectPointGrid() const { return m_connectPointGrid; }
    void SetConnectPointGrid(bool snap) { m_connectPointGrid = snap; }

    [[nodiscard]] CTextAreas& GetTextAreas() const { return *m_textAreas; }
    void SetTextAreas(const CTextAreas& areas);

    [[nodiscard]] Flags<ShapeClassFlag> GetFlags() const { return m_flags; }
    void SetFlags(Flags<ShapeClassFlag> flags) { m_flags = flags; }
    void SetFlag(ShapeClassFlag flag, bool on) { m_flags.Set(flag, on); }
    /// Whether shapes of the class take the chart's default fill and line.
    [[nodiscard]] bool UsesDefaultFormat() const { return m_flags.Has(ShapeClassFlag::UsesDefaultFormat); }
    [[nodiscard]] bool IsChanged() const { return m_flags.Has(ShapeClassFlag::Changed); }
    void SetChanged(bool changed) { SetFlag(ShapeClassFlag::Changed, changed); }

    /// How a definition of an older document was turned or mirrored; not stored.
    [[nodiscard]] std::uint16_t GetOldOrientation() const { return m_oldOrientation; }
    void SetOldOrientation(std::uint16_t code) { m_oldOrientation = code; }

    [[nodiscard]] ShapeClassProject& GetProject() { return m_project; }
    [[nodiscard]] const ShapeClassProject& GetProject() const { return m_project; }
    [[nodiscard]] bool HasProject() const { return m_project.exists; }
    /// Has the macro host bring the stored project to life, or let go of it.
    void LoadProject();
    void CloseProject();
    /// For a copy made from the records. Without the source's storage it still has the code text.
    void CarryProjectOf(const CShapeClass& source, WithProject withProject);
    /// What a copy of the class carries of its project: what it carries itself, else the live project as it is now,
    /// else the storage that its document's file holds (empty when it holds none).
    [[nodiscard]] Bytes PackProject() const;

    /// Whoever edits the class hears of changes to its script project.
    void SetChangeCallback(std::function<void(CShapeClass&)> callback) { m_changeCallback = std::move(callback); }
    void NotifyChanged();

    [[nodiscard]] CShapeClassList* GetOwner() const { return m_owner; }
    [[nodiscard]] CGrovDoc* GetOwnerDocument() const;

    /// A use is a shape on a chart or a shown library entry. A class that loses its last use leaves its library, and an
    /// open undo block records that; with its next use it returns.
    void AddUse();
    void ReleaseUse();
    [[nodiscard]] bool IsUnused() const { return m_useCount == 0; }

    /// The shapes of this class on a chart, in drawing order.
    [[nodiscard]] CObjectSet FindShapes(CChart& chart) const;

    [[nodiscard]] bool IsEqual(const CShapeClass& other, CompareGuid compareGuid,
                               ExactPoints exactPoints = ExactPoints::Yes) const;

    /// Gives the target all that is stored of this class, its GUID included.
    void CopyTo(CGrovDoc* document, CShapeClass& target, WithProject withProject) const;
    /// A copy with an identity of its own.
    [[nodiscard]] Ref<CShapeClass> Clone(CGrovDoc* document, WithProject withProject) const;

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

private:
    friend class CShapeClassList;

    bool ReadRecord(CMemoryArchive& ar);

    std::string m_name;
    mutable GUID m_guid{};
    Ref<CSymbol> m_symbol;
    Size m_size{kUnitsPerInch, kUnitsPerInch * 3 / 4};
    std::vector<Point> m_connectPoints;
    std::unique_ptr<CTextAreas> m_textAreas;
    Flags<ShapeClassFlag> m_flags{ShapeClassFlag::UsesDefaultFormat, ShapeClassFlag::UseLinkIndicator};
    std::uint32_t m_storedValue = 0;  ///< Has no meaning here, but is kept for the file.
    std::uint16_t m_oldOrientation = 0;
    bool m_connectPointGrid = false;
    ShapeClassProject m_project;
    std::function<void(CShapeClass&)> m_changeCallback;
    CShapeClassList* m_owner = nullptr;
    int m_useCount = 0;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
