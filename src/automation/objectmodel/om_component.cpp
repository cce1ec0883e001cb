// A document's components: their names, class, page setup and views, their removal, and the events that scripts and
// the component send each other through the component's kept wrapper.
#include "automation/objectmodel/om_component.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_page_setup.h"
#include "automation/objectmodel/om_variants.h"
#include "automation/objectmodel/om_view.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/model/events/macro_events.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// The wrapper that the component keeps for itself, whose sinks hear its events. It never returns
// null: a component with no automation object, or one that lacks the interface, raises
// E_OUTOFMEMORY, so callers use the result unchecked.
ComPtr<IOmDocComponent> KeptWrapper(CDocComponent& component) {
    ComPtr<IOmDocComponent> kept;
    if (IDispatch* own = component.GetAutomationObject())
        kept = ComPtr<IDispatch>{own}.As<IOmDocComponent>();
    if (!kept)
        ThrowOmError(E_OUTOFMEMORY);
    return kept;
}

}  // namespace

// One component

ComPtr<IOmApplication> COmDocComponent::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmDocComponent::GetParent() const {
    ComPtr<IOmDocument> document;
    // The document's accessor gives a result code, turned into an exception here, as these members
    // report failure by throwing.
    ThrowIfFailed(GetOmDocument(&Native().GetDocument(), kOmModelVersion, document.Put()));
    return document;
}

ComPtr<IDispatch> COmDocComponent::GetObject(const std::string& name) {
    ComPtr<IDispatch> object;
    // With events off no listener is asked, and the caller gets the same error as when no listener
    // supplied an object.
    if (!AreEventsOff()) {
        const UniqueBstr text = MakeBstr(name);
        // This wrapper may be one of many over the component, with no sinks of its own, so the
        // event is fired on the kept one. The local reference holds that wrapper while handlers
        // run.
        const ComPtr<IOmDocComponent> kept = KeptWrapper(Native());
        // The cast down relies on the kept object being a `COmDocComponent`; another
        // implementation of the interface must not be kept in its place.
        static_cast<COmDocComponent&>(*kept.Get()).OnGetObject(text.get(), object.Put());
    }
    if (!object)
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    return object;
}

void COmDocComponent::SetValue(const std::string& name, const VARIANT& value) {
    // Unlike `GetObject`, nothing is expected back, so with events off the call succeeds without
    // effect.
    if (AreEventsOff())
        return;
    const UniqueBstr text = MakeBstr(name);
    // The listeners get a copy of their own: what they write into it does not reach the caller.
    Variant copy{value};
    const ComPtr<IOmDocComponent> kept = KeptWrapper(Native());
    static_cast<COmDocComponent&>(*kept.Get()).OnSetValue(text.get(), &copy);
}

void COmDocComponent::DoDelete() {
    CDocComponent& component = Native();
    // The removal's code alone, with no error information: also when a handler of its own event asks for it again.
    try {
        // `component` must not be used after this call, which removes what it refers to. Handlers
        // of the removal event can run within it.
        component.GetDocument().GetComponents().Remove(component);
    } catch (const COleException& failure) {
        ThrowOmResultOnly(failure.GetResult());
    }
}

std::string COmDocComponent::GetName() const {
    return Native().GetName();
}

void COmDocComponent::SetName(const std::string& name) {
    CDocComponent& component = Native();
    // The rename goes through the document's collection, not the component, because a name has to
    // be checked against the other components of its class.
    component.GetDocument().GetComponents().Rename(component, name);
}

std::string COmDocComponent::GetProgID() const {
    LPOLESTR progId = nullptr;
    ThrowIfFailed(::ProgIDFromCLSID(Native().GetClassId(), &progId));
    // ProgIDFromCLSID allocates the string and leaves its release to the caller, so the text is
    // copied before CoTaskMemFree. On failure the line above has already thrown, with nothing
    // allocated.
    std::string text = ToAnsi(progId);
    ::CoTaskMemFree(progId);
    return text;
}

std::string COmDocComponent::GetClassID() const {
    return GuidToText(Native().GetClassId());
}

ComPtr<IOmPageSetup> COmDocComponent::GetPageSetup() const {
    ComPtr<IOmPageSetup> setup;
    // The wrapper is made over the component's own default layout, not over a copy, so changes
    // through it reach the component.
    ThrowIfFailed(GetOmPageSetup(&Native().GetDefaultPageLayout(), kOmModelVersion, setup.Put()));
    return setup;
}

ComPtr<IOmViews> COmDocComponent::GetViews() const {
    ComPtr<IOmViews> views;
    ThrowIfFailed(GetOmComponentViews(&Native(), kOmModelVersion, views.Put()));
    return views;
}

