// The connector line: the diagram object that joins two others, or runs free.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/lines/crossovers/crossovers.h"
#include "core/lines/geometry/paths.h"
#include "core/lines/line_extra.h"
#include "core/lines/line_types.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/point_list.h"

namespace ledgrove {

class CLayer;
class OffPageMarkers;

/// How a line stands to an object.
enum class LineDirection { Neither = 0, Into = 1, OutOf = 2, Both = 3 };

/// Where a line's path enters and leaves a rectangle, each for the last time. A segment of 0 means nowhere.
struct LineRectCrossing {
    int entrySegment = 0;
    int exitSegment = 0;
    Side entrySide = Side::Any;
    Side exitSide = Side::Any;
};

/// How `CLine::ReattachEnds` treats the connected ends.
struct ReattachOptions {
    bool checkEnds = false;  ///< An end that would lie outside its host's bounds stays attached where it was.
    bool setSides = false;   ///< An end takes the side of its host on which it lies.
};

/// Places for `CLine::AttachText` other than a segment number.
inline constexpr int kTextOnLastSegment = 0;
inline constexpr int kTextOnFirstSegment = -1;
inline constexpr int kTextAtDestination = -2;
inline constexpr int kTextAtSource = -3;
inline constexpr int kTextBesideLine = -4;

/// The first point is the source end and the last the destination end. Queries about places use the drawn path, which
/// for a curved line is the flattened curve. Changes are recorded for undo by the caller's transaction, except those of
/// connections, which record themselves.
class CLine final : public CDiagramObject {
public:
    CLine();
    ~CLine() override;

    // The line as a diagram object (line.cpp).

    bool HasCapability(Capability capability) const override;
    bool IsEmpty() const override { return m_route.points.size() < 2; }
    void SetChart(CChart& chart, bool loading) override;
    void RemoveFromChart(bool forGood) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void Recalc() override;
    std::unique_ptr<CGeometryMemento> SaveGeometry() const override;
    void RestoreGeometry(const CGeometryMemento& memento) override;

    // Format (line.cpp).

    const CLineExtra& GetFormat() const { return m_format; }
    void SetFormat(const CLineExtra& format);
    void GetAttributes(CAttributeSet& attributes) const override;
    void SetAttributes(const CAttributeSet& attributes) override;
    /// Takes the other line's routing style and attributes.
    void CopyFormat(const CLine& other);
    bool IsFatLine() const { return m_format.fatLineOn; }
    void SetCrossoverStyle(CrossoverStyle style);
    void SetCrossoverSize(int size);
    /// Does nothing for a curve or a lightning bolt.
    void SetCornerRadius(int radius);
    /// The size itself, or the one that suits this line's pen when the size follows the pen.
    int ResolveArrowSize(int size) const;

    // Points (line_geometry.cpp).

    const CPtsArray& GetPoints() const { return m_route.points; }
    void SetPoints(CPtsArray points);
    /// The drawn path.
    const CPtsArray& GetPolyline() const;
    /// The origin for a line without points.
    Point GetEndPoint(LineEnd end) const;
    Point GetFirstPoint() const { return GetEndPoint(LineEnd::Source); }
    Point GetLastPoint() const { return GetEndPoint(LineEnd::Destination); }
    /// Takes an index or one of the two codes below; an index beyond the points gives the last.
    Point GetPointByCode(int code) const;
    static constexpr int kLastPointCode = 65535;
    static constexpr int kSecondLastPointCode = 65534;
    Segment GetSegmentEnds(int segment) const { return GetSegment(GetPolyline(), segment); }

    /// From 0 at the source to kEndPosition at the destination.
    Point GetPointAtPosition(int position) const;
    Point GetPointAtDistance(const PathOffset& place) const { return PointAtOffset(GetPolyline(), place); }
    PathOffset GetDistanceAndOffset(const Rect& rect, LineEnd from) const {
        return OffsetOfRect(GetPolyline(), rect, from);
    }
    std::optional<NearestPoint> GetNearestPoint(Point point) const { return FindNearestPoint(GetPolyline(), point); }
    /// Nothing when the visible path does not cross the rectangle's border.
    std::optional<LineRectCrossing> IntersectsRect(const Rect& rect) const;

    CPosition2D GetPosition() const override;
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    /// A line is placed or routed, never shifted.
    void Offset(int /*dx*/, int /*dy*/) override {}
    HitResult HitTest(Point point) const override;
    /// The points by which the line is grabbed.
    std::vector<Point> GetSnapPoints() const override;
    /// Its points, each a handle that reshapes it.
    std::vector<Point> GetHandles() const override { return m_route.points; }
    HandleType GetHandleType(int index) const override;

