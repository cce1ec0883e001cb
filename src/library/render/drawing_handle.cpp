// A loaded document in a host's hands: pages, drawing, notes and links.
#include "library/render/drawing_handle.h"

#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"

namespace ledgrove {

// Serves one loaded document to a host that counts pages from 1. DrawPage keeps the window and the
// view of its last painting, and FindShapeAt uses both to turn a mouse point into a place on the
// page. ShowNoteAt and FollowLinkAt rest on that, so they find no shape until a page has been
// drawn into a window.
CDrawingHandle::CDrawingHandle(std::unique_ptr<CGrovDoc> document) : m_document{std::move(document)} {}

CDrawingHandle::~CDrawingHandle() = default;

void CDrawingHandle::Close() {
    m_popup.reset();
    // After a refusal m_document is null, so the destructor deletes nothing and GetDocument must
    // not be called again.
    if (!m_document->OnCloseDocument())
        std::ignore = m_document.release();  // the application's list still has it
}

CChart* CDrawingHandle::FindPage(int page) const {
    return page >= 1 && page <= m_document->GetChartCount() ? &m_document->GetChart(page - 1) : nullptr;
}

bool CDrawingHandle::SetCurrentPage(int page) {
    if (!FindPage(page))
        return false;
    m_currentPage = page;
    return true;
}

int CDrawingHandle::GetNumberOfLayers() const {
    int most = 0;
    for (const CChart& chart : m_document->GetCharts())
        most = std::max(most, chart.GetLayerCount());
    return most;
}

void CDrawingHandle::DrawPage(HDC dc, const Rect& destination, PageContents contents) {
    m_hostWindow = ::WindowFromDC(dc);
    // A page without area gives no view, which also drops the view of an earlier drawing and so
    // ends hit testing.
    if (CChart* chart = FindPage(m_currentPage))
        m_view = PaintPage(*chart, dc, destination, contents);
}

CDiagramObject* CDrawingHandle::FindShapeAt(Point point) const {
    const CChart* chart = FindPage(m_currentPage);
    if (!chart || !m_view || !m_hostWindow)
        return nullptr;
    CDiagramObject* hit = chart->HitTestVisible(m_view->DeviceToLogical(point));
    return hit && hit->IsKindOf(ObjectType::Shape) ? hit : nullptr;
}

void CDrawingHandle::ShowNoteAt(Point point) {
    const CDiagramObject* shape = FindShapeAt(point);
    // The pop-up is rebuilt only when the shape under the pointer changes. Null counts as a change
    // too, so leaving a shape takes its note away.
    if (shape == std::exchange(m_popupObject, shape))
        return;
    m_popup.reset();
    if (CRichText* note = shape ? shape->GetNote() : nullptr) {
        POINT onScreen = ToWin32(point);
        ::ClientToScreen(m_hostWindow, &onScreen);
        m_popup.emplace(FromWin32(onScreen), LayOutPopupText(*note));
    }
}

void CDrawingHandle::FollowLinkAt(Point point, HWND receiver) const {
    const CDiagramObject* shape = FindShapeAt(point);
    const CLink* link = shape ? shape->GetFirstLink() : nullptr;
    if (!link)
        return;
    if (link->GetType() == LinkType::Page) {
        const CChart* target = m_document->GetChartById(link->GetChartId());
        // The chart at index 2 goes out as page 3, and a link whose chart is not found sends 0.
        const int page = target ? *m_document->GetChartIndex(*target) + 1 : 0;
        ::SendMessageA(receiver, GetGrovApp().GetPageToMessage(), static_cast<WPARAM>(page), 0);
    } else {
        // A copy of its own, because the receiver may free the handle and its document while it
        // still reads the path.
        const std::string target = link->GetPath();
        ::SendMessageA(receiver, GetGrovApp().GetFileOpenMessage(), 1, reinterpret_cast<LPARAM>(target.c_str()));
    }
}

}  // namespace ledgrove
