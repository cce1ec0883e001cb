// A chart: one diagram of a document, which users see as a page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/doc_defaults.h"
#include "core/model/chart/chart_settings.h"
#include "core/model/layers/layer.h"
#include "core/model/numbering/number_counters.h"
#include "core/model/objects/object_set.h"
#include "core/model/page/page_bands.h"
#include "core/model/records/object_id_map.h"
#include "core/ports/view_port.h"
#include "platform/base/node_pool.h"
#include "platform/base/ref.h"
#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CAttributeSet;
class CChartSelection;
class CCommandGroup;
class CConnectionList;
class CDepartments;
class CDiagramClass;
class CDrawInfo;
class CEventHandlerTable;
class CFontStyle;
class CFontTable;
class CGrovDoc;
class CGuidelines;
class CLine;
class CMemoryArchive;
class COffPageConnectors;
class CPageLayout;
class CPropertyLists;
class CRunplanData;
class CSelection;
class CShape;
class CShapeClassList;
class CShapeLabelList;
class CSnapSheetData;
class CStyleList;
class CTextBlock;
class ShapeSource;
class CUndoManager;
class CUndoTransaction;
enum class ChartRecord : std::uint32_t;
struct CChartData;
struct FieldTemplateTable;

/// Which objects `CChart::CollectObjects` looks at.
enum class CollectScope { All, Selection, SelectionOrAll, AllWithMaster };
enum class CollectOrder { None, Reading, ReverseReading };

struct CollectedObjects {
    CObjectSet objects;
    bool fromSelection = false;
};

/// Orders objects as a page is read: negative when `a` comes first.
int CompareReadingOrder(const CDiagramObject& a, const CDiagramObject& b);

/// Orders shapes by number; trailing zero levels do not count.
int CompareShapeNumbers(const CShape& a, const CShape& b);

/// The chart in the main window's active view.
CChart* GetActiveChart();

/// The operations that change objects expect an open edit transaction, unless they say that they open one.
class CChart final : public CPageBandSource, public CCmdTarget {
public:
    explicit CChart(CDiagramClass& diagramClass);
    CChart(const CChart&) = delete;
    CChart& operator=(const CChart&) = delete;
    ~CChart() override;

    // Identity and settings (chart.cpp).

