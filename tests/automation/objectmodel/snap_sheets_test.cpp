// A diagram's snap-sheet names through the dual model: counted and listed in object order as the shapes carry them,
// the shape found by its exact name, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_snap_sheet.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/shapes/shape.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Puts two filled snap-sheet names, one empty name and one shape without a name on a chart, then
// reads them back through a single collection wrapper, m_sheets. The C++ test compares wrappers by
// pointer, while the script variants reuse the fixture and hand the same collection to the engine
// as Sheets. The member order installs the wrapper port and adds the shapes before the constructor
// body sets names and asks for the collection.
class SnapSheets : public DocumentFixture {
protected:
    SnapSheets() {
        m_back.SetSnapSheetName("north");
        m_middle.SetSnapSheetName("");
        m_front.SetSnapSheetName("south");
        EXPECT_EQ(GetOmSnapSheets(&chart, kOmModelVersion, m_sheets.Put()), S_OK);
    }

    // The caller owns the BSTR that get_Item returns, so UniqueBstr takes it over and frees it
    // once the text is copied.
    std::string ItemText(SHORT index) {
        BSTR name = nullptr;
        EXPECT_EQ(m_sheets->get_Item(index, &name), S_OK);
        const UniqueBstr owned{name};
        return BstrToAnsi(owned.get());
    }

    ComPtr<IOmShape> WrapperOf(CShape& shape) {
        ComPtr<IOmShape> wrapper;
        EXPECT_EQ(GetOmShape(&shape, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }

    void AddScriptObjects(ScriptHost& host) { host.AddObject("Sheets", m_sheets.Get()); }

    OmWrapperPort m_port;
    // Refers to m_port, so it must be declared after it. Destruction runs in reverse, which
    // releases m_sheets first, then this, then the port.
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_back = AddShapeAt(0);
    CShape& m_middle = AddShapeAt(1);
    CShape& m_plain = AddShapeAt(2);
    CShape& m_front = AddShapeAt(3);
    ComPtr<IOmSnapSheets> m_sheets;
};

TEST_F(SnapSheets, NamesThatAreNotEmptyInObjectOrderAndTheShapeThatCarriesOne) {
    LONG count = 0;
    EXPECT_EQ(m_sheets->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2) << "an empty name is not counted";
    EXPECT_EQ(ItemText(1), "north");
    EXPECT_EQ(ItemText(2), "south");
    BSTR name = nullptr;
    // Positions start at 1, so with two names 0 and 3 are the nearest ones outside the range.
    for (const SHORT refused : {0, 3})
        EXPECT_EQ(m_sheets->get_Item(refused, &name), IDE_OM_ITEM_NOT_FOUND);

    ComPtr<IDispatch> found;
    EXPECT_EQ(m_sheets->FindShape(MakeBstr("south").get(), found.Put()), S_OK);
    // Both sides are brought to IOmShape first, since pointers to different interfaces of one
    // object need not be equal.
    EXPECT_EQ(QueryAs<IOmShape>(found.Get()).Get(), WrapperOf(m_front).Get());
    EXPECT_EQ(m_sheets->FindShape(MakeBstr("").get(), found.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmShape>(found.Get()).Get(), WrapperOf(m_middle).Get()) << "it carries the mark";
    EXPECT_EQ(m_sheets->FindShape(MakeBstr("SOUTH").get(), found.Put()), IDE_OM_NO_SUCH_SNAP_SHEET);
    EXPECT_FALSE(TakesErrorInfo()) << "the code alone";

    // m_plain stands between m_middle and m_front, so its name becomes item 2 and "south" moves to
    // 3.
    m_plain.SetSnapSheetName("east");
    EXPECT_EQ(m_sheets->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3) << "the same wrapper looks afresh";
    EXPECT_EQ(ItemText(2), "east");
    ComPtr<IDispatch> parent;
    EXPECT_EQ(m_sheets->get_Parent(parent.Put()), S_OK);
    ComPtr<IOmDiagram> diagram;
    EXPECT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmDiagram>(parent.Get()).Get(), diagram.Get());
    ComPtr<IOmSnapSheets> again;
    EXPECT_EQ(diagram->get_SnapSheets(again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_sheets.Get()) << "one wrapper a diagram";
}

using VBScriptSnapSheets = InVBScript<SnapSheets>;
using JScriptSnapSheets = InJScript<SnapSheets>;

TEST_F(VBScriptSnapSheets, EnumeratesTheNames) {
    ASSERT_TRUE(m_host.Run("Dim seen\nFor Each name In Sheets : seen = seen & name & \";\" : Next\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("seen & Sheets.Count"), "north;south;2");
}

TEST_F(JScriptSnapSheets, FindsAShapeAndFailsForAMissingName) {
    ASSERT_TRUE(
        m_host.Run("var found = Sheets.FindShape('north'); var refused = 0;\n"
                   "try { Sheets.FindShape('west'); } catch (e) { refused = e.number; }\n"))
        << m_host.DescribeError();
    // JScript gives e.number as a signed 32-bit value; the shift by 0 makes it unsigned, so the
    // hex text has no minus sign. Had nothing been thrown, refused would read "0".
    EXPECT_EQ(Evaluate("Sheets.Item(1) + ',' + (refused >>> 0).toString(16)"), "north,80050654");
}

}  // namespace
}  // namespace ledgrove::test
