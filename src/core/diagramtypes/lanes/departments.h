// The swimlanes of a chart: their order, their common layout, and which lanes each shape belongs to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/diagramtypes/lanes/department_names.h"
#include "core/model/layers/object_list.h"
#include "core/model/page/page_bands.h"
#include "platform/base/flags.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CArchiveEx;
class CChart;
class CDepartment;
class CDrawInfo;
class CObjectSet;
class CPosition2D;
class CShape;
class LaneMembers;
struct LaneSize;
struct OlderSwimlanes;

/// Vertical lanes are columns with their headers on top; horizontal ones are rows with their headers at the left.
enum class LaneOrientation : std::int32_t { Vertical = 0, Horizontal = 1 };

enum class LaneHeader : std::uint32_t {
    AtStart = 1,
    AtEnd = 2,
    /// No header boxes: the lanes are not drawn and no strip is kept free.
    Hidden = 4,
};

/// The values that all lanes share. "Along" is the direction in which the lanes run.
struct LaneLayout {
    static constexpr int kMinimumLength = 10000;

    LaneOrientation orientation = LaneOrientation::Horizontal;
    /// Header strips included.
    int length = kMinimumLength;
    int headerWidth = kUnitsPerInch * 3 / 4;
    Flags<LaneHeader> headers = LaneHeader::AtStart;
    /// The header strips are repeated on every page.
    bool pageHeaders = false;
    /// The space kept after the farthest shape: across a lane, and along the lanes.
    int laneMargin = kUnitsPerInch / 4;
    int endMargin = kUnitsPerInch / 4;
    bool secondStripOn = false;
    int secondStripWidth = 0;

    bool operator==(const LaneLayout&) const = default;
};

struct LaneFormats {
    static constexpr CLineBundle kDefaultLine{.color = kWindowTextColor, .width = 1, .source = {}, .dest = {}};

    CFillBundle area{{.kind = FillKind::None, .gradient = {}}, kWindowTextColor, kWindowTextColor};
    CLineBundle frame = kDefaultLine;
    CLineBundle headerDivider = kDefaultLine;
    CLineBundle laneDivider = kDefaultLine;

    bool operator==(const LaneFormats&) const = default;
};

/// The formats as attribute sets.
struct LaneFormatSets {
    CAttributeSet areaAndFrame;
    CAttributeSet headerDivider;
    CAttributeSet laneDivider;
};

/// The list holds the lanes from the last displayed (the head) to the first, then the departments of the second kind.
/// An index counts lanes in display order. Edits expect an open transaction and record themselves for undo, unless they
/// say otherwise.
class CDepartments final : public CObjectList {
public:
    /// Without a chart the object only carries lanes that are being transferred.
    explicit CDepartments(CChart* chart);
    ~CDepartments() override;

    CChart* GetChart() const { return m_chart; }
    /// The layer on which the lanes are drawn and walked.
    int GetLayerIndex() const override { return m_layerIndex; }
    void SetLayerIndex(int index) { m_layerIndex = index; }
    /// The chart shows lanes. They switch on with the first lane and off with the last.
    bool IsEnabled() const { return m_enabled; }
    /// Switching on puts every shape and text block into the first lane.
    void SetEnabled(bool enabled);

    // The lanes (departments.cpp).

    /// In display order.
    const std::vector<CDepartment*>& GetLanes() const;
    int GetLaneCount() const { return static_cast<int>(GetLanes().size()); }
    /// Null for an index out of range.
    CDepartment* GetAt(int index) const;
    CDepartment* GetFirstLane() const { return GetAt(0); }
    CDepartment* GetLastLane() const { return GetAt(GetLaneCount() - 1); }
    /// The departments of one kind in display order: for lanes, `GetLanes`. Those of the second kind lie before the
    /// first lane across the lanes, and follow each other in the same direction.
    const std::vector<CDepartment*>& GetDepartmentsOfKind(DepartmentKind kind) const;
    std::optional<int> IndexOf(const CDepartment& lane) const;
    CDepartment* FindById(std::uint32_t id) const;
    CDepartment* FindByName(std::string_view name) const;

