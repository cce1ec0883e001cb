// The port through which the model gets the automation wrappers that it has to hand to outside objects.
#pragma once

#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"
#include "platform/base/com/com_ptr.h"
#include "platform/graphics/geometry/primitives.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ledgrove {

class CBarWnd;
class CChart;
class CDiagramObject;
class CDiagramClass;
class CDocComponent;
class CGrovDoc;
class CLayer;
class CPropertyValue;
class CShape;
class CShapeClass;
class CWnd;

/// The model object that a wrapper stands for; the most specific of the three is set with those that hold it.
struct NativeObject {
    CGrovDoc* document = nullptr;
    CChart* chart = nullptr;
    CDiagramObject* object = nullptr;
};

/// What a document's or chart's event tells its wrapper, and what the wrapper's sinks answer.
struct WrapperEvent {
    CLayer* layer = nullptr;
    CPropertyValue* property = nullptr;
    /// A layer's position (its former index plus 1 for a deleted one).
    std::int32_t number = 0;
    /// The name before a rename.
    std::string_view text;
    /// Where a click or a button went down, on the page.
    Point point;
    /// The context menu that is about to open.
    HMENU menu = nullptr;
    /// A user event's name and value.
    const UserEventArguments* user = nullptr;
    /// Where the sinks of a request for the object named by `text` store the one that they supply.
    IDispatch** object = nullptr;
    /// A sink cleared it: the operation that the event announces is cancelled.
    bool proceed = true;
};

/// A wrapper is made on first request. Without an object model there are none.
class WrapperPort {
public:
    virtual ~WrapperPort() = default;

    virtual ComPtr<IDispatch> GetOmApplication() { return nullptr; }
    /// What a wrapper handed out stands for; nothing for an object that is no wrapper, or whose object is gone.
    virtual std::optional<NativeObject> FindNative(IUnknown*) { return std::nullopt; }

    virtual ComPtr<IDispatch> GetOmDocument(CGrovDoc&) { return nullptr; }
    virtual ComPtr<IDispatch> GetOmDiagram(CChart&) { return nullptr; }
    virtual ComPtr<IDispatch> GetOmObject(CDiagramObject&) { return nullptr; }
    virtual ComPtr<IUnknown> GetShapeWrapper(CShape&) { return {}; }
    /// The wrapper that a document component keeps for itself, through which the component's events are fired.
    virtual ComPtr<IDispatch> MakeComponentWrapper(CDocComponent&) { return nullptr; }
    /// The model's command bar for a bar of the main window, or, without a bar, for a menu of its menu bar.
    virtual ComPtr<IDispatch> GetOmCommandBar(CBarWnd*, HMENU) { return nullptr; }
    /// The model's docking window object for a docking window or another tool window of the program.
    virtual ComPtr<IDispatch> GetOmDockingWindow(CWnd&) { return nullptr; }

    /// The wrapper of the document or chart, when it has one, sends the event to its own sinks before the macros hear
    /// it; once one cancels, the macros hear nothing. Not called while events are off.
    virtual void OnDocumentEvent(CGrovDoc&, DocumentMacroEvent, WrapperEvent&) {}
    virtual void OnDiagramEvent(CChart&, DiagramMacroEvent, WrapperEvent&) {}
    /// The same for a diagram object's wrappers: its object wrapper hears the object's events, its shape or connector
    /// wrapper those of its kind. A sink that cancels clears `proceed`.
    virtual void OnObjectEvent(CDiagramObject&, ObjectMacroEvent, const EventArguments&, EventReply&) {}
    /// The class's script project has come to life; its wrapper, when it has one, tells its sinks. Not called while
    /// events are off.
    virtual void OnShapeClassScriptLoaded(CShapeClass&) {}
    /// The person confirmed the Setup Custom Data dialog; the wrapper that the class keeps, when it has one, tells its
    /// sinks. Not called while events are off.
    virtual void OnSetupCustomDataFinished(CDiagramClass&) {}
    /// The component's kept wrapper tells its sinks of the component's event; `previousName` is the name before a
    /// rename. False when a sink removed the component meanwhile. Not called while events are off, nor for a
    /// component that has made no wrapper.
    virtual bool OnComponentEvent(CDocComponent&, IDispatch& /*kept*/, ComponentMacroEvent,
                                  std::string_view /*previousName*/) {
        return true;
    }
};

}  // namespace ledgrove
