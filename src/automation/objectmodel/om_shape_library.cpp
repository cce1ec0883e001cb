// The open palettes and a diagram class's shape library: counting and handing out palettes, opening one by its
// catalogue names, and choosing the entry of a class's library that the shape tool draws.
#include "automation/objectmodel/om_shape_library.h"

#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/om_palette.h"
#include "automation/objectmodel/om_variants.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "platform/base/com/media_catalog.h"
#include "platform/base/text/resource_strings.h"
#include "resources/document_ids.h"
#include "resources/palettes_ids.h"
#include "resources/shapes_ids.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {
namespace {

/// The subject flag that marks a subject as added rather than shipped.
constexpr std::int32_t kAddedSubject = 0x100;

// A failed lookup of the wrapper throws, so callers never get a null from here. GetItem, the
// enumerator and Open all hand out palettes through this function.
ComPtr<IDispatch> PaletteDispatch(CShapePalette* palette) {
    ComPtr<IOmPalette> wrapper;
    ThrowIfFailed(GetOmPalette(palette, kOmModelVersion, wrapper.Put()));
    return ComPtr<IDispatch>{wrapper.Get()};
}

/// Adds the collection and the subject to the catalogue when it is loaded and lacks them; nothing is loaded here.
void AddToCatalogue(const std::string& collectionName, const std::string& subjectName) {
    // The entry point is looked up among what is loaded already. Without it the function ends
    // quietly, and Open goes on to the palette itself.
    const auto getCatalog = reinterpret_cast<VsGetCatalogProc>(FindLoadedCatalogEntry("VsGetCatalog"));
    if (!getCatalog)
        return;
    // Adopt takes over the reference that getCatalog returns without adding another; wrapping the
    // raw pointer as a plain new reference would leak one.
    const ComPtr<ICatalog> catalog = ComPtr<IUnknown>{Ref<IUnknown>::Adopt(getCatalog())}.As<ICatalog>();
    if (!catalog)
        return;
    // A negative index means not found. If adding fails too, the index stays negative,
    // GetCollection is not called, and the null check below ends the function.
    std::int32_t index = catalog->FindCollection(collectionName.c_str());
    if (index < 0)
        index = catalog->AddCollection(collectionName.c_str(), 0, 0);
    ICatalogCollection* collection = index >= 0 ? catalog->GetCollection(index) : nullptr;
    if (!collection)
        return;
    if (collection->FindSubject(subjectName.c_str()) < 0)
        collection->AddSubject(subjectName.c_str(), 0, 0, kAddedSubject, 0, 0);
    // This raw pointer is held by no ComPtr, so its reference is given back by hand. An early
    // return added after the null check would leak it.
    collection->Release();
}

}  // namespace

std::int32_t COmPalettes::GetCount() const {
    return static_cast<std::int32_t>(Native().GetPalettes().size());
}

ComPtr<IDispatch> COmPalettes::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // The number is tested only once the conversion has succeeded. With three palettes, 3 passes
    // and reads position 2 below, while 0 and 4 throw; with none open, every index throws.
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return PaletteDispatch(Native().GetPaletteAt(static_cast<std::size_t>(number - 1)));
}

ComPtr<IUnknown> COmPalettes::GetNewEnum() const {
    return MakeObjectEnumerator(Native().GetPalettes(),
                                [&](const Ref<CShapePalette>& palette) { return PaletteDispatch(palette.Get()); });
}

ComPtr<IDispatch> COmPalettes::GetApplication() const {
    return ComPtr<IDispatch>{GetOmApplicationInterface().Get()};
}

ComPtr<IDispatch> COmPalettes::Open(const std::string& collection, const std::string& subject) {
    // The catalogue is brought up to date before the palette is opened, and an entry added here
    // stays there even when the opening then fails.
    AddToCatalogue(collection, subject);
    // The host takes the subject first and the collection second, the reverse of this method's own
    // order. Both are strings, so a swap would compile unnoticed.
    CShapePalette* palette = Native().OpenShapePalette(subject, collection, nullptr, true, nullptr);
    if (!palette)
        ThrowOmError(IDE_OM_PALETTE_OPEN_FAILED);
    return PaletteDispatch(palette);
}

CShapeLibEntry* FindLibraryEntry(const CShapeClassList& library, const VARIANT& index) {
    const auto entries = library.GetEntries();
    std::string name;
    std::int32_t number = 0;
    // An index that converts to a string is settled by name alone: when no name matches, the
    // result is null and the number is not tried. Among entries with equal names the first in the
    // library's order wins.
    if (VariantToCString(index, name)) {
        for (const Ref<CShapeLibEntry>& entry : entries) {
            if (entry->GetName() == name)
                return entry.Get();
        }
        return nullptr;
    }
    // Numbers start at 1, so 1 gives position 0. An empty library has size 0, which turns down
    // every number.
    if (VariantToLong(index, number) && number >= 1 && number <= static_cast<std::int32_t>(entries.size()))
        return entries[static_cast<std::size_t>(number - 1)].Get();
    return nullptr;
}

