// The dispatch model as scripts see it, through the system's VBScript and JScript engines.
#include <gtest/gtest.h>

#include "support/automation/script_host.h"
#include "test_classes.h"

namespace ledgrove {
namespace {

using test::CAutoTestItem;
using test::CAutoTestItems;
using test::ScriptHost;
using test::ScriptLanguage;

// The model holds Box with size 1440 and Circle with 720. Item wraps the first and Items the whole
// collection, so each test can act from the script and check the model, or act on the wrapper in
// C++ and check what the script saw.
class DispatchScriptTest : public testing::TestWithParam<ScriptLanguage> {
protected:
    DispatchScriptTest() {
        host.AddObject("Item", item->GetDispatch());
        host.AddObject("Items", items->GetDispatch());
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    /// The text in the engine's language.
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }
    // For expressions the two languages write differently, mostly because texts are joined with &
    // in one and + in the other.
    std::string Evaluate(const char* vbscript, const char* jscript) {
        return host.ValueOrError(Pick(vbscript, jscript));
    }

    // The order of these members matters: the wrappers refer to the model, and the host, destroyed
    // first, refers to the wrappers.
    test::TestModel model;
    test::TestModelItem& box = model.Add("Box", 1440);
    test::TestModelItem& circle = model.Add("Circle", 720);
    Ref<CAutoTestItem> item = CAutoTestItem::Of(box);
    Ref<CAutoTestItems> items = MakeRef<CAutoTestItems>(model);
    ScriptHost host{GetParam()};
};

TEST_P(DispatchScriptTest, AScriptReadsAndWritesPropertiesAndCallsMethods) {
    ASSERT_TRUE(host.Run(Pick("Item.Size = Item.Size + 60\nItem.Name = \"Crate\"\n",
                              "Item.Size = Item.Size + 60;\nItem.Name = 'Crate';\n")))
        << host.DescribeError();
    EXPECT_EQ(box.size, 1500);
    EXPECT_EQ(box.name, "Crate");
    // The width is the size in inches: 1500 / 1440, shown with fifteen digits.
    EXPECT_EQ(Evaluate("Item.Width", "Item.Width"), "1.04166666666667");
    // The second argument is the reason, which the wrapper keeps; a later test leaves it out.
    EXPECT_EQ(Evaluate("Item.Rename(\"Chest\", \"asked\")", "Item.Rename('Chest', 'asked')"), "-1");
    EXPECT_EQ(item->lastReason, "asked");
    // Items are found by number, counted from 1, or by name. The name is the one just given, so
    // the lookup sees the renaming.
    EXPECT_EQ(Evaluate("Items.Item(2).Name & \"/\" & Items.Item(\"Chest\").Size",
                       "Items.Item(2).Name + '/' + Items.Item('Chest').Size"),
              "Circle/1500");
    EXPECT_EQ(Evaluate("Items.Count", "Items.Count"), "2");
    EXPECT_EQ(Evaluate("Items", "Items + ''"), "2") << "a collection's default value is its count";
    EXPECT_EQ(Evaluate("Items.Add(\"Star\").Name", "Items.Add('Star').Name"), "Star");
    EXPECT_EQ(model.items.size(), 3u);
}

// For Each and JScript's Enumerator both ask the collection for its enumerator. The loop sits in a
// function, so its text comes back as the result of a call and not through a global variable.
TEST_P(DispatchScriptTest, ForEachWalksACollection) {
    ASSERT_TRUE(
        host.Run(Pick("Function Names()\n"
                      "  For Each i In Items\n    Names = Names & i.Name & \";\"\n  Next\n"
                      "End Function\n",
                      "function Names() {\n  var names = '';\n"
                      "  for (var e = new Enumerator(Items); !e.atEnd(); e.moveNext())\n"
                      "    names += e.item().Name + ';';\n  return names;\n}\n")))
        << host.DescribeError();
    const std::optional<Variant> names = host.Call("Names");
    ASSERT_TRUE(names) << host.DescribeError();
    EXPECT_EQ(names->ToText(), "Box;Circle;");
}

// The error is looked at twice: first as the script catches it, then as the host receives it when
// nothing catches it. JScript's number also carries high bits, so only the low sixteen are
// compared.
TEST_P(DispatchScriptTest, AReadOnlyPropertyRaisesAnErrorWithItsNumberAndText) {
    ASSERT_TRUE(
        host.Run(Pick("Function TrySet()\n  On Error Resume Next\n  Item.Valid = False\n"
                      "  TrySet = Err.Number & \": \" & Err.Description\nEnd Function\n",
                      "function TrySet() {\n  try { Item.Valid = false; } catch (e) {\n"
                      "    return (e.number & 0xFFFF) + ': ' + e.description;\n  }\n}\n")))
        << host.DescribeError();
    const std::optional<Variant> caught = host.Call("TrySet");
    ASSERT_TRUE(caught) << host.DescribeError();
    EXPECT_EQ(caught->ToText(), "383: This property is read-only and cannot be set.");
    // The refused write left the property as it was.
    EXPECT_EQ(Evaluate("Item.Valid", "Item.Valid"), "-1");

    // Uncaught, the error reaches the host with its place.
    EXPECT_FALSE(host.Run(Pick("x = 1\nItem.Changes = 4\n", "var x = 1;\nItem.Changes = 4;\n")));
    ASSERT_TRUE(host.Error());
    EXPECT_EQ(host.Error()->code & 0xFFFF, 383) << host.DescribeError();
    // The first line runs without an error, so the 2 shows that lines are counted from 1 and that
    // the failing one is named.
    EXPECT_EQ(host.Error()->line, 2u);
}

// The handlers are ordinary procedures named after the item and its event. The change event hands
// over a holder whose Value the script sets, which works in both languages; the rename event hands
// over a plain flag by reference.
TEST_P(DispatchScriptTest, AnEventReachesItsProcedureWhoseCancelTheFiringCodeSees) {
    ASSERT_TRUE(
        host.Run(Pick("Dim seen\n"
                      "Sub Item_OnChange(size, cancel)\n  seen = seen & size & \" \"\n"
                      "  cancel.Value = size > 2000\nEnd Sub\n"
                      "Sub Item_OnRename(name, cancel)\n  cancel = (name = \"Refused\")\nEnd Sub\n",
                      "var seen = '';\n"
                      "function Item_OnChange(size, cancel) {\n  seen += size + ' ';\n"
                      "  cancel.Value = size > 2000;\n}\n"
                      "function Item_OnRename(name, cancel) { cancel = name == 'Refused'; }\n")))
        << host.DescribeError();
    // Done after the script has run, when the procedures to bind to exist.
    host.BindEvents("Item");

    EXPECT_TRUE(item->Change(1800));
    EXPECT_EQ(box.size, 1800);
    // 2500 is over the handler's limit of 2000, so Change answers False and the size stays at
    // 1800.
    EXPECT_FALSE(item->Change(2500)) << "the handler cancelled through the value holder";
    EXPECT_EQ(box.size, 1800);
    // The comparison in the script gives a boolean, and it must come back as one and not as a
    // number or a text.
    EXPECT_EQ(item->lastAnswer.vt, VT_BOOL);
    // The cancelled change is listed as well: the event fires before the new size is taken.
    EXPECT_EQ(Evaluate("seen", "seen"), "1800 2500 ");
    // Fired by a call from the script itself.
    EXPECT_EQ(Evaluate("Item.Change(3000)", "Item.Change(3000)"), "0");
    // Only the change to 1800 counts. 2500 and 3000 were cancelled.
    EXPECT_EQ(Evaluate("Item.Changes", "Item.Changes"), "1");

    // A flag by reference: VBScript writes it back; JScript never writes a parameter back.
    EXPECT_EQ(item->Rename("Refused", Variant{}), !IsVBScript());
    EXPECT_TRUE(item->Rename("Taken", Variant{}));
    EXPECT_EQ(box.name, "Taken");
}

// One site goes through its whole life here: a script is parsed, run and heard, replaced by
// another, then fails to parse, and is closed at last. The two limits, over 2000 and under 1000,
// tell which script is listening.
TEST_P(DispatchScriptTest, AnEventScriptParsedAsItsOwnersCodeHandlesTheOwnersEventsInEitherForm) {
    const Ref<CScriptSite> site = MakeRef<CScriptSite>(GetScriptEngineClass(GetParam()));
    // JScript's own form binds through the item's IBindEventHandler; the by-name form works in both.
    ASSERT_TRUE(
        site->ParseScript("Object7", item->GetDispatch(),
                          Pick("Sub Object7_OnChange(size, cancel)\n  cancel.Value = size > 2000\nEnd Sub\n",
                               "function Object7::OnChange(size, cancel) {\n  cancel.Value = size > 2000;\n}\n")))
        << (site->GetError() ? site->GetError()->Describe() : "");
    // The script is run before the first event is fired at it.
    ASSERT_TRUE(site->Run());
    EXPECT_TRUE(item->Change(1800));
    EXPECT_FALSE(item->Change(2500));
    EXPECT_EQ(box.size, 1800);

    // Parsing a connected script again starts a new engine: the old handlers hear nothing more.
    ASSERT_TRUE(site->ParseScript("Object7", item->GetDispatch(),
                                  Pick("Sub Object7_OnChange(size, cancel)\n  cancel.Value = size < 1000\nEnd Sub\n",
                                       "function Object7_OnChange(size, cancel) { cancel.Value = size < 1000; }\n")));
    ASSERT_TRUE(site->Run());
    // The first script would have refused 2500, so its handler is gone. The new one refuses 500.
    EXPECT_TRUE(item->Change(2500));
    EXPECT_FALSE(item->Change(500));

    // A syntax error is placed from 1, with the line from the host's copy.
    EXPECT_FALSE(site->ParseScript(
        "Object7", item->GetDispatch(),
        Pick("Sub Object7_OnChange(size, cancel)\n  If Then\n", "function Object7_OnChange() {\n  if (;\n")));
    ASSERT_TRUE(site->GetError());
    EXPECT_EQ(site->GetError()->line, 2u) << site->GetError()->Describe();
    EXPECT_GE(site->GetError()->column, 1);
    EXPECT_EQ(site->GetError()->sourceLine, Pick("  If Then", "  if (;"));
    // Until its report takes it, the error outlives calls that succeed; the next failure replaces it.
    ASSERT_TRUE(site->ParseText(Pick("x = 1\n", "var x = 1;\n"), 0));
    ASSERT_TRUE(site->GetError()) << "a parse that succeeds keeps the error nobody has reported";
    EXPECT_EQ(site->GetError()->sourceLine, Pick("  If Then", "  if (;"));
    // The new failure takes the place of the unreported one and counts its line within its own
    // text.
    EXPECT_FALSE(site->ParseText(Pick("x = (\n", "x = (;\n"), 0));
    ASSERT_TRUE(site->GetError());
    EXPECT_EQ(site->GetError()->line, 1u) << site->GetError()->Describe();
    site->CloseEngine();
    // 100 is under the limit of 1000 set by the last script that handled events, and still nothing
    // cancels it.
    EXPECT_TRUE(item->Change(100)) << "a closed engine handles nothing";
}

// The handler fails by writing a read-only property. The firing code gets no exception and no
// cancel, and the host keeps the error with its line.
TEST_P(DispatchScriptTest, AHandlersErrorReachesTheHostWithItsPlaceAndTheFiringGoesOn) {
    ASSERT_TRUE(host.Run(Pick("Sub Item_OnChange(size, cancel)\n  Item.Valid = size\nEnd Sub\n",
                              "function Item_OnChange(size, cancel) {\n  Item.Valid = size;\n}\n")))
        << host.DescribeError();
    host.BindEvents("Item");
    EXPECT_TRUE(item->Change(100)) << "a failing handler cancels nothing";
    ASSERT_TRUE(host.Error());
    EXPECT_EQ(host.Error()->code & 0xFFFF, 383) << host.DescribeError();
    EXPECT_EQ(host.Error()->line, 2u);
    // The source line is kept as written, with its indentation.
    EXPECT_EQ(host.Error()->sourceLine, Pick("  Item.Valid = size", "  Item.Valid = size;"));
}

// Writes to a wrapper whose object is gone raise no error and do nothing, while reads give fixed
// answers.
TEST_P(DispatchScriptTest, AWrapperOfADeletedObjectAnswersItsDefaultsAndChangesNothing) {
    // The reference box dangles from here on, so only the wrapper and the circle may be used
    // below.
    model.items.pop_front();
    ASSERT_TRUE(host.Run(Pick("Item.Size = 5\nItem.Name = \"Ghost\"\n", "Item.Size = 5;\nItem.Name = 'Ghost';\n")))
        << host.DescribeError();
    // A size of 0 but a width of -1: the width's default is not worked out from the size. The
    // booleans are spelled as each language joins them to a text.
    EXPECT_EQ(Evaluate("Item.Name & \"|\" & Item.Size & \"|\" & Item.Valid & \"|\" & Item.Width",
                       "Item.Name + '|' + Item.Size + '|' + Item.Valid + '|' + Item.Width"),
              IsVBScript() ? "|0|False|-1" : "|0|false|-1");
    // Both calls are made in either language, since JScript's || goes on to the second when the
    // first is false.
    EXPECT_EQ(Evaluate("Item.Change(10) Or Item.Rename(\"x\")", "Item.Change(10) || Item.Rename('x')"), "0");
    // The circle is now first in the model. A wrapper that found its object by position would have
    // renamed it and changed its size.
    EXPECT_EQ(circle.name, "Circle");
    EXPECT_EQ(circle.size, 720);
}

INSTANTIATE_TEST_SUITE_P(Engines, DispatchScriptTest,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
