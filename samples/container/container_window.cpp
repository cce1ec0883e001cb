// The container's window, its objects' places and verbs, and its file.
#include "samples/container/container_window.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "platform/framework/paint_context.h"

#include <algorithm>

namespace ledgrove::samples {
namespace {

/// The file's stream of rectangles: a count, then four sides an object; each object's storage follows by number.
constexpr std::string_view kPlacesStream = "Places";
constexpr std::string_view kItemPrefix = "Object ";
/// The most objects that a file may claim.
constexpr std::uint32_t kMostItems = 1000;

// The number is the item's place in the list, so the first item is kept in "Object 0" and the
// thirteenth in "Object 12". Save and Open both take the name from here; a changed form would
// leave the objects of earlier files unfound.
std::string ItemStorageName(std::size_t index) {
    return std::string{kItemPrefix} + IntToText(static_cast<std::int64_t>(index));
}

}  // namespace

// The item

/// The site's document side: the object asks through it to be shown as an active document. Its IUnknown is the
/// site's, so that the object sees one site with all its interfaces.
class CContainerItem::DocumentSite final : public IOleDocumentSite {
public:
    explicit DocumentSite(CContainerItem& item) : m_item{item} {}
    virtual ~DocumentSite() = default;
    DocumentSite(const DocumentSite&) = delete;
    DocumentSite& operator=(const DocumentSite&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        return m_item.GetSiteUnknown()->QueryInterface(id, result);
    }
    // The counts are those of the item's site, so a Release here does not delete this object: the
    // item owns it and destroys it with itself.
    STDMETHODIMP_(ULONG) AddRef() override { return m_item.GetSiteUnknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_item.GetSiteUnknown()->Release(); }

