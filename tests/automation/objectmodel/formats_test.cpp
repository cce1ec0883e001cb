// The format object and the fill, gradient, line, connector, shadow, 3-D and shape formats over it: what each kind
// picks up and applies, one undo step a write, the mixed values of several objects, the rules of each property, and
// the same through scripts.
#include <gmock/gmock.h>

#include <functional>
#include <tuple>

#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format_shape.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_shadow_format.h"
#include "automation/objectmodel/om_text_block.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/doc_defaults.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Checks the format interfaces by writing through them and reading the model's attributes, or the
// reverse. A format is built in two stages: an attribute holder is attached to a source such as an
// object, a selection, a document or a diagram, and an interface is then wrapped around it. The
// kind given on attaching decides which attributes the holder works with. The fixture supplies two
// shapes and a selection of both, and most writes are checked for the undo step they make. The
// scripted fixture repeats the main path through two script engines.
class Formats : public DocumentFixture {
protected:
    // The interface type must be named by the caller because it appears only in the return type;
    // the two callables are deduced. The first attaches the new holder and the second wraps it,
    // and a failure of either is expected to show in the result of MakeOmFormat.
    template <class Interface, class Wrap>
    ComPtr<Interface> Make(auto&& attach, Wrap&& wrap) {
        ComPtr<Interface> format;
        EXPECT_EQ(MakeOmFormat(attach,
                               [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }),
                  S_OK);
        return format;
    }
    // Each call attaches a new holder to the object's whole set, so two formats of one shape made
    // here share the model's values but not a holder.
    ComPtr<IOmShapeFormat> ShapeFormat(CDiagramObject& object) {
        return Make<IOmShapeFormat>([&](COmAttributeHolder& h) { h.AttachToObject(object, FormatKind::ObjectWhole); },
                                    GetOmShapeFormat);
    }
    // The holder is tied to the fixture's selection and not to the shapes in it, so such a format
    // depends on the selection still existing when it is used.
    template <class Interface, class Wrap>
    ComPtr<Interface> OfSelection(FormatKind kind, Wrap&& wrap) {
        return Make<Interface>([&](COmAttributeHolder& h) { h.AttachToSelection(*m_selection, kind); }, wrap);
    }
    // Callers pass the pointer of a temporary shape format that is released at the end of their
    // statement, so the fill returned here has to live on without it.
    static ComPtr<IOmFillFormat> FillOf(IOmShapeFormat* format) {
        ComPtr<IOmFillFormat> fill;
        EXPECT_EQ(format->get_Fill(fill.Put()), S_OK);
        return fill;
    }
    static ComPtr<IOmLineFormat> LineOf(IOmShapeFormat* format) {
        ComPtr<IOmLineFormat> line;
        EXPECT_EQ(format->get_Line(line.Put()), S_OK);
        return line;
    }

    CShape& m_first = AddShapeAt(0);
    CShape& m_second = AddShapeAt(1);
    // Declared after the two shapes because its initialiser adds them. It is held by pointer so
    // that a test can destroy the selection while formats attached to it are still in use.
    std::unique_ptr<CSelection> m_selection = [this] {
        auto selection = std::make_unique<CSelection>(chart);
        selection->Add(m_first);
        selection->Add(m_second);
        return selection;
    }();
};

TEST_F(Formats, AShapesFormatsShareItsWholeSetAndEachWriteIsOneStep) {
    ComPtr<IOmShapeFormat> format = ShapeFormat(m_first);
    ComPtr<IOmFillFormat> fill = FillOf(format.Get());
    ComPtr<IOmLineFormat> line = LineOf(format.Get());
    ComPtr<IOmShadowFormat> shadow;
    ComPtr<IOmThreeDFormat> threeD;
    ASSERT_EQ(format->get_Shadow(shadow.Put()), S_OK);
    ASSERT_EQ(format->get_ThreeD(threeD.Put()), S_OK);

    // The four families write to one set, and each write is expected to be a step of its own. This
    // is what lets the undo further down take back the depth and leave the shadow offset.
    EXPECT_TRUE(MakesStep([&] { return fill->put_FillColor(0x0000FF); }));
    EXPECT_THAT(document.GetUndoManager().GetUndoText(), testing::HasSubstr("Format"));
    ASSERT_EQ(line->put_Color(0x10000000), S_OK);
    EXPECT_TRUE(MakesStep([&] { return line->put_Color(0x11000000); }));
    // The offset is signed: -3 must be stored and read back as -3.
    EXPECT_TRUE(MakesStep([&] { return shadow->put_ShadowOffset(-3); }));
    EXPECT_TRUE(MakesStep([&] { return threeD->put_ThreeDDepth(4); }));
    EXPECT_EQ(Own(m_first, Attribute::FillColor), 0x0000FF);
    EXPECT_EQ(Own(m_first, Attribute::LineColor), 0x11000000);
    EXPECT_EQ(Own(m_first, Attribute::ShadowOffset), -3);
    EXPECT_EQ(Own(m_first, Attribute::ThreeDDepth), 4);
    LONG colour = 0;
    SHORT offset = 0;
    EXPECT_EQ(line->get_Color(&colour), S_OK);
    EXPECT_EQ(colour, 0x11000000);
    EXPECT_EQ(shadow->get_ShadowOffset(&offset), S_OK);
    EXPECT_EQ(offset, -3);

    // Only the last of the writes, the 3-D depth, is undone. The shadow offset written just before
    // it stays at -3.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_NE(Own(m_first, Attribute::ThreeDDepth), 4);
    EXPECT_EQ(Own(m_first, Attribute::ShadowOffset), -3);

    ComPtr<IDispatch> parent;
    ComPtr<IOmObject> wrapper;
    ASSERT_EQ(fill->get_Parent(parent.Put()), S_OK);
    ASSERT_EQ(GetOmObject(&m_first, kOmModelVersion, wrapper.Put()), S_OK);
    // The parent of a fill is the wrapper of the shape and not the shape format it was fetched
    // from. Both sides are compared as IDispatch, since pointers to different interfaces of one
    // object need not be equal.
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(wrapper.Get()));
}

