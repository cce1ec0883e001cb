// The chart object of the dispatch model: one chart of a document, through which scripts, event clients and add-ons
// draw, select and arrange, move the view, save the document and run the simulation. It is also the source of the
// chart's events.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;
class CGrovDoc;
class CGrovView;
class CSymbol;

/// A chart has one wrapper, made on first request and kept by the chart (with a reference of its own) until the chart
/// is destroyed; the wrapper then lives on, detached, while clients hold it. A detached wrapper never binds again: its
/// members answer their defaults and change nothing.
class CAutoChart : public CEventSource, public WrapperLink {
public:
    /// Null makes a wrapper that stands for no chart.
    explicit CAutoChart(CChart* chart);
    ~CAutoChart() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// The chart, or null once it is gone.
    CChart* GetChart() const { return static_cast<CChart*>(GetOwner()); }
    /// The chart's document, or null.
    CGrovDoc* GetDocument() const;
    /// The active view when it shows this chart, else the document's first view; null without one.
    CGrovView* FindChartView() const;
    /// Repaints every view of the document (unless its repaint switch is off) and has a visible note window show its
    /// object again.
    void RefreshViews() const;

    /// Whether the chart's document is closing.
    bool IsOwnerClosing() const override;

    // The drawing state that belongs to this chart's wrapper rather than to the document.
    bool IsAutoGrow() const { return m_autoGrow; }
    std::int32_t GetNextWidth() const { return m_nextShapeWidth; }
    std::int32_t GetNextHeight() const { return m_nextShapeHeight; }

    // Identity.
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    bool GetValid() const { return GetChart() != nullptr; }
    ComPtr<IDispatch> GetBasic() const;
    /// Fires the chart's user event (40) with the five values, in their order; nothing when detached.
    void UserEvent(const VARIANT& argument1, const VARIANT& argument2, const VARIANT& argument3,
                   const VARIANT& argument4, const VARIANT& argument5);

    // The document and its window (chart_document.cpp).
    /// The document's path, or its title when it has none; also the chart's default value.
    std::string GetFullName() const;
    bool GetHasDiskFile() const;
    /// The document's title.
    std::string GetName() const;
    /// While set, the document's views are not updated.
    bool GetNoRepaint() const;
    void SetNoRepaint(bool value);
    bool GetProtected() const;
    /// True also when detached.
    bool GetReadOnly() const;
    bool GetSaved() const;
    void SetSaved(bool value);
    std::string GetType() const;
    void SetType(const std::string& value);
    bool GetTypeRequiresEXE() const { return false; }
    void SetTypeRequiresEXE(bool /*value*/) {}
    bool GetTypeUsesEXE() const;
    /// The frame of the chart's view; 0 without one.
    std::int32_t GetWindowHandle() const;
    void Activate();
    void CancelFullScreen();
    /// Leaves the document open.
    void CloseChart() {}
    /// Starts the presentation unless it runs; whether it runs afterwards.
    bool FullScreen();
    void Maximize();
    void Minimize();
    void Restore();
    /// Prints nothing.
    bool PrintOut(const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&) const {
        return false;
    }
    bool PrintSelected(const VARIANT&, const VARIANT&, const VARIANT&) const { return false; }
    /// Paints every view once, even while NoRepaint is set.
    void Repaint();
    /// Reads the document again from its file, asking nothing; the chart it had is then gone.
    void RevertToSaved();
    /// Saves under the path (the document's own by default) in the format with that code: see chart_document.cpp.
    bool Save(const VARIANT& path, const VARIANT& format);
    /// Asks the main window to mail the document.
    bool SendMail();
    /// Protects the document with the password, or lifts the protection when the password is the document's (without
    /// regard to case). A protected document's password changes only when the present one is given.
    void SetProtection(bool protect, const std::string& password);
    void PrintPreview();
    /// Writes nothing.
    bool Export(const std::string& /*path*/) const { return false; }
    /// The path under which the document is being written, else FullName.
    std::string NewFullName() const;
    /// -1 when detached.
    std::int32_t GetExternalID() const;
    void SetExternalID(std::int32_t value);
    bool GetCustomSave() const;
    void SetCustomSave(bool value);
    /// Writes the document into the storage; false for anything that is no storage, or a failed write.
    bool SaveToStorage(IUnknown* storage);
    ComPtr<IUnknown> GetStorage() const;
    /// A new undo block of the document, named so.
    ComPtr<IDispatch> GetAutoUndo(const std::string& text) const;
    bool GetUndoBusy() const;
    bool UpdateDataFromDatabase();
    bool GetInPlaceActive() const;

