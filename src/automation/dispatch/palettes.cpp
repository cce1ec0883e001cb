// The dispatch model's palettes: finding a palette by its names, number or the running search, showing and hiding
// them all, and a palette's subject, selection and shape ids.
#include "automation/dispatch/palettes.h"

#include <algorithm>
#include <optional>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "platform/base/text/strings.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {
namespace {

/// Whether either text holds the other.
bool EitherHolds(const std::string& one, const std::string& other) {
    // Heeds case, so callers lower both texts first. "basic" and "basic shapes" match in either
    // order, and an empty text matches everything.
    return one.find(other) != std::string::npos || other.find(one) != std::string::npos;
}

/// The number that an argument gives, or none for one left out or one that is no number.
std::optional<std::int32_t> NumberOf(const VARIANT& argument) {
    // A left-out argument's error code would convert to a number.
    if (AutoUnwrapVariant(argument).vt == VT_ERROR)
        return std::nullopt;
    // kMissingLong marks an argument that gives no number, so that one value can never be passed
    // as a number.
    const std::int32_t number = AutoVariantPeekLong(argument);
    return number == kMissingLong ? std::nullopt : std::optional{number};
}

}  // namespace

const DispatchTable& CAutoPalettes::ClassDispatchTable() {
    return dispatch_tables::IAutoPalettes<CAutoPalettes>();
}

// Validity is taken from the palettes that the host has at this moment; with none, or without a
// host, Item answers null.
CAutoPalettes::CAutoPalettes(CShapePaletteHost* host) {
    SetInterfaceIDs(&__uuidof(IAutoPalettes), &__uuidof(IAutoPalettesEvents));
    Link(host, host ? &host->GetWrapperCache() : nullptr);
    m_valid = host && !host->GetPalettes().empty();
}

CAutoPalettes::~CAutoPalettes() = default;

std::int16_t CAutoPalettes::GetCount() const {
    const CShapePaletteHost* host = Host();
    return host ? static_cast<std::int16_t>(host->GetPalettes().size()) : 0;
}

ComPtr<IDispatch> CAutoPalettes::GetParent() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoPalettes::GetApplication() const {
    return GetApplicationDispatch();
}

bool CAutoPalettes::GetVisible() const {
    const CShapePaletteHost* host = Host();
    return host && host->ArePalettesVisible();
}

void CAutoPalettes::SetVisible(bool visible) {
    if (CShapePaletteHost* host = Host())
        host->ShowPalettes(visible);
}

// Tries the whole list for an exact match of both parts before a loose one, so list order decides
// only between equally good matches. The caller must have made sure that there is a host, and the
// palette returned stays owned by it.
CShapePalette* CAutoPalettes::FindByName(const std::string& name) const {
    // Only the first backslash splits: "Flow\Basic" gives collection "Flow" and subject "Basic". A
    // name without one leaves the collection empty, so the exact pass then matches only palettes
    // whose collection is empty as well, and the rest wait for the loose pass, which ignores the
    // collection.
    const std::size_t slash = name.find('\\');
    const std::string collection = slash == std::string::npos ? std::string{} : name.substr(0, slash);
    const std::string subject = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto& palettes = Host()->GetPalettes();
    for (const Ref<CShapePalette>& palette : palettes) {
        if (_stricmp(palette->GetSubject().c_str(), subject.c_str()) == 0 &&
            _stricmp(palette->GetCollection().c_str(), collection.c_str()) == 0)
            return palette.Get();
    }
    const std::string wantedSubject = ToLower(subject);
    const std::string wantedCollection = ToLower(collection);
    for (const Ref<CShapePalette>& palette : palettes) {
        if (EitherHolds(ToLower(palette->GetSubject()), wantedSubject) &&
            (wantedCollection.empty() || EitherHolds(ToLower(palette->GetCollection()), wantedCollection)))
            return palette.Get();
    }
    return nullptr;
}

// A text is looked up by name and leaves the running search alone. A number picks a palette
// counted from 1 and moves the search; no argument takes the next palette. With three palettes,
// Item(1) gives the first, two calls without argument give the second and third, the next gives an
// empty wrapper, and the one after that starts again at the first.
ComPtr<IDispatch> CAutoPalettes::Item(const VARIANT& index) {
    CShapePaletteHost* host = Host();
    if (!m_valid || !host)
        return nullptr;
    const std::string name = AutoVariantPeekString(index);
    const int count = GetCount();
    CShapePalette* found = nullptr;
    if (!name.empty()) {
        found = FindByName(name);
    } else {
        if (const std::optional<std::int32_t> number = NumberOf(index)) {
            found =
                *number >= 1 && *number <= count ? host->GetPaletteAt(static_cast<std::size_t>(*number - 1)) : nullptr;
            // The number counts from 1 and the search index from 0, so storing it unchanged points
            // at the palette after the one just found. Item(0) finds nothing and sets the search
            // back to the start.
            m_searchIndex = *number;
        } else {
            if (m_searchIndex >= 0 && m_searchIndex < count)
                found = host->GetPaletteAt(static_cast<std::size_t>(m_searchIndex));
            ++m_searchIndex;
        }
        // Past the end the index becomes -1, which the next call without argument answers with an
        // empty wrapper before stepping to 0. That gives a script's loop its end mark.
        if (m_searchIndex >= count)
            m_searchIndex = -1;
    }
    // A miss still yields a wrapper, one that stands for no palette; null comes only from the
    // early return above.
    return GetPaletteDispatch(found);
}

