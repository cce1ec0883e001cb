// A department: one swimlane of a chart, with a header box that shows its name.
#pragma once

#include <memory>
#include <string_view>

#include "core/diagramtypes/lanes/department_names.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/attributes/bundles.h"

namespace ledgrove {

class CDepartments;

/// A lane's extent across the lanes.
struct LaneSize {
    int current = kUnitsPerInch * 3 / 2;
    /// What the user last set; fitting the lane to its shapes never goes below it.
    int minimum = kUnitsPerInch * 3 / 2;

    bool operator==(const LaneSize&) const = default;
};

/// Its position is that of its header box, and its attributes are the header's fill.
class CDepartment final : public CDiagramObject {
public:
    /// For reading: a lane without a name.
    CDepartment();
    CDepartment(std::shared_ptr<CDepartmentName> name, DepartmentKind kind);
    ~CDepartment() override;

    DepartmentKind GetKind() const { return m_kind; }
    /// Null while it is in no list of departments.
    CDepartments* GetOwner() const { return m_owner; }
    bool HasCapability(Capability capability) const override;
    void RemoveFromChart(bool forGood) override;

    // Name (department_rename.cpp). It is not the object's name of `CDiagramObject`.

    const std::string& GetName() const;
    const std::shared_ptr<CDepartmentName>& GetNameEntry() const { return m_name; }
    /// No undo and no event.
    void SetNameEntry(std::shared_ptr<CDepartmentName> name);
    /// When other departments share the name, asks whether they all get the new one, unless `noPrompt` is set.
    void Rename(std::string_view newName, bool undoable, bool noPrompt);

    // Geometry.

    LaneSize GetSize() const { return m_size; }
    /// No undo; the later lanes move with it.
    void SetSize(LaneSize size);
    CPosition2D GetPosition() const override;
    /// Resizes the lane, and the header strip of all lanes.
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    void Offset(int, int) override {}
    std::unique_ptr<CGeometryMemento> SaveGeometry() const override;
    void RestoreGeometry(const CGeometryMemento& memento) override;
    Rect GetHeaderBox() const;
    /// The lane's body, without its headers.
    Rect GetLaneRect() const;
    /// The whole lane, headers included.
    Rect GetStrip() const;
    /// The point to which the stored positions of the lane's shapes are relative.
    Point GetOrigin() const;
    /// The department of the same kind after this one in display order, or null.
    CDepartment* GetNextLane() const;
    /// Reaches to the end of the last lane, because the later lanes move when this one changes.
    Rect GetDrawBounds() const override;
    std::vector<Point> GetHandles() const override;
    HitResult HitTest(Point point) const override;

    // Look.

    void Draw(CDrawInfo& info) override;
    void Recalc() override;
    void GetAttributes(CAttributeSet& attributes) const override;
    void SetAttributes(const CAttributeSet& attributes) override;
    CAttributeSet GetLaneFill() const;
    void SetLaneFill(const CAttributeSet& attributes);

    // The header text, which follows the name.

    int GetTextCount() const override { return 1; }
    CRichText* GetTextArea(int) const override { return m_text.get(); }
    void SetTextArea(std::unique_ptr<CRichText> text, int index) override;
    void InitDefaultText(int index) override;
    CTextAreas* GetTextAreas() override;
    std::optional<int> HitTestTextArea(Point point) const override;
    void SetText(int area, std::string_view text, bool asEdit) override;
    void SetCharFormat(const CFontStyle& style, int area) override;
    void GetCharFormat(CFontStyle& style, int area) const override;

    void Write(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;

private:
    friend class CDepartments;

    void ShowNameInHeader();
    void DrawHeader(CDrawInfo& info, const Rect& box) const;
    /// The part of the lane between two places along it.
    Rect GetPart(int alongStart, int alongEnd) const;

    DepartmentKind m_kind = DepartmentKind::Lane;
    std::shared_ptr<CDepartmentName> m_name;
    LaneSize m_size;
    CFillBundle m_headerFill;
    CFillBundle m_laneFill;
    std::unique_ptr<CTextAreas> m_textAreas;
    std::unique_ptr<CRichText> m_text;

    // Kept by the owner.
    CDepartments* m_owner = nullptr;
    int m_offset = 0;
    int m_displayIndex = -1;
    /// Where the origin was when the layers' indexes, and the lines, last followed it.
    std::optional<Point> m_indexedOrigin;
    std::optional<Point> m_laidOutOrigin;
};

}  // namespace ledgrove
