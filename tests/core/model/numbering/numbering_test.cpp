// Number formats, counters and renumbering.
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/renumber.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Follows shape numbers from typed text to a renumbered chart. Parsing splits a text into a
// format, which holds the literal parts and the style of each level, and counters, one for each
// level; formatting joins the two again. The later tests give shapes such numbers, renumber them
// and read the result from their labels.
TEST(ShapeNumberTest, TypedTextGivesAFormatAndCountersThatShowItAgain) {
    const struct {
        const char* typed;
        const char* format;
        NumberCounters counters;
    } cases[] = {{"2.10", "1.1", {2, 10}}, {"007", "3", {7}}, {"1A", "1A", {1, 1}},
                 {"Apple", "Apple", {}},   {"0", "1", {0}},   {"Step 04-a)", "Step 2-a)", {4, 1}}};
    for (const auto& c : cases) {
        CShapeNumber format;
        // Parse fills the format as well as returning the counters, so it has to run before the
        // two checks below.
        EXPECT_EQ(format.Parse(c.typed), c.counters) << c.typed;
        EXPECT_EQ(format.GetText(), c.format);
        EXPECT_EQ(format.Format(c.counters), c.typed);
    }
    // A stored text without a level gets one at 0, so "Total" shows as "Total0"; typed text such
    // as "Apple" above stays as it is.
    for (const auto& [stored, shown] : {std::pair{"2. Step 12b", "2. Step 12b"}, {"Total", "Total0"}, {"", "0"}}) {
        const StoredShapeNumber number = ParseStoredShapeNumber(stored);
        EXPECT_EQ(number.format.Format(number.counters), shown);
    }
}

TEST(ShapeNumberTest, LevelsAndSegmentsAreEdited) {
    CShapeNumber format;
    format.InitLevels(3);
    EXPECT_EQ(format.GetSampleText(), "1.0.0");
    // Segment n stands before level n, and the one after the last level closes the text. With
    // three levels, segment 3 is therefore the suffix.
    format.SetSegment(0, "No. ");
    format.SetSegment(2, "");
    format.SetSegment(3, ")");
    format.SetLevelChar(1, LevelStyle::UpperCase, 1);
    format.SetLevelChar(2, LevelStyle::LowerCase, 1);
    // Letters go on after z with two places: 26 is Z and 28 is ab. Segment 2 is empty, so the two
    // levels touch.
    EXPECT_EQ(format.Format(NumberCounters{1000, 26, 28}), "No. 1000.Zab)");
    format.SetLevelCount(2);
    // Dropping the third level drops the closing bracket too. The missing second counter counts as
    // 0 and shows as the digit, although that level was set to letters.
    EXPECT_EQ(format.Format(NumberCounters{7}), "No. 7.0");
    EXPECT_EQ(format.GetDisplayStyle(), 1);
}

TEST(ShapeNumberTest, TheRecordIsCheckedWhenRead) {
    CMemFile file;
    CArchive out{file, ArchiveMode::Store};
    CShapeNumber{}.Write(out);
    // The bytes are compared one by one, so a change to the layout of the record shows up here.
    EXPECT_EQ(file.GetBytes(), (Bytes{1, '1', 1, 0, 0, 0, 0xFF, 0xFF}));

    for (const Bytes& damaged : {Bytes{1, '1', 1, 0, 1, 0, 0, 0}, Bytes{2, '1', '1', 2, 0, 1, 0, 0, 0, 0, 0},
                                 Bytes{1, '1', 0xFE, 0xFF, 0, 0}}) {
        CMemFile source{damaged};
        CArchive in{source, ArchiveMode::Load};
        EXPECT_THROW(CShapeNumber{}.Read(in), CArchiveException);
    }
}

TEST(ShapeNumberTest, TrailingZerosDoNotCount) {
    EXPECT_TRUE(CountersEqual(NumberCounters{2, 0, 0}, NumberCounters{2}));
    // A plain comparison of the two lists would call the shorter one less; here the missing level
    // equals 0.
    EXPECT_FALSE(CountersLess(NumberCounters{2}, NumberCounters{2, 0}));
    EXPECT_TRUE(CountersLess(NumberCounters{1, 2}, NumberCounters{2}));
    NumberCounters counters{5};
    // Level indices start at 0, so raising level 2 of a one-level number first fills level 1 with
    // 0.
    IncrementLevel(counters, 2);
    EXPECT_THAT(counters, ElementsAre(5, 0, 1));
}

