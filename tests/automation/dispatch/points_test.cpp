// Points and point lists as scripts build and read them.
#include <gtest/gtest.h>

#include "automation/dispatch/points.h"
#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// Builds two point lists, hands them to the script as List and Other, and checks what scripts
// read, add and remove. Scripts work in the user's unit, where 1440 logical units make 1, while
// the list read back in C++ holds logical units. Each test starts with fresh lists of three points
// and none.
class PointsScriptTest : public ObjectScriptTest {
protected:
    PointsScriptTest() {
        const Point three[] = {{1440, 2880}, {720, 0}, {0, 1440}};
        host.AddObject("List", MakePointsDispatch(three).Get());
        host.AddObject("Other", MakePointsDispatch({}).Get());
    }
};

TEST_P(PointsScriptTest, AListTurnsLogicalPointsIntoTheUsersUnitAndBack) {
    EXPECT_EQ(Evaluate("List.Count"), "3");
    EXPECT_EQ(Evaluate("List.Item(1).X & \",\" & List.Item(1).Y", "List.Item(1).X + ',' + List.Item(1).Y"), "1,2");
    EXPECT_EQ(Evaluate("List.Item(2).X"), "0.5");
    EXPECT_EQ(Evaluate("List.Add(2, 0.25).Y"), "0.25");
    Run("List.Item(4).X = 3");
    std::vector<Point> read;
    // Reads the whole list back in logical units. The added point was (2, 0.25) and its X was then
    // set to 3 through Item(4), giving 4320 and 360, so an item writes through to its list.
    ReadPointsDispatch(host.Evaluate("List")->pdispVal, read);
    EXPECT_EQ(read, (std::vector<Point>{{1440, 2880}, {720, 0}, {0, 1440}, {3 * 1440, 360}}));
    EXPECT_EQ(Evaluate("List.Curve"), "0");
    Run("List.Curve = True", "List.Curve = true");
    EXPECT_EQ(Evaluate("List.Curve"), "-1");
    EXPECT_EQ(Evaluate("List.Item(99).Valid"), "0");
    EXPECT_EQ(Evaluate("List.Item(99).Deleted"), "-1");
    EXPECT_EQ(Evaluate("List.Add(1000000, 1)"), "") << "beyond the drawing";
    // Three points plus the one accepted; the refused Add left nothing behind.
    EXPECT_EQ(Evaluate("List.Count"), "4");
}

TEST_P(PointsScriptTest, RemoveTakesAPositionOrThePointItselfAndInvalidatesIt) {
    // A variable goes by value, in parentheses: Wine's VBScript hands some over by reference at an address that the
    // checked build refuses to read.
    Run(Pick("Set kept = List.Item(1)", "var kept = List.Item(1)"));
    EXPECT_EQ(Evaluate("List.Remove(0)"), "0");
    EXPECT_EQ(Evaluate("List.Remove(1)"), "-1");
    // The script joins the text itself, so the booleans appear as the language's own words instead
    // of -1 and 0.
    EXPECT_EQ(Evaluate("kept.Valid & \",\" & kept.Deleted", "kept.Valid + ',' + kept.Deleted"),
              Pick("False,True", "false,true"));
    EXPECT_EQ(Evaluate("List.Count"), "2");
    EXPECT_EQ(Evaluate("List.Remove((kept))"), "0") << "no longer in the list";

    Run(Pick("Set stranger = Other.Add(1, 1)", "var stranger = Other.Add(1, 1)"));
    EXPECT_EQ(Evaluate("List.Remove((stranger))"), "0");
    // A refused removal leaves the other list's point valid.
    EXPECT_EQ(Evaluate("stranger.Valid"), "-1");
    Run(Pick("Set last = List.Item(2)", "var last = List.Item(2)"));
    EXPECT_EQ(Evaluate("List.Remove((last))"), "-1");

    Run(Pick("Set survivor = List.Item(1)", "var survivor = List.Item(1)"));
    EXPECT_EQ(Evaluate("List.RemoveAll()"), "-1");
    EXPECT_EQ(Evaluate("List.Count"), "0");
    // RemoveAll empties the list but leaves held points valid, unlike Remove.
    EXPECT_EQ(Evaluate("survivor.Valid"), "-1");
}

LEDGROVE_OBJECT_ENGINES(PointsScriptTest);

}  // namespace
}  // namespace ledgrove
