// The command bars of the editor's main window as scripts see them: the list, and one bar shown or hidden.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"

namespace ledgrove {

class CBarWnd;

/// Stands for one bar while the bar is among its frame's bars, and for none once it has gone or from the start. A
/// wrapper that the collection makes cannot rename its bar.
class CAutoToolbar : public CEventSource {
public:
    explicit CAutoToolbar(CBarWnd* bar, bool fixedCaption = true);
    ~CAutoToolbar() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    /// Whether the bar is up; a set shows or hides it.
    bool GetVisible() const;
    void SetVisible(bool value);
    /// The bar's name.
    std::string GetCaption() const;
    void SetCaption(const std::string& value);
    /// Always 0; a set does nothing.
    std::int16_t GetDockPosition() const { return 0; }
    void SetDockPosition(std::int16_t /*value*/) {}
    std::int32_t GetWindowHandle() const;

private:
    /// The bar, while some frame still has it.
    CBarWnd* GetBar() const;

    CBarWnd* m_bar;
    bool m_fixedCaption;
};

/// Reads the main window's bars at every call, so that it follows bars added or removed later.
class CAutoToolbars : public CEventSource {
public:
    CAutoToolbars();
    ~CAutoToolbars() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    std::int16_t GetCount() const;
    /// By number from 1 (which leaves the running search where it is), by name in any case, or, with no usable
    /// argument, the bar at the running search, which goes on by one; past the last bar a wrapper of no bar, after
    /// which the search starts again. A lookup that finds no bar starts the search again too.
    ComPtr<IDispatch> Item(const VARIANT& index);
    void ResetSearch() { m_position = 0; }

private:
    std::int32_t m_position = 0;
    /// The main window when the collection was made; its bars are the ones listed.
    HWND m_frame;
};

}  // namespace ledgrove
