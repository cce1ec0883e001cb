// A shape library entry: its names, shape class and place on the Shapes bar; a palette entry written back into its
// item, a library entry's changes each one undo step of its document.
#include "automation/objectmodel/om_library_entry.h"

#include <algorithm>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape_class.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_library_undo.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/port.h"
#include "core/ports/shapes_bar_port.h"
#include "resources/editing_ids.h"
#include "resources/shapes_ids.h"
#include "ui/palettes/catalog_edit.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {
namespace {

/// The links after the owner: a palette entry's palette, a library entry's library.
constexpr std::size_t kCollectionLink = 1;

// Accepts a null document and then does nothing, so callers can pass the result of GetDocument
// unchecked.
void UpdateShapeBar(CGrovDoc* document) {
    if (document)
        Port<ShapesBarPort>::Get().UpdateShapeClassImages(*document);
}

/// The change as one undo step of the document, given the history to record in; none when the history is busy
/// undoing or redoing. Answers whether the step began.
template <class Change>
bool ChangeInDocument(CGrovDoc& document, UndoLabel label, Change&& change) {
    CUndoTransaction edit{document, label};
    // Nothing has been changed yet at this point, so a step that cannot begin leaves the document
    // as it was.
    if (!edit.Begin())
        return false;
    // The change gets the undo manager while the transaction is open, so what it records falls
    // between Begin and End.
    change(document.GetUndoManager());
    edit.End();
    return true;
}

// Null for a null argument or one that is no shape class wrapper. The IOmShapeClass query must
// come before the cast: library entry wrappers answer IOmLink too, and their owner is a different
// type.
CShapeClass* ShapeClassBehind(IUnknown* wrapper) {
    if (!wrapper || !QueryAs<IOmShapeClass>(wrapper))
        return nullptr;
    const ComPtr<IOmLink> link = QueryAs<IOmLink>(wrapper);
    return link ? static_cast<CShapeClass*>(static_cast<const COmLinkBase&>(*link.Get()).GetOwnerObject()) : nullptr;
}

}  // namespace

COmLibraryEntry::~COmLibraryEntry() {
    // Both branches below can reach the native entry or its links, so a wrapper whose owner is
    // gone must leave first.
    if (IsOwnerGone())
        return;
    // An exception that escaped a destructor would end the process, so a failed write-back is
    // dropped here. A script that needs to hear of a failure has to call DoSave before it lets the
    // wrapper go.
    try {
        if (IsPaletteEntry()) {
            if (!m_readOnly)
                WriteBack();
        } else {
            UpdateShapeBar(GetDocument());
        }
    } catch (...) {  // NOLINT(bugprone-empty-catch): a wrapper that goes cannot report
    }
}

ComPtr<IOmApplication> COmLibraryEntry::GetApplication() const {
    return GetOmApplicationInterface();
}

CShapeClassList* COmLibraryEntry::GetLibrary() const {
    // The same link slot holds a palette for a palette entry, so the kind must be tested before
    // the cast to a library.
    return IsPaletteEntry() ? nullptr : static_cast<CShapeClassList*>(GetLinkedObject(kCollectionLink));
}

// Null for a palette entry, for a library that is gone and for a library without a document. The
// setters take null as the sign that no undo step can be made.
CGrovDoc* COmLibraryEntry::GetDocument() const {
    const CShapeClassList* library = GetLibrary();
    return library ? library->GetDocument() : nullptr;
}

ComPtr<IOmShapeClass> COmLibraryEntry::GetShapeClass() const {
    ComPtr<IOmShapeClass> shapeClass;
    ThrowIfFailed(GetOmShapeClass(&Native().GetShapeClass(), GetDocument(), kOmModelVersion, shapeClass.Put()));
    return shapeClass;
}

void COmLibraryEntry::SetShapeClass(IUnknown* shapeClass) {
    CShapeClass* replacement = ShapeClassBehind(shapeClass);
    CGrovDoc* document = GetDocument();
    CShapeLibEntry& entry = Native();
    // Assigning the class the entry already has stops here, so it leaves no empty step in the undo
    // history.
    if (!replacement || !document || replacement == &entry.GetShapeClass())
        return;
    ChangeInDocument(*document, IDS_UNDO_REPLACE_SHAPE, [&](CUndoManager& history) {
        // Recorded before the assignment, while the entry still holds its old class.
        history.Record<CShapeClassAction>(entry, RefreshImages::Yes);
        entry.SetShapeClass(*replacement);
    });
}