    // The view and the display settings (chart_view.cpp).
    /// True also when detached.
    /// A new font of the chart's field values.
    ComPtr<IDispatch> GetFieldFont();
    bool GetFieldNamesHidden() const;
    void SetFieldNamesHidden(bool value);
    std::int16_t GetFieldPlacement() const;
    /// Takes the value's low four bits.
    void SetFieldPlacement(std::int16_t value);
    std::int16_t GetFieldsDaysPerWeek() const;
    /// 1 to 7; others are ignored.
    void SetFieldsDaysPerWeek(std::int16_t value);
    /// A new collection of the document's fields.
    ComPtr<IDispatch> GetFieldTemplates();
    std::int16_t GetFieldsHoursPerDay() const;
    /// 1 to 24; others are ignored.
    void SetFieldsHoursPerDay(std::int16_t value);
    bool GetFieldsOpaque() const;
    void SetFieldsOpaque(bool value);
    bool GetGuidelinesOn() const;
    void SetGuidelinesOn(bool value);
    /// The link indicator under another name.
    std::string GetLaunchIndicator() const { return GetLinkIndicator(); }
    void SetLaunchIndicator(const std::string& value) { SetLinkIndicator(value); }
    bool GetLaunchShadow() const { return GetLinkShadow(); }
    void SetLaunchShadow(bool value) { SetLinkShadow(value); }
    /// Of the lines drawn from now on; 0 to 2, others are ignored.
    std::int16_t GetLineCrossoverSize() const;
    void SetLineCrossoverSize(std::int16_t value);
    std::int16_t GetLineCrossoverStyle() const;
    void SetLineCrossoverStyle(std::int16_t value);
    /// The mark of shapes that carry links: its first three characters. A text makes the mark the text, none the
    /// shadow.
    std::string GetLinkIndicator() const;
    void SetLinkIndicator(const std::string& value);
    /// Whether shapes that carry links are marked by a shadow rather than a text.
    bool GetLinkShadow() const;
    void SetLinkShadow(bool value);
    /// Always empty; setting does nothing.
    std::string GetNextNumber() const { return {}; }
    void SetNextNumber(const std::string& /*value*/) {}
    /// The mark of shapes that carry notes: its first two characters.
    std::string GetNoteIndicator() const;
    void SetNoteIndicator(const std::string& value);
    bool GetNoteShadow() const;
    void SetNoteShadow(bool value);
    /// A new font object for the chart's shape numbers; null when detached.
    ComPtr<IDispatch> GetNumberFont();
    /// Pages across times pages down.
    std::int16_t GetPageCount() const;
    /// A new master items object of the chart; null when detached.
    ComPtr<IDispatch> GetMasterItems();
    /// A new page layout object of the chart; null when detached.
    ComPtr<IDispatch> GetPageLayout();
    /// The logical point at the view's top-left corner, in the user's unit.
    double GetScrollLeft() const;
    void SetScrollLeft(double value);
    double GetScrollTop() const;
    void SetScrollTop(double value);
    bool GetShowLegend() const { return false; }
    void SetShowLegend(bool /*value*/) {}
    bool GetShowNodesOnLines() const;
    void SetShowNodesOnLines(bool value);
    /// 1 for centimetres, 0 for inches: the program's unit, also when detached.
    std::int16_t GetUnits() const;
    void SetUnits(std::int16_t value);
    /// The view's zoom mode; 0 without a view. 1 or 2 fits the diagram into the view, anything else shows it at its
    /// actual size.
    std::int16_t GetView() const;
    void SetView(std::int16_t value);
    /// The view's zoom in percent; 100 without a view.
    std::int16_t GetZoomPercentage() const;
    void SetZoomPercentage(std::int16_t value);
    void AddHorizontalGuideline(double position);
    void AddVerticalGuideline(double position);
    void ClearGuidelines();
    /// Scrolls the view to the top-left corner of the page, counted from 1.
    void ScrollPage(std::int16_t page);
    void Spelling();
    /// Takes the field values of the objects from the diagrams they are linked to.
    void UpdateFields();
    void ScrollPosition(double x, double y);
    double GetCursorPosX() const { return 0.0; }
    double GetCursorPosY() const { return 0.0; }

