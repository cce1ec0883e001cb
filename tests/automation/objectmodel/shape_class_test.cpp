// A shape class through the dual model: its default size, name, identity and areas, each change one undo step of the
// document it was reached from, its event, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_class.h"
#include "automation/objectmodel/om_text.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/text_areas.h"
#include "platform/base/com/variant.h"
#include "recording_sink.h"
#include "resources/object_model_ids.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Calls the automation wrapper of a shape class and then reads the core class beneath it, so that
// both sides are seen to agree. The fixture installs a wrapper port, puts one shape on the chart
// and wraps that shape's class with the fixture's document as owner; the undo steps checked here
// are the steps of that document. The script tests publish the same wrapper under the name Kind,
// so a script and a direct call act on one class object.
class ShapeClasses : public DocumentFixture {
protected:
    ComPtr<IOmShapeClass> Wrap(CShapeClass& shapeClass, CGrovDoc* owner) {
        ComPtr<IOmShapeClass> wrapper;
        EXPECT_EQ(GetOmShapeClass(&shapeClass, owner, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Kind", m_wrapper.Get()); }

    // The order of these members matters. They are initialized from top to bottom, so the port is
    // installed before the wrapper is made, and they are destroyed in reverse, so the wrapper is
    // released first.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
    CShapeClass& m_class = *m_shape.GetShapeClass();
    ComPtr<IOmShapeClass> m_wrapper = Wrap(m_class, &document);
};

TEST_F(ShapeClasses, ANewClassMakesShapesOfAnInchByThreeQuarters) {
    const Ref<CShapeClass> fresh = MakeRef<CShapeClass>();
    // With no owner there is no document to take an undo step.
    const ComPtr<IOmShapeClass> wrapper = Wrap(*fresh, nullptr);
    LONG width = 0;
    LONG height = 0;
    EXPECT_EQ(wrapper->get_DefaultWidth(&width), S_OK);
    EXPECT_EQ(wrapper->get_DefaultHeight(&height), S_OK);
    EXPECT_EQ(width, kUnitsPerInch);
    // The product is formed before the division; 3 / 4 by itself would be 0 in integers.
    EXPECT_EQ(height, kUnitsPerInch * 3 / 4);
    // Without a document the class changes at once.
    EXPECT_EQ(wrapper->put_DefaultWidth(0), S_OK);
    // Zero is an accepted width, and setting the width leaves the height as it was.
    EXPECT_EQ(fresh->GetSize(), (Size{0, kUnitsPerInch * 3 / 4}));
    // The first value below the range is refused, and the width keeps the 0 set before.
    EXPECT_EQ(wrapper->put_DefaultWidth(-1), IDE_OM_NEGATIVE_CLASS_SETTING);
    EXPECT_EQ(fresh->GetSize().cx, 0);
    // The wrapper keeps the document it was made with.
    EXPECT_EQ(Wrap(*fresh, &document).Get(), wrapper.Get());
}

TEST_F(ShapeClasses, SizeAndNameAreUndoStepsOfTheDocument) {
    const Size before = m_class.GetSize();
    const Size shapeBefore = m_shape.GetPosition().GetRect().GetSize();
    // Steps are told apart by the last step's number: a different number after the call means that
    // a step was made.
    std::uint64_t step = LastStep();
    EXPECT_EQ(m_wrapper->put_DefaultHeight(3000), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(m_class.GetSize(), (Size{before.cx, 3000}));
    // The size is a default for shapes still to be made; a shape already on the chart keeps its
    // own.
    EXPECT_EQ(m_shape.GetPosition().GetRect().GetSize(), shapeBefore);
    // The refusal must leave no step behind. The two undos below count on finding only the name
    // and then the height.
    EXPECT_EQ(m_wrapper->put_DefaultHeight(-5), IDE_OM_NEGATIVE_CLASS_SETTING);

    const std::string oldName = m_class.GetName();
    step = LastStep();
    EXPECT_EQ(m_wrapper->put_Name(MakeBstr("Decision").get()), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(m_class.GetName(), "Decision");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_class.GetName(), oldName);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_class.GetSize(), before);
}

TEST_F(ShapeClasses, TheClassIdIsTheGuidWithBracesAndStaysTheSame) {
    BSTR first = nullptr;
    BSTR second = nullptr;
    ASSERT_EQ(m_wrapper->get_ClassID(&first), S_OK);
    ASSERT_EQ(m_wrapper->get_ClassID(&second), S_OK);
    const std::string id = BstrToAnsi(first);
    // The two strings are compared by content, for each call hands out a string that is freed on
    // its own.
    EXPECT_EQ(id, BstrToAnsi(second));
    ::SysFreeString(first);
    ::SysFreeString(second);
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    ASSERT_EQ(id.size(), 38u);
    EXPECT_EQ(id.front(), '{');
    EXPECT_EQ(id.back(), '}');
    GUID parsed{};
    // The parser wants wide characters. Widening one by one is enough because the text of a GUID
    // is plain ASCII.
    const std::wstring wide(id.begin(), id.end());
    ASSERT_EQ(::CLSIDFromString(wide.c_str(), &parsed), S_OK);
    EXPECT_EQ(parsed, m_class.GetGuid());
    // Two ids that are both null would compare equal above, so the null id is ruled out
    // separately.
    EXPECT_NE(parsed, GUID_NULL);
}

TEST_F(ShapeClasses, TheTextSetsTheInsetsOfTheClassesAreas) {
    ComPtr<IOmObjectText> text;
    ASSERT_EQ(m_wrapper->get_Text(text.Put()), S_OK);
    EXPECT_EQ(text->put_MarginTop(0.125), S_OK);
    // The margin is stored in thousandths of the unit the property takes: 0.125 becomes 125.
    EXPECT_EQ(m_class.GetTextAreas().GetInsets().top, 125);
    BSTR read = nullptr;
    EXPECT_EQ(text->get_Text(&read), E_FAIL);  // a class holds no text of its own
    ComPtr<IOmObject> parent;
    ASSERT_EQ(text->get_Parent(parent.Put()), S_OK);
    LONG id = 0;
    // Asking for the parent succeeds and hands out an object, but that object has no diagram id to
    // give.
    EXPECT_EQ(parent->get_UniqueID(&id), E_UNEXPECTED);
}

TEST_F(ShapeClasses, FindsTheDiagramsShapesOfTheClassInASelectionOfTheirOwn) {
    AddShapeAt(1);
    ComPtr<IOmDiagram> diagram;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, diagram.Put()), S_OK);
    ComPtr<IOmSelection> found;
    ASSERT_EQ(m_wrapper->FindShapes(diagram.Get(), found.Put()), S_OK);
    LONG count = 0;
    EXPECT_EQ(found->get_Count(&count), S_OK);
    // The expected number comes from the core search and not from a constant, since the test does
    // not fix the class of the second shape. The first one is of this class, hence at least 1.
    EXPECT_EQ(count, static_cast<LONG>(m_class.FindShapes(chart).GetCount()));
    EXPECT_GE(count, 1);
    // The result is a selection apart from the chart's own, so what the user has selected is not
    // disturbed.
    EXPECT_TRUE(chart.GetSelection().IsEmpty());

    const Ref<CShapeClass> unused = MakeRef<CShapeClass>();
    // A class without shapes is no error: the call succeeds with an empty selection.
    ASSERT_EQ(Wrap(*unused, &document)->FindShapes(diagram.Get(), found.Put()), S_OK);
    EXPECT_EQ(found->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_wrapper->FindShapes(nullptr, found.Put()), IDE_OM_BAD_ARGUMENT);
}

TEST_F(ShapeClasses, AShapeHandsOutItsClassAndItsText) {
    ComPtr<IOmShape> shape;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
    ComPtr<IOmShapeClass> shapeClass;
    ASSERT_EQ(shape->get_ShapeClass(shapeClass.Put()), S_OK);
    // Pointer equality: reached through a shape or wrapped directly, a class has one wrapper.
    EXPECT_EQ(shapeClass.Get(), m_wrapper.Get());
    ComPtr<IOmObjectText> text;
    ASSERT_EQ(shape->get_ObjectText(text.Put()), S_OK);
    ComPtr<IOmObjectText> same;
    ASSERT_EQ(GetOmObjectText(m_shape, kOmModelVersion, same.Put()), S_OK);
    EXPECT_EQ(text.Get(), same.Get());
}

TEST_F(ShapeClasses, TheLoadedScriptReachesEverySinkOnce) {
    // Declared before the sink that writes to it, so that it outlives the sink.
    std::vector<DISPID> heard;
    const ComPtr<IConnectionPointContainer> container = m_wrapper.As<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(__uuidof(IOmShapeClassEventsDisp), point.Put()), S_OK);
    const ComPtr<IDispatch> sink{new RecordingSink{__uuidof(IOmShapeClassEventsDisp), heard}};
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sink.Get(), &cookie), S_OK);
    // The port is told directly; no script has to be loaded for the event to fire.
    m_port.OnShapeClassScriptLoaded(m_class);
    EXPECT_THAT(heard, testing::ElementsAre(1));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    m_port.OnShapeClassScriptLoaded(m_class);
    // The list is not cleared between the calls, so a size of 1 shows that the second one was not
    // heard.
    EXPECT_EQ(heard.size(), 1u);
}

