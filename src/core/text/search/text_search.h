// A walk through one text of an object, which does not need to know where that text is kept.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/ports/search_port.h"
#include "core/text/search/text_scan.h"

namespace ledgrove {

using SearchScopes = Flags<SearchScope>;
inline constexpr SearchScopes kSearchEverything =
    SearchScopes{SearchScope::Text} | SearchScope::Notes | SearchScope::Fields;

enum class ReplacementCase : bool {
    FollowMatch,  ///< Capitalised unless the match begins with a small letter.
    AsTyped,
};

/// Its range is the last word or match; the next is looked for from that range's end.
class CTextSearch : public RefCounted {
public:
    int GetLength() const { return GetChars().GetCount(); }
    TextRange GetRange() const { return m_range; }
    /// An end before the start stands for the end of the text.
    void SetRange(TextRange range);
    void Reset() { m_range = {}; }

    /// Empty at the end of the text.
    std::string NextWord(int maxLength, WordOptions options = {});
    /// Without a match the range stays.
    bool Find(std::string_view pattern, FindOptions options = {});
    /// Replaces the range as an undoable edit, and goes on behind the replacement. False when that is refused.
    bool Replace(std::string_view replacement, ReplacementCase replacementCase = ReplacementCase::FollowMatch);

    /// Nothing where the text cannot tell.
    virtual std::optional<EditorSelection> GetSelection() const = 0;
    /// Selects the object, opens an editor on the text and highlights the range. False for an object on no chart.
    bool ShowMatch();
    /// Closes the editor that ShowMatch opened.
    virtual void EndEdit() = 0;
    /// Gives that editor the keyboard focus.
    virtual void Activate() = 0;

protected:
    explicit CTextSearch(CDiagramObject& object) : m_object(&object) {}

    CDiagramObject& GetSearchedObject() const { return *m_object; }

private:
    virtual const CRTCharTable& GetChars() const = 0;
    /// Answers the position behind the new characters.
    virtual std::optional<int> ReplaceChars(TextRange range, std::string_view bytes) = 0;
    /// The object is the selected one by now.
    virtual void OpenEditor(CChart& chart, TextRange range) = 0;

    CObjectRef m_object;
    TextRange m_range;
};

/// Which text of an object comes next. A new cursor stands before the first.
struct SearchCursor {
    SearchScope part = SearchScope::Text;
    int field = 0;  ///< An index among the field templates.

    bool operator==(const SearchCursor&) const = default;
};

/// Hands out the texts in scope one by one, and then null: the main text, the note, the value of each field.
Ref<CTextSearch> CreateTextSearch(CDiagramObject& object, SearchScopes scope, SearchCursor& cursor);
/// The last of those steps alone.
Ref<CTextSearch> CreateFieldValueSearch(CDiagramObject& object, SearchCursor& cursor);

}  // namespace ledgrove