TEST_F(Formats, FillTypesPatternsAndColoursFollowTheirRules) {
    ComPtr<IOmFillFormat> fill = FillOf(ShapeFormat(m_first).Get());
    LONG value = 0;
    // With type 1 set, writing a colour turns the fill to type 2, so the type read back is not the
    // one written. The order of the two writes matters.
    ASSERT_EQ(fill->put_FillType(1), S_OK);
    ASSERT_EQ(fill->put_FillColor(0x10000000), S_OK);
    EXPECT_EQ(fill->get_FillType(&value), S_OK);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(fill->get_FillColor(&value), S_OK);
    EXPECT_EQ(value, 0x10000000);
    EXPECT_EQ(fill->get_FillPattern(&value), S_OK);
    // While the type is not the patterned one, the pattern reads as 99999999 and the call still
    // succeeds, so callers must test the value and not the result.
    EXPECT_EQ(value, 99999999);

    // Type 4 brings a pattern with it: it reads as 1 before any has been written.
    ASSERT_EQ(fill->put_FillType(4), S_OK);
    EXPECT_EQ(fill->get_FillPattern(&value), S_OK);
    EXPECT_EQ(value, 1);
    // Patterns count from 1 on the interface and from 0 in the model, so 32 is stored as 31.
    ASSERT_EQ(fill->put_FillPattern(32), S_OK);
    EXPECT_EQ(Own(m_first, Attribute::Pattern), 31);
    // Here the colour write leaves the type at 4, where it changed type 1 to 2 above: a patterned
    // fill stays patterned when its colour changes.
    ASSERT_EQ(fill->put_FillType(4), S_OK);
    ASSERT_EQ(fill->put_FillColor(0x00FF00), S_OK);
    EXPECT_EQ(Own(m_first, Attribute::FillKind), 4);

    const std::uint64_t step = LastStep();
    // The values on either side of the accepted range 1 to 32. Neither these nor the refused type
    // below may leave a step behind.
    for (const LONG bad : {0, 33})
        EXPECT_EQ(fill->put_FillPattern(bad), static_cast<HRESULT>(0x80050600));
    EXPECT_EQ(fill->put_FillType(3), static_cast<HRESULT>(0x80050626));
    EXPECT_TRUE(TakesErrorInfo());
    EXPECT_EQ(LastStep(), step);

    // The gradient that a shape shows on first turning to type 5 counts as predefined. The flag
    // starts as false, so the getter has to set it.
    ASSERT_EQ(fill->put_FillType(5), S_OK);
    ComPtr<IOmGradientFormat> gradient;
    ASSERT_EQ(fill->get_Gradient(gradient.Put()), S_OK);
    VARIANT_BOOL predefined = VARIANT_FALSE;
    EXPECT_EQ(gradient->get_Predefined(&predefined), S_OK);
    EXPECT_EQ(predefined, VARIANT_TRUE);
}

