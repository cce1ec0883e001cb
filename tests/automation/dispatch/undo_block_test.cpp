// The undo block that scripts open around many edits, and the shared text functions.
#include <gtest/gtest.h>

#include "automation/dispatch/undo_block.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// Checks that a script can gather many edits into one undo step, and that the block copes with
// misuse. Edits are made from C++ on the fixture's document while the script begins and ends the
// block, so the undo manager shows directly what was recorded. The tests cover a renamed block,
// repeated begins and ends, a block released while open, and one whose document is gone. The last
// test covers the text functions Left and Right and the object that provides them.
class UndoBlockScriptTest : public ChartTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    // The document comes from the base class and `undo` from its initializer below, so both exist
    // before the script receives the object.
    UndoBlockScriptTest() { host.AddObject("Undo", undo->GetDispatch()); }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }
    void Set(const std::string& statement) {
        EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n")) << host.DescribeError();
    }
    std::size_t ShapeCount() const { return ObjectsOf(chart, ObjectType::Shape).size(); }

    Ref<CAutoUndo> undo = MakeRef<CAutoUndo>(&document, "Script edit");
    ScriptHost host{GetParam()};
};

TEST_P(UndoBlockScriptTest, TheEditsBetweenBeginAndEndAreOneNamedStep) {
    // This shape is made outside the block and forms a step of its own. After the block there are
    // four shapes, and one Undo must leave exactly this one.
    AddShapeAt(0);
    EXPECT_EQ(Evaluate("Undo.Text"), "Script edit");
    // A script's True reads as -1 in text, and False as 0.
    EXPECT_EQ(Evaluate("Undo.BeginUndoBlock()"), "-1");
    // The name is changed after the block has begun, and the finished step must still carry the
    // new one.
    Set("Undo.Text = \"Three boxes\"");
    AddShapeAt(1);
    AddShapeAt(2);
    AddShapeAt(3);
    Set("Undo.EndUndoBlock()");
    EXPECT_FALSE(document.GetUndoManager().IsRecording());
    EXPECT_NE(document.GetUndoManager().GetUndoText().find("Three boxes"), std::string::npos)
        << document.GetUndoManager().GetUndoText();
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ShapeCount(), 1u) << "one Undo takes back the whole block";

    // A second end does nothing; the block may be begun again, and then ends again.
    Set("Undo.EndUndoBlock()");
    EXPECT_EQ(Evaluate("Undo.BeginUndoBlock()"), "-1");
    AddShapeAt(4);
    AddShapeAt(5);
    Set("Undo.EndUndoBlock()");
    EXPECT_FALSE(document.GetUndoManager().IsRecording());
    // The second block took the count from one to three. This Undo returns it to one, and the next
    // removes the shape made before either block.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ShapeCount(), 1u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ShapeCount(), 0u);
}

TEST_P(UndoBlockScriptTest, ReleasingAnOpenBlockClosesIt) {
    {
        // The temporary reference ends with the AddObject statement, so this host is what keeps
        // the block alive, and leaving the scope releases it without an explicit end.
        ScriptHost local{GetParam()};
        local.AddObject("Block", MakeRef<CAutoUndo>(&document, "Open")->GetDispatch());
        ASSERT_TRUE(local.Run(IsVBScript() ? "Block.BeginUndoBlock()\nBlock.BeginUndoBlock()\n"
                                           : "Block.BeginUndoBlock();\nBlock.BeginUndoBlock();\n"))
            << local.DescribeError();
        AddShapeAt(0);
        AddShapeAt(1);
        EXPECT_TRUE(document.GetUndoManager().IsRecording());
    }
    EXPECT_FALSE(document.GetUndoManager().IsRecording()) << "a second begin opened nothing more";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ShapeCount(), 0u);
    // Both shapes went with the first Undo, and nothing remains to be undone, so the two begins
    // produced a single step.
    EXPECT_FALSE(Undo());
}

TEST_P(UndoBlockScriptTest, AnEndWithoutBeginAndABlockOfADocumentThatIsGoneDoNothing) {
    AddShapeAt(0);
    Set("Undo.EndUndoBlock()");
    EXPECT_FALSE(document.GetUndoManager().IsRecording());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ShapeCount(), 0u) << "the step before was left whole";

    auto closing = std::make_unique<CGrovDoc>();
    StartDocument(*closing);
    host.AddObject("Gone", MakeRef<CAutoUndo>(closing.get(), "Lost")->GetDispatch());
    Set("Gone.BeginUndoBlock()");
    // Destroys the document while its block is still open and the script still holds the block
    // object.
    closing.reset();
    // The answer is False now, where a successful begin gives -1. The text can still be read
    // because the block object holds it.
    EXPECT_EQ(Evaluate("Gone.BeginUndoBlock()"), "0");
    Set("Gone.EndUndoBlock()");
    EXPECT_EQ(Evaluate("Gone.Text"), "Lost");
}

TEST_P(UndoBlockScriptTest, LeftAndRightCutTheTextAndEveryScriptSharesOneObject) {
    host.AddObject("Basic", CAutoBasic::GetShared().Get());
    struct Case {
        const char* expression;
        const char* expected;
    };
    // A length beyond the text gives the whole text, and a length of zero or less gives an empty
    // one.
    for (const Case& c : {Case{"Basic.Left(\"Ledger\", 2)", "Le"}, Case{"Basic.Right(\"Ledger\", 2)", "er"},
                          Case{"Basic.Left(\"Ledger\", 10)", "Ledger"}, Case{"Basic.Right(\"Ledger\", 10)", "Ledger"},
                          Case{"Basic.Left(\"Ledger\", 0)", ""}, Case{"Basic.Right(\"Ledger\", -3)", ""}})
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
    const ComPtr<IDispatch> again = CAutoBasic::GetShared();
    // Compares the objects behind the two interfaces, so the check does not depend on the
    // interface pointers being equal.
    EXPECT_EQ(CDispatchTarget::FromDispatch<CAutoBasic>(again.Get()),
              CDispatchTarget::FromDispatch<CAutoBasic>(CAutoBasic::GetShared().Get()));
}

INSTANTIATE_TEST_SUITE_P(Engines, UndoBlockScriptTest,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