    /// Makes a department and adds it to the chart; an index that names no lane appends.
    CDepartment& InsertDepartment(int index, std::string_view name, DepartmentKind kind = DepartmentKind::Lane);
    CDepartment& AppendDepartment(std::string_view name, DepartmentKind kind = DepartmentKind::Lane);
    /// Links a department that was read as the first lane, so that adding in list order restores the order.
    void AddDepartment(CDepartment& department);
    /// Links a department after another in list order, or as the head, and switches the lanes on. Neither of these
    /// two adds it to the chart.
    void AddDepartmentAt(CDepartment& department, CDepartment* after);
    /// Deletes the lane with what lies in it, as one undoable step.
    void DeleteDepartment(CDepartment& department);
    bool DeleteByName(std::string_view name);
    bool DeleteById(std::uint32_t id);
    /// Later in display order, or earlier for a negative count; stops at either end. True when the lane moved.
    bool MoveById(std::uint32_t id, int steps);
    /// Without `other` the lane becomes the last. A department moves only among those of its own kind, so one of the
    /// second kind never takes a lane's place.
    void MoveBefore(CDepartment& lane, CDepartment* other);
    void MoveAfter(CDepartment& lane, CDepartment& other);

    // Layout and formats (departments_layout.cpp).

    const LaneLayout& GetLayout() const { return m_layout; }
    /// Lengths are brought into range.
    void SetLayout(const LaneLayout& layout);
    bool IsHorizontal() const { return m_layout.orientation != LaneOrientation::Vertical; }
    void SetHeaderFlags(Flags<LaneHeader> headers);
    void SetPageOption(bool pageHeaders);
    /// The length changes by as much as the width. An undoable change opens a transaction of its own.
    void SetHeaderWidth(int width, bool undoable);
    /// From the farthest extent of the drawing along the lanes, end margin included.
    void SetLaneLength(int extent);
    /// The size given to lanes that still have the previous default when it changes; 0 until one is set.
    int GetDefaultLaneSize() const { return m_defaultLaneSize; }
    /// Lanes that still have the previous default size take the new one.
    void SetDefaultLaneSize(int size);
    /// Gives every lane the size that its shapes need, and at least its minimum.
    void FitLanes();
    /// Removes all departments and takes the other's layout and formats.
    void CopyFrom(const CDepartments& other);

    /// The rectangle of all lanes, headers included.
    Rect GetArea() const;
    /// Where the department starts across the lanes.
    int GetOffset(const CDepartment& department) const;
    /// Whether the header strip lies at the far end alone.
    bool HasHeadersAtEndOnly() const;
    /// The sizes of all departments together.
    int GetTotalSize() const;
    /// The width of the header strips, on the sides where they lie.
    Margins GetHeaderMargins() const;
    /// The number of printable pages that the length spans.
    int GetPageCount() const;
    /// The rectangle of the given ranges along and across the lanes.
    Rect MakeRect(int alongStart, int alongEnd, int acrossStart, int acrossEnd) const;
    Point MakePoint(int along, int across) const {
        return IsHorizontal() ? Point{along, across} : Point{across, along};
    }
    int Along(Point point) const { return IsHorizontal() ? point.x : point.y; }
    int Across(Point point) const { return IsHorizontal() ? point.y : point.x; }

    const LaneFormats& GetFormatBundles() const { return m_formats; }
    void SetFormatBundles(const LaneFormats& formats);
    LaneFormatSets GetFormats() const;
    /// The frame line and the area fill.
    void SetHeaderFormat(const CAttributeSet& attributes);
    void SetHeaderDividerFormat(const CAttributeSet& attributes);
    void SetLaneDividerFormat(const CAttributeSet& attributes);

    void Draw(CDrawInfo& info);
    /// Without a rectangle, the whole area.
    void Invalidate(const std::optional<Rect>& rect = {});

