// The diagram object of the dual model: one chart of a document, and the source of the chart's events.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "automation/objectmodel/om_diagram_component.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/ref.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;
class CSymbol;

/// `COmDiagram`, linked to its chart with the chart's wrapper cache; it may stand for another chart for a while.
class COmDiagram final : public OmClass<COmDiagram, IOmDiagramGlue<COmDiagram>, COmMovableLinkBase,
                                        IOmDiagramEventsSender<COmDiagram>, OmDiagramComponent<COmDiagram>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDiagram); }
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmDiagramEventsDisp); }

    /// The name of the diagram's module in its document's macro project; empty while the document has none.
    std::string GetCodeName() const;
    /// Renames the module; a name that is no name of code, or another module's, keeps the one it had.
    void SetCodeName(const std::string& name);
    ComPtr<IOmObjects> GetObjects() const;
    ComPtr<IOmDepartments> GetDepartments() const;
    ComPtr<IOmDocument> GetParent() const;
    /// The current layer, or the master layer while it is the one edited.
    ComPtr<IOmLayer> GetActiveLayer() const;
    ComPtr<IOmApplication> GetApplication() const;
    std::string GetName() const;
    /// IDE_OM_NAME_IN_USE for the name of any diagram of the document, this one's too; E_FAIL when the chart or
    /// its document is protected.
    void SetName(const std::string& name);
    /// The document's path, or its title when it has none.
    std::string GetFullName() const;
    /// The chart's own page layout.
    ComPtr<IOmPageSetup> GetPageSetup() const;
    ComPtr<IOmOffPageConnectors> GetOffPageConnectors() const;
    ComPtr<IOmSnapSheets> GetSnapSheets() const;
    /// The wrapper that the chart's class keeps for itself.
    ComPtr<IOmDiagramClass> GetDiagramClass() const;
    /// Gives the diagram the registered type of the class given, in a class of its document for that type; false when
    /// the diagram has that type already or could not take it. IDE_OM_BAD_ARGUMENT without a class,
    /// IDE_OM_NO_SUCH_DIAGRAM_TYPE for a type not registered here.
    bool ChangeDiagramClass(IOmDiagramClass* diagramClass);
    /// The diagram's own lists.
    ComPtr<IOmPropertyLists> GetPropertyLists() const;
    ComPtr<IOmDocument> GetDocument() const { return GetParent(); }
    std::int32_t GetNodeStyle() const;
    /// 0 to 3, else IDE_OM_BAD_NODE_STYLE; a style other than 0 shows the nodes.
    void SetNodeStyle(std::int32_t style);
    std::int32_t GetNodeColor() const;
    void SetNodeColor(std::int32_t color);
    ComPtr<IOmLayers> GetLayers() const;
    /// The scopes of the document's macro project, to which the diagram's module belongs; the project is made first
    /// when the document has none.
    ComPtr<IOmVbaProject> GetVBAProject() const;
    /// The main window's bars, for commands of the diagram's own group.
    ComPtr<IOmCommandBars> GetCommandBars() const;
    /// The views that show this diagram.
    ComPtr<IOmViews> GetViews() const;
    ComPtr<IOmGuidelines> GetGuidelines() const;
    ComPtr<IOmPages> GetPages() const;
    /// The font of the shapes' numbers and of the indicators beside them.
    ComPtr<IOmTextFont> GetNumberFont() const;
    /// How the shapes with links are marked: the link indicator's style and text.
    ComPtr<IOmLinkIndicator> GetNumberFormat() const;
    /// How the shapes with a note are marked: the note indicator's text and shadow.
    ComPtr<IOmNoteIndicator> GetNumberOptions() const;
    /// Starts the spelling check of the whole document; IDE_OM_NO_SPELLING_ENGINE when the checker is missing.
    void DoSpelling();
    /// The chart's own selection.
    ComPtr<IOmSelection> GetSelection() const;
    /// A new, empty set of the chart's objects, apart from its selection.
    ComPtr<IOmSelection> NewSelection() const;
    void DoRepaint();
    /// IDE_OM_ITEM_NOT_FOUND when no object of the chart has the id.
    ComPtr<IOmObject> ObjectFromID(std::int32_t id) const;
    /// The diagram, as a component, on the clipboard; E_FAIL when it cannot be written there.
    void DoCopyAsComponent();
    /// Brings a window that shows the diagram to the front, opening one when none does.
    void DoActivate();
    /// The pages from `from` to `to` (-1: the first and the last) on the default printer, without asking. A range
    /// outside the pages or fewer than one copy fail; a print that failed answers E_FAIL.
    void DoPrintOut(std::int32_t from, std::int32_t to, std::int32_t copies);
    /// Replaces the text in every object of every diagram of the document; the scope (0 to 3) only names the Find
    /// dialog's place. Answers how often.
    std::int32_t ReplaceText(const std::string& find, const std::string& replacement, std::int32_t scope,
                             bool matchCase, bool wholeWord);
    /// What a handler of OnQueryObject supplies; IDE_OM_NO_OBJECT_FROM_HANDLER when none does.
    ComPtr<IDispatch> QueryObject(const std::string& name);
    /// The chart's own protection mark, without the document's.
    std::int32_t GetProtected() const;
    /// 0 or 1, else IDE_OM_BAD_VALUE.
    void SetProtected(std::int32_t isProtected);
    bool Paste(std::int32_t x, std::int32_t y);
    /// As Paste, with the link made where the clipboard offers one.
    bool PasteLink(std::int32_t x, std::int32_t y);
    /// The format code picks one clipboard format: 0 the program's own, 5 a metafile, 6 a device-independent bitmap,
    /// 7 a bitmap, 8 the best one linked; any other the best one.
    bool PasteSpecial(std::int32_t x, std::int32_t y, std::int32_t format, std::int32_t reserved);
    std::int16_t ReservedQuery(const std::string&, std::int16_t, bool) const { return 0; }
    void DoCopy();
    void DoCut();
    void UserEvent(const std::string& name, const VARIANT& data);
    ComPtr<IOmDiagram> GetDiagram();
    void DoRefresh() { DoRepaint(); }

    std::optional<NativeObject> DescribeNative() const override;

    /// Sends one of the core's chart events to this wrapper's sinks; a Cancel clears `told.proceed`.
    void SendEvent(DiagramMacroEvent event, WrapperEvent& told);

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
    bool PasteAt(std::int32_t x, std::int32_t y, CLIPFORMAT format, bool link);
    void RunCommand(CommandId command);
};