    // ActivateDocumentView throws when a step fails, and an exception must not cross a COM call,
    // hence the guard around it.
    STDMETHODIMP ActivateMe(IOleDocumentView* view) override {
        return GuardComMethod([&] { return m_item.ActivateDocumentView(view); });
    }

private:
    CContainerItem& m_item;
};

// The item keeps a reference to the window, so it must not outlive it. It is in no list yet; the
// window's Add puts it there.
CContainerItem::CContainerItem(CContainerWindow& window, const Rect& rect)
    : COleClientItem{nullptr}, m_window{window}, m_rect{rect} {}

CContainerItem::~CContainerItem() {
    // The object lets go of the document site before the site goes.
    Deactivate();
    Release();
}

// The site is made at the first request and kept until the item goes, so later requests get the
// same pointer. A window that hosts no documents answers null, and the object is then offered no
// document site here.
void* CContainerItem::FindSiteInterface(REFIID id) {
    if (id != IID_IOleDocumentSite || !m_window.HostsDocuments())
        return nullptr;
    if (!m_documentSite)
        m_documentSite = std::make_unique<DocumentSite>(*this);
    // The cast to the interface comes before the pointer turns into void*, as the receiver will
    // read it as exactly that interface.
    return static_cast<IOleDocumentSite*>(m_documentSite.get());
}

// Three cases: with no view yet, the given one is adopted, or one is made from the object when
// `given` is null; a different view replaces the present one; the same view, or null while one is
// shown, skips the setup and is just activated, placed and shown again.
HRESULT CContainerItem::ActivateDocumentView(IOleDocumentView* given) {
    if (!m_view || (given && given != m_view.Get())) {
        const auto site = QueryAs<IOleInPlaceSite>(GetSiteUnknown());
        if (!site)
            return E_NOINTERFACE;
        // The view shows again what the last one showed.
        IStream* const state = m_viewState.Get();
        // Writing the state left the stream's position at its end, so it goes back to the start
        // before the next view reads it.
        if (state) {
            constexpr LARGE_INTEGER kStart{};
            state->Seek(kStart, STREAM_SEEK_SET, nullptr);
        }
        ComPtr<IOleDocumentView> view{given};
        if (!view) {
            const auto document = QueryAs<IOleDocument>(GetOleObject());
            if (!document)
                return E_NOINTERFACE;
            // A new view gets its site and its former state in this one call; a view handed in
            // needs the two separate calls below.
            ThrowIfFailed(document->CreateView(site.Get(), state, 0, view.Put()));
        } else {
            ThrowIfFailed(view->SetInPlaceSite(site.Get()));
            if (state)
                ThrowIfFailed(view->ApplyViewState(state));
        }
        // The view's place is the whole document area, from the first request for the window's context on.
        m_view = view;
    }
    ThrowIfFailed(m_view->UIActivate(TRUE));
    PlaceDocumentView();
    ThrowIfFailed(m_view->Show(TRUE));
    return S_OK;
}

void CContainerItem::PlaceDocumentView() {
    if (!m_view)
        return;
    RECT area = ToWin32(m_window.GetDocumentArea());
    m_view->SetRect(&area);
}

// Works with or without a view; the base's deactivation runs in both cases.
void CContainerItem::Deactivate() {
    // The member is emptied before the view is called, so that anything which comes back here
    // during the closing finds no view and doesn't close it twice.
    if (const ComPtr<IOleDocumentView> view = std::exchange(m_view, nullptr)) {
        view->UIActivate(FALSE);
        ComPtr<IStream> state;
        // The state is saved while the view is still open. Should that fail, the state from an
        // earlier closing stays in use.
        if (SUCCEEDED(::CreateStreamOnHGlobal(nullptr, TRUE, state.Put())) &&
            SUCCEEDED(view->SaveViewState(state.Get())))
            m_viewState = state;
        view->CloseView(0);
    }
    COleClientItem::Deactivate();
}

// An object in a view gets the whole document area, another one its own rectangle, both in client
// pixels. The frame site is dereferenced here, so the window must have been created first.
std::optional<InPlaceContext> CContainerItem::GetInPlaceContext() {
    const Rect position = m_view ? m_window.GetDocumentArea() : m_window.ToClient(m_rect);
    return InPlaceContext{m_window.GetSafeHwnd(), position, m_window.GetDocumentArea(),
                          ComPtr<IOleInPlaceFrame>{&m_window.GetFrameSite()}, nullptr};
}

// The position comes in client pixels but is kept relative to the document area. With tools taking
// 30 pixels at the top, a position with its top at 80 is stored with top 50, and so stays right
// when the tools go.
void CContainerItem::OnChangeItemPosition(const Rect& position) {
    m_window.Invalidate(true);
    m_rect = m_window.FromClient(position);
    m_window.SetModified();
    SetItemRects(position, m_window.GetDocumentArea());
}

// Notices that arrive while the item is being stored or loaded are dropped: they neither count as
// changes nor mark the window modified. Otherwise a new content or a save by the server does both,
// and other kinds merely repaint.
void CContainerItem::OnChange(Change change) {
    if (IsSerializing())
        return;
    if (change == Change::Content || change == Change::Saved) {
        ++m_changes;
        m_window.SetModified();
    }
    m_window.Invalidate(true);
}

// The window

CContainerWindow::CContainerWindow() = default;

// The items call back into the window and its frame site while they close. They are therefore
// destroyed here, while both still exist; left to the members' own destruction, the list would go
// after the frame site, as it is declared before it.
CContainerWindow::~CContainerWindow() {
    DeactivateItems();
    m_items.clear();
}

bool CContainerWindow::Create(const std::string& title, const Rect& rect, bool hostsDocuments) {
    m_hostsDocuments = hostsDocuments;
    if (!CreateEx(0, GetWindowClass(), title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect, nullptr, 0))
        return false;
    // The site needs the window's handle, so it can't exist earlier. Messages that arrive during
    // CreateEx find it null, which is why other methods test it first.
    m_frameSite = MakeRef<COleFrameSite>(m_hWnd, [this](const BORDERWIDTHS& border) { OnBorderSpace(border); });
    return true;
}

// Takes ownership and puts the item last, which is topmost. The returned reference stays good when
// the list grows, because the list holds pointers to the items.
CContainerItem& CContainerWindow::Add(std::unique_ptr<CContainerItem> item) {
    m_modified = true;
    Invalidate(true);
    return *m_items.emplace_back(std::move(item));
}

// The item joins the list after its object has been made. When that throws, the item is destroyed,
// the window stays unmodified and the exception goes on to the caller; the two inserts below work
// alike.
CContainerItem& CContainerWindow::InsertNew(const CLSID& classId, const Rect& rect) {
    auto item = std::make_unique<CContainerItem>(*this, rect);
    item->CreateNewItem(classId);
    return Add(std::move(item));
}

CContainerItem& CContainerWindow::InsertLinkToFile(const std::string& path, const Rect& rect) {
    auto item = std::make_unique<CContainerItem>(*this, rect);
    item->CreateLinkFromFile(path);
    return Add(std::move(item));
}

CContainerItem& CContainerWindow::InsertFromData(IDataObject& data, const Rect& rect, bool link) {
    auto item = std::make_unique<CContainerItem>(*this, rect);
    if (link)
        item->CreateLinkFromData(data);
    else
        item->CreateFromData(data);
    return Add(std::move(item));
}

// Goes backwards because OnPaint draws forwards: where items overlap, the last in the list is the
// one seen.
CContainerItem* CContainerWindow::ItemAt(Point client) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (ToClient((*it)->GetRect()).Contains(client))
            return it->get();
    }
    return nullptr;
}