    // Drawing (chart_drawing.cpp). Lengths and positions are in the user's unit; one that lies off the drawing
    // changes nothing, and a method given one draws nothing.
    /// The routing of new connectors as a code from 0 to 4; setting it changes nothing.
    std::int16_t GetCurrentLineRouting() const;
    void SetCurrentLineRouting(std::int16_t /*value*/) {}
    /// The name of the chart's current shape; setting it picks the shape of that name in the main window's palettes.
    std::string GetCurrentShape() const;
    void SetCurrentShape(const std::string& value);
    /// The main window's current palette; setting it opens a palette by name or path and shows it.
    std::string GetCurrentShapePalette() const;
    void SetCurrentShapePalette(const std::string& value);
    /// Where the draw position moves after each object: 0 up, 1 right, 2 down, 3 left, 10 not at all.
    std::int16_t GetDrawDirection() const;
    void SetDrawDirection(std::int16_t value);
    double GetDrawPositionX() const;
    void SetDrawPositionX(double value);
    double GetDrawPositionY() const;
    void SetDrawPositionY(double value);
    /// The step of the draw position; only its size counts.
    double GetDrawSpacingX() const;
    void SetDrawSpacingX(double value);
    double GetDrawSpacingY() const;
    void SetDrawSpacingY(double value);
    /// The size of the chart's current shape class when it has one, else the size of the next shape drawn by name.
    double GetNextShapeHeight() const;
    void SetNextShapeHeight(double value);
    double GetNextShapeWidth() const;
    void SetNextShapeWidth(double value);
    bool GetAutoGrow() const { return GetChart() && m_autoGrow; }
    void SetAutoGrow(bool value);
    /// A connector from the draw position to the point, both ends free; the draw position moves there. Null when
    /// none was made.
    ComPtr<IDispatch> DrawFreeLine(double x, double y);
    /// A connector between the objects, on the sides given (0 top, 1 right, 2 bottom, 3 left, others any).
    ComPtr<IDispatch> DrawLine(IDispatch* from, IDispatch* to, const VARIANT& fromSide, const VARIANT& toSide);
    ComPtr<IDispatch> DrawLineToOneObject(IDispatch* to, const VARIANT& side);
    /// A shape at the draw position, which then moves on: the palette shape of that name or path, else the chart's
    /// current shape.
    ComPtr<IDispatch> DrawShape(const VARIANT& shape);
    /// A text block at the draw position, which then moves on.
    ComPtr<IDispatch> DrawTextBlock(const std::string& text);
    /// Reads no file: deselects everything and answers an empty object.
    ComPtr<IDispatch> ImportShape(const std::string& path);
    /// Picks the palette shape with that id and draws it as DrawShape does.
    ComPtr<IDispatch> DrawShapeByID(std::int32_t id);
    /// A shape at the draw position, which then moves on, drawn by the old metafile that the data object offers. The
    /// two further arguments are ignored.
    ComPtr<IDispatch> DrawShape2(IUnknown* data, const VARIANT& reserved1, const VARIANT& reserved2);
    /// An OLE object made from the file, embedded or linked to it, centred in the visible part of the view; the draw
    /// position stays. The failure is shown to the user.
    ComPtr<IDispatch> InsertObjectFromFile(const std::string& path, const VARIANT& displayAsIcon, const VARIANT& link);
    // Shapes of their own outline, made the only selection; the draw position stays. Null when nothing was drawn.
    ComPtr<IDispatch> DrawPolygon(IDispatch* points);
    ComPtr<IDispatch> DrawPolyLine(IDispatch* points);
    ComPtr<IDispatch> DrawRectangle(double left, double top, double right, double bottom);
    ComPtr<IDispatch> DrawEllipse(double left, double top, double right, double bottom);
    ComPtr<IDispatch> DrawRoundRect(double left, double top, double right, double bottom);
    /// Needs three points at least.
    ComPtr<IDispatch> DrawSmoothPolygon(IDispatch* points);
    ComPtr<IDispatch> DrawCurvedLine(IDispatch* points);
    /// Moves the document's draw position one step in its direction, within the drawing.
    void AdvanceDrawPosition() const;

