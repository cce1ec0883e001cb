// The palette host of a frame: the frame's open shape palettes, which one is current (its picked item is the shape that
// the drawing tool draws) and which has the catalogue's focus, the current shape's reader, the opening of palettes by
// name, by path, by the catalogue's choice or as the default, the catalogue's notifications, and the palettes'
// commands. The first host of the process loads the media catalogue, and the last one unloads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/editing/commands/command_ids.h"
#include "core/ports/wrapper_link.h"
#include "platform/framework/command_target.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {

class CGalleryBar;
class CGrovDoc;
class CMediaCatalogLink;
class CPasteDataReader;

/// Commands of the palette host.
namespace palette_commands {
using cmd::kDefaultHelp;
using cmd::kOpenShapePalette;
/// Records every item's picture again with the engine's own player, and rewrites its shape of the release before.
constexpr CommandId kConvertPaletteShapes = 33218;
/// Marks every item's shape of the release before to take the chart's default format when it looks like it, without
/// shadow or 3-D effect. Reached first, whatever else the id stands for.
constexpr CommandId kMarkDefaultAttributes = cmd::kMoveUp;
}  // namespace palette_commands

/// To the main window, whenever the palettes' visibility may have changed; both parameters 0.
constexpr UINT kPalettesChangedMessage = WM_USER + 262;

/// A palette path: the collection before the first backslash, the subject after it; without one, a subject.
struct PalettePath {
    std::string collection;
    std::string subject;
};
PalettePath SplitPalettePath(const std::string& path);

/// A shape path: collection, subject and shape; with two parts subject and shape; with one the shape alone.
struct ShapePath {
    std::string collection;
    std::string subject;
    std::string shape;
};
ShapePath SplitShapePath(const std::string& path);

class CShapePaletteHost : public CCmdTarget {
public:
    explicit CShapePaletteHost(HWND frame);
    ~CShapePaletteHost() override;
    CShapePaletteHost(const CShapePaletteHost&) = delete;
    CShapePaletteHost& operator=(const CShapePaletteHost&) = delete;

    /// The link of the process; null while no host exists.
    static CMediaCatalogLink* GetCatalogLink();

    HWND GetFrame() const { return m_frame; }
    /// Null when the frame has none.
    CGalleryBar* GetGalleryBar() const;

    // Lookups.
    const std::vector<Ref<CShapePalette>>& GetPalettes() const { return m_palettes; }
    CShapePalette* FindPaletteBySubject(const ICatalogSubject* subject) const;
    CShapePalette* FindPaletteByWindow(HWND window) const;
    /// White space around the names is ignored, and so is case.
    CShapePalette* FindPaletteByNames(const std::string& subject, const std::string& collection) const;
    CShapePalette* GetPaletteAt(std::size_t position) const;
    /// The palette of the gallery bar's current page, else the first one.
    CShapePalette* GetActivePalette() const;
    HWND GetFirstPaletteWindow() const;
    std::string GetFirstPaletteName() const;
    CShapePalette* GetCurrentPalette() const { return m_current; }
    CShapePalette* GetFocusedPalette() const { return m_focused; }

    // Opening and closing.
    /// The palette of those names, opened unless one is listed already; added to the document, or to that of the
    /// active chart.
    CShapePalette* OpenShapePalette(const std::string& subject, const std::string& collection, const SIZE* size,
                                    bool show, CGrovDoc* document);
    CShapePalette* OpenPaletteByPath(const std::string& path, bool show, CGrovDoc* document);
    void OpenPaletteFromCatalog();
    void OpenPaletteAndShow();
    void OpenDefaultPalette();
    CShapePalette* ReplacePalette(const std::string& path, CShapePalette* palette);
    void ShowPalettes(bool show);
    bool ArePalettesVisible() const { return m_palettesVisible; }
    void CloseAllPalettes();
    /// Takes the palette of that window out of the list, and its page out of the gallery bar.
    void RemovePaletteWindow(HWND window);
    /// Takes the page out of the gallery bar only.
    void RemovePage(HWND window) const;
    void RefreshPalettes();
    /// Reads the saved palettes once; without them opens the default palette.
    void RestoreWorkspace();

