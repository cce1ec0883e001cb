// One docking or tool window of the main window in the dual model.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CDockingWindow;
class CWnd;

/// The class of an outside host's window, which counts among the tool windows while it exists.
inline constexpr char kOutsideHostClass[] = "TlvxHost";

/// `COmDockingWindow`: a docking window, or a plain tool window (the Components window, a note viewer, the entity
/// manager, the shape properties sheet, an outside host's window). It keeps the window's handle and finds the window
/// through it on each call: once the window is destroyed every member but `Close` answers E_UNEXPECTED.
class COmDockingWindow final : public OmClass<COmDockingWindow, IOmDockingWindowGlue<COmDockingWindow>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDockingWindow); }

    void SetWindow(HWND window) { m_window = window; }

    bool GetVisible() const;
    /// Only VARIANT_TRUE itself shows the window: every other value hides it.
    STDMETHODIMP put_Visible(VARIANT_BOOL visible) override;
    void SetVisible(bool visible);
    bool GetDockable() const;
    /// The window's screen rectangle.
    std::int16_t GetLeft() const;
    /// Moves a floating or plain window, keeping its size; IDE_OM_WINDOW_DOCKED for a docked one.
    void SetLeft(std::int16_t left);
    std::int16_t GetTop() const;
    void SetTop(std::int16_t top);
    std::int16_t GetWidth() const;
    /// A floating window's frame takes the width; a docked one at the left or the right keeps it as its docked width;
    /// a negative value changes nothing.
    void SetWidth(std::int16_t width);
    std::int16_t GetHeight() const;
    void SetHeight(std::int16_t height);
    /// 0 left, 1 top, 2 right, 3 bottom, 4 floating; IDE_OM_NOT_DOCKING_WINDOW for a plain window.
    std::int32_t GetDockPosition() const;
    /// IDE_OM_BAD_VALUE outside 0 to 4.
    void SetDockPosition(std::int32_t position);
    /// 0 gallery, 1 Components, 2 shape properties, 3 an outside host, 4 output, 5 note viewer, 6 entity manager.
    std::int32_t GetType() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// The visible state, place and hidden state under the profile's section.
    void SaveState(const std::string& section);
    /// E_FAIL when nothing is saved there.
    void RestoreState(const std::string& section);
    /// Sends WM_CLOSE to a window that still exists; S_OK and nothing sent once it has gone.
    void DoClose();
    bool GetHidden() const;
    void SetHidden(bool hidden);

private:
    enum class Edge { Left, Top, Width, Height };
    /// The window, or E_UNEXPECTED once it is destroyed.
    CWnd& Window() const;
    /// The docking window, or IDE_OM_NOT_DOCKING_WINDOW for a plain window.
    CDockingWindow& Docking() const;
    RECT ScreenRect() const;
    void Move(Edge edge, int value);

    HWND m_window = nullptr;
};

/// A new object on every call, for a docking window or any other window of the program.
HRESULT GetOmDockingWindow(CWnd* window, int version, IOmDockingWindow** result);

}  // namespace ledgrove
