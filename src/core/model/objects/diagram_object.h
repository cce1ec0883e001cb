// The base of everything that can stand on a chart, and the operations through which any kind is handled.
#pragma once

#include "core/model/objects/object_types.h"
#include "core/ports/wrapper_link.h"
#include "platform/graphics/geometry/primitives.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/container/small_vector.hpp>

namespace ledgrove {

class CAttachPoint;
class CAttributeSet;
class CChart;
class CConnection;
class CDepartment;
class CDrawInfo;
class CEntity;
class CEventScript;
class CFontStyle;
class CGeometryMemento;
class CGroup;
class CGrovDoc;
class CLine;
class CLink;
class CLinkArray;
class CMemoryArchive;
class CObjectList;
class CObjectSet;
class COleObject;
class CPolyGeometry;
class CPropertyLists;
class CRichText;
class CShape;
class CSnapSheet;
class CSymbol;
class CTextAreas;
class CTextBlock;
class CUndoManager;
class CView;
struct CAttachPair;
struct CPosition2D;
struct FieldValueList;
enum class Attribute : std::int32_t;
enum class AttachKind : std::int32_t;
enum class TextFieldKind : std::int32_t;

/// An object's connections. A line has two ends, and a shape most often a line at each side: those two stay inside
/// the object.
using ConnectionArray = boost::container::small_vector<CConnection*, 2>;

/// Lives as long as someone holds a `CObjectRef` to it: a layer, a set, an undo action.
class CDiagramObject : public RefCounted {
public:
    CDiagramObject(const CDiagramObject&) = delete;
    CDiagramObject& operator=(const CDiagramObject&) = delete;
    ~CDiagramObject() override;

    // Kind

    [[nodiscard]] ObjectType GetType() const { return m_type; }
    [[nodiscard]] bool IsKindOf(ObjectType type) const { return type == m_type || type == ObjectType::Any; }
    /// The name by which scripts know the kind.
    [[nodiscard]] std::string_view GetTypeName() const;
    /// The name by which the user knows it.
    [[nodiscard]] std::string GetDisplayTypeName() const;
    [[nodiscard]] virtual bool HasCapability(Capability capability) const;
    /// There is nothing to show or to keep.
    [[nodiscard]] virtual bool IsEmpty() const { return false; }

    // Each gives null for an object of another kind.
    [[nodiscard]] CShape* AsShape();
    [[nodiscard]] const CShape* AsShape() const;
    [[nodiscard]] CLine* AsLine();
    [[nodiscard]] const CLine* AsLine() const;
    [[nodiscard]] CTextBlock* AsTextBlock();
    [[nodiscard]] const CTextBlock* AsTextBlock() const;
    [[nodiscard]] COleObject* AsOleObject();
    [[nodiscard]] const COleObject* AsOleObject() const;
    [[nodiscard]] CGroup* AsGroup();
    [[nodiscard]] const CGroup* AsGroup() const;
    [[nodiscard]] CEntity* AsEntity();
    [[nodiscard]] const CEntity* AsEntity() const;
    [[nodiscard]] CSnapSheet* AsSnapSheet();
    [[nodiscard]] const CSnapSheet* AsSnapSheet() const;
    [[nodiscard]] CDepartment* AsDepartment();
    [[nodiscard]] const CDepartment* AsDepartment() const;

    // Identity and flags

    [[nodiscard]] ObjectId GetId() const { return m_id; }
    void SetId(ObjectId id) { m_id = id; }
    /// The running number by which files before version 7 refer to the object.
    [[nodiscard]] std::uint32_t GetLegacyNumber() const { return m_legacyNumber; }
    void SetLegacyNumber(std::uint32_t number) { m_legacyNumber = number; }
    /// Free for automation clients.
    [[nodiscard]] std::uint32_t GetExternalId() const;
    void SetExternalId(std::uint32_t id);
    [[nodiscard]] const std::string& GetName() const { return GetString(ObjectString::Name); }
    void SetName(std::string name) { SetString(ObjectString::Name, std::move(name)); }
    [[nodiscard]] const std::string& GetString(ObjectString which) const;
    void SetString(ObjectString which, std::string text);

    [[nodiscard]] Flags<ObjectOption> GetOptions() const { return m_options; }
    void SetOptions(Flags<ObjectOption> options) { m_options = options; }
    [[nodiscard]] bool HasOption(ObjectOption option) const { return m_options.Has(option); }
    void SetOption(ObjectOption option, bool on = true) { m_options.Set(option, on); }
    [[nodiscard]] bool HasFlag(ObjectFlag flag) const { return m_flags.Has(flag); }
    void SetFlag(ObjectFlag flag, bool on = true) { m_flags.Set(flag, on); }
    [[nodiscard]] bool IsSelected() const { return HasFlag(ObjectFlag::Selected); }
    /// Selects the object as a plain click would.
    void ClickSelect();