    // Shapes.
    /// The reader of the current palette's picked item, or of the default shape; owned by the host.
    CPasteDataReader& GetCurrentPaletteShape();
    /// A new reader of the shape that the path names; null when it is found nowhere.
    std::unique_ptr<CPasteDataReader> FindPaletteShape(const std::string& path);
    bool SelectShapeByName(const std::string& name, bool partial);
    bool SelectShapeByID(std::uint32_t id);
    void SelectFirstShapeIfNone();
    void OnSubjectSelChange(ICatalogSubject* subject, bool notifyFrame);

    // The catalogue's notifications.
    void OnSubjectClosed(ICatalogSubject* subject);
    void OnSubjectFocus(const CatalogFocusRecord* record);
    void OnSubjectActivated(const CatalogNames* names);
    void OnCatalogStatus(const char* text, int kind) const;
    bool AreNotificationsSuppressed() const { return m_notificationsSuppressed; }
    void SetNotificationsSuppressed(bool suppressed) { m_notificationsSuppressed = suppressed; }

    std::int32_t GetViewStyle() const { return m_viewStyle; }
    void SetViewStyle(std::int32_t style) { m_viewStyle = style; }

    bool OnCmdMsg(const CommandMessage& message) override;

    /// The wrappers of the palettes' collection.
    WrapperCache& GetWrapperCache() { return m_wrappers; }

private:
    /// Lists a palette that a subject came with, and adds it to the active document.
    CShapePalette* Adopt(ICatalogSubject* subject);
    void Append(Ref<CShapePalette> palette);
    /// Takes the palette out of the list and hands back the list's reference.
    Ref<CShapePalette> Unlist(CShapePalette* palette);
    void AddToDocument(CShapePalette& palette, CGrovDoc* document) const;
    void NotifyMainWindow() const;
    void SendShapeMode() const;
    void OnOpenShapePalette() { OpenPaletteAndShow(); }
    void OnConvertPaletteShapes();
    void OnMarkDefaultAttributes();
    void OnUpdateDefaultHelp(CCmdUI& ui);
    void OnUpdateAlwaysEnabled(CCmdUI& ui);

    HWND m_frame;
    std::vector<Ref<CShapePalette>> m_palettes;
    std::unique_ptr<CPasteDataReader> m_currentShape;
    bool m_palettesVisible = false;
    std::int32_t m_viewStyle = 2;
    CShapePalette* m_focused = nullptr;
    CShapePalette* m_current = nullptr;
    bool m_workspaceRead = false;
    bool m_notificationsSuppressed = false;
    WrapperCache m_wrappers;
};

/// The host of the frame; null for none.
CShapePaletteHost* FindShapePaletteHost(HWND frame);
/// The first host that lists a palette of the subject; null for none.
CShapePaletteHost* FindHostOfSubject(const ICatalogSubject* subject);
/// The host of the application's main window; null for none.
CShapePaletteHost* GetMainPaletteHost();

/// A dialog's own browser of the catalogue, in `place`, opened at the subject of the main window's active palette:
/// `flags` are the request's browse flags. The main window's palettes stop taking picks for their own until the
/// dialog lets them again. Null without the catalogue.
ComPtr<ICatalogSubject> OpenDialogCatalogBrowser(HWND owner, HWND place, std::int32_t flags);

/// Registers the host's callbacks for the catalogue's notifications.
void RegisterCatalogNotifications(CMediaCatalogLink& link);
/// The callback that RegisterCatalogNotifications gives the notification; null for a code it leaves alone.
CatalogNotifyCallback GetCatalogNotifyCallback(CatalogNotification code);

}  // namespace ledgrove
