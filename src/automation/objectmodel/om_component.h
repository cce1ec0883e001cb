// The document components of the dual model: one component, the two-way channel of events between scripts and the
// component, and the components of a document that show views.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CDocComponent;
class CGrovDoc;

/// `COmDocComponent`, linked to its component and then to the component's document. Every request makes a new
/// wrapper; the one that the component keeps for itself is the one whose sinks hear the component's events. Calling
/// its `IOmDocComponentEvents` fires that event to its sinks, as the component itself may do.
class COmDocComponent final : public OmClass<COmDocComponent, IOmDocComponentGlue<COmDocComponent>, COmLinkBase,
                                             IOmDocComponentEventsSender<COmDocComponent>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDocComponent); }
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmDocComponentEventsDisp); }

    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;
    /// What a listener of the component's kept wrapper supplies; IDE_OM_NO_OBJECT_FROM_HANDLER when none does.
    ComPtr<IDispatch> GetObject(const std::string& name);
    /// Hands the value to the kept wrapper's listeners, if any.
    void SetValue(const std::string& name, const VARIANT& value);
    /// Removes the component, its views and its storage; the document's undo history is emptied.
    void DoDelete();
    std::string GetName() const;
    /// E_FAIL when another component of the same class has the name.
    void SetName(const std::string& name);
    /// The code of the registry's look-up when the class has no ProgID.
    std::string GetProgID() const;
    /// In braces.
    std::string GetClassID() const;
    /// The layout of the view class that the component names, made on first use.
    ComPtr<IOmPageSetup> GetPageSetup() const;
    /// The views of the document that show this component.
    ComPtr<IOmViews> GetViews() const;

    /// Sends one of the core's component events to this wrapper's sinks.
    void SendEvent(ComponentMacroEvent event, std::string_view previousName);

private:
    CDocComponent& Native() const { return *static_cast<CDocComponent*>(GetOwnerObject()); }
};

/// `COmDocComponents`: the components of one document that show views, in the document's order, counted anew on every
/// call. One wrapper a document, in the document's cache.
class COmDocComponents final : public OmClass<COmDocComponents, IOmDocComponentsGlue<COmDocComponents>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDocComponents); }

    std::int32_t GetCount() const;
    /// The component's kept wrapper, by position from 1; IDE_OM_ITEM_NOT_FOUND for any other index.
    ComPtr<IOmDocComponent> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;
    /// The base without its trailing digits, followed by a number above those that the names of the class's
    /// components put after it; every component of the class counts, listed or not.
    std::string GetUniqueName(const std::string& baseName, const std::string& classId) const;

private:
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
    std::vector<CDocComponent*> Listed() const;
};

/// A new wrapper of the component on every call; E_FAIL for a model version other than 8.
HRESULT GetOmDocComponent(CDocComponent* component, int version, IOmDocComponent** result);
/// The document's collection, one a document.
HRESULT GetOmDocComponents(CGrovDoc* document, int version, IOmDocComponents** result);

/// Hands a component event of the core to the component's kept wrapper; false when a sink removed the component.
bool SendOmComponentEvent(CDocComponent& component, IDispatch& kept, ComponentMacroEvent event,
                          std::string_view previousName);

}  // namespace ledgrove
