// What the media catalogue tells the palette hosts: a subject closed, a selection or focus changed, a subject became
// current, a status text, an item to edit and an object to release.
#include <cstdio>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/events/events.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "resources/palettes_ids.h"
#include "ui/palettes/catalog_edit.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {
namespace {

/// The host of the subject's palette, else that of the main window.
CShapePaletteHost* HostOfSubject(std::intptr_t subject) {
    // The catalogue passes each argument as a plain integer, here the subject's interface pointer.
    // A subject without a host of its own falls to the main window's host, which can be null too.
    CShapePaletteHost* host = FindHostOfSubject(reinterpret_cast<ICatalogSubject*>(subject));
    return host ? host : GetMainPaletteHost();
}

/// Null while the host does not listen.
CShapePaletteHost* Listening(CShapePaletteHost* host) {
    return host && !host->AreNotificationsSuppressed() ? host : nullptr;
}

// Answers 1 whether or not a host was there to listen.
std::intptr_t __stdcall OnSubjectClosed(std::intptr_t subject, std::intptr_t) {
    if (CShapePaletteHost* host = Listening(HostOfSubject(subject)))
        host->OnSubjectClosed(reinterpret_cast<ICatalogSubject*>(subject));
    return 1;
}

// Goes to the host of the subject concerned, whereas a status text goes to the main window's host.
std::intptr_t __stdcall OnSelectionChanged(std::intptr_t subject, std::intptr_t) {
    if (CShapePaletteHost* host = Listening(HostOfSubject(subject)))
        host->OnSubjectSelChange(reinterpret_cast<ICatalogSubject*>(subject), true);
    return 0;
}

std::intptr_t __stdcall OnStatus(std::intptr_t text, std::intptr_t kind) {
    if (CShapePaletteHost* host = Listening(GetMainPaletteHost()))
        host->OnCatalogStatus(reinterpret_cast<const char*>(text), static_cast<int>(kind));
    return 0;
}

std::intptr_t __stdcall OnReleaseObject(std::intptr_t object, std::intptr_t) {
    if (Listening(GetMainPaletteHost()) && object)
        reinterpret_cast<IUnknown*>(object)->Release();
    return 0;
}

std::intptr_t __stdcall OnNothing(std::intptr_t, std::intptr_t) {
    return 0;
}

// Without a listening main host the item is left alone and no dialog opens. EditCatalogShape
// answers 0 as well, so the answer does not tell the two cases apart.
std::intptr_t __stdcall OnEditItem(std::intptr_t item, std::intptr_t mode) {
    if (!Listening(GetMainPaletteHost()))
        return 0;
    return EditCatalogShape(reinterpret_cast<IUnknown*>(item), static_cast<int>(mode));
}

std::intptr_t __stdcall OnNothingAnswered(std::intptr_t, std::intptr_t) {
    return 1;
}

std::intptr_t __stdcall OnSubjectFocused(std::intptr_t record, std::intptr_t) {
    // The argument is a record and not the subject itself, so it is checked before its subject is
    // used to find the host.
    const auto* focus = reinterpret_cast<const CatalogFocusRecord*>(record);
    if (!focus)
        return 0;
    if (CShapePaletteHost* host = Listening(HostOfSubject(reinterpret_cast<std::intptr_t>(focus->subject))))
        host->OnSubjectFocus(focus);
    return 0;
}

std::intptr_t __stdcall OnSubjectActivated(std::intptr_t names, std::intptr_t) {
    // This one is heard even while the host does not listen to the others.
    CShapePaletteHost* host = GetMainPaletteHost();
    if (!host)
        return 0;
    host->OnSubjectActivated(reinterpret_cast<const CatalogNames*>(names));
    return 1;
}

// The one list of codes and callbacks: both the lookup by code and the registration walk it, so a
// new notification needs only a line here.
constexpr std::pair<CatalogNotification, CatalogNotifyCallback> kCallbacks[] = {
    {CatalogNotification::SubjectClosed, &OnSubjectClosed},
    {CatalogNotification::SelectionChanged, &OnSelectionChanged},
    {CatalogNotification::EditItem, &OnEditItem},
    {CatalogNotification::Status, &OnStatus},
    {CatalogNotification::ReleaseObject, &OnReleaseObject},
    {CatalogNotification::Reserved5, &OnNothing},
    {CatalogNotification::Reserved6, &OnNothingAnswered},
    {CatalogNotification::SubjectFocused, &OnSubjectFocused},
    {CatalogNotification::SubjectActivated, &OnSubjectActivated},
};

}  // namespace