    const std::string& GetName() const { return m_name; }
    /// Fires the rename event, except at the first naming.
    void SetName(std::string_view name);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string_view title) { m_title = title; }
    /// The number in the name of the chart's stream.
    std::uint32_t GetSequenceNumber() const { return m_sequenceNumber; }
    void SetSequenceNumber(std::uint32_t number) { m_sequenceNumber = number; }
    ChartSettings& GetSettings() { return m_settings; }
    const ChartSettings& GetSettings() const { return m_settings; }
    bool GetGuidelinesOn() const { return m_settings.guidelinesOn; }
    /// The chart or its document is protected.
    bool IsProtected() const;
    /// The chart's own mark, whatever its document's protection.
    bool HasOwnProtection() const { return m_protected; }
    void SetProtected(bool isProtected);
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    CDiagramClass& GetDiagramClass() const { return *m_diagramClass; }
    void SetDiagramClass(CDiagramClass& diagramClass);
    /// Switches to a copy of the diagram class that has the given type.
    void ChangeDiagramType(const GUID& typeId);
    CShapeClassList& GetShapeClassList() const;
    /// What the shape tool draws.
    ShapeSource* GetCurrentShapeClass() const;
    void SetCurrentShapeClass(std::unique_ptr<ShapeSource> source);

    // What the chart owns.

    CChartSelection& GetSelection() const;
    /// Every object but the groups, in the order of insertion.
    CSelection& GetAllObjects() const;
    CObjectList& GetGroupList() const;
    CDepartments& GetDepartments() const { return *m_departments; }
    CGuidelines& GetGuidelines() const;
    CConnectionList& GetConnections() const;
    COffPageConnectors& GetOffPageConnectors() const;
    CPropertyLists& GetPropertyLists() const;
    CEventHandlerTable& GetEventHandlers() const;
    CSnapSheetData GetSnapSheetData();
    /// The number labels that a new shape starts with; made on first use.
    CShapeLabelList& GetNumberTextItems();

    // What the document owns.

    CGrovDoc& GetDocument() const;
    CUndoManager& GetUndoManager() const;
    CUndoTransaction* GetOpenTransaction() const;
    void SetModifiedFlag(bool modified = true);
    CFontStyle& GetDefaultFontStyle(DefaultFont which) const;
    CFontStyle& GetNumberFontStyle() const { return GetDefaultFontStyle(DefaultFont::ShapeNumber); }
    CAttributeSet& GetDefaultAttributes(DefaultAttributes which) const;
    /// Those of the selected objects, or the default ones of shapes when nothing is selected.
    const CAttributeSet& GetCurrentAttributes() const;
    CStyleList& GetTextStyles() const;
    CStyleList& GetShapeStyles() const;
    CStyleList& GetLineStyles() const;
    CFontTable& GetFontTable() const;
    FieldTemplateTable& GetFieldTemplates() const;
    CRunplanData& GetSimulationData() const;
    /// To which rulers objects align: `DocOptions::alignToRulers`.
    std::int32_t GetGrid() const;

    // Pages.

    CPageLayout& GetPageLayout() const;
    /// The layout for views of another class; made on first use.
    CPageLayout& GetPrintLayout(const CLSID& viewClass);
    /// The area that all pages cover.
    Size GetPageSize() const;
    /// The paper less its margins.
    Size GetPrintableSize() const;
    /// The lane headers, where they are repeated on every page.
    Margins GetPageMargins() const;
    /// The lane headers, where they stand once at the edges of the drawing.
    Margins GetDrawingMargins() const;
    Margins GetPageBands() const override { return GetPageMargins(); }

    // Commands (editing/commands/chart_routing.cpp).

    /// Offers the command to the selection, then to the chart's own targets. A protected chart refuses those that edit.
    bool OnCmdMsg(const CommandMessage& message) override;
    /// The commands that extensions have added to the chart.
    CCommandGroup& GetCommandGroup() const;

    // Extensions and automation.

    /// The handler on top of the stack is in force.
    void PushPaintHandler(IUnknown* handler);
    void PopPaintHandler();
    IUnknown* GetPaintHandler() const;
    void QueueDeferredAction(std::function<void()> action);
    /// Runs the queued actions in one transaction of its own.
    void RunDeferredActions();
    /// Called by a handler of the before-delete event: delete the selection in place of the objects at hand.
    void RequestDeleteSelection() { m_deleteSelectionRequested = true; }

    // Layers (chart_layers.cpp).

    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    /// Also takes `kMasterLayer` and `kEditLayer`; null for an index that names no layer.
    CLayer* GetLayer(int index) const;
    CLayer& GetMasterLayer() const;
    /// The master layer while it is current, else the current layer.
    CLayer& GetEditLayer() const;
    /// `kMasterLayer` while the master layer is current.
    int GetCurrentLayerIndex() const { return m_masterLayerCurrent ? kMasterLayer : m_currentLayer; }
    /// Also empties the selection.
    void SetCurrentLayerIndex(int index);
    bool IsMasterLayerCurrent() const { return m_masterLayerCurrent; }
    void SetMasterLayerCurrent(bool current);
    /// Every visible unlocked layer is editable, not only the current one.
    bool GetEditAllLayers() const { return m_editAllLayers; }
    void SetEditAllLayers(bool editAll);
    bool IsLayerEditable(const CLayer& layer) const;
    bool IsDepartmentLayer(int index) const;
    /// Grows with every change of the layers' names or order.
    std::uint32_t GetLayerChangeCount() const { return m_layerChangeCount; }
    std::optional<int> FindLayerByName(std::string_view name) const;
    std::string MakeUniqueLayerName(int firstNumber) const;
    /// The nearest visible, unlocked layer other than the given one.
    std::optional<int> FindFallbackLayer(int index) const;

    /// These edits open their own transaction. A new layer becomes current; without a name it gets a numbered one.
    /// Once the handlers allowed the new layer, `choose` may change its properties, or give it up with false.
    CLayer* AddLayer(LayerProperties properties = {}, const std::function<bool(LayerProperties&)>& choose = {});
    /// As `AddLayer`, except that a hidden or locked layer, which cannot be edited, leaves the current layer current;
    /// the return to it is part of the same undo step.
    CLayer* AddLayerKeepingCurrentEditable(LayerProperties properties);
    void DeleteLayer(int index);
    void SetLayerName(int index, std::string_view name);
    /// Moves a layer to another place in the order, the others keeping theirs, as one undoable step; the current layer
    /// stays current. False for an index that names no layer, or no move.
    bool MoveLayer(int from, int to);
    void SetLayerLocked(int index, bool locked);
    /// The current layer cannot be hidden.
    void SetLayerVisible(int index, bool visible);
    void SetLayerPrintable(int index, bool printable);

    void InvalidateLayer(int index);
    /// Keeps selected only what is still editable.
    void RefreshAfterLayerChange();

    /// For undo actions and readers: no transaction, no event.
    void AddDefaultLayer();
    CLayer& InsertLayerAt(LayerProperties properties, int index);
    void RemoveLayerAt(int index);
    /// Position i receives the layer that stood at `order[i]`.
    void ReorderLayers(std::span<const int> order);
    void ApplyLayerProperties(int index, LayerProperties properties);
    void DeleteAllLayers(bool keepEmpty);
    /// Appends a layer that reads its own data, and answers its index.
    int ReadLayer(CArchive& ar);
    /// Stacks the objects of the only layer: the listed ones in the order of their keys, then the others.
    bool MergeIntoSingleLayer(const ObjectIdMap& objectsByOrder);
    /// Drops all departments and their layout, and puts the future ones on the current layer.
    void CreateDepartments();

    // Objects (chart_objects.cpp, chart_delete.cpp, chart_search.cpp).

    /// Binds the object and puts it on top of the layer. It keeps the id that it has.
    void InsertObject(CDiagramObject& object, int layerIndex = kEditLayer, bool loading = false);
    /// Inserts a new object into the edit layer, with a new id.
    void AddObject(CDiagramObject& object);
    void AssignObjectId(CDiagramObject& object);
    /// An entity lies in no layer, but is found by its id.
    void RegisterEntity(CDiagramObject& entity) { m_idMap.try_emplace(entity.GetId(), &entity); }
    void UnregisterEntity(const CDiagramObject& entity) { ForgetId(entity); }
    /// Numbers and formats a shape that was just made, then adds it.
    void AddNewShape(CShape& shape);
    /// Makes a shape from the source, or from the current shape, in one transaction of its own. An empty size is the
    /// default one. Null when the edit is refused.
    CShape* DrawShape(Point centre, ShapeSource* source = nullptr, Size size = {});
    /// Adds a line with the default line attributes.
    CLine& CreateLine();
    CTextBlock* AddTextBlockAt(Point point);
    void RemoveObject(CDiagramObject& object, bool forGood = true);
    /// Takes the object out of its list and unbinds it; its group, selection and connections are left alone.
    void RemoveFromLists(CDiagramObject& object, bool forGood = true);
    /// For undo actions: puts the object back before `following`, or on top.
    void ReinsertObject(CDiagramObject& object, int layerIndex, CDiagramObject* following);
    /// For undo actions: fires the delete events, which cannot refuse, and removes the object.
    void WithdrawObject(CDiagramObject& object);
    /// One transaction of its own. The set gains what had to go with the objects. Label 0 is "Delete".
    void DeleteObjects(CObjectSet& objects, unsigned label = 0);
    /// The set, which may be that of another chart of the document, is replaced by the copies.
    void DuplicateObjects(CObjectSet& objects, Size offset, bool ownTransaction);
    void FireObjectAdded(CDiagramObject& object);
    /// The next layout update works out the object's lanes.
    void QueueAddedObject(CDiagramObject& object);

    /// Among the objects of the layers and the lanes.
    CDiagramObject* FindObjectById(std::uint32_t id) const;
    /// Every object of the chart under its id, groups and lanes included.
    const ObjectIdMap& GetIdMap() const { return m_idMap; }
    /// For readers that change the ids of objects which are already inserted.
    void RebuildIdMap();
    /// The objects of the layers, and the lanes.
    int GetObjectCount() const;
    /// The object of the editable layers under the point. A selected one wins when it is the nearest.
    CDiagramObject* HitTest(Point point, ObjectType filter = ObjectType::Any) const;
    /// What a reader points at: the topmost object of the visible layers whose body or label is under the point.
    CDiagramObject* HitTestVisible(Point point) const;
    /// The next object under the point below `start`, wrapping to the top; `start` when there is no other.
    CDiagramObject* HitTestNext(CDiagramObject* start, Point point) const;
    CollectedObjects CollectObjects(CollectScope scope, const std::function<bool(const CDiagramObject&)>& accepts,
                                    CollectOrder order = CollectOrder::None,
                                    const CObjectSet* excluded = nullptr) const;
    /// Gives every object its running number in drawing order, for the older formats.
    void NumberObjectsInOrder();
    /// Recalculates the objects whose layout is pending, or all, and clears their walk marks.
    void RecalcFlaggedObjects(bool all);
    void RefreshLegends();
    /// Brings the text fields of one kind, or all, up to date in every object. True when a text changed.
    bool UpdateFields(std::optional<TextFieldKind> kind);

    /// The levels of the number that the next shape gets; advancing adds 1 to the last level afterwards.
    NumberCounters GetNextNumber(bool advance = false);
    void SetNextNumber(NumberCounters levels) { m_nextNumber = std::move(levels); }
    void ApplyNumberFontToAllShapes();
    /// The field font, with what it leaves unset taken from the given font.
    FontStyleFields GetFieldFont(const FontStyleFields& base) const;
    /// Shapes show their field values in the new font at once. Answers whether the font changed.
    bool SetFieldFont(const FontStyleFields& font);

    // Drawing and repainting (chart_drawing.cpp).

    void Draw(CDrawInfo& info, const CObjectSet* onlyThese = nullptr, bool masterOnly = false);
    /// The simulation's entities where they stand, in a run or not, unless the document hides them.
    void DrawEntities(CDrawInfo& info) const;
    /// Only while the chart shows them.
    void DrawPageBreaks(CDrawInfo& info) const;
    /// Repaints at once, or at the end of the open transaction.
    void InvalidateRect(const Rect& rect);
    /// Without a rectangle, everything.
    void InvalidateRectNow(const std::optional<Rect>& rect = {});
    /// Repaints the area of a group as it is now and, in a transaction, again as it is at the end.
    void InvalidateGroup(CDiagramObject& group);
    void RepaintInvalidRects();
    void UpdateAllViews(ViewHint hint);
    void NotifyPagesChanged();
    Rect GetVisibleRect() const;
    /// Shows the chart in a view, opening one when there is none.
    bool ShowInView(bool activateExisting = true);
    /// Shows the chart and activates the main frame.
    void Activate();

    // The layout update (chart_layout.cpp).

    /// Lines near the rectangle are routed again by the next layout update.
    void AddLayerChangedRect(const Rect& rect, int layerIndex);
    void MarkDirty(CDiagramObject& object);
    /// Before a change: begins the object's update and marks it dirty, with a group's members.
    void InvalidateObjectTree(CDiagramObject& object);
    /// After a change: recalculates the object and marks it dirty, with a group's members.
    void InvalidateObjectAndChildren(CDiagramObject& object);
    /// Brings lanes, attached objects, routes, crossings and pages in line with the dirty objects.
    void UpdateLayout(bool force = false);
    /// The largest right and bottom edge of all objects; with the lanes, at least their length.
    Size GetExtent(bool withDepartments) const;
    /// False where a new figure would overlap a lane header.
    bool IsPlacementAllowed(const Rect& bounds) const;

    // Records (chart_records.cpp).

    void WriteBody(CMemoryArchive& ar);
    void ReadBody(CMemoryArchive& ar);
    /// The body that carries a set of objects through the clipboard, a drag or a duplication.
    void WriteObjects(CMemoryArchive& ar, const CObjectSet& objects, bool withConnections);

