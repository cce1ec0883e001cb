// The note of a shape through the dual model: made by its first text, read and ranged, its tab spacing; each change
// one undo step; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_note_text.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/text/model/rich_text.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Runs scripts against the note of a shape and checks the outcome on the native shape. The shape
// starts without a note, yet its note wrapper can be handed out already and is offered as Note,
// next to the shape itself as Box. The tests run a script once, read its variables back with
// Evaluate, then undo a single step and look at what is left.
class ShapeNotes : public DocumentFixture {
protected:
    void AddScriptObjects(ScriptHost& host) {
        ComPtr<IOmShapeNote> note;
        EXPECT_EQ(GetOmShapeNote(&m_shape, kOmModelVersion, note.Put()), S_OK);
        host.AddObject("Note", note.Get());
        ComPtr<IOmShape> shape;
        EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
        host.AddObject("Box", shape.Get());
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
};

using VBScriptNotes = InVBScript<ShapeNotes>;
using JScriptNotes = InJScript<ShapeNotes>;

// Err.Clear keeps the first error number from passing for the second, and Goto 0 makes later
// errors fail the run again. The line break makes two paragraphs, which Text joins with a space
// and TextLF with CR LF.
TEST_F(VBScriptNotes, TheFirstTextMakesTheNoteAndUndoTakesItAway) {
    ASSERT_TRUE(
        m_host.Run("On Error Resume Next\n"
                   "t = Note.Text\n"
                   "missing = Hex(Err.Number)\n"
                   "Err.Clear\n"
                   "Set r = Note.TextRange(1, 0)\n"
                   "missingRange = Hex(Err.Number)\n"
                   "On Error Goto 0\n"
                   "Note.TextLF = \"Check\" & vbCrLf & \"stock\"\n"
                   "spaced = Note.Text\n"
                   "lines = Note.TextLF\n"
                   "count = Note.Paragraphs.Count\n"
                   "same = Note.Parent Is Note.Parent And Note.Parent Is Box\n"
                   "fromShape = Box.ShapeText.Text\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("missing & \" \" & missingRange & \" \" & fromShape"), "80050632 80050632 Check stock");
    EXPECT_EQ(Evaluate("spaced & \"|\" & lines & \"|\" & count & \"|\" & same"), "Check stock|Check\r\nstock|2|True");
    ASSERT_NE(m_shape.GetNote(), nullptr);
    // One step removes the note together with its text.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetNote(), nullptr);
}

// Positions count from 1 and the end is included, so 3 to 4 of the ten digits gives "23", and an
// end of 0 means the whole text. An end of 12 is refused, but on an empty text even 7 to 3 answers
// an empty range.
TEST_F(JScriptNotes, RangesAndTabSpacing) {
    ASSERT_TRUE(m_host.Run(
        "Note.Text = '';\n"
        "var empty = Note.TextRange(7, 3).Text;\n"
        "Note.Text = '0123456789';\n"
        "var whole = Note.TextRange(1, 0).Text, part = Note.TextRange(3, 4).Text;\n"
        "var refused = 0;\n"
        "try { Note.TextRange(2, 12); } catch (e) { refused = e.number; }\n"
        "var tabs = [];\n"
        "for (var value in {0: 0, '-1': 0}) {\n"
        "  try { Note.TabSpacing = Number(value); } catch (e) { tabs.push((e.number >>> 0).toString(16)); }\n"
        "}\n"
        "var before = Note.TabSpacing;\n"
        "Note.TabSpacing = 50;\n"
        "var after = Note.TabSpacing;\n"))
        << m_host.DescribeError();
    // Error numbers are negative in JScript, and >>> 0 makes them unsigned before they are turned
    // into hex.
    EXPECT_EQ(Evaluate("['[' + empty + ']', whole, part, (refused >>> 0).toString(16)].join(',')"),
              "[],0123456789,23,8005063a");
    EXPECT_EQ(Evaluate("tabs.join(',') + '/' + after"), "80050606,80050606/50");
    EXPECT_EQ(m_shape.GetNote()->GetSettings().indentStep, 50);
    ASSERT_TRUE(Undo());
    // A bare boolean reaches C++ as a variant whose true has the text "-1"; joined to a string in
    // JScript it would read "true".
    EXPECT_EQ(Evaluate("Note.TabSpacing == before"), "-1");
    // The text survives, so the spacing was a step of its own.
    EXPECT_EQ(m_shape.GetNote()->GetText(), "0123456789");
}

}  // namespace
}  // namespace ledgrove::test