    /// Nothing is written while the lanes are off. The departments are stored among the chart's objects.
    void Write(CArchiveEx& ar) const;
    void Read(CArchiveEx& ar);
    /// Replaces the lanes by those of an older sheet. True when there are any.
    bool ReadOlderFormat(const OlderSwimlanes& swimlanes);

    // Membership (departments_membership.cpp).

    /// The shapes that reach into a second lane.
    std::vector<CShape*> FindSpanningShapes() const;
    /// A point on the border between two lanes belongs to the later one.
    CDepartment* LaneAt(Point point) const;
    /// The same search among the departments of the given kind.
    CDepartment* DepartmentAt(Point point, DepartmentKind kind) const;
    /// Moves the position out of the header strip. False when it lies wholly before the lanes.
    bool ClampIntoLanes(CPosition2D& position) const;
    bool IsClearOfHeader(const Rect& rect) const;
    /// Puts a shape or text block into the lanes it lies in; an interactive move into another lane asks the user.
    /// False when the object lies before the lanes.
    bool UpdateShapeDepartments(CDiagramObject& object, bool interactive = false);
    /// Answers what must be deleted with the lane, and moves the shapes that span it to other lanes.
    CObjectSet CollectLaneContents(CDepartment& lane, const CObjectSet& beingDeleted);
    /// The lane is about to go: what is still in it stays where it is on the page, and finds a lane at the next layout.
    void ReleaseObjects(const CDepartment& lane);
    /// The lane that takes the place of `lane` for a shape that spans several.
    CDepartment* FindReplacementLane(const CShape& shape, const CDepartment& lane,
                                     const CObjectSet& beingDeleted) const;

    // Kept in step by the chart, its layers and the lanes.

    /// An object of the chart may have moved or changed lanes.
    void NoteObjectChanged(CDiagramObject& object);
    void NoteObjectRemoved(CDiagramObject& object);
    /// A lane's size or place, or the layout, has changed.
    void NoteGeometryChanged();
    /// Tells the layers of the objects that have moved with their lanes.
    void NoteMovedObjects();
    /// Marks dirty the objects of the lanes that moved since the last call, so that their lines follow.
    void InvalidateMovedObjects();
    /// Switches the lanes on and leaves every object where it is.
    void SwitchOnAsTheyAre();
    /// The lanes and their objects have been read, and stand as they should.
    void SettleAfterRead();

private:
    friend class CDepartmentOrderUndo;
    friend class CDefaultLaneSizeUndo;

    void OnAdded(CDiagramObject& object) override;
    void OnRemoving(CDiagramObject& object) override;
    void UpdateOffsets() const;
    void RemoveAllDepartments();
    /// Gives the lane the display place before `other`, or the last.
    void Relink(CDepartment& lane, CDepartment* other);
    void PutEverythingIntoFirstLane();
    /// Shapes that skip a neighbour of the new lane skip that too.
    void SkipLikeNeighbours(const CDepartment& lane);
    /// Has all lanes repainted and laid out.
    void InvalidateLanes();
    void Resize(CDepartment& lane, const LaneSize& size);
    int GetSecondStripExtent() const;
    int GetPrintableExtent() const;
    CDepartment* LaneAtOrLast(Point point) const;
    bool UpdateShape(CShape& shape, bool interactive);
    /// Lets a spanning shape start or end in another of its lanes. False when it has to go with the lane.
    bool MoveOutOfLane(CShape& shape, const CDepartment& lane, const CObjectSet& beingDeleted);

    CChart* m_chart;
    int m_layerIndex = 0;
    bool m_enabled = false;
    int m_defaultLaneSize = 0;
    LaneLayout m_layout;
    LaneFormats m_formats;
    std::unique_ptr<LaneMembers> m_members;

    bool m_layersKnowGeometry = true;

    mutable bool m_offsetsValid = false;
    mutable std::vector<CDepartment*> m_lanes;
    mutable std::vector<CDepartment*> m_secondKind;
    mutable int m_totalSize = 0;
};

}  // namespace ledgrove