    // Selection, clipboard and arrangement (chart_selection.cpp).
    /// A new collection of every object of the chart, as it is now.
    ComPtr<IDispatch> GetObjects();
    std::int32_t GetSelectedLineCount() const;
    std::int32_t GetSelectedObjectCount() const;
    /// The selected objects that are neither lines nor shapes.
    std::int32_t GetSelectedOtherCount() const;
    std::int32_t GetSelectedShapeCount() const;
    /// Deletes the selection, which a handler may refuse; true whenever there is a chart.
    bool Clear();
    bool Clear_() { return Clear(); }
    bool Copy();
    bool Cut();
    void DeselectAll();
    bool Duplicate();
    /// Moves the selection to a page of its own and answers the shape that links to it.
    ComPtr<IDispatch> GroupAndLink(const VARIANT& path, const VARIANT& accumulate);
    /// Pastes the clipboard with its top-left corner at the place, and moves the draw position on.
    bool Paste(double x, double y);
    /// Pastes, and links nothing.
    bool PasteLink(double x, double y) { return Paste(x, y); }
    /// 0 the program's own data, 5 a metafile picture, 6 a device-independent bitmap, 7 a bitmap, 8 an OLE object;
    /// any other code lets the paste choose.
    bool PasteSpecial(std::int16_t format, const VARIANT& link, double x, double y);
    /// 0 every shape, 1 every line, 2 everything, 3 nothing; other values change nothing.
    void Select(std::int16_t what);
    void Select_(std::int16_t what) { Select(what); }
    /// Selects the shapes of that name, exactly.
    void SelectShapeType(const std::string& type);
    /// Makes the look of a shape or line, and the font of a shape or text block, the chart's defaults.
    void SetDefaults(IDispatch* object);
    void ToBack();
    void ToFront();
    /// Replaces the text in every object of every chart of the document; how often.
    std::int32_t ReplaceText(const std::string& find, const std::string& replacement, const VARIANT& matchCase,
                             const VARIANT& wholeWord);
    /// 0 across by centres, 1 down by centres, 2 across by edges, 3 down by edges.
    bool SpaceEvenly(std::int16_t how);
    /// 0 the widest width, 1 the tallest height, 2 both, 3 each fitted to its text first.
    bool MakeSameSize(std::int16_t how);
    /// 0 left edges, 1 centres across, 2 right edges, 3 top edges, 4 middles down, 5 bottom edges, 6 and 7 on the
    /// middle of the page across and down.
    bool Align(std::int16_t how);
    /// Whether the clipboard offers the format of the code (as PasteSpecial numbers them, with 1 an embedded object,
    /// 2 and 3 the program's texts, 4 plain text, 8 an object descriptor).
    bool GetClipboardFormatAvailable(std::int16_t code) const;
    /// A new empty collection of the chart's objects.
    ComPtr<IDispatch> MakeCollection();
    /// Groups the objects of a collection; a wrapper of no object when that makes no group.
    ComPtr<IDispatch> Group(IDispatch* objects);

