// A diagram object through the dual model: its geometry with the move and resize steps, their refusals and undo
// steps, rotation, kind, selection, layer, deletion, the wrapper of a destroyed object, and the same through scripts.
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/group.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/xform.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "support/gdi_objects.h"

namespace ledgrove::test {
namespace {

// Checks the COM wrapper of a diagram object against the core object behind it: geometry,
// rotation, layers, selection, deletion and drawing. The fixture installs the wrapper port, puts
// one shape on the chart and wraps it. Tests usually place the shape directly in the model, change
// it through the wrapper, and compare its frame, the event log and the undo steps. The scripted
// fixtures repeat the main changes from VBScript and JScript on the same wrapper.
class ObjectWrappers : public DocumentFixture {
protected:
    ComPtr<IOmObject> Wrap(CDiagramObject& object) {
        ComPtr<IOmObject> wrapper;
        EXPECT_EQ(GetOmObject(&object, kOmModelVersion, wrapper.Put()), S_OK);
        return wrapper;
    }
    /// Left, top, width, height and angle.
    static std::vector<std::int32_t> Frame(const CDiagramObject& object) {
        const CPosition2D frame = object.GetNormalizedPosition();
        return {frame.x, frame.y, frame.width, frame.height, frame.angle};
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    EventLog m_events;
    CShape& m_shape = AddShapeAt(0);
    // Declared last because its initialiser needs the shape, and the port is installed before
    // either is made.
    ComPtr<IOmObject> m_object = Wrap(m_shape);
};

TEST_F(ObjectWrappers, OneWrapperAnObjectReachedFromThePortAndItself) {
    EXPECT_EQ(Wrap(m_shape).Get(), m_object.Get());
    // The port hands out a plain IDispatch, so the wrapper is converted to that type before the
    // addresses are compared.
    EXPECT_EQ(m_port.GetOmObject(m_shape).Get(), static_cast<IDispatch*>(m_object.Get()));
    ComPtr<IOmObject> self;
    EXPECT_EQ(m_object->get_Object(self.Put()), S_OK);
    EXPECT_EQ(self.Get(), m_object.Get());
    // The way back from a script's object to the model yields both the core object and the chart
    // it lies on.
    const std::optional<NativeObject> native = m_port.FindNative(m_object.Get());
    ASSERT_TRUE(native);
    EXPECT_EQ(native->object, &m_shape);
    EXPECT_EQ(native->chart, &chart);
    ComPtr<IOmObject> wrong;
    // An unknown model version is refused and leaves the out pointer null.
    EXPECT_EQ(GetOmObject(&m_shape, 7, wrong.Put()), E_FAIL);
    EXPECT_EQ(wrong.Get(), nullptr);
}

TEST_F(ObjectWrappers, ReadsEdgesAndCentresOfTheNormalizedFrame) {
    // The odd sides show how centres round: half of 301 is cut to 150 and half of 201 to 100, so
    // the centre reads as 250, 150.
    PlaceObject(m_shape, CPosition2D{100, 50, 301, 201, 0});
    const struct {
        HRESULT (STDMETHODCALLTYPE IOmObject::*read)(LONG*);
        LONG expected;
    } cases[] = {{&IOmObject::get_Left, 100},    {&IOmObject::get_Top, 50},     {&IOmObject::get_Width, 301},
                 {&IOmObject::get_Height, 201},  {&IOmObject::get_Right, 401},  {&IOmObject::get_Bottom, 251},
                 {&IOmObject::get_CenterX, 250}, {&IOmObject::get_CenterY, 150}};
    for (const auto& [read, expected] : cases) {
        LONG value = -1;
        EXPECT_EQ((m_object.Get()->*read)(&value), S_OK);
        EXPECT_EQ(value, expected);
    }
    // A frame that the other model put far out reads as far as the last coordinate goes.
    constexpr int kFar = std::numeric_limits<int>::max() - 100;
    // The left edge lies 100 below the largest int and the width is 1000, so a plain sum would
    // overflow. The far edges and the centres read as the coordinate limit instead.
    PlaceObject(m_shape, CPosition2D{kFar, kFar, 1000, 1000, 0});
    for (const auto read :
         {&IOmObject::get_Right, &IOmObject::get_Bottom, &IOmObject::get_CenterX, &IOmObject::get_CenterY}) {
        LONG value = -1;
        EXPECT_EQ((m_object.Get()->*read)(&value), S_OK);
        EXPECT_EQ(value, kCoordinateLimit);
    }
}

TEST_F(ObjectWrappers, EachMoveIsOneUndoStepAndFinishesOnlyWhenTheFrameChanged) {
    PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, 0});
    // Empties the log so that the counts below start after the shape was placed.
    m_events.Take();
    // The same left asks, but finishes nothing; an edit that changed nothing leaves no undo step.
    EXPECT_FALSE(MakesStep([&] { return m_object->put_Left(100); }));
    EXPECT_EQ(m_events.Count({ObjectEvent::OnMove, &m_shape}), 1);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnMoveFinished, &m_shape}), 0);

    // An edge or a centre moves the frame without resizing it. A right edge of 1000 with a width
    // of 300 puts the left at 700, and a centre of 500 with a height of 200 puts the top at 400.
    EXPECT_TRUE(MakesStep([&] { return m_object->put_Right(1000); }));
    EXPECT_TRUE(MakesStep([&] { return m_object->put_CenterY(500); }));
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(700, 400, 300, 200, 0));
    EXPECT_EQ(m_events.Count({ObjectEvent::OnMoveFinished, &m_shape}), 2);
    // Only the vertical move is taken back: the top returns to 50 and the left stays at 700.
    ASSERT_TRUE(Undo());
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(700, 50, 300, 200, 0));

    // A refused move changes nothing, whether it comes from a single edge or from a whole
    // position.
    m_events.Veto({ObjectEvent::OnMove, &m_shape});
    EXPECT_FALSE(MakesStep([&] { return m_object->put_Top(0); }));
    EXPECT_FALSE(MakesStep([&] { return m_object->SetPosition(0, 0, -1, -1, -1.0); }));
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(700, 50, 300, 200, 0));
}

