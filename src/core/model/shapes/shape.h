// The shape: a graphic with texts, a note, links and a number, to which connectors attach.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/numbering/number_counters.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/shapes/shape_effects.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

class CFormFit;
class CObjectRecordList;
class CShapeClass;
class CShapeLabel;
class CShapeLabelList;
class CShapeNumber;
enum class ShapeClassFlag : std::uint32_t;
enum class LineEnd : std::int32_t;
enum class RecordUndo : bool;

/// Stored whole.
enum class LaneFlag : std::uint32_t {
    InLane = 0x1,
    Stretched = 0x2,         ///< Reaches to a second lane.
    StretchSuspended = 0x8,  ///< The stretch is not applied to the position.
};

/// Files and automation hold these numbers.
enum class ShapeTransform : std::int32_t { Rotate90 = 1, Rotate270 = 3, FlipVertical = 4, FlipHorizontal = 8 };

/// Turns or mirrors about the centre.
[[nodiscard]] CPosition2D TransformPosition(CPosition2D position, ShapeTransform operation);

/// Where an older document puts the number of a shape.
enum class OldNumberPlacement : std::uint16_t { Centre = 0, Left = 1, Right = 2, Hidden = 3 };

/// A place where a line can end on a shape.
struct ConnectPoint {
    Point page;
    Point frame;        ///< In thousandths of the shape's frame.
    bool isClassPoint;  ///< One of the class's connect points, as opposed to any point of the outline.
};

class CShape final : public CDiagramObject {
public:
    /// A shape without class, size or text. `CChart::DrawShape` makes a whole one.
    CShape();
    ~CShape() override;

    [[nodiscard]] bool HasCapability(Capability capability) const override;
    void SetChart(CChart& chart, bool loading) override;
    void RemoveFromChart(bool forGood) override;

    // Class and graphic

    [[nodiscard]] CShapeClass* GetShapeClass() const { return m_shapeClass.Get(); }
    void SetShapeClass(CShapeClass* shapeClass);

    /// The shape's own graphic, else that of its class.
    [[nodiscard]] CSymbol* GetSymbol() const override;
    [[nodiscard]] CSymbol* GetOwnSymbol() const { return m_symbol.Get(); }
    void SetSymbol(Ref<CSymbol> symbol);
    void ReleaseSymbol();
    [[nodiscard]] bool HasPolyGeometry() const;

    /// How the graphic is fitted into the frame; null for plain scaling.
    [[nodiscard]] const CFormFit* GetFormFit() const { return m_formFit.get(); }
    void SetFormFit(const CFormFit& formFit);

    // Options; all but the first are those of the class.

    [[nodiscard]] bool UsesDefaultAttributes() const { return !HasOption(ObjectOption::KeepOwnAttributes); }
    void SetUseDefaultAttributes(bool use) { SetOption(ObjectOption::KeepOwnAttributes, !use); }
    /// Keeps the aspect ratio: an option of the shape and of its class at once.
    void SetOption1(bool on);
    [[nodiscard]] bool GetUseLinkIndicator() const;
    void SetUseLinkIndicator(bool use);
    [[nodiscard]] bool GetAllowNumber() const;
    void SetAllowNumber(bool allow);
    /// Whether connectors are routed around the shape.
    [[nodiscard]] bool GetAvoidMe() const;
    void SetAvoidMe(bool avoid);

    // Attributes and effects

    void GetAttributes(CAttributeSet& attributes) const override;
    void SetAttributes(const CAttributeSet& attributes) override;
    /// Those set on the shape itself, over its graphic's.
    [[nodiscard]] const CAttributeSet& GetOwnAttributes() const { return m_attributes; }
    void ReplaceOwnAttributes(const CAttributeSet& attributes);
    void CopyAttributesTo(CAttributeSet& attributes) const;
    /// 1 is hollow, 2 solid, and any other number a pattern.
    void SetOldFillPattern(std::int32_t pattern);

    [[nodiscard]] const CShapeEffects& GetEffects() const { return m_effects; }
    void SetEffects(const CShapeEffects& effects);

    // Geometry

    [[nodiscard]] CPosition2D GetPosition() const override;
    [[nodiscard]] CPosition2D GetRawPosition() const override { return m_position; }
    /// Also holds the connect points that lie outside the position.
    [[nodiscard]] CPosition2D GetFramePosition() const override;
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    void Offset(int dx, int dy) override;
    void Transform(ShapeTransform operation);
    [[nodiscard]] std::optional<CPolyGeometry> GetGeometry() const override;
    [[nodiscard]] HitResult HitTest(Point point) const override;

    [[nodiscard]] std::vector<Point> GetHandles() const override;
    [[nodiscard]] HandleType GetHandleType(int /*index*/) const override { return HandleType::ShapeHandle; }
    /// Handles of the shape's own, in thousandths of the frame, whose meaning is up to a script.
    [[nodiscard]] const std::vector<Point>& GetControlPoints() const { return m_controlPoints; }
    void SetControlPoints(std::vector<Point> points);
    /// The control points on the page.
    [[nodiscard]] std::vector<Point> GetSnapPoints() const override;
    void OnMouse(Point point, int handle, DragPhase phase) override;