ComPtr<IOmApplication> COmDiagramClassShapes::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmDiagramClassShapes::GetParent() const {
    // A library without a class has no object above it but the Application, which is therefore its
    // parent.
    CDiagramClass* owner = Native().GetOwner();
    if (!owner)
        return ComPtr<IDispatch>{GetApplication().Get()};
    ComPtr<IOmDiagramClass> diagramClass;
    ThrowIfFailed(GetOmDiagramClass(owner, owner->GetDiagramType(), kOmModelVersion, diagramClass.Put()));
    return ComPtr<IDispatch>{diagramClass.Get()};
}

std::int32_t COmDiagramClassShapes::GetCount() const {
    return static_cast<std::int32_t>(Native().GetEntries().size());
}

std::string COmDiagramClassShapes::GetCollection() const {
    return LoadResString(IDS_BUILT_IN_TYPE_NAME);
}

std::string COmDiagramClassShapes::GetSubject() const {
    return LoadResString(IDS_LIBRARY_TAB);
}

// The argument has no name because no value is accepted: every call throws.
void COmDiagramClassShapes::SetSubject(const std::string&) {
    ThrowOmError(IDE_OM_NOT_FOR_CLASS_SHAPES);
}

void COmDiagramClassShapes::DoClose() {
    ThrowOmError(IDE_OM_NOT_FOR_CLASS_SHAPES);
}

bool COmDiagramClassShapes::SelectShape(const VARIANT& entry) {
    // The entry is looked up before anything changes, so an index that matches nothing leaves the
    // current shape and the tool as they were.
    CShapeLibEntry* found = FindLibraryEntry(Native(), entry);
    if (!found)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // The palettes' pick is settled first, so that it does not take the entry's place when the tool starts.
    Port<PalettePort>::Get().GetCurrentPaletteShape();
    // The source gets its own reference to the entry, so it does not depend on the local pointer.
    Native().SetCurrentShape(std::make_unique<LibraryShapeSource>(Ref<CShapeLibEntry>{found}));
    // Without a main window's tools the library's current shape is still set and the call still
    // answers true; only the tool is not reset.
    if (CToolManager* tools = MainWindowTools())
        tools->ResetTool(SelectorMode::Shape, false);
    return true;
}

ComPtr<IOmLibraryEntry> COmDiagramClassShapes::EntryWrapper(CShapeLibEntry& entry) const {
    ComPtr<IOmLibraryEntry> wrapper;
    // The wrapper is made from the entry together with this library, not from the entry alone.
    ThrowIfFailed(GetOmDiagramClassEntry(&entry, &Native(), wrapper.Put()));
    return wrapper;
}

ComPtr<IOmLibraryEntry> COmDiagramClassShapes::GetItem(const VARIANT& index) {
    CShapeLibEntry* found = FindLibraryEntry(Native(), index);
    if (!found)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return EntryWrapper(*found);
}

ComPtr<IUnknown> COmDiagramClassShapes::GetNewEnum() {
    return MakeObjectEnumerator(Native().GetEntries(), [&](const Ref<CShapeLibEntry>& entry) {
        return ComPtr<IDispatch>{EntryWrapper(*entry).Get()};
    });
}

template <class Change>
bool COmDiagramClassShapes::ChangeLibrary(Change&& change) {
    CGrovDoc* document = Native().GetDocument();
    // Without a document there is no history to record in, so the change runs directly and counts
    // as done.
    if (!document) {
        change();
        return true;
    }
    CUndoTransaction edit{*document, IDS_UNDO_SHAPE_LIBRARY};
    // When the step cannot begin, the change has not run at all. Callers must test the result
    // before they use anything that the change was to fill in.
    if (!edit.Begin())
        return false;
    change();
    edit.End();
    return true;
}

CShapeLibEntry& COmDiagramClassShapes::AddToLibrary(CShapeLibEntry& entry, CompareGuid compareGuid) {
    CShapeClassList& library = Native();
    entry.SetShown(true);
    // AddEntry returns either the entry passed in or an equal one that the library holds, so
    // comparing addresses below tells whether something was really added.
    CShapeLibEntry& added = library.AddEntry(entry, compareGuid, ExactPoints::Yes);
    // An equal entry that the library had already leaves nothing to undo.
    if (&added == &entry) {
        if (CGrovDoc* document = library.GetDocument())
            document->GetUndoManager().Record<CShapeLibEntryUndo>(library, entry);
    }
    return added;
}

void COmDiagramClassShapes::Add(IUnknown* entry, bool newIdentity) {
    const COmLibraryEntry* wrapper = LibraryEntryBehind(entry);
    // An argument with no library entry behind it ends the call here, before any undo step is
    // opened.
    if (!wrapper)
        return;
    // The library takes a copy: the entry stays its palette wrapper's own, or its library's.
    const Ref<CShapeLibEntry> copy =
        wrapper->GetEntry().Clone(Native().GetDocument(), NewGuid{newIdentity}, WithProject::Yes);
    // The same flag decides twice. When true, the copy has a new GUID and is compared by it, so it
    // is not taken for the entry it was copied from; when false, it keeps its GUID and the
    // comparison is the looser one. A refused step is not reported.
    ChangeLibrary([&] { AddToLibrary(*copy, CompareGuid{newIdentity}); });
}

