// Find and replace: the search that the user steps through a chart, and the replacement throughout a document.
#include "core/text/search/find_replace.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/transactions.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/search/chart_texts.h"
#include "platform/base/text/strings.h"
#include "resources/text_ids.h"

namespace ledgrove {
namespace {

/// A replacement that only changes the case of the first letter would be undone by following the match.
ReplacementCase ChooseCase(const FindRequest& request) {
    const std::string_view found = CharAt(request.findText, 0);
    const std::string_view typed = CharAt(request.replacement, 0);
    const bool isSameWord = CharEqualNoCase(found, typed) &&
                            request.findText.substr(found.size()) == request.replacement.substr(typed.size());
    return request.options.Has(FindOption::MatchCase) || isSameWord ? ReplacementCase::AsTyped
                                                                    : ReplacementCase::FollowMatch;
}

/// Makes one undo step, with one layout update, of many replacements. Without any, the document stays unmodified.
class ReplacementStep {
public:
    explicit ReplacementStep(CChart& chart) : m_chart(chart) {}

    /// Before each replacement.
    void Open() {
        if (m_transaction) {
            return;
        }
        // An in-place edit is a transaction too, and could not end inside this one.
        EndTextEdit();
        m_transaction.emplace(m_chart, IDS_UNDO_REPLACE_TEXT);
        if (!m_transaction->Begin()) {
            m_transaction.reset();
        }
    }

    void End() {
        if (m_transaction) {
            m_transaction->End();
            m_transaction.reset();
        }
    }

private:
    CChart& m_chart;
    std::optional<CChartTransaction> m_transaction;
};

ResourceId GetNotFoundMessage(SearchScopes scope) {
    constexpr std::pair<SearchScope, ResourceId> kMessages[] = {{SearchScope::Text, IDS_NOT_FOUND_IN_TEXTS},
                                                                {SearchScope::Fields, IDS_NOT_FOUND_IN_FIELDS},
                                                                {SearchScope::Notes, IDS_NOT_FOUND_IN_NOTES}};
    for (const auto& [part, message] : kMessages) {
        if (scope == SearchScopes{part}) {
            return message;
        }
    }
    return IDS_NOT_FOUND;
}

void ReportSearch(ResourceId message, int replacements = 0) {
    ShowMessage({.text = FormatResString(message, replacements), .id = message, .icon = MessageIcon::Information});
}

ResourceId GetFinishedMessage(FindAction action, int replacements) {
    if (action != FindAction::ReplaceAll) {
        return IDS_SEARCH_FINISHED;
    }
    return replacements == 1 ? IDS_REPLACED_ONCE : IDS_REPLACED_COUNT;
}

int ReplaceInChart(CChart& chart, const FindRequest& request, ReplacementStep& step) {
    const auto hasText = [](const CDiagramObject& object) { return object.HasSearchableContent(SearchScope::Text); };
    const CObjectSet objects = chart.CollectObjects(CollectScope::All, hasText).objects;
    int count = 0;
    for (CDiagramObject& object : objects) {
        SearchCursor cursor;
        while (const Ref<CTextSearch> text = CreateTextSearch(object, SearchScope::Text, cursor)) {
            for (; text->Find(request.findText, request.options); ++count) {
                step.Open();
                if (!text->Replace(request.replacement, ChooseCase(request))) {
                    return count;
                }
            }
        }
    }
    return count;
}

}  // namespace

/// One search, from its first step until it is back at its start.
class CFindReplace::Round {
public:
    struct Outcome {
        int replacements = 0;
        bool isComplete = false;
    };

    Round(CChart& chart, SearchScopes scope) : m_chart(chart), m_texts(chart, scope) {}

    bool IsIn(const CChart* chart) const { return chart == &m_chart; }
    CChart& GetChart() const { return m_chart; }
    bool HasFoundAny() const { return m_foundAny; }
    CTextSearch* GetText() const { return m_texts.GetText(); }

    /// Takes the editor's selection as the match at hand, if that is what a search from its start finds.
    void MatchStartSelection(const FindRequest& request) {
        const TextRange selection = m_texts.GetStartSelection();
        if (selection.IsEmpty()) {
            return;
        }
        GetText()->SetRange({selection.first, selection.first});
        m_hasMatch = m_texts.Find(request.findText, request.options) && GetText()->GetRange() == selection;
        m_foundAny = m_hasMatch;
        GetText()->SetRange(selection);
    }

    /// Replaces the match at hand if asked to, and shows the next.
    Outcome Step(FindAction action, const FindRequest& request) {
        const bool replaces = action == FindAction::Replace && m_hasMatch;
        if (replaces && !m_texts.Replace(request.replacement, ChooseCase(request))) {
            return {};
        }
        if (FindNext(request)) {
            ShowMatch();
        }
        return {.replacements = replaces ? 1 : 0, .isComplete = !m_hasMatch};
    }