    // Connections

    [[nodiscard]] Flags<ConnectPointKind> GetConnectionOptions() const { return m_connectionOptions; }
    void SetConnectionOptions(Flags<ConnectPointKind> options) { m_connectionOptions = options; }
    [[nodiscard]] int GetConnectPointCount() const;
    [[nodiscard]] std::vector<Point> GetConnectPoints(Flags<ConnectPointKind> kinds) const override;
    /// The class's connect point near a point of a side, else the outline there. Nothing for `Side::Any`.
    [[nodiscard]] std::optional<ConnectPoint> FindConnectPoint(Point target, Side side) const;
    [[nodiscard]] std::optional<ConnectPoint> FindConnectPointAtSide(Side side) const;
    [[nodiscard]] bool IsAttachKindSupported(AttachKind kind) const override;
    [[nodiscard]] std::optional<Point> GetAttachPosition(const CAttachPoint& point) const override;
    void GetAttachPoint(CAttachPair& pair, const CDiagramObject& attached) const override;
    void AddRouteObstacles(std::vector<Rect>& obstacles) const override;
    void FollowCarrier(CConnection& connection) override;

    /// Each adds to the set the lines that end on the shape with that end.
    void GetLinesAtEnd(CObjectSet& lines, LineEnd end) const;
    void GetOutgoingLines(CObjectSet& lines) const;
    void GetIncomingLines(CObjectSet& lines) const;

    // Drawing

    void Draw(CDrawInfo& drawInfo) override;
    void DrawTrackingOutline(CDrawInfo& drawInfo, const CPosition2D& position) const override;
    [[nodiscard]] Rect GetDrawBounds() const override;
    /// The chart's marks for a link and a note, as far as the shape has them; with `useDefaults`, stock marks where the
    /// chart has none.
    [[nodiscard]] std::string BuildIndicatorText(bool useDefaults) const;
    void Recalc() override;
    void Refresh() override;
    void BeginUpdate() override;
    void EndUpdate() override;

    // Text

    [[nodiscard]] int GetTextCount() const override;
    [[nodiscard]] CRichText* GetTextArea(int index) const override;
    void SetTextArea(std::unique_ptr<CRichText> text, int index) override;
    void RemoveTextArea(int index) override;
    /// The reverse of `RemoveTextArea`: the later texts move up.
    void InsertTextArea(std::unique_ptr<CRichText> text, int index);
    void InitDefaultText(int index) override;
    [[nodiscard]] CTextAreas* GetTextAreas() override { return FindTextAreas(); }
    [[nodiscard]] std::optional<int> HitTestTextArea(Point point) const override;
    /// Null while those of the class apply.
    [[nodiscard]] CTextAreas* GetOwnTextAreas() const { return m_textAreas.get(); }
    /// Own areas start as a copy of the class's.
    void SetOwnTextAreas(bool own);

    void SetText(int area, std::string_view text, bool asEdit) override;
    void SetCharFormat(const CFontStyle& style, int area) override;
    void GetCharFormat(CFontStyle& style, int area) const override;
    bool UpdateFields(std::optional<TextFieldKind> kind) override;

    // Note, links and named records

    [[nodiscard]] CRichText* GetNote() const override { return m_note.get(); }
    /// Installs a note, or none, and hands back the one it replaces.
    std::unique_ptr<CRichText> SetNote(std::unique_ptr<CRichText> note);
    [[nodiscard]] bool GetPrintNote() const { return m_printNote; }
    void SetPrintNote(bool print) { m_printNote = print; }

    using CDiagramObject::GetLinks;
    /// Made on first use: most shapes have none.
    [[nodiscard]] CLinkArray* GetLinks() override;
    [[nodiscard]] const CLinkArray* FindLinks() const override { return m_links.get(); }
    [[nodiscard]] CLink* GetDefaultLink() const;

    /// Made on first use.
    [[nodiscard]] CObjectRecordList& GetRecordList();
    [[nodiscard]] CObjectRecordList* FindRecordList() const { return m_records.get(); }
    [[nodiscard]] bool HasRecords() const;

    /// Of the snap sheet that the shape belongs to.
    [[nodiscard]] const std::optional<std::string>& GetSnapSheetName() const;
    void SetSnapSheetName(std::optional<std::string> name);

    // Interaction

    void OnDoubleClick(CView* view) override;
    void Launch(CView* view, unsigned keys, Point point) override;
    /// Replaces the shape by a text block with its picture and first text, as one undo step. Null when refused.
    CTextBlock* ConvertToGraphic();

    // Lanes. The stored position is relative to the first lane, so that a shape moves with its lane.

