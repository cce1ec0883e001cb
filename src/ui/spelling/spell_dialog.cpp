// The spelling check of a chart's texts: which texts, in which order, the modeless dialog that shows each finding and
// waits for the user, and the changes to the texts.
#include "ui/spelling/spell_dialog.h"

#include <charconv>

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/text/resource_strings.h"
#include "resources/spelling_ids.h"
#include "ui/dialogs/options/options_sheet.h"

namespace ledgrove {

namespace {

constexpr SearchScopes kSpellScope = SearchScopes{SearchScope::Text} | SearchScope::Notes;
constexpr std::size_t kMaxWordLength = 64;
// The comparison is a strict less-than: a word of 38 characters can be added, one of 39 cannot.
constexpr int kMaxAddableLength = 39;
/// A sentence's full stop belongs to no word.
constexpr WordOptions kWordOptions = WordOptions{WordOption::StripPunctuation} | WordOption::EndAtFullStop;

// Set while WaitForAction() runs its loop, null otherwise.
HWND g_waiting = nullptr;

bool HasText(const CDiagramObject& object) {
    return object.HasSearchableContent(kSpellScope);
}

int ReadNumber(unsigned id) {
    const std::string text = LoadResString(id);
    // from_chars leaves the value alone when the text does not begin with a number, so an empty
    // string gives 0. It stops at the first other character: "12 x" gives 12.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string GetItemText(HWND dialog, int id) {
    std::array<char, 256> text{};
    ::GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
    return text.data();
}

ResourceId GetErrorMessage(int error) {
    if (error == 1)
        return IDS_SPELL_ERROR_OPEN;
    if (error == 2)
        return IDS_SPELL_ERROR_LIST;
    // 12 gets the engine's text, while 15 lies between its two groups and falls through to the
    // general one.
    if ((error >= 9 && error <= 14) || error == 16 || error == 17)
        return IDS_SPELL_ERROR_ENGINE;
    if (error >= 21 && error <= 24)
        return IDS_SPELL_ERROR_DICTIONARY;
    return IDS_SPELL_ERROR;
}

}  // namespace

// --- The window ---

bool CSpellWordField::OnWndMsg(Message& message) {
    // Both kinds of press are sent to the dialog as IDOK. OnCommand() leaves that to CDialog,
    // which calls OnOK(), where the found word is copied into the replacement field.
    if (message.id != WM_LBUTTONDOWN && message.id != WM_LBUTTONDBLCLK)
        return CWnd::OnWndMsg(message);
    // The field takes the press first, as it would the focus; the dialog then moves the focus on.
    message.result = Default();
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}

CSpellWindow::CSpellWindow(CSpellDialog& owner) : CDialog(IDD_SPELLING), m_owner{owner} {}

bool CSpellWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_word.SubclassDlgItem(IDC_SPELL_WORD, *this);
    ::SetFocus(GetDlgItem(IDC_SPELL_CHANGE_TO));
    // False tells Windows that the focus is already set; true would let it choose the control
    // itself.
    return false;
}

void CSpellWindow::UpdateButtons() {
    const std::string word = GetItemText(m_hWnd, IDC_SPELL_WORD);
    const std::string replacement = GetItemText(m_hWnd, IDC_SPELL_CHANGE_TO);
    // Change needs a replacement that is not empty and differs from what is shown. A repeated word
    // is shown as "the the", so the proposal "the" counts as a change.
    const bool changes = !replacement.empty() && replacement != word;
    ::EnableWindow(GetDlgItem(IDC_SPELL_CHANGE), changes);
    ::EnableWindow(GetDlgItem(IDC_SPELL_CHANGE_ALL), changes);
    ::EnableWindow(GetDlgItem(IDC_SPELL_ADD), m_owner.HasPersonalDictionary() && !m_owner.m_repeated &&
                                                  static_cast<int>(word.size()) < kMaxAddableLength);
    ::EnableWindow(GetDlgItem(IDC_SPELL_EXPLAIN), !m_owner.m_problem.empty());
}

// The window does not carry out the answer. It leaves it in the owner, where the loop in
// WaitForAction() sees m_actionPending and ends. The replacement is read now because ClearWord()
// empties the field.
void CSpellWindow::Act(SpellAction action) {
    if (action == SpellAction::Change || action == SpellAction::ChangeAll)
        m_owner.m_replacement = GetItemText(m_hWnd, IDC_SPELL_CHANGE_TO).substr(0, kMaxWordLength);
    m_owner.m_action = action;
    m_owner.m_actionPending = true;
}