TEST_F(Formats, GradientsKeepTheirRangesAndLeaveTheFillType) {
    ComPtr<IOmFillFormat> fill = FillOf(ShapeFormat(m_first).Get());
    // Sets a type other than the gradient's own, so that the check near the end can show that
    // writing gradient fields does not switch the fill over.
    ASSERT_EQ(fill->put_FillType(2), S_OK);
    ComPtr<IOmGradientFormat> gradient;
    ASSERT_EQ(fill->get_Gradient(gradient.Put()), S_OK);
    double angle = 0;
    // Angles are cut to whole degrees and not rounded: 12.7 reads back as 12.0.
    ASSERT_EQ(gradient->put_Angle(12.7), S_OK);
    EXPECT_EQ(gradient->get_Angle(&angle), S_OK);
    EXPECT_EQ(angle, 12.0);
    EXPECT_EQ(gradient->put_Angle(360), S_OK);
    // The model stores the angle in tenths of a degree, so 360 becomes 3600. The full turn is
    // accepted as it is and not folded to 0.
    EXPECT_EQ(GRADIENTDATA::FromAttr(Own(m_first, Attribute::Gradient)).angle, 3600);
    // Just past either end, and a NaN. Every ordered comparison with a NaN is false, so a check
    // that merely looked for values below 0 or above 360 would let it through.
    for (const double bad : {360.5, -0.5, std::nan("")})
        EXPECT_EQ(gradient->put_Angle(bad), static_cast<HRESULT>(0x8005062A));
    EXPECT_EQ(gradient->put_GradientType(3), static_cast<HRESULT>(0x80050626));
    EXPECT_TRUE(TakesErrorInfo());
    ASSERT_EQ(gradient->put_GradientType(1), S_OK);
    ASSERT_EQ(gradient->put_CenterX(25), S_OK);
    ASSERT_EQ(gradient->put_CenterY(75), S_OK);
    // The centre is a percentage, and 101 and -1 lie just outside it. The refusal is a bare E_FAIL
    // without error information, unlike that of the gradient type above.
    EXPECT_EQ(gradient->put_CenterX(101), E_FAIL);
    EXPECT_FALSE(TakesErrorInfo());
    EXPECT_EQ(gradient->put_CenterY(-1), E_FAIL);
    const GRADIENTDATA stored = GRADIENTDATA::FromAttr(Own(m_first, Attribute::Gradient));
    EXPECT_EQ(stored.kind, GradientKind::Radial);
    EXPECT_EQ(stored.xPercent, 25);
    EXPECT_EQ(stored.yPercent, 75);
    EXPECT_EQ(Own(m_first, Attribute::FillKind), 2);
    LONG kind = -1;
    EXPECT_EQ(gradient->get_GradientType(&kind), S_OK);
    EXPECT_EQ(kind, 1);
    VARIANT_BOOL predefined = VARIANT_TRUE;
    // Asking whether a gradient is predefined must be a plain lookup: the table may not grow
    // because a gradient was not found in it.
    const int before = GetPredefinedGradients().GetCount();
    EXPECT_EQ(gradient->get_Predefined(&predefined), S_OK);
    EXPECT_EQ(predefined, VARIANT_FALSE);
    EXPECT_EQ(GetPredefinedGradients().GetCount(), before);
}

TEST_F(Formats, ACentreOutOfRangeLeavesNoErrorInformationOfAnEarlierFailure) {
    ComPtr<IOmGradientFormat> gradient;
    ASSERT_EQ(FillOf(ShapeFormat(m_first).Get())->get_Gradient(gradient.Put()), S_OK);
    for (const auto put : {&IOmGradientFormat::put_CenterX, &IOmGradientFormat::put_CenterY}) {
        for (const SHORT bad : {SHORT{101}, SHORT{-1}}) {
            // The refused type comes first on purpose, as it leaves error information behind. The
            // centre's own failure then has to clear it, or a caller would read the wrong
            // explanation for the E_FAIL.
            ASSERT_EQ(gradient->put_GradientType(7), static_cast<HRESULT>(0x80050626));
            EXPECT_EQ((gradient.Get()->*put)(bad), E_FAIL);
            EXPECT_FALSE(TakesErrorInfo()) << bad;
        }
    }
}

TEST_F(Formats, LinesAndConnectorsStoreTheirNumbersAsTheSettersCountThem) {
    ComPtr<IOmShapeFormat> whole = ShapeFormat(m_first);
    // A connector format can be attached to a shape as well as to a line, and its writes then land
    // in the shape's own attributes.
    ComPtr<IOmConnectorFormat> connector = Make<IOmConnectorFormat>(
        [&](COmAttributeHolder& h) { h.AttachToObject(m_first, FormatKind::ObjectWhole); }, GetOmConnectorFormat);
    ComPtr<IOmLineFormat> line;
    ASSERT_EQ(connector->get_Line(line.Put()), S_OK);
    double width = 0;
    // Widths lose their fraction as angles do: 2.9 reads back as 2.0.
    ASSERT_EQ(line->put_Width(2.9), S_OK);
    EXPECT_EQ(line->get_Width(&width), S_OK);
    EXPECT_EQ(width, 2.0);
    ASSERT_EQ(line->put_CornerRadius(40), S_OK);
    EXPECT_EQ(Own(m_first, Attribute::CornerRadius), 40);

    SHORT size = 0;
    // The size counts from 1 on the interface and from 0 in the model, so 2 is stored as 1 and
    // read back as 2.
    ASSERT_EQ(connector->put_CrossoverSize(2), S_OK);
    EXPECT_EQ(Own(m_first, Attribute::CrossoverSize), 1);
    EXPECT_EQ(connector->get_CrossoverSize(&size), S_OK);
    EXPECT_EQ(size, 2);
    // 0 is a valid stored value but not a valid input, because the interface counts from 1. The
    // refused values must leave the stored 1 alone.
    for (const SHORT bad : {0, -1, 4})
        EXPECT_EQ(connector->put_CrossoverSize(bad), static_cast<HRESULT>(0x80050626)) << bad;
    EXPECT_EQ(Own(m_first, Attribute::CrossoverSize), 1);
    LONG style = 0;
    // The style has 4 as its highest accepted value. It is written first, so that the refusals of
    // 5 and -1 can be seen to leave it in place.
    ASSERT_EQ(connector->put_CrossoverStyle(4), S_OK);
    for (const LONG bad : {5, -1})
        EXPECT_EQ(connector->put_CrossoverStyle(bad), static_cast<HRESULT>(0x80050626)) << bad;
    EXPECT_EQ(connector->get_CrossoverStyle(&style), S_OK);
    EXPECT_EQ(style, 4);
    VARIANT_BOOL on = VARIANT_FALSE;
    // The option is a switch: any nonzero input, such as 5, is stored as 1 and read as
    // VARIANT_TRUE.
    ASSERT_EQ(connector->put_PathOption(5), S_OK);
    EXPECT_EQ(connector->get_PathOption(&on), S_OK);
    EXPECT_EQ(on, VARIANT_TRUE);
    EXPECT_EQ(Own(m_first, Attribute::SegmentArrows), 1);
}

