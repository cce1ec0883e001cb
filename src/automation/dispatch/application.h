// The root of the dispatch model: the object behind every "Application" and "Parent" property, through which scripts,
// event clients and add-ons reach the program, its main window and the documents it has open.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

/// The library keeps one instance of its own, made on first request and kept until the automation layer stops; the
/// event clients share another, which lives while they hold it. Its events are not fired through this class.
class CAutoApp : public CEventSource {
public:
    /// `forClients`: an instance for outside programs rather than the library's own.
    explicit CAutoApp(bool forClients);
    ~CAutoApp() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    bool IsForClients() const { return m_forClients; }

    // Information about the program.
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    /// The full path of the library's module file.
    std::string GetFullName() const;
    /// The folder of "FullName", without its last backslash.
    std::string GetPath() const;
    std::string GetName() const;
    std::string GetOperatingSystem() const;
    /// "8.0": the type library's version.
    std::string GetVersion() const;
    bool GetValid() const { return true; }
    bool GetDeleted() const { return false; }
    std::int16_t GetLogicalUnitsPerInch() const;
    /// The folder that documents are opened from and saved to first.
    std::string GetDefaultFilePath() const;
    void SetDefaultFilePath(const std::string& folder);

    // The main window, in screen pixels. A value that would turn the window's rectangle inside out is ignored; a new
    // value shows a maximised or minimised window normally first.
    std::int32_t GetBottom() const;
    void SetBottom(std::int32_t value);
    std::int32_t GetHeight() const;
    void SetHeight(std::int32_t value);
    std::int32_t GetLeft() const;
    void SetLeft(std::int32_t value);
    std::int32_t GetRight() const;
    void SetRight(std::int32_t value);
    std::int32_t GetTop() const;
    void SetTop(std::int32_t value);
    std::int32_t GetWidth() const;
    void SetWidth(std::int32_t value);
    std::int32_t GetLeft_() const { return GetLeft(); }
    void SetLeft_(std::int32_t value) { SetLeft(value); }
    std::int32_t GetRight_() const { return GetRight(); }
    void SetRight_(std::int32_t value) { SetRight(value); }
    /// The main window's title; an empty text changes nothing, another becomes the program's name too.
    std::string GetCaption() const;
    void SetCaption(const std::string& text);
    bool GetVisible() const;
    void SetVisible(bool visible);
    std::int32_t GetWindowHandle() const;
    void Activate();
    void Maximize();
    void Minimize();
    void Restore();
    void ArrangeIcons();
    void CascadeCharts();
    void TileCharts();

    // The documents.
    /// The chart of the active view, or a chart that stands for none.
    ComPtr<IDispatch> GetActiveChart() const;
    /// A new collection of the open documents' first charts.
    ComPtr<IDispatch> GetCharts() const;
    /// Opens a new document in a window of its own and answers its first chart; a chart that stands for none when
    /// the program has no document windows.
    ComPtr<IDispatch> New();
    /// A new untitled document with the contents of the template file, in a window of its own.
    ComPtr<IDispatch> NewFromTemplate(const std::string& templatePath);
    /// Opens the file in a window of its own, activates it and answers its first chart. A read-only document lets go
    /// of its file. A path that names no file gives a chart that stands for none.
    ComPtr<IDispatch> Open(const std::string& path, const VARIANT& readOnly);
    /// When documents of the diagram type are open, asks the person whether to close them all; on Yes each is asked
    /// to save its changes, and closed unless that was cancelled. The type's name is compared without regard to case.
    void ChartTypeShutDown(const std::string& typeName, const std::string& displayName);
    /// Whether the current document has a step to undo.
    bool GetUndoAvailable() const;
    /// Undoes one step of the current document; false when there is none.
    bool Undo();
    /// Once the operation in progress is over, asks to save each modified document and closes them all, unless the
    /// person cancels.
    void CloseAll();
    /// Once the operation in progress is over, asks the main window to close, which asks to save first.
    void Quit();