    /// Stops at a replacement that is refused, and shows that match.
    Outcome ReplaceAll(const FindRequest& request) {
        ReplacementStep step{m_chart};
        Outcome outcome{.isComplete = true};
        for (; m_hasMatch || FindNext(request); ++outcome.replacements) {
            m_hasMatch = false;
            step.Open();
            if (!m_texts.Replace(request.replacement, ChooseCase(request))) {
                outcome.isComplete = false;
                break;
            }
        }
        step.End();
        if (!outcome.isComplete) {
            m_foundAny = false;
            ShowMatch();
        }
        return outcome;
    }

private:
    bool FindNext(const FindRequest& request) {
        m_hasMatch = false;
        while (!m_texts.Find(request.findText, request.options)) {
            if (std::exchange(m_isShown, false)) {
                GetText()->EndEdit();
            }
            if (!m_texts.NextText()) {
                return false;
            }
        }
        m_hasMatch = true;
        m_foundAny = true;
        return true;
    }

    void ShowMatch() { m_isShown = GetText()->ShowMatch(); }

    CChart& m_chart;
    ChartTexts m_texts;
    bool m_hasMatch = false;
    bool m_foundAny = false;
    bool m_isShown = false;  ///< The search has opened an editor on the current text.
};

CFindReplace::CFindReplace() = default;
CFindReplace::~CFindReplace() = default;

void CFindReplace::SetScope(SearchScopes scope) {
    if (std::exchange(m_scope, scope) != scope) {
        m_round.reset();
    }
}

void CFindReplace::SetAllCharts(bool allCharts) {
    if (std::exchange(m_allCharts, allCharts) != allCharts) {
        m_round.reset();
    }
}

namespace {

/// The chart after this one in page order, the first after the last.
CChart& GetFollowingChart(CGrovDoc& document, const CChart& chart) {
    const int index = document.GetChartIndex(chart).value_or(-1);
    return document.GetChart((index + 1) % document.GetChartCount());
}

}  // namespace

int CFindReplace::ReplaceAllCharts(CGrovDoc& document, CChart& current, const FindRequest& request) {
    int replacements = 0;
    bool foundAny = false;
    CChart* chart = &current;
    do {
        Round round{*chart, m_scope};
        const Round::Outcome outcome = round.ReplaceAll(request);
        replacements += outcome.replacements;
        foundAny |= round.HasFoundAny() || outcome.replacements > 0;
        if (!outcome.isComplete) {
            // The refused match is shown in its chart.
            Port<ViewPort>::Get().ShowChart(*chart, true);
            return replacements;
        }
        chart = &GetFollowingChart(document, *chart);
    } while (chart != &current);
    ReportSearch(foundAny ? GetFinishedMessage(FindAction::ReplaceAll, replacements) : GetNotFoundMessage(m_scope),
                 replacements);
    return replacements;
}

int CFindReplace::DoFindReplace(CGrovDoc* document, FindAction action, const FindRequest& request) {
    CChart* chart = document ? document->GetCurrentChart() : nullptr;
    // Held here, so that an event handler which closes the search does not pull it from under this step.
    std::unique_ptr<Round> round = std::move(m_round);
    if (!chart) {
        ReportSearch(GetNotFoundMessage(m_scope));
        return 0;
    }
    if (m_allCharts && action == FindAction::ReplaceAll) {
        return ReplaceAllCharts(*document, *chart, request);
    }
    // A search of all charts stays with the chart it has come to, even where no view could show that chart.
    if (m_allCharts && round && document->GetChartIndex(round->GetChart())) {
        chart = &round->GetChart();
    }
    if (!round || !round->IsIn(chart)) {
        if (!round || !m_allCharts) {
            m_startChart = chart->GetSequenceNumber();
            m_foundInEarlierCharts = false;
        }
        round = std::make_unique<Round>(*chart, m_scope);
        if (action == FindAction::Replace) {
            round->MatchStartSelection(request);
        }
    }
    auto [replacements, isComplete] =
        action == FindAction::ReplaceAll ? round->ReplaceAll(request) : round->Step(action, request);
    // Across all charts, a search that is done with one chart goes on in the next, until it is back at the first.
    while (isComplete && m_allCharts) {
        m_foundInEarlierCharts |= round->HasFoundAny();
        CChart& next = GetFollowingChart(*document, round->GetChart());
        if (next.GetSequenceNumber() == m_startChart || document->GetChartCount() < 2) {
            break;
        }
        Port<ViewPort>::Get().ShowChart(next, true);
        round = std::make_unique<Round>(next, m_scope);
        const Round::Outcome outcome = round->Step(FindAction::FindNext, request);
        isComplete = outcome.isComplete;
    }
    if (isComplete) {
        const bool foundAny = round->HasFoundAny() || (m_allCharts && m_foundInEarlierCharts);
        ReportSearch(foundAny ? GetFinishedMessage(action, replacements) : GetNotFoundMessage(m_scope), replacements);
        m_foundInEarlierCharts = false;
    } else {
        m_round = std::move(round);
    }
    return replacements;
}

void CFindReplace::Close() {
    if (const std::unique_ptr<Round> round = std::move(m_round); round && round->GetText()) {
        round->GetText()->Activate();
    }
}

int ReplaceAllText(CGrovDoc& document, const FindRequest& request) {
    int count = 0;
    for (CChart& chart : document.GetCharts()) {
        ReplacementStep step{chart};
        count += ReplaceInChart(chart, request, step);
        step.End();
    }
    return count;
}

}  // namespace ledgrove