TEST_F(ObjectWrappers, AnEdgeOrCentreBeyondEveryPageStopsAtTheLastCoordinate) {
    PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, 0});
    using Setter = HRESULT (STDMETHODCALLTYPE IOmObject::*)(LONG);
    for (const Setter setter : {&IOmObject::put_Left, &IOmObject::put_Top, &IOmObject::put_Right,
                                &IOmObject::put_Bottom, &IOmObject::put_CenterX, &IOmObject::put_CenterY}) {
        // At these extremes, taking off the width or half of it would leave the range of a LONG,
        // so the setters must limit the result and not wrap round.
        for (const LONG value : {std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()}) {
            EXPECT_EQ(((*m_object).*setter)(value), S_OK) << value;
            const CPosition2D frame = m_shape.GetNormalizedPosition();
            EXPECT_LE(std::abs(frame.x), kCoordinateLimit);
            EXPECT_LE(std::abs(frame.y), kCoordinateLimit);
            EXPECT_EQ(frame.width, 300);
        }
    }
    // So do the edges and sides given in one call; a frame that the coordinates hold takes every edge that they do.
    constexpr LONG kMost = std::numeric_limits<LONG>::max();
    // The smallest LONG is written as -kMost - 1 because its positive counterpart does not exist.
    // An angle of -1.0 leaves the rotation at 0.
    EXPECT_EQ(m_object->SetPosition(kMost, -kMost - 1, kMost, kMost, -1.0), S_OK);
    EXPECT_THAT(Frame(m_shape),
                testing::ElementsAre(kCoordinateLimit, -kCoordinateLimit, kCoordinateLimit, kCoordinateLimit, 0));
    EXPECT_EQ(m_object->SetSize(kMost, kMost), S_OK);
    // The width is at its limit now, so a right edge of 2 needs a left far below zero. That is
    // still a coordinate that can be kept, so the edge lands exactly on 2.
    EXPECT_EQ(m_object->put_Right(2), S_OK);
    LONG right = 0;
    EXPECT_EQ(m_object->get_Right(&right), S_OK);
    EXPECT_EQ(right, 2);
}

