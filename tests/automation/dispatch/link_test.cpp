// A shape's links as scripts add, read and change them through their wrappers.
#include <gtest/gtest.h>

#include "automation/dispatch/link.h"
#include "core/data/links/link_array.h"
#include "core/model/undo/undo_manager.h"
#include "object_fixture.h"
#include "platform/base/text/resource_strings.h"
#include "resources/properties_ids.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// Box is a shape and Wire a line that starts from it, so the tests can set what takes links
// against what does not.
class LinkTest : public ObjectScriptTest {
protected:
    LinkTest() {
        Name("Box", shape);
        Name("Wire", AddLine(shape, AddShapeAt(2)));
        // Building the objects may mark the document as modified, so the flag is cleared for the
        // tests that look at it.
        document.SetModifiedFlag(false);
    }

    CShape& shape = AddShapeAt(0);
};

TEST_P(LinkTest, AddLinkMakesALinkOfAKindFromOneToFiveOnAShape) {
    // The three refused calls are a kind above 5, a line in place of a shape, and a link without a
    // target. Each answers a wrapper that is not valid, and none adds a link or marks the document
    // as modified.
    EXPECT_EQ(Evaluate(Pick("Box.AddLink(6, \"a.gro\").Valid", "Box.AddLink(6, 'a.gro').Valid")), "0");
    EXPECT_EQ(Evaluate(Pick("Wire.AddLink(1, \"a.gro\").Valid", "Wire.AddLink(1, 'a.gro').Valid")), "0");
    EXPECT_EQ(Evaluate(Pick("Box.AddLink(1, \"\").Valid", "Box.AddLink(1, '').Valid")), "0");
    EXPECT_EQ(Evaluate("Box.LinkCount"), "0");
    EXPECT_FALSE(document.IsModified());

    // A backslash is an escape character in JScript strings but not in VBScript ones, so the
    // JScript text doubles it once more; both scripts pass the same path.
    Run(Pick("Set first = Box.AddLink(1, \"C:\\plans\\a.gro\")", "var first = Box.AddLink(1, 'C:\\\\plans\\\\a.gro')"));
    EXPECT_EQ(Evaluate("first.Valid"), "-1");
    EXPECT_EQ(Evaluate("first.Name"), "C:\\plans\\a.gro") << "an empty name becomes the target";
    EXPECT_EQ(Evaluate("first.Path"), "C:\\plans\\a.gro");
    EXPECT_EQ(Evaluate("first.Keys"), "0") << "the first free shortcut";
    EXPECT_TRUE(document.IsModified());

    // The arguments are the kind, the target, the name, whether the link carries data, and the
    // shortcut. True is passed for the data, but the link still reads 0 because its target is a
    // web address.
    Run(Pick("Set site = Box.AddLink(3, \"https://example.org/\", \"Site\", True, 8)",
             "var site = Box.AddLink(3, 'https://example.org/', 'Site', true, 8)"));
    EXPECT_EQ(Evaluate("Box.LinkCount"), "2");
    EXPECT_EQ(Evaluate("site.Name"), "Site");
    EXPECT_EQ(Evaluate("site.Keys"), "8");
    EXPECT_EQ(Evaluate("site.AccumulateData"), "0") << "a web address cannot carry data";
    // Links are numbered from 1. Both 0 and 3, one past the last, give Nothing, unlike a refused
    // AddLink, which answers a wrapper.
    EXPECT_EQ(Evaluate("Box.GetLink(2).Name"), "Site");
    EXPECT_EQ(Evaluate(Pick("Box.GetLink(3) Is Nothing", "Box.GetLink(3) == null")), "-1");
    EXPECT_EQ(Evaluate(Pick("Box.GetLink(0) Is Nothing", "Box.GetLink(0) == null")), "-1");
}

