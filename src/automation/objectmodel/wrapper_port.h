// The port through which the core reaches the dual model's wrappers, installed by the library's start-up.
#pragma once

#include "core/ports/wrapper_port.h"

namespace ledgrove {

/// Answers for the classes of the model that exist. A class that stands for a document, a chart or a diagram object
/// answers `FindNative` by describing its owner (`COmLinkBase::DescribeNative`), and joins here with the accessor
/// that the core's hooks ask for (`GetOmDocument`, `GetOmDiagram`, `GetOmObject`, `GetShapeWrapper`).
class OmWrapperPort final : public WrapperPort {
public:
    /// The one Application, or null while no class makes it.
    ComPtr<IDispatch> GetOmApplication() override;
    /// What a wrapper of this model stands for: nothing for another object, or a wrapper whose object has gone.
    std::optional<NativeObject> FindNative(IUnknown* object) override;

    ComPtr<IDispatch> GetOmDocument(CGrovDoc& document) override;
    ComPtr<IDispatch> GetOmDiagram(CChart& chart) override;
    ComPtr<IDispatch> GetOmObject(CDiagramObject& object) override;
    ComPtr<IUnknown> GetShapeWrapper(CShape& shape) override;
    void OnDocumentEvent(CGrovDoc& document, DocumentMacroEvent event, WrapperEvent& told) override;
    void OnDiagramEvent(CChart& chart, DiagramMacroEvent event, WrapperEvent& told) override;
    void OnObjectEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                       EventReply& reply) override;
    void OnShapeClassScriptLoaded(CShapeClass& shapeClass) override;
    void OnSetupCustomDataFinished(CDiagramClass& diagramClass) override;
    ComPtr<IDispatch> MakeComponentWrapper(CDocComponent& component) override;
    ComPtr<IDispatch> GetOmCommandBar(CBarWnd* bar, HMENU menu) override;
    ComPtr<IDispatch> GetOmDockingWindow(CWnd& window) override;
    bool OnComponentEvent(CDocComponent& component, IDispatch& kept, ComponentMacroEvent event,
                          std::string_view previousName) override;
};

}  // namespace ledgrove
