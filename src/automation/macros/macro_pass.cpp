// The macro step of each event: which procedures of which projects hear it, in which order, with which arguments, and
// how their answers come back.
#include "automation/macros/macro_pass.h"

#include "automation/macros/macro_call.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "automation/macros/macro_event_names.h"
#include "automation/macros/macro_host.h"
#include "automation/macros/macro_scope.h"
#include "automation/macros/merged_dispatch.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_entity.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/om_link_object.h"
#include "automation/objectmodel/om_property_list.h"
#include "automation/objectmodel/om_shape.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/exceptions.h"

#include <float.h>

namespace ledgrove {
namespace {

/// One project's module in which the procedures of a level lie.
struct Level {
    Ref<CMacroProject> project;
    std::string module;
    /// An object whose procedures the level holds before the scopes' (a shape class's "Shape"), or none.
    std::string_view object;
};

/// The levels of one pass, with what each may run, collected before any procedure runs: a procedure may close the
/// document or unload a project, and the pass then goes on with what it holds.
class Walk {
public:
    Walk(CMacroHost& host, CGrovDoc* document) : m_host{host}, m_document{document} {}

    void Add(CMacroProject* project, std::string_view module, std::string_view object = {}) {
        if (!project || project->IsForeign())
            return;
        if (project->GetKind() != MacroProjectKind::Extension && (!m_document || !m_host.MayRun(*m_document, *project)))
            return;
        m_levels.push_back({Ref<CMacroProject>{project}, std::string{module}, object});
    }
    /// The level of the module that stands for the project's owner.
    void AddOwner(CMacroProject* project) {
        if (project)
            Add(project, project->GetOwnerModule());
    }
    /// A shape class's level: the procedures of its "Shape" in its own module hear every event of its shapes. The
    /// class keeps no scopes of its own, so the module's `AnyShape_`, `AnyObject_` procedures hear nothing.
    void AddShapeClass(CMacroProject* project) {
        if (project)
            Add(project, project->GetOwnerModule(), kShapeClassControl);
    }
    /// The level of every extension's project that is active now.
    void AddActiveExtensions() {
        for (const CMacroHost::ExtensionProject& each : m_host.GetExtensionProjects()) {
            if (each.active)
                AddOwner(each.project.Get());
        }
    }
    [[nodiscard]] const std::vector<Level>& GetLevels() const { return m_levels; }

    /// Calls `scope_event` in every level, each scope pointed at `target` for the call, until one sets Cancel on
    /// the event's argument object. The flag of the call is shared by all procedures: the last writer decides.
    void Run(std::span<const EventScope> scopes, std::string_view event, const ComPtr<IDispatch>& target, Call& call,
             const ScopedOmEvent& firing, std::span<const EventScope> pointAt) {
        for (const Level& level : m_levels) {
            // A level of one object of its own has no scopes.
            if (!level.object.empty()) {
                if (firing.IsCancelled())
                    return;
                CallIn(level, level.object, event, target, call, pointAt);
                continue;
            }
            for (const EventScope scope : scopes) {
                if (firing.IsCancelled())
                    return;
                CallIn(level, GetScopeControlName(scope), event, target, call, pointAt);
            }
        }
    }

    /// Calls `name_event`, the procedure of one object of its own, in every level.
    void RunNamed(std::string_view name, std::string_view event, const ComPtr<IDispatch>& target, Call& call,
                  const ScopedOmEvent& firing, std::span<const EventScope> pointAt) {
        for (const Level& level : m_levels) {
            if (firing.IsCancelled())
                return;
            CallIn(level, name, event, target, call, pointAt);
        }
    }