using VBScriptShapeClasses = InVBScript<ShapeClasses>;
using JScriptShapeClasses = InJScript<ShapeClasses>;

TEST_F(VBScriptShapeClasses, RenamesAndSizesTheClass) {
    // Errors are suppressed only from the third line on. A failure of the first two assignments
    // still fails the run.
    ASSERT_TRUE(
        m_host.Run("Kind.Name = \"Task\"\n"
                   "Kind.DefaultWidth = 2000\n"
                   "On Error Resume Next\n"
                   "Kind.DefaultHeight = -1\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    // The error number is negative as a script sees it; Hex writes its 32 bits as eight digits.
    EXPECT_EQ(Evaluate("Kind.Name & \",\" & Kind.DefaultWidth & \",\" & refused"), "Task,2000,80050642");
    // The refused height made no step, so one undo reaches the width.
    ASSERT_TRUE(Undo());
    EXPECT_NE(m_class.GetSize().cx, 2000);
}

TEST_F(JScriptShapeClasses, ReadsItsIdentityAndText) {
    ASSERT_TRUE(
        m_host.Run("var id = Kind.ClassID;\n"
                   "Kind.Text.LayoutMode = 0;\n"
                   "var mode = Kind.Text.LayoutMode;\n"))
        << m_host.DescribeError();
    // Layout mode 0 is the absolute mode, as the core value checked next shows.
    EXPECT_EQ(Evaluate("id.length + ',' + mode"), "38,0");
    EXPECT_EQ(m_class.GetTextAreas().GetInsets().mode, LayoutMode::Absolute);
}

}  // namespace
}  // namespace ledgrove::test