    // Layers and property lists (chart_layers.cpp). Positions count from 1.
    /// Adds a layer with these flags, current unless it is hidden or locked, and answers its wrapper; null when a
    /// layer has that name already, with its case. An empty name is the chart's next numbered one.
    ComPtr<IDispatch> AddLayer(const std::string& name, bool visible, bool locked, bool printable);
    /// A new collection of the chart's layers; null when detached.
    ComPtr<IDispatch> GetLayers();
    /// The current layer's wrapper; empty when detached. A set makes current the layer of a wrapper of this chart, of
    /// a position, or of a name as the layers' collection finds it; anything else changes nothing.
    Variant GetActiveLayer() const;
    void SetActiveLayer(const VARIANT& value);
    /// Deletes the layer with its objects; false for the current layer or a position that names none.
    bool DeleteLayer(std::int32_t position);
    /// Exchanges the layer with the one before it, or after it, and makes it current; false at either end.
    bool MoveLayerBack(std::int32_t position);
    bool MoveLayerForward(std::int32_t position);
    /// While set, the objects of every layer may be selected.
    bool GetEditAllLayers() const;
    void SetEditAllLayers(bool value);
    /// The chart's list of the name, made when it is missing, in a new wrapper; null for an empty name.
    ComPtr<IDispatch> GetPropertyList(const std::string& name);
    std::int16_t GetPropertyListCount() const;
    /// Empty for a position that names no list.
    std::string GetPropertyListName(std::int16_t position) const;
    /// By position, or by its name exactly; false when none was removed.
    bool RemovePropertyList(const VARIANT& which);

    // Simulation, time units and the log file (chart_simulation.cpp).
    /// Start and stop the chart's simulation once the view takes the command; nothing without a view.
    void Run();
    void Stop();
    /// A new collection of the document's entities.
    ComPtr<IDispatch> GetEntities();
    /// A new entity, named when a name is given, at the shape given by wrapper or unique id, else at the shape where
    /// a run starts; null when the chart has no such shape.
    ComPtr<IDispatch> CreateEntity(const VARIANT& name, const VARIANT& source);
    /// The simulation's clock while a run is in progress, else 0.
    std::int32_t GetCurTime() const;
    // Milliseconds of a TMU, a second, a minute, an hour, and of the chart's working day and week.
    double GetmsTMU() const { return 36.0; }
    double GetmsSecond() const { return 1000.0; }
    double GetmsMinute() const { return 60000.0; }
    double GetmsHour() const { return 3600000.0; }
    double GetmsDay() const;
    double GetmsWeek() const;
    /// Opens a new, empty log file of the document in place of the one open; its system handle, or 0 when the path
    /// is empty or the file cannot be made.
    std::int32_t CreateLogFile(const VARIANT& path, const VARIANT& flag);
    void CloseLogFile();
    /// Writes one line: a text, or a drawing object's name, id and field values with tabs between; then the text.
    void Log(const VARIANT& item, const VARIANT& text);