TEST_F(Formats, AFormatAssignedToAPropertyBringsThatPropertyAlone) {
    SetOwn(m_second, Attribute::FillColor, 0x00AA00);
    SetOwn(m_second, Attribute::LineColor, 0x0000AA);
    SetOwn(m_second, Attribute::DestArrowStyle, 5);
    SetOwn(m_second, Attribute::SourceArrowStyle, 7);
    // The target needs a line colour unlike the source's, or a fill assignment that carried the
    // line along would go unnoticed.
    SetOwn(m_first, Attribute::LineColor, 0x123456);
    ComPtr<IOmShapeFormat> target = ShapeFormat(m_first);
    ComPtr<IOmShapeFormat> source = ShapeFormat(m_second);

    // A line format is handed to the fill property deliberately. The source's formats share its
    // whole set, so the receiving property decides what is taken: the fill colour arrives and the
    // line colour stays 0x123456.
    EXPECT_TRUE(MakesStep([&] { return target->putref_Fill(LineOf(source.Get()).Get()); }));
    EXPECT_EQ(Own(m_first, Attribute::FillColor), 0x00AA00);
    EXPECT_EQ(Own(m_first, Attribute::LineColor), 0x123456);
    ASSERT_EQ(target->putref_Line(FillOf(source.Get()).Get()), S_OK);
    EXPECT_EQ(Own(m_first, Attribute::LineColor), 0x0000AA);

    CLine& from = AddLine(m_first, m_second);
    CLine& to = AddLine(m_second, m_first);
    SetOwn(from, Attribute::DestArrowStyle, 5);
    SetOwn(from, Attribute::SourceArrowStyle, 7);
    // The target's begin arrow starts at 2 and the source's is 7, so the check for 2 after the end
    // arrow has been assigned shows that just one end was brought.
    SetOwn(to, Attribute::SourceArrowStyle, 2);
    ComPtr<IOmConnectorFormat> connector = Make<IOmConnectorFormat>(
        [&](COmAttributeHolder& h) { h.AttachToObject(to, FormatKind::ObjectWhole); }, GetOmConnectorFormat);
    EXPECT_TRUE(MakesStep([&] { return connector->putref_DestArrowhead(ShapeFormat(from).Get()); }));
    EXPECT_EQ(Own(to, Attribute::DestArrowStyle), 5);
    EXPECT_EQ(Own(to, Attribute::SourceArrowStyle), 2);

    const std::uint64_t step = LastStep();
    ComPtr<IOmObject> notAFormat;
    ASSERT_EQ(GetOmObject(&m_second, kOmModelVersion, notAFormat.Put()), S_OK);
    // An object that is not a format and a null pointer are refused with the same code, and
    // neither opens a step.
    for (IUnknown* bad : {static_cast<IUnknown*>(notAFormat.Get()), static_cast<IUnknown*>(nullptr)}) {
        EXPECT_EQ(target->putref_Fill(bad), static_cast<HRESULT>(0x8005065C));
        EXPECT_TRUE(TakesErrorInfo());
        EXPECT_EQ(connector->putref_SourceArrowhead(bad), static_cast<HRESULT>(0x8005065C));
    }
    EXPECT_EQ(LastStep(), step);
}

TEST_F(Formats, ASelectionReadsMixedValuesAndWritesEveryObjectInOneStep) {
    SetOwn(m_first, Attribute::FillColor, 0x0000FF);
    SetOwn(m_second, Attribute::FillColor, 0x00FF00);
    SetOwn(m_first, Attribute::SecondColor, 0x111111);
    SetOwn(m_second, Attribute::SecondColor, 0x222222);
    ComPtr<IOmFillFormat> fill = OfSelection<IOmFillFormat>(FormatKind::SelectionFill, GetOmFillFormat);
    LONG colour = 0;
    EXPECT_EQ(fill->get_FillColor(&colour), S_OK);
    // Disagreement is no failure: the call returns S_OK with the absent value, here because one
    // shape is red and the other green.
    EXPECT_EQ(colour, CAttributeSet::kAbsent);

    // One write reaches both shapes within a single step, so one undo gives each shape its own
    // earlier colour back.
    EXPECT_TRUE(MakesStep([&] { return fill->put_FillColor(0xABCDEF); }));
    EXPECT_EQ(Own(m_first, Attribute::FillColor), 0xABCDEF);
    EXPECT_EQ(Own(m_second, Attribute::FillColor), 0xABCDEF);
    // What the objects disagreed on stays theirs.
    EXPECT_EQ(Own(m_first, Attribute::SecondColor), 0x111111);
    EXPECT_EQ(Own(m_second, Attribute::SecondColor), 0x222222);
    EXPECT_EQ(fill->get_FillColor(&colour), S_OK);
    EXPECT_EQ(colour, 0xABCDEF);

    // These holders are attached to the same selection under different kinds, so each works on its
    // own family of attributes.
    ComPtr<IOmShadowFormat> shadow = OfSelection<IOmShadowFormat>(FormatKind::SelectionShadow, GetOmShadowFormat);
    ComPtr<IOmThreeDFormat> threeD = OfSelection<IOmThreeDFormat>(FormatKind::SelectionThreeD, GetOmThreeDFormat);
    EXPECT_TRUE(MakesStep([&] { return shadow->put_ShadowColor(0x10000000); }));
    EXPECT_TRUE(MakesStep([&] { return threeD->put_Stock3DStyle(3); }));
    for (const CShape* shape : {&m_first, &m_second}) {
        EXPECT_EQ(Own(*shape, Attribute::ShadowColor), 0x10000000);
        EXPECT_EQ(Own(*shape, Attribute::ThreeDKind), 3);
    }
    // Three undos match the three writes, shadow, 3-D and fill. The last restores two different
    // colours, so the step must have kept a value for each shape.
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Own(m_first, Attribute::FillColor), 0x0000FF);
    EXPECT_EQ(Own(m_second, Attribute::FillColor), 0x00FF00);

    // The format outlives its selection. From then on both reading and writing fail with
    // E_UNEXPECTED instead of reaching for the destroyed object.
    m_selection.reset();
    EXPECT_EQ(fill->get_FillColor(&colour), E_UNEXPECTED);
    EXPECT_EQ(fill->put_FillColor(1), E_UNEXPECTED);
}

