// Diagram classes and the registered diagram types: their names and identity, shape library, template file and
// project, the document's template-update prompt, and the event that the Setup Custom Data dialog raises.
#include "automation/objectmodel/om_diagram_class.h"

#include <array>
#include <vector>

#include "automation/com/enumerator.h"
#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape_library.h"
#include "automation/objectmodel/om_variants.h"
#include "automation/objectmodel/om_vba_project.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/file_ref.h"
#include "core/document/grov_doc.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// The conversion is a plain pointer upcast with no QueryInterface, so it compiles only for an
// interface that derives from IDispatch.
template <class Interface>
ComPtr<IDispatch> ClassDispatch(const ComPtr<Interface>& wrapper) {
    return ComPtr<IDispatch>{wrapper.Get()};
}

/// A last-write time, cut to whole seconds, as an automation date in local time.
DATE ToLocalDate(CFileRef::FileTime time) {
    // File times count units of 100 nanoseconds, so 10,000,000 make one second; a time of
    // 25,000,000 is cut to 20,000,000.
    constexpr CFileRef::FileTime kTicksPerSecond = 10'000'000;
    time -= time % kTicksPerSecond;
    const FILETIME universal{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    FILETIME local{};
    SYSTEMTIME parts{};
    DATE date = 0;
    // Each call fills the input of the next and the chain stops at the first failure, so a date is
    // returned only when all three conversions worked.
    if (!::FileTimeToLocalFileTime(&universal, &local) || !::FileTimeToSystemTime(&local, &parts) ||
        !::SystemTimeToVariantTime(&parts, &date))
        ThrowOmError(E_FAIL);
    return date;
}

/// The class's template file as it stands on the disk now, on a reference of its own, so that the time that the
/// class recorded stays. IDE_OM_TEMPLATE_FILE_MISSING when there is none to read.
CFileRef::FileTime TemplateFileTime(const CDiagramClass& diagramClass) {
    CFileRef file = diagramClass.GetTemplateFileRef();
    if (file.GetPath().empty() || !file.Exists() || file.Refresh() != CFileRef::RefreshResult::Found)
        ThrowOmError(IDE_OM_TEMPLATE_FILE_MISSING);
    return file.GetFileTime();
}

std::string GuidText(const GUID& guid) {
    // The text of a GUID takes 38 characters with its braces and hyphens, and the terminating null
    // makes 39, so 40 is enough; a zero result would mean that the buffer was too small.
    std::array<wchar_t, 40> text{};
    if (::StringFromGUID2(guid, text.data(), static_cast<int>(text.size())) == 0)
        ThrowOmError(E_FAIL);
    return ToAnsi(text.data());
}

}  // namespace

// A wrapper stands either for a class of a document or for a registered type alone. The class is
// asked first, and the linked type is read only when there is no class.
const CDiagramType& COmDiagramClass::Type() const {
    if (const CDiagramClass* diagramClass = Class()) {
        const CDiagramType* type = diagramClass->GetDiagramType();
        if (!type)
            ThrowOmError(IDE_OM_NO_SUCH_DIAGRAM_TYPE);
        return *type;
    }
    return *static_cast<const CDiagramType*>(GetLinkedObject(1));
}

// The gate for members that need a document's class: on a wrapper of a bare registered type they
// throw here instead of using a null pointer.
CDiagramClass& COmDiagramClass::RequireClass() const {
    CDiagramClass* diagramClass = Class();
    if (!diagramClass)
        ThrowOmError(IDE_OM_CLASS_NOT_LOADED);
    return *diagramClass;
}

ComPtr<IDispatch> COmDiagramClass::GetApplication() const {
    return ClassDispatch(GetOmApplicationInterface());
}

STDMETHODIMP COmDiagramClass::get_Application(IDispatch** application) {
    if (!application)
        return Guard([] { return E_POINTER; });
    *application = nullptr;
    // The out pointer was cleared before this work, so a throw leaves the caller with null; Detach
    // hands the reference over to the caller.
    return Guard([&] { *application = GetApplication().Detach(); });
}

STDMETHODIMP COmDiagramClass::get_ShapeLibrary(IDispatch** library) {
    if (!library)
        return Guard([] { return E_POINTER; });
    *library = nullptr;
    return Guard([&] { *library = GetShapeLibrary().Detach(); });
}

