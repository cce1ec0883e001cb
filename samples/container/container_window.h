// A small container of OLE objects: a window that shows its objects at their rectangles, opens them in their servers
// and activates them in place, and a file that keeps them with their pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/frame.h"
#include "platform/framework/ole_client_item.h"
#include "platform/framework/ole_frame_site.h"

#include <docobj.h>

namespace ledgrove::samples {

class CContainerWindow;

/// One object of the container, at a rectangle of the window's document area (client pixels less the room that an
/// active object's tools take). In a window that hosts documents, an object that is an active document shows in a
/// view that fills the document area while it is active.
class CContainerItem final : public COleClientItem {
public:
    CContainerItem(CContainerWindow& window, const Rect& rect);
    ~CContainerItem() override;

    const Rect& GetRect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }
    /// How many times the server told of a change of its content.
    int GetChangeCount() const { return m_changes; }

    /// The active document's view while the object shows in it; null otherwise.
    IOleDocumentView* GetDocumentView() const { return m_view.Get(); }
    /// Closes the document's view, keeping what it showed for the next activation, then ends the activation.
    void Deactivate() override;
    /// Moves the document's view to the window's document area.
    void PlaceDocumentView();

protected:
    std::optional<InPlaceContext> GetInPlaceContext() override;
    void OnChangeItemPosition(const Rect& position) override;
    void OnChange(Change change) override;
    void* FindSiteInterface(REFIID id) override;

private:
    class DocumentSite;

    /// The object asks to be shown as an active document, in `view` or in a view that it makes now.
    HRESULT ActivateDocumentView(IOleDocumentView* view);

    CContainerWindow& m_window;
    Rect m_rect;
    int m_changes = 0;
    std::unique_ptr<DocumentSite> m_documentSite;
    ComPtr<IOleDocumentView> m_view;
    /// What the view showed when it was last closed, given back to the next one.
    ComPtr<IStream> m_viewState;
};

class CContainerWindow : public CFrameWnd {
public:
    CContainerWindow();
    ~CContainerWindow() override;

    /// A top-level window at `rect` (screen pixels), hidden. A window that hosts documents offers its objects a
    /// document site, so that an active document shows whole in it.
    bool Create(const std::string& title, const Rect& rect, bool hostsDocuments = false);
    bool HostsDocuments() const { return m_hostsDocuments; }

    /// A new embedded object of the class at `rect`.
    CContainerItem& InsertNew(const CLSID& classId, const Rect& rect);
    /// A link to a file, or an object from data (an embedding when the data offers one, else a link).
    CContainerItem& InsertLinkToFile(const std::string& path, const Rect& rect);
    CContainerItem& InsertFromData(IDataObject& data, const Rect& rect, bool link);
    const std::vector<std::unique_ptr<CContainerItem>>& GetItems() const { return m_items; }
    /// The item at a point of the client area, topmost first; null when none.
    CContainerItem* ItemAt(Point client) const;
    /// The item that is active in place, or null.
    CContainerItem* GetActiveItem() const;

    /// Runs a verb of the item: OLEIVERB_PRIMARY activates it in place, OLEIVERB_OPEN opens it in its own window.
    bool DoVerb(CContainerItem& item, LONG verb);
    void DeactivateItems();

    /// Writes every object with its picture into a compound file; false when that failed, with the file as it was.
    bool Save(const std::string& path);
    /// Replaces the objects by those of the file; they show their kept pictures until they are run.
    bool Open(const std::string& path);
    bool IsModified() const { return m_modified; }
    void SetModified() { m_modified = true; }

    COleFrameSite& GetFrameSite() const { return *m_frameSite; }
    /// The client area less the room that an active object's tools take.
    Rect GetDocumentArea() const;
    /// An item's rectangle in client pixels.
    Rect ToClient(const Rect& rect) const;
    Rect FromClient(const Rect& rect) const;

    bool PreTranslateMessage(MSG& message) override;
    bool OnWndMsg(Message& message) override;
    void RecalcLayout(bool notify = true) override;

private:
    CContainerItem& Add(std::unique_ptr<CContainerItem> item);
    void OnPaint(PaintContext& paint);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    void OnBorderSpace(const BORDERWIDTHS& border);
    void MoveActiveItem();

    std::vector<std::unique_ptr<CContainerItem>> m_items;
    Ref<COleFrameSite> m_frameSite;
    bool m_modified = false;
    bool m_hostsDocuments = false;
};

}  // namespace ledgrove::samples