TEST_F(ObjectWrappers, AShapeResizedByANegativeLengthKeepsTheSizeThatItTook) {
    // Fitting the shape to its text later comes back to that size; one of a negative side would be taken again as
    // the shape's size at its next change, also inside an undo.
    PlaceObject(m_shape, CPosition2D{1000, 1000, 300, 200, 0});
    // A negative height is accepted, but the size kept for later fitting is the positive 200.
    ASSERT_EQ(m_object->SetSize(300, -200), S_OK);
    EXPECT_EQ(m_shape.GetNominalSize(), (Size{300, 200}));
    ASSERT_EQ(m_object->SetSize(0, -720), S_OK);
    EXPECT_EQ(m_shape.GetNominalSize(), (Size{0, 720}));
    // The whole records are compared and not just the frame, because a wrong kept size would not
    // show in the frame.
    const Bytes before = GetRecords(chart);
    ASSERT_TRUE(MakesStep([&] { return m_object->put_Width(500); }));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_F(ObjectWrappers, AMirroredShapeResizedFlatKeepsItsSizeThroughLaterStepsAndTheirUndo) {
    // A shape with a side of 0 takes its sides as it keeps them at each change of its place, a mirrored one negative;
    // an undo that puts it back into its lanes changes its place once more after its size was given back.
    ComPtr<IOmDepartments> lanes;
    ASSERT_EQ(GetOmDepartments(&chart, kOmModelVersion, lanes.Put()), S_OK);
    ComPtr<IOmDepartment> lane;
    ASSERT_EQ(lanes->Add(MakeBstr("Sales").get(), Variant{}, lane.Put()), S_OK);
    using Step = std::function<HRESULT()>;
    const Step steps[] = {[&] { return m_object->put_Left(4000); }, [&] { return m_object->put_Rotation(144.0); }};
    // Each round has one side of 0, once the height and once the width, and each is tried with a
    // later move and with a later turn.
    for (const Size flat : {Size{5, 0}, Size{0, 5}}) {
        for (const Step& step : steps) {
            // Negative sides make the shape mirrored. It is placed anew in each round, so no round
            // starts from what the last one left.
            PlaceObject(m_shape, CPosition2D{3000, 3000, -300, -200, 0});
            ASSERT_EQ(m_object->SetSize(flat.cx, flat.cy), S_OK);
            const CPosition2D kept = m_shape.GetRawPosition();
            // The kept size has to equal the raw sides, sign included, or the change of place
            // during an undo would record another size.
            EXPECT_EQ(m_shape.GetNominalSize(), (Size{kept.width, kept.height}));
            const Bytes before = GetRecords(chart);
            ASSERT_TRUE(MakesStep(step));
            ASSERT_TRUE(Undo());
            EXPECT_EQ(GetRecords(chart), before) << flat.cx << " by " << flat.cy;
        }
    }
}

TEST_F(ObjectWrappers, ResizesAboutTheCentreOrFromTheCornerWithinAShapesLimits) {
    PlaceObject(m_shape, CPosition2D{0, 50, 300, 100, 0});
    m_events.Take();
    EXPECT_FALSE(MakesStep([&] { return m_object->put_Height(100); }));  // the current height: nothing at all
    EXPECT_EQ(m_events.Count({ObjectEvent::OnSize, &m_shape}), 0);
    // The shape grows about its centre. The 21 extra units are halved to 10, so the top goes from
    // 50 to 40 and the last unit falls at the bottom.
    EXPECT_TRUE(MakesStep([&] { return m_object->put_Height(121); }));
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(0, 40, 300, 121, 0));
    EXPECT_EQ(m_events.Count({ObjectEvent::OnSizeFinished, &m_shape}), 1);
    EXPECT_EQ(m_shape.GetNominalSize(), (Size{300, 121}));

    m_shape.SetFlag(ObjectFlag::StretchFromCorner);
    // With this flag the left edge stays put. About the centre, growing from 300 to 500 would have
    // moved it to -100.
    EXPECT_TRUE(MakesStep([&] { return m_object->put_Width(500); }));
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(0, 40, 500, 121, 0));
    // A width beyond the drawing is cut to the drawing's right bound and still answers S_OK, so a
    // caller has to read the width back.
    EXPECT_EQ(m_object->put_Width(1000 * kUnitsPerInch), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().width, kDrawingBounds.right);
    // A height of 0 is raised to a sixteenth of an inch here, whereas SetSize takes a side of 0 as
    // given.
    EXPECT_EQ(m_object->put_Height(0), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().height, kUnitsPerInch / 16);

    m_events.Veto({ObjectEvent::OnSize, &m_shape});
    EXPECT_FALSE(MakesStep([&] { return m_object->SetSize(400, 400); }));
    EXPECT_EQ(m_shape.GetNormalizedPosition().width, kDrawingBounds.right);
}

