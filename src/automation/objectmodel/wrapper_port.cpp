// The core's questions about wrappers, answered by the model's links and accessors.
#include "automation/objectmodel/wrapper_port.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_component.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_docking_window.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_class.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/lines/line.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {

// Gives the core one place to ask for automation wrappers and to announce events to them. Requests
// for a document, diagram, object or shape wrapper go to the accessors with kOmModelVersion; their
// result is not examined here, so a pointer they leave unfilled goes back as null. FindNative runs
// the other way, from a wrapper to what stands behind it. Events pass on to the model's senders,
// and a reply object, where the event has one, goes along by reference. The port keeps no state of
// its own.
ComPtr<IDispatch> OmWrapperPort::GetOmApplication() {
    ComPtr<IDispatch> application;
    // The qualification is needed: inside the class the bare name finds this method, which takes
    // no arguments, and hides the accessor of the same name.
    ledgrove::GetOmApplication(application.Put(), kOmModelVersion);
    return application;
}

std::optional<NativeObject> OmWrapperPort::FindNative(IUnknown* object) {
    if (!object)
        return std::nullopt;
    // Only the model's wrappers answer the private link interface, and each of them through its COmLinkBase.
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(object);
    if (!link)
        return std::nullopt;
    // The cast is unchecked, so a class that answers IOmLink without deriving from COmLinkBase
    // would break it.
    const auto& wrapper = static_cast<const COmLinkBase&>(*link.Get());
    // A program may hold a wrapper longer than its object lives, so this test has to come before
    // the owner is described.
    if (wrapper.IsOwnerGone())
        return std::nullopt;
    return wrapper.DescribeNative();
}

ComPtr<IDispatch> OmWrapperPort::GetOmDocument(CGrovDoc& document) {
    ComPtr<IOmDocument> wrapper;
    ledgrove::GetOmDocument(&document, kOmModelVersion, wrapper.Put());
    return wrapper;
}

ComPtr<IDispatch> OmWrapperPort::GetOmDiagram(CChart& chart) {
    ComPtr<IOmDiagram> wrapper;
    ledgrove::GetOmDiagram(&chart, kOmModelVersion, wrapper.Put());
    return wrapper;
}

ComPtr<IDispatch> OmWrapperPort::GetOmObject(CDiagramObject& object) {
    ComPtr<IOmObject> wrapper;
    ledgrove::GetOmObject(&object, kOmModelVersion, wrapper.Put());
    return wrapper;
}

void OmWrapperPort::OnDiagramEvent(CChart& chart, DiagramMacroEvent event, WrapperEvent& told) {
    SendOmDiagramEvent(chart, event, told);
}

void OmWrapperPort::OnObjectEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                                  EventReply& reply) {
    // The object's events go to its object wrapper, those of a kind to the wrapper of that kind.
    const auto number = static_cast<std::int32_t>(event);
    // The tests run upward and each checks only its upper bound, so the enumerators must stay in
    // the order object, shape, connector, department. ShapeOnHandleMove itself is not below the
    // first bound and goes to the shape branch.
    if (number < static_cast<std::int32_t>(ObjectMacroEvent::ShapeOnHandleMove)) {
        SendOmObjectEvent(object, event, arguments, reply);
    } else if (number < static_cast<std::int32_t>(ObjectMacroEvent::ConnectorOnConnect)) {
        // An event of a kind whose object is not of that kind is dropped, here and in the two
        // branches below, and the reply stays as it came.
        if (CShape* shape = object.AsShape())
            SendOmShapeEvent(*shape, event, arguments, reply);
    } else if (number < static_cast<std::int32_t>(ObjectMacroEvent::DepartmentOnRename)) {
        if (CLine* line = object.AsLine())
            SendOmConnectorEvent(*line, event, arguments, reply);
    } else if (CDepartment* department = object.AsDepartment()) {
        SendOmDepartmentEvent(*department, event, arguments, reply);
    }
}

ComPtr<IUnknown> OmWrapperPort::GetShapeWrapper(CShape& shape) {
    ComPtr<IOmShape> wrapper;
    GetOmShape(&shape, kOmModelVersion, wrapper.Put());
    return wrapper;
}

void OmWrapperPort::OnShapeClassScriptLoaded(CShapeClass& shapeClass) {
    SendOmShapeClassScriptLoaded(shapeClass);
}

void OmWrapperPort::OnSetupCustomDataFinished(CDiagramClass& diagramClass) {
    SendOmSetupCustomDataFinished(diagramClass);
}

void OmWrapperPort::OnDocumentEvent(CGrovDoc& document, DocumentMacroEvent event, WrapperEvent& told) {
    SendOmDocumentEvent(document, event, told);
}

ComPtr<IDispatch> OmWrapperPort::MakeComponentWrapper(CDocComponent& component) {
    ComPtr<IOmDocComponent> wrapper;
    GetOmDocComponent(&component, kOmModelVersion, wrapper.Put());
    return ComPtr<IDispatch>{wrapper.Get()};
}

ComPtr<IDispatch> OmWrapperPort::GetOmCommandBar(CBarWnd* bar, HMENU menu) {
    // A bar alone or a menu alone is enough to wrap; null comes back from here only when both are
    // missing.
    if (!bar && !menu)
        return nullptr;
    // The application's own commands: those that a program adds through the bar stay until it removes them.
    return ComPtr<IDispatch>{WrapCommandBar({}, bar, menu).Get()};
}

ComPtr<IDispatch> OmWrapperPort::GetOmDockingWindow(CWnd& window) {
    ComPtr<IOmDockingWindow> wrapper;
    ledgrove::GetOmDockingWindow(&window, kOmModelVersion, wrapper.Put());
    return ComPtr<IDispatch>{wrapper.Get()};
}

bool OmWrapperPort::OnComponentEvent(CDocComponent& component, IDispatch& kept, ComponentMacroEvent event,
                                     std::string_view previousName) {
    // The caller brings the dispatch object itself, where the other events bring only the core's
    // object; the sender's answer goes back unchanged.
    return SendOmComponentEvent(component, kept, event, previousName);
}

}  // namespace ledgrove
