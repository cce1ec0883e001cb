// Scanning for words and patterns, the texts that an object hands out, and find and replace over a chart.
#include "core/data/fields/field_access.h"
#include "core/model/selection/selection.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "core/text/search/find_replace.h"
#include "resources/text_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Scans plain character tables for words and patterns, then runs find and replace over the shapes
// of a chart. SearchTest is itself the view port, so what the finder tells the views lands in
// heard, while its messages land in user. Press sends one request to a finder that keeps its
// search between presses, and Shown reads the outcome from the active text editor, where a match
// appears as the selection. Tests that call ReplaceAllText work on the document without the
// finder.
TEST(TextScanTest, WordsEndWhereTheirSeparatorsSay) {
    const struct {
        std::string_view text;
        WordOptions options;
        std::string_view words;
    } kCases[] = {
        {"(well-known)", WordOption::StripPunctuation, "well-known|"},
        {"(well-known)", {}, "(well-known)|"},
        {"foo--bar", WordOption::StripPunctuation, "foo-|-bar|"},
        {"hy-\rphen\rnext", {}, "hy-phen|next|"},
        {"e.g.", WordOption::EndAtFullStop, "e|g|"},
        {"e.g. a..b", {}, "e.g.|a.|b|"},
        {" a/b\tc\x97"
         "d\x85"
         "e",
         {},
         "a|b|c|d\x85|e|"},
        {"abcdefghijklmnopqr", {}, "abcdefghijklmnop|qr|"},
    };
    for (const auto& [text, options, expected] : kCases) {
        const CRTCharTable chars{MakeChars(text, 0)};
        std::string words;
        // Each scan starts where the range of the last word ended, beginning at 0, and an empty
        // word means that the text is used up.
        for (ScannedWord word; !(word = ScanWord(chars, word.range.end, 16, options)).text.empty();) {
            words += word.text + "|";
        }
        EXPECT_EQ(words, expected);
    }
}

TEST(TextScanTest, PatternsHeedCaseAndWholeWordsOnlyWhenAsked) {
    const CRTCharTable chars{MakeChars("Concat cats, Cat\rcat \xC9t\xE9", 0)};
    // The match may lie inside a word: these are the last three letters of "Concat".
    EXPECT_EQ(FindPattern(chars, 0, "CAT", {}), (TextRange{3, 6}));
    EXPECT_EQ(FindPattern(chars, 4, "Cat", FindOption::MatchCase), (TextRange{13, 16}));
    // Passes over "Concat" at 3 and "cats" at 7, which hold the letters but go on before or behind
    // them.
    EXPECT_EQ(FindPattern(chars, 0, "cat", FindOption::WholeWord), (TextRange{13, 16}));
    // The blank in the pattern matches the paragraph end at 16.
    EXPECT_EQ(FindPattern(chars, 0, "Cat cat", FindOption::MatchCase), (TextRange{13, 20}));
    // Case is ignored for accented letters of the code page too, not just for A to Z.
    EXPECT_EQ(FindPattern(chars, 0, "\xE9T\xC9", {}), (TextRange{21, 24}));
    EXPECT_FALSE(FindPattern(chars, 13, "cat cat", {}));
    // An empty pattern finds nothing, rather than an empty range at every position.
    EXPECT_FALSE(FindPattern(chars, 0, "", {}));
}

class SearchTest : public ChartTest, private ViewPort {
protected:
    // The active editor is not a member of the fixture, so it has to be closed while the chart,
    // the finder and the view port still exist.
    ~SearchTest() override { EndTextEdit(); }

    int Press(FindAction action, std::string findText, std::string replacement = {}) {
        return finder.DoFindReplace(&document, action, {std::move(findText), std::move(replacement)});
    }

    /// The text in the editor, with brackets around its selection.
    static std::string Shown() {
        const CRichText* text = GetActiveTextEditor();
        if (!text) {
            return {};
        }
        const TextRange range = text->GetSelection();
        // The closing bracket goes in first, because the opening one would shift the end by one.
        return text->GetText().insert(std::size_t(range.end), "]").insert(std::size_t(range.first), "[");
    }

    // Editing begins on whatever the chart has selected, so the shape is selected first. A failed
    // assertion leaves only this helper, not the test that called it.
    void OpenEditor(CShape& shape, TextRange selection) {
        chart.GetSelection().SelectOnly(shape);
        ASSERT_TRUE(BeginTextEdit(chart));
        GetActiveTextEditor()->SetSelection(selection.first, selection.end);
    }

    static void AddNote(CShape& shape, std::string_view bytes) {
        // The note starts as a copy of the shape's own text, and SetText then replaces the words.
        std::unique_ptr<CRichText> note = shape.GetTextArea(0)->Clone();
        note->SetText(bytes);
        shape.SetNote(std::move(note));
    }

    // The template belongs to the chart and the value to the shape, so other shapes get no value
    // here.
    FieldId AddField(CShape& shape, std::string name, FieldType type, std::string_view value) {
        const FieldId id = AddFieldTemplate(chart.GetFieldTemplates(), {.name = std::move(name), .type = type});
        EXPECT_TRUE(CFieldAccess{chart}.SetValue(shape, id, value));
        return id;
    }

