// The commands of a document that need the editor's windows: saving, saving under a name or as a template, going
// back to the saved file, closing, printing, protection, Undo and Redo, and the grid dots of every document.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

class CGrovDoc;

/// Made for one command on its way: it keeps nothing but the document.
class CDocumentCommandTarget final : public CCmdTarget {
public:
    explicit CDocumentCommandTarget(CGrovDoc& document) : m_document(document) {}

    bool OnCmdMsg(const CommandMessage& message) override;

    void OnProtectDocument();
    void OnUpdateProtectDocument(CCmdUI& ui);
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileSaveTemplate();
    /// Save As and Save Template write a copy elsewhere: not for a document that lives in another program's file.
    void OnUpdateSaveAs(CCmdUI& ui);
    void OnFileClose();
    void OnFileRevert();
    /// Only a document with a file that has changes since has something to go back to.
    void OnUpdateRevert(CCmdUI& ui);
    void OnSaveAsWebPage();
    void OnComponents();
    void OnNewFromTemplate();
    void OnTemplateSettings();
    void OnSendMail();
    void OnUpdateSendMail(CCmdUI& ui);
    /// The macro editor on the document's projects, where a host runs them.
    void OnMacroEditor();
    void OnUpdateMacroEditor(CCmdUI& ui);
    /// The Code Assistant on the first selected object, or "Edit Code" without one.
    void OnCodeAssistant();
    void OnUpdateCodeAssistant(CCmdUI& ui);
    /// The code of the selected object, or of the current chart.
    void OnEditCode();
    void OnUpdateEditCode(CCmdUI& ui);
    void OnVbProperties();
    void OnUpdateVbProperties(CCmdUI& ui);
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI& ui);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI& ui);
    void OnShowGridDots();
    void OnSetupCustomData();
    void OnUpdateSetupCustomData(CCmdUI& ui);
    void OnUpdateShowGridDots(CCmdUI& ui);

private:
    CGrovDoc& m_document;
};

}  // namespace ledgrove