const DispatchTable& CAutoPalette::ClassDispatchTable() {
    return dispatch_tables::IAutoPalette<CAutoPalette>();
}

CAutoPalette::CAutoPalette(CShapePalette* palette) {
    SetInterfaceIDs(&__uuidof(IAutoPalette), &__uuidof(IAutoPaletteEvents));
    Link(palette, palette ? &palette->GetWrapperCache() : nullptr);
    m_valid = palette != nullptr;
}

CAutoPalette::~CAutoPalette() = default;

ComPtr<IDispatch> CAutoPalette::GetApplication() const {
    return GetApplicationDispatch();
}

// Joins the two names in the form that FindByName splits, such as "Flow\Basic".
std::string CAutoPalette::GetSubject() const {
    const CShapePalette* palette = Palette();
    return palette ? palette->GetCollection() + "\\" + palette->GetSubject() : std::string{};
}

void CAutoPalette::SetSubject(const std::string& subject) {
    if (CShapePalette* palette = Palette())
        palette->SetSubjectPath(subject);
}

std::int32_t CAutoPalette::GetWindowHandle() const {
    const CShapePalette* palette = Palette();
    // Window handles have only 32 significant bits even in 64-bit Windows, so the cut to the
    // 32-bit result loses nothing.
    return palette ? static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(palette->GetWindowHandle())) : 0;
}

std::string CAutoPalette::GetCollection() const {
    const CShapePalette* palette = Palette();
    return palette ? palette->GetCollection() : std::string{};
}

void CAutoPalette::Close() {
    const CShapePalette* palette = Palette();
    // SendMessage returns only after the window has handled the message, by which time the palette
    // may be gone, so nothing here touches it afterwards.
    if (const HWND page = palette ? palette->GetWindowHandle() : nullptr)
        ::SendMessage(page, WM_CLOSE, 0, 0);
}

// Answers a position counted from 0, or -1 for no match, no palette or a number outside the items.
// A text that is not empty is taken as a name and never tried as a number.
int CAutoPalette::FindItem(const VARIANT& shape) const {
    CShapePalette* palette = Palette();
    if (!palette)
        return -1;
    if (const std::string name = AutoVariantPeekString(shape); !name.empty())
        return palette->FindItem(name, false, false);
    const std::optional<std::int32_t> number = NumberOf(shape);
    return number && *number >= 1 && *number <= palette->GetItemCount() ? *number - 1 : -1;
}

bool CAutoPalette::SelectShape(const VARIANT& shape) {
    CShapePalette* palette = Palette();
    if (!m_valid || !palette)
        return false;
    // The last argument is the one difference from FindItem's call, and no other step on this path
    // makes the selection.
    if (const std::string name = AutoVariantPeekString(shape); !name.empty())
        return palette->FindItem(name, false, true) != -1;
    const std::optional<std::int32_t> number = NumberOf(shape);
    if (!number)
        return false;
    // A number outside the items, below them too, selects the first.
    return palette->SelectShapeAt(*number >= 1 && *number <= palette->GetItemCount() ? *number - 1 : 0);
}

// The id keeps its bits as it becomes unsigned, so a script's -1 is sought as 4294967295.
bool CAutoPalette::SelectShapeByID(std::int32_t id) {
    CShapePalette* palette = Palette();
    return m_valid && palette && palette->SelectShapeByID(static_cast<std::uint32_t>(id));
}

// Unlike SelectShape, a number outside the items fails here and does not fall back to the first:
// with five items, 9 changes nothing and answers false.
bool CAutoPalette::AssignShapeID(const VARIANT& shape, std::int32_t id) {
    CShapePalette* palette = Palette();
    const int index = m_valid ? FindItem(shape) : -1;
    if (!palette || index < 0)
        return false;
    // The item's data is a temporary object owned here: the id is assigned through it and it is
    // freed on return. It can be null, which counts as failure.
    const std::unique_ptr<CShapeDataObject> item = palette->CreateItemData(index);
    return item && item->AssignShapeID(static_cast<std::uint32_t>(id));
}

// Reuses the wrapper found in the palette's cache, the same cache that the constructor passes to
// Link, so that a script gets one object per palette. For null it makes a new wrapper each time,
// whose methods answer empty values, -1 or false.
ComPtr<IDispatch> GetPaletteDispatch(CShapePalette* palette) {
    if (palette) {
        if (CAutoPalette* wrapper = palette->GetWrapperCache().Find<CAutoPalette>())
            return wrapper->Share();
    }
    return MakeRef<CAutoPalette>(palette)->Share();
}

}  // namespace ledgrove
