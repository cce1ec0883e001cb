// New From Template: a chart or a document component copied out of a template file into a document, under a name
// that the user chooses; in choose-only mode a chosen chart only names its template file and storage.
#pragma once

#include <memory>
#include <string>

#include "resources/doc_windows_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/controls/diagram_tree.h"

namespace ledgrove {

class CGrovDoc;

class CNewFromTemplateDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_NEW_FROM_TEMPLATE;

    CNewFromTemplateDlg(CGrovDoc& destination, CWnd* parent = nullptr);
    ~CNewFromTemplateDlg() override;

    void SetChooseOnly(bool chooseOnly) { m_chooseOnly = chooseOnly; }
    const std::string& GetTemplatePath() const { return m_templatePath; }
    /// After OK in choose-only mode with a chart chosen.
    const std::string& GetChosenStorageName() const { return m_chosenStorageName; }
    /// Null before a template is loaded, and after the copy.
    CGrovDoc* GetTemplateDocument() const { return m_templateDocument.get(); }

    /// Opens the template file of the path, after closing the one before.
    void LoadTemplate(const std::string& path);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    /// Runs the template browser; its choice becomes the template.
    virtual void OnBrowse();

private:
    void OnSelChanged();
    void UpdateButtons();
    void CloseTemplate();

    CGrovDoc& m_destination;
    std::unique_ptr<CGrovDoc> m_templateDocument;
    std::string m_templatePath;
    std::string m_chosenStorageName;
    CDiagramTree m_tree;
    bool m_chooseOnly = false;
};

}  // namespace ledgrove
