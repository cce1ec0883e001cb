// A template: making a document with its frame and view, opening files into it, and closing its documents.
#include "platform/framework/doc_template.h"

#include <algorithm>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "platform/framework/view.h"

namespace ledgrove {

CDocTemplate::CDocTemplate(UINT resourceId, Factories factories)
    : m_resourceId(resourceId), m_factories(std::move(factories)) {}

CDocTemplate::~CDocTemplate() {
    // Documents still open when the program ends go without their frames, which are gone or going.
    for (const auto& document : m_documents)
        document->m_closing = true;
}

std::string CDocTemplate::GetDocString(DocString part) const {
    const std::string text = LoadResString(m_resourceId);
    std::size_t start = 0;
    for (int index = 0; index < static_cast<int>(part); ++index) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    return text.substr(start, text.find('\n', start) - start);
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const {
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

CDocument* CDocTemplate::OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible) {
    if (!m_factories.document)
        return nullptr;
    std::unique_ptr<CDocument> made = m_factories.document();
    if (!made)
        return nullptr;
    CDocument& document = *made;
    document.SetDocTemplate(this);
    m_documents.push_back(std::move(made));
    // Until it is complete, the document is not closed by its views' coming and going.
    document.m_closing = true;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    bool opened = frame != nullptr;
    if (opened && !path) {
        SetDefaultTitle(document);
        opened = document.OnNewDocument();
    } else if (opened) {
        opened = document.OnOpenDocument(*path);
        if (opened)
            document.SetPathName(*path);
    }
    if (!opened) {
        Discard(document);
        return nullptr;
    }
    document.m_closing = false;
    InitialUpdateFrame(*frame, document, makeVisible);
    return &document;
}

void CDocTemplate::SetDefaultTitle(CDocument& document) {
    // "Chart1", "Chart2": the kind of document and a number that the open documents of this kind do not use.
    std::string name = GetDocString(DocString::DocName);
    if (name.empty()) {
        document.SetTitle(LoadResString(frame_ids::kUntitled));
        return;
    }
    for (int number = 1;; ++number) {
        std::string title = name + std::to_string(number);
        if (std::ranges::none_of(m_documents, [&](const auto& other) { return other->GetTitle() == title; })) {
            document.SetTitle(std::move(title));
            return;
        }
    }
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument& document, CFrameWnd* other) {
    if (!m_factories.frame)
        return nullptr;
    std::unique_ptr<CFrameWnd> frame = m_factories.frame();
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.currentDocument = &document;
    context.currentTemplate = this;
    context.currentFrame = other;
    context.newView = m_factories.view;
    CWinApp* application = CWinApp::Get();
    CWnd* parent = application ? application->GetMainWnd() : nullptr;
    CFrameWnd& made = *frame;
    if (!made.LoadFrame(m_resourceId, WS_OVERLAPPEDWINDOW, parent, &context))
        return nullptr;
    CWnd::HandOverToWindow(std::move(frame));
    return &made;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd& frame, CDocument& document, bool makeVisible) {
    for (CView* view : document.GetViews()) {
        if (view->GetParentFrame() == &frame)
            view->OnInitialUpdate();
    }
    if (!frame.GetActiveView()) {
        for (CView* view : document.GetViews()) {
            if (view->GetParentFrame() == &frame) {
                frame.SetActiveView(view, false);
                break;
            }
        }
    }
    if (makeVisible) {
        frame.ActivateFrame();
        // The frame was activated before its view was chosen, so the view hears of its activation only now.
        if (CView* view = frame.GetActiveView())
            view->OnActivateView(true, view, view);
    }
    // Once the frame shows, it counts among the document's windows.
    document.UpdateFrameCounts();
}

bool CDocTemplate::CloseDocument(CDocument& document) {
    if (document.m_closing)
        return false;
    const auto owned = std::ranges::find(m_documents, &document, &std::unique_ptr<CDocument>::get);
    if (owned == m_documents.end())
        return false;
    document.m_closing = true;
    if (!document.OnCloseDocument()) {
        document.m_closing = false;
        return false;
    }
    Discard(document);
    return true;
}

void CDocTemplate::Discard(CDocument& document) {
    document.m_closing = true;
    // Its frames go first: their views leave the document, which stays until they have.
    for (CFrameWnd* frame : document.GetFrames()) {
        if (frame->IsWindow())
            frame->DestroyFrame();
    }
    std::erase_if(m_documents, [&](const auto& owned) { return owned.get() == &document; });
}

bool CDocTemplate::SaveAllModified() {
    // Saving one may close another: the list is read afresh each time.
    for (CDocument* document : GetDocuments()) {
        if (std::ranges::find(m_documents, document, &std::unique_ptr<CDocument>::get) == m_documents.end())
            continue;
        if (document->IsModified() && !document->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments(bool) {
    while (!m_documents.empty()) {
        CDocument& document = *m_documents.back();
        if (!CloseDocument(document))
            Discard(document);
    }
}

}  // namespace ledgrove
