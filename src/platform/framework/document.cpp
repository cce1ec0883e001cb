// A document's membership of the application, and its name.
#include "platform/framework/document.h"

#include "platform/base/paths/paths.h"
#include "platform/framework/application.h"
#include "platform/framework/ole_client_item.h"
#include "platform/framework/view.h"

namespace ledgrove {

CDocument::CDocument() {
    CWinApp::AddDocument(*this);
}

CDocument::~CDocument() {
    m_closing = true;
    // Views that outlive their document (its owner deleted it) show nothing from now on.
    for (CView* view : m_views)
        view->m_document = nullptr;
    while (!m_items.empty())
        m_items.back()->SetDocument(nullptr);
    CWinApp::RemoveDocument(*this);
}

void CDocument::SetPathName(std::string path, bool addToRecentFiles) {
    m_pathName = std::move(path);
    if (m_pathName.empty())
        return;
    SetTitle(std::string{GetFileNameFromPath(m_pathName)});
    if (CWinApp* application = CWinApp::Get(); application && addToRecentFiles)
        application->AddToRecentFileList(m_pathName);
}

}  // namespace ledgrove
