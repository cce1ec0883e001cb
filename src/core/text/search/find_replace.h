// Find and replace: the search that the user steps through a chart, and the replacement throughout a document.
#pragma once

#include "core/text/search/text_search.h"

#include <memory>
#include <string>

namespace ledgrove {

struct FindRequest {
    std::string findText;  ///< An empty one is found nowhere.
    std::string replacement{};
    FindOptions options{};
};

enum class FindAction { FindNext, Replace, ReplaceAll };

/// A search runs through the objects of one chart in reading order, from the selected object and around, until it is
/// back where it began. It then tells the user how it went.
class CFindReplace {
public:
    CFindReplace();
    ~CFindReplace();

    SearchScopes GetScope() const { return m_scope; }
    /// Another scope makes the next step start afresh.
    void SetScope(SearchScopes scope);
    bool IsInProgress() const { return m_round != nullptr; }
    /// Whether a search goes on through the document's other charts, in page order, once the current one is done.
    void SetAllCharts(bool allCharts);
    bool GetAllCharts() const { return m_allCharts; }

    /// One press of a button, in the document's current chart. Answers the number of replacements.
    int DoFindReplace(CGrovDoc* document, FindAction action, const FindRequest& request);
    /// Gives up the search, and leaves the focus with the match that is shown.
    void Close();

private:
    class Round;

    /// Replace All in every chart, from the current one on.
    int ReplaceAllCharts(CGrovDoc& document, CChart& current, const FindRequest& request);

    SearchScopes m_scope = SearchScope::Text;
    std::unique_ptr<Round> m_round;
    bool m_allCharts = false;
    std::uint32_t m_startChart = 0;  ///< The sequence number of the chart where a search of all charts began.
    bool m_foundInEarlierCharts = false;
};

/// Replaces in the main text of every object of every chart, in one undo step a chart. Answers how often.
int ReplaceAllText(CGrovDoc& document, const FindRequest& request);

}  // namespace ledgrove