TEST_F(ObjectWrappers, TurnsInTenthsOfADegreeAndAnswersWholeDegrees) {
    // 45.67 degrees are 456.7 tenths, cut to 456. Reading gives whole degrees, so the caller gets
    // 45 back.
    EXPECT_EQ(m_object->SetPosition(10, 20, -1, -1, 45.67), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().angle, 456);
    double degrees = 0;
    EXPECT_EQ(m_object->get_Rotation(&degrees), S_OK);
    EXPECT_EQ(degrees, 45.0);
    m_events.Take();
    const CPosition2D upright = m_shape.GetPosition();
    EXPECT_EQ(m_object->put_Rotation(-30.5), S_OK);
    // The angle is kept as given, in tenths truncated towards zero, and read in whole degrees the same way.
    EXPECT_EQ(m_shape.GetNormalizedPosition().angle, -305);
    EXPECT_EQ(m_object->get_Rotation(&degrees), S_OK);
    EXPECT_EQ(degrees, -30.0);
    // Setting the angle raises only the finished event. The one that asks is not fired, so a
    // handler of it cannot refuse this change.
    EXPECT_EQ(m_events.Count({ObjectEvent::OnRotateFinished, &m_shape}), 1);
    EXPECT_EQ(m_events.Count({ObjectEvent::OnRotate, &m_shape}), 0);
    // The frame lies as one turned the other way round to the same direction.
    CPosition2D turned = upright;
    // The shape already stood at 456 tenths, so reaching -305 is a turn by -761. Adding a full
    // turn of 3600 makes it 2839 the other way, with the same outline.
    turned.Rotate(upright.GetCenterPt(), 3600 - 305 - 456);
    EXPECT_EQ(m_shape.GetPosition().GetOutline(), turned.GetOutline());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetNormalizedPosition().angle, 456);
    // Angles as far apart as the tenths go turn by their difference within a turn.
    EXPECT_EQ(m_object->SetPosition(10, 20, -1, -1, -214748364.0), S_OK);
    EXPECT_EQ(m_object->put_Rotation(214748364.7), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().angle, 2147483647);
    EXPECT_EQ(m_object->get_Rotation(&degrees), S_OK);
    EXPECT_EQ(degrees, 214748364.0);
    // Two undos pass both extreme angles and come back to the 456 from the start.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    // An angle whose tenths do not fit the stored integer is refused, where the smaller ones above
    // were cut to tenths.
    EXPECT_EQ(m_object->put_Rotation(1e300), E_INVALIDARG);
    EXPECT_EQ(m_shape.GetNormalizedPosition().angle, 456);
}

TEST_F(ObjectWrappers, AnswersTheModelsNumberForEachKind) {
    CShape& other = AddShapeAt(2);
    CLine& line = AddLine(m_shape, other);
    CTextBlock& text = AddTextBlock(chart, {100, 3000}, "note");
    // The group takes the two shapes but not the line between them, which is why the line answers
    // below that it is in no group.
    CGroup& group = AddGroup(chart, SetOf({&m_shape, &other}));
    const std::pair<CDiagramObject*, LONG> cases[] = {{&other, 0}, {&line, 4}, {&text, 5}, {&group, 6}};
    for (const auto& [object, expected] : cases) {
        LONG type = -1;
        EXPECT_EQ(Wrap(*object)->get_Type(&type), S_OK);
        EXPECT_EQ(type, expected);
    }
    VARIANT_BOOL inGroup = VARIANT_FALSE;
    EXPECT_EQ(m_object->get_InGroup(&inGroup), S_OK);
    EXPECT_EQ(inGroup, VARIANT_TRUE);
    EXPECT_EQ(Wrap(line)->get_InGroup(&inGroup), S_OK);
    EXPECT_EQ(inGroup, VARIANT_FALSE);
}

