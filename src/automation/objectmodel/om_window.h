// Any window of the program as the dual model hands it out: a document's frame, a view's window, the main window.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CWnd;

/// `COmWindow`: the window handle alone, kept from its making; nothing else is cached, and every member asks the window
/// at the time of the call. Once the window is destroyed every member but `Application` and `Parent` answers
/// E_UNEXPECTED.
class COmWindow final : public OmClass<COmWindow, IOmWindowGlue<COmWindow>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmWindow); }

    void SetHandle(HWND window) { m_window = window; }

    void DoActivate();
    /// Sends WM_CLOSE and waits for it: the window may be gone when it returns.
    void DoClose();
    /// Whether this is the main frame's active document window.
    bool GetActive() const;
    std::string GetCaption() const;
    std::int32_t GetWindowHandle() const;
    /// The normal rectangle's extents and edges; a writer restores a minimized or maximized window first.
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
    /// 1 maximized, 2 minimized, 0 otherwise; the writer shows any other number normally.
    std::int32_t GetWindowState() const;
    void SetWindowState(std::int32_t state);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// A maximized window neither flashes nor moves.
    void DoFlash();
    void DoCenter();

private:
    enum class Edge { Left, Top, Width, Height };
    /// The window, or E_UNEXPECTED once it is destroyed.
    HWND Window() const;
    RECT NormalRect() const;
    void SetEdge(Edge edge, std::int32_t value);

    HWND m_window = nullptr;
};

/// A new window object on every call, for the window of the framework's object (handle 0 for null).
HRESULT GetOmWindow(CWnd* window, int version, IOmWindow** result);
HRESULT GetOmWindowFromHandle(HWND window, int version, IOmWindow** result);

}  // namespace ledgrove