bool CSpellWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_SPELL_IGNORE:
        Act(SpellAction::Ignore);
        return true;
    case IDC_SPELL_IGNORE_ALL:
        Act(SpellAction::IgnoreAll);
        return true;
    case IDC_SPELL_CHANGE:
        Act(SpellAction::Change);
        return true;
    case IDC_SPELL_CHANGE_ALL:
        Act(SpellAction::ChangeAll);
        return true;
    case IDC_SPELL_ADD:
        Act(SpellAction::Add);
        return true;
    case IDC_SPELL_CLOSE:
        Act(SpellAction::Close);
        return true;
    case IDC_SPELL_EXPLAIN:
        // Act() is not called, so the wait for an answer goes on after the message; the same holds
        // for the options.
        ShowMessage({.text = m_owner.m_problem, .icon = MessageIcon::Information});
        return true;
    case IDC_SPELL_OPTIONS: {
        const HWND button = GetDlgItem(IDC_SPELL_OPTIONS);
        ::EnableWindow(button, false);
        DoOptionsDialog(OptionsPage::Spelling);
        ::EnableWindow(button, true);
        return true;
    }
    case IDC_SPELL_CHANGE_TO:
        if (code == EN_CHANGE)
            UpdateButtons();
        return true;
    case IDC_SPELL_WORD:
        return true;
    case IDC_SPELL_SUGGESTIONS:
        // Without suggestions the list holds a line that says so, which must not become a
        // replacement. Rows serve as positions in GetAlternatives(), so the list box must keep the
        // order in which ShowSuggestions() added them.
        if ((code == LBN_SELCHANGE || code == LBN_DBLCLK) && m_owner.m_suggestionCount > 0) {
            const auto row = SendDlgItemMessageA(m_hWnd, IDC_SPELL_SUGGESTIONS, LB_GETCURSEL, 0, 0);
            if (row >= 0 && row < static_cast<LRESULT>(m_owner.GetAlternatives().size())) {
                ::SetDlgItemTextA(m_hWnd, IDC_SPELL_CHANGE_TO,
                                  m_owner.GetAlternatives()[static_cast<std::size_t>(row)].c_str());
                UpdateButtons();
            }
            // A double click also makes the change, unless the suggestion equals the word and
            // UpdateButtons() has just disabled the button.
            if (code == LBN_DBLCLK && ::IsWindowEnabled(GetDlgItem(IDC_SPELL_CHANGE)))
                Act(SpellAction::Change);
        }
        return true;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CSpellWindow::OnOK() {
    // A click in the found word: the word itself becomes the replacement.
    ::SetDlgItemTextA(m_hWnd, IDC_SPELL_CHANGE_TO, GetItemText(m_hWnd, IDC_SPELL_WORD).c_str());
    UpdateButtons();
    ::SetFocus(GetDlgItem(IDC_SPELL_CHANGE_TO));
}

void CSpellWindow::OnCancel() {
    Act(SpellAction::Close);
}

// --- The check ---

CSpellDialog::~CSpellDialog() {
    DestroyWindow();
}

HWND CSpellDialog::GetWaitingWindow() {
    return g_waiting;
}

bool CSpellDialog::HasPersonalDictionary() const {
    return GetPersonalDictionary() && GetPersonalDictionary()->IsUsable();
}

// Collects the texts to check and goes to the first word. False means that there is none: no
// chart, no object with text, or no word in any of them.
bool CSpellDialog::BeginCheck() {
    SetCurrentWord({});
    ClearPreviousWord();
    EndTextEdit();
    m_scope = SpellScope::None;
    CChart* chart = m_document ? m_document->GetCurrentChart() : nullptr;
    if (!chart)
        return false;
    // The first pass takes the selection, or the whole chart without one, and notes its objects in
    // m_checked. The second collects the chart with m_checked as the objects to leave out, then
    // adds its own to them.
    if (m_firstPass) {
        const CollectedObjects collected =
            chart->CollectObjects(CollectScope::SelectionOrAll, HasText, CollectOrder::Reading);
        m_objects = collected.objects;
        m_scope = collected.fromSelection ? SpellScope::Selection : SpellScope::Chart;
        m_checked = m_objects;
    } else {
        m_objects = chart->CollectObjects(CollectScope::All, HasText, CollectOrder::Reading, &m_checked).objects;
        m_scope = SpellScope::RestOfChart;
        for (CDiagramObject& object : m_objects)
            m_checked.Append(object);
    }
    // This stands before the first object: OpenNextText() counts up to 0 before it opens anything.
    m_index = -1;
    m_text.Reset();
    if (m_window) {
        static constexpr ResourceId kCaptions[] = {IDS_SPELL_CAPTION_CHART, IDS_SPELL_CAPTION_SELECTION,
                                                   IDS_SPELL_CAPTION_REST, IDS_SPELL_CAPTION_NONE};
        // The values of SpellScope begin at 1, and the table must keep their order.
        m_window->SetWindowText(LoadResString(kCaptions[static_cast<int>(m_scope) - 1]));
    }
    return m_objects.GetCount() > 0 && GetNextWord();
}