bool COmLibraryEntry::GetShown() const {
    return IsPaletteEntry() || Native().IsShown();
}

STDMETHODIMP COmLibraryEntry::put_Shown(VARIANT_BOOL shown) {
    if (IsOwnerGone())
        return E_UNEXPECTED;
    // VARIANT_TRUE is -1, so a caller that passes 1 hides the entry. The comparison has to be made
    // here, where the raw value is still at hand; SetShown sees only a bool.
    return Guard([&] { SetShown(shown == VARIANT_TRUE); });
}

void COmLibraryEntry::SetShown(bool shown) {
    if (IsPaletteEntry())
        return;
    CShapeLibEntry& entry = Native();
    CGrovDoc* document = GetDocument();
    // Without a document there is no history and no Shapes bar to bring up to date, so the flag is
    // set directly.
    if (!document) {
        entry.SetShown(shown);
        return;
    }
    CUndoTransaction edit{*document, IDS_UNDO_SHAPE_LIBRARY};
    if (!edit.Begin())
        return;
    document->GetUndoManager().Record<CLibEntryShownAction>(entry);
    entry.SetShown(shown);
    // The bar is updated inside the open step, and a step that did not begin never gets this far.
    UpdateShapeBar(document);
    edit.End();
}

std::string COmLibraryEntry::GetName() const {
    return Native().GetName(EntryName::First);
}

std::string COmLibraryEntry::GetName2() const {
    return Native().GetName(EntryName::Second);
}

std::string COmLibraryEntry::GetName3() const {
    return Native().GetName(EntryName::Third);
}

void COmLibraryEntry::SetName(const std::string& name) {
    SetEntryName(EntryName::First, name);
}

void COmLibraryEntry::SetName2(const std::string& name) {
    SetEntryName(EntryName::Second, name);
}

void COmLibraryEntry::SetName3(const std::string& name) {
    SetEntryName(EntryName::Third, name);
}

// The three name setters meet here and differ only in which name they pass. An entry without a
// document, such as a palette entry, is changed directly; for a palette entry the new name reaches
// the palette only through WriteBack.
void COmLibraryEntry::SetEntryName(EntryName which, const std::string& name) {
    CShapeLibEntry& entry = Native();
    CGrovDoc* document = GetDocument();
    if (!document) {
        entry.SetName(name, which);
        return;
    }
    ChangeInDocument(*document, IDS_UNDO_SHAPE_LIBRARY, [&](CUndoManager& history) {
        history.Record<CLibEntryNameAction>(entry, which, RefreshImages::Yes);
        entry.SetName(name, which);
    });
    // A new name shows on the Shapes bar at once.
    UpdateShapeBar(document);
}

void COmLibraryEntry::DoSave() {
    if (!IsPaletteEntry()) {
        // The document comes from the entry's shape class here, not through the library link.
        UpdateShapeBar(Native().GetShapeClass().GetOwnerDocument());
        return;
    }
    // An explicit save reports a read-only entry as an error, whereas the destructor passes over
    // it in silence.
    if (m_readOnly)
        ThrowOmError(IDE_OM_READ_ONLY_ENTRY);
    WriteBack();
}

// Compares the entry with the snapshot taken when the wrapper was made, and writes only on a
// difference. The second and third names are compared on their own beside IsEqual: if only the
// third name changed, sameNames is false and the entry is written.
void COmLibraryEntry::WriteBack() {
    CShapeLibEntry& entry = Native();
    const auto sameNames = [&] {
        return std::ranges::all_of(std::initializer_list<EntryName>{EntryName::Second, EntryName::Third},
                                   [&](EntryName which) { return entry.GetName(which) == m_snapshot->GetName(which); });
    };
    if (!m_snapshot || (entry.IsEqual(*m_snapshot) && sameNames()))
        return;
    auto* palette = static_cast<CShapePalette*>(GetLinkedObject(kCollectionLink));
    // The item is looked up by position at the time of writing. A palette that is gone, a position
    // without an item or an item without a data object each end the write quietly.
    const ComPtr<IUnknown> item = palette ? palette->GetItem(m_position) : nullptr;
    const ComPtr<IDataObject> data = item ? item.As<IDataObject>() : nullptr;
    if (!data)
        return;
    // The rendered formats are copied into the data object of the existing item, so the item
    // itself is not replaced.
    if (const ComPtr<DataSource> source = RenderLibEntry(entry))
        CopyShapeFormats(*source, *data);
    if (CShapePaletteHost* host = GetMainPaletteHost())
        host->RefreshPalettes();
}