TEST_P(LinkTest, SettersChangeTheLinkAndTypeAlwaysReadsZero) {
    Run(Pick("Set link = Box.AddLink(1, \"C:\\plans\\a.gro\", \"Plan\")",
             "var link = Box.AddLink(1, 'C:\\\\plans\\\\a.gro', 'Plan')"));
    // This pointer leads to the shape's own link and lets the checks look past the wrapper. It
    // must not be used once the script deletes the link below.
    CLink* link = shape.GetLinks()->GetAt(0);
    ASSERT_NE(link, nullptr);
    // Adding the link modified the document; with the flag cleared, the next check shows that the
    // name setter sets it again.
    document.SetModifiedFlag(false);

    Run(Pick("link.Name = \"Plans\"", "link.Name = 'Plans'"));
    EXPECT_EQ(link->GetOwnName(), "Plans");
    EXPECT_TRUE(document.IsModified());
    // The assignment raises no script error, but the property reads 0 whatever was written.
    Run("link.Type = 3");
    EXPECT_EQ(Evaluate("link.Type"), "0");
    Run(Pick("link.AccumulateData = True", "link.AccumulateData = true"));
    EXPECT_EQ(Evaluate("link.AccumulateData"), "-1") << "a link to a document carries data";
    Run("link.Keys = -1");
    EXPECT_EQ(Evaluate("link.Keys"), "-1");
    // The value -1 fills all 32 bits of the unsigned field and still comes back to the script as
    // -1.
    EXPECT_EQ(link->GetKeys(), 0xFFFFFFFFu) << "sign-extended";

    Run(Pick("link.Path = \"\"", "link.Path = ''"));
    EXPECT_EQ(Evaluate("link.Path"), "C:\\plans\\a.gro") << "an empty path keeps the stored one";
    Run(Pick("link.Path = \"C:\\plans\\b.gro\"", "link.Path = 'C:\\\\plans\\\\b.gro'"));
    EXPECT_EQ(link->GetPath(), "C:\\plans\\b.gro");

    // Once the link is gone its wrapper answers as one without a link and changes nothing.
    Run(Pick("Box.DeleteLink 1", "Box.DeleteLink(1)"));
    EXPECT_EQ(Evaluate("Box.LinkCount"), "0");
    EXPECT_EQ(Evaluate("link.Valid"), "0");
    EXPECT_EQ(Evaluate("link.Name & link.Path", "link.Name + link.Path"), "");
    Run(Pick("link.Name = \"Again\"", "link.Name = 'Again'"));
    // The shortcut was set to -1 earlier, so 0 is the answer of a wrapper without a link and not
    // the old value.
    EXPECT_EQ(Evaluate("link.Keys"), "0");

    // The removal is one step, named as the editor's own link edits are, that brings the link back.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("Box.LinkCount"), "1");
    // After the undo the removal waits to be redone, so its name is found in the redo text and not
    // in the undo text.
    EXPECT_NE(document.GetUndoManager().GetRedoText().find(LoadResString(IDS_LINK_EDIT_CAPTION)), std::string::npos)
        << document.GetUndoManager().GetRedoText();
}

TEST_P(LinkTest, AWrapperWithoutALinkAnswersItsDefaults) {
    // This wrapper was made without a link, whereas the one in the test above lost the link it
    // had; both give the same blank and zero answers.
    host.AddObject("Loose", MakeRef<CAutoLink>()->GetDispatch());
    EXPECT_EQ(Evaluate("Loose.Valid"), "0");
    EXPECT_EQ(Evaluate("Loose.Name & Loose.Path", "Loose.Name + Loose.Path"), "");
    EXPECT_EQ(Evaluate("Loose.Keys"), "0");
    // Valid can only be read. Writing it is a script error, while writing the name of a lost link
    // just does nothing.
    EXPECT_TRUE(Fails(Pick("Loose.Valid = True", "Loose.Valid = true")));
}

LEDGROVE_OBJECT_ENGINES(LinkTest);

}  // namespace
}  // namespace ledgrove