bool CSpellDialog::OpenNextText() {
    while (true) {
        // One object can give several texts, such as its text and its notes, so the current one is
        // asked again with the same cursor before the next. Once it gives no search, the index
        // moves on and the cursor starts anew.
        if (m_index >= 0 && m_index < m_objects.GetCount()) {
            if ((m_text = CreateTextSearch(*m_objects.GetAt(m_index), kSpellScope, m_cursor)))
                return true;
        }
        if (++m_index >= m_objects.GetCount())
            return false;
        m_cursor = {};
    }
}

bool CSpellDialog::GetNextWord() {
    while (true) {
        if (m_text) {
            // Taken before NextWord() moves the range on. In "the the end" the second "the" thus
            // stores the stretch from the start of the first to the end of the second, which
            // ReplaceWord() needs to put one word in place of both.
            const int previousStart = m_text->GetRange().first;
            std::string word = m_text->NextWord(static_cast<int>(kMaxWordLength) - 1, kWordOptions);
            if (!word.empty()) {
                m_previousWord = {previousStart, m_text->GetRange().end};
                SetCurrentWord(std::move(word));
                return true;
            }
            // m_shown is a plain pointer to the search that m_text holds, so the showing must end
            // before Reset() or the pointer could dangle.
            if (m_shown == m_text.Get())
                StopShowing();
            m_text.Reset();
            // A word at the end of one text and the same word at the start of the next are no
            // repetition.
            ClearPreviousWord();
        }
        if (!OpenNextText())
            return false;
    }
}

bool CSpellDialog::OpenDialog() {
    if (!m_window) {
        m_window = std::make_unique<CSpellWindow>(*this);
        const HWND main = Port<ViewPort>::Get().GetMainWindow();
        if (!m_window->CreateOwnedBy(main)) {
            m_window.reset();
            return false;
        }
    }
    static constexpr ResourceId kCaptions[] = {IDS_SPELL_CAPTION_CHART, IDS_SPELL_CAPTION_SELECTION,
                                               IDS_SPELL_CAPTION_REST, IDS_SPELL_CAPTION_NONE};
    m_window->SetWindowText(LoadResString(kCaptions[static_cast<int>(m_scope) - 1]));
    m_window->ShowWindow(SW_SHOW);
    m_window->UpdateWindow();
    return true;
}

bool CSpellDialog::ClearWord() {
    if (!m_window)
        return false;
    const HWND window = m_window->GetSafeHwnd();
    ::SetDlgItemTextA(window, IDC_SPELL_WORD, "");
    ::SetDlgItemTextA(window, IDC_SPELL_CHANGE_TO, "");
    ::EnableWindow(m_window->GetDlgItem(IDC_SPELL_SUGGESTIONS), true);
    ::SendDlgItemMessageA(window, IDC_SPELL_SUGGESTIONS, LB_RESETCONTENT, 0, 0);
    // With the count at 0, ShowSuggestions() empties the list before it adds, and WaitForAction()
    // puts in the line for no suggestions if none came. That line disables the list, hence the
    // enabling above.
    m_suggestionCount = 0;
    m_repeated = false;
    m_window->UpdateButtons();
    PumpMessages();
    return true;
}

bool CSpellDialog::ShowWord(const std::string& word) {
    if (!m_window)
        return false;
    m_repeated = IsRepeatedWord();
    ::SetDlgItemTextA(m_window->GetSafeHwnd(), IDC_SPELL_WORD, (m_repeated ? word + " " + word : word).c_str());
    m_window->UpdateButtons();
    PumpMessages();
    return true;
}