    // Place in a chart

    [[nodiscard]] CChart* GetChart() const { return m_chart; }
    [[nodiscard]] CGrovDoc* GetDocument() const;
    /// The document's undo manager while it is recording, else null.
    [[nodiscard]] CUndoManager* GetRecordingUndoManager() const;
    virtual void SetChart(CChart& chart, bool loading);
    /// `forGood` is false only while the chart itself is being destroyed.
    virtual void RemoveFromChart(bool forGood);

    [[nodiscard]] CObjectList* GetOwnerList() const { return m_ownerList; }
    /// The neighbour in the owner list that is drawn later.
    [[nodiscard]] CDiagramObject* GetNext() const { return m_next; }
    [[nodiscard]] CDiagramObject* GetPrev() const { return m_prev; }
    /// Rises along the owner list, so that two of its objects can be put in z-order without a walk.
    [[nodiscard]] std::int64_t GetListOrder() const { return m_listOrder; }
    /// That of the owner list: -1 on the master layer, -2 outside any layer.
    [[nodiscard]] int GetLayerIndex() const;

    [[nodiscard]] CGroup* GetGroup() const { return m_group; }
    /// For `CGroup` alone.
    void SetGroup(CGroup* group) { m_group = group; }
    /// A group appends its members.
    virtual void GetMembers(CObjectSet& /*members*/) const {}

    // Geometry

    [[nodiscard]] virtual CPosition2D GetPosition() const = 0;
    /// Every kind ends it with `NotifyPositionChanged`.
    virtual void SetPosition(const CPosition2D& position, PositionChange change) = 0;
    /// The position as it is stored, which in a lane is relative to the lane.
    [[nodiscard]] virtual CPosition2D GetRawPosition() const;
    [[nodiscard]] virtual CPosition2D GetFramePosition() const;
    [[nodiscard]] CPosition2D GetNormalizedPosition() const;
    void SetNormalizedPosition(const CPosition2D& normalized, PositionChange change);
    virtual void Offset(int dx, int dy);
    void NotifyPositionChanged(PositionChange change);
    /// Tells the owner list's spatial index that the draw bounds may have changed. `Redraw` and
    /// `NotifyPositionChanged` do it.
    void NoteBoundsChanged();

    /// The box around the position.
    [[nodiscard]] Rect GetBounds() const;
    /// The box around all that is drawn.
    [[nodiscard]] virtual Rect GetDrawBounds() const { return GetBounds(); }
    /// The size that the user last gave the object, to which fitting it to its text returns.
    [[nodiscard]] Size GetNominalSize() const { return m_nominalSize; }
    void SetNominalSize(Size size) { m_nominalSize = size; }

    [[nodiscard]] virtual std::unique_ptr<CGeometryMemento> SaveGeometry() const;
    virtual void RestoreGeometry(const CGeometryMemento& memento);

    /// The outline on the page, for the kinds that have one.
    [[nodiscard]] virtual std::optional<CPolyGeometry> GetGeometry() const;
    [[nodiscard]] virtual CSymbol* GetSymbol() const { return nullptr; }
    virtual void AddRouteObstacles(std::vector<Rect>& /*obstacles*/) const {}
    [[nodiscard]] virtual std::vector<Point> GetSnapPoints() const { return {}; }
    [[nodiscard]] virtual std::vector<Point> GetHandles() const;
    [[nodiscard]] virtual HandleType GetHandleType(int /*index*/) const { return HandleType::None; }

    // Drawing and updating

    virtual void Draw(CDrawInfo& drawInfo) = 0;
    /// The outline shown while the object is dragged to `position`.
    virtual void DrawTrackingOutline(CDrawInfo& drawInfo, const CPosition2D& position) const;
    /// Has the area of the object, or of its group, repainted.
    virtual void Invalidate();
    /// `Invalidate`, for an object that is on a chart.
    void Redraw();
    /// Before a change.
    void InvalidateNow() { Redraw(); }
    /// After a change: also fires the change event.
    void InvalidateAndNotify();
    /// Brings what is derived from position, format and text up to date.
    virtual void Recalc() {}
    /// The field definitions have changed.
    virtual void Refresh() {}
    virtual void BeginUpdate();
    virtual void EndUpdate();

    // Interaction

    [[nodiscard]] virtual HitResult HitTest(Point point) const;
    /// A step in dragging one of the handles beyond the sizing handles.
    virtual void OnMouse(Point /*point*/, int /*handle*/, DragPhase /*phase*/) {}
    virtual void OnDoubleClick(CView* /*view*/) {}
    /// A double click with the given `MK_` keys held.
    virtual void Launch(CView* view, unsigned /*keys*/, Point /*point*/) { OnDoubleClick(view); }
    /// An embedded object takes back its last in-place change.
    virtual bool ReactivateAndUndo() { return false; }

