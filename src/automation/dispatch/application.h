// The root of the dispatch model: the object behind every "Application" and "Parent" property, through which scripts,
// event clients and add-ons reach the program, its main window and the documents it has open.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"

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

protected:
    void OnFinalRelease() override;

private:
    bool m_forClients;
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