ComPtr<IDispatch> COmDiagramClass::GetParent() const {
    ComPtr<IOmDiagramClasses> classes;
    // A registered type has no document, and the null passed for it selects the collection of
    // registered types.
    ThrowIfFailed(GetOmDiagramClasses(Class() ? &Class()->GetDocument() : nullptr, kOmModelVersion, classes.Put()));
    return ClassDispatch(classes);
}

ComPtr<IDispatch> COmDiagramClass::GetShapeLibrary() const {
    ComPtr<IOmPalette> library;
    ThrowIfFailed(GetOmDiagramClassShapes(&RequireClass().GetShapeClassList(), kOmModelVersion, library.Put()));
    return ClassDispatch(library);
}

ComPtr<IDispatch> COmDiagramClass::GetVBProject() const {
    const CMacroHost* host = CMacroHost::Get();
    CDiagramClass* diagramClass = Class();
    // The project stays null without a macro host, without a class or when the host finds none; a
    // wrapper is still made then, over the scopes for a null project.
    CMacroProject* project = host && diagramClass ? host->FindTemplateProject(*diagramClass) : nullptr;
    ComPtr<IOmVbaProject> made;
    if (diagramClass)
        ThrowIfFailed(
            GetOmVbaProject(GetProjectScopes(project), diagramClass, &diagramClass->GetWrapperCache(), made.Put()));
    else
        ThrowIfFailed(GetOmVbaProject(GetProjectScopes(nullptr), GetLinkedObject(1), nullptr, made.Put()));
    return ClassDispatch(made);
}

std::string COmDiagramClass::GetProgID() const {
    const CDiagramType& type = Type();
    // The null GUID belongs to no registered COM class, so looking up its ProgID would fail; a
    // fixed name is answered instead.
    if (type.guid == GUID_NULL)
        return "Orvane.BasicDiagram";
    LPOLESTR progId = nullptr;
    ThrowIfFailed(::ProgIDFromCLSID(type.guid, &progId));
    // COM allocated the string, so it is copied before CoTaskMemFree releases it.
    std::string text = ToAnsi(progId);
    ::CoTaskMemFree(progId);
    return text;
}

std::string COmDiagramClass::GetClassID() const {
    return GuidText(Type().guid);
}

std::string COmDiagramClass::GetSingularName() const {
    return Type().singularName;
}

std::string COmDiagramClass::GetPluralName() const {
    return Type().pluralName;
}

std::string COmDiagramClass::GetTemplateFile() const {
    return RequireClass().GetTemplateFileRef().GetPath();
}

bool COmDiagramClass::GetIsTemplateCurrent() const {
    const CDiagramClass& diagramClass = RequireClass();
    constexpr CFileRef::FileTime kTicksPerSecond = 10'000'000;
    // Both times are compared in whole seconds: 59,999,999 and 50,000,000 both give 5 and count as
    // current, while 60,000,000 gives 6 and does not. The test is for equality, so a file older
    // than the recorded time is not current either.
    return TemplateFileTime(diagramClass) / kTicksPerSecond ==
           diagramClass.GetTemplateFileRef().GetFileTime() / kTicksPerSecond;
}

void COmDiagramClass::DoUpdateFromTemplate() {
    RequireClass().ReloadTemplateProject();
}

STDMETHODIMP COmDiagramClass::Reserved(LONG, LONG, LONG) {
    if (IsOwnerGone())
        return E_UNEXPECTED;
    // A registered type has no class to answer for; a class answers that the method does nothing, without error
    // information.
    return Guard([&] {
        RequireClass();
        ThrowOmResultOnly(E_NOTIMPL);
    });
}

DATE COmDiagramClass::GetTemplateDate() const {
    // Called only for its throw: a missing template file raises IDE_OM_TEMPLATE_FILE_MISSING here,
    // although the date returned below is the recorded one and needs no file.
    GetIsTemplateCurrent();
    return ToLocalDate(RequireClass().GetTemplateFileRef().GetFileTime());
}

DATE COmDiagramClass::GetTemplateFileDate() const {
    // Unlike GetTemplateDate, this reads the time from the disk, so the two differ once the file
    // has changed since the class recorded it.
    return ToLocalDate(TemplateFileTime(RequireClass()));
}

bool COmDiagramClass::GetPromptForTemplateUpdate() const {
    return RequireClass().GetDocument().GetOptions().templateUpdateCheck;
}

