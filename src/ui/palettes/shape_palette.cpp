// The shape palette and the data objects of its items.
#include "ui/palettes/shape_palette.h"

#include <algorithm>
#include <cstring>

#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/com/data_source.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/resource_strings.h"
#include "resources/palettes_ids.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/palette_records.h"

namespace ledgrove {
namespace {

using palette_records::PaletteRecord;

// Wraps one subject of the media catalogue as a palette page and its items as data objects.
// Opening creates the page window first, has the catalogue open the subject into it, sets the view
// style and then adds the page to the gallery bar. Lookups read an item's name or shape id through
// a temporary data object, and a changed selection is reported to the host. The last pick is
// stored when the palette is activated, and ReselectItem goes back to it. Most calls do nothing or
// give an empty result while there is no subject.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

// The data object of an item.

CShapeDataObject::CShapeDataObject(ICatalogSubject& subject, int index) : m_itemIndex{index} {
    // Adopt takes over the reference that GetItem hands out. The item itself is dropped at the end
    // of the constructor; m_data keeps its own reference.
    const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(subject.GetItem(index));
    m_data = item.As<IDataObject>();
}

CShapeDataObject::CShapeDataObject(IDataObject* data) : m_data{data} {}

std::optional<CShapeClipInfo> CShapeDataObject::ReadClipInfo() const {
    // Qualified because the member of the same name hides the free function.
    return m_data ? ledgrove::ReadClipInfo(*m_data) : std::nullopt;
}

std::string CShapeDataObject::GetName() const {
    const std::optional<CShapeClipInfo> info = ReadClipInfo();
    return info ? info->texts[0] : std::string{};
}

// The caller gives up the block whatever the result: the item owns it after S_OK, and otherwise it
// is freed here. A caller that freed it after a false would free it twice.
bool CShapeDataObject::SetGlobalData(CLIPFORMAT format, HGLOBAL global) const {
    if (!m_data) {
        ::GlobalFree(global);
        return false;
    }
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = global;
    // TRUE offers the medium to the data object, which takes ownership only when the call
    // succeeds.
    if (m_data->SetData(&wanted, &medium, TRUE) == S_OK)
        return true;
    ::GlobalFree(global);
    return false;
}

bool CShapeDataObject::SetGlobalData(CLIPFORMAT format, ByteSpan bytes) const {
    // At least one byte is asked for, since a movable block of size 0 has no memory to lock. Empty
    // data thus arrives as a single zero byte.
    const HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max<std::size_t>(bytes.size(), 1));
    if (!global)
        return false;
    if (!bytes.empty())
        std::memcpy(::GlobalLock(global), bytes.data(), bytes.size());
    ::GlobalUnlock(global);
    return SetGlobalData(format, global);
}

bool CShapeDataObject::SetMetafileData(const MetafilePicture& picture) const {
    if (!m_data)
        return false;
    const HMETAFILE metafile = ::SetMetaFileBitsEx(static_cast<UINT>(picture.bits.size()), picture.bits.data());
    if (!metafile)
        return false;
    const HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
    // Up to this point nothing else owns the metafile, so it has to be deleted by hand.
    if (!global) {
        ::DeleteMetaFile(metafile);
        return false;
    }
    *static_cast<METAFILEPICT*>(::GlobalLock(global)) = {picture.mapMode, picture.xExt, picture.yExt, metafile};
    ::GlobalUnlock(global);
    FORMATETC wanted{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = global;
    // On refusal ReleaseStgMedium frees both the block and the metafile inside it, which
    // GlobalFree alone would leave behind.
    if (m_data->SetData(&wanted, &medium, TRUE) == S_OK)
        return true;
    ::ReleaseStgMedium(&medium);
    return false;
}

bool CShapeDataObject::AssignShapeID(std::uint32_t id) const {
    if (!m_data)
        return false;
    // The id is stored as its four raw bytes, in the machine's byte order, just as HasShapeID
    // reads it back.
    return SetGlobalData(CShapeClipFormats::Get().shapeId,
                         ByteSpan{reinterpret_cast<const std::uint8_t*>(&id), sizeof id});
}

bool CShapeDataObject::HasShapeID(std::uint32_t id) const {
    if (!m_data)
        return false;
    const std::optional<Bytes> stored = GetGlobalData(*m_data, CShapeClipFormats::Get().shapeId);
    // Only a shorter block is refused: GlobalAlloc may round a size up, so the stored block can be
    // longer than the id.
    if (!stored || stored->size() < sizeof id)
        return false;
    std::uint32_t value = 0;
    // Copied out, because the byte buffer need not be aligned for an integer.
    std::memcpy(&value, stored->data(), sizeof value);
    return value == id;
}

CatalogViewStyle MapViewStyle(std::int32_t style) {
    switch (style) {
    case 0:
        return CatalogViewStyle::Icons;
    case 1:
        return CatalogViewStyle::List;
    // Takes 2, the style used for a palette without host, and also any value that is not known,
    // such as one read from a workspace.
    default:
        return CatalogViewStyle::IconsAndNames;
    }
}

// The palette.

CShapePalette::~CShapePalette() {
    if (m_host)
        m_host->RemovePage(GetWindowHandle());
}

void CShapePalette::OpenSubject(const std::string& subject, const std::string& collection, const SIZE* size,
                                bool select) {
    CGalleryBar* bar = m_host ? m_host->GetGalleryBar() : nullptr;
    // The page has to exist before the subject is opened, as the request names it as the window
    // that hosts the view.
    const HWND page = bar ? bar->CreatePaletteWindow() : nullptr;
    CatalogNames names{};
    CopyCatalogName(names.subject, subject);
    CopyCatalogName(names.collection, collection.empty() ? LoadResString(IDS_DEFAULT_PALETTE_COLLECTION) : collection);
    CatalogSubjectRequest request;
    request.names = &names;
    request.owner = m_host ? m_host->GetFrame() : nullptr;
    request.requestedSize = size;
    request.flags = catalog_request_flags::kOpenNamed;
    request.host = page;
    // The previous subject goes first, so if there is no link to the catalogue the palette ends up
    // without one and not with the old one.
    m_subject.Reset();
    if (CMediaCatalogLink* link = CShapePaletteHost::GetCatalogLink())
        link->OpenSubject(request, m_subject);
    if (m_subject && m_host)
        SetViewStyle(m_host->GetViewStyle());
    if (bar) {
        // A page without subject still stands, so that closing it works as for any other.
        bar->AddPage(page, m_subject ? GetSubject() : subject, CGalleryBar::kPalettePage, select);
    }
}

bool CShapePalette::ChooseSubject(HWND owner) {
    CGalleryBar* bar = m_host ? m_host->GetGalleryBar() : nullptr;
    const HWND page = bar ? bar->CreatePaletteWindow() : nullptr;
    CatalogSubjectRequest request;
    request.owner = owner;
    request.flags = catalog_request_flags::kPaletteChoice;
    request.host = page;
    CMediaCatalogLink* link = CShapePaletteHost::GetCatalogLink();
    if (!link || !link->OpenSubject(request, m_subject)) {
        // The page was made before the user was asked and is not in the gallery bar yet, so
        // nothing else would destroy it.
        if (page)
            ::DestroyWindow(page);
        return false;
    }
    SetViewStyle(m_host ? m_host->GetViewStyle() : 2);
    if (bar)
        bar->AddPage(page, GetSubject(), CGalleryBar::kPalettePage, true);
    return true;
}

void CShapePalette::AttachSubject(ICatalogSubject* subject) {
    m_subject = ComPtr<ICatalogSubject>{subject};
}

std::string CShapePalette::GetSubject() const {
    CatalogNames names{};
    if (!m_subject || m_subject->GetNames(&names) != S_OK)
        return {};
    // A name may fill its whole array; the terminator forced into the last place keeps the
    // conversion to a string inside it.
    names.subject[kCatalogNameLength - 1] = '\0';
    return names.subject;
}

std::string CShapePalette::GetCollection() const {
    CatalogNames names{};
    if (!m_subject || m_subject->GetNames(&names) != S_OK)
        return {};
    names.collection[kCatalogNameLength - 1] = '\0';
    return names.collection;
}

HWND CShapePalette::GetWindowHandle() const {
    return m_subject ? m_subject->GetWindow() : nullptr;
}

void CShapePalette::Show(bool show) const {
    const HWND window = GetWindowHandle();
    if (!window)
        return;
    // A page in the gallery bar is shown through the bar, and the window is switched directly only
    // when there is no bar.
    if (CGalleryBar* bar = m_host ? m_host->GetGalleryBar() : nullptr)
        bar->ShowPane(window, show);
    else
        ::ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
}

void CShapePalette::Close() const {
    // The subject may still name a window that is already destroyed, hence the test. SendMessage
    // returns only after the close has been handled.
    if (const HWND window = GetWindowHandle(); window && ::IsWindow(window))
        ::SendMessageA(window, WM_CLOSE, 0, 0);
}

void CShapePalette::SetViewStyle(std::int32_t style) const {
    if (m_subject)
        m_subject->SetViewStyle(1, MapViewStyle(style), 0);
}

int CShapePalette::GetItemCount() const {
    // With -1 the loops over the items do not run at all, which lets them use the subject without
    // testing it.
    return m_subject ? m_subject->GetItemCount() : -1;
}

ComPtr<IUnknown> CShapePalette::GetItem(int index) const {
    if (!m_subject || index < 0 || index >= GetItemCount())
        return {};
    return Ref<IUnknown>::Adopt(m_subject->GetItem(index));
}

std::string CShapePalette::GetItemName(int index) const {
    return m_subject ? CShapeDataObject{*m_subject, index}.GetName() : std::string{};
}

// Upper and lower case count as equal. For "box" among "Big Box" and "Box", a partial search notes
// item 0 as candidate, goes on and returns item 1; without "Box" it returns 0. A search that is
// not partial drops the candidate and gives -1.
int CShapePalette::FindItem(const std::string& name, bool partial, bool select) {
    const std::string wanted = UpperCase(name);
    int found = -1;
    int candidate = -1;
    for (int index = 0, count = GetItemCount(); index < count; ++index) {
        const std::string itemName = UpperCase(GetItemName(index));
        if (itemName.find(wanted) == std::string::npos)
            continue;
        if (itemName == wanted) {
            found = index;
            break;
        }
        if (partial && candidate == -1)
            candidate = index;
    }
    if (found == -1)
        found = candidate;
    if (select && found != -1)
        SelectOnly(found);
    return found;
}

void CShapePalette::SelectOnly(int index) {
    if (!m_subject)
        return;
    // Returning here also spares the host a notification for a selection that did not change.
    if (m_subject->GetSelectionCount() == 1 && m_subject->GetSelectedIndex(0) == index)
        return;
    m_subject->ClearSelection();
    m_subject->SelectItem(index, 1);
    if (m_host)
        m_host->OnSubjectSelChange(m_subject.Get(), false);
}

bool CShapePalette::SelectShapeAt(int index) {
    // An index past the end falls back to the first item: with 5 items, 5 selects item 0.
    if (index >= GetItemCount())
        index = 0;
    SelectOnly(index);
    return true;
}

bool CShapePalette::SelectShapeByID(std::uint32_t id) {
    for (int index = 0, count = GetItemCount(); index < count; ++index) {
        if (CShapeDataObject{*m_subject, index}.HasShapeID(id)) {
            SelectOnly(index);
            return true;
        }
    }
    return false;
}

// Unlike SelectOnly, this clears and selects even when the item is already the selected one, so
// the host is told in any case.
void CShapePalette::ReselectItem() {
    if (!m_subject)
        return;
    // An object made without an item has index -1, which is raised to 0, as is a palette without
    // an earlier pick.
    const int index = m_selected ? std::max(m_selected->GetItemIndex(), 0) : 0;
    m_subject->ClearSelection();
    m_subject->SelectItem(index, 1);
    if (m_host)
        m_host->OnSubjectSelChange(m_subject.Get(), false);
}

// The result is not null even without a subject; it is then an object without data, so callers
// have to ask HasData.
std::unique_ptr<CShapeDataObject> CShapePalette::CreateItemData(int index) const {
    if (!m_subject)
        return std::make_unique<CShapeDataObject>(nullptr);
    return std::make_unique<CShapeDataObject>(*m_subject, index);
}

std::unique_ptr<CShapeDataObject> CShapePalette::FindShapeData(const std::string& name) {
    // Searches without selecting, so neither the catalogue's selection nor the host notices the
    // lookup.
    const int index = FindItem(name, true, false);
    return index == -1 ? nullptr : CreateItemData(index);
}

void CShapePalette::Activate(bool current) {
    if (!m_subject)
        return;
    // m_selected is kept when the palette stops being current, so ReselectItem can bring the pick
    // back later.
    if (!current) {
        m_subject->ClearSelection();
        return;
    }
    // With no item or several selected there is no single pick, and the earlier one stays.
    if (m_subject->GetSelectionCount() == 1)
        m_selected = CreateItemData(m_subject->GetSelectedIndex(0));
}

void CShapePalette::SetSubjectPath(const std::string& path) {
    if (m_host)
        m_host->ReplacePalette(path, this);
}

void CShapePalette::ReadWorkspace(CArchiveEx& ar) {
    std::string collection, subject;
    SIZE size = kDefaultViewSize;
    std::int32_t style = m_host ? m_host->GetViewStyle() : 2;
    // The records are only gathered here and the subject is opened after the last one, so their
    // order does not matter and a missing one leaves its default.
    ar.ReadFamily(PaletteRecord::End, [&](PaletteRecord id) {
        switch (id) {
        case PaletteRecord::Collection:
            collection = ar.ReadString();
            return true;
        case PaletteRecord::Subject:
            subject = ar.ReadString();
            return true;
        case PaletteRecord::ViewSize:
            size.cx = ar.Read<std::int32_t>();
            size.cy = ar.Read<std::int32_t>();
            return true;
        case PaletteRecord::ViewStyle:
            style = ar.Read<std::int32_t>();
            return true;
        default:
            return false;
        }
    });
    OpenSubject(subject, collection, &size, false);
    // Set after opening, since OpenSubject applies the host's style, which the one read from the
    // workspace must replace.
    SetViewStyle(style);
}

}  // namespace ledgrove
