// The command bars collection: the main window's bars by name or position, new bars, the main menu and the built-in
// menus and bars, the options that all bars follow, and the modify contexts of extensions.
#include "automation/objectmodel/om_command_bars.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/base/com/com_object.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

/// What `BuiltInBar` finds for a kind from 1: a menu by a command that it holds, or a bar by its id.
struct BuiltInKind {
    bool isBar;
    UINT id;
};
// The place in the table is the contract: a kind is its index plus 1, so the rows run from kind 1
// to kind 29. A row inserted or removed in the middle shifts every later kind for clients; a new
// kind belongs at the end.
constexpr BuiltInKind kBuiltInKinds[] = {
    {false, 0xE141}, {false, 0xE12B}, {false, 0xE800}, {false, 32791}, {false, 32810}, {false, 32800},
    {false, 0xE135}, {false, 0xE142}, {true, 1066},    {true, 33324},  {true, 1073},   {true, 61233},
    {true, 61234},   {true, 1086},    {false, 32831},  {false, 32802}, {false, 33109}, {false, 32852},
    {false, 32857},  {false, 32967},  {false, 32977},  {false, 32973}, {false, 32789}, {false, 32788},
    {false, 32837},  {false, 32796},  {false, 33062},  {false, 33179}, {false, 32797},
};

/// The menu among the main menu and its pop-ups that holds the command itself.
HMENU FindMenuHolding(HMENU menu, CommandId id) {
    // For a handle that is no menu GetMenuItemCount answers -1, so the loop does not run and the
    // result is null.
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        // Pop-ups are tested first because GetMenuItemID has no id for an item that opens one. The
        // search goes depth first in item order, so a match inside an earlier pop-up wins over a
        // later command of this same menu.
        if (HMENU popup = ::GetSubMenu(menu, position)) {
            if (HMENU found = FindMenuHolding(popup, id))
                return found;
        } else if (::GetMenuItemID(menu, position) == id) {
            // The answer is the menu around the command, not the item, since a wrapper stands for
            // a whole menu.
            return menu;
        }
    }
    return nullptr;
}

/// The owner of the application's bars collection, whose cache keeps it for the process.
struct ApplicationBars {
    WrapperCache cache;
};
ApplicationBars& GetApplicationBars() {
    // Made on first use and at one address from then on, which lets that address serve as the
    // owner of the application's collection.
    static ApplicationBars bars;
    return bars;
}

/// An extension's context of changes to the bars: open from its making until Close, and UnModify takes back what was
/// recorded meanwhile.
class COmUIModifyContext final : public ComObject<IOmUIModifyContext> {
public:
    COmUIModifyContext() { m_context.Open(); }
    // A client may drop its last reference without calling Close, so the context is closed here
    // too. After an explicit Close this is a second call, which `CUIModifyContext::Close` has to
    // bear.
    ~COmUIModifyContext() override { m_context.Close(); }

    STDMETHODIMP Close() override {
        m_context.Close();
        return S_OK;
    }
    STDMETHODIMP UnModify() override {
        m_context.UndoChanges();
        return S_OK;
    }

    // The cast comes before the conversion to void*, as the caller takes the pointer for exactly
    // this interface; both ids give the same pointer.
    void* FindInterface(const GUID& id) {
        return id == IID_IUnknown || id == __uuidof(IOmUIModifyContext) ? static_cast<IOmUIModifyContext*>(this)
                                                                        : nullptr;
    }

private:
    CUIModifyContext m_context;
};

}  // namespace

// The gate that the members reading or changing the bars go through, looked up anew on each call
// instead of kept in a member. The application's collection has no group owner, so for it the link
// is not tested; for a document's or a chart's, link 0 turns null once the owner has gone.
CFrameCommandBars& COmCommandBars::Record() const {
    CFrameCommandBars* record = CFrameCommandBars::OfMainWindow();
    // Without the record the owner is gone, which is answered bare as every gone owner is.
    if (!record || (m_group.owner && !GetLinkedObject(0)))
        ThrowOmResultOnly(E_UNEXPECTED);
    return *record;
}

ComPtr<IOmCommandBar> COmCommandBars::Wrap(CBarWnd* bar, HMENU menu) const {
    // Callers pass on the result of a look-up unchecked, and a look-up that found nothing becomes
    // a null result here. One of the two arguments is null in every call: a wrapper stands for a
    // bar or for a menu.
    if (!bar && !menu)
        return nullptr;
    return WrapCommandBar(m_group, bar, menu);
}