void COmDiagramClass::SetPromptForTemplateUpdate(bool prompt) {
    // The option belongs to the document, so setting it through one class changes the answer for
    // every class of that document.
    RequireClass().GetDocument().GetOptions().templateUpdateCheck = prompt;
}

std::int32_t COmDiagramClasses::GetCount() const {
    if (const CGrovDoc* document = Document())
        return static_cast<std::int32_t>(document->GetDiagramClassList().GetClasses().size());
    return static_cast<std::int32_t>(GetDiagramTypes().size());
}

// The index counts from 0 and is not checked here; GetItem and GetNewEnum keep it within the
// count.
ComPtr<IDispatch> COmDiagramClasses::ItemAt(int index) const {
    ComPtr<IOmDiagramClass> item;
    if (const CGrovDoc* document = Document())
        ThrowIfFailed(GetOmDiagramClass(document->GetDiagramClassList().GetClasses()[index].Get(), nullptr,
                                        kOmModelVersion, item.Put()));
    else
        ThrowIfFailed(GetOmDiagramClass(nullptr, &GetDiagramTypes()[index], kOmModelVersion, item.Put()));
    return ClassDispatch(item);
}

ComPtr<IDispatch> COmDiagramClasses::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // With three items, 1 to 3 pass and become 0 to 2 below, while 0, 4 and a value that gives no
    // number fail.
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmResultOnly(E_FAIL);
    return ItemAt(number - 1);
}

ComPtr<IUnknown> COmDiagramClasses::GetNewEnum() const {
    // Both bounds are inclusive: three items give 0 to 2, and an empty collection gives 0 to -1, a
    // range without an index.
    return MakeObjectEnumerator(0, GetCount() - 1, [&](int index) { return ItemAt(index); });
}

ComPtr<IDispatch> COmDiagramClasses::GetApplication() const {
    return ClassDispatch(GetOmApplicationInterface());
}

// The collection of a document's classes has that document as its parent; the one of registered
// types has the application.
ComPtr<IDispatch> COmDiagramClasses::GetParent() const {
    CGrovDoc* document = Document();
    if (!document)
        return GetApplication();
    ComPtr<IOmDocument> wrapper;
    ThrowIfFailed(GetOmDocument(document, kOmModelVersion, wrapper.Put()));
    return ClassDispatch(wrapper);
}

HRESULT GetOmDiagramClass(CDiagramClass* diagramClass, const CDiagramType* type, int version,
                          IOmDiagramClass** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The type goes in as the second link, the one that GetLinkedObject(1) reads. Only a class
    // brings a wrapper cache. The const_cast serves the link's pointer type, and Type() reads the
    // object as const again.
    return MakeOm<COmDiagramClass>(result, {diagramClass, diagramClass ? &diagramClass->GetWrapperCache() : nullptr},
                                   {{const_cast<CDiagramType*>(type), nullptr}});
}

HRESULT GetOwnOmDiagramClass(CDiagramClass& diagramClass, IOmDiagramClass** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // The wrapper kept by the class is handed out again, so repeated calls give the same object.
    if (const ComPtr<IOmDiagramClass> kept = QueryAs<IOmDiagramClass>(diagramClass.GetAutomationObject().Get())) {
        kept.CopyTo(result);
        return S_OK;
    }
    if (const HRESULT made = GetOmDiagramClass(&diagramClass, nullptr, kOmModelVersion, result); FAILED(made))
        return made;
    // Stored only after it was made successfully. SendOmSetupCustomDataFinished looks for the
    // wrapper in this place alone, so one made by GetOmDiagramClass and not stored here gets no
    // event from it.
    diagramClass.SetAutomationObject(ComPtr<IUnknown>{*result});
    return S_OK;
}

HRESULT GetOmDiagramClasses(CGrovDoc* document, int version, IOmDiagramClasses** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null document gives the collection of registered types, which has no wrapper cache to use.
    return MakeOm<COmDiagramClasses>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

// The local pointer holds a reference during the call, so the wrapper outlives a handler that
// releases its own.
void SendOmSetupCustomDataFinished(CDiagramClass& diagramClass) {
    // A class that nobody asked for has no wrapper, and so no sinks to tell.
    if (const ComPtr<IOmDiagramClassEvents> kept =
            QueryAs<IOmDiagramClassEvents>(diagramClass.GetAutomationObject().Get()))
        kept->OnSetupCustomDataFinished();
}

}  // namespace ledgrove