    // Snap sheets and the chart's queue of deferred work (chart_snap.cpp).
    /// A snap sheet with a grid of that class (a ProgID, or a class id in braces), centred on the first page; a
    /// wrapper of no object when there is no such grid or no view.
    ComPtr<IDispatch> InsertZezaDador(const std::string& progId);
    /// Makes a sheet of that grid, whose set-up refuses the values: nothing is placed, and the answer stands for no
    /// object; null when the grid cannot be made.
    ComPtr<IDispatch> InsertZezaDadorEx(const std::string& progId, const VARIANT&, const VARIANT&, const VARIANT&,
                                        const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&, const VARIANT&,
                                        const VARIANT&, const VARIANT&);
    /// Snaps the drawing object at once into the region of a grid, which a snap sheet of the chart's layers shows;
    /// false when no such sheet has the region or the object is no drawing object of the chart.
    bool SnapObjectToRegion(IDispatch* object, IDispatch* region);
    /// Lets the object go of every host it is attached to; false for anything but a drawing object.
    bool UnSnapObject(IDispatch* object);
    /// Runs the work queued on the chart, in one step that repaints once.
    void FlushCommandCache();
    /// At the flush: draws the shape as DrawShape does, then snaps it into the region when a snap sheet of the chart
    /// (its master layer included) has the region.
    void CachedSnapNewShapeToRegion(const VARIANT& shape, IDispatch* region);
    /// At the flush: snaps the drawing object into the region as the new shape is; nothing is queued for anything but
    /// a drawing object.
    void CachedSnapObjectToRegion(IDispatch* object, IDispatch* region);
    /// A connector between the objects at once, whose repaint waits for the flush.
    ComPtr<IDispatch> CachedDrawLine(IDispatch* from, IDispatch* to, const VARIANT& fromSide, const VARIANT& toSide);

    // The document's event script (chart_scripts.cpp). A password that is the script's lets a script through at
    // once; any other, or none, makes the person enter it.
    std::string GetScriptText(const VARIANT& password);
    /// The ProgID of the script's engine.
    std::string GetScriptLanguage(const VARIANT& password);
    /// Replaces the script, in "VBScript" (language 0 or none), "JavaScript" (1) or the engine of that ProgID, and
    /// loads it once; a script that does not load is put back as it was, and the answer is false.
    bool SetScriptText(const std::string& text, const VARIANT& password, const VARIANT& language);
    /// Opens the script in the script editor.
    void EditScript(const VARIANT& password);
    /// Merges the procedure into the script; false when the password was refused or nothing was merged.
    bool AddEventHandler(const std::string& event, const std::string& code, const VARIANT& password,
                         const VARIANT& options);
    std::string GetEventHandler(const std::string& name, const VARIANT& password, const VARIANT& options);
    bool RemoveEventHandler(const std::string& name, const VARIANT& password, const VARIANT& options);

private:
    void OnOwnerGone() noexcept override;
    /// A shape of that outline and kind (of chart_drawing.cpp), then the views' repaint; null when none was added.
    ComPtr<IDispatch> DrawOutline(Ref<CSymbol> outline, int kind);
    /// Whether the document's script may be read or changed with the password, asking the person when needed.
    bool MayAccessScript(const VARIANT& password) const;
    /// Runs one of the selection's commands; false when it took none.
    bool RunSelectionCommand(CommandId id);
    /// Whether shapes or text blocks are selected, which alignment and sizing need.
    bool HasSizedSelection() const;
    /// After a change of a display setting: the document is changed, and the views show it.
    void OnDisplayChanged() const;

    bool m_autoGrow = true;
    /// 0: the shape class's own size.
    std::int32_t m_nextShapeWidth = 0;
    std::int32_t m_nextShapeHeight = 0;
};

/// The chart's wrapper, made on first request, with a reference for the caller.
ComPtr<IDispatch> GetAutoChart(CChart& chart);
/// The chart's wrapper when it has one, or null; no reference is added.
CAutoChart* FindAutoChart(CChart& chart);
/// A new wrapper that stands for no chart, answered wherever a chart is asked for and none is found.
ComPtr<IDispatch> MakeDetachedChartDispatch();
/// Activates the document's window in its frame, and brings the program to the front.
void ActivateDocumentWindow(CGrovDoc& document);
/// The name of the add-on's type that owns the document: the one set through automation, else its diagram type's.
std::string GetDocumentTypeName(const CGrovDoc& document);

/// The chart wrapper behind an IDispatch of this module, or null for anything else; no reference is added.
CAutoChart* AutoChartFromDispatch(IDispatch* dispatch);

}  // namespace ledgrove