class RenumberTest : public ChartTest {
protected:
    CShape& Add(std::string_view number, int column, int row = 0) {
        CShape& shape = AddShapeAt(column, row);
        CShapeNumber format;
        // Parsing sets the format that the next line hands to the label, so the order of the two
        // matters.
        shape.SetNumberValue(format.Parse(number));
        shape.GetNumberTextItems().SetNumberValue(format);
        return *shapes.emplace_back(&shape);
    }

    /// As the labels show them.
    std::string Numbers() const {
        // The numbers are listed in the order the shapes were added, whatever their place in the
        // chart, and a label that was not refreshed would give the old number.
        std::string text;
        for (const CShape* shape : shapes)
            text += (text.empty() ? "" : " ") + shape->GetNumberTextItem()->GetText()->GetText();
        return text;
    }

    std::vector<CShape*> shapes;
};

TEST_F(RenumberTest, ConnectionOrderFinishesTheLeftBranchFirstAndIsOneUndoStep) {
    CShape& start = Add("9", 3, 0);
    CShape& right = Add("8", 4, 1);
    CShape& left = Add("7", 1, 1);
    CShape& below = Add("6", 5, 2);
    AddLine(start, right);
    AddLine(start, left);
    AddLine(left, below);
    EXPECT_EQ(Numbers(), "9 8 7 6");
    // Start gets 3, then left and below get 4 and 5 before right gets 6. The line to right was
    // added first, so the position of the shapes decides, not the order of the lines.
    DoAutoRenumber(chart, {3}, RenumberOrder::Connections, RenumberScope::AllShapes);
    EXPECT_EQ(Numbers(), "3 6 4 5");
    // By position the columns 1, 3, 4, 5 decide: left comes first although it is a row lower than
    // start.
    DoAutoRenumber(chart, {1}, RenumberOrder::Position, RenumberScope::AllShapes);
    EXPECT_EQ(Numbers(), "2 3 1 4");
    Undo();
    EXPECT_EQ(Numbers(), "3 6 4 5");

    // This line closes a circle, so every shape now has a line leading into it. Numbering begins
    // at the leftmost shape and goes round: left 1, below 2, start 3, right 4.
    AddLine(below, start);
    DoAutoRenumber(chart, {1}, RenumberOrder::Connections, RenumberScope::AllShapes);
    EXPECT_EQ(Numbers(), "3 4 1 2");
}

TEST_F(RenumberTest, SeveralLevelsKeepTheirStructure) {
    int column = 0;
    for (const char* number : {"4", "4.5", "4.5.7", "4.5.9", "4.8", "4.8.3", "7", "7.2"})
        Add(number, column++);
    EXPECT_EQ(GetRenumberLevelCount(chart, RenumberScope::AllShapes), 1);
    // No shape is connected. Gaps close on each level under the new parent: 4 and 7 become 1 and
    // 2, and 4.5.7 and 4.5.9 become 1.1.1 and 1.1.2.
    DoAutoRenumber(chart, {1}, RenumberOrder::Connections, RenumberScope::AllShapes);
    EXPECT_EQ(Numbers(), "1 1.1 1.1.1 1.1.2 1.2 1.2.1 2 2.1");
}

TEST_F(RenumberTest, OtherShapesMoveOutOfTheWay) {
    int column = 0;
    for (const char* number : {"1", "2", "3", "5", "9"})
        Add(number, column++);
    chart.SetNextNumber({2});
    // The fourth shape takes 2, so 2 moves to 3 and 3 to 4. There the shifting ends because 4 was
    // free; 1 and 9 keep their numbers.
    GiveNextNumber(chart, *shapes[3]);
    EXPECT_EQ(Numbers(), "1 3 4 2 9");
    EXPECT_THAT(chart.GetNextNumber(), ElementsAre(3));

    chart.GetSelection().SelectOnly(*shapes[4]);
    // Only the shape with 9 is selected and gets 1. The unselected 1, 2, 3 and 4 each move up by
    // one to make room.
    DoAutoRenumber(chart, {1}, RenumberOrder::Position, RenumberScope::SelectedShapes);
    EXPECT_EQ(Numbers(), "2 4 5 3 1");
}

}  // namespace
}  // namespace ledgrove
