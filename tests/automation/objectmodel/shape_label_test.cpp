// The labels of a shape through the dual model: added at presets or at the first free place, one label per field,
// their position, orientation, alignment, wrapping and font, deleted; each change one undo step; through both
// script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_label.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/labels/shape_label_list.h"
#include "platform/base/com/variant.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Adds, changes and deletes the labels of one shape through its label collection, and checks the
// answers against the core list that the collection wraps. Add takes a field kind, a value for
// that kind and a place, and hands back the wrapper of the new label, through which the label is
// then moved, turned and formatted. Count reads the core list directly, so it does not depend on
// the wrappers under test.
class ShapeLabels : public DocumentFixture {
protected:
    // Gives scripts two routes to the same list: Labels is the collection itself, while Box leads
    // to it through its object and its number.
    void AddScriptObjects(ScriptHost& host) {
        ComPtr<IOmShapeLabels> labels;
        EXPECT_EQ(GetOmShapeLabels(&m_shape.GetNumberTextItems(), kOmModelVersion, labels.Put()), S_OK);
        host.AddObject("Labels", labels.Get());
        ComPtr<IOmShape> shape;
        EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
        host.AddObject("Box", shape.Get());
    }
    int Count() { return m_shape.GetNumberTextItems().GetCount(); }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
};

TEST_F(ShapeLabels, OneWrapperAListAndOneALabel) {
    CShapeLabelList& list = m_shape.GetNumberTextItems();
    ComPtr<IOmShapeLabels> first;
    ComPtr<IOmShapeLabels> second;
    EXPECT_EQ(GetOmShapeLabels(&list, kOmModelVersion, first.Put()), S_OK);
    EXPECT_EQ(GetOmShapeLabels(&list, kOmModelVersion, second.Put()), S_OK);
    EXPECT_EQ(first.Get(), second.Get());
    ComPtr<IOmShapeLabel> added;
    // Zeroed, this is a variant of type VT_EMPTY, which stands for no value.
    VARIANT none{};
    EXPECT_EQ(first->Add(4, none, 10, added.Put()), S_OK);
    ComPtr<IOmShapeLabel> item;
    VARIANT index{};
    index.vt = VT_I4;
    // The collection counts from 1, so this is the only label.
    index.lVal = 1;
    EXPECT_EQ(first->get_Item(index, item.Put()), S_OK);
    // Item hands out the very wrapper that Add returned, not a second one for the same label.
    EXPECT_EQ(item.Get(), added.Get());
}

TEST_F(ShapeLabels, ALabelAddedWithoutAPlaceForItsWrapperIsAddedAllTheSame) {
    ComPtr<IOmShapeLabels> labels;
    ASSERT_EQ(GetOmShapeLabels(&m_shape.GetNumberTextItems(), kOmModelVersion, labels.Put()), S_OK);
    // A caller that does not want the wrapper may pass null; the label is made regardless.
    EXPECT_EQ(labels->Add(4, Variant{}, 3, nullptr), S_OK);
    EXPECT_EQ(Count(), 1);
    // The refusal makes no step, so the single undo below takes back the first addition.
    EXPECT_EQ(labels->Add(4, Variant{}, 3, nullptr), IDE_OM_LABEL_ADD_FAILED) << "one label a field";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 0);
}

TEST_F(ShapeLabels, AKindAndValueThatMakeNoFieldAreRefusedWithoutErrorInformation) {
    ComPtr<IOmShapeLabels> labels;
    ASSERT_EQ(GetOmShapeLabels(&m_shape.GetNumberTextItems(), kOmModelVersion, labels.Put()), S_OK);
    // Three ways to name no field: a text that matches none, a number for kind 10, and the kind
    // 99. Spelling out the first pair fixes the element type that the braced entries after it
    // take.
    for (const auto& [kind, value] :
         {std::pair{7, Variant::FromText("No such field")}, {10, Variant::FromInt(3)}, {99, Variant{}}}) {
        // A new pointer for each case, so that the null check speaks of this call alone.
        ComPtr<IOmShapeLabel> added;
        EXPECT_EQ(labels->Add(kind, value, 29, added.Put()), E_FAIL) << kind;
        EXPECT_FALSE(TakesErrorInfo()) << kind;
        EXPECT_EQ(added.Get(), nullptr);
    }
    EXPECT_EQ(Count(), 0);
}

using VBScriptLabels = InVBScript<ShapeLabels>;
using JScriptLabels = InJScript<ShapeLabels>;