void COmDocComponent::SendEvent(ComponentMacroEvent event, std::string_view previousName) {
    // A handler may release the last reference to the wrapper.
    const ComPtr<IOmDocComponent> keepAlive{this};
    // Held until the function returns, so it spans the handlers that the switch calls.
    const ScopedOmEvent firing;
    // There is no default case: a value not listed here reaches no sink.
    switch (event) {
    case ComponentMacroEvent::OnDocumentClose:
        OnDocumentClose();
        break;
    case ComponentMacroEvent::OnRemove:
        // The core's OnRemove goes out to scripts under another name, OnDelete.
        OnDelete();
        break;
    case ComponentMacroEvent::OnCreate:
        OnCreate();
        break;
    case ComponentMacroEvent::OnDocumentOpen:
        OnDocumentOpen();
        break;
    case ComponentMacroEvent::OnPrint:
        OnPrint();
        break;
    // The only event that uses `previousName`; for the others it is ignored. The braces give the
    // string its own scope, without which the later case label could not jump past its
    // initialisation.
    case ComponentMacroEvent::OnRename: {
        const UniqueBstr previous = MakeBstr(previousName);
        OnRename(previous.get());
        break;
    }
    case ComponentMacroEvent::OnDocumentSave:
        OnDocumentSave();
        break;
    }
}

// The listed components

std::vector<CDocComponent*> COmDocComponents::Listed() const {
    // The pointers are borrowed from the document's collection and hold good only until a
    // component is removed, so the list is built for one call and not kept.
    std::vector<CDocComponent*> listed;
    for (const auto& component : Native().GetComponents().GetAll()) {
        // Skipped components take no position: if the second of three has no definition, the count
        // is 2 and the third component is item 2.
        if (!component->HasNoDefinition())
            listed.push_back(component.get());
    }
    return listed;
}

std::int32_t COmDocComponents::GetCount() const {
    return static_cast<std::int32_t>(Listed().size());
}

ComPtr<IOmDocComponent> COmDocComponents::GetItem(const VARIANT& index) const {
    const std::vector<CDocComponent*> listed = Listed();
    std::int32_t position = 0;
    // The conversion must come first, as it sets `position`. With two listed components 1 and 2
    // pass, while 0, 3 and an index that is no number all raise the same error; the cast below
    // therefore never sees a negative value.
    if (!VariantToLong(index, position) || position < 1 || position > static_cast<std::int32_t>(listed.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return KeptWrapper(*listed[static_cast<std::size_t>(position - 1)]);
}

ComPtr<IUnknown> COmDocComponents::GetNewEnum() const {
    // The enumerator is given the list as it stands now, with the same members and order as
    // `GetItem`, and the same kept wrappers.
    return MakeObjectEnumerator(Listed(),
                                [&](CDocComponent* component) { return KeptWrapper(*component).As<IDispatch>(); });
}

ComPtr<IOmApplication> COmDocComponents::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmDocComponents::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(&Native(), kOmModelVersion, document.Put()));
    return document;
}

std::string COmDocComponents::GetUniqueName(const std::string& baseName, const std::string& classId) const {
    // A text that names no class leaves the null class, of which no component is.
    CLSID parsed{};
    // A failed conversion is no error for the caller. The class is reset so that nothing of a
    // half-read text is used.
    if (FAILED(::CLSIDFromString(ToWide(classId).c_str(), &parsed)))
        parsed = CLSID{};
    return Native().GetComponents().MakeUniqueName(baseName, parsed);
}

// Accessors

HRESULT GetOmDocComponent(CDocComponent* component, int version, IOmDocComponent** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null component is not followed: null pointers go on to `MakeOm` for the component, its
    // cache and its document alike.
    CGrovDoc* document = component ? &component->GetDocument() : nullptr;
    // `MakeOm`, not `GetCachedOm`: a new wrapper each time, so a client that wants the component's
    // events needs the kept one, as from `GetItem`.
    return MakeOm<COmDocComponent>(result, {component, component ? &component->GetWrapperCache() : nullptr},
                                   {{document, document ? &document->GetWrapperCache() : nullptr}});
}

HRESULT GetOmDocComponents(CGrovDoc* document, int version, IOmDocComponents** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // Cached with the document, so repeated requests share one collection while it lives.
    return GetCachedOm<COmDocComponents>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

bool SendOmComponentEvent(CDocComponent&, IDispatch& kept, ComponentMacroEvent event, std::string_view previousName) {
    // This reference keeps the wrapper alive past the handlers, since its state is still read
    // after `SendEvent` returns.
    const ComPtr<IOmDocComponent> wrapper = ComPtr<IDispatch>{&kept}.As<IOmDocComponent>();
    // An object without the interface has no sinks to tell, so the component counts as still
    // there.
    if (!wrapper)
        return true;
    auto& own = static_cast<COmDocComponent&>(*wrapper.Get());
    own.SendEvent(event, previousName);
    // A handler may have deleted the component during the event. The wrapper's link then shows its
    // owner gone, and false tells the caller to leave the component alone.
    return !own.IsOwnerGone();
}

}  // namespace ledgrove
