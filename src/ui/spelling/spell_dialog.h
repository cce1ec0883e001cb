// The spelling check of a chart's texts: which texts, in which order, the modeless dialog that shows each finding and
// waits for the user, and the changes to the texts.
#pragma once

#include <memory>

#include "core/model/objects/object_set.h"
#include "core/text/search/text_search.h"
#include "platform/framework/dialog.h"
#include "ui/spelling/spell_engine.h"

namespace ledgrove {

class CGrovDoc;
class CSpellDialog;

/// The found word's field: a click or a double click in it takes the word itself as the replacement (IDOK to the
/// dialog); the focus that Tab or the label's key gives it changes nothing.
class CSpellWordField final : public CWnd {
protected:
    bool OnWndMsg(Message& message) override;
};

/// The dialog's window: its buttons set the action that the check waits for.
class CSpellWindow final : public CDialog {
public:
    explicit CSpellWindow(CSpellDialog& owner);

    /// Makes the window, modeless, owned by that window.
    bool CreateOwnedBy(HWND owner) { return CreateFromTemplate(GetTemplate(), owner); }

    /// Change and Change All are offered for a replacement that differs from the word; Add while the personal
    /// dictionary takes words.
    void UpdateButtons();

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Act(SpellAction action);

    CSpellDialog& m_owner;
    CSpellWordField m_word;
};

/// Which objects a pass checks.
enum class SpellScope { Chart = 1, Selection = 2, RestOfChart = 3, None = 4 };

class CSpellDialog final : public CSpellEngine {
public:
    using CSpellEngine::CSpellEngine;
    ~CSpellDialog() override;

    /// Checks the document's current chart: the selection first when there is one, then, when the user agrees, the
    /// rest of the chart. Always true.
    bool CheckDocument(CGrovDoc& document);

    /// The window while the check waits for the user's choice, else null.
    static HWND GetWaitingWindow();

private:
    friend class CSpellWindow;

    bool BeginCheck() override;
    bool GetNextWord() override;
    bool OpenDialog() override;
    bool ClearWord() override;
    bool ShowWord(const std::string& word) override;
    bool ShowSuggestions() override;
    bool ShowProblem(bool show) override;
    SpellAction WaitForAction() override;
    bool EndSession() override { return true; }
    bool IgnoreWord() override { return true; }
    bool ReplaceWord(const std::string& text) override;
    void PumpMessages() override;

    /// The next text of the current object, or of the next object; false at the end.
    bool OpenNextText();
    void StopShowing();
    void DestroyWindow();
    bool HasPersonalDictionary() const;

    CGrovDoc* m_document = nullptr;
    std::unique_ptr<CSpellWindow> m_window;
    bool m_actionPending = false;
    SpellScope m_scope = SpellScope::None;
    CObjectSet m_objects;
    CObjectSet m_checked;  ///< The objects of the first pass, which the second leaves out.
    int m_index = -1;
    Ref<CTextSearch> m_text;
    SearchCursor m_cursor;
    CTextSearch* m_shown = nullptr;
    TextRange m_previousWord;  ///< From the start of the word before to the end of the current one.
    int m_suggestionCount = 0;
    std::string m_problem;
    bool m_repeated = false;
    bool m_changed = false;
    bool m_firstPass = true;
    bool m_announce = true;
};

/// The one spelling object, made on first use; null when the dictionaries are not installed.
CSpellDialog* GetSpellEngine();
/// True before the first use, or while the engine is ready.
bool IsSpellingAvailable();
/// The Spelling command of a view on the document.
void CheckSpelling(CGrovDoc& document);

}  // namespace ledgrove