CContainerItem* CContainerWindow::GetActiveItem() const {
    const auto found = std::ranges::find_if(m_items, [](const auto& item) { return item->IsInPlaceActive(); });
    return found == m_items.end() ? nullptr : found->get();
}

// Another active item is ended first, and stays ended even when the verb then fails and the answer
// is false.
bool CContainerWindow::DoVerb(CContainerItem& item, LONG verb) {
    if (CContainerItem* active = GetActiveItem(); active && active != &item)
        active->Deactivate();
    try {
        // The rectangle is worked out after the other item's deactivation, since the room its
        // tools took shifts the document area.
        item.Activate(verb, m_hWnd, ToClient(item.GetRect()));
        return true;
    } catch (const CException&) {
        return false;
    }
}

void CContainerWindow::DeactivateItems() {
    for (const auto& item : m_items) {
        if (item->IsInPlaceActive())
            item->Deactivate();
    }
}

// In a client area of 800 by 600 with 30 pixels taken at the top and 20 at the bottom, the result
// is 0, 30, 800, 580. Before the frame site exists, it is the whole client area.
Rect CContainerWindow::GetDocumentArea() const {
    const Rect client = GetClientRect();
    const BORDERWIDTHS border = m_frameSite ? m_frameSite->GetBorderSpace() : BORDERWIDTHS{};
    return {client.left + border.left, client.top + border.top, client.right - border.right,
            client.bottom - border.bottom};
}

Rect CContainerWindow::ToClient(const Rect& rect) const {
    return rect.Translated(GetDocumentArea().TopLeft());
}

Rect CContainerWindow::FromClient(const Rect& rect) const {
    const Point origin = GetDocumentArea().TopLeft();
    return rect.Translated({-origin.x, -origin.y});
}

// The widths go unused here, as GetDocumentArea asks the frame site for them. Every item is drawn
// relative to that area, so the whole window is repainted.
void CContainerWindow::OnBorderSpace(const BORDERWIDTHS&) {
    Invalidate(true);
    MoveActiveItem();
}

void CContainerWindow::MoveActiveItem() {
    CContainerItem* active = GetActiveItem();
    if (active && active->GetDocumentView())
        active->PlaceDocumentView();
    else if (active)
        active->SetItemRects(ToClient(active->GetRect()), GetDocumentArea());
}

void CContainerWindow::RecalcLayout(bool) {
    // The objects lie where they are; an active object's tools hear of the new size, and an active document's view
    // fills the window.
    if (m_frameSite)
        m_frameSite->OnResize();
    // This follows the site's OnResize, so that the area is read after the tools have had their
    // chance to change the room they take.
    if (CContainerItem* active = GetActiveItem(); active && active->GetDocumentView())
        active->PlaceDocumentView();
}

// Everything is built in memory and the file is written as the last step, so a failure while
// storing an object leaves the file alone and the window still modified.
bool CContainerWindow::Save(const std::string& path) {
    try {
        const ComPtr<IStorage> file = CreateMemoryStorage();
        CMemFile places;
        CArchive ar{places, ArchiveMode::Store};
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(m_items.size()));
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            const Rect& rect = m_items[index]->GetRect();
            // Open reads the sides in this same order; the two must change together.
            for (const int side : {rect.left, rect.top, rect.right, rect.bottom})
                ar.Write<std::int32_t>(side);
            m_items[index]->SaveToStorage(*CreateSubStorage(*file, ItemStorageName(index)));
        }
        WriteStream(*file, kPlacesStream, places.GetBytes());
        ThrowIfFailed(file->Commit(STGC_DEFAULT));
        WriteFileAtomically(path, StorageToBytes(*file));
        m_modified = false;
        return true;
    } catch (const CException&) {
        return false;
    }
}