bool CSpellDialog::ShowSuggestions() {
    if (!m_window)
        return false;
    // This can be called several times for one word as more alternatives are found; a call adds
    // just those from the first new one on.
    const std::optional<int> first = GetFirstNewAlternative();
    if (first) {
        const HWND list = m_window->GetDlgItem(IDC_SPELL_SUGGESTIONS);
        ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
        if (m_suggestionCount == 0)
            ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
        const auto& alternatives = GetAlternatives();
        for (std::size_t i = static_cast<std::size_t>(*first); i < alternatives.size(); ++i) {
            ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(alternatives[i].c_str()));
            ++m_suggestionCount;
        }
        ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
        // Later batches leave the replacement alone, so they do not overwrite what the user typed.
        // For a repeated word the proposal is the single word, which then replaces both.
        if (*first == 0 && !alternatives.empty()) {
            const std::string& proposal = m_repeated ? GetCurrentWord() : alternatives.front();
            ::SetDlgItemTextA(m_window->GetSafeHwnd(), IDC_SPELL_CHANGE_TO, proposal.c_str());
            ::SendDlgItemMessageA(m_window->GetSafeHwnd(), IDC_SPELL_CHANGE_TO, EM_SETSEL, 0, -1);
        }
        MarkAlternativesShown();
    }
    m_window->UpdateButtons();
    PumpMessages();
    return true;
}

bool CSpellDialog::ShowProblem(bool show) {
    if (show) {
        if (m_text && m_text->ShowMatch())
            m_shown = m_text.Get();
        if (m_problem.empty())
            m_problem = LoadResString(GetProblemTextId(GetWordStatus()));
    } else {
        m_problem.clear();
    }
    if (m_window)
        m_window->UpdateButtons();
    PumpMessages();
    return true;
}

