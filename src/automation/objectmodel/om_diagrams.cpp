// The documents, diagrams and department-name collections.
#include "automation/objectmodel/om_diagrams.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/app/grov_app.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/lanes/department_names.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/file_ref.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/components/chart_management.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/model/chart/chart.h"
#include "platform/base/scope.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "resources/document_ids.h"
#include "resources/extensions_ids.h"

namespace ledgrove {
namespace {

// Turns a failed wrapping into a thrown error, so callers can return the result directly.
ComPtr<IOmDocument> DocumentWrapper(CGrovDoc& document) {
    ComPtr<IOmDocument> wrapper;
    ThrowIfFailed(GetOmDocument(&document, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

/// A position counts only as a whole number of the types that a script's numbers have.
std::optional<std::int32_t> ReadPosition(const VARIANT& index) {
    // Nothing is converted: a VT_I4 of 3 gives 3, but a double of 3.0 or the text "3" gives no
    // position, which the GetItem methods report as IDE_OM_ITEM_NOT_FOUND.
    const VARIANT value = ArgumentValue(index);
    switch (value.vt) {
    case VT_I2:
        return value.iVal;
    case VT_I4:
        return value.lVal;
    // Scripts often pass a variable by reference, in which case the variant holds a pointer to the
    // number.
    case VT_I2 | VT_BYREF:
        return *value.piVal;
    case VT_I4 | VT_BYREF:
        return *value.plVal;
    default:
        return std::nullopt;
    }
}

// Lets COmDiagrams::GetItem choose between name and position. The text "3" counts as a name, so it
// finds the diagram called 3 and not the third one.
bool IsText(const VARIANT& index) {
    const VARIANT value = ArgumentValue(index);
    return value.vt == VT_BSTR || value.vt == (VT_BSTR | VT_BYREF);
}

/// A missing flag is false.
bool ReadFlag(const VARIANT& argument) {
    const VARIANT flag = ArgumentValue(argument);
    // Automation passes an omitted optional argument as VT_ERROR, so that type means absent here
    // and not failed.
    if (flag.vt == VT_ERROR || flag.vt == VT_EMPTY)
        return false;
    if (flag.vt == VT_BOOL)
        return flag.boolVal != VARIANT_FALSE;
    std::int32_t number = 0;
    // Other types go through a number: 5 is true and 0 is false, while a value that does not
    // convert is refused.
    if (!VariantToLong(flag, number))
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {2});
    return number != 0;
}

/// A line break, of one character or of two, reads as one space.
std::string FoldLineBreaks(const std::string& name) {
    std::string folded;
    // Set after the first character of a break so that the second adds nothing, then cleared so
    // that the next break counts again. "A\r\nB" gives "A B", and "A\r\n\r\nB" gives two spaces
    // between the letters.
    bool broke = false;
    for (const char c : name) {
        if (c == '\r' || c == '\n') {
            if (!broke)
                folded += ' ';
            broke = !broke;
        } else {
            folded += c;
            broke = false;
        }
    }
    return folded;
}

/// The documents that the application's templates keep open, oldest first.
std::vector<CGrovDoc*> OpenDocuments() {
    std::vector<CGrovDoc*> documents;
    // Without an application object the list is simply empty. The cast skips documents of other
    // classes, so counts and positions cover diagram documents alone.
    if (CWinApp* application = CWinApp::Get()) {
        for (CDocTemplate* docTemplate : application->GetDocTemplates()) {
            for (CDocument* document : docTemplate->GetDocuments()) {
                if (auto* diagramDocument = dynamic_cast<CGrovDoc*>(document))
                    documents.push_back(diagramDocument);
            }
        }
    }
    return documents;
}

CDocTemplate* FirstTemplate() {
    CWinApp* application = CWinApp::Get();
    if (!application)
        return nullptr;
    const std::vector<CDocTemplate*> templates = application->GetDocTemplates();
    return templates.empty() ? nullptr : templates.front();
}

std::string ReadablePath(const std::string& path) {
    // Tested before any opening starts, so a missing file is told apart from one that exists but
    // yields no document.
    if (path.empty() || !CFileRef::FileExists(path))
        ThrowOmError(IDE_OM_FILE_NOT_FOUND);
    return path;
}

}  // namespace

// Diagrams

std::int32_t COmDiagrams::GetCount() const {
    return Native().GetChartCount();
}

ComPtr<IOmDiagram> COmDiagrams::GetItem(const VARIANT& index) const {
    CGrovDoc& document = Native();
    CChart* chart = nullptr;
    // The two kinds of index fail with different errors: an unknown name is
    // IDE_OM_NO_SUCH_DIAGRAM, while a bad position is IDE_OM_ITEM_NOT_FOUND.
    if (IsText(index)) {
        std::string name;
        VariantToCString(index, name);
        chart = document.FindChartByName(name);
        if (!chart)
            ThrowOmError(IDE_OM_NO_SUCH_DIAGRAM);
    } else {
        const std::optional<std::int32_t> position = ReadPosition(index);
        // Positions run from 1 and charts from 0. With three charts, 1 to 3 reach GetChart(0) to
        // GetChart(2), and 0 and 4 are refused.
        if (!position || *position < 1 || *position > document.GetChartCount())
            ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
        chart = &document.GetChart(*position - 1);
    }
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IUnknown> COmDiagrams::GetNewEnum() const {
    // Wraps a chart just as GetItem does; a failure to wrap is thrown and not skipped.
    return MakeObjectEnumerator(Native().GetCharts(), [&](CChart& chart) {
        ComPtr<IOmDiagram> diagram;
        ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()));
        return diagram;
    });
}

ComPtr<IOmApplication> COmDiagrams::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmDiagrams::GetParent() const {
    return DocumentWrapper(Native());
}

ComPtr<IOmDiagram> COmDiagrams::Add(const std::string& name, const VARIANT& newWindow) {
    CGrovDoc& document = Native();
    // The flag is read and the name checked before AddChart, so a call refused for either reason
    // leaves the document as it was.
    const bool window = ReadFlag(newWindow);
    if (ChartNameExists(document, name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    CChart& chart = document.AddChart(name, nullptr, AnnounceChart::Yes);
    document.SetModifiedFlag();
    return Added(chart, window);
}

ComPtr<IOmDiagram> COmDiagrams::AddOfClass(const std::string& name, IOmDiagramClass* diagramClass,
                                           const VARIANT& newWindow) {
    CGrovDoc& document = Native();
    const bool window = ReadFlag(newWindow);
    if (ChartNameExists(document, name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    // S_OK asks RegisteredTypeOf to pass on the class object's own failure code. The type is
    // resolved before FindOrAddDiagramClass, which may add a class to the document, so an unknown
    // type adds nothing.
    const CDiagramType& type = RegisteredTypeOf(diagramClass, S_OK);
    CDiagramClass& owner = document.GetDiagramClassList().FindOrAddDiagramClass(type.guid);
    CChart& chart = document.AddChart(name, &owner, AnnounceChart::Yes);
    document.SetModifiedFlag();
    return Added(chart, window);
}

std::string COmDiagrams::DefaultNameOfClass(IOmDiagramClass* diagramClass) const {
    if (!diagramClass)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    BSTR text = nullptr;
    std::string base;
    // A failed read is not an error: the base stays empty and MakeUniqueChartName works from that.
    // UniqueBstr takes over the returned string and frees it.
    if (SUCCEEDED(diagramClass->get_SingularName(&text)))
        base = BstrToAnsi(UniqueBstr{text}.get());
    return MakeUniqueChartName(base, Native());
}

ComPtr<IOmDiagram> COmDiagrams::AddFromFile(const std::string& name, const std::string& path, const std::string& source,
                                            const VARIANT& newWindow) {
    CGrovDoc& document = Native();
    const bool window = ReadFlag(newWindow);
    if (ChartNameExists(document, name))
        ThrowOmError(IDE_OM_NAME_IN_USE);
    // Opening the other file must not leave it the application's current document.
    CGrovApp& application = GetGrovApp();
    // Remembered before the other file is opened, and put back by the ScopeExit on every way out,
    // thrown errors included. The other document is declared after the ScopeExit, so it is
    // destroyed first and the current document is restored last.
    CGrovDoc* const current = application.GetCurrentDocument();
    const ScopeExit restore{[&] { application.SetCurrentDocument(current); }};
    // A missing file and one from which no document can be opened both end as
    // IDE_OM_FILE_NOT_FOUND.
    std::unique_ptr<CGrovDoc> other = CFileRef::FileExists(path) ? OpenTemplateDocument(path) : nullptr;
    if (!other)
        ThrowOmError(IDE_OM_FILE_NOT_FOUND);
    // The source is looked up by name in the other document only; nothing has been copied into
    // this one when the lookup fails.
    CChart* sourceChart = other->FindChartByName(source);
    if (!sourceChart)
        ThrowOmError(IDE_OM_SOURCE_NOT_IN_DOCUMENT);
    const CComponentItem copied =
        CopyItemBetweenDocuments(CComponentItem{*sourceChart}, name, document, other, std::string{});
    if (!copied.GetChart())
        ThrowOmError(E_FAIL);
    // The copy is named as the caller asked: no diagram has that name.
    if (copied.GetChart()->GetName() != name)
        copied.GetChart()->SetName(name);
    document.SetModifiedFlag();
    return Added(*copied.GetChart(), window);
}

// The shared last step of the methods that add a diagram. They have already changed and marked the
// document, so an E_FAIL from here does not mean that nothing was added.
ComPtr<IOmDiagram> COmDiagrams::Added(CChart& chart, bool window) {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()));
    // The diagram stays when no window can be opened on it.
    if (window && !OpenChartWindow(chart))
        ThrowOmError(E_FAIL);
    return diagram;
}

std::string COmDiagrams::DefaultName() const {
    // The program's own base, whatever the document's type: a type's own name is what DefaultNameOfClass gives.
    return MakeUniqueChartName(LoadResString(IDS_DEFAULT_COMPONENT_NAME), Native());
}

// Department names

std::vector<std::string> COmDepartmentNames::Names() const {
    CGrovDoc& document = Native();
    std::vector<std::string> names;
    bool lanes = false;
    // One chart with its departments enabled is enough to list names for the whole document.
    for (const CChart& chart : document.GetCharts())
        lanes = lanes || chart.GetDepartments().IsEnabled();
    // The list then has a single entry, so GetCount gives 1 and not 0, and GetItem(1) gives the
    // placeholder text.
    if (!lanes)
        return {LoadResString(IDS_NO_DEPARTMENT)};
    // Folding comes after collecting and nothing is compared again, so names that differ only in a
    // line break against a space can read alike in the result.
    for (const std::string& name : CollectDepartmentNames(document))
        names.push_back(FoldLineBreaks(name));
    return names;
}

std::int32_t COmDepartmentNames::GetCount() const {
    return static_cast<std::int32_t>(Names().size());
}

std::string COmDepartmentNames::GetItem(const VARIANT& index) const {
    // The list is built once per call, so the range check and the access see the same names. A
    // separate GetCount call builds its own list, and a position taken from it can be out of date
    // after an edit.
    const std::vector<std::string> names = Names();
    const std::optional<std::int32_t> position = ReadPosition(index);
    if (!position || *position < 1 || *position > static_cast<std::int32_t>(names.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return names[static_cast<std::size_t>(*position - 1)];
}

ComPtr<IUnknown> COmDepartmentNames::GetNewEnum() const {
    std::vector<Variant> items;
    // The texts are copied into variants up front and handed to the enumerator, so later changes
    // to the lanes do not alter a running loop.
    for (const std::string& name : Names())
        items.push_back(Variant::FromText(name));
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<IOmApplication> COmDepartmentNames::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmDepartmentNames::GetParent() const {
    return DocumentWrapper(Native());
}

// Documents

std::int32_t COmDocuments::GetCount() const {
    return static_cast<std::int32_t>(OpenDocuments().size());
}

ComPtr<IOmDocument> COmDocuments::GetItem(const VARIANT& index) const {
    // One snapshot serves both the range check and the access. A text is not looked up as a title
    // here: ReadPosition gives nothing for it, and the error is IDE_OM_ITEM_NOT_FOUND.
    const std::vector<CGrovDoc*> documents = OpenDocuments();
    const std::optional<std::int32_t> position = ReadPosition(index);
    if (!position || *position < 1 || *position > static_cast<std::int32_t>(documents.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return DocumentWrapper(*documents[static_cast<std::size_t>(*position - 1)]);
}

ComPtr<IUnknown> COmDocuments::GetNewEnum() const {
    return MakeObjectEnumerator(OpenDocuments(), [&](CGrovDoc* document) {
        ComPtr<IOmDocument> wrapper;
        GetOmDocument(document, kOmModelVersion, wrapper.Put());
        return wrapper;
    });
}

ComPtr<IOmApplication> COmDocuments::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmDocuments::Open(const std::string& path) {
    // The path is checked first, so IDE_OM_NO_DOCUMENT_RESULTED is left for a file that exists but
    // gives no document.
    return DocumentWrapper(OpenOmDocument(ReadablePath(path), IDE_OM_NO_DOCUMENT_RESULTED));
}

ComPtr<IOmDocument> COmDocuments::NewFromTemplate(const std::string& path) {
    return DocumentWrapper(NewOmDocumentFromTemplate(ReadablePath(path), IDE_OM_NO_DOCUMENT_RESULTED));
}

ComPtr<IOmDocument> COmDocuments::Add() {
    // No path is what asks OpenOmDocument for a new document in place of a file.
    return DocumentWrapper(OpenOmDocument(std::nullopt, E_FAIL));
}

ComPtr<IOmDocument> COmDocuments::AddOfClass(IOmDiagramClass* diagramClass) {
    // Resolved before the request is recorded, so a bad class leaves no type waiting. Unlike
    // COmDiagrams::AddOfClass, a class id that cannot be read is reported as a bad argument.
    const CDiagramType& type = RegisteredTypeOf(diagramClass, IDE_OM_BAD_ARGUMENT);
    // The type is the next document's only for this request.
    SetNewDocumentType(type.guid);
    // Takes the type back on every way out. If opening failed before the type was used, it would
    // otherwise pass to the next new document, which may have been asked for without a type.
    const ScopeExit forget{[] { TakeNewDocumentType(); }};
    return DocumentWrapper(OpenOmDocument(std::nullopt, E_FAIL));
}

// Goes from the automation object to its class id text, then to a GUID and then to the registered
// type. It never returns without a type, so callers can use the reference at once.
const CDiagramType& RegisteredTypeOf(IOmDiagramClass* diagramClass, HRESULT unreadable) {
    if (!diagramClass)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    BSTR text = nullptr;
    if (const HRESULT read = diagramClass->get_ClassID(&text); FAILED(read)) {
        // S_OK can never be a failure to report, so it serves as the mark for passing on the
        // object's own code.
        if (unreadable == S_OK)
            ThrowOmError(read);
        ThrowOmError(unreadable, {1});
    }
    const UniqueBstr classId{text};
    GUID guid{};
    // Text that is no valid GUID and a valid GUID that no type has end in the same error.
    const CDiagramType* type = SUCCEEDED(::CLSIDFromString(classId.get(), &guid)) ? FindDiagramType(guid) : nullptr;
    if (!type)
        ThrowOmError(IDE_OM_NO_SUCH_DIAGRAM_TYPE);
    return *type;
}

// Only the first template is used. A missing template, a failed opening and a document of another
// class all come out as a null pointer, so one test covers them and throws the caller's code.
CGrovDoc& OpenOmDocument(const std::optional<std::string>& path, HRESULT failure) {
    CDocTemplate* docTemplate = FirstTemplate();
    CDocument* opened = docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
    auto* document = dynamic_cast<CGrovDoc*>(opened);
    if (!document)
        ThrowOmError(failure);
    return *document;
}

CGrovDoc& NewOmDocumentFromTemplate(const std::string& path, HRESULT failure) {
    // The template file is opened like any document and then cut loose from its file. The default
    // title comes last, once the document is untitled, and is skipped when the document has no
    // template.
    CGrovDoc& document = OpenOmDocument(path, failure);
    document.BecomeUntitled();
    if (CDocTemplate* docTemplate = document.GetDocTemplate())
        docTemplate->GiveDefaultTitle(document);
    return document;
}

// The version check comes first and ends the call on any result but S_OK. The collection is then
// sought in the document's own wrapper cache; a null document is passed on with a null cache, so
// it is not dereferenced here.
HRESULT GetOmDiagrams(CGrovDoc* document, int version, IOmDiagrams** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmDiagrams>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

// Shares the document's wrapper cache with GetOmDiagrams; the class given to GetCachedOm tells the
// two collections apart.
HRESULT GetOmDepartmentNames(CGrovDoc* document, int version, IOmDepartmentNames** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmDepartmentNames>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

// There is no owner whose cache could hold this collection, so two calls give two objects. Both
// read the open documents afresh, so they agree as long as nothing is opened or closed.
HRESULT GetOmDocuments(int version, IOmDocuments** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmDocuments>(result);
}

}  // namespace ledgrove
