// The shape palette: its catalogue subject's names and entries, opening another subject and closing it, reading its
// items as library entries and adding new ones.
#include "automation/objectmodel/om_palette.h"

#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_link.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/om_variants.h"
#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/shapes/shape.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"
#include "ui/palettes/catalog_edit.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {
namespace {

/// A 1-based index of VT_I4 or VT_I2, as a position from 0; -1 for any other value.
int PositionOf(const VARIANT& index) {
    // 1 gives position 0. The VT_I4 case tests before subtracting, so the smallest 32-bit number
    // cannot overflow. The VT_I2 value is widened to int first and needs no such test: 0 gives -1
    // and -5 gives -6, and ReadEntry treats negative positions alike.
    switch (index.vt) {
    case VT_I4:
        return index.lVal >= 1 ? index.lVal - 1 : -1;
    case VT_I2:
        return index.iVal - 1;
    default:
        return -1;
    }
}

/// The default size of a class made from a graphic whose coordinate space is `space`.
Size DefaultSizeFor(const Rect& space, std::int16_t width, std::int16_t height) {
    int w = width;
    int h = height;
    // With both sides positive the caller's size stands as given and the graphic's proportions
    // play no part.
    if (w <= 0 || h <= 0) {
        if (w <= 0)
            w = kUnitsPerInch;
        if (h <= 0)
            h = kUnitsPerInch;
        const int spaceWidth = space.Width();
        const int spaceHeight = space.Height();
        if (spaceWidth > 0 && spaceHeight > 0) {
            // The longer side of the space decides which side shrinks. With neither size given and
            // a space of 200 by 100, the result is one inch by half an inch. With three inches of
            // width, no height and a space of 200 by 400, the height becomes one inch and the
            // width shrinks to one and a half. The factor never exceeds 1, so neither side grows
            // here.
            if (spaceWidth < spaceHeight)
                w = ::MulDiv(w, spaceWidth, spaceHeight);
            else
                h = ::MulDiv(h, spaceHeight, spaceWidth);
        }
    }
    // The class keeps its size in 16 bits.
    return {static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)};
}

}  // namespace

ComPtr<IOmApplication> COmPalette::GetApplication() const {
    return GetOmApplicationInterface();
}

std::int32_t COmPalette::GetCount() const {
    return Native().GetItemCount();
}

std::string COmPalette::GetCollection() const {
    return Native().GetCollection();
}

std::string COmPalette::GetSubject() const {
    return Native().GetSubject();
}

void COmPalette::SetSubject(const std::string& subject) {
    Native().SetSubjectPath(subject);
}

void COmPalette::DoClose() {
    // SendMessage returns after the page has handled WM_CLOSE, so the palette may be gone by then.
    // Nothing of it may be touched after this call.
    if (const HWND page = Native().GetWindowHandle())
        ::SendMessage(page, WM_CLOSE, 0, 0);
}

bool COmPalette::SelectShape(const VARIANT& entry) {
    CShapePalette& palette = Native();
    switch (entry.vt) {
    case VT_BSTR:
        return palette.SelectShape(BstrToAnsi(entry.bstrVal), true);
    case VT_I4:
    case VT_I2: {
        // Entry 3 is position 2. Entry 0 gives -1, which is replaced below by the item count, a
        // position just past the last entry, so that low and high numbers take the same path.
        const std::int32_t position = (entry.vt == VT_I4 ? entry.lVal : entry.iVal) - 1;
        // A number outside the entries, below them too, selects the first.
        return palette.SelectShapeAt(position < 0 ? palette.GetItemCount() : position);
    }
    default:
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    }
}