    /// The same, with one level's scopes each before the next level.
    void RunEach(EventScope first, std::string_view event, const ComPtr<IDispatch>& target, Call& call,
                 const ScopedOmEvent& firing, std::span<const EventScope> pointAt) {
        const EventScope scopes[] = {first};
        Run(scopes, event, target, call, firing, pointAt);
    }

private:
    void CallIn(const Level& level, std::string_view prefix, std::string_view event, const ComPtr<IDispatch>& target,
                Call& call, std::span<const EventScope> pointAt) {
        std::string procedure{prefix};
        procedure += '_';
        procedure += event;
        CMacroProject& project = *level.project;
        if (!project.HasProcedure(level.module, procedure)) {
            if (project.GetLastError())
                m_host.Report(project);
            return;
        }
        std::array<std::optional<ScopedScopeTarget>, 2> standFor;
        for (std::size_t index = 0; index < pointAt.size() && index < standFor.size(); ++index)
            standFor[index].emplace(project.GetScope(pointAt[index]), target);
        if (!project.Call(level.module, procedure, call.values))
            m_host.Report(project);
    }

    CMacroHost& m_host;
    CGrovDoc* m_document;
    std::vector<Level> m_levels;
};

/// The wrapper of the object's kind: a shape's, a connector's, a department's; none for the other kinds.
ComPtr<IDispatch> KindWrapper(CDiagramObject& object) {
    if (object.GetType() == ObjectType::Shape) {
        ComPtr<IOmShape> shape;
        if (SUCCEEDED(GetOmShape(&static_cast<CShape&>(object), kOmModelVersion, shape.Put())))
            return ComPtr<IDispatch>{shape};
    } else if (object.GetType() == ObjectType::Line) {
        ComPtr<IOmConnector> connector;
        if (SUCCEEDED(GetOmConnector(&static_cast<CLine&>(object), kOmModelVersion, connector.Put())))
            return ComPtr<IDispatch>{connector};
    } else if (CDepartment* lane = object.AsDepartment()) {
        ComPtr<IOmDepartment> department;
        if (SUCCEEDED(GetOmDepartment(lane, kOmModelVersion, department.Put())))
            return ComPtr<IDispatch>{department};
    }
    return nullptr;
}

/// Runs a chart's or a document's event in its one scope of every level, pointed at `target`; then hands a requested
/// object back to the asker, and a set Cancel stops the operation.
void RunScope(Walk& walk, EventScope scope, std::string_view event, const ComPtr<IDispatch>& target, Call& call,
              const ScopedOmEvent& firing, const EventArguments& arguments, EventReply& reply) {
    const EventScope scopes[] = {scope};
    walk.Run(scopes, event, target, call, firing, scopes);
    TakeRequested(call, Get<RequestObjectArguments>(arguments));
    if (call.answer == FlagKind::Cancel && call.GetFlag())
        reply.proceed = false;
}

/// The longest name that a procedure's name may start with.
constexpr std::size_t kMaxCodeName = 200;

void ClearFloatingPointStatus() {
    ::_clearfp();
}

template <class Body>
void Guard(Body&& body) {
    try {
        body();
    } catch (const CException&) {
        // A pass that cannot run (no memory for the argument object) leaves the operation to go on.
    }
}

}  // namespace

std::string GetObjectCodeName(const CDiagramObject& object) {
    std::string_view kind;
    switch (object.GetType()) {
    case ObjectType::Shape:
        kind = "Shape";
        break;
    case ObjectType::Line:
        kind = "Connector";
        break;
    case ObjectType::Department:
        kind = "Department";
        break;
    case ObjectType::OleObject: {
        // Of the embedded objects only the controls have code.
        const CGrovCntrItem* item = static_cast<const COleObject&>(object).GetItem();
        if (!item || !item->IsControl())
            return {};
        kind = "Control";
        break;
    }
    default:
        return {};
    }
    const std::string& name = object.GetName();
    const bool usable =
        !name.empty() && name.size() <= kMaxCodeName && std::isalpha(static_cast<unsigned char>(name.front())) &&
        std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    return usable ? name : std::string{kind} + std::to_string(object.GetId());
}

void CMacroPass::OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                               EventReply& reply) {
    if (!m_host.HasProjects() || !RaisesMacroEvent(event, arguments))
        return;
    const std::optional<ObjectMacroEvent> macroEvent = MacroEventOf(object, event);
    if (!macroEvent)
        return;
    OnObjectMacroEvent(object, *macroEvent, arguments, reply);
}