/// `COmObjects`, linked to its chart: the chart's objects, on every layer and with its lanes.
class COmObjects final : public OmClass<COmObjects, IOmObjectsGlue<COmObjects>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmObjects); }

    std::int32_t GetCount() const;
    /// Counted from 1 in the order of the enumeration; IDE_OM_ITEM_NOT_FOUND for another index or a number outside.
    ComPtr<IOmObject> GetItem(const VARIANT& index) const;
    /// A snapshot of the objects.
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    /// A shape of the library entry given, else of the current shape class, or of the palette's current shape,
    /// centred on the point (snapped to the grid when asked), one undo step; IDE_OM_BAD_ARGUMENT for an object that is
    /// no library entry, or when there is no shape to make.
    ComPtr<IOmShape> AddShape(std::int32_t x, std::int32_t y, IUnknown* entry, bool snap);
    /// A connector from an object or a point to an object or a point (-1, -1 is none), routed by the code (-1 the
    /// current routing) and leaving and entering at the sides given (0: chosen), one undo step. An end on a shape
    /// keeps its place in the shape's frame, or with its side-point flag its offset along its side.
    /// IDE_OM_CREATE_FAILED for an end with neither; IDE_OM_BAD_ARGUMENT for an object of another chart.
    ComPtr<IOmConnector> AddConnector(std::int32_t routing, std::int32_t reserved, IUnknown* source,
                                      std::int32_t sourceSide, std::int32_t sourceSidePoint, std::int32_t sourceX,
                                      std::int32_t sourceY, IUnknown* destination, std::int32_t destinationSide,
                                      std::int32_t destinationSidePoint, std::int32_t destinationX,
                                      std::int32_t destinationY);
    /// A text block centred on the point, or of an inch square from it for sizes of -1 (the corner snapped to the grid
    /// when asked), holding the text, one undo step; one of no block while the history refuses changes.
    ComPtr<IOmTextBlock> AddTextBlock(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                      const std::string& text, bool snap);
    /// A text block as AddTextBlock, without text, that draws a copy of the graphic; one of no block for a graphic
    /// that stands for no symbol.
    ComPtr<IOmTextBlock> AddGraphic(IUnknown* graphic, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height, bool snap);
    /// A new selection of every object but the groups, apart from the chart's own.
    ComPtr<IOmSelection> GetAllObjects() const;
    /// A legend with its top left corner at the point, one undo step.
    ComPtr<IOmLegend> AddLegend(std::int32_t x, std::int32_t y);
    /// An object of the file's class made from the file, or a link to it, in the middle of the diagram's first view
    /// at the size that its server gives, as one undo step; E_FAIL, with nothing added, when none can be made or the
    /// file is a document of this program.
    ComPtr<IOmOleObject> AddOleObject(const std::string& file, std::int32_t reserved1, std::int32_t reserved2,
                                      bool displayAsIcon, bool link);

private:
    /// The steps of AddTextBlock and AddGraphic: a block with the symbol (an invisible frame without one), holding the
    /// text when one is given.
    ComPtr<IOmTextBlock> AddBlock(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool snap,
                                  Ref<CSymbol> symbol, const std::string* text);
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

HRESULT GetOmObjects(CChart* chart, int version, IOmObjects** result);

/// The chart's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmDiagram(CChart* chart, int version, IOmDiagram** result);

/// Hands a chart event of the core to the chart's wrapper, when it has one.
void SendOmDiagramEvent(CChart& chart, DiagramMacroEvent event, WrapperEvent& told);

}  // namespace ledgrove
