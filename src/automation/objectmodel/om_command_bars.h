// The command bars of the main window in the dual model, with the modify context through which an extension's changes
// to them are taken back.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_command_bar_refs.h"

namespace ledgrove {

class CFrameCommandBars;
class CUIModifyContext;

/// `COmCommandBars`: one a command group (the application's, a document's or a chart's); its items join that group.
/// It answers E_UNEXPECTED while the main window has no bars, and once the group's owner has gone.
class COmCommandBars final : public OmClass<COmCommandBars, IOmCommandBarsGlue<COmCommandBars>, COmLinkBase,
                                            OmExtensionInterface<COmCommandBars, IOmUICustomize>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmCommandBars); }

    void SetGroup(const CCommandGroupRef& group) { m_group = group; }

    /// A new empty bar, named after the next free number, shown at the top.
    ComPtr<IOmCommandBar> Add();
    /// Exact and case-sensitive; null for none.
    ComPtr<IOmCommandBar> Find(const std::string& name) const;
    bool GetColorButtons() const;
    void SetColorButtons(bool color);
    bool GetLargeButtons() const;
    void SetLargeButtons(bool large);
    bool GetToolTips() const;
    void SetToolTips(bool tips);
    std::int32_t GetCount() const;
    /// By name or by position from 1: IDE_OM_NO_SUCH_COMMAND_BAR for none; a position of 0 or less or an index of
    /// another type answers null.
    ComPtr<IOmCommandBar> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    ComPtr<IOmCommandBar> GetMenuBar() const;
    /// A menu by a command that it holds, or a bar by its id; null for a kind outside the table or nothing found.
    ComPtr<IOmCommandBar> GetBuiltInBar(std::int32_t kind) const;
    bool GetWithShortcutKeys() const;
    void SetWithShortcutKeys(bool shortcuts);

    // IOmUICustomize
    STDMETHODIMP CommandBars(IOmCommandBars** bars) override;
    STDMETHODIMP Reserved1(LONG first, LONG second, LONG third) override;
    STDMETHODIMP Reserved2(LONG first, LONG second, LONG third) override;
    STDMETHODIMP OpenModifyContext(IOmUIModifyContext** context) override;

private:
    CFrameCommandBars& Record() const;
    ComPtr<IOmCommandBar> Wrap(CBarWnd* bar, HMENU menu) const;

    CCommandGroupRef m_group;
};

/// The bars of the main window for commands of the group; one collection a group, kept while clients hold it.
HRESULT GetOmCommandBars(const CCommandGroupRef& group, int version, IOmCommandBars** result);
/// The same for the application's own group.
HRESULT GetOmApplicationCommandBars(int version, IOmCommandBars** result);

}  // namespace ledgrove
