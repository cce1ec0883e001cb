// Tests the record labels on the lines that leave a decision.
#include "core/data/links/record_labels.h"

#include <gmock/gmock.h>

#include "core/data/links/record_choice.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/text_block.h"
#include "data_fixture.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

class RecordLabels : public test::DataFixture {
protected:
    CShape& AddDecision(std::initializer_list<const char*> records) {
        CShape& shape = AddShape();
        for (const char* name : records)
            shape.GetRecordList().Add(name, 0);
        return shape;
    }

    /// All start at the same point.
    CLine& AddExit(CShape& decision, std::string_view record) {
        // Each exit leads to a new shape 2000 further down, so no two lines of a test end at the
        // same place.
        CLine& line = AddLine(decision, AddShape({6000, m_nextY += 2000}));
        // The label is added in an edit of its own.
        Edit([&] { AddRecordLabel(line, record); });
        return line;
    }

    static std::string Label(const CLine& line) {
        // A line without a label reads as "none", which keeps it apart from a label with empty
        // text.
        return GetRecordLabel(line) ? GetRecordLabel(line)->GetText() : "none";
    }

private:
    int m_nextY = 0;
};

TEST_F(RecordLabels, ChoosingAUsedRecordSwapsTwoLabels) {
    CShape& decision = AddDecision({"Yes", "No"});
    const CLine& yes = AddExit(decision, "Yes");
    // Yes is taken by the line above, so the first unused name is No.
    CLine& no = AddExit(decision, GetFirstUnusedRecordName(decision));
    RecordMenu menu = BuildRecordMenu(*GetRecordLabel(no));
    EXPECT_TRUE(menu.items[1]->IsCurrent());
    // Yes belongs to the other line. With both records in use, this line takes it and the other
    // gets No in exchange.
    menu.items[0]->Execute();
    EXPECT_EQ(Label(yes) + Label(no), "NoYes");
    // The label sits near the start of the line, within half an inch of it.
    EXPECT_LT(GetRecordLabel(no)->GetBounds().left, no.GetFirstPoint().x + kUnitsPerInch / 2);
    Undo();
    EXPECT_EQ(Label(yes) + Label(no), "YesNo");
}

TEST_F(RecordLabels, ADuplicateMovesToAFreeRecordOrGoes) {
    CShape& decision = AddDecision({"Yes", "No"});
    const CLine& first = AddExit(decision, "Yes");
    const CLine& second = AddExit(decision, "Yes");
    // The newer line keeps Yes, and the older one moves to No because that record was free.
    EXPECT_EQ(Label(first), "No");
    CLine& third = AddExit(decision, "");
    BuildRecordMenu(third).items[0]->Execute();
    // Read this as No, none, Yes: the third line takes Yes, no record is free for the second, and
    // so its label goes.
    EXPECT_EQ(Label(first) + Label(second) + Label(third), "NononeYes");
    Undo();
    // One undo takes back both the new label and the loss of the old one.
    EXPECT_EQ(Label(first) + Label(second) + Label(third), "NoYesnone");
    Redo();
    EXPECT_EQ(Label(first) + Label(second) + Label(third), "NononeYes");
}

TEST_F(RecordLabels, TheMenuFoldsLongListsAndOmitsAPointlessOne) {
    EXPECT_EQ(BuildRecordMenu(AddExit(AddDecision({"a", "b", "c", "d"}), "")).items.size(), 4u);
    const RecordMenu menu = BuildRecordMenu(AddExit(AddDecision({"a", "b", "c", "d", "R&D"}), ""));
    // Four records fit in the menu itself. With five, three stay and the other two go into the
    // submenu.
    EXPECT_EQ(menu.items.size(), 3u);
    ASSERT_EQ(menu.submenuItems.size(), 2u);
    // A single ampersand in a menu marks the shortcut letter, so one in a record's name is
    // doubled.
    EXPECT_EQ(menu.submenuItems[1]->GetMenuText(), "Label as \"R&&D\"");
    EXPECT_TRUE(BuildRecordMenu(AddExit(AddDecision({"a"}), "a")).items.empty());
}

TEST_F(RecordLabels, TheTipOffersWhatIsFree) {
    CShape& decision = AddDecision({"Yes", "No", "Maybe"});
    const Point taken = AddExit(decision, "Yes").GetFirstPoint();
    CRecordTip tip{decision};
    std::vector<std::string> shown{tip.GetText()};
    tip.Track(taken + Point{14, 0});
    // At the point where a line already starts the tip begins empty, then goes round No, Maybe and
    // empty again. Yes is left out as used. The fourth press leaves it on No, which ApplyToLine
    // uses below.
    for (int press = 0; press < 4; ++press) {
        shown.push_back(tip.GetText());
        tip.NextRecord();
    }
    EXPECT_THAT(shown, ElementsAre("No", "", "No", "Maybe", ""));

    CLine& line = AddExit(decision, "");
    Edit([&] { tip.ApplyToLine(line); });
    EXPECT_EQ(Label(line), "No");
}

TEST_F(RecordLabels, ADeletedLineHandsItsLabelToASibling) {
    CShape& decision = AddDecision({"Yes", "No"});
    const CLine& sibling = AddExit(decision, "");
    // The sibling has no label, so it can take over the No that is deleted with this line.
    CObjectSet doomed{AddExit(decision, "No")};
    Chart().DeleteObjects(doomed);
    EXPECT_EQ(Label(sibling), "No");
    Undo();
    EXPECT_EQ(Label(sibling), "none");
}

}  // namespace
}  // namespace ledgrove