    // Format

    /// Adds the object's attributes to the set.
    virtual void GetAttributes(CAttributeSet& /*attributes*/) const {}
    virtual void SetAttributes(const CAttributeSet& /*attributes*/) {}
    [[nodiscard]] std::int32_t GetAttributeValue(Attribute attribute) const;
    /// `label` names the undo step; 0 gives the general name of a format change.
    void SetAttributeValue(Attribute attribute, std::int32_t value, UndoMode mode, unsigned label = 0);
    /// An area of -1 is the first.
    virtual void SetCharFormat(const CFontStyle& /*style*/, int /*area*/) {}
    virtual void GetCharFormat(CFontStyle& /*style*/, int /*area*/) const {}

    // Connections

    /// Those in which the object is the host or the attached party. The chart's connection list keeps them.
    [[nodiscard]] const ConnectionArray& GetConnections() const { return m_connections; }
    void AddConnection(CConnection& connection);
    void RemoveConnection(const CConnection& connection);
    virtual void OnConnectionAdded(CConnection& /*connection*/) {}
    virtual void OnConnectionRemoved(CConnection& /*connection*/) {}

    /// The first connection in which this object is the attached party.
    [[nodiscard]] CConnection* GetHostConnection() const;
    [[nodiscard]] bool IsAttached() const { return GetHostConnection() != nullptr; }
    /// The snap sheet that carries the object.
    [[nodiscard]] CDiagramObject* GetCarrier() const;
    [[nodiscard]] bool IsCarried() const { return GetCarrier() != nullptr; }
    /// Adds those that hang directly on this object.
    void GetAttachedObjects(CObjectSet& attached) const;
    void DetachFromHosts();

    /// Whether a connection that is read from a file may touch the object in that way.
    [[nodiscard]] virtual bool IsAttachKindSupported(AttachKind /*kind*/) const { return false; }
    /// Where the attach point lies on the page; nothing for a kind of point that the object does not have.
    [[nodiscard]] virtual std::optional<Point> GetAttachPosition(const CAttachPoint& point) const;
    virtual void MoveAttachPointTo(const CAttachPoint& point, Point target);
    /// Chooses the host's point of the pair afresh, from where `attached` now is.
    virtual void GetAttachPoint(CAttachPair& /*pair*/, const CDiagramObject& /*attached*/) const {}
    [[nodiscard]] virtual std::vector<Point> GetConnectPoints(Flags<ConnectPointKind> /*kinds*/) const { return {}; }
    /// Brings the object back to its hosts after one of them changed; false when it has none.
    virtual bool UpdateAttached();
    virtual void FollowCarrier(CConnection& connection);

    /// Appends this object and all that hang on it, passing only through objects that have `through`.
    /// Visited objects keep their walk mark until the caller clears it.
    virtual void CollectConnected(CObjectSet& collected, std::optional<Capability> through);
    [[nodiscard]] WalkMark GetWalkMark() const { return m_walkMark; }
    void SetWalkMark(WalkMark mark) { m_walkMark = mark; }

    // Text

    [[nodiscard]] virtual int GetTextCount() const { return 0; }
    /// Null when the area has no text.
    [[nodiscard]] virtual CRichText* GetTextArea(int /*index*/) const { return nullptr; }
    [[nodiscard]] bool HasTextArea(int index) const { return GetTextArea(index) != nullptr; }
    /// Replaces the text of an area; null leaves it without one.
    virtual void SetTextArea(std::unique_ptr<CRichText> text, int index);
    virtual void RemoveTextArea(int /*index*/) {}
    /// Gives an area without text an empty one in the default font.
    virtual void InitDefaultText(int /*index*/) {}
    [[nodiscard]] virtual CTextAreas* GetTextAreas() { return nullptr; }
    [[nodiscard]] virtual std::optional<int> HitTestTextArea(Point /*point*/) const { return std::nullopt; }
    /// The pop-up note; only shapes have one.
    [[nodiscard]] virtual CRichText* GetNote() const { return nullptr; }

    /// The first text on one line. A tab becomes a space unless it is kept.
    [[nodiscard]] std::string GetText(bool keepTabs = false) const;
    /// The same with a line break after each paragraph.
    [[nodiscard]] std::string GetRawText(bool keepTabs = false) const;
    /// As an edit, the change can be vetoed, is undoable and is announced.
    virtual void SetText(int area, std::string_view text, bool asEdit);
    void RotateTextDirection(int area, bool backwards);
    /// Recomputes the text fields of one kind, or all; true when a text changed.
    virtual bool UpdateFields(std::optional<TextFieldKind> kind);
    [[nodiscard]] bool HasSearchableContent(Flags<SearchScope> scope) const;