CatalogNotifyCallback GetCatalogNotifyCallback(CatalogNotification code) {
    for (const auto& [each, callback] : kCallbacks) {
        if (each == code)
            return callback;
    }
    // A code that the table does not list has no callback, and the caller has to expect null.
    return nullptr;
}

void RegisterCatalogNotifications(CMediaCatalogLink& link) {
    for (const auto& [code, callback] : kCallbacks)
        link.SetNotify(code, callback);
}

void CShapePaletteHost::OnSubjectClosed(ICatalogSubject* subject) {
    if (CShapePalette* palette = FindPaletteBySubject(subject)) {
        // Holds the palette through the steps below, which still compare it and read its
        // collection after it has left the list.
        const Ref<CShapePalette> kept{palette};
        const std::string subjectName = palette->GetSubject();
        CGrovDoc* document = GetGrovApp().GetCurrentDocument();
        // The event is fired while the palette is still listed, so its handlers can find it there.
        if (document)
            FireDocumentEvent(*document, ChartEvent::OnPaletteClose, {TextArgument{subjectName}});
        // The palette leaves the list before successors are picked; otherwise front() could give
        // back the palette that is closing.
        Unlist(palette);
        if (palette == m_current) {
            // The shape that was current keeps what it was read from, for the tool that is drawing it.
            if (m_currentShape)
                m_currentShape->GetShapeDefinition();
            // The first palette left becomes current, or none when this was the last.
            m_current = m_palettes.empty() ? nullptr : m_palettes.front().Get();
            if (m_current)
                m_current->ReselectItem();
        }
        // Focus is kept apart from the current palette, so it needs a successor of its own.
        if (palette == m_focused)
            m_focused = m_palettes.empty() ? nullptr : m_palettes.front().Get();
        // The document knows the palette by collection and subject name, not by pointer.
        if (document)
            document->RemovePalette({palette->GetCollection(), subjectName});
    }
    // This and the notice to the main window follow even when the subject had no palette here.
    if (m_palettes.empty())
        m_palettesVisible = false;
    NotifyMainWindow();
}

void CShapePaletteHost::OnSubjectFocus(const CatalogFocusRecord* record) {
    if (!record || !record->subject)
        return;
    CShapePalette* palette = FindPaletteBySubject(record->subject);
    // A subject that has no palette yet is taken in by Adopt, and the result has the focus.
    m_focused = palette ? palette : Adopt(record->subject);
}

void CShapePaletteHost::OnSubjectActivated(const CatalogNames* names) {
    if (!names)
        return;
    // The names lie in fixed-length fields, and a name that fills its field may have no closing
    // zero. strnlen stops at the field's end, where a plain string constructor would read on.
    const std::string subject{names->subject, strnlen(names->subject, kCatalogNameLength)};
    const std::string collection{names->collection, strnlen(names->collection, kCatalogNameLength)};
    CShapePalette* palette = FindPaletteByNames(subject, collection);
    if (!palette) {
        // Unlike a focused subject, an activated one without a palette is not adopted: there is
        // simply no current palette.
        m_current = nullptr;
        return;
    }
    if (palette->GetSubjectInterface()) {
        // The bar is touched only when its title differs, so activating the same subject again
        // does not redraw it. The pane is renamed along with the bar.
        if (CGalleryBar* bar = GetGalleryBar(); bar && bar->GetTitle() != subject) {
            bar->SetTitle(subject);
            bar->RenamePane(palette->GetWindowHandle(), subject);
            bar->OnUpdateTitleBar();
        }
    }
    m_current = palette;
}

void CShapePaletteHost::OnCatalogStatus(const char* text, int kind) const {
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_frame));
    if (!frame)
        return;
    // A null text counts as empty, since a std::string must not be built from null.
    const std::string given = text ? text : "";
    switch (kind) {
    case 0: {
        const std::string format = LoadResString(IDS_CATALOG_STATUS);
        std::string shown;
        const std::size_t at = format.find("%s");
        // The text is put in by hand, so percent signs within it stay plain characters. With the
        // format "Found %s." and the text "Tree", at is 6: the first 6 characters, "Tree" and what
        // follows from position 8 give "Found Tree.". Only the first %s is replaced.
        shown = at == std::string::npos ? format : format.substr(0, at) + given + format.substr(at + 2);
        frame->SetMessageText(shown);
        break;
    }
    case 1:
    case 2:
        // Kinds 1 and 2 ignore the text and bring back the frame's idle prompt.
        frame->SetMessageText(frame_ids::kIdlePrompt);
        break;
    case 3:
        // Kind 3 shows the text as it came, without the format.
        frame->SetMessageText(given);
        break;
    default:
        // Any other kind leaves the status line as it stands.
        break;
    }
}

}  // namespace ledgrove