TEST_F(Formats, ASelectionsGradientsReadWhatTheyShareAndAWriteChangesOneFieldOfEach) {
    // Three of the four fields differ, the kind, the first centre and the angle, and the second
    // centre is 75 in both. Angles are in tenths here, so 450 is 45 degrees.
    SetOwn(m_first, Attribute::Gradient, GRADIENTDATA{GradientKind::Radial, 25, 75, 450}.ToAttr());
    SetOwn(m_second, Attribute::Gradient, GRADIENTDATA{GradientKind::Square, 50, 75, 900}.ToAttr());
    ComPtr<IOmFillFormat> fill = OfSelection<IOmFillFormat>(FormatKind::SelectionFill, GetOmFillFormat);
    ComPtr<IOmGradientFormat> gradient;
    ASSERT_EQ(fill->get_Gradient(gradient.Put()), S_OK);
    // The variables start at 0, so a -1 in the result was written by the getter as its mark for a
    // field on which the shapes disagree.
    const auto read = [&] {
        double angle = 0;
        LONG kind = 0;
        SHORT x = 0;
        SHORT y = 0;
        EXPECT_EQ(gradient->get_Angle(&angle), S_OK);
        EXPECT_EQ(gradient->get_GradientType(&kind), S_OK);
        EXPECT_EQ(gradient->get_CenterX(&x), S_OK);
        EXPECT_EQ(gradient->get_CenterY(&y), S_OK);
        return std::tuple{angle, kind, x, y};
    };
    // Only the second centre is the same in both.
    EXPECT_EQ(read(), (std::tuple{-1.0, -1, SHORT{-1}, SHORT{75}}));

    const auto stored = [&](const CShape& shape) { return GRADIENTDATA::FromAttr(Own(shape, Attribute::Gradient)); };
    // A gradient is packed into one attribute, yet the write changes a single field in each shape:
    // 30 degrees becomes 300 in both, while their kinds and centres stay apart.
    EXPECT_TRUE(MakesStep([&] { return gradient->put_Angle(30); }));
    EXPECT_EQ(stored(m_first), (GRADIENTDATA{GradientKind::Radial, 25, 75, 300}));
    EXPECT_EQ(stored(m_second), (GRADIENTDATA{GradientKind::Square, 50, 75, 300}));
    // After these three writes and the angle, each field has been set for both shapes, so the
    // mixed marks disappear and the two stored gradients are equal.
    EXPECT_TRUE(MakesStep([&] { return gradient->put_CenterY(10); }));
    EXPECT_TRUE(MakesStep([&] { return gradient->put_GradientType(0); }));
    EXPECT_TRUE(MakesStep([&] { return gradient->put_CenterX(60); }));
    EXPECT_EQ(read(), (std::tuple{30.0, 0, SHORT{60}, SHORT{10}}));
    EXPECT_EQ(stored(m_first), stored(m_second));

    // A refused value changes neither, and each step comes back whole.
    EXPECT_EQ(gradient->put_GradientType(3), static_cast<HRESULT>(0x80050626));
    EXPECT_EQ(stored(m_first).kind, GradientKind::Linear);
    // Four undos for the four accepted writes. The refused type made no step, or the last undo
    // would stop short of the original gradients.
    for (int step = 0; step < 4; ++step)
        ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(stored(m_first), (GRADIENTDATA{GradientKind::Radial, 25, 75, 450}));
    EXPECT_EQ(stored(m_second), (GRADIENTDATA{GradientKind::Square, 50, 75, 900}));
}

TEST_F(Formats, AnEmptySelectionReadsNothingAndWritesAnEmptyStep) {
    // Emptied before the format is attached. With no object to ask or to change, both calls still
    // have to succeed.
    m_selection->RemoveAll();
    ComPtr<IOmLineFormat> line = OfSelection<IOmLineFormat>(FormatKind::SelectionLine, GetOmLineFormat);
    LONG style = 0;
    EXPECT_EQ(line->get_Style(&style), S_OK);
    EXPECT_EQ(line->put_Style(1), S_OK);
}