    // User-interface services (ui_services.cpp): the standard colours, message boxes and help, the status bar, the
    // hourglass, the percent gauge, the viewer windows and the keys' state. Window handles are 0 without a window.
    /// The field viewer and the index have no window in this program: they answer FALSE and 0, and setting them does
    /// nothing.
    bool GetFieldViewerVisible() const { return false; }
    void SetFieldViewerVisible(bool) {}
    std::int32_t GetFieldViewerWindowHandle() const { return 0; }
    void SetFieldViewerWindowHandle(std::int32_t) {}
    bool GetIndexVisible() const { return false; }
    void SetIndexVisible(bool) {}
    std::int32_t GetIndexWindowHandle() const { return 0; }
    /// Whether the cursor is the wait cursor; TRUE shows it and counts once, FALSE counts down.
    bool GetHourglass() const;
    void SetHourglass(bool on);
    bool GetNoteViewerVisible() const;
    void SetNoteViewerVisible(bool visible);
    std::int32_t GetNoteViewerWindowHandle() const;
    /// The percent gauge's position; both make and show the gauge when there is none.
    std::int16_t GetPercentGaugeValue() const;
    void SetPercentGaugeValue(std::int16_t value);
    /// The first pane of the main frame's status bar; empty for another main window. Setting it is "Hint".
    std::string GetStatusBar() const;
    void SetStatusBar(const std::string& text) { Hint(text); }
    std::int32_t GetWHITE() const;
    std::int32_t GetBLACK() const;
    std::int32_t GetRED() const;
    std::int32_t GetGREEN() const;
    std::int32_t GetBLUE() const;
    std::int32_t GetYELLOW() const;
    std::int32_t GetMAGENTA() const;
    std::int32_t GetCYAN() const;
    std::int32_t GetGRAY() const;
    std::int32_t GetDK_RED() const;
    std::int32_t GetDK_GREEN() const;
    std::int32_t GetDK_BLUE() const;
    std::int32_t GetDK_YELLOW() const;
    std::int32_t GetDK_MAGENTA() const;
    std::int32_t GetDK_CYAN() const;
    std::int32_t GetDK_GRAY() const;
    std::int32_t GetAutomaticColor() const;
    bool GetStatusBarVisible() const;
    void SetStatusBarVisible(bool visible);
    bool GetZoomWindowVisible() const;
    void SetZoomWindowVisible(bool visible);
    /// One of the sixteen colours above, in their order; WHITE for any other index.
    std::int32_t BasicColor(std::int16_t index) const;
    /// The low eight bits of each.
    std::int32_t MakeRGB(std::int16_t red, std::int16_t green, std::int16_t blue) const;
    /// The program's help or the file's: its contents, the topic of a keyword, or the topic of a number.
    void Help(const VARIANT& file, const VARIANT& topic);
    /// Shows the text in the status bar.
    void Hint(const std::string& text);
    /// A message box owned by the main window, with the system's flags; answers the button pressed.
    std::int32_t MsgBox(const std::string& text, const VARIANT& type, const VARIANT& title);
    void PercentGauge(const VARIANT& caption, const VARIANT& text1, const VARIANT& text2);
    void HidePercentGauge();
    bool PercentGaugeCancelled();
    bool GetPercentGaugeCancelEnabled() const { return m_gaugeCancelEnabled; }
    void SetPercentGaugeCancelEnabled(bool enabled);
    bool GetEntityManagerVisible() const;
    void SetEntityManagerVisible(bool visible);
    /// The Entity Manager's window, made when there is none.
    std::int32_t GetEntityManagerWindowHandle() const;
    bool GetControlKeyDown() const;
    bool GetAltKeyDown() const;
    bool GetShiftKeyDown() const;
    /// The context-help library's mode.
    std::int32_t GetHintcordMode() const;
    void SetHintcordMode(std::int32_t mode);
    /// While "MsgBox" shows its box.
    int GetMessageBoxDepth() const { return m_messageBoxDepth; }