TEST_F(ObjectWrappers, MovesToAnotherLayerAndRefusesNone) {
    chart.AddLayer({.name = "Notes", .visible = true});
    ComPtr<IOmLayer> layer;
    ASSERT_EQ(m_object->get_Layer(layer.Put()), S_OK);
    SHORT index = 0;
    EXPECT_EQ(layer->get_Index(&index), S_OK);
    // The interface counts layers from 1 and the model from 0, so the shape's first layer reads as
    // 1 here while the added layer is index 1 in the model.
    EXPECT_EQ(index, 1);

    ComPtr<IOmLayer> notes;
    ASSERT_EQ(GetOmLayer(chart.GetLayer(1), kOmModelVersion, notes.Put()), S_OK);
    EXPECT_EQ(m_object->put_Layer(notes.Get()), S_OK);
    EXPECT_EQ(m_shape.GetLayerIndex(), 1);
    EXPECT_EQ(m_object->put_Layer(nullptr), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(m_shape.GetLayerIndex(), 1);

    // An object of the master layer has no layer object: E_FAIL without error information, not even the failure's
    // just before.
    chart.SetMasterLayerCurrent(true);
    // Objects are added to the current layer, so the shape made while the master layer is current
    // gets the layer index -1.
    CShape& background = AddShapeAt(3);
    chart.SetMasterLayerCurrent(false);
    ASSERT_EQ(background.GetLayerIndex(), -1);
    // Fails on purpose, so that error information is pending when the next call has to clear it.
    EXPECT_EQ(m_object->put_Layer(nullptr), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(Wrap(background)->get_Layer(layer.Put()), E_FAIL);
    EXPECT_EQ(layer.Get(), nullptr);
    ComPtr<IErrorInfo> information;
    // S_FALSE means that no error object is left on this thread, so a caller cannot take the
    // earlier failure's text for this one.
    EXPECT_EQ(::GetErrorInfo(0, information.Put()), S_FALSE);
}

TEST_F(ObjectWrappers, TakesItselfAsASelectionApartFromTheChartsAndHandsOutItsLabels) {
    ComPtr<IOmSelection> alone;
    // The selection handed out is a separate one: it counts the shape, yet the shape is not marked
    // as selected on the chart.
    ASSERT_EQ(m_object->get_AsSelection(alone.Put()), S_OK);
    LONG count = -1;
    EXPECT_EQ(alone->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(m_shape.IsSelected());
    ComPtr<IOmSelection> labels;
    ASSERT_EQ(m_object->get_AttachedObjects(labels.Put()), S_OK);
    EXPECT_EQ(labels->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(ObjectWrappers, SelectsNamesAndDeletesAsOneUndoStep) {
    EXPECT_EQ(m_object->put_Selected(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(m_shape.IsSelected());
    EXPECT_EQ(m_object->put_Selected(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(m_shape.IsSelected());

    m_shape.SetName("Box");
    // A null BSTR counts as an empty string, so the name is cleared. Unlike the geometry, a name
    // leaves no undo step.
    EXPECT_FALSE(MakesStep([&] { return m_object->put_Name(nullptr); }));
    EXPECT_EQ(m_shape.GetName(), "");

    // Deleting takes the shape off its chart without destroying it, since an undo can put it back.
    // The reference and the wrapper stay usable meanwhile.
    EXPECT_TRUE(MakesStep([&] { return m_object->Clear(); }));
    EXPECT_EQ(m_shape.GetChart(), nullptr);
    ComPtr<IOmDiagram> parent;
    // The parent cannot be answered while the shape lies on no chart. The same wrapper answers
    // again once the deletion is undone.
    EXPECT_EQ(m_object->get_Parent(parent.Put()), E_UNEXPECTED);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_object->get_Parent(parent.Put()), S_OK);
}

TEST_F(ObjectWrappers, AnObjectThatAHandlerDeletesBeforeItsChangeIsLeftAsTheHandlerLeftIt) {
    PlaceObject(m_shape, CPosition2D{100, 50, 300, 200, 0});
    for (const ObjectEvent asked : {ObjectEvent::OnMove, ObjectEvent::OnSize}) {
        m_events.On({asked, &m_shape}, [&](const EventArguments&, EventReply&) {
            // The deletion must happen only while the shape is still on the chart; asked again
            // afterwards, the handler does nothing.
            if (m_shape.GetChart())
                DeleteObject(m_shape);
        });
    }
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    for (const auto& change : std::vector<std::function<HRESULT()>>{[&] { return m_object->put_Left(900); },
                                                                    [&] { return m_object->SetSize(700, 700); },
                                                                    [&] { return m_object->put_Width(800); }}) {
        // The chart has to be looked at again after the handlers have run, because the object may
        // have left it since the call began.
        EXPECT_EQ(change(), E_UNEXPECTED) << "the object lies on no chart now";
        EXPECT_EQ(m_shape.GetChart(), nullptr);
        EXPECT_THAT(Frame(m_shape), testing::ElementsAre(100, 50, 300, 200, 0));
        EXPECT_EQ(m_events.Count({ObjectEvent::OnMoveFinished, &m_shape}), 0);
        EXPECT_EQ(m_events.Count({ObjectEvent::OnSizeFinished, &m_shape}), 0);
        // The deletion alone was a step.
        ASSERT_TRUE(Undo());
        // One undo reaches the step from before the call, so the abandoned change added nothing to
        // the history.
        EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
        EXPECT_EQ(m_shape.GetChart(), &chart);
        EXPECT_THAT(Frame(m_shape), testing::ElementsAre(100, 50, 300, 200, 0));
        // Empties the counts for the next change. The handlers stay, as each later round expects
        // the same deletion.
        m_events.Take();
    }
}

TEST_F(ObjectWrappers, AWrapperOfADestroyedObjectAnswersUnexpectedButItsReservedMembers) {
    ComPtr<IOmObject> orphan;
    {
        // The only reference ends with this block and the object goes with it. The wrapper
        // outlives it, so it must not keep the object alive and has to notice that it is gone.
        CObjectRef made = CDiagramObject::CreateByType(ObjectType::Shape, &document);
        orphan = Wrap(*made);
    }
    LONG left = 0;
    EXPECT_EQ(orphan->get_Left(&left), E_UNEXPECTED);
    EXPECT_EQ(orphan->Clear(), E_UNEXPECTED);
    ComPtr<IOmLayer> layer;
    EXPECT_EQ(orphan->get_Layer(layer.Put()), E_UNEXPECTED);
    // The reserved members give fixed answers without looking at the object, so they do not report
    // it as missing.
    EXPECT_EQ(orphan->Reserved1(Variant{}), E_FAIL);
    EXPECT_EQ(orphan->Reserved2(Variant{}), S_OK);
    EXPECT_EQ(orphan->Reserved6(), E_FAIL);
}

TEST(FitKeepingAspect, CentresTheBoundsAlongOneAxisOrTakesTheTargetAsItIs) {
    // A square of 100 in a target 200 wide leaves 100 spare, 50 on each side. Bounds of 300 by 100
    // in a square of 100 shrink to a height of 33.3, from 33.3 to 66.7, and the edges round to 33
    // and 67. A side of 0 gives no proportion to keep.
    const struct {
        Rect bounds, target, expected;
    } cases[] = {
        {{0, 0, 100, 100}, {0, 0, 200, 100}, {50, 0, 150, 100}},      // wider target: centred across
        {{0, 0, 100, 100}, {10, 10, 110, 310}, {10, 110, 110, 210}},  // taller target: centred down
        {{0, 0, 300, 100}, {0, 0, 100, 100}, {0, 33, 100, 67}},
        {{0, 0, 100, 100}, {0, 0, 200, 0}, {0, 0, 200, 0}},  // no height: the target unfitted
        {{0, 0, 0, 100}, {5, 5, 50, 50}, {5, 5, 50, 50}},
    };
    for (const auto& [bounds, target, expected] : cases)
        EXPECT_EQ(FitKeepingAspect(bounds, target), expected);
}

TEST_F(ObjectWrappers, DrawsIntoNoHandleThatIsNoDeviceContextAndKeepsNothingOfIt) {
    PlaceObject(m_shape, CPosition2D{0, 0, 1440, 1440, 0});
    // A brush is a real GDI handle of the wrong kind, so a check for a null or unknown handle
    // alone would let it through.
    const HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    for (const LONG handle : {LONG{0}, LONG{100}, static_cast<LONG>(reinterpret_cast<std::intptr_t>(brush))})
        EXPECT_EQ(m_object->Draw(handle, 0, 0, 200, 100), E_INVALIDARG) << handle;
    // Repeats the refused call and watches the number of GDI objects, since one leaked on the way
    // out would not show in the result.
    ExpectRepeatingLeavesNoGdiObjects([&] { m_object->Draw(100, 0, 0, 200, 100); });
    ::DeleteObject(brush);
}

TEST_F(ObjectWrappers, DrawsItselfIntoTheCallersContextInsideTheFittedRectangle) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    BITMAPINFO header{};
    // The negative height makes the bitmap top down, so row 0 is the top one and a pixel lies at y
    // * 200 + x in the loop below.
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -100, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bitmap that was selected before is kept, because a bitmap cannot be deleted while it is
    // still selected into a context.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all{0, 0, 200, 100};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    PlaceObject(m_shape, CPosition2D{0, 0, 1440, 1440, 0});
    // The square shape is fitted into 200 by 100, so it covers 100 pixels across, from 50 to 150,
    // and the full height.
    EXPECT_EQ(m_object->Draw(static_cast<LONG>(reinterpret_cast<std::intptr_t>(dc)), 0, 0, 200, 100), S_OK);
    ::GdiFlush();
    int inside = 0;
    int outside = 0;
    // GDI may hold drawing back in a batch, so the pixels are read directly only after the flush
    // above.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The mask drops the top byte, which carries no colour. Five pixels are allowed on
            // each side of 50 to 150 for the outline; only the columns are tested, as the shape
            // fills the height.
            if ((pixels[y * 200 + x] & 0xffffff) != 0xffffff)
                ++(x >= 45 && x < 155 ? inside : outside);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

class ScriptedObjectWrappers : public ObjectWrappers {
protected:
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Box", m_object.Get()); }
};

using VBScriptObjectWrappers = InVBScript<ScriptedObjectWrappers>;
using JScriptObjectWrappers = InJScript<ScriptedObjectWrappers>;

TEST_F(VBScriptObjectWrappers, MovesResizesAndNamesTheObjectOneUndoStepEach) {
    PlaceObject(m_shape, CPosition2D{100, 100, 200, 100, 0});
    // Errors are ignored only from the layer assignment on, so a failure in any earlier statement
    // still fails the run.
    ASSERT_TRUE(
        m_host.Run("Box.Name = \"Order\"\n"
                   "Box.Left = 400\n"
                   "Box.SetSize 300, 150\n"
                   "edges = Box.Left & \",\" & Box.Width\n"
                   "Box.Rotation = 90\n"
                   "kind = Box.Type\n"
                   "page = Box.Parent.Name\n"
                   "On Error Resume Next\n"
                   "Box.Layer = Nothing\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_shape.GetName(), "Order");
    EXPECT_EQ(Evaluate("edges & \",\" & Box.Rotation"), "400,300,90");
    EXPECT_EQ(Evaluate("kind"), "0");
    EXPECT_EQ(Evaluate("page"), chart.GetName());
    EXPECT_EQ(Evaluate("refused"), "80050608");
    // The first undo meets the rotation, so the refused layer added no step after it.
    ASSERT_TRUE(Undo());  // the rotation
    EXPECT_EQ(m_shape.GetNormalizedPosition().angle, 0);
    // SetSize keeps the left and top. Growing from 200 to 300 about the centre would have moved
    // the left from 400 to 350.
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(400, 100, 300, 150, 0));
    ASSERT_TRUE(Undo());  // the size
    ASSERT_TRUE(Undo());  // the move
    EXPECT_THAT(Frame(m_shape), testing::ElementsAre(100, 100, 200, 100, 0));
}

TEST_F(JScriptObjectWrappers, SelectsReadsEdgesAndDeletes) {
    PlaceObject(m_shape, CPosition2D{100, 100, 200, 100, 0});
    // The edges are read before the move. Setting the centre to 1000 with a width of 200 then puts
    // the left at 900, and the deletion comes last.
    ASSERT_TRUE(
        m_host.Run("Box.Selected = true;\n"
                   "var edges = [Box.Right, Box.Bottom, Box.CenterX, Box.CenterY].join(',');\n"
                   "Box.CenterX = 1000;\n"
                   "var id = Box.UniqueID;\n"
                   "var same = Box.Object.UniqueID == id;\n"
                   "var layer = Box.Layer.Index;\n"
                   "Box.Clear();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("edges"), "300,200,200,150");
    EXPECT_EQ(Evaluate("same ? 'same' : 'other'"), "same");
    EXPECT_EQ(Evaluate("layer"), "1");
    EXPECT_EQ(Evaluate("id"), std::to_string(m_shape.GetId()));
    // The script's deletion has taken the shape off the chart, but its id could still be compared
    // just above.
    EXPECT_EQ(m_shape.GetChart(), nullptr);
    // Only the deletion is undone, so the shape returns to where the script had moved it and not
    // to its first place at 100.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetNormalizedPosition().x, 900);
}

}  // namespace
}  // namespace ledgrove::test
