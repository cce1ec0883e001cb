// Scripts of both engines reach the model's wrappers as the person's macros will: properties, collections, errors
// in Err and events with a cancel that the firing code sees. The engines reach a named item's default member only
// through a variable: `Items(2)` of the item itself finds no member.
#include <gmock/gmock.h>

#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_error.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

using testing::HasSubstr;

// Runs VBScript and JScript against a small collection of test items and checks both what the
// script sees and what the native items hold. The fixture makes a collection with two items and
// gives scripts the collection as Items and the first item as Item. A test runs a script, then
// compares variables through Evaluate and the native side through m_natives. Errors are read from
// Err or a caught exception, and events are tested with handlers that may cancel a rename. The
// engines differ in how a handler cancels, so each has its own test.
class ScriptedModel : public testing::Test {
protected:
    void AddScriptObjects(ScriptHost& host) {
        EXPECT_EQ(GetTestItems(m_items.Put(), &m_natives), S_OK);
        EXPECT_EQ(m_items->Add(MakeBstr("first").get(), Variant::FromInt(1), m_first.Put()), S_OK);
        ComPtr<ITestItem> second;
        EXPECT_EQ(m_items->Add(MakeBstr("second").get(), Variant::FromInt(2), second.Put()), S_OK);
        host.AddObject("Items", m_items.Get());
        host.AddObject("Item", m_first.Get());
    }

    // The collection is given the address of this member, so it is declared first and destroyed
    // after the wrappers that use it.
    NativeItems m_natives;
    ComPtr<ITestItems> m_items;
    ComPtr<ITestItem> m_first;
};

using VBScriptModel = InVBScript<ScriptedModel>;
using JScriptModel = InJScript<ScriptedModel>;

TEST_F(VBScriptModel, ReadsAndWritesPropertiesAndWalksACollection) {
    // Item is the first native item and all(2) the second, so the new name is checked at index 0
    // and the size at index 1.
    ASSERT_TRUE(
        m_host.Run("Item.Name = \"renamed\"\n"
                   "Set all = Items\n"
                   "all(2).Size = 4.5\n"
                   "Dim names\n"
                   "For Each thing In Items\n"
                   "    names = names & thing.Name & \";\"\n"
                   "Next\n"
                   "Dim found : Set found = all(\"second\")\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_natives.items[0]->name, "renamed");
    EXPECT_EQ(m_natives.items[1]->size, 4.5);
    EXPECT_EQ(Evaluate("names"), "renamed;second;");
    EXPECT_EQ(Evaluate("Items.Count"), "2");
    // Is compares object identity: finding an item by name and by position gives the same wrapper.
    EXPECT_EQ(Evaluate("CStr(found Is Items.Item(2))"), "True");
    EXPECT_EQ(Evaluate("CStr(Item.Twin Is Item)"), "True");
    // The values keep their numeric type on the way through: 1 + 2 is 3, where joined texts would
    // give 12.
    EXPECT_EQ(Evaluate("Item.Value + all(2).Value"), "3");
}

TEST_F(VBScriptModel, AVariableGivenToAMethodIsReadWhereTheEngineKeepsIt) {
    // The engine passes each variable as a reference to where it keeps it, which need not be aligned as a VARIANT.
    ASSERT_TRUE(
        m_host.Run("Dim index, value, name : index = 2 : value = 7 : name = \"third\"\n"
                   "Set all = Items\n"
                   "Set made = all.Add(name, value)\n"
                   "found = all(index).Name\n"))
        << m_host.DescribeError();
    // The name, the value and the position are all given as variables, so each has to be read
    // through its reference: the first two make a third item and the last finds the second.
    ASSERT_EQ(m_natives.items.size(), 3u);
    EXPECT_EQ(m_natives.items[2]->name, "third");
    EXPECT_EQ(m_natives.items[2]->value.ToText(), "7");
    EXPECT_EQ(Evaluate("found"), "second");
}

TEST_F(VBScriptModel, SeesAnErrorsNumberAndTextInErr) {
    // Err keeps its last error until it is cleared, so without the Clear calls a later statement
    // that wrongly succeeded would still show the earlier number.
    ASSERT_TRUE(
        m_host.Run("On Error Resume Next\n"
                   "Item.Size = -1\n"
                   "sizeNumber = Err.Number : sizeText = Err.Description : Err.Clear\n"
                   "Set missing = Items.Item(7)\n"
                   "itemNumber = Err.Number : itemText = Err.Description : Err.Clear\n"
                   "width = 0 : Item.Measure 0, width\n"
                   "argumentNumber = Err.Number\n"
                   "argumentText = Err.Description\n"))
        << m_host.DescribeError();
    // Hex writes a negative Long as its eight digits, so the number needs no correction here.
    EXPECT_EQ(Evaluate("Hex(sizeNumber)"), "8005062A");
    EXPECT_EQ(Evaluate("sizeText"), "The number cannot be negative.");
    EXPECT_EQ(Evaluate("Hex(itemNumber)"), "80050600");
    EXPECT_EQ(Evaluate("itemText"), "The item is not in the collection.");
    EXPECT_EQ(Evaluate("Hex(argumentNumber)"), "80050608");
    // The text names the position of the refused argument, counted from 1: the 0 given first to
    // Measure.
    EXPECT_EQ(Evaluate("argumentText"), "Argument 1 is not valid.");
    // The refused -1 was not stored; the size is what it was before the script ran.
    EXPECT_EQ(m_natives.items[0]->size, 1);
}

TEST_F(VBScriptModel, ACancelThatTheFiringCodeSees) {
    m_host.BindEvents("Item");
    // The handler has Cancel by reference, and VBScript writes True back through it, where the
    // code that renames can read it.
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Item_OnRename(NewName, Cancel)\n"
                   "    heard = heard & NewName & \";\"\n"
                   "    If NewName = \"refused\" Then Cancel = True\n"
                   "End Sub\n"))
        << m_host.DescribeError();
    // A cancelled rename is not an error: the script runs to its end and the name simply stays as
    // it was.
    EXPECT_TRUE(m_host.Run("Item.Name = \"refused\"")) << m_host.DescribeError();
    EXPECT_EQ(m_natives.items[0]->name, "first");
    EXPECT_TRUE(m_host.Run("Item.Name = \"taken\"")) << m_host.DescribeError();
    EXPECT_EQ(m_natives.items[0]->name, "taken");
    // The handler hears both attempts, the refused one as well, since it is asked before the name
    // changes.
    EXPECT_EQ(Evaluate("heard"), "refused;taken;");
}

