// A document's views and their frames: the list, the updates, the frames' numbers and captions.
#include <algorithm>

#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/ole_client_item.h"
#include "platform/framework/view.h"

namespace ledgrove {

void CDocument::SetTitle(std::string title) {
    m_title = std::move(title);
    UpdateFrameCounts();
}

void CDocument::AddView(CView& view) {
    if (std::ranges::find(m_views, &view) == m_views.end())
        m_views.push_back(&view);
    view.m_document = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView& view) {
    if (view.m_document == this)
        view.m_document = nullptr;
    if (std::erase(m_views, &view) == 0)
        return;
    OnChangedViewList();
}

void CDocument::OnChangedViewList() {
    if (m_views.empty() && m_docTemplate && !m_closing) {
        // The last view has gone: a document of a template lives only as long as it is shown.
        std::ignore = m_docTemplate->CloseDocument(*this);
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
    // A view's update may add or remove views.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view != sender && std::ranges::find(m_views, view) != m_views.end())
            view->OnUpdate(sender, hint);
    }
}

std::vector<CFrameWnd*> CDocument::GetFrames() const {
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->IsWindow() ? view->GetParentFrame() : nullptr;
        if (frame && std::ranges::find(frames, frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

void CDocument::UpdateFrameCounts() {
    const std::vector<CFrameWnd*> frames = GetFrames();
    int number = 1;
    for (CFrameWnd* frame : frames) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
            child->SetWindowNumber(frames.size() > 1 ? number++ : 0);
        frame->OnUpdateFrameTitle(true);
    }
}

bool CDocument::CanCloseFrame(CFrameWnd& frame) {
    // Another frame still shows the document: closing this one loses nothing.
    const std::vector<CFrameWnd*> frames = GetFrames();
    if (std::ranges::any_of(frames, [&](CFrameWnd* other) { return other != &frame; }))
        return true;
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd& /*frame*/) {
    // Ending an activation may add or remove items: the walk goes over a copy, and asks again for each item.
    const std::vector<COleClientItem*> items = m_items;
    for (COleClientItem* item : items) {
        if (std::ranges::find(m_items, item) != m_items.end() && item->IsInPlaceActive())
            item->Deactivate();
    }
}

}  // namespace ledgrove
