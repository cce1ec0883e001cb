// The collections of the documents: the open documents, a document's diagrams and its department names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CGrovDoc;
struct CDiagramType;

/// `COmDiagrams`: the charts of one document, in page order, read anew on every call.
class COmDiagrams final : public OmClass<COmDiagrams, IOmDiagramsGlue<COmDiagrams>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDiagrams); }

    std::int32_t GetCount() const;
    /// A text names a diagram (IDE_OM_NO_SUCH_DIAGRAM); a number is its position from 1 (IDE_OM_ITEM_NOT_FOUND).
    ComPtr<IOmDiagram> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;
    /// A new chart of the document's first diagram class, as the last page; IDE_OM_NAME_IN_USE for a name that a
    /// diagram has. A true NewWindow opens a window on it.
    ComPtr<IOmDiagram> Add(const std::string& name, const VARIANT& newWindow);
    /// A new chart of the registered type of the class given, in the document's class of that type (made when it has
    /// none), as the last page. IDE_OM_NAME_IN_USE for a name that a diagram has, IDE_OM_BAD_ARGUMENT without a
    /// class, IDE_OM_NO_SUCH_DIAGRAM_TYPE for a type not registered here.
    ComPtr<IOmDiagram> AddOfClass(const std::string& name, IOmDiagramClass* diagramClass, const VARIANT& newWindow);
    /// The singular name of the class's type with a number that no diagram of the document has in it.
    std::string DefaultNameOfClass(IOmDiagramClass* diagramClass) const;
    /// A copy of a diagram of another file; the other document is opened without a window and closed again.
    ComPtr<IOmDiagram> AddFromFile(const std::string& name, const std::string& path, const std::string& source,
                                   const VARIANT& newWindow);
    /// The default base of a diagram's name with a number that no diagram of the document has in it.
    std::string DefaultName() const;

private:
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
    ComPtr<IOmDiagram> Added(CChart& chart, bool window);
};

/// `COmDepartmentNames`: the names of the lanes of the document's charts, each once; without lanes, the one text
/// that department lists show for no department.
class COmDepartmentNames final
    : public OmClass<COmDepartmentNames, IOmDepartmentNamesGlue<COmDepartmentNames>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDepartmentNames); }

    std::int32_t GetCount() const;
    /// A line break in a name reads as a space.
    std::string GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;

private:
    std::vector<std::string> Names() const;
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
};

/// `COmDocuments`: the documents that the application's templates keep open, oldest first. It has no owner.
class COmDocuments final : public OmClass<COmDocuments, IOmDocumentsGlue<COmDocuments>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDocuments); }

    std::int32_t GetCount() const;
    ComPtr<IOmDocument> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    /// Opens the file in a window of its own, as the person's Open does; IDE_OM_FILE_NOT_FOUND for a file that does
    /// not exist, IDE_OM_NO_DOCUMENT_RESULTED when no document comes of it (the application has no windows, or the
    /// file cannot be read).
    ComPtr<IOmDocument> Open(const std::string& path);
    /// A new document made from the template file, likewise.
    ComPtr<IOmDocument> NewFromTemplate(const std::string& path);
    /// A really new document in a window of its own; E_FAIL when none can be made.
    ComPtr<IOmDocument> Add();
    /// A really new document of the registered type of the class given; IDE_OM_BAD_ARGUMENT without a class that
    /// answers its identity, IDE_OM_NO_SUCH_DIAGRAM_TYPE for a type not registered here, E_FAIL when none can be made.
    ComPtr<IOmDocument> AddOfClass(IOmDiagramClass* diagramClass);
};

/// Opens the file in a window of its own, or makes a new document for no path, as the person's commands do; the
/// failure's code when no document comes of it (the application has no windows, or the file cannot be read).
CGrovDoc& OpenOmDocument(const std::optional<std::string>& path, HRESULT failure);
/// A new document made from the template file, which keeps no name of a file: saving it asks for one.
CGrovDoc& NewOmDocumentFromTemplate(const std::string& path, HRESULT failure);

/// The registered type of a diagram class object. IDE_OM_BAD_ARGUMENT (argument 1) for none; `unreadable` when the
/// object does not answer its class id (S_OK: the object's own failure); IDE_OM_NO_SUCH_DIAGRAM_TYPE when no type
/// registered here has that id.
const CDiagramType& RegisteredTypeOf(IOmDiagramClass* diagramClass, HRESULT unreadable);

HRESULT GetOmDiagrams(CGrovDoc* document, int version, IOmDiagrams** result);
HRESULT GetOmDepartmentNames(CGrovDoc* document, int version, IOmDepartmentNames** result);
/// A new collection on every call.
HRESULT GetOmDocuments(int version, IOmDocuments** result);

}  // namespace ledgrove