bool COmLibraryEntry::Delete() {
    CShapeClassList* library = GetLibrary();
    CGrovDoc* document = GetDocument();
    CShapeLibEntry& entry = Native();
    if (!library || !document)
        return false;
    const auto entries = library->GetEntries();
    // A wrapper can outlive its entry's place in the library. After one successful Delete, a
    // second call finds the entry no longer listed and returns false without a new undo step.
    if (std::ranges::none_of(entries, [&](const Ref<CShapeLibEntry>& held) { return held.Get() == &entry; }))
        return false;
    // Holds a reference across the removal, because RemoveEntry may give up the library's own
    // while the entry is still in use here.
    const Ref<CShapeLibEntry> kept{&entry};
    return ChangeInDocument(*document, IDS_UNDO_SHAPE_LIBRARY, [&](CUndoManager& history) {
        // The undo action is recorded while the entry is still in the library, then the entry is
        // removed.
        history.Record<CShapeLibEntryUndo>(*library, entry);
        library->RemoveEntry(entry);
    });
}

ComPtr<IUnknown> COmLibraryEntry::GetData() const {
    return m_data;
}

HRESULT GetOmPaletteEntry(Ref<CShapeLibEntry> entry, CShapePalette* palette, int position, IUnknown* data,
                          bool readOnly, IOmLibraryEntry** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (!entry)
        return E_FAIL;
    // The raw pointer is taken before the reference is moved into the wrapper; the links and the
    // Clone call below rely on it, as the parameter is empty after the move.
    CShapeLibEntry* native = entry.Get();
    return MakeOm<COmLibraryEntry>(result, {native, &native->GetWrapperCache()},
                                   {{palette, palette ? &palette->GetWrapperCache() : nullptr}},
                                   [&](COmLibraryEntry& wrapper) {
                                       // Owning the entry is what makes IsPaletteEntry true, and
                                       // so decides how the collection link is read and whether
                                       // changes are written back.
                                       wrapper.m_owned = std::move(entry);
                                       wrapper.m_position = position;
                                       wrapper.m_data = ComPtr<IUnknown>{data};
                                       wrapper.m_readOnly = readOnly;
                                       // This copy is the state that WriteBack later compares
                                       // against.
                                       wrapper.m_snapshot = native->Clone(nullptr, NewGuid::No, WithProject::Yes);
                                   });
}

HRESULT GetOmDiagramClassEntry(CShapeLibEntry* entry, CShapeClassList* library, IOmLibraryEntry** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // No setup function is passed, so m_owned stays empty and the wrapper acts as a library entry:
    // changes go straight to the shared entry, and there is no snapshot.
    return MakeOm<COmLibraryEntry>(result, {entry, entry ? &entry->GetWrapperCache() : nullptr},
                                   {{library, library ? &library->GetWrapperCache() : nullptr}});
}

COmLibraryEntry* LibraryEntryBehind(IUnknown* wrapper) {
    const ComPtr<IOmLibraryEntry> entry = wrapper ? QueryAs<IOmLibraryEntry>(wrapper) : nullptr;
    const ComPtr<IOmLink> link = entry ? QueryAs<IOmLink>(wrapper) : nullptr;
    // The IOmLibraryEntry query above has settled the wrapper's kind; this turns away one whose
    // entry is gone, so callers may use GetEntry at once. The result is a plain pointer, valid
    // only while the caller keeps its own reference to the wrapper.
    if (!link || static_cast<const COmLinkBase&>(*link.Get()).IsOwnerGone())
        return nullptr;
    return static_cast<COmLibraryEntry*>(entry.Get());
}

}  // namespace ledgrove
