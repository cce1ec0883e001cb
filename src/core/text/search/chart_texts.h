// The texts of a chart as a ring, through which a search goes once around.
#pragma once

#include "core/model/objects/object_set.h"
#include "core/text/search/text_search.h"

namespace ledgrove {

/// Stands on one text at a time. The text in which it starts is visited twice: first from the starting position to its
/// end, and last from its beginning to that position.
class ChartTexts {
public:
    /// Starts in the one selected object that has something in scope, else in the first in reading order.
    ChartTexts(CChart& chart, SearchScopes scope);

    /// Null between two objects.
    CTextSearch* GetText() const { return m_text.Get(); }
    /// What the editor of the starting text had selected.
    TextRange GetStartSelection() const { return m_startSelection; }

    /// The next match in the current text that lies before the end of the round.
    bool Find(std::string_view pattern, FindOptions options);
    /// Replaces the match, keeping the end of the round at its place in the text.
    bool Replace(std::string_view replacement, ReplacementCase replacementCase);
    /// False when the round is complete.
    bool NextText();

private:
    /// At the selection of the first text of the current object that can tell its own.
    void StartInEditor();
    void TakeNextOfObject();
    bool IsInStartText() const { return m_index == m_startIndex && m_cursor == m_startCursor; }

    SearchScopes m_scope;
    CObjectSet m_objects;
    int m_index = 0;
    SearchCursor m_cursor;
    Ref<CTextSearch> m_text;

    int m_startIndex = 0;
    SearchCursor m_startCursor;
    TextRange m_startSelection;
    int m_stopPosition = 0;  ///< In the starting text.
    bool m_wrapped = false;  ///< The round has passed the last object.
};

}  // namespace ledgrove
