// A shape's named records through the dual model: names found exactly, the labels of the lines that leave the shape
// following additions, renames and deletions, each change one undo step, and the same through scripts.
#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

#include "automation/objectmodel/om_record.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/lines/line.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/variant.h"
#include "resources/object_model_ids.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Checks how the named records of a shape and the texts of its outgoing lines change together. The
// fixture sets one shape with two lines to two others and gets the shape's record collection
// through its wrapper. Tests change records through COM or scripts, read the lines' texts with
// Labels(), and use Undo() to see which changes form one step. Positions in the wrappers count
// from 1, while GetAt on the model's list counts from 0.
class ShapeRecords : public DocumentFixture {
protected:
    ShapeRecords() {
        EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, m_wrapper.Put()), S_OK);
        EXPECT_EQ(m_wrapper->get_Records(m_records.Put()), S_OK);
    }

    /// The text of each outgoing line's first attached text, "-" for none.
    std::vector<std::string> Labels() const {
        // The order is fixed, m_yes before m_no, so an expected list reads as the first line's
        // text and then the second's.
        std::vector<std::string> labels;
        for (const CLine* line : {&m_yes, &m_no})
            labels.push_back(line->GetAttachedTextString(0).value_or("-"));
        return labels;
    }

    // A failed lookup is only reported and gives a null pointer, which callers use at once, so ask
    // only for records that exist.
    ComPtr<IOmObjectRecord> Item(const Variant& index) {
        ComPtr<IOmObjectRecord> record;
        EXPECT_EQ(m_records->get_Item(index, record.Put()), S_OK);
        return record;
    }

    void AddScriptObjects(ScriptHost& host) { host.AddObject("Records", m_records.Get()); }

    OmWrapperPort m_port;
    // Declared after the port it installs and before the wrappers, so at destruction the wrappers
    // are released while the port is still installed.
    ScopedPort<WrapperPort> m_installed{m_port};
    // These initializers run in the order of declaration: the shapes must exist before the lines
    // that join them, and m_yes is added before m_no, which makes it the first line to get a
    // label.
    CShape& m_shape = AddShapeAt(0);
    CShape& m_first = AddShapeAt(1, 0);
    CShape& m_second = AddShapeAt(1, 1);
    CLine& m_yes = AddLine(m_shape, m_first);
    CLine& m_no = AddLine(m_shape, m_second);
    ComPtr<IOmShape> m_wrapper;
    ComPtr<IOmObjectRecords> m_records;
};

TEST_F(ShapeRecords, EachAdditionLabelsALineThatHasNoTextWithAnUnshownName) {
    EXPECT_EQ(m_records->Add(MakeBstr("Yes").get(), 0.75), S_OK);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Yes", "-"})) << "no name is left for the second line";
    // "Yes" is already shown on the first line, so the second line gets the new name.
    EXPECT_EQ(m_records->Add(MakeBstr("No").get(), 0.25), S_OK);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Yes", "No"}));
    // One undo takes back the record and the label it caused; both belong to the same step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.FindRecordList()->GetCount(), 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Yes", "-"}));
}