TEST_F(VBScriptModel, AWrapperOfADeletedObjectFailsCleanly) {
    ASSERT_TRUE(m_host.Run("Set kept = Items.Item(2)")) << m_host.DescribeError();
    // Removes the native item while the script's variable still holds its wrapper.
    m_natives.items.pop_back();
    ASSERT_TRUE(
        m_host.Run("On Error Resume Next\n"
                   "name = kept.Name\n"
                   "goneNumber = Err.Number : Err.Clear\n"
                   "kept.Name = \"late\"\n"
                   "setNumber = Err.Number\n"
                   "Set kept = Nothing\n"))
        << m_host.DescribeError();
    // This is E_UNEXPECTED. Reading and writing both fail with it, and Err is cleared between
    // them, so the second number comes from the write itself.
    EXPECT_EQ(Evaluate("Hex(goneNumber)"), "8000FFFF");
    EXPECT_EQ(Evaluate("Hex(setNumber)"), "8000FFFF");
}

TEST_F(JScriptModel, ReadsAndWritesPropertiesAndWalksACollection) {
    // Items.Item(2) names the method, so unlike a call on the default member it needs no variable
    // first.
    ASSERT_TRUE(
        m_host.Run("Item.Name = 'renamed';\n"
                   "Items.Item(2).Visible = false;\n"
                   "var names = '';\n"
                   "for (var each = new Enumerator(Items); !each.atEnd(); each.moveNext())\n"
                   "    names += each.item().Name + ';';\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_natives.items[0]->name, "renamed");
    EXPECT_FALSE(m_natives.items[1]->visible);
    EXPECT_EQ(Evaluate("names"), "renamed;second;");
    // The count of 2 and the second item's value of 2 are added as numbers.
    EXPECT_EQ(Evaluate("var all = Items; Items.Count + all('second').Value"), "4");
}

TEST_F(JScriptModel, SeesAnErrorsNumberAndText) {
    ASSERT_TRUE(
        m_host.Run("var number = 0, text = '';\n"
                   "try { Item.Size = -2; } catch (e) { number = e.number; text = e.description; }\n"))
        << m_host.DescribeError();
    // The same error as in VBScript, in small letters because toString(16) writes them so, while
    // Hex writes capitals.
    EXPECT_EQ(Evaluate("(number + 0x100000000).toString(16)"), "8005062a");
    EXPECT_EQ(Evaluate("text"), "The number cannot be negative.");
}

TEST_F(JScriptModel, CancelsThroughTheEventArgumentObject) {
    m_host.BindEvents("Item");
    // Setting the handler's own cancel parameter would change only a local copy, so it sets Cancel
    // on the EventInfo object of the collection instead.
    ASSERT_TRUE(
        m_host.Run("var heard = '';\n"
                   "function Item_OnRename(newName, cancel) {\n"
                   "    heard += newName + ';';\n"
                   "    if (newName == 'refused') Items.EventInfo.Cancel = true;\n"
                   "}\n"))
        << m_host.DescribeError();
    // The event is fired directly through the item's events interface, so the test can look at
    // both ways of cancelling: the scope and the reference.
    const auto events = m_first.As<ITestItemEvents>();
    ASSERT_TRUE(events);
    for (const char* name : {"refused", "taken"}) {
        // Each round opens a new firing, which ends with the round, so the cancel of "refused"
        // does not carry over to "taken".
        const ScopedOmEvent firing;
        VARIANT_BOOL cancel = VARIANT_FALSE;
        EXPECT_EQ(events->OnRename(MakeBstr(name).get(), &cancel), S_OK);
        EXPECT_EQ(firing.IsCancelled(), std::string_view{name} == "refused") << name;
        EXPECT_EQ(cancel, VARIANT_FALSE);  // JScript writes nothing back through a reference
    }
    EXPECT_EQ(Evaluate("heard"), "refused;taken;");
    // Outside a firing there is no argument object.
    ASSERT_TRUE(
        m_host.Run("var outside = 0; try { Items.EventInfo.Cancel = true; } catch (e) { outside = e.number; }"));
    // The last firing ended with the loop, so reaching for EventInfo raises an error instead of
    // setting a cancel that no one would read.
    EXPECT_EQ(Evaluate("(outside + 0x100000000).toString(16)"), "8005065a");
}

}  // namespace
}  // namespace ledgrove::test