    [[nodiscard]] TextSizing GetTextSizing() const { return m_textSizing; }
    void SetTextSizing(TextSizing sizing);
    [[nodiscard]] bool IsAutoFitAllowed() const { return !HasOption(ObjectOption::NoAutoFit); }
    void SetAutoFitAllowed(bool allowed) { SetOption(ObjectOption::NoAutoFit, !allowed); }

    // Data, links, properties and scripts

    /// Null when the object has no list.
    [[nodiscard]] FieldValueList* GetFieldValues() const { return m_fieldValues.get(); }
    /// Installs a list, or none, and hands back the one it replaces.
    std::unique_ptr<FieldValueList> SetFieldValues(std::unique_ptr<FieldValueList> values);
    /// At least one value is set.
    [[nodiscard]] bool HasFieldValues() const;
    [[nodiscard]] Rect GetIndicatorRect() const;
    void SetIndicatorRect(const Rect& rect);

    /// Null for the kinds that cannot have links.
    [[nodiscard]] virtual CLinkArray* GetLinks() { return nullptr; }
    [[nodiscard]] const CLinkArray* GetLinks() const;
    /// Null also for a kind that can have links and has not been given its list yet.
    [[nodiscard]] virtual const CLinkArray* FindLinks() const { return nullptr; }
    [[nodiscard]] bool HasLinks() const;
    [[nodiscard]] const CLink* GetFirstLink() const;

    /// Made on first use.
    [[nodiscard]] CPropertyLists& GetPropertyLists();
    /// Null until then.
    [[nodiscard]] CPropertyLists* FindPropertyLists() const;

    [[nodiscard]] CEventScript* GetEventScript() const;
    void SetEventScript(Ref<CEventScript> script);
    /// The id of the object's code item in the document's macro project.
    [[nodiscard]] std::int32_t GetVbaObjectId() const;
    void SetVbaObjectId(std::int32_t id);
    static constexpr std::int32_t kNoVbaObjectId = -1;

    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

    // Records

    /// A new, empty object; null for a type that is not stored.
    [[nodiscard]] static CObjectRef CreateByType(ObjectType type, CGrovDoc* document);
    /// A copy made through the records, id included; null for the kinds that cannot be copied.
    [[nodiscard]] virtual CObjectRef Clone() const;
    [[nodiscard]] bool CanSaveInVersion(int version) const;

    /// A kind writes its own records and then calls this, which ends the body.
    virtual void Write(CMemoryArchive& ar) const;
    /// For versions before 8.
    virtual void WriteOld(CMemoryArchive& ar) const { Write(ar); }
    /// Takes the open record, or answers false. A kind passes on what is not its own.
    virtual bool ReadRecord(CMemoryArchive& ar);
    /// For versions 6 and 7.
    virtual bool ReadOldRecord(CMemoryArchive& ar) { return ReadCommonRecord(ar); }
    /// The body of a version 7 object has been read.
    virtual void AfterOldRead(CMemoryArchive& /*ar*/) {}
    virtual void Serialize(CMemoryArchive& ar);
    void ReadBody(CMemoryArchive& ar);
    void ReadBodyOld(CMemoryArchive& ar);
    /// Gives the target, which is of the same kind, all that the records of this object hold.
    void CopyBodyTo(CDiagramObject& target) const;
    /// The id lies in the range of the body records of some kind.
    [[nodiscard]] static bool IsKnownRecordFamily(std::uint32_t id);

protected:
    explicit CDiagramObject(ObjectType type);

    bool ReadCommonRecord(CMemoryArchive& ar);

private:
    friend class CObjectList;

    /// What few objects have.
    struct Extras;

    [[nodiscard]] const Extras& GetExtras() const;
    Extras& EditExtras();
    template <typename Value>
    void SetExtra(Value Extras::*member, Value value);

    void WriteOldIdentity(CMemoryArchive& ar) const;
    void WriteContents(CMemoryArchive& ar) const;
    void WriteAutomationData(CMemoryArchive& ar) const;
    bool ReadContentRecord(CMemoryArchive& ar);
    void ReadFirstText(CMemoryArchive& ar);

    ObjectType m_type;
    ObjectId m_id = kNoObjectId;
    std::uint32_t m_legacyNumber = 0;
    Flags<ObjectOption> m_options;
    Flags<ObjectFlag> m_flags;
    WalkMark m_walkMark = WalkMark::None;
    TextSizing m_textSizing = TextSizing::GrowToFit;
    Size m_nominalSize{};

    CChart* m_chart = nullptr;
    CGroup* m_group = nullptr;
    CObjectList* m_ownerList = nullptr;
    CDiagramObject* m_next = nullptr;
    CDiagramObject* m_prev = nullptr;
    std::int64_t m_listOrder = 0;

    ConnectionArray m_connections;
    std::unique_ptr<FieldValueList> m_fieldValues;
    std::unique_ptr<Extras> m_extras;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
