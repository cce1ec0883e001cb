// The dialogs of event scripts: the editor of a script's text and language, the report of a script's error, and the
// question for a script's password.
#pragma once

#include <string>

#include "resources/scripts_ids.h"
#include "ui/common/dialog_growth.h"

namespace ledgrove {

/// A script's whole text in a plain edit, with its language: 0 VBScript, 1 JavaScript.
class CScriptEditDlg : public CGrowingDlg {
public:
    static constexpr UINT kTemplateId = IDD_SCRIPT_EDIT;

    explicit CScriptEditDlg(CWnd* parent = nullptr) : CGrowingDlg(kTemplateId, parent) {}

    std::string title;
    int language = 0;
    std::string text;
    /// Shown above the text, such as the error that brought the person here.
    std::string message;
    /// Where the caret starts, counted from 1; -1 for the beginning.
    int line = -1;
    int column = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool PreTranslateMessage(MSG& message) override;

private:
    /// The most lines that the message takes above the text; a longer one is cut.
    static constexpr int kLongestMessageLines = 4;
    /// The message takes the lines that it needs above the text, and none when there is no message.
    void FitMessage();
};

/// Shows an error; OK asks for the script to be opened at the error.
class CScriptErrorDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_SCRIPT_ERROR;

    explicit CScriptErrorDlg(std::string message, CWnd* parent = nullptr)
        : CDlgEx(kTemplateId, parent), m_message(std::move(message)) {}

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    std::string m_message;
};

/// One entry of a password; the dialog is shown again with the last entry after a wrong one.
class CScriptPasswordDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_SCRIPT_PASSWORD;

    explicit CScriptPasswordDlg(CWnd* parent = nullptr) : CDlgEx(kTemplateId, parent) {}

    std::string entry;

protected:
    void DoDataExchange(CDataExchange& dx) override;
};

}  // namespace ledgrove