private:
    friend class ChartLayoutPass;

    void RenumberLayers();
    void WriteLayersAndObjects(CMemoryArchive& ar) const;
    bool ReadBodyRecord(CMemoryArchive& ar, ChartRecord id, int& insertLayer);
    void FinishReading(CMemoryArchive& ar);
    bool AllowsDeletion(CObjectSet& objects);
    void MarkTreeDirty(CDiagramObject& object);
    void RemoveAllObjects();
    void Register(CDiagramObject& object);
    void ForgetId(const CDiagramObject& object);

    Ref<CDiagramClass> m_diagramClass;
    std::uint32_t m_sequenceNumber = 0;
    std::string m_name;
    std::string m_title;
    ChartSettings m_settings;
    bool m_protected = false;
    /// The first shape of a new chart is numbered 1; a stored chart brings its own next number.
    NumberCounters m_nextNumber = NumberCounters(1, 1);

    std::vector<std::unique_ptr<CLayer>> m_layers;
    int m_currentLayer = 0;
    bool m_masterLayerCurrent = false;
    bool m_editAllLayers = false;
    std::uint32_t m_layerChangeCount = 0;

    NodePool m_idPool;
    ObjectIdMap m_idMap{&m_idPool};
    bool m_deleteSelectionRequested = false;
    std::unique_ptr<CDepartments> m_departments;
    std::unique_ptr<CChartData> m_data;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