    ResourceId LastMessage() const { return user.messages.empty() ? 0 : user.messages.back().id; }

    CFindReplace finder;
    ScriptedUser user;

    /// A hint that the views heard, with what the selection held as they heard it.
    struct HeardHint {
        ViewHint hint;
        // Must be taken down during the call, as the selection may have moved on by the time a
        // test looks.
        const CDiagramObject* selected;
    };
    std::vector<HeardHint> heard;

private:
    CChart* GetActiveChart() override { return &chart; }
    void UpdateViews(CChart& updated, ViewHint hint) override {
        heard.push_back({hint, updated.GetSelection().GetFirstObject()});
    }

    // Declared last, so the port is withdrawn before the list that UpdateViews fills is destroyed.
    ScopedPort<ViewPort> m_views{*this};
};

TEST_F(SearchTest, AnObjectHandsOutItsTextThenItsNoteThenItsFields) {
    CShape& shape = AddShapeAt(0, 0, "main");
    AddNote(shape, "note");
    AddField(shape, "A", FieldType::Text, "first");
    AddField(shape, "B", FieldType::Text, "second");
    const auto firstWords = [&](SearchScopes scope) {
        std::vector<std::string> words;
        SearchCursor cursor;
        // The cursor remembers which text comes next; a null result says that no more are left in
        // the scope.
        while (const Ref<CTextSearch> text = CreateTextSearch(shape, scope, cursor)) {
            words.push_back(text->NextWord(20));
        }
        return words;
    };
    EXPECT_THAT(firstWords(kSearchEverything), ElementsAre("main", "note", "first", "second"));
    EXPECT_THAT(firstWords(SearchScope::Notes), ElementsAre("note"));
    EXPECT_THAT(firstWords(SearchScope::Fields), ElementsAre("first", "second"));
}

TEST_F(SearchTest, AReplacementFollowsTheCaseOfItsMatch) {
    // "dog" takes the capital of "Cat" unless MatchCase is set. A request that changes nothing but
    // case is taken literally, or "Hello" would never become "hello". In "banana" the search goes
    // on behind each inserted "aa", so it ends after three, and an empty search text replaces
    // nothing.
    const struct {
        std::string_view text;
        FindRequest request;
        int count;
        std::string_view result;
    } kCases[] = {
        {"Cat cat", {"cat", "dog"}, 2, "Dog dog"},
        {"Cat cat", {"Cat", "dog", FindOption::MatchCase}, 1, "dog cat"},
        {"Hello hello", {"Hello", "hello"}, 2, "hello hello"},
        {"banana", {"a", "aa"}, 3, "baanaanaa"},
        {"a banana", {"a", "", FindOption::WholeWord}, 1, " banana"},
        {"text", {"", "x"}, 0, "text"},
    };
    CShape& shape = AddShapeAt(0, 0, "x");
    for (const auto& [text, request, count, result] : kCases) {
        shape.SetText(0, text, false);
        EXPECT_EQ(ReplaceAllText(document, request), count);
        EXPECT_EQ(shape.GetText(), result);
    }
}

TEST_F(SearchTest, ReplacingThroughADocumentFitsTextBlocksAndCanBeUndone) {
    // This shape lies in another chart, so the count of 3 shows that the whole document is
    // searched.
    CShape& other = AddShape(document.AddChart("Other"), {0, 0, 1440, 720}, "cat");
    CTextBlock& block = AddTextBlock(chart, {2000, 2000}, "cat cat");
    const int width = block.GetBounds().Width();
    EXPECT_EQ(ReplaceAllText(document, {"cat", "caterpillar"}), 3);
    EXPECT_EQ(other.GetText(), "caterpillar");
    EXPECT_GT(block.GetBounds().Width(), 2 * width);

    // The second step is tried only if the first succeeds; after both, the two objects have their
    // old texts.
    ASSERT_TRUE(Undo() && Undo());
    EXPECT_EQ(other.GetText() + "," + block.GetText(), "cat,cat cat");
    EXPECT_NEAR(block.GetBounds().Width(), width, 1);
}

TEST_F(SearchTest, FindStartsBehindTheSelectionAndGoesOnceAroundInReadingOrder) {
    AddShapeAt(0, 1, "last x");
    CShape& middle = AddShapeAt(1, 0, "x x x");
    AddShapeAt(0, 0, "first x");
    // The selection covers the blank at 1 and the x at 2, so the search begins at 3 and finds the
    // x at 4 first. The shapes were added out of reading order, so the order of creation cannot
    // pass for it. The x at 2 comes last, when the search has gone around.
    OpenEditor(middle, {1, 3});
    for (const char* expected : {"x x [x]", "last [x]", "first [x]", "[x] x x", "x [x] x", ""}) {
        EXPECT_TRUE(user.messages.empty());
        Press(FindAction::FindNext, "x");
        EXPECT_EQ(Shown(), expected);
    }
    EXPECT_EQ(LastMessage(), IDS_SEARCH_FINISHED);
    EXPECT_FALSE(finder.IsInProgress());
}