ComPtr<IOmLibraryEntry> COmDiagramClassShapes::AddGraphic(IUnknown* graphic, const std::string& name,
                                                          std::int16_t width, std::int16_t height) {
    // The entry is built before the undo step opens, so a graphic that cannot be used leaves no
    // step behind.
    const Ref<CShapeLibEntry> entry = MakeEntryFromGraphic(graphic, name, width, height);
    CShapeLibEntry* added = nullptr;
    if (!ChangeLibrary([&] { added = &AddToLibrary(*entry, CompareGuid::Yes); }))
        return nullptr;
    // The pointer is set, because ChangeLibrary returned true only after running the change. It
    // may name an equal entry that the library had before, not the one built above.
    return EntryWrapper(*added);
}

ComPtr<IOmLibraryEntry> COmDiagramClassShapes::AddShape(IUnknown* shape, const std::string& name) {
    CShape& source = ShapeBehind(shape);
    CShapeClass* sourceClass = source.GetShapeClass();
    // A shape counts as having its own graphic when it has no class or when its symbol is not the
    // class's symbol. Where this is false, sourceClass is therefore not null, which the change
    // below relies on.
    const bool ownGraphic = !sourceClass || source.GetSymbol() != sourceClass->GetSymbol();
    // A shape with its own graphic gives an entry with a new GUID. Otherwise no new one is asked
    // for, so the comparison by GUID in AddToLibrary can find an entry that is there already.
    const Ref<CShapeLibEntry> entry =
        BuildLibEntryFromShape(source, WithProject::Yes, ownGraphic ? NewGuid::Yes : NewGuid::No);
    if (!name.empty()) {
        entry->SetName(name);
        // The entry and its class each carry a name, and both are set so that they agree.
        entry->GetShapeClass().SetName(name);
    }
    CShapeLibEntry* added = nullptr;
    const bool changed = ChangeLibrary([&] {
        added = &AddToLibrary(*entry, CompareGuid::Yes);
        // The entry and the shape share one class, when the class is this library's.
        if (added == entry.Get() && !ownGraphic && sourceClass->GetOwner() == &Native()) {
            // The action is recorded while the entry still has the class it was built with; after
            // SetShapeClass that class could no longer be reached through the entry.
            if (CGrovDoc* document = Native().GetDocument())
                document->GetUndoManager().Record<CShapeClassAction>(*entry, RefreshImages::Yes);
            entry->SetShapeClass(*sourceClass);
        }
    });
    if (!changed)
        return nullptr;
    return EntryWrapper(*added);
}

namespace {

/// The entry that the maker hands out, or E_UNEXPECTED without error information when it made none.
template <class Maker>
HRESULT AnswerMadeEntry(COmDiagramClassShapes& shapes, IOmLibraryEntry** entry, Maker&& make) {
    if (!entry)
        return shapes.Guard([] { return E_POINTER; });
    *entry = nullptr;
    // Native dereferences the owner without a test, so a wrapper whose owner is gone must be
    // turned away before the maker runs.
    if (shapes.IsOwnerGone())
        return E_UNEXPECTED;
    // Guard passes back only an HRESULT, so this flag carries out whether the maker gave an entry
    // or null, as it does when the undo step cannot begin.
    bool made = false;
    if (const HRESULT guarded = shapes.Guard([&] {
            *entry = make().Detach();
            made = *entry != nullptr;
        });
        FAILED(guarded))
        return guarded;
    if (made)
        return S_OK;
    // Nothing of an earlier failure may pass for this one's information.
    ::SetErrorInfo(0, nullptr);
    return E_UNEXPECTED;
}

}  // namespace

STDMETHODIMP COmDiagramClassShapes::AddGraphic(IUnknown* graphic, BSTR name, SHORT width, SHORT height,
                                               IOmLibraryEntry** entry) {
    // The name is converted inside the lambda, so a failure there also falls under Guard. The
    // string argument selects the overload that returns a ComPtr.
    return AnswerMadeEntry(*this, entry, [&] { return AddGraphic(graphic, BstrToAnsi(name), width, height); });
}

STDMETHODIMP COmDiagramClassShapes::AddShape(IUnknown* shape, BSTR name, IOmLibraryEntry** entry) {
    return AnswerMadeEntry(*this, entry, [&] { return AddShape(shape, BstrToAnsi(name)); });
}

HRESULT GetOmPalettes(CShapePaletteHost* host, int version, IOmPalettes** result) {
    // Anything but S_OK goes straight back to the caller, success codes included, so the test is
    // not FAILED.
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmPalettes>(result, {host, host ? &host->GetWrapperCache() : nullptr});
}

HRESULT GetOmDiagramClassShapes(CShapeClassList* library, int version, IOmPalette** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The cache is taken from the library only when there is one; a null library passes on a null
    // owner and a null cache.
    return GetCachedOm<COmDiagramClassShapes>(result, {library, library ? &library->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
