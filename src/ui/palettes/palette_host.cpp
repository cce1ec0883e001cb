// The palette host: its list of palettes, their opening and closing, the current shape and the host's commands.
#include "ui/palettes/palette_host.h"

#include <algorithm>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "resources/palettes_ids.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_records.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {
namespace {

using palette_records::HostRecord;

// Hosts in the order they were created, as plain pointers that own nothing: the constructor adds a
// host and the destructor takes it out. The static sits inside the function, so it is built on
// first use and no static order matters.
std::vector<CShapePaletteHost*>& AllHosts() {
    static std::vector<CShapePaletteHost*> hosts;
    return hosts;
}

// One link for all hosts. It is filled by the first host's constructor and emptied by the last
// host's destructor, so null means that no host exists.
std::unique_ptr<CMediaCatalogLink>& CatalogLink() {
    static std::unique_ptr<CMediaCatalogLink> link;
    return link;
}

// The form in which names are compared: " Flow " and "FLOW" both become "FLOW". The lambda takes
// an unsigned char because toupper has undefined behaviour for negative char values.
std::string UpperTrimmed(std::string_view text) {
    std::string trimmed{Trim(text)};
    std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(), [](unsigned char c) { return std::toupper(c); });
    return trimmed;
}

/// Reads the whole shape now; false when its data is damaged.
bool ReadsWhole(CPasteDataReader& reader) {
    // The definition itself is not wanted here. The call is made for its reading, so that damaged
    // data throws now and not later, when somebody uses the shape.
    try {
        reader.GetShapeDefinition();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string UpperName(const std::string& text) {
    return UpperTrimmed(text);
}

}  // namespace

// Cuts at the first backslash only: "Charts\Flow\Old" gives the collection "Charts" and the
// subject "Flow\Old".
PalettePath SplitPalettePath(const std::string& path) {
    const std::size_t slash = path.find('\\');
    if (slash == std::string::npos)
        return {{}, path};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Cuts at the first two backslashes at most, so a shape name may hold more of them: "A\B\C\D"
// gives collection "A", subject "B" and shape "C\D".
ShapePath SplitShapePath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The count is tested before `find` runs, so the search ends once two parts are taken, and
    // `start` is then just behind the second backslash.
    for (std::size_t slash; parts.size() < 2 && (slash = path.find('\\', start)) != std::string::npos;
         start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    // The rest is added even when it is empty, so there is at least one part and the default case
    // below can read parts[0].
    parts.push_back(path.substr(start));
    switch (parts.size()) {
    case 3:
        return {parts[0], parts[1], parts[2]};
    case 2:
        return {{}, parts[0], parts[1]};
    default:
        return {{}, {}, parts[0]};
    }
}

CShapePaletteHost* FindShapePaletteHost(HWND frame) {
    for (CShapePaletteHost* host : AllHosts()) {
        if (host->GetFrame() == frame)
            return host;
    }
    return nullptr;
}

// A null subject finds no host, as FindPaletteBySubject answers null for it.
CShapePaletteHost* FindHostOfSubject(const ICatalogSubject* subject) {
    for (CShapePaletteHost* host : AllHosts()) {
        if (host->FindPaletteBySubject(subject))
            return host;
    }
    return nullptr;
}

// Null at any missing step: no application object, no main window yet, or a main window for which
// no host was made.
CShapePaletteHost* GetMainPaletteHost() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    return main ? FindShapePaletteHost(main->GetSafeHwnd()) : nullptr;
}

ComPtr<ICatalogSubject> OpenDialogCatalogBrowser(HWND owner, HWND place, std::int32_t flags) {
    // Zeroed, so that both names are empty strings when there is no main host or no active
    // palette.
    CatalogNames names{};
    if (CShapePaletteHost* host = GetMainPaletteHost()) {
        // The palettes must not take the dialog's picks for their own.
        host->SetNotificationsSuppressed(true);
        // The suppression stays set on every way out of this function, also when null is returned.
        // Lifting it is up to the caller.
        host->RefreshPalettes();
        if (const CShapePalette* active = host->GetActivePalette()) {
            CopyCatalogName(names.subject, active->GetSubject());
            CopyCatalogName(names.collection, active->GetCollection());
        }
    }
    // The entry point is looked up for this call and not kept. Null covers both a library that is
    // not loaded and one without this entry.
    const auto open = reinterpret_cast<VsOpenSubjectProc>(FindLoadedCatalogEntry("VsOpenSubject"));
    if (!open)
        return {};
    CatalogSubjectRequest request;
    // The request only points at the local `names`, which therefore has to outlive the call of
    // `open`.
    request.names = &names;
    request.owner = owner;
    request.flags = flags;
    request.host = place;
    // `Adopt` takes over the reference that the library hands back without adding one, and `As`
    // then asks the object for the subject interface.
    return ComPtr<IUnknown>{Ref<IUnknown>::Adopt(open(&request))}.As<ICatalogSubject>();
}

// Lifetime.

CShapePaletteHost::CShapePaletteHost(HWND frame) : m_frame{frame} {
    // The host is listed before the library is loaded and the callbacks are registered, so a
    // lookup by frame or subject made from then on can reach it.
    AllHosts().push_back(this);
    // The link object is kept even when its loading fails, so a second host does not try again. A
    // new attempt needs all hosts gone first.
    if (!CatalogLink()) {
        CatalogLink() = std::make_unique<CMediaCatalogLink>();
        // A library that cannot be loaded leaves every catalogue feature finding nothing.
        if (CatalogLink()->Load() == 0)
            RegisterCatalogNotifications(*CatalogLink());
    }
}

// The order matters: the palettes let go of the host, the plain pointers to them are cleared, then
// the palettes and the current shape's reader are released, and only then may the library go.
CShapePaletteHost::~CShapePaletteHost() {
    for (const Ref<CShapePalette>& palette : m_palettes)
        palette->ClearHost();
    m_focused = m_current = nullptr;
    // The palettes' subjects go before the library that made them.
    m_palettes.clear();
    m_currentShape.reset();
    // This host is still listed here, so a count of 1 means that it is the last one.
    if (AllHosts().size() == 1)
        CatalogLink().reset();
    std::erase(AllHosts(), this);
}

CMediaCatalogLink* CShapePaletteHost::GetCatalogLink() {
    return CatalogLink().get();
}

CGalleryBar* CShapePaletteHost::GetGalleryBar() const {
    return GalleryBarOf(m_frame);
}

// Lookups.

CShapePalette* CShapePaletteHost::FindPaletteBySubject(const ICatalogSubject* subject) const {
    if (!subject)
        return nullptr;
    for (const Ref<CShapePalette>& palette : m_palettes) {
        if (palette->GetSubjectInterface() == subject)
            return palette.Get();
    }
    return nullptr;
}

CShapePalette* CShapePaletteHost::FindPaletteByWindow(HWND window) const {
    if (!window)
        return nullptr;
    for (const Ref<CShapePalette>& palette : m_palettes) {
        if (palette->GetWindowHandle() == window)
            return palette.Get();
    }
    return nullptr;
}

// Ignores case and outer white space. OpenShapePalette makes its own comparison, which ignores
// case only.
CShapePalette* CShapePaletteHost::FindPaletteByNames(const std::string& subject, const std::string& collection) const {
    const std::string wantedSubject = UpperTrimmed(subject);
    const std::string wantedCollection = UpperTrimmed(collection);
    for (const Ref<CShapePalette>& palette : m_palettes) {
        if (UpperName(palette->GetSubject()) == wantedSubject &&
            UpperName(palette->GetCollection()) == wantedCollection)
            return palette.Get();
    }
    return nullptr;
}

CShapePalette* CShapePaletteHost::GetPaletteAt(std::size_t position) const {
    return position < m_palettes.size() ? m_palettes[position].Get() : nullptr;
}

// The bar of the main window's host is asked first, whichever host is called, but its current page
// counts only if its window belongs to a palette of this host. Otherwise the first palette is
// taken, or null from an empty list.
CShapePalette* CShapePaletteHost::GetActivePalette() const {
    const CShapePaletteHost* main = GetMainPaletteHost();
    const CGalleryBar* bar = main ? main->GetGalleryBar() : GetGalleryBar();
    if (bar) {
        if (CShapePalette* palette = FindPaletteByWindow(bar->GetCurrentPage()))
            return palette;
    }
    return GetPaletteAt(0);
}

HWND CShapePaletteHost::GetFirstPaletteWindow() const {
    return m_palettes.empty() ? nullptr : m_palettes.front()->GetWindowHandle();
}

std::string CShapePaletteHost::GetFirstPaletteName() const {
    return m_palettes.empty() ? std::string{} : m_palettes.front()->GetSubject();
}

// The list.

void CShapePaletteHost::Append(Ref<CShapePalette> palette) {
    m_palettes.push_back(std::move(palette));
}

// The reference is moved out before the slot is erased, so the palette lives at least until the
// caller drops the result. A palette that is not listed gives an empty reference and changes
// nothing.
Ref<CShapePalette> CShapePaletteHost::Unlist(CShapePalette* palette) {
    const auto found = std::ranges::find(m_palettes, palette, &Ref<CShapePalette>::Get);
    if (found == m_palettes.end())
        return {};
    Ref<CShapePalette> kept = std::move(*found);
    m_palettes.erase(found);
    return kept;
}

void CShapePaletteHost::AddToDocument(CShapePalette& palette, CGrovDoc* document) const {
    // Without a document the active chart's document is used, and without an active chart nothing
    // is added.
    if (!document) {
        CChart* chart = GetActiveChart();
        document = chart ? &chart->GetDocument() : nullptr;
    }
    // A palette without a subject interface is not recorded in the document.
    if (document && palette.GetSubjectInterface())
        document->AddPalette({palette.GetCollection(), palette.GetSubject()});
}

// The subject is attached before the palette is listed, so FindPaletteBySubject finds it from then
// on. The list holds the lasting reference, and the returned pointer is good while the palette
// stays listed.
CShapePalette* CShapePaletteHost::Adopt(ICatalogSubject* subject) {
    auto palette = MakeRef<CShapePalette>(this);
    palette->AttachSubject(subject);
    Append(palette);
    AddToDocument(*palette, nullptr);
    return palette.Get();
}

// SendMessage returns after the window has handled the message, so callers bring the list and the
// visible flag up to date first.
void CShapePaletteHost::NotifyMainWindow() const {
    CWinApp* application = CWinApp::Get();
    if (CWnd* main = application ? application->GetMainWnd() : nullptr)
        ::SendMessageA(main->GetSafeHwnd(), kPalettesChangedMessage, 0, 0);
}

// Sends the frame the shape tool's command as if it had been picked, and waits until it is
// handled.
void CShapePaletteHost::SendShapeMode() const {
    if (m_frame)
        ::SendMessageA(m_frame, WM_COMMAND, tool_commands::kShapeTool, 0);
}

// Opening and closing.

CShapePalette* CShapePaletteHost::OpenShapePalette(const std::string& subject, const std::string& collection,
                                                   const SIZE* size, bool show, CGrovDoc* document) {
    for (const Ref<CShapePalette>& palette : m_palettes) {
        if (_stricmp(palette->GetSubject().c_str(), subject.c_str()) == 0 &&
            _stricmp(palette->GetCollection().c_str(), collection.c_str()) == 0) {
            // Open already, perhaps for another document: this one lists it too, so that it shows with it.
            AddToDocument(*palette, document);
            return palette.Get();
        }
    }
    auto palette = MakeRef<CShapePalette>(this);
    // A palette asked to show still opens hidden while the host's palettes are hidden. Callers
    // that want it seen set m_palettesVisible beforehand.
    palette->OpenSubject(subject, collection, size, show && m_palettesVisible);
    Append(palette);
    AddToDocument(*palette, document);
    SelectFirstShapeIfNone();
    return palette.Get();
}

// "Charts\Flow" opens the subject "Flow" of the collection "Charts". With `show` false the host's
// visible flag stays as it is.
CShapePalette* CShapePaletteHost::OpenPaletteByPath(const std::string& path, bool show, CGrovDoc* document) {
    const PalettePath names = SplitPalettePath(path);
    // Set before the opening, because OpenShapePalette combines `show` with this flag.
    if (show)
        m_palettesVisible = true;
    CShapePalette* palette = OpenShapePalette(names.subject, names.collection, nullptr, show, document);
    if (palette)
        palette->Show(show);
    return palette;
}

void CShapePaletteHost::OpenPaletteFromCatalog() {
    // The palette is held by this local reference alone until it is listed, so a cancelled choice
    // or a duplicate is released when the function ends.
    auto palette = MakeRef<CShapePalette>(this);
    if (palette->ChooseSubject(m_frame)) {
        CGrovDoc* document = GetGrovApp().GetCurrentDocument();
        if (document)
            FireDocumentEvent(*document, ChartEvent::OnPaletteOpen, {TextArgument{palette->GetSubject()}});
        // The catalogue may give a subject that is listed already: its page is then shown again.
        if (CShapePalette* listed = FindPaletteByNames(palette->GetSubject(), palette->GetCollection())) {
            // The host is cleared before the duplicate is closed; it was never in the list, and
            // the listed palette stands in for it.
            palette->ClearHost();
            palette->Close();
            listed->Show(true);
            AddToDocument(*listed, document);
        } else {
            Append(palette);
            AddToDocument(*palette, document);
        }
    } else {
        palette->ClearHost();
    }
    SelectFirstShapeIfNone();
}

void CShapePaletteHost::OpenPaletteAndShow() {
    // Set for the time of the choice and then corrected: if the user cancels with no palette open,
    // the flag ends as false.
    m_palettesVisible = true;
    OpenPaletteFromCatalog();
    m_palettesVisible = !m_palettes.empty();
    SelectFirstShapeIfNone();
    NotifyMainWindow();
}

void CShapePaletteHost::OpenDefaultPalette() {
    m_palettesVisible = true;
    // A size of 0 by 0 is passed on, where other callers pass no size at all.
    const SIZE none{0, 0};
    if (CShapePalette* palette =
            OpenShapePalette({}, LoadResString(IDS_DEFAULT_PALETTE_COLLECTION), &none, true, nullptr))
        palette->SelectShapeAt(0);
}

// A path without a collection takes that of the palette it replaces: "Flow" in place of a palette
// from "Charts" opens "Flow" from "Charts". A null palette stands for the first one.
CShapePalette* CShapePaletteHost::ReplacePalette(const std::string& path, CShapePalette* palette) {
    PalettePath names = SplitPalettePath(path);
    if (!palette)
        palette = GetPaletteAt(0);
    if (palette) {
        // The collection is copied before `Close`, and the old palette is not touched after it,
        // since closing may release it.
        if (names.collection.empty())
            names.collection = palette->GetCollection();
        palette->Close();
    }
    CShapePalette* opened = OpenShapePalette(names.subject, names.collection, nullptr, true, nullptr);
    if (opened)
        opened->Show(true);
    return opened;
}

void CShapePaletteHost::ShowPalettes(bool show) {
    // With no palettes there is nothing to show, so the flag is false whatever was asked.
    if (m_palettes.empty()) {
        m_palettesVisible = false;
        return;
    }
    if (show != m_palettesVisible) {
        for (const Ref<CShapePalette>& palette : m_palettes)
            palette->Show(show);
    }
    // Set before the main window is told, so that it sees the new state when it asks.
    m_palettesVisible = show;
    NotifyMainWindow();
}

// The current shape's reader and both plain pointers go first, so none of them refers to a palette
// while the palettes close.
void CShapePaletteHost::CloseAllPalettes() {
    m_currentShape.reset();
    m_focused = m_current = nullptr;
    while (!m_palettes.empty()) {
        // After `Close` this pointer is only compared, never followed, unless the palette is still
        // at the front. Each pass takes the old front out of the list, so the loop ends.
        CShapePalette* first = m_palettes.front().Get();
        first->Close();
        // A palette whose subject did not report its closing goes all the same.
        if (!m_palettes.empty() && m_palettes.front().Get() == first)
            Unlist(first);
    }
}

void CShapePaletteHost::RemovePaletteWindow(HWND window) {
    CShapePalette* palette = FindPaletteByWindow(window);
    if (!palette)
        return;
    if (m_focused == palette)
        m_focused = nullptr;
    // Cleared whichever palette goes, so SelectFirstShapeIfNone can choose again.
    m_current = nullptr;
    // Keeps the palette alive until its page has left the gallery bar.
    const Ref<CShapePalette> kept = Unlist(palette);
    RemovePage(window);
}

void CShapePaletteHost::RemovePage(HWND window) const {
    if (!window)
        return;
    // The pages sit in the gallery bar of the main window's host when there is one. This frame's
    // own bar serves only when no main host is found.
    const CShapePaletteHost* main = GetMainPaletteHost();
    if (CGalleryBar* bar = main ? main->GetGalleryBar() : GetGalleryBar()) {
        // A page that is not among the shown ones is looked for among the hidden ones.
        if (!bar->Remove(window))
            bar->RemoveHidden(window);
    }
}

void CShapePaletteHost::RefreshPalettes() {
    for (const Ref<CShapePalette>& palette : m_palettes) {
        if (ICatalogSubject* subject = palette->GetSubjectInterface())
            subject->Refresh();
    }
}

void CShapePaletteHost::RestoreWorkspace() {
    if (m_workspaceRead)
        return;
    // Set before the reading, so neither a failed read nor a call that comes back in during it
    // starts a second one.
    m_workspaceRead = true;
    CWinApp* application = CWinApp::Get();
    const std::optional<Bytes> saved =
        application ? application->GetProfileBinary(palette_records::kSection, palette_records::kValue) : std::nullopt;
    bool read = false;
    if (saved && !saved->empty()) {
        try {
            CMemFile file{*saved};
            CArchiveEx ar{file, ArchiveMode::Load};
            ar.ReadFamily(HostRecord::End, [&](HostRecord id) {
                switch (id) {
                case HostRecord::Visible:
                    // Read as a 32-bit number, the width in which it is stored; anything but 0
                    // means visible.
                    m_palettesVisible = ar.Read<std::int32_t>() != 0;
                    return true;
                case HostRecord::Palette: {
                    auto palette = MakeRef<CShapePalette>(this);
                    // The palette's record gets an archive of its own inside the outer one, with
                    // the same version, so its reading follows the version that the whole value
                    // was written in.
                    CArchiveEx inner{ar, ar.GetVersion()};
                    palette->ReadWorkspace(inner);
                    Append(palette);
                    // A restored palette starts without a picked item.
                    if (ICatalogSubject* subject = palette->GetSubjectInterface())
                        subject->ClearSelection();
                    return true;
                }
                case HostRecord::Unused:
                    // The value is read and dropped, so that the archive stands at the next
                    // record.
                    ar.Read<std::int32_t>();
                    return true;
                default:
                    return false;
                }
            });
            // A value that was read without error counts even when it lists no palette, so a user
            // who closed all palettes does not get the default one back.
            read = true;
        } catch (const std::exception&) {
            read = false;
        }
    }
    // Reached when nothing was saved or the reading threw. Palettes listed before the error stay,
    // and the default one joins them.
    if (!read)
        OpenDefaultPalette();
    if (m_palettes.empty())
        m_palettesVisible = false;
    if (!m_palettes.empty())
        NotifyMainWindow();
    SendShapeMode();
}

// Shapes.

CPasteDataReader& CShapePaletteHost::GetCurrentPaletteShape() {
    if (m_currentShape)
        return *m_currentShape;
    // Stays null without a current palette or a picked item, and the reader made from null gives
    // the default shape.
    IDataObject* data = nullptr;
    if (m_current && m_current->GetSelectedItem())
        data = m_current->GetSelectedItem()->GetDataObject();
    m_currentShape = CreatePasteDataReader(data);
    if (CChart* chart = GetActiveChart()) {
        // Read at once, so that the chart's copy holds nothing of the catalogue's items.
        std::unique_ptr<CPasteDataReader> copy = CreatePasteDataReader(data);
        // The chart becomes the owner of this second reader. If the data is damaged, the chart
        // keeps the shape class it had.
        if (ReadsWhole(*copy))
            chart->SetCurrentShapeClass(std::move(copy));
    }
    return *m_currentShape;
}

std::unique_ptr<CPasteDataReader> CShapePaletteHost::FindPaletteShape(const std::string& path) {
    ShapePath names = SplitShapePath(path);
    std::unique_ptr<CShapeDataObject> found;
    CShapePalette* openedHere = nullptr;
    // A shape name alone, such as "Box", is looked for in the open palettes, and no palette is
    // opened for it while at least one is listed.
    if (names.subject.empty() && !m_palettes.empty()) {
        // The focused and the current palette come first, so that the one in use wins when several
        // hold a shape of that name. Either may be null, and both turn up again in the full list,
        // which costs only a repeated search.
        std::vector<CShapePalette*> order{m_focused, m_current};
        for (const Ref<CShapePalette>& palette : m_palettes)
            order.push_back(palette.Get());
        for (CShapePalette* palette : order) {
            if (palette && (found = palette->FindShapeData(names.shape)))
                break;
        }
    } else {
        // Missing names are filled with the defaults: "Flow\Box" looks for "Box" in the subject
        // "Flow" of the default collection.
        if (names.collection.empty())
            names.collection = LoadResString(IDS_DEFAULT_PALETTE_COLLECTION);
        if (names.subject.empty())
            names.subject = LoadResString(IDS_DEFAULT_PALETTE_SUBJECT);
        CShapePalette* palette = FindPaletteByNames(names.subject, names.collection);
        if (!palette) {
            palette = OpenPaletteByPath(names.collection + "\\" + names.subject, false, nullptr);
            if (!palette)
                return nullptr;
            // Remembered so that a palette opened just for this search is closed again; one that
            // was listed before stays open.
            openedHere = palette;
        }
        found = palette->FindShapeData(names.shape);
    }
    std::unique_ptr<CPasteDataReader> reader = found ? CreatePasteDataReader(found->GetDataObject()) : nullptr;
    // Read while the palette is still open, as the reader is returned after the palette has
    // closed. Damaged data gives null, the same as a shape that is not found.
    if (reader && !ReadsWhole(*reader))
        reader.reset();
    if (openedHere) {
        openedHere->Close();
        // Without the catalogue's answer the palette would stay listed though nobody asked for it.
        if (FindPaletteBySubject(openedHere->GetSubjectInterface()) == openedHere)
            RemovePaletteWindow(openedHere->GetWindowHandle());
        if (std::ranges::find(m_palettes, openedHere, &Ref<CShapePalette>::Get) != m_palettes.end())
            Unlist(openedHere);
    }
    return reader;
}

bool CShapePaletteHost::SelectShapeByName(const std::string& name, bool partial) {
    // Selecting can bring a notification that adds or removes palettes, which would break a range
    // loop's iterators. The index is checked against the size on each pass, and the local
    // reference keeps the palette alive during the call.
    for (std::size_t index = 0; index < m_palettes.size(); ++index) {
        const Ref<CShapePalette> palette = m_palettes[index];
        if (palette->SelectShape(name, partial))
            return true;
    }
    return false;
}

bool CShapePaletteHost::SelectShapeByID(std::uint32_t id) {
    for (std::size_t index = 0; index < m_palettes.size(); ++index) {
        const Ref<CShapePalette> palette = m_palettes[index];
        if (palette->SelectShapeByID(id))
            return true;
    }
    return false;
}

// Relies on the selection change that the catalogue reports: m_current is set in
// OnSubjectSelChange, not here.
void CShapePaletteHost::SelectFirstShapeIfNone() {
    if (!m_current && !m_palettes.empty())
        m_palettes.front()->SelectShapeAt(0);
}

void CShapePaletteHost::OnSubjectSelChange(ICatalogSubject* subject, bool notifyFrame) {
    CShapePalette* palette = FindPaletteBySubject(subject);
    // A subject that no palette of this host holds is taken into the list, while a null subject is
    // ignored.
    if (!palette) {
        if (!subject)
            return;
        palette = Adopt(subject);
    }
    if (palette != m_current) {
        // The old palette is deactivated before the new one takes its place, so at most one
        // palette is active.
        if (m_current)
            m_current->Activate(false);
        m_current = palette;
    }
    m_current->Activate(true);
    // Dropped even when the palette is the same, since another item of it may be picked now. The
    // next GetCurrentPaletteShape reads it anew.
    m_currentShape.reset();
    // Comes last, because the frame handles the command before this returns and may ask for the
    // current shape.
    if (notifyFrame)
        SendShapeMode();
}

// Commands.

void CShapePaletteHost::OnUpdateDefaultHelp(CCmdUI& ui) {
    // More than a lookup: the first call after a selection change makes the reader and hands the
    // chart its shape class.
    ui.SetText(GetCurrentPaletteShape().GetName());
}

void CShapePaletteHost::OnUpdateAlwaysEnabled(CCmdUI& ui) {
    ui.Enable(true);
}

bool CShapePaletteHost::OnCmdMsg(const CommandMessage& message) {
    using Self = CShapePaletteHost;
    // The default help entry has no handler, only an updater that supplies its text; the other
    // three commands are always enabled.
    static constexpr CommandEntry<Self> kCommands[] = {
        {palette_commands::kOpenShapePalette, &Self::OnOpenShapePalette, &Self::OnUpdateAlwaysEnabled},
        {palette_commands::kConvertPaletteShapes, &Self::OnConvertPaletteShapes, &Self::OnUpdateAlwaysEnabled},
        {palette_commands::kDefaultHelp, nullptr, &Self::OnUpdateDefaultHelp},
        {palette_commands::kMarkDefaultAttributes, &Self::OnMarkDefaultAttributes, &Self::OnUpdateAlwaysEnabled},
    };
    return Dispatch(*this, std::span{kCommands}, message);
}

}  // namespace ledgrove
