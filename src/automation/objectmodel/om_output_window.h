// The output window of the main window in the dual model: the window, its panes, and one pane by its name.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class COutputWindow;

/// `COmOutputWindow`: the main window's output window, found anew on every call.
class COmOutputWindow final : public OmClass<COmOutputWindow, IOmOutputWindowGlue<COmOutputWindow>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmOutputWindow); }

    /// True also while the main window has none, as nothing hides it then.
    bool GetVisible() const;
    /// IDE_OM_NO_OUTPUT_WINDOW while the main window has none.
    void SetVisible(bool visible);
    ComPtr<IOmOutputPanes> GetPanes() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

/// `COmOutputPanes`: the panes in the order of their tabs.
class COmOutputPanes final : public OmClass<COmOutputPanes, IOmOutputPanesGlue<COmOutputPanes>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmOutputPanes); }

    std::int32_t GetCount() const;
    /// By name, or by position from 1; IDE_OM_ITEM_NOT_FOUND for none.
    ComPtr<IOmOutputPane> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmOutputWindow> GetParent() const;
    /// A pane of that name, made when it is missing.
    ComPtr<IOmOutputPane> Add(const std::string& name);
};

/// `COmOutputPane`: a pane by its name, which stays usable after the pane is deleted; two objects of one name address
/// one pane.
class COmOutputPane final : public OmClass<COmOutputPane, IOmOutputPaneGlue<COmOutputPane>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmOutputPane); }

    void SetPaneName(std::string name) { m_name = std::move(name); }

    std::string GetName() const { return m_name; }
    void DoClear();
    /// The line's identifier, which RemoveLine and ReplaceLine take.
    std::int32_t AddLine(const std::string& text);
    void DoDelete();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmOutputPanes> GetParent() const;
    void DoRemoveLine(std::int32_t line);
    void DoActivate();
    void ReplaceLine(std::int32_t line, const std::string& text);

private:
    std::string m_name;
};

/// The main window's output window; IDE_OM_NO_OUTPUT_WINDOW while it has none.
COutputWindow& FindOmOutputWindow();
/// The same, made first when the editor's main window has none.
COutputWindow& EnsureOmOutputWindow();
/// The output window object; the main window's output window is made first when it has none.
HRESULT GetOmOutputWindow(int version, IOmOutputWindow** result);
HRESULT GetOmOutputPanes(int version, IOmOutputPanes** result);
HRESULT GetOmOutputPane(const std::string& name, int version, IOmOutputPane** result);

}  // namespace ledgrove
