// The class of the model's Application: its members read and change the program, the main window and the settings.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_external_connections.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

/// `COmApplication`: the root of the model. It has no owner; nearly everything it answers lives in the program, the
/// main window and the preferences and is read anew on every call. It is the source of the application events: a
/// call of its IOmApplicationEvents sends that event to the sinks of both its connection points.
class COmApplication final : public OmClass<COmApplication, IOmApplicationGlue<COmApplication>,
                                            IOmApplicationEventsSender<COmApplication>, OmExternalConnections> {
public:
    static const GUID& GetClassId() { return __uuidof(OmApplication); }
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmApplicationEventsDisp); }

    // The value that a data field's expression leaves.
    Variant GetFieldText() const { return m_fieldText; }
    void SetFieldText(const VARIANT& value) { m_fieldText = Variant{value}; }

    /// The diagram of the active view; null when there is none.
    ComPtr<IOmDiagram> GetActiveDiagram() const;
    /// The current document; null when there is none.
    ComPtr<IOmDocument> GetActiveDocument() const;
    ComPtr<IOmDocuments> GetDocuments() const;
    ComPtr<IOmRecentFiles> GetRecentFiles() const;
    ComPtr<IOmWindows> GetWindows() const;
    ComPtr<IOmTemplates> GetTemplates() const;

    // The small objects.
    ComPtr<IOmCursor> GetCursor() const;
    ComPtr<IOmStatusBar> GetStatusBar() const;
    /// The main window's bars, for commands of the application's own group.
    ComPtr<IOmCommandBars> GetCommandBars() const;
    ComPtr<IOmMenus> GetMenus() const;
    /// The main window's output window, made when it has none.
    ComPtr<IOmOutputWindow> GetOutputWindow() const;
    /// Those of the main window's palette host; without one the collection answers E_UNEXPECTED.
    ComPtr<IOmPalettes> GetPalettes() const;
    /// The diagram types registered on this computer.
    ComPtr<IOmDiagramClasses> GetDiagramClasses() const;
    ComPtr<IOmGallery> GetGallery() const;
    /// The loaded extensions' projects.
    ComPtr<IOmExtensions> GetExtensions() const;
    /// Shows the output window, made when the main window has none, and writes the line into the pane, made when it
    /// is missing; IDE_OM_NO_OUTPUT_WINDOW without the editor's main window.
    void WriteOutput(const std::string& text, const std::string& pane);
    ComPtr<IOmWindow> GetMainWindow() const;
    /// The active view of the main window's active document window; IDE_OM_NO_CURRENT_DOCUMENT when there is none.
    ComPtr<IOmView> GetActiveView() const;
    ComPtr<IOmDockingWindows> GetDockingWindows() const;
    ComPtr<IOmFontNames> GetFontNames() const;
    ComPtr<IOmGrid> GetGrid() const;
    ComPtr<IOmProgressDialog> GetProgressDialog() const;
    ComPtr<IOmRulers> GetRulers() const;
    ComPtr<IOmWorkspace> GetWorkspace() const;
    ComPtr<IOmEventInfo> GetEventInfo() const;
    ComPtr<IOmApplication> GetApplication();
    ComPtr<IOmApplication> GetParent() { return GetApplication(); }

    // Settings.
    /// The routing style, as the model numbers it: 0, 1, 2 for the styles of those numbers, 3, 4, 5 for 5, 7, 8.
    std::int32_t GetCurrentLineRouting() const;
    /// 0 to 5 are accepted and change nothing.
    void SetCurrentLineRouting(std::int32_t routing);
    /// The number of the tool whose command the menus show checked; the selector when none is.
    std::int32_t GetCurrentTool() const;
    /// Cancels the current tool and chooses the tool of that number, unless a gesture is in progress.
    void SetCurrentTool(std::int32_t tool);
    std::string GetPrinter() const;
    /// The first printer of that name without regard to case, else the first whose name contains it.
    void SetPrinter(const std::string& name);
    std::string GetDefaultFilePath() const;
    void SetDefaultFilePath(const std::string& path);
    std::string GetUserCompany() const;
    std::string GetUserName() const;
    bool GetHintcordMode() const;
    void SetHintcordMode(bool mode);
    bool GetAllowFinishDialog() const;
    void SetAllowFinishDialog(bool allow);
    /// 0 inches, 1 centimetres.
    std::int32_t GetUnits() const;
    void SetUnits(std::int32_t units);

    // Fixed values and the library's file.
    std::string GetBuild() const { return "57"; }
    std::string GetVersion() const { return "8"; }
    std::string GetName() const;
    std::string GetFullName() const;
    std::string GetPath() const;
    bool GetStateFlag() const { return false; }

    // The main window.
    std::string GetCaption() const;
    /// An empty caption is the program's own name; the caption becomes the program's name too.
    void SetCaption(const std::string& caption);
    std::int32_t GetHeight() const;
    void SetHeight(std::int32_t height);
    std::int32_t GetLeft() const;
    void SetLeft(std::int32_t left);
    std::int32_t GetTop() const;
    void SetTop(std::int32_t top);
    std::int32_t GetWidth() const;
    void SetWidth(std::int32_t width);
    bool GetVisible() const;
    void SetVisible(bool visible);
    /// 0 normal, 1 maximized, 2 minimized.
    std::int32_t GetWindowState() const;
    void SetWindowState(std::int32_t state);
    bool GetFullScreen() const;
    void SetFullScreen(bool fullScreen);
    // The methods without arguments of their own are answered here: the glue would call them by the same name.
    void DoActivate();
    void DoArrangeIcons();
    void DoCascade();
    void DoTileHorizontally();
    void DoTileVertically();
    void DoMaximize();
    void DoMinimize();
    void DoRestore();
    /// Shows the text as the status bar's message.
    void Hint(const std::string& text);
    /// Brings the commands' states of the bars up to date.
    void DoRefreshUI();
    /// A new vector and angle arithmetic on every call.
    ComPtr<IOmMath> GetMath() const;
    /// A new builder on every call.
    ComPtr<IOmPolygonBuilder> GetPolygonBuilder() const;
    /// Once the operation in progress is over, asks to save each modified document and closes them all.
    void DoCloseAll();
    /// Once the operation in progress is over, asks the main window to close.
    void DoQuit();

    // Commands, help, events and services.
    /// Runs the command of that model number as its menu item does, when it is available.
    void DoExecuteCommand(std::int32_t number);
    bool IsCommandAvailable(std::int32_t number) const;
    void Help(const std::string& helpFile, const VARIANT& topic);
    /// The object that a handler of OnQueryObject gives; 0x80050603 when none does.
    ComPtr<IDispatch> QueryObject(const std::string& name);
    /// The handlers share a copy of the data, which each may change for the later ones.
    void UserEvent(const std::string& name, const VARIANT& data);
    std::int32_t AddTimer(IUnknown* handler, std::int16_t seconds);
    void DoRemoveTimer(std::int32_t cookie);
    /// The object's default member runs once the operation in progress is over.
    void DoPostCall(IUnknown* object);
    /// Lists an object from outside as an extension of the context: the identity is a class id's text, or else a
    /// ProgID, and empty for none.
    void AddExtension(IUnknown* object, std::int32_t context, const std::string& identity);
    ComPtr<IUnknown> GetClientObject() const { return m_clientObject; }
    void SetClientObject(IUnknown* object) { m_clientObject = ComPtr<IUnknown>{object}; }
    ComPtr<IUnknown> GetSecondClientObject() const { return m_secondClientObject; }
    void SetSecondClientObject(IUnknown* object) { m_secondClientObject = ComPtr<IUnknown>{object}; }
    /// The host services and the message loop's host are objects that this program never has.
    Variant GetHostServices() const;
    Variant GetLoopHostObject() const;
    Variant GetLoopHostProperty() const;
    void SetLoopHostProperty(const VARIANT& value);
    // Kept for their places alone.
    STDMETHODIMP Reserved1(VARIANT) override { return E_FAIL; }
    Variant GetReserved2() const;
    void SetReserved2(const VARIANT&);

private:
    Variant m_fieldText;
    ComPtr<IUnknown> m_clientObject;
    ComPtr<IUnknown> m_secondClientObject;
};

}  // namespace ledgrove