TEST_F(Formats, ADocumentsDefaultsChangeWithoutAStep) {
    ComPtr<IOmFillFormat> fill = Make<IOmFillFormat>(
        [&](COmAttributeHolder& h) { h.AttachToDocument(document, FormatKind::DefaultFill); }, GetOmFillFormat);
    ComPtr<IOmShadowFormat> shadow = Make<IOmShadowFormat>(
        [&](COmAttributeHolder& h) { h.AttachToDocument(document, FormatKind::DefaultShadow); }, GetOmShadowFormat);
    // Read after the formats are made, so it isolates the two writes, which are not recorded in
    // the undo history.
    const std::uint64_t step = LastStep();
    ASSERT_EQ(fill->put_FillColor(0x445566), S_OK);
    ASSERT_EQ(shadow->put_ShadowType(2), S_OK);
    EXPECT_EQ(LastStep(), step);
    // The fill and the shadow come from separate holders of different kinds but end in the same
    // default set, the one for shapes.
    const CAttributeSet& defaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    EXPECT_EQ(defaults.GetAttribute(Attribute::FillColor), 0x445566);
    EXPECT_EQ(defaults.GetAttribute(Attribute::ShadowKind), 2);
    ComPtr<IDispatch> parent;
    ComPtr<IOmDocument> wrapper;
    ASSERT_EQ(fill->get_Parent(parent.Put()), S_OK);
    // For a format of the defaults, the parent is the document's wrapper.
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, wrapper.Put()), S_OK);
    EXPECT_EQ(parent.Get(), static_cast<IDispatch*>(wrapper.Get()));
}

TEST_F(Formats, WhatTheFormatObjectRefusesFailsWithoutErrorInformation) {
    // A selection's write while the history undoes, and the parent of a format of the chart's own lanes: the format
    // object's failures are the method's, and tell nothing, not even an earlier call's information.
    ComPtr<IOmFillFormat> fill = OfSelection<IOmFillFormat>(FormatKind::SelectionFill, GetOmFillFormat);
    // Both variables start opposite to what is expected, so the test fails if the callback never
    // runs.
    HRESULT written = S_OK;
    bool told = true;
    ASSERT_TRUE(CallWhileUndoing(document, [&] {
        // Plants error information first, so the check below can tell a write that clears it from
        // one that leaves it standing.
        ReportOmError(GUID_NULL, GUID_NULL, IDE_OM_BAD_VALUE);
        written = fill->put_FillColor(0x123456);
        told = TakesErrorInfo();
    }));
    EXPECT_EQ(written, E_FAIL);
    EXPECT_FALSE(told);
    // This holder is attached to the diagram and not to a single object, and asking for its parent
    // fails even though the format itself was made.
    ComPtr<IOmLineFormat> divider = Make<IOmLineFormat>(
        [&](COmAttributeHolder& h) { h.AttachToDiagram(chart, FormatKind::LaneDivider); }, GetOmLineFormat);
    ComPtr<IDispatch> parent;
    ReportOmError(GUID_NULL, GUID_NULL, IDE_OM_BAD_VALUE);
    EXPECT_EQ(divider->get_Parent(parent.Put()), E_UNEXPECTED);
    EXPECT_FALSE(TakesErrorInfo());
}

TEST_F(Formats, AnUnattachedFormatObjectKeepsItsOwnSet) {
    COmAttributeHolder* holder = nullptr;
    // Create hands over the holder in a raw pointer with a reference that the test gives back at
    // the end.
    ASSERT_EQ(COmAttributeHolder::Create(&holder), S_OK);
    std::int32_t value = 0;
    // With no owner, the value goes to the holder's own set and can be read from there. There is
    // no model to change and no wrapper to return as the parent.
    EXPECT_EQ(holder->SetAttribute(Attribute::LineWidth, 12), S_OK);
    EXPECT_EQ(holder->GetAttribute(Attribute::LineWidth, value), S_OK);
    EXPECT_EQ(value, 12);
    ComPtr<IDispatch> parent;
    EXPECT_EQ(holder->GetOwnerWrapper(parent.Put()), E_UNEXPECTED);
    holder->Release();
}