TEST_F(SearchTest, ReplaceTakesAMatchingSelectionAndNeverReplacesItsOwnText) {
    CShape& shape = AddShapeAt(0, 0, "a a a");
    OpenEditor(shape, {2, 3});
    // The first press replaces the selected "a" at 2 and selects the next one at 5. The second
    // goes around to the start, and the third finds only inserted text, so it ends the search and
    // closes the editor.
    for (const char* expected : {"a aa [a]", "[a] aa aa", ""}) {
        EXPECT_EQ(Press(FindAction::Replace, "a", "aa"), 1);
        EXPECT_EQ(Shown(), expected);
    }
    EXPECT_EQ(shape.GetText(), "aa aa aa");
}

TEST_F(SearchTest, ReplaceAllIsOneStepAndReportsItsCount) {
    CShape& shape = AddShapeAt(0, 0, "cat");
    AddNote(shape, "a cat");
    const FieldId field = AddField(shape, "Pet", FieldType::Text, "Cat");
    finder.SetScope(kSearchEverything);
    // Leaves an editor open on a match, so ReplaceAll has to cope with an edit under way.
    Press(FindAction::FindNext, "cat");
    EXPECT_EQ(Press(FindAction::ReplaceAll, "cat", "dog"), 3);
    EXPECT_EQ(user.messages.back().text, "3 replacements were made.");
    const auto texts = [&] {
        return shape.GetText() + "," + shape.GetNote()->GetText() + "," + *CFieldAccess::GetValueText(shape, field);
    };
    EXPECT_EQ(texts(), "dog,a dog,Dog");
    // A single step brings back the text, the note and the field.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(texts(), "cat,a cat,Cat");

    finder.SetScope(SearchScope::Notes);
    Press(FindAction::ReplaceAll, "cat", "dog");
    EXPECT_EQ(LastMessage(), IDS_REPLACED_ONCE);
    // Nothing is left to replace, and the message names the scope that was searched.
    Press(FindAction::ReplaceAll, "cat", "dog");
    EXPECT_EQ(LastMessage(), IDS_NOT_FOUND_IN_NOTES);
    finder.SetScope(SearchScope::Text);
    finder.DoFindReplace(nullptr, FindAction::FindNext, {"cat"});
    EXPECT_EQ(LastMessage(), IDS_NOT_FOUND_IN_TEXTS);
}

TEST_F(SearchTest, AReplacementThatBreaksAFieldsTypeIsRefused) {
    CShape& shape = AddShapeAt(0, 0, "x");
    const FieldId field = AddField(shape, "Count", FieldType::NumberWhole, "12");
    const std::optional<std::string> before = CFieldAccess::GetValueText(shape, field);
    finder.SetScope(SearchScope::Fields);
    // "12" would become "one2", which is no whole number. The field keeps its value, nothing is
    // counted, and the shape is selected to show where the refusal arose.
    EXPECT_EQ(Press(FindAction::ReplaceAll, "1", "one"), 0);
    EXPECT_EQ(CFieldAccess::GetValueText(shape, field), before);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(LastMessage(), ToUnderlying(FieldParseError::Number));
    EXPECT_TRUE(shape.IsSelected());
}

TEST_F(SearchTest, TheViewsTakeTheHandlesOfTheSelectionAwayBeforeAMatchElsewhereIsSelected) {
    CShape& before = AddShapeAt(0, 0, "none");
    CShape& match = AddShapeAt(1, 0, "match");
    chart.GetSelection().SelectOnly(before);
    Press(FindAction::FindNext, "at");
    EXPECT_EQ(Shown(), "m[at]ch");
    const auto hint = [&](ViewHint wanted) {
        // Takes the first hint of the wanted kind. The result may be the end of the list, so each
        // use is preceded by an assertion.
        return std::ranges::find_if(heard, [&](const HeardHint& seen) { return seen.hint == wanted; });
    };
    ASSERT_NE(hint(ViewHint::BeforeChange), heard.end());
    // Had the selection moved before this hint, the views would clear the handles of the match and
    // leave those of the old shape on the screen.
    EXPECT_EQ(hint(ViewHint::BeforeChange)->selected, &before) << "the handles to take away are those it shows";
    ASSERT_NE(hint(ViewHint::AfterChange), heard.end());
    EXPECT_EQ(hint(ViewHint::AfterChange)->selected, &match);
}

TEST_F(SearchTest, AMatchIsShownOnItsLayerAndInsideItsGroup) {
    CShape& first = AddShapeAt(0, 0, "none");
    CShape& second = AddShapeAt(1, 0, "match");
    // The match is now a member of a group, so looking at the chart's outermost objects alone
    // would miss it.
    AddGroup(chart, SetOf({&first, &second}));
    chart.AddLayer();
    Press(FindAction::FindNext, "at");
    EXPECT_EQ(chart.GetCurrentLayerIndex(), second.GetLayerIndex());
    EXPECT_EQ(Shown(), "m[at]ch");

    // A new scope drops the search under way.
    finder.SetScope(SearchScope::Notes);
    EXPECT_FALSE(finder.IsInProgress());
}

}  // namespace
}  // namespace ledgrove