    // Ends (line_ends.cpp).

    /// The side of its object from which an end leaves. A free end has one too.
    Side GetEndSide(LineEnd end) const { return m_route.sides[static_cast<std::size_t>(end)]; }
    void SetEndSide(LineEnd end, Side side) { m_route.sides[static_cast<std::size_t>(end)] = side; }
    CConnection* GetEndConnection(LineEnd end) const;
    /// Null for a free end, and for one that rests on the line itself.
    CDiagramObject* GetConnectedObject(LineEnd end) const;
    /// The point of a connected end is where its host now puts it.
    CLineEndInfo GetEndInfo(LineEnd end) const;
    CLineEndInfo GetSourceConnection() const { return GetEndInfo(LineEnd::Source); }
    CLineEndInfo GetDestinationConnection() const { return GetEndInfo(LineEnd::Destination); }
    LineEnds GetEnds() const { return {GetSourceConnection(), GetDestinationConnection()}; }
    /// Whether each connected end lies where a route to its host ends: at the point that the host gives or, for a
    /// right-angle route, on the point's line of approach a little beside it, where a short jog was taken out.
    bool EndsAtHosts() const;

    /// Drops the end's connection and, when the description names an object, connects the end to that.
    void ConnectEnd(LineEnd end, const CLineEndInfo& info);
    void ConnectSource(const CLineEndInfo& info) { ConnectEnd(LineEnd::Source, info); }
    void ConnectDestination(const CLineEndInfo& info) { ConnectEnd(LineEnd::Destination, info); }
    void ReverseEnds();

    bool StartsAt(const CDiagramObject& object) const { return GetConnectedObject(LineEnd::Source) == &object; }
    bool EndsAt(const CDiagramObject& object) const { return GetConnectedObject(LineEnd::Destination) == &object; }
    /// Judged by which end rests on the object, or by where the arrowheads point.
    LineDirection GetDirectionTo(const CDiagramObject& object, bool byArrowheads) const;
    /// Adds the lines whose source end rests on this one.
    void GetBranchLines(CObjectSet& lines) const;

    // What hangs on the line (line_attachments.cpp).

    bool IsAttachKindSupported(AttachKind kind) const override;
    std::optional<Point> GetAttachPosition(const CAttachPoint& point) const override;
    void GetAttachPoint(CAttachPair& pair, const CDiagramObject& attached) const override;
    void MoveAttachPointTo(const CAttachPoint& /*point*/, Point /*target*/) override {}

    /// The text blocks on the line's segments or beside it, oldest first.
    std::vector<CTextBlock*> GetAttachedTexts() const;
    int GetTextCount() const override { return static_cast<int>(GetAttachedTexts().size()); }
    CTextBlock* GetAttachedText(int index) const;
    std::optional<std::string> GetAttachedTextString(int index) const;
    CTextBlock* GetEndText(LineEnd end) const;
    /// The text of the line's record label.
    std::optional<std::string> GetLabelText() const;
    /// Gives the line a record label with that name, or with that of the source shape's first unused record.
    void SetLabelFromSource(std::optional<std::string_view> recordName = {});
    /// Attaches the text, without moving it, at a segment number or one of the kText places. The distance and the
    /// offset are those of `kTextBesideLine`. False when neither object is on a chart.
    bool AttachText(CTextBlock& text, int place, int distance = 0, int offset = 0);

    // Routing (line_routing.cpp).

    RoutingStyle GetRoutingStyle() const { return m_route.style; }
    /// Leaves the points as they are until the next `UpdateRoute`.
    void SetRoutingStyle(RoutingStyle style);
    /// Turns an automatic style into its edited form; false when it has none.
    bool MarkRouteEdited();
    void ClearRouteEdited();
    BoltOffsets GetStyleParams() const { return m_route.bolt; }
    /// Does nothing unless the line is a lightning bolt.
    void SetStyleParams(BoltOffsets offsets);
    /// By the index of a segment's first point: whether it was placed by hand.
    const SegmentFlags& GetFixedSegments() const { return m_route.fixedSegments; }
    void SetSegmentFixed(int index);
    /// After points were inserted or removed by hand, the marks move with their segments.
    void SetFixedSegments(SegmentFlags fixed) { m_route.fixedSegments = std::move(fixed); }

