// What makes a document with its frame and view: the template that the application keeps for each kind of document.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/command_target.h"
#include "platform/framework/frame.h"

namespace ledgrove {

class CDocument;
class CView;

class CDocTemplate : public CCmdTarget, NonCopyable {
public:
    /// The parts of the template's string, "\n"-separated in its resource.
    enum class DocString {
        WindowTitle = 0,
        DocName,
        FileNewName,
        FilterName,
        FilterExtension,
        RegistryId,
        RegistryName
    };

    struct Factories {
        std::function<std::unique_ptr<CDocument>()> document;
        std::function<std::unique_ptr<CFrameWnd>()> frame;
        std::function<std::unique_ptr<CView>()> view;
    };

    /// `resourceId` names the menu, the icon and the string of the frames and documents.
    CDocTemplate(UINT resourceId, Factories factories);
    ~CDocTemplate() override;

    UINT GetResourceId() const { return m_resourceId; }
    std::string GetDocString(DocString part) const;

    /// Opens the file in a new document and frame, or makes a new document for no path. Null when it failed or was
    /// cancelled; the document is then gone.
    virtual CDocument* OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible = true);
    /// A further frame for a document that has one (Window New Window), or the first frame of a new one.
    virtual CFrameWnd* CreateNewFrame(CDocument& document, CFrameWnd* other);
    /// Runs the views' OnInitialUpdate, activates the frame and shows it.
    virtual void InitialUpdateFrame(CFrameWnd& frame, CDocument& document, bool makeVisible = true);

    /// The documents made by this template that are open, oldest first. The template owns them.
    std::vector<CDocument*> GetDocuments() const;
    /// Closes the document (`OnCloseDocument`), destroys its frames and then the document. False when it refused.
    bool CloseDocument(CDocument& document);

    /// Gives the document the title that a new one would have.
    void GiveDefaultTitle(CDocument& document) { SetDefaultTitle(document); }

    /// Answers whether the template's documents may close: each one asks to save when it is modified.
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

protected:
    /// A new document's title: the kind of document with the first number that no open one of the kind uses.
    virtual void SetDefaultTitle(CDocument& document);

    UINT m_resourceId;
    Factories m_factories;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    /// The menu and accelerators that the template's frames use.
    HMENU m_menu = nullptr;
    HACCEL m_accelerators = nullptr;

private:
    /// Destroys the document's frames and then the document, without asking it anything.
    void Discard(CDocument& document);
};

}  // namespace ledgrove
