// What a host holds of a loaded document: the document, its current page, and where that page was last drawn.
#pragma once

#include "library/render/note_popup.h"
#include "library/render/page_painter.h"

#include <memory>
#include <optional>

namespace ledgrove {

class CDiagramObject;
class CGrovDoc;

/// Pages are numbered from 1.
class CDrawingHandle : NonCopyable {
public:
    explicit CDrawingHandle(std::unique_ptr<CGrovDoc> document);
    ~CDrawingHandle();

    /// The last call before the handle is destroyed. A document that refuses to close stays open in the application.
    void Close();

    CGrovDoc& GetDocument() const { return *m_document; }
    /// Null for a page that does not exist.
    CChart* FindPage(int page) const;
    bool SetCurrentPage(int page);
    int GetNumberOfLayers() const;

    void DrawPage(HDC dc, const Rect& destination, PageContents contents);
    // Points are in the client coordinates of the window that the page was last drawn in.
    void ShowNoteAt(Point point);
    /// The host may free this handle while it answers the message.
    void FollowLinkAt(Point point, HWND receiver) const;

private:
    CDiagramObject* FindShapeAt(Point point) const;

    std::unique_ptr<CGrovDoc> m_document;
    int m_currentPage = 1;
    std::optional<CRenderView> m_view;
    /// Null when the last draw was not into a window.
    HWND m_hostWindow = nullptr;
    /// The shape last pointed at, with or without a note. Only compared.
    const CDiagramObject* m_popupObject = nullptr;
    std::optional<CNotePopup> m_popup;
};

}  // namespace ledgrove