void CMacroPass::OnObjectMacroEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                                    EventReply& reply) {
    ClearFloatingPointStatus();
    if (!m_host.HasProjects())
        return;
    const auto id = static_cast<std::int32_t>(event);
    const int kind = id / 100;
    const std::string_view name = GetMacroEventName(event);
    // Shape events reach shapes only.
    if (name.empty() || (kind == 1 && object.GetType() != ObjectType::Shape))
        return;
    Guard([&] {
        CChart* chart = object.GetChart();
        CGrovDoc* document = chart ? &chart->GetDocument() : object.GetDocument();
        const EventScope typeScope = TypeScopeOf(object);
        const EventScope kindScope = kind == 0 ? typeScope : static_cast<EventScope>(kind);
        CShapeClass* shapeClass =
            object.GetType() == ObjectType::Shape ? static_cast<CShape&>(object).GetShapeClass() : nullptr;

        Walk walk{m_host, document};
        // The object's own procedures lie in its chart's module, and come first.
        Walk own{m_host, document};
        const std::string codeName = GetObjectCodeName(object);
        if (document) {
            CMacroProject* project = m_host.GetDocumentProject(*document);
            if (chart) {
                if (const std::string module = m_host.FindChartModule(*chart); !module.empty()) {
                    walk.Add(project, module);
                    if (!codeName.empty() && m_host.IsObjectItemConnected(object))
                        own.Add(project, module);
                }
            }
            walk.AddOwner(project);
            if (chart)
                walk.AddOwner(m_host.FindTemplateProject(chart->GetDiagramClass()));
            if (shapeClass)
                walk.AddShapeClass(m_host.FindShapeProject(*shapeClass));
        }
        Walk extensions{m_host, document};
        extensions.AddActiveExtensions();
        if (walk.GetLevels().empty() && extensions.GetLevels().empty())
            return;

        const CObjectRef keepAlive{&object};
        const ScopedOmEvent firing;
        Call call = MakeObjectCall(object, event, arguments);
        // A kind's scope answers the members of every object and those of its kind.
        const ComPtr<IDispatch> target = MergeWrappers(ObjectWrapper(&object), KindWrapper(object));
        const EventScope both[] = {typeScope, EventScope::AnyObject};
        const std::span<const EventScope> pointAt{both, typeScope == EventScope::AnyObject ? 1u : 2u};
        own.RunNamed(codeName, name, target, call, firing, pointAt);
        if (kind == 0) {
            walk.Run(pointAt, name, target, call, firing, pointAt);
            // The type scopes of all the extensions, then their object scopes.
            extensions.RunEach(typeScope, name, target, call, firing, pointAt);
            if (typeScope != EventScope::AnyObject)
                extensions.RunEach(EventScope::AnyObject, name, target, call, firing, pointAt);
        } else {
            const EventScope scopes[] = {kindScope};
            walk.Run(scopes, name, target, call, firing, pointAt);
            extensions.Run(scopes, name, target, call, firing, pointAt);
        }
        call.WriteBack();
        TakeRequested(call, Get<RequestObjectArguments>(arguments));
        if (call.answer == FlagKind::Cancel && call.GetFlag())
            reply.proceed = false;
        else if (call.answer == FlagKind::Handled && call.GetFlag())
            reply.cancelled = true;
        else if (call.answer == FlagKind::Accept && !call.GetFlag())
            reply.proceed = false;
    });
}