ComPtr<IOmCommandBar> COmCommandBars::Add() {
    CFrameCommandBars& record = Record();
    // The name is chosen before the bar exists, so the new, still unnamed bar plays no part in the
    // choice.
    const std::string name = record.MakeUniqueBarName();
    CBarWnd& bar = record.GetManager().CreateBar(kUserBarId);
    bar.SetName(name, false);
    bar.SetDockingSide(DockSide::Top);
    // As the person's new bar, it shows at once, here at the top.
    bar.GetManager().ShowNewBarDocked(bar, DockSide::Top, 0);
    record.RecalcBars();
    CBarMgr* manager = &bar.GetManager();
    CBarWnd* made = &bar;
    // Recorded for UnModify, which may run long after this call, when the bar may already be gone.
    // The captured pointers own nothing, so `FindBarRecord` first looks the bar up by its address,
    // and neither pointer is followed unless a record still lists it.
    CUIModifyContext::Record([manager, made] {
        if (CFrameCommandBars* owner = FindBarRecord(made)) {
            manager->DeleteBar(*made);
            owner->RecalcBars();
        }
    });
    return Wrap(&bar, nullptr);
}

ComPtr<IOmCommandBar> COmCommandBars::Find(const std::string& name) const {
    // Unlike `GetItem`, a name that no bar has is no error here but a null result.
    return Wrap(Record().FindBarByName(name), nullptr);
}

bool COmCommandBars::GetColorButtons() const {
    // Called for its check alone: it throws when the bars or the group's owner are gone. Without a
    // bar application the answer is then false. The other option getters work the same way.
    Record();
    return CTBarApp::GetCurrent() && CTBarApp::GetCurrent()->GetOptions().colorButtons;
}

void COmCommandBars::SetColorButtons(bool color) {
    Record();
    // An unchanged value stops here, so setting the same option twice does not repaint the bars.
    if (CTBarApp* host = CTBarApp::GetCurrent(); host && host->GetOptions().colorButtons != color) {
        // The options are set as a whole, so the current ones are copied and one field changed; a
        // fresh Options would reset the others.
        CTBarApp::Options options = host->GetOptions();
        options.colorButtons = color;
        host->SetOptions(options);
        Record().RepaintBars();
    }
}

bool COmCommandBars::GetLargeButtons() const {
    Record();
    return CTBarApp::GetCurrent() && CTBarApp::GetCurrent()->GetOptions().largeButtons;
}

void COmCommandBars::SetLargeButtons(bool large) {
    CFrameCommandBars& record = Record();
    if (CTBarApp* host = CTBarApp::GetCurrent(); host && host->GetOptions().largeButtons != large) {
        CTBarApp::Options options = host->GetOptions();
        options.largeButtons = large;
        host->SetOptions(options);
        // Colour needs only a repaint, but another button size changes the room that the bars
        // take, so they are laid out again.
        record.RecalcBars();
    }
}

bool COmCommandBars::GetToolTips() const {
    Record();
    return CTBarApp::GetCurrent() && CTBarApp::GetCurrent()->GetOptions().toolTips;
}

void COmCommandBars::SetToolTips(bool tips) {
    Record();
    // The tip options change nothing that the bars draw or measure, so neither a repaint nor a new
    // layout follows, here or in `SetWithShortcutKeys`.
    if (CTBarApp* host = CTBarApp::GetCurrent(); host && host->GetOptions().toolTips != tips) {
        CTBarApp::Options options = host->GetOptions();
        options.toolTips = tips;
        host->SetOptions(options);
    }
}

bool COmCommandBars::GetWithShortcutKeys() const {
    Record();
    return CTBarApp::GetCurrent() && CTBarApp::GetCurrent()->GetOptions().shortcutsInTips;
}

void COmCommandBars::SetWithShortcutKeys(bool shortcuts) {
    Record();
    if (CTBarApp* host = CTBarApp::GetCurrent(); host && host->GetOptions().shortcutsInTips != shortcuts) {
        CTBarApp::Options options = host->GetOptions();
        options.shortcutsInTips = shortcuts;
        host->SetOptions(options);
    }
}

std::int32_t COmCommandBars::GetCount() const {
    return static_cast<std::int32_t>(Record().GetBars().size());
}