TEST_F(Formats, ADepartmentsHeaderAndLaneFillsAreTwoKinds) {
    CDepartment& lane = chart.GetDepartments().AppendDepartment("Sales");
    // The header's fill lives in the department's own attributes, while the lane's is a separate
    // set with its own setter. Different colours make a mix-up of the two visible.
    CAttributeSet header;
    header.SetAttribute(Attribute::FillColor, 0x0000AA);
    lane.SetAttributes(header);
    CAttributeSet body;
    body.SetAttribute(Attribute::FillColor, 0x00AA00);
    lane.SetLaneFill(body);
    // Both holders are attached to the same department, and the kind alone selects which of its
    // two fills is read and written.
    ComPtr<IOmFillFormat> headerFill = Make<IOmFillFormat>(
        [&](COmAttributeHolder& h) { h.AttachToObject(lane, FormatKind::DepartmentHeaderFill); }, GetOmFillFormat);
    ComPtr<IOmFillFormat> laneFill = Make<IOmFillFormat>(
        [&](COmAttributeHolder& h) { h.AttachToObject(lane, FormatKind::DepartmentFill); }, GetOmFillFormat);
    LONG colour = 0;
    EXPECT_EQ(headerFill->get_FillColor(&colour), S_OK);
    EXPECT_EQ(colour, 0x0000AA);
    EXPECT_EQ(laneFill->get_FillColor(&colour), S_OK);
    EXPECT_EQ(colour, 0x00AA00);

    // Each write is a step of its own and must reach one fill only. The two undos then bring back
    // both original colours.
    EXPECT_TRUE(MakesStep([&] { return laneFill->put_FillColor(0x123456); }));
    EXPECT_TRUE(MakesStep([&] { return headerFill->put_FillColor(0x654321); }));
    EXPECT_EQ(lane.GetLaneFill().GetAttribute(Attribute::FillColor), 0x123456);
    EXPECT_EQ(Own(lane, Attribute::FillColor), 0x654321);
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(lane.GetLaneFill().GetAttribute(Attribute::FillColor), 0x00AA00);
    EXPECT_EQ(Own(lane, Attribute::FillColor), 0x0000AA);
}

TEST_F(Formats, AFormatAssignedToADocumentBlockOrLaneBringsThatPropertyAlone) {
    // The sources: a shape for fills, lines, shadows and 3-D, a connector for arrowheads.
    for (const auto& [id, value] :
         std::initializer_list<std::pair<Attribute, std::int32_t>>{{Attribute::FillColor, 0x00AA00},
                                                                   {Attribute::LineWidth, 66},
                                                                   {Attribute::ShadowKind, 2},
                                                                   {Attribute::ThreeDKind, 3}})
        SetOwn(m_second, id, value);
    // Arrowheads and crossovers are set on a real connector, whose format serves as the source for
    // the two arrowhead cases.
    CLine& connector = AddLine(m_first, m_second);
    for (const auto& [id, value] : std::initializer_list<std::pair<Attribute, std::int32_t>>{
             {Attribute::SourceArrowStyle, 7}, {Attribute::DestArrowStyle, 5}, {Attribute::CrossoverStyle, 3}})
        SetOwn(connector, id, value);

    ComPtr<IOmDocument> defaults;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, defaults.Put()), S_OK);
    CTextBlock& block = AddTextBlock(chart, {6000, 2000}, "note");
    ComPtr<IOmTextBlock> text;
    ASSERT_EQ(GetOmTextBlock(&block, kOmModelVersion, text.Put()), S_OK);
    CDepartment& lane = chart.GetDepartments().AppendDepartment("Sales");
    ComPtr<IOmDepartment> department;
    ASSERT_EQ(GetOmDepartment(&lane, kOmModelVersion, department.Put()), S_OK);
    ComPtr<IOmDepartments> lanes;
    ASSERT_EQ(GetOmDepartments(&chart, kOmModelVersion, lanes.Put()), S_OK);

    using Assign = std::function<HRESULT(IDispatch*)>;
    using Read = std::function<std::int32_t(Attribute)>;
    // Looks the set up on every call, so the same reader serves before and after an assignment.
    const Read defaultSet = [&](Attribute id) {
        return document.GetDefaultAttributes(DefaultAttributes::Shape).GetAttribute(id);
    };
    const Read ownOfBlock = [&](Attribute id) { return Own(block, id); };
    const Read leader = [&](Attribute id) { return block.GetLeaderAttributes().GetAttribute(id); };
    // The lanes' common header keeps its fill and its line in one shared set, which is why the two
    // cases for it can each watch the other's attribute.
    const Read header = [&](Attribute id) { return chart.GetDepartments().GetFormats().areaAndFrame.GetAttribute(id); };
    const Read ownOfLane = [&](Attribute id) { return Own(lane, id); };
    // One row of the table: where the format comes from, how it is assigned, how the target is
    // read, the attribute that must arrive and one that must not.
    struct Case {
        const char* name;
        CDiagramObject& source;
        Assign assign;
        Read read;
        Attribute brought;
        Attribute kept;
    };
    // The order of the document rows matters, because their changes stay in place. Each keeps an
    // attribute that no earlier row has brought: the fill row watches the line width, which the
    // line row then sets to 66. The other way round, the width would already match the source and
    // the guard below would stop the test.
    const Case cases[] = {
        {"document fill", m_second, [&](IDispatch* f) { return defaults->putref_Fill(f); }, defaultSet,
         Attribute::FillColor, Attribute::LineWidth},
        {"document line", m_second, [&](IDispatch* f) { return defaults->putref_Line(f); }, defaultSet,
         Attribute::LineWidth, Attribute::ShadowKind},
        {"document shadow", m_second, [&](IDispatch* f) { return defaults->putref_Shadow(f); }, defaultSet,
         Attribute::ShadowKind, Attribute::ThreeDKind},
        {"document 3-D", m_second, [&](IDispatch* f) { return defaults->putref_ThreeD(f); }, defaultSet,
         Attribute::ThreeDKind, Attribute::SourceArrowStyle},
        {"document begin arrowhead", connector, [&](IDispatch* f) { return defaults->putref_BeginArrowhead(f); },
         defaultSet, Attribute::SourceArrowStyle, Attribute::DestArrowStyle},
        {"document end arrowhead", connector, [&](IDispatch* f) { return defaults->putref_EndArrowhead(f); },
         defaultSet, Attribute::DestArrowStyle, Attribute::CrossoverStyle},
        {"block fill", m_second, [&](IDispatch* f) { return text->putref_Fill(f); }, ownOfBlock, Attribute::FillColor,
         Attribute::LineWidth},
        {"block line", m_second, [&](IDispatch* f) { return text->putref_Line(f); }, ownOfBlock, Attribute::LineWidth,
         Attribute::ShadowKind},
        {"block shadow", m_second, [&](IDispatch* f) { return text->putref_Shadow(f); }, ownOfBlock,
         Attribute::ShadowKind, Attribute::ThreeDKind},
        {"block 3-D", m_second, [&](IDispatch* f) { return text->putref_ThreeD(f); }, ownOfBlock, Attribute::ThreeDKind,
         Attribute::FillColor},
        {"leader line", m_second, [&](IDispatch* f) { return text->putref_LeaderLine(f); }, leader,
         Attribute::LineWidth, Attribute::SourceArrowStyle},
        {"department header fill", m_second, [&](IDispatch* f) { return department->putref_HeaderFill(f); }, ownOfLane,
         Attribute::FillColor, Attribute::LineWidth},
        {"lanes' header fill", m_second, [&](IDispatch* f) { return lanes->putref_HeaderFill(f); }, header,
         Attribute::FillColor, Attribute::LineWidth},
        {"lanes' header line", m_second, [&](IDispatch* f) { return lanes->putref_HeaderLine(f); }, header,
         Attribute::LineWidth, Attribute::FillColor},
    };
    // A document's defaults change without an undo step; the others are undone before the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t kept = c.read(c.kept);
        // The kept attribute must differ between source and target beforehand, or finding it
        // unchanged would not show that it had been left out.
        ASSERT_NE(kept, Own(c.source, c.kept));
        const std::uint64_t step = LastStep();
        // The source's shape format is passed whole, so it is up to the receiving property to pick
        // its part.
        EXPECT_EQ(c.assign(ShapeFormat(c.source).Get()), S_OK);
        EXPECT_EQ(c.read(c.brought), Own(c.source, c.brought));
        EXPECT_EQ(c.read(c.kept), kept);
        // Serves twice: the refused null must not move past it, and comparing it with the earlier
        // number tells whether this assignment has a step to undo.
        const std::uint64_t assigned = LastStep();
        EXPECT_EQ(c.assign(nullptr), static_cast<HRESULT>(0x8005065C));
        EXPECT_TRUE(TakesErrorInfo());
        EXPECT_EQ(LastStep(), assigned);
        if (assigned != step) {
            ASSERT_TRUE(UndoLastEdit(document));
        }
    }
}