    // Extension services (extension_services.cpp): add-ons, registration for events, outside command handlers, the
    // shape palettes, and factories of helper and outside objects.
    /// A new preferences object.
    ComPtr<IDispatch> GetPreferences() const;
    /// The printer that the program prints on; empty when there is none. A set takes the first printer whose name is
    /// the text in any case, else the first whose name holds it; nothing changes when none does.
    std::string GetPrinter() const;
    void SetPrinter(const std::string& name);
    /// Whether the main window's shape palettes show; FALSE without palettes.
    bool GetShapePaletteVisible() const;
    void SetShapePaletteVisible(bool visible);
    std::int32_t GetShapePaletteWindowHandle() const;
    /// Puts an add-on, a program that the person starts from the Add-Ons menu, on that menu at the position. The menu
    /// text is the name, or the program's file name; FALSE, with nothing added, when the program does not exist.
    bool CreateAddOn(std::int16_t position, const std::string& name, const std::string& commandLine,
                     const VARIANT& statusText, const VARIANT& menuText);
    /// By its position (a number) or its menu text; FALSE when none matches.
    bool RemoveAddOn(const VARIANT& which);
    /// The client is told of the event by its "Call" (event_clients.h).
    bool RegisterEvent(IDispatch* client, const std::string& clientName, const std::string& eventName,
                       const VARIANT& typeFilter);
    bool UnRegisterEvent(IDispatch* client, const VARIANT& eventName, const VARIANT& typeFilter);
    /// Removes the client from every event, without telling it.
    bool _UnRegAll(IDispatch* client);  // NOLINT(bugprone-reserved-identifier): the model's name
    /// Removes every registration of the client id.
    bool _UnRegAllByID(double id);  // NOLINT(bugprone-reserved-identifier): the model's name
    /// A new empty list of points.
    ComPtr<IDispatch> CreatePoints() const;
    /// The wrapper of the palette of that name or path, opened and shown unless it is open; null without a host or
    /// such a palette.
    ComPtr<IDispatch> OpenPalette(const std::string& name) const;
    /// A new collection of the main window's palettes on every call.
    ComPtr<IDispatch> GetPalettes() const;
    /// A new collection of the main window's command bars (toolbar.cpp).
    ComPtr<IDispatch> GetToolbars() const;
    /// The outside automation object of the program id; null when it cannot be made.
    ComPtr<IDispatch> CreateObject(const std::string& progId) const;
    bool GetAllowFinishDialog() const;
    void SetAllowFinishDialog(bool allow);
    /// The spacing of the grid that objects snap to, in the program's unit; a set drops what is less than a unit,
    /// and leaves the spacing for a negative length or one beyond the drawing.
    double GetHorizontalGridSpacing() const;
    void SetHorizontalGridSpacing(double value);
    double GetVerticalGridSpacing() const;
    void SetVerticalGridSpacing(double value);
    /// The gradients that the fill dialogs offer: the predefined ones and those met or made since the start.
    std::int16_t GetNumberOfGradients() const;
    std::int16_t GetNumberOfPatterns() const { return 32; }
    /// Opens the address, file or program of the command line.
    bool Launch(const std::string& commandLine);
    /// The name of the shape picked in the active palette; a null text without one.
    Variant GetCurrentShape() const;
    /// Picks the shape of that name in the palettes; a number is ignored.
    void SetCurrentShape(const VARIANT& value);
    /// As setting "CurrentShape"; TRUE for a name that is not empty.
    bool SelectShape(const VARIANT& name);
    /// TRUE when an open palette picked the shape of that id.
    bool SelectShapeByID(std::int32_t id);
    /// Makes a command of the handler's methods, which menus and bars can show; answers its id.
    std::int32_t AddCommandHandler(IDispatch* handler);
    /// An unknown id does nothing.
    void RemoveCommandHandler(std::int32_t commandId);
    /// A new scriptlet without a script (scriptlet.cpp).
    ComPtr<IDispatch> CreateScriptlet() const;

    // Script menus (menu.cpp). A handler is the object that the event registry calls back with the menu's
    // commands, registered under the text with the extra value as its filter.
    /// A new menu, put into the menu bars; null when a menu bar has a menu of that name.
    ComPtr<IDispatch> AddMenu(const std::string& name, IDispatch* handler, const std::string& text,
                              const VARIANT& extra);
    /// Takes the script menu of that name, in any case, out of the menu bars.
    void RemoveMenu(const std::string& name);
    /// A new menu whose items the views' context menus of one kind show.
    ComPtr<IDispatch> AddGeneralContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                            const VARIANT& extra);
    ComPtr<IDispatch> AddChartContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                          const VARIANT& extra);
    ComPtr<IDispatch> AddObjectContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                           const VARIANT& extra);
    ComPtr<IDispatch> AddShapeContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                          const VARIANT& extra);
    ComPtr<IDispatch> AddLineContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                         const VARIANT& extra);
    ComPtr<IDispatch> AddTextContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                         const VARIANT& extra);
    ComPtr<IDispatch> AddOLEObjectContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                              const VARIANT& extra);
    ComPtr<IDispatch> AddMasterItemContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                               const VARIANT& extra);
    /// A context menu of the kind; null for a kind that no context menu has.
    static ComPtr<IDispatch> AddContextMenu(std::int16_t kind, const std::string& name, IDispatch* handler,
                                            const std::string& text, const VARIANT& extra);

protected:
    void OnFinalRelease() override;

private:
    bool m_forClients;
    int m_messageBoxDepth = 0;
    bool m_gaugeCancelEnabled = true;
};

/// The library's own instance, made on first use; no reference is added.
CAutoApp& GetAutoApp();
/// Its IDispatch, with a reference for the caller.
ComPtr<IDispatch> GetAutoAppDispatch();
/// The instance for outside event clients, made on first call, with a reference for the caller.
ComPtr<IDispatch> AcquireClientAutoApp();
/// The instances that exist, the most recently made first.
std::vector<CAutoApp*> GetAutoAppInstances();

/// While it lives, the dispatch model's "Application" is the library's own instance, which it releases at its end.
class ScopedAutoApp : NonCopyable {
public:
    ScopedAutoApp();
    ~ScopedAutoApp();
};

}  // namespace ledgrove