ComPtr<IOmCommandBar> COmCommandBars::GetItem(const VARIANT& index) const {
    CFrameCommandBars& record = Record();
    std::string name;
    // Text is tried first: an index that converts to a string is a name and is never tried as a
    // position, even if no bar has that name.
    if (VariantToCString(index, name)) {
        CBarWnd* bar = record.FindBarByName(name);
        if (!bar)
            ThrowOmError(IDE_OM_NO_SUCH_COMMAND_BAR);
        return Wrap(bar, nullptr);
    }
    std::int32_t number = 0;
    if (!VariantToLong(index, number) || number <= 0)
        return nullptr;
    // Clients count from 1 and the record from 0: position 3 asks for index 2. A position past the
    // last bar raises the error, while 0 or -1 has already answered null above.
    CBarWnd* bar = record.FindByIndex(number - 1);
    if (!bar)
        ThrowOmError(IDE_OM_NO_SUCH_COMMAND_BAR);
    return Wrap(bar, nullptr);
}

ComPtr<IUnknown> COmCommandBars::GetNewEnum() const {
    return MakeObjectEnumerator(Record().GetBars(), [&](const auto& bar) { return Wrap(bar.get(), nullptr); });
}

ComPtr<IOmApplication> COmCommandBars::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmCommandBar> COmCommandBars::GetMenuBar() const {
    // The main menu is wrapped by its menu handle, not as a bar; a window without one gives null.
    const CTMenu* menu = Record().GetMenuBar();
    return menu ? Wrap(nullptr, menu->GetHMENU()) : nullptr;
}

ComPtr<IOmCommandBar> COmCommandBars::GetBuiltInBar(std::int32_t kind) const {
    CFrameCommandBars& record = Record();
    // The range test must come before the subtraction below, which would otherwise index outside
    // the table for kind 0 or 30.
    if (kind < 1 || kind > static_cast<std::int32_t>(std::size(kBuiltInKinds)))
        return nullptr;
    // Kind 9 reads index 8, {true, 1066}, and looks for the bar with id 1066; kind 1 reads index
    // 0, {false, 0xE141}, and looks for the menu that holds command 0xE141.
    const BuiltInKind& wanted = kBuiltInKinds[kind - 1];
    if (wanted.isBar)
        return Wrap(record.FindByID(wanted.id), nullptr);
    const CTMenu* main = record.GetMenuBar();
    return main ? Wrap(nullptr, FindMenuHolding(main->GetHMENU(), wanted.id)) : nullptr;
}

STDMETHODIMP COmCommandBars::CommandBars(IOmCommandBars** bars) {
    // Asking the main interface adds the reference that the caller must release, and leaves the
    // null check of `bars` to it.
    return Main().QueryInterface(__uuidof(IOmCommandBars), reinterpret_cast<void**>(bars));
}

STDMETHODIMP COmCommandBars::Reserved1(LONG, LONG, LONG) {
    // Does nothing but report success while the owner lives; `Reserved2` differs in answering
    // E_NOTIMPL.
    return IsOwnerGone() ? E_UNEXPECTED : S_OK;
}

STDMETHODIMP COmCommandBars::Reserved2(LONG, LONG, LONG) {
    return IsOwnerGone() ? E_UNEXPECTED : E_NOTIMPL;
}

STDMETHODIMP COmCommandBars::OpenModifyContext(IOmUIModifyContext** context) {
    if (!context)
        return E_POINTER;
    *context = nullptr;
    // No exception may cross a COM method, so whatever the making throws becomes a result code.
    // The context is already open when the caller gets it, and Detach hands over the only
    // reference.
    try {
        *context = MakeRef<COmUIModifyContext>().Detach();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT GetOmCommandBars(const CCommandGroupRef& group, int version, IOmCommandBars** result) {
    // A group without an owner is the application's. It is passed on before the version check,
    // which the other function makes itself.
    if (!group.owner)
        return GetOmApplicationCommandBars(version, result);
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The group's owner becomes link 0, the one that `Record` tests, and its cache is where a
    // later call finds the same collection.
    return GetCachedOm<COmCommandBars>(result, {group.owner, group.ownerCache}, {},
                                       [&](COmCommandBars& made) { made.SetGroup(group); });
}

HRESULT GetOmApplicationCommandBars(int version, IOmCommandBars** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    ApplicationBars& bars = GetApplicationBars();
    // No group is set, which relies on a default `CCommandGroupRef` having no owner: `Record` then
    // skips the link test, and the items join the application's group.
    return GetCachedOm<COmCommandBars>(result, {&bars, &bars.cache});
}

}  // namespace ledgrove
