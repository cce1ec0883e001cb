// One command bar or menu in the dual model: a bar of the main window, or the main menu or one of its pop-ups.
#pragma once

#include <memory>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_command_bar_refs.h"

namespace ledgrove {

class CChart;

/// `COmCommandBar`: a bar window, or a menu that the model treats as a bar; E_UNEXPECTED once the bar has gone.
class COmCommandBar final : public OmClass<COmCommandBar, IOmCommandBarGlue<COmCommandBar>, COmLinkBase,
                                           OmExtensionInterface<COmCommandBar, IOmExtensionCommandBar>>,
                            public OmRefOwner<CBarRef> {
public:
    static const GUID& GetClassId() { return __uuidof(OmCommandBar); }

    /// A bar that is not built in goes with its saved state; a menu leaves the menu that it hangs in.
    void DoDelete();
    /// A built-in bar gets its own items back; other bars stay as they are.
    void DoReset();
    ComPtr<IOmCommandBarItems> GetItems() const;
    bool GetBuiltIn() const;
    std::string GetName() const;
    /// A built-in bar keeps its name.
    void SetName(const std::string& name);
    bool GetVisible() const;
    void SetVisible(bool visible);
    ComPtr<IOmApplication> GetApplication() const;
    /// The item that opens a pop-up menu; the application for a bar and for the main menu.
    ComPtr<IDispatch> GetParent() const;
    /// 0 left, 1 top, 2 right, 3 bottom, 4 floating; a menu is at the top.
    std::int32_t GetPosition() const;
    void SetPosition(std::int32_t position);
    std::int16_t GetLeft() const;
    void SetLeft(std::int16_t left);
    std::int16_t GetTop() const;
    void SetTop(std::int16_t top);
    /// Copies a menu's entries into the main menu above the group of a standard command, after a separator.
    void DoInsertIntoMainMenu(std::int32_t position);
    /// A bar's layout under the key of the bars' section; E_FAIL for a menu.
    void SaveState(const std::string& key);
    /// E_FAIL for a menu and when nothing is saved under the key.
    void RestoreState(const std::string& key);

    /// The first item whose menu text is the caption exactly; null for none and for a menu.
    ComPtr<IOmCommandBarItem> FindItemByCaption(const std::string& caption) const;

    // IOmExtensionCommandBar
    STDMETHODIMP GetCommandBar(IOmCommandBar** bar) override;
    STDMETHODIMP GetIdentifier(GUID* identifier) override;
    STDMETHODIMP GetMenuValue(LONG* value) override;
    STDMETHODIMP TrackPopup(ULONG flags, LONG x, LONG y, LONG* result) override;

private:
    CBarRef& Bar() const { return Target(*this); }
    void MoveBy(int dx, int dy);
};

HRESULT GetOmCommandBar(std::unique_ptr<CBarRef> bar, int version, IOmCommandBar** result);

/// A wrapper over a new reference to a bar window or a menu; throws the accessor's failure.
ComPtr<IOmCommandBar> WrapCommandBar(const CCommandGroupRef& owner, CBarWnd* bar, HMENU menu);
/// A new command bar over a chart's context menu while it is about to open; the commands that its code adds join the
/// chart's command group. Null for no menu.
ComPtr<IOmCommandBar> WrapContextMenu(CChart& chart, HMENU menu);

}  // namespace ledgrove