    [[nodiscard]] Flags<LaneFlag> GetLaneFlags() const { return m_laneFlags; }
    void SetLaneFlags(Flags<LaneFlag> flags);
    [[nodiscard]] CDepartment* GetDepartment() const;
    void SetDepartment(CDepartment* lane);
    [[nodiscard]] CDepartment* GetSecondDepartment() const;
    void SetSecondDepartment(CDepartment* lane);
    /// The last lane that the shape reaches.
    [[nodiscard]] CDepartment* GetCurrentDepartment() const;
    void SetUseSecondDepartment(bool use, bool clearNames);
    /// Of the shape's far corner from the second lane's origin.
    [[nodiscard]] Point GetSecondDepartmentOffset() const;
    void SetSecondDepartmentOffset(Point offset);

    /// The lanes that the shape passes without taking part in them.
    [[nodiscard]] const std::vector<std::string>& GetDepartmentNames() const;
    void SetDepartmentNames(std::vector<std::string> names);
    void AddDepartmentName(std::string_view name);
    bool RemoveDepartmentName(std::string_view name);
    [[nodiscard]] bool HasDepartmentName(std::string_view name) const;
    /// From the first lane through the second, or through the last one when the second does not follow.
    [[nodiscard]] std::vector<CDepartment*> GetSpannedDepartments() const;
    /// The lanes that it does take part in.
    [[nodiscard]] std::vector<std::string> GetActiveDepartmentNames() const;

    // Number and labels

    [[nodiscard]] const NumberCounters& GetNumberValue() const { return m_number; }
    void SetNumberValue(NumberCounters counters);
    [[nodiscard]] CShapeNumber GetNumberFormat() const;
    [[nodiscard]] std::string FormatNumber() const;
    [[nodiscard]] bool IsNumberShown() const;
    void SetNumberShown(bool show, RecordUndo recordUndo);
    void SetNumberFromText(std::string_view text, bool shown);
    void SetNumberPlacement(OldNumberPlacement placement);

    /// All labels, not only the number's; made on first use.
    [[nodiscard]] CShapeLabelList& GetNumberTextItems();
    [[nodiscard]] CShapeLabelList* FindNumberTextItems() const { return m_labels.get(); }
    /// The label that shows the number, or null.
    [[nodiscard]] CShapeLabel* GetNumberTextItem() const;

    // Records

    void Write(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override;
    void AfterOldRead(CMemoryArchive& ar) override;
    [[nodiscard]] CObjectRef Clone() const override;

    /// Gives a shape that was read the lanes that its records name, once the lanes of its chart are there.
    void ResolveDepartments(CMemoryArchive& ar, const CChart& chart);
    /// The frame of the versions before 7, in 1/320 inch: around the bounds, the text areas and the connect points.
    [[nodiscard]] Rect GetOldBounds() const;

private:
    [[nodiscard]] CTextAreas* FindTextAreas() const;
    [[nodiscard]] std::span<const Point> GetClassConnectPoints() const;
    [[nodiscard]] Point FindOutlinePoint(Point target, Side side) const;
    [[nodiscard]] CDepartment* GetStretchLane() const;
    [[nodiscard]] bool HasClassFlag(ShapeClassFlag flag) const;
    void SetClassFlag(ShapeClassFlag flag, bool on);
    [[nodiscard]] bool HasAnyText() const;
    [[nodiscard]] bool HasAnyTextField() const;

    void WriteOldLook(CMemoryArchive& ar) const;
    void WriteOldTextAndSymbol(CMemoryArchive& ar) const;
    void WriteNote(CMemoryArchive& ar) const;
    void WriteShadow(CMemoryArchive& ar) const;
    void WriteTexts(CMemoryArchive& ar) const;
    void WriteLanes(CMemoryArchive& ar) const;
    void WriteOwnParts(CMemoryArchive& ar) const;
    void ReadClassGuid(CMemoryArchive& ar);
    bool ReadTextRecord(CMemoryArchive& ar);
    bool ReadLaneRecord(CMemoryArchive& ar);
    bool ReadOldLookRecord(CMemoryArchive& ar);

    /// What few shapes have: the lanes beyond the flags, and the snap sheet. Made when one of them is first set.
    struct Placement {
        CObjectRef firstLane;
        CObjectRef secondLane;
        Point secondLaneOffset{};
        std::vector<std::string> skippedLanes;
        std::optional<std::string> snapSheetName;
    };
    Placement& EditPlacement();

    CPosition2D m_position;
    Ref<CShapeClass> m_shapeClass;
    Ref<CSymbol> m_symbol;
    std::unique_ptr<CFormFit> m_formFit;
    CAttributeSet m_attributes;
    CShapeEffects m_effects;
    std::vector<Point> m_controlPoints;
    Flags<ConnectPointKind> m_connectionOptions{ConnectPointKind::ClassPoints, ConnectPointKind::Outline};

    std::unique_ptr<CTextAreas> m_textAreas;
    std::vector<std::unique_ptr<CRichText>> m_texts;  ///< By area; null for an area without text.
    std::unique_ptr<CRichText> m_note;
    bool m_printNote = false;
    Flags<LaneFlag> m_laneFlags;

    std::unique_ptr<CLinkArray> m_links;
    std::unique_ptr<CObjectRecordList> m_records;
    std::unique_ptr<Placement> m_placement;

    NumberCounters m_number;
    std::unique_ptr<CShapeLabelList> m_labels;
};

}  // namespace ledgrove