TEST_F(ShapeRecords, ItemsByExactNameOrNumber) {
    // Names need be neither unique nor filled. The repeated "Yes" has another value, 3.0 against
    // 1.0, so the lookup below shows which of the two is found.
    for (const auto& [name, value] : {std::pair{"Yes", 1.0}, {"No", 2.0}, {"Yes", 3.0}, {"", 4.0}})
        ASSERT_EQ(m_records->Add(MakeBstr(name).get(), value), S_OK);
    LONG count = 0;
    EXPECT_EQ(m_records->get_Count(&count), S_OK);
    EXPECT_EQ(count, 4) << "empty and repeated names are taken";
    double value = 0;
    EXPECT_EQ(Item(Variant::FromText("Yes"))->get_Value(&value), S_OK);
    EXPECT_EQ(value, 1.0) << "the first of the name";
    // A short works as a position like a long, and both lookups end at the same wrapper.
    EXPECT_EQ(Item(Variant::FromShort(2)).Get(), Item(Variant::FromText("No")).Get()) << "one wrapper a record";
    ComPtr<IOmObjectRecord> record;
    // Refused are another case, the positions just outside 1 to 4, a Boolean, and the smallest
    // 32-bit number, from which 1 cannot be subtracted without overflow.
    for (const Variant& refused : {Variant::FromText("yes"), Variant::FromInt(0), Variant::FromInt(5),
                                   Variant::FromBool(true), Variant::FromInt(std::numeric_limits<std::int32_t>::min())})
        EXPECT_EQ(m_records->get_Item(refused, record.Put()), IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmObjectRecords> parent;
    EXPECT_EQ(Item(Variant::FromInt(1))->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), m_records.Get());
}

TEST_F(ShapeRecords, RenamingAndDeletingChangeTheFirstLabelThatShowsTheName) {
    ASSERT_EQ(m_records->Add(MakeBstr("Yes").get(), 1), S_OK);
    ASSERT_EQ(m_records->Add(MakeBstr("No").get(), 2), S_OK);
    const ComPtr<IOmObjectRecord> yes = Item(Variant::FromText("Yes"));
    EXPECT_EQ(yes->put_Name(MakeBstr("Accepted").get()), S_OK);
    // The line that showed the old name now shows the new one; the other is untouched.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Accepted", "No"}));
    EXPECT_EQ(yes->put_Value(9.5), S_OK);
    EXPECT_EQ(m_shape.FindRecordList()->GetAt(0)->value, 9.5);

    EXPECT_EQ(yes->Delete(), S_OK);
    // Deleting the record takes its text off the line, and the remaining name does not move to it.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"-", "No"}));
    BSTR name = nullptr;
    EXPECT_EQ(yes->get_Name(&name), E_UNEXPECTED) << "the record is gone";
    // The three changes are undone in reverse order, one step each: first the deletion with its
    // label, then the value from 9.5 back to 1, then the name.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Accepted", "No"}));
    ASSERT_TRUE(Undo());
    // Read from the shape's own list, not through the wrapper whose record was deleted.
    EXPECT_EQ(m_shape.FindRecordList()->GetAt(0)->value, 1.0);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.FindRecordList()->GetAt(0)->name, "Yes");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Yes", "No"}));
}

using VBScriptShapeRecords = InVBScript<ShapeRecords>;
using JScriptShapeRecords = InJScript<ShapeRecords>;

TEST_F(VBScriptShapeRecords, AddsEnumeratesAndDeletes) {
    // The loop runs before the deletion, so seen holds both records, with the changed 0.7, while
    // the count read afterwards is 1.
    ASSERT_TRUE(
        m_host.Run("Records.Add \"High\", 0.6\n"
                   "Records.Add \"Low\", 0.4\n"
                   "Records.Item(\"High\").Value = 0.7\n"
                   "Dim seen\n"
                   "For Each record In Records : seen = seen & record.Name & \"=\" & record.Value & \";\" : Next\n"
                   "Records.Item(1).Delete\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("seen & Records.Count"), "High=0.7;Low=0.4;1");
}

TEST_F(JScriptShapeRecords, RenamesAndRefusesAnotherCase) {
    ASSERT_TRUE(
        m_host.Run("Records.Add('Pass', 1); Records.Item('Pass').Name = 'Done';\n"
                   "var refused = 0;\n"
                   "try { var none = Records.Item('done'); } catch (e) { refused = e.number; }\n"))
        << m_host.DescribeError();
    // The shift by 0 reads the negative error number as unsigned, which gives the same digits as
    // adding 0x100000000.
    EXPECT_EQ(Evaluate("Records.Item(1).Name + ',' + (refused >>> 0).toString(16)"), "Done,80050600");
}

}  // namespace
}  // namespace ledgrove::test