class ScriptedFormats : public Formats, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedFormats, FormatAShapeThroughItsFormats) {
    ScriptHost host{GetParam()};
    ComPtr<IOmShapeFormat> format = ShapeFormat(m_first);
    host.AddObject("Format", format.Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // Both scripts make the same writes and then provoke one refusal. VBScript goes on past the
    // error and reads its number, while JScript catches it; its number is negative there, so 2 to
    // the power of 32 is added before it is turned to hex.
    ASSERT_TRUE(
        host.Run(vb ? "Format.Fill.FillColor = &HFF&\n"
                      "Format.Fill.Gradient.Angle = 45.9\n"
                      "Format.Line.Width = 20\n"
                      "Format.Shadow.ShadowType = 1\n"
                      "Format.ThreeD.ThreeDDepth = 2\n"
                      "On Error Resume Next\n"
                      "Format.Fill.FillType = 3\n"
                      "bad = Hex(Err.Number)\n"
                    : "Format.Fill.FillColor = 0xFF;\n"
                      "Format.Fill.Gradient.Angle = 45.9;\n"
                      "Format.Line.Width = 20;\n"
                      "Format.Shadow.ShadowType = 1;\n"
                      "Format.ThreeD.ThreeDDepth = 2;\n"
                      "var bad = 0;\n"
                      "try { Format.Fill.FillType = 3; } catch (e) { bad = (e.number + 0x100000000).toString(16); }\n"))
        << host.DescribeError();
    EXPECT_EQ(host.Evaluate("bad")->ToText(), vb ? "80050626" : "80050626");
    EXPECT_EQ(Own(m_first, Attribute::FillColor), 0xFF);
    // 45.9 was cut to 45 degrees and stored as 450 tenths, the same rule as for a direct call.
    // Read through the script again, it is 45.
    EXPECT_EQ(GRADIENTDATA::FromAttr(Own(m_first, Attribute::Gradient)).angle, 450);
    EXPECT_EQ(Own(m_first, Attribute::LineWidth), 20);
    EXPECT_EQ(Own(m_first, Attribute::ShadowKind), 1);
    EXPECT_EQ(Own(m_first, Attribute::ThreeDDepth), 2);
    EXPECT_EQ(host.Evaluate("Format.Fill.Gradient.Angle")->ToText(), "45");
}

// Runs the scripted body once for each engine, so a difference in how they convert numbers or
// report errors shows under that engine's name.
INSTANTIATE_TEST_SUITE_P(Engines, ScriptedFormats, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