// The new items are loaded into a list of their own. Until the last one has succeeded, the
// window's items stay as they are, and a failure returns false with them in place.
bool CContainerWindow::Open(const std::string& path) {
    try {
        const ComPtr<IStorage> file = OpenMemoryStorage(ReadWholeFile(path));
        const std::optional<Bytes> placesBytes = ReadStream(*file, kPlacesStream);
        if (!placesBytes)
            return false;
        CMemFile places{*placesBytes};
        CArchive ar{places, ArchiveMode::Load};
        const auto count = ar.Read<std::uint32_t>();
        // Checked before the loop, so that a damaged count can't ask for billions of items: 1000
        // passes, 1001 is refused.
        if (count > kMostItems)
            return false;
        std::vector<std::unique_ptr<CContainerItem>> items;
        for (std::uint32_t index = 0; index < count; ++index) {
            Rect rect;
            for (int* side : {&rect.left, &rect.top, &rect.right, &rect.bottom})
                *side = ar.Read<std::int32_t>();
            auto item = std::make_unique<CContainerItem>(*this, rect);
            item->LoadFromStorage(*OpenSubStorage(*file, ItemStorageName(index)));
            items.push_back(std::move(item));
        }
        // The old objects end their activation before the assignment below destroys them.
        DeactivateItems();
        m_items = std::move(items);
        m_modified = false;
        Invalidate(true);
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Keys go to the frame site first, so that an active object's server can use its shortcuts. This
// has to run before the message is translated and dispatched; true means that it is used up.
bool CContainerWindow::PreTranslateMessage(MSG& message) {
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    return (isKey && m_frameSite && m_frameSite->TranslateAccelerator(message)) ||
           CFrameWnd::PreTranslateMessage(message);
}

void CContainerWindow::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const RECT client = ToWin32(GetClientRect());
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    const RECT area = ToWin32(GetDocumentArea());
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_WINDOW));
    for (const auto& item : m_items) {
        const Rect shown = ToClient(item->GetRect());
        item->Draw(dc, shown);
        // A thin frame tells where each object lies; an open object is hatched, as its picture is out of date.
        const RECT frame = ToWin32(shown.Inflated(1));
        ::FrameRect(dc, &frame, ::GetSysColorBrush(COLOR_BTNSHADOW));
        if (item->GetItemState() == COleClientItem::State::Open) {
            const HBRUSH hatch = ::CreateHatchBrush(HS_BDIAGONAL, ::GetSysColor(COLOR_BTNSHADOW));
            // The transparent mode lets the picture show between the hatch lines. The former mode
            // is put back for the items drawn next, and the brush is deleted because, unlike the
            // system colour brushes, it was created here.
            const int mode = ::SetBkMode(dc, TRANSPARENT);
            const RECT inside = ToWin32(shown);
            ::FillRect(dc, &inside, hatch);
            ::SetBkMode(dc, mode);
            ::DeleteObject(hatch);
        }
    }
}

void CContainerWindow::OnLButtonDown(const MouseEvent& mouse) {
    // A click beside the active object ends its activation.
    if (CContainerItem* active = GetActiveItem(); active && ItemAt(mouse.point) != active)
        active->Deactivate();
}

// A double click on an empty spot does nothing.
void CContainerWindow::OnLButtonDblClk(const MouseEvent& mouse) {
    if (CContainerItem* item = ItemAt(mouse.point))
        DoVerb(*item, OLEIVERB_PRIMARY);
}

bool CContainerWindow::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CContainerWindow> kMessages[] = {
        On<WM_PAINT, &CContainerWindow::OnPaint>(),
        On<WM_LBUTTONDOWN, &CContainerWindow::OnLButtonDown>(),
        On<WM_LBUTTONDBLCLK, &CContainerWindow::OnLButtonDblClk>(),
    };
    // The site is told in passing and the message still takes its normal way below. The low word
    // alone carries the activation state; the high word tells whether the window is minimized.
    if (message.id == WM_ACTIVATE && m_frameSite)
        m_frameSite->OnActivate(LOWORD(message.wParam) != WA_INACTIVE);
    return Dispatch(*this, kMessages, message) || CFrameWnd::OnWndMsg(message);
}

}  // namespace ledgrove::samples