TEST_F(VBScriptLabels, PlacesNewLabelsAtTheFirstFreePlaceAndOneAField) {
    // The first three labels are added within one expression and kept in no variable. Errors are
    // suppressed only around the three calls that must fail, and Err is cleared between them so
    // that each number belongs to its own call.
    ASSERT_TRUE(
        m_host.Run("places = Labels.Add(4, 0, 29).Position & \" \" & Labels.Add(0, Empty, 29).Position & \" \" & "
                   "Labels.Add(3, Empty, 30).Position\n"
                   "Set number = Labels.Add(13, Empty, 10)\n"
                   "On Error Resume Next\n"
                   "Set twice = Labels.Add(13, Empty, 12)\n"
                   "refused = Hex(Err.Number)\n"
                   "Err.Clear\n"
                   "Set unknown = Labels.Add(7, \"No such field\", 3)\n"
                   "refused = refused & \" \" & Hex(Err.Number)\n"
                   "Err.Clear\n"
                   "Set bad = Labels.Item(5)\n"
                   "refused = refused & \" \" & Hex(Err.Number)\n"
                   "On Error Goto 0\n"
                   "count = Labels.Count\n"
                   "kind = Labels.Item(4).TextField.Type\n"))
        << m_host.DescribeError();
    // Place 29 asks for a free place: the first label gets 3, the next 17 because 3 is taken.
    // Place 30 answers 3 again although a label sits there.
    EXPECT_EQ(Evaluate("places"), "3 17 3");
    // In order: a second label for field 13, a field name that does not exist, and item 5 of a
    // list of four.
    EXPECT_EQ(Evaluate("refused"), "80050665 80004005 80050600");
    EXPECT_EQ(Evaluate("count & \" \" & kind"), "4 13");
    EXPECT_EQ(Count(), 4);
    // The last step in the history is the label for field 13; the refused additions after it left
    // none.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 3);
}

TEST_F(JScriptLabels, PositionOrientationAlignmentAndWrapping) {
    // The unsigned shift in the catch blocks drops the sign of the error number. Without it,
    // 80070057 would come out as a negative hexadecimal number.
    ASSERT_TRUE(m_host.Run(
        "var label = Labels.Add(4, 0, 3);\n"
        "label.OffsetX = 50;\n"
        "var kept = label.Position + ' ' + label.OffsetX;\n"
        "var turns = [];\n"
        "for (var i = 0; i < 4; ++i) { label.Orientation = [2, 1, 3, 0][i]; turns.push(label.Orientation); }\n"
        "label.HorizontalAlignment = 1;\n"
        "var right = label.HorizontalAlignment;\n"
        "label.Position = 20;\n"
        "var left = label.HorizontalAlignment;\n"
        "var refused = [];\n"
        "try { label.Position = 29; } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"
        "try { label.Position = 30; } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"
        "try { label.Orientation = 4; } catch (e) { refused.push((e.number >>> 0).toString(16)); }\n"
        "label.MaxWidth = 500; label.WordWrap = true;\n"
        "var wrap = label.MaxWidth;\n"
        "label.WordWrap = false;\n"
        "var off = label.MaxWidth + ' ' + label.WordWrap;\n"
        "label.WordWrap = true;\n"
        "var first = label.MaxWidth;\n"
        "label.Font.Bold = 1;\n"
        "var bold = label.Font.Bold;\n"))
        << m_host.DescribeError();
    // An offset does not change the preset place 3. Orientation 2 reads back as 0, while 1, 3 and
    // 0 read as written. Moving to place 20 resets the alignment from 1 to 0. Places 29 and 30,
    // which Add accepts, are refused here, each with its own error.
    EXPECT_EQ(Evaluate("[kept, turns.join(' '), right, left, refused.join(' ')].join('|')"),
              "3 50|0 1 3 0|1|0|80070057 80050626 80050626");
    // Turning wrapping off sets the maximum width to 0, and the 500 is not remembered: turning it
    // on again gives 1440. Bold is written as 1 and reads as -1, the automation value for true.
    EXPECT_EQ(Evaluate("[wrap, off, first, bold].join('|')"), "500|0 false|1440|-1");
    ASSERT_TRUE(Undo());  // the font
    EXPECT_EQ(Evaluate("label.Font.Bold"), "0");
}

TEST_F(JScriptLabels, ADeletedLabelAnswersUnexpectedAndComesBackWithUndo) {
    // The enumerator is made before the label is added and still lists nothing afterwards, so it
    // walks the list as it was when the enumerator was created.
    ASSERT_TRUE(
        m_host.Run("var before = new Enumerator(Labels);\n"
                   "var label = Labels.Add(2, 0, 29);\n"
                   "var listed = 0;\n"
                   "for (; !before.atEnd(); before.moveNext()) ++listed;\n"
                   "label.Delete();\n"
                   "var gone = 0;\n"
                   "try { label.Position; } catch (e) { gone = e.number; }\n"))
        << m_host.DescribeError();
    // gone starts at 0, so a read that wrongly succeeded would show up here as 0.
    EXPECT_EQ(Evaluate("(gone >>> 0).toString(16) + ' ' + listed"), "8000ffff 0");
    EXPECT_EQ(Count(), 0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Count(), 1);
    // The label is fetched anew from the collection, at the place it had before it was deleted.
    EXPECT_EQ(Evaluate("Labels.Item(1).Position"), "3");
}

TEST_F(VBScriptLabels, TheObjectAndTheNumberHandOutTheSameLabels) {
    // Is compares object identity, so equal contents would not be enough. The number has no label
    // until one is added for field 13, and then it hands out that same wrapper.
    ASSERT_TRUE(
        m_host.Run("same = Box.Object.ShapeLabels Is Labels\n"
                   "none = Box.Number.Label Is Nothing\n"
                   "Set number = Labels.Add(13, Empty, 29)\n"
                   "shown = Box.Number.Label Is number\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("same & \" \" & none & \" \" & shown"), "True True True");
}

}  // namespace
}  // namespace ledgrove::test