SpellAction CSpellDialog::WaitForAction() {
    if (!m_window)
        return SpellAction::Close;
    if (m_suggestionCount == 0) {
        const HWND list = m_window->GetDlgItem(IDC_SPELL_SUGGESTIONS);
        ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
        ::SendMessageA(list, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(LoadResString(IDS_SPELL_NO_SUGGESTIONS).c_str()));
        ::EnableWindow(list, false);
    }
    const HWND owner = Port<ViewPort>::Get().GetMainWindow();
    // Active first: disabling an active owner would hand the activation on while it is disabled.
    ::SetActiveWindow(m_window->GetSafeHwnd());
    // With the main window disabled for the wait, the modeless dialog holds the user as a modal
    // one would.
    if (owner)
        ::EnableWindow(owner, false);
    m_window->EnableWindow(true);
    ::SetFocus(m_window->GetDlgItem(IDC_SPELL_CHANGE_TO));
    g_waiting = m_window->GetSafeHwnd();
    MSG message;
    // m_actionPending is not cleared on the way in: a button pressed while PumpMessages() ran
    // between two words is answered here at once. The window is tested too, since a dispatched
    // message may destroy it.
    while (!m_actionPending && m_window && ::IsWindow(m_window->GetSafeHwnd())) {
        if (!::GetMessageA(&message, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            m_action = SpellAction::Close;
            break;
        }
        if (!::IsDialogMessageA(m_window->GetSafeHwnd(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    g_waiting = nullptr;
    m_actionPending = false;
    if (owner)
        ::EnableWindow(owner, true);
    return m_action == SpellAction::None ? SpellAction::Close : m_action;
}

bool CSpellDialog::ReplaceWord(const std::string& text) {
    if (!m_text)
        return false;
    // The range is widened to both occurrences, so "the the" becomes a single "the", and the new
    // text follows the case of what it replaces.
    if (m_repeated)
        m_text->SetRange(m_previousWord);
    if (!m_text->Replace(text, m_repeated ? ReplacementCase::FollowMatch : ReplacementCase::AsTyped))
        return false;
    m_changed = true;
    return true;
}

void CSpellDialog::PumpMessages() {
    if (!m_window)
        return;
    MSG message;
    while (m_window && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Posted again for the outer loop, and left at once: going on would fetch the same message
        // over and over.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!::IsDialogMessageA(m_window->GetSafeHwnd(), &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
}

void CSpellDialog::StopShowing() {
    if (m_shown)
        m_shown->EndEdit();
    m_shown = nullptr;
}

void CSpellDialog::DestroyWindow() {
    if (m_window && m_window->GetSafeHwnd())
        m_window->DestroyWindow();
    m_window.reset();
}

bool CSpellDialog::CheckDocument(CGrovDoc& document) {
    m_document = &document;
    m_changed = false;
    m_firstPass = true;
    m_announce = true;
    m_checked = {};
    bool succeeded = Check();
    // A check of the selection can be followed by the rest of the chart. What remains is counted
    // with the filter of BeginCheck() and without the objects in m_checked; with nothing left the
    // question is not asked.
    if (succeeded && m_action != SpellAction::Close &&
        (m_scope == SpellScope::Selection || m_scope == SpellScope::None)) {
        int remaining = 0;
        if (CChart* chart = document.GetCurrentChart())
            remaining =
                chart->CollectObjects(CollectScope::All, HasText, CollectOrder::None, &m_checked).objects.GetCount();
        if (remaining > 0) {
            if (ShowMessage({.text = LoadResString(IDS_SPELL_GO_ON),
                             .id = IDS_SPELL_GO_ON,
                             .icon = MessageIcon::Question,
                             .buttons = MessageButtons::YesNo}) == Answer::Yes) {
                m_firstPass = false;
                succeeded = Check();
            } else {
                // The user declined the rest, so the message that the check is finished is left
                // out.
                m_announce = false;
            }
        }
    }
    if (!succeeded && GetError() != 0) {
        StopShowing();
        ShowMessage({.text = LoadResString(GetErrorMessage(GetError())),
                     .id = GetErrorMessage(GetError()),
                     .icon = MessageIcon::Stop});
    } else if (m_action != SpellAction::Close) {
        StopShowing();
        if (m_announce)
            ShowMessage({.text = LoadResString(IDS_SPELL_FINISHED),
                         .id = IDS_SPELL_FINISHED,
                         .icon = MessageIcon::Information});
    } else {
        StopShowing();
    }
    // This comes after StopShowing(), which still uses the search. The objects are let go below,
    // so that the check holds none of them once it is over.
    m_text.Reset();
    DestroyWindow();
    if (m_changed)
        document.SetModifiedFlag(true);
    m_objects = {};
    m_document = nullptr;
    return true;
}

// --- The one spelling object ---

namespace {
std::unique_ptr<CSpellDialog> g_engine;
// Set just before the engine is built, so a failed attempt is not repeated on later calls.
bool g_engineTried = false;
}  // namespace

CSpellDialog* GetSpellEngine() {
    if (g_engine || g_engineTried)
        return g_engine.get();
    const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    CSpellEngine::Setup setup{
        .dictionaryPath = GetSharedToolsPath(static_cast<int>(SharedTool::SpellingDictionary)),
        .hyphenationPath = GetSharedToolsPath(static_cast<int>(SharedTool::Hyphenation)),
        .personalPath = SpellingSettings::Get().dictionaryPath,
        .options = SpellingSettings::Get().options,
        .language = static_cast<std::uint8_t>(ReadNumber(IDS_SPELL_LANGUAGE)),
        .dialect = ReadNumber(IDS_SPELL_DIALECT),
    };
    // Without both paths nothing is tried and g_engineTried stays false, so a later call looks
    // again.
    if (!setup.dictionaryPath.empty() && !setup.hyphenationPath.empty()) {
        g_engineTried = true;
        g_engine =
            std::make_unique<CSpellDialog>(setup, GetSharedToolsPath(static_cast<int>(SharedTool::SpellingEngine)));
        if (g_engine->IsReady() && g_engine->GetPersonalDictionary())
            SpellingSettings::Get().dictionaryPath = g_engine->GetPersonalDictionary()->GetPath();
        // A personal dictionary that cannot be opened does not stop the check. The user is told
        // once, since the engine is built once.
        if (g_engine->IsReady() && !g_engine->GetPersonalDictionary() && !setup.personalPath.empty())
            ShowMessage({.text = LoadResString(IDS_SPELL_DICTIONARY_NOT_OPENED),
                         .id = IDS_SPELL_DICTIONARY_NOT_OPENED,
                         .icon = MessageIcon::Information});
    }
    ::SetCursor(previous);
    return g_engine.get();
}

bool IsSpellingAvailable() {
    // This does not build the engine: until there is one the answer is true, and CheckSpelling()
    // tells the user if it turns out otherwise.
    return !g_engine || g_engine->IsReady();
}

void CheckSpelling(CGrovDoc& document) {
    CSpellDialog* const engine = GetSpellEngine();
    if (engine && engine->IsReady())
        engine->CheckDocument(document);
    else
        ShowMessage(
            {.text = LoadResString(IDS_SPELL_NO_ENGINE), .id = IDS_SPELL_NO_ENGINE, .icon = MessageIcon::Warning});
}

}  // namespace ledgrove
