// The macro editor: the projects of a document with their modules, a module's text, the event picker's two drop-down
// lists of objects and their event procedures, and the engine's check of the text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ports/macro_port.h"
#include "platform/framework/common_controls.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/macros_ids.h"
#include "ui/common/dialog_growth.h"

namespace ledgrove {

class CGrovDoc;

/// Edits of texts stay in the dialog until OK, which gives every changed module its text; Cancel leaves the texts as
/// they were. New Module adds its module at once.
class CMacroEditorDlg : public CGrowingDlg {
public:
    static constexpr UINT kTemplateId = IDD_MACRO_EDITOR;

    explicit CMacroEditorDlg(CGrovDoc& document, CWnd* parent = nullptr);
    ~CMacroEditorDlg() override;
    CMacroEditorDlg(const CMacroEditorDlg&) = delete;
    CMacroEditorDlg& operator=(const CMacroEditorDlg&) = delete;

    /// The document is closing (code that an event ran may close it while the editor is open): the editors open on
    /// it end as with Cancel and touch it no more.
    static void ForgetDocument(const CGrovDoc& document);

    /// The module shown first; the first module of the first project when it is not listed.
    void SelectModule(MacroModuleRef module) { m_first = std::move(module); }
    /// The object that the event picker shows first, when the first module lists it.
    void SelectObject(std::string object) { m_firstObject = std::move(object); }
    /// The event procedure of that object at which the caret stands first, when the module has it.
    void SelectProcedure(std::string procedure) { m_firstProcedure = std::move(procedure); }
    /// The line, counted from 1, that is selected first in the module shown first; 0 for none.
    void SelectLine(int line) { m_firstLine = line; }
    /// The module whose object the person asked to view as the editor closed, if any.
    [[nodiscard]] const std::optional<MacroModuleRef>& GetObjectToView() const { return m_toView; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    bool PreTranslateMessage(MSG& message) override;
    void OnOK() override;

private:
    void FillModules();
    void ShowModule(int row);
    /// Keeps what the edit holds as the text of the module shown.
    void KeepText();
    void FillObjects();
    void FillProcedures();
    /// Notes which of the object's procedures the text already has, which the Procedure list shows in bold.
    void MarkWrittenProcedures();
    /// The procedure that a row of the Procedure list stands for; null for none.
    [[nodiscard]] const MacroEventProcedure* GetProcedureOfRow(LRESULT row) const;
    /// The row of the Procedure list that stands for the procedure, or CB_ERR.
    [[nodiscard]] LRESULT FindProcedureRow(std::string_view name) const;
    /// Puts the caret into the chosen procedure, which is written first when the text has none.
    void GoToProcedure();
    void CheckSyntax();
    /// Selects the whole line of the text, counted from 1, and shows it with the caret; false past the last line.
    bool SelectTextLine(int line);
    void AddModule();
    /// Gives every changed module its text.
    void ApplyTexts();
    /// Shows the object of the module in its window behind the editor.
    void ShowObject();
    /// Saves the shown module's project where its owner keeps it, with the texts as they are now.
    void SaveProject();
    void SetStatus(const std::string& text);
    /// A module's row: the icon of its object, if it has one, before its text.
    void DrawModule(const DRAWITEMSTRUCT& item) const;
    /// A row of the Procedure list: the event's name, in bold when the module has its procedure.
    void DrawProcedure(const DRAWITEMSTRUCT& item) const;
    [[nodiscard]] HWND Item(int id) const { return GetDlgItem(id); }

    CGrovDoc& m_document;
    MacroPort& m_macros;
    std::vector<MacroProjectInfo> m_projects;
    /// The rows of the module list, each with the place of its icon in `m_icons`, or -1.
    std::vector<MacroModuleRef> m_rows;
    std::vector<int> m_rowIcons;
    CImageList m_icons;
    int m_shown = -1;
    std::optional<MacroModuleRef> m_first;
    std::string m_firstObject;
    std::string m_firstProcedure;
    int m_firstLine = 0;
    std::vector<MacroEventProcedure> m_procedures;
    /// Whether the text declares each of `m_procedures`.
    std::vector<bool> m_written;
    GdiFont m_boldFont;
    /// The Procedure list that is down closes on a row that the person chose (not with Escape).
    bool m_procedureAccepted = false;
    /// The row that the Procedure list showed as it went down, or CB_ERR.
    LRESULT m_procedureBeforeDrop = CB_ERR;
    /// The texts changed in the dialog, by project and module.
    std::map<std::pair<int, std::string>, std::string> m_edited;
    std::optional<MacroModuleRef> m_toView;
    /// The document closed while the editor was open.
    bool m_documentGone = false;
};

/// Opens the macro editor on the document, at the module, its object and that object's procedure or a line of the
/// module's text when given; answers
/// whether the person closed it with OK or View Object. After View Object the module's object comes to the front.
bool ShowMacroEditor(CGrovDoc& document, const std::optional<MacroModuleRef>& module = std::nullopt,
                     const std::string& object = {}, const std::string& procedure = {}, int line = 0);
/// "Edit Code": the macro editor at the current chart's module, with the first selected object's code item chosen
/// (made first when the object can have code), or the chart's own with no selection. False when there is nothing to
/// show: no current chart, no host, or a selected object that cannot have code.
bool EditCode(CGrovDoc& document);

}  // namespace ledgrove