// Goes from the catalogue item to its data object and from there to a library entry. A break in
// that chain returns null, which GetItem turns into an error and GetNewEnum skips. A failure to
// make the wrapper throws instead.
ComPtr<IOmLibraryEntry> COmPalette::ReadEntry(int position) {
    CShapePalette& palette = Native();
    const ComPtr<IUnknown> item = position >= 0 ? palette.GetItem(position) : nullptr;
    const ComPtr<IDataObject> data = item ? item.As<IDataObject>() : nullptr;
    if (!data)
        return nullptr;
    const Ref<CShapeLibEntry> entry = EntryFromDataObject(*data);
    if (!entry)
        return nullptr;
    ICatalogSubject* subject = palette.GetSubjectInterface();
    // The subject's flag decides whether the wrapper is read-only. A palette without a subject
    // gives false.
    const bool readOnly = subject && GetCatalogSubjectFlag(*subject);
    ComPtr<IOmLibraryEntry> wrapper;
    ThrowIfFailed(GetOmPaletteEntry(entry, &palette, position, data.Get(), readOnly, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmLibraryEntry> COmPalette::GetItem(const VARIANT& index) {
    const int position = PositionOf(index);
    // Without a subject the count is -1, so position 0 fails this test. Negative positions that
    // pass it are stopped in ReadEntry, and both ways end in the same error.
    ComPtr<IOmLibraryEntry> entry = position < GetCount() ? ReadEntry(position) : nullptr;
    if (!entry)
        ThrowOmError(IDE_OM_NO_SUCH_PALETTE_ENTRY);
    return entry;
}

ComPtr<IUnknown> COmPalette::GetNewEnum() {
    std::vector<Variant> items;
    // The count is read once, before the loop. A count of -1 runs no round and gives an empty
    // enumerator.
    for (int position = 0, count = GetCount(); position < count; ++position) {
        if (const ComPtr<IOmLibraryEntry> entry = ReadEntry(position)) {
            Variant item;
            item.vt = VT_DISPATCH;
            // Detach hands the temporary's reference over to the variant. Without it the reference
            // would be released at the end of this statement and the variant would hold a pointer
            // it does not own.
            item.pdispVal = ComPtr<IDispatch>{entry.Get()}.Detach();
            items.push_back(std::move(item));
        }
    }
    return MakeVariantEnumerator(std::move(items));
}

// A palette without a subject, an entry that cannot be rendered and a negative position from the
// subject all end in E_FAIL, so a returned position is 0 or more.
int COmPalette::AddItem(CShapeLibEntry& entry) {
    ICatalogSubject* subject = Native().GetSubjectInterface();
    const ComPtr<DataSource> source = subject ? RenderLibEntry(entry) : nullptr;
    // The subject receives a rendering of the entry together with its name, not the entry object
    // itself.
    const std::int32_t position = source ? subject->AddItem(source.Get(), entry.GetName().c_str()) : -1;
    if (position < 0)
        ThrowIfFailed(E_FAIL);
    return position;
}

void COmPalette::Add(IUnknown* entry, bool newIdentity) {
    // An object that is no library entry is passed over without an error, unlike in AddGraphic and
    // AddShape, which throw for a wrong argument.
    COmLibraryEntry* wrapper = LibraryEntryBehind(entry);
    if (!wrapper)
        return;
    CShapeLibEntry& native = wrapper->GetEntry();
    // The new identity goes to the class behind the caller's wrapper, not to a copy, so that entry
    // keeps it after the call. It must come before AddItem, which renders the class.
    if (newIdentity)
        native.GetShapeClass().MakeNewGuid();
    AddItem(native);
}

ComPtr<IOmLibraryEntry> COmPalette::AddGraphic(IUnknown* graphic, const std::string& name, std::int16_t width,
                                               std::int16_t height) {
    const Ref<CShapeLibEntry> entry = MakeEntryFromGraphic(graphic, name, width, height);
    const int position = AddItem(*entry);
    ComPtr<IOmLibraryEntry> added;
    // The wrapper is built on the entry still in memory and is not read back from the catalogue,
    // so there is no data object to pass and it is not read-only.
    ThrowIfFailed(GetOmPaletteEntry(entry, &Native(), position, nullptr, false, added.Put()));
    return added;
}

ComPtr<IOmLibraryEntry> COmPalette::AddShape(IUnknown* shape, const std::string& name) {
    // The class gets a new identity, so the palette's item does not share that of the shape on the
    // chart.
    const Ref<CShapeLibEntry> entry = BuildLibEntryFromShape(ShapeBehind(shape), WithProject::Yes, NewGuid::Yes);
    // The entry and its class each hold a name, so both are set. An empty argument leaves the
    // names that building the entry gave them.
    if (!name.empty()) {
        entry->SetName(name);
        entry->GetShapeClass().SetName(name);
    }
    const int position = AddItem(*entry);
    ComPtr<IOmLibraryEntry> added;
    ThrowIfFailed(GetOmPaletteEntry(entry, &Native(), position, nullptr, false, added.Put()));
    return added;
}

// The pointer is lent: m_scratch keeps the reference. The member is filled only on success, which
// is why a failed attempt returns null and the next call tries again.
IStorage* COmPalette::GetScratchStorage() {
    if (!m_scratch) {
        // Without a name: the file is made in the temporary folder and deleted once it is released.
        constexpr DWORD kScratchMode =
            STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED | STGM_DELETEONRELEASE;
        ComPtr<IStorage> made;
        if (SUCCEEDED(::StgCreateDocfile(nullptr, kScratchMode, 0, made.Put())))
            m_scratch = std::move(made);
    }
    return m_scratch.Get();
}

std::string COmPalette::NextShapeClassName() {
    return "SC" + std::to_string(m_shapeClassCount++);
}

HRESULT GetOmPalette(CShapePalette* palette, int version, IOmPalette** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null palette goes on with a null cache, so the palette is not dereferenced here.
    return GetCachedOm<COmPalette>(result, {palette, palette ? &palette->GetWrapperCache() : nullptr});
}

Ref<CShapeLibEntry> MakeEntryFromGraphic(IUnknown* graphic, const std::string& name, std::int16_t width,
                                         std::int16_t height) {
    const CSymbol* symbol = GetSymbolOfGraphic(graphic);
    if (!symbol)
        ThrowOmError(IDE_OM_NOT_TEXT_BLOCK);
    const std::string entryName = name.empty() ? LoadResString(IDS_CONVERTED_SHAPE_NAME) : name;
    const auto shapeClass = MakeRef<CShapeClass>();
    // The class takes a duplicate, since the symbol belongs to the graphic behind the argument.
    shapeClass->SetSymbol(symbol->Duplicate());
    shapeClass->SetSize(DefaultSizeFor(symbol->GetCoordinateSpace(), width, height));
    shapeClass->EnsureGuid();
    shapeClass->SetName(entryName);
    // Must follow SetSymbol, because the points are generated from the symbol that the class now
    // holds.
    shapeClass->SetConnectPoints(GenerateConnectPoints(shapeClass->GetSymbol()));
    const auto entry = MakeRef<CShapeLibEntry>(shapeClass);
    entry->SetName(entryName);
    entry->SetShown(true);
    return entry;
}

CShape& ShapeBehind(IUnknown* shape) {
    // The interface test comes first, so wrappers of other kinds are refused before the native
    // object is looked up. A shape that is no longer on a chart passes this line but fails the
    // test below.
    CDiagramObject* object = shape && QueryAs<IOmShape>(shape) ? DiagramObjectBehind(shape) : nullptr;
    CShape* native = object ? object->AsShape() : nullptr;
    if (!native || !native->GetChart())
        ThrowOmError(IDE_OM_NOT_SHAPE);
    return *native;
}

}  // namespace ledgrove