    /// Computes the points from where the ends now are.
    void UpdateRoute();
    bool UpdateAttached() override;
    /// Takes a caller's route as one edited by hand. One that does not suit the routing style is ignored.
    void SetRoutePoints(CPtsArray points, ReattachOptions options = {});
    /// Connects the connected ends again, at the ends of those points.
    void ReattachEnds(Path points, ReattachOptions options);
    /// Runs on to where the other line ends, and takes over what hangs on it.
    void AppendLine(CLine& other);

    // Crossings (line.cpp). The crossover pass alone adds them.

    /// In order along the line.
    std::span<const CCrossover> GetCrossings() const { return m_crossings; }
    void AddCrossing(const CCrossover& crossing);
    /// Drops the line's crossings, from the other lines too.
    void FreeCrossings();
    /// Drops them, and asks the next crossover pass for new ones.
    void RequestCrossings();

    // Off-page markers (offpage/line_off_page.cpp).

    /// A marked line shows a stub with a marker at each end, and hides the segment between them.
    bool IsOffPageMarked() const { return m_route.offPage.marked; }
    /// Does nothing while the marking is forced.
    void SetOffPageMarked(bool marked);
    bool IsOffPageForced() const { return m_offPageForced; }
    /// Whether the ends lie on different printed pages.
    bool SpansPages() const;
    /// The number of the hidden segment of a marked line.
    std::optional<int> GetOffPageBreak() const;
    /// Marks the line, with that segment hidden.
    void SetOffPageBreak(int segment);
    /// Once either stub is placed by hand, both keep their form and only follow their ends.
    void SetEndPlacedByUser(LineEnd end);
    std::optional<int> GetOffPageNumber() const { return m_offPageNumber; }
    /// For the chart's `COffPageConnectors`.
    void SetOffPageNumber(std::optional<int> number);
    /// Has the markers and their labels made again from the chart's settings.
    void ClearOffPageMarkers();
    /// All zero when the end has no marker.
    Rect GetEndMarkerBounds(LineEnd end) const;

    // Drawing (drawing/line_drawing.cpp).

    void Draw(CDrawInfo& info) override;
    void DrawTrackingOutline(CDrawInfo& info, const CPosition2D& position) const override;
    Rect GetDrawBounds() const override;
    void Invalidate() override;

    // Records (line_records.cpp).

    void Write(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override;

private:
    friend class CLineGeometryMemento;

    struct OffPageState {
        bool marked = false;
        int hiddenSegment = 0;  ///< 0 unless the points are those of two stubs.
        std::array<bool, 2> placedByUser{};

        bool IsPlacedByUser() const { return placedByUser[0] || placedByUser[1]; }
        bool operator==(const OffPageState&) const = default;
    };

    /// All that routing reads or changes, and so all that undoing a move restores.
    struct Route {
        CPtsArray points;
        RoutingStyle style = RoutingStyle::RightAngle;
        std::array<Side, 2> sides{};
        BoltOffsets bolt;
        SegmentFlags fixedSegments;
        OffPageState offPage;

        bool operator==(const Route&) const = default;
    };

    /// The line's own chart, or else the current one.
    CChart* FindChart() const;
    CLayer* GetLayer() const;
    void OnPointsChanged();
    void OnPictureChanged();
    void RemoveCrossingsWith(const CLine& other);
    void MarkCrossoversDirty(const CCrossover& crossing);
    void RefreshSegmentAttachments();
    void RouteBetweenConnections(LineEnds ends);
    void RouteOnLayer(const LineEnds& ends);

    /// Records the line before a calculation that may lay out its stubs again.
    void RecordStubs();
    void TestOffPageState();
    /// Whether an Undo or a Redo is under way on the line's chart.
    bool IsReplaying() const;
    void BuildOffPageMarkers();
    void LeaveOffPageList();
    /// Null unless the line is marked and on a chart.
    const OffPageMarkers* GetMarkers() const;

    /// Null for a line without length.
    CSymbol* GetPathSymbol() const;
    void WriteRefinements(CMemoryArchive& ar) const;
    bool ReadLineRecord(CMemoryArchive& ar, bool oldForm);

    Route m_route;
    CLineExtra m_format;
    bool m_offPageForced = false;
    std::optional<int> m_offPageNumber;
    std::vector<CCrossover> m_crossings;
    bool m_needsRecalc = true;

    // Made on first use after a change.
    mutable CPtsArray m_displayPoints;
    mutable Ref<CSymbol> m_symbol;
    mutable std::optional<Rect> m_drawBounds;
    mutable std::unique_ptr<OffPageMarkers> m_markers;
};

}  // namespace ledgrove