void CMacroPass::OnDiagramMacroEvent(CChart& chart, DiagramMacroEvent event, const EventArguments& arguments,
                                     EventReply& reply) {
    ClearFloatingPointStatus();
    if (!m_host.HasProjects())
        return;
    const std::string_view name = GetMacroEventName(event);
    if (name.empty())
        return;
    Guard([&] {
        CGrovDoc& document = chart.GetDocument();
        // The chart's own module hears the event through the chart's wrapper; the AnyDiagram scopes hear it here.
        Walk walk{m_host, &document};
        walk.AddOwner(m_host.GetDocumentProject(document));
        walk.AddOwner(m_host.FindTemplateProject(chart.GetDiagramClass()));
        walk.AddActiveExtensions();
        if (walk.GetLevels().empty())
            return;
        const ScopedOmEvent firing;
        Call call;
        switch (event) {
        case DiagramMacroEvent::OnClick:
        case DiagramMacroEvent::OnDoubleClick:
        case DiagramMacroEvent::OnMouseDown: {
            const auto* point = Get<PointArgument>(arguments);
            call.AddDouble(point ? point->point.x * 0.001 : 0.0);
            call.AddDouble(point ? point->point.y * 0.001 : 0.0);
            call.AddFlag(FlagKind::Cancel);
            break;
        }
        case DiagramMacroEvent::OnQueryClose:
            call.AddFlag(FlagKind::Cancel);
            break;
        case DiagramMacroEvent::OnContextMenu: {
            const auto* popup = Get<PopupArgument>(arguments);
            call.AddObject(popup ? ComPtr<IDispatch>{WrapContextMenu(chart, popup->menu)} : nullptr);
            break;
        }
        case DiagramMacroEvent::OnLayerAdd: {
            const auto* added = Get<LayerArguments>(arguments);
            call.AddObject(LayerWrapper(added ? added->layer : nullptr));
            break;
        }
        case DiagramMacroEvent::OnPropertyChange:
            call.AddObject(PropertyWrapper(arguments));
            break;
        case DiagramMacroEvent::OnSelectionChange:
            call.AddObject(nullptr);
            break;
        case DiagramMacroEvent::OnLayerDelete: {
            const auto* number = Get<NumberArgument>(arguments);
            call.Add(Variant::FromShort(static_cast<std::int16_t>(number ? number->value : 0)));
            break;
        }
        case DiagramMacroEvent::OnLayerChange: {
            const auto* layer = Get<LayerArguments>(arguments);
            call.Add(Variant::FromText(layer ? layer->name : std::string_view{}));
            call.AddObject(LayerWrapper(layer ? layer->layer : nullptr));
            break;
        }
        case DiagramMacroEvent::OnRename: {
            const auto* text = Get<TextArgument>(arguments);
            call.Add(Variant::FromText(text ? text->text : std::string_view{}));
            break;
        }
        case DiagramMacroEvent::OnRequestObject:
            AddRequest(call, Get<RequestObjectArguments>(arguments));
            break;
        case DiagramMacroEvent::OnUserEvent:
            AddUserValues(call, arguments);
            break;
        default:
            break;
        }
        RunScope(walk, EventScope::AnyDiagram, name, Port<WrapperPort>::Get().GetOmDiagram(chart), call, firing,
                 arguments, reply);
    });
}

void CMacroPass::OnDocumentMacroEvent(CGrovDoc& document, DocumentMacroEvent event, const EventArguments& arguments,
                                      EventReply& reply) {
    ClearFloatingPointStatus();
    if (!m_host.HasProjects())
        return;
    const std::string_view name = GetMacroEventName(event);
    if (name.empty())
        return;
    Guard([&] {
        // The document's own module hears it through the document's wrapper; the extensions' AnyDocument here.
        Walk walk{m_host, &document};
        walk.AddActiveExtensions();
        if (walk.GetLevels().empty())
            return;
        const ScopedOmEvent firing;
        Call call;
        switch (event) {
        case DocumentMacroEvent::OnQueryClose:
        case DocumentMacroEvent::OnSave:
            call.AddFlag(FlagKind::Cancel);
            break;
        case DocumentMacroEvent::OnPropertyChange:
            call.AddObject(PropertyWrapper(arguments));
            break;
        case DocumentMacroEvent::OnRequestObject:
            AddRequest(call, Get<RequestObjectArguments>(arguments));
            break;
        case DocumentMacroEvent::OnUserEvent:
            AddUserValues(call, arguments);
            break;
        default:
            break;
        }
        RunScope(walk, EventScope::AnyDocument, name, Port<WrapperPort>::Get().GetOmDocument(document), call, firing,
                 arguments, reply);
    });
}

bool CMacroPass::IsListening() const {
    return m_host.HasProjects();
}

void CMacroPass::OnDocumentOpened(CGrovDoc& document) {
    Guard([&] { m_host.StartDocumentProjects(document); });
}

}  // namespace ledgrove
