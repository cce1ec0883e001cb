// Diagram classes through the dual model: the diagram types that a document uses, with its own shape library and
// template project, and the diagram types registered on this computer.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"

namespace ledgrove {

class CDiagramClass;
class CGrovDoc;
struct CDiagramType;

/// `COmDiagramClass`: linked to a document's class with the class's cache (element 0) and, or only, to a registered
/// type (element 1). Each member answers for the document's class while it has one, else for the registered type.
/// Calling one of its event methods delivers that event to its sinks; the system fires only on the wrapper that the
/// class keeps for itself (`GetOwnOmDiagramClass`).
class COmDiagramClass final : public OmClass<COmDiagramClass, IOmDiagramClassGlue<COmDiagramClass>, COmLinkBase,
                                             IOmDiagramClassEventsSender<COmDiagramClass>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDiagramClass); }

    /// Gone once it stands for neither a class nor a type.
    bool IsOwnerGone() const { return !GetOwnerObject() && !GetLinkedObject(1); }

    ComPtr<IDispatch> GetApplication() const;
    /// The document's classes, or the registered types.
    ComPtr<IDispatch> GetParent() const;
    /// IDE_OM_CLASS_NOT_LOADED for a registered type.
    ComPtr<IDispatch> GetShapeLibrary() const;
    /// The Application answers also once the class has gone, and the library is then refused as for a registered
    /// type.
    STDMETHODIMP get_Application(IDispatch** application) override;
    STDMETHODIMP get_ShapeLibrary(IDispatch** library) override;
    /// The scopes of the class's template project; those of a registered type stand for nothing.
    ComPtr<IDispatch> GetVBProject() const;
    /// IDE_OM_NO_SUCH_DIAGRAM_TYPE when the class's type is not registered here; the lookup's own failure for a type
    /// whose class id has no ProgID.
    std::string GetProgID() const;
    std::string GetClassID() const;
    std::string GetSingularName() const;
    std::string GetPluralName() const;
    // These need a document's class: IDE_OM_CLASS_NOT_LOADED for a registered type.
    std::string GetTemplateFile() const;
    /// IDE_OM_TEMPLATE_FILE_MISSING when the path is empty or the file cannot be read.
    bool GetIsTemplateCurrent() const;
    void DoUpdateFromTemplate();
    STDMETHODIMP Reserved(LONG first, LONG second, LONG third) override;
    /// When the class last read its template, as a local date.
    DATE GetTemplateDate() const;
    DATE GetTemplateFileDate() const;
    /// The document's flag, the same for all its classes; set at once, without an undo step.
    bool GetPromptForTemplateUpdate() const;
    void SetPromptForTemplateUpdate(bool prompt);

private:
    CDiagramClass* Class() const { return static_cast<CDiagramClass*>(GetOwnerObject()); }
    const CDiagramType& Type() const;
    CDiagramClass& RequireClass() const;
};

/// `COmDiagramClasses`, linked to its document with the document's cache, or to nothing: the document's classes in
/// the order of its list, or the registered types in the order of their table. Once its document is closed it lists
/// the registered types.
class COmDiagramClasses final
    : public OmClass<COmDiagramClasses, IOmDiagramClassesGlue<COmDiagramClasses>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDiagramClasses); }

    bool IsOwnerGone() const { return false; }

    std::int32_t GetCount() const;
    /// A new wrapper on every call, from 1; E_FAIL for an index that is no whole number or lies outside.
    ComPtr<IDispatch> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IDispatch> GetApplication() const;
    /// The document, or the Application.
    ComPtr<IDispatch> GetParent() const;

private:
    CGrovDoc* Document() const { return static_cast<CGrovDoc*>(GetOwnerObject()); }
    ComPtr<IDispatch> ItemAt(int index) const;
};

/// A new wrapper on every call over the class, the type, or both; E_FAIL for a model version other than 8.
HRESULT GetOmDiagramClass(CDiagramClass* diagramClass, const CDiagramType* type, int version, IOmDiagramClass** result);
/// The one wrapper that the class keeps for itself, made on the first request: the one on which the system fires.
HRESULT GetOwnOmDiagramClass(CDiagramClass& diagramClass, IOmDiagramClass** result);
/// A new collection on every call over the document's classes, or without one over the registered types.
HRESULT GetOmDiagramClasses(CGrovDoc* document, int version, IOmDiagramClasses** result);
/// The document's classes' kept wrappers tell their sinks that the Setup Custom Data dialog was confirmed.
void SendOmSetupCustomDataFinished(CDiagramClass& diagramClass);

}  // namespace ledgrove
