// A shape through the dual model: attributes as one format step each with their ranges and colours, shadow against
// 3-D, gradients of the gallery, text, fitting, number, snap-sheet names, the return to the class, and scripts.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/lines/line.h"
#include "core/model/objects/object_set.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Sets and reads the properties of one shape through its wrapper and compares them with the
// attributes, text and position the core shape holds. Stored reads the core side, and StepsOf
// wraps a call to count the undo steps it made, so one test can check both the value and the
// history. EventLog counts the events of the shape and can veto one, which shows what a caller
// sees when a handler refuses. In scripts the same wrapper is called Box.
class ShapeWrappers : public DocumentFixture {
protected:
    // The wrapper is taken from the generic object wrapper, so that the tests can compare it with
    // the one GetOmShape hands out directly.
    ShapeWrappers() {
        ComPtr<IOmObject> object;
        EXPECT_EQ(GetOmObject(&m_shape, kOmModelVersion, object.Put()), S_OK);
        EXPECT_EQ(object->get_Shape(m_wrapper.Put()), S_OK);
    }
    void AddScriptObjects(ScriptHost& host) { host.AddObject("Box", m_wrapper.Get()); }
    // Reads past the wrapper, because some properties number their values differently from the
    // core.
    std::int32_t Stored(Attribute attribute) const { return m_shape.GetAttributeValue(attribute); }
    /// How many undo steps the call made.
    /// Counted by undoing them, and then done again.
    template <class Call>
    int StepsOf(Call&& call) {
        // Taken before the call: the count ends when the history is back at this step.
        const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
        EXPECT_EQ(call(), S_OK);
        int steps = 0;
        // The limit of 5 keeps the loop finite should the earlier step never be reached again.
        // Undo comes last in the condition, so nothing is undone once the mark is reached.
        while (document.GetUndoManager().GetLastDoneStep() != before && steps < 5 && Undo())
            ++steps;
        // Puts the changes back, so that a test can check the new values after counting.
        for (int i = 0; i < steps; ++i)
            EXPECT_TRUE(Redo());
        return steps;
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    EventLog m_events;
    CShape& m_shape = AddShapeAt(0, 0, "Order");
    ComPtr<IOmShape> m_wrapper;
};

TEST_F(ShapeWrappers, APropertyGivenAnArgumentThatItDoesNotTakeRefusesTheCall) {
    // The shape of the other model has a default member; a property without arguments hands the argument on to it,
    // whatever the argument is.
    DISPID id = DISPID_UNKNOWN;
    // The call takes writable strings, so the name is held in a local buffer and not passed as a
    // literal.
    std::wstring name = L"DispatchShape";
    LPOLESTR names[] = {name.data()};
    ASSERT_EQ(m_wrapper->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    // Declared before the list whose last entry points to it, so that it is destroyed after that
    // entry.
    Variant held = Variant::FromInt(3);
    std::vector<Variant> arguments;
    arguments.push_back(Variant::FromInt(1));
    arguments.push_back(Variant::FromText("x"));
    arguments.emplace_back();
    arguments.emplace_back().vt = VT_NULL;
    // Adding an element may move the vector's storage, so each of these references is used only
    // until the next addition. The last one, reference, stays valid and is used again after the
    // loop.
    Variant& missing = arguments.emplace_back();
    missing.vt = VT_ERROR;
    // This error code is how automation marks an optional argument that was left out.
    missing.scode = DISP_E_PARAMNOTFOUND;
    Variant& empty = arguments.emplace_back();
    empty.vt = VT_BSTR;
    // A null string counts as an empty one in automation, and is still an argument that was given.
    empty.bstrVal = nullptr;
    Variant& nothing = arguments.emplace_back();
    nothing.vt = VT_DISPATCH;
    nothing.pdispVal = nullptr;
    Variant& reference = arguments.emplace_back();
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &held;
    // A script engine may ask for a property as a read, as a method or as both at once, so each
    // form is tried with each argument.
    for (const WORD flags :
         {WORD{DISPATCH_PROPERTYGET}, WORD{DISPATCH_METHOD | DISPATCH_PROPERTYGET}, WORD{DISPATCH_METHOD}}) {
        for (Variant& argument : arguments) {
            DISPPARAMS parameters{&argument, nullptr, 1, 0};
            Variant result;
            EXCEPINFO error{};
            UINT wrong = 0;
            // The result is kept so that the strings of the error record can be freed before the
            // check; freeing a null string does nothing.
            const HRESULT called =
                m_wrapper->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, result.Put(), &error, &wrong);
            ::SysFreeString(error.bstrSource);
            ::SysFreeString(error.bstrDescription);
            ::SysFreeString(error.bstrHelpFile);
            // The arguments differ in kind, so a failure is required but no particular code.
            EXPECT_TRUE(FAILED(called)) << flags << " " << argument.vt;
        }
    }
    // The entry only borrows its target. Emptying it lets the list be destroyed without reference
    // to that variable.
    if (reference.vt == (VT_BYREF | VT_VARIANT))
        reference.vt = VT_EMPTY;

    // A property that answers nothing has nothing to hand an argument to.
    ComPtr<IOmDocument> owner;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, owner.Put()), S_OK);
    ComPtr<IOmVbaProject> project;
    ASSERT_EQ(owner->get_VBProject(project.Put()), S_OK);
    std::wstring scope = L"AnyConnector";
    LPOLESTR scopes[] = {scope.data()};
    ASSERT_EQ(project->GetIDsOfNames(IID_NULL, scopes, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    ComPtr<IDispatch> none;
    ASSERT_EQ(project->get_AnyConnector(none.Put()), S_OK);
    // The property succeeds with a null object, so there is no default member that could take the
    // argument.
    ASSERT_EQ(none.Get(), nullptr);
    Variant one = Variant::FromInt(1);
    DISPPARAMS given{&one, nullptr, 1, 0};
    Variant result;
    EXPECT_EQ(project->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &given,
                              result.Put(), nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
}

TEST_F(ShapeWrappers, OneWrapperAShapeReachedFromItsObjectAndOnlyFromAShape) {
    ComPtr<IOmShape> again;
    EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_wrapper.Get());
    // A shape asked for its shape answers with itself.
    EXPECT_EQ(m_wrapper->get_Shape(again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_wrapper.Get());
    ComPtr<IOmObject> object;
    EXPECT_EQ(m_wrapper->get_Object(object.Put()), S_OK);
    LONG id = 0;
    EXPECT_EQ(object->get_UniqueID(&id), S_OK);
    // The interface gives the id as a signed number, the core as an unsigned one.
    EXPECT_EQ(static_cast<std::uint32_t>(id), m_shape.GetId());
    // The port hands out the plain IUnknown, so the wrapper is cast to it before the pointers are
    // compared.
    EXPECT_EQ(m_port.GetShapeWrapper(m_shape).Get(), static_cast<IUnknown*>(m_wrapper.Get()));

    CLine& line = AddLine(m_shape, AddShapeAt(2));
    ComPtr<IOmObject> lineObject;
    ASSERT_EQ(GetOmObject(&line, kOmModelVersion, lineObject.Put()), S_OK);
    ComPtr<IOmShape> none;
    // The object wrapper is common to shapes and lines, so the property exists for a line too but
    // is refused, and the pointer stays null.
    EXPECT_EQ(lineObject->get_Shape(none.Put()), IDE_OM_NOT_SHAPE);
    EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(ShapeWrappers, EachAttributeIsOneFormatStepThatAHandlerMayRefuse) {
    // The lambda returns the result of the call, since StepsOf itself checks that it succeeded.
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_FillColor(RGB(10, 20, 30)); }), 1);
    EXPECT_EQ(Stored(Attribute::FillColor), RGB(10, 20, 30));
    // A system colour's index stores the colour itself.
    EXPECT_EQ(m_wrapper->put_BorderColor(static_cast<LONG>(0x80000000 | COLOR_HIGHLIGHT)), S_OK);
    // Attributes are held as signed integers, so the value is cast before it is compared as a
    // colour.
    EXPECT_EQ(static_cast<COLORREF>(Stored(Attribute::LineColor)), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(m_wrapper->put_FillPattern(1), S_OK);
    // Patterns count from 1 in the interface and from 0 in the core: 1 is stored as 0 and read
    // back as 1.
    EXPECT_EQ(Stored(Attribute::Pattern), 0);
    SHORT pattern = 0;
    EXPECT_EQ(m_wrapper->get_FillPattern(&pattern), S_OK);
    EXPECT_EQ(pattern, 1);
    EXPECT_GE(m_events.Count({ObjectEvent::OnStyleChange, &m_shape}), 3);
    // Three changes take three undos. The single redo below brings back only the first of them,
    // the fill, which the veto check then expects to find unchanged.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_NE(Stored(Attribute::FillColor), RGB(10, 20, 30));
    ASSERT_TRUE(Redo());

    m_events.Veto({ObjectEvent::OnStyleChange, &m_shape});
    // The call succeeds even though the handler refused it; only the stored colour tells the
    // caller that nothing changed.
    EXPECT_EQ(m_wrapper->put_FillColor(RGB(1, 2, 3)), S_OK);
    EXPECT_EQ(Stored(Attribute::FillColor), RGB(10, 20, 30));
}

TEST_F(ShapeWrappers, RefusesValuesOutsideTheirRangesAndChangesNothing) {
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    // The calls run here, in the order they are written, and their answers are checked afterwards.
    // Style 0 is missing for 3-D because it is a valid value that turns the effect off.
    const HRESULT refused[] = {
        m_wrapper->put_FillType(0),     m_wrapper->put_FillType(6),      m_wrapper->put_ShadowType(21),
        m_wrapper->put_ShadowType(-1),  m_wrapper->put_Stock3DStyle(17), m_wrapper->put_BorderStyle(5),
        m_wrapper->put_BorderStyle(-3), m_wrapper->put_FillPattern(0),   m_wrapper->put_FillPattern(33),
        m_wrapper->FitToText(4),        m_wrapper->FitToText(-2),
    };
    for (const HRESULT answer : refused)
        EXPECT_EQ(answer, IDE_OM_BAD_VALUE);
    // A colour that is neither a colour nor a system colour's index.
    EXPECT_EQ(m_wrapper->put_FillColor(static_cast<LONG>(0x05000000)), IDE_OM_BAD_ARGUMENT);
    EXPECT_EQ(m_wrapper->put_PresetGradient(0), IDE_OM_ITEM_NOT_FOUND);
    // Gallery positions count from 1, so the valid ones run up to the count itself. The bound is
    // read from the table and so follows its size.
    EXPECT_EQ(m_wrapper->put_PresetGradient(static_cast<SHORT>(GetPredefinedGradients().GetCount() + 1)),
              IDE_OM_ITEM_NOT_FOUND);
    // The last step is the one from before the first call, so no refusal left even an empty step.
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before);
}

TEST_F(ShapeWrappers, AShadowAndA3DEffectExcludeEachOtherInASecondStep) {
    // Starts without an effect, so that setting the shadow next has nothing to exclude.
    EXPECT_EQ(m_wrapper->put_Stock3DStyle(0), S_OK);
    EXPECT_EQ(Stored(Attribute::ThreeDKind), kNo3D);
    EXPECT_EQ(m_wrapper->put_ShadowType(3), S_OK);
    // One step sets the effect and a second removes the shadow, so a user needs two undos to get
    // the shadow back.
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_Stock3DStyle(5); }), 2);
    // 3-D styles are stored one lower than they are given, 5 as 4, with 0 kept for no effect.
    // Shadow types are not shifted: 3 is stored as 3.
    EXPECT_EQ(Stored(Attribute::ThreeDKind), 4);
    EXPECT_EQ(Stored(Attribute::ShadowKind), kNoShadow);
    LONG style = 0;
    EXPECT_EQ(m_wrapper->get_Stock3DStyle(&style), S_OK);
    EXPECT_EQ(style, 5);
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_ShadowType(3); }), 2);
    EXPECT_EQ(Stored(Attribute::ThreeDKind), kNo3D);
    EXPECT_EQ(Stored(Attribute::ShadowKind), 3);
}

TEST_F(ShapeWrappers, TheWindowsColoursReadAsTheSystemHasThemText) {
    // The special colours are written straight into the core shape, because the interface stores
    // the real colour of a system index and would not leave these values behind.
    CAttributeSet special;
    special.SetAttribute(Attribute::FillColor, kWindowTextColor);
    special.SetAttribute(Attribute::LineColor, kWindowTextColor);
    special.SetAttribute(Attribute::ShadowColor, kWindowColor);
    m_shape.SetAttributes(special);
    // A table of member pointers lets one loop read three properties. The calling convention
    // belongs to the pointer type and has to be named.
    const struct {
        HRESULT (STDMETHODCALLTYPE IOmShape::*read)(LONG*);
        COLORREF expected;
    } cases[] = {{&IOmShape::get_FillColor, ::GetSysColor(COLOR_WINDOWTEXT)},
                 {&IOmShape::get_BorderColor, ::GetSysColor(COLOR_WINDOWTEXT)},
                 {&IOmShape::get_ShadowColor, ::GetSysColor(COLOR_WINDOW)}};
    for (const auto& [read, expected] : cases) {
        LONG color = 0;
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((m_wrapper.Get()->*read)(&color), S_OK);
        EXPECT_EQ(static_cast<COLORREF>(color), expected);
    }
}

TEST_F(ShapeWrappers, TakesAGradientOfTheGalleryAndFindsItAgain) {
    // The last gradient is the edge case: with positions from 1, its number equals the count.
    const auto last = static_cast<SHORT>(GetPredefinedGradients().GetCount());
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_PresetGradient(last); }), 1);
    // Choosing a gradient also switches the fill kind, within the same single step.
    EXPECT_EQ(Stored(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Gradient));
    SHORT position = 0;
    EXPECT_EQ(m_wrapper->get_PresetGradient(&position), S_OK);
    EXPECT_EQ(position, last);
}

TEST_F(ShapeWrappers, TextIsOneStepThatOnTextEditMayRefuse) {
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_Text(MakeBstr("Check order").get()); }), 1);
    EXPECT_EQ(m_shape.GetText(), "Check order");
    BSTR text = nullptr;
    EXPECT_EQ(m_wrapper->get_Text(&text), S_OK);
    EXPECT_EQ(BstrToAnsi(text), "Check order");
    ::SysFreeString(text);
    EXPECT_GE(m_events.Count({ObjectEvent::OnTextChange, &m_shape}), 1);

    // A veto of the edit leaves the old text in place, but the call still answers success.
    m_events.Veto({ObjectEvent::OnTextEdit, &m_shape});
    EXPECT_EQ(m_wrapper->put_TextLF(MakeBstr("Refused").get()), S_OK);
    EXPECT_EQ(m_shape.GetText(), "Check order");
    // The refused text made no step, so one undo goes back past Check order to the text the
    // fixture gave the shape.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetText(), "Order");
}

TEST_F(ShapeWrappers, FitsToItsTextAndKeepsItsSizeForTheModesThatKeepIt) {
    // Automatic fitting is turned off first. Otherwise the long text could widen the shape before
    // it is measured, and mode 3 would have nothing left to do.
    ASSERT_EQ(m_wrapper->put_AllowAutoFit(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(m_shape.IsAutoFitAllowed());
    ASSERT_EQ(m_wrapper->put_Text(MakeBstr("A much longer text than the shape can hold on one line").get()), S_OK);
    // Measured after the text is set, so that any later difference comes from the fitting alone.
    const CPosition2D before = m_shape.GetNormalizedPosition();
    // Mode 1 changes neither width nor height, although the text is too long for the shape; mode 3
    // below widens it.
    EXPECT_EQ(m_wrapper->FitToText(1), S_OK);
    EXPECT_EQ(m_shape.GetNormalizedPosition().width, before.width);
    EXPECT_EQ(m_shape.GetNormalizedPosition().height, before.height);
    EXPECT_EQ(m_wrapper->FitToText(3), S_OK);
    EXPECT_GT(m_shape.GetNormalizedPosition().width, before.width);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetNormalizedPosition().width, before.width);
}

TEST_F(ShapeWrappers, ShowsItsNumberOnceAndMovesASnapSheetNameBetweenShapes) {
    // The starting state is read and not assumed; both cases below are built from it.
    const bool shown = m_shape.IsNumberShown();
    // Writing the value that is already there makes no step.
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_NumberShown(shown ? VARIANT_TRUE : VARIANT_FALSE); }), 0);
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_NumberShown(shown ? VARIANT_FALSE : VARIANT_TRUE); }), 1);
    EXPECT_NE(m_shape.IsNumberShown(), shown);

    BSTR name = nullptr;
    // A shape without a sheet name answers with an error, not with an empty string.
    EXPECT_EQ(m_wrapper->get_SnapSheetName(&name), IDE_OM_NO_SNAP_SHEET);
    // With no sheet to link to, turning the link on succeeds but changes nothing.
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_SnapSheetLinked(VARIANT_TRUE); }), 0);
    CShape& other = AddShapeAt(3);
    ComPtr<IOmShape> otherWrapper;
    ASSERT_EQ(GetOmShape(&other, kOmModelVersion, otherWrapper.Put()), S_OK);
    EXPECT_EQ(otherWrapper->put_SnapSheetName(MakeBstr("Sheet").get()), S_OK);
    // Giving this shape a name that another one holds takes it away from the other, whose link
    // then reads as off.
    EXPECT_EQ(m_wrapper->put_SnapSheetName(MakeBstr("Sheet").get()), S_OK);
    VARIANT_BOOL linked = VARIANT_FALSE;
    EXPECT_EQ(otherWrapper->get_SnapSheetLinked(&linked), S_OK);
    EXPECT_EQ(linked, VARIANT_FALSE);
    EXPECT_EQ(m_wrapper->get_SnapSheetName(&name), S_OK);
    EXPECT_EQ(BstrToAnsi(name), "Sheet");
    ::SysFreeString(name);
    EXPECT_EQ(StepsOf([&] { return m_wrapper->put_SnapSheetLinked(VARIANT_FALSE); }), 1);
    EXPECT_EQ(m_wrapper->get_SnapSheetLinked(&linked), S_OK);
    EXPECT_EQ(linked, VARIANT_FALSE);
}

TEST_F(ShapeWrappers, RevertsToItsClassGraphicAsOneStep) {
    ASSERT_TRUE(m_shape.GetShapeClass());
    // A copy of the symbol becomes the shape's own graphic, which gives the revert something to
    // remove.
    m_shape.SetSymbol(m_shape.GetSymbol()->Duplicate());
    ASSERT_TRUE(m_shape.GetOwnSymbol());
    EXPECT_EQ(StepsOf([&] { return m_wrapper->RevertToClass(); }), 1);
    // Null means that the shape has no graphic of its own and uses the one of its class.
    EXPECT_EQ(m_shape.GetOwnSymbol(), nullptr);
    ASSERT_TRUE(Undo());
    EXPECT_NE(m_shape.GetOwnSymbol(), nullptr);
}

TEST_F(ShapeWrappers, AWrapperOfADeletedShapeFailsAndOfADestroyedOneAnswersUnexpected) {
    ComPtr<IOmShape> orphan;
    {
        // The block ends the shape's life while the wrapper goes on: the wrapper does not keep its
        // shape alive.
        CObjectRef made = CDiagramObject::CreateByType(ObjectType::Shape, &document);
        ASSERT_EQ(GetOmShape(made->AsShape(), kOmModelVersion, orphan.Put()), S_OK);
        EXPECT_EQ(orphan->put_FillColor(0), E_UNEXPECTED);  // on no chart
    }
    LONG color = 0;
    // Now that the shape is destroyed, even a read must fail without reaching for it.
    EXPECT_EQ(orphan->get_FillColor(&color), E_UNEXPECTED);
}

TEST_F(ShapeWrappers, HandsOutItsLinesItsClassItsTextAndItsFormatWhichAnotherShapeTakes) {
    CShape& other = AddShapeAt(3);
    // The line runs from the fixture's shape to the other, so it is outgoing for the first and
    // incoming for the second. The table checks both directions on both shapes.
    AddLine(m_shape, other);
    ComPtr<IOmShape> otherWrapper;
    ASSERT_EQ(GetOmShape(&other, kOmModelVersion, otherWrapper.Put()), S_OK);
    const struct {
        IOmShape* shape;
        HRESULT (STDMETHODCALLTYPE IOmShape::*lines)(IOmSelection**);
        LONG expected;
    } cases[] = {{m_wrapper.Get(), &IOmShape::get_OutgoingLines, 1},
                 {m_wrapper.Get(), &IOmShape::get_IncomingLines, 0},
                 {otherWrapper.Get(), &IOmShape::get_OutgoingLines, 0},
                 {otherWrapper.Get(), &IOmShape::get_IncomingLines, 1}};
    for (const auto& [shape, lines, expected] : cases) {
        ComPtr<IOmSelection> selection;
        ASSERT_EQ((shape->*lines)(selection.Put()), S_OK);
        // Starts at -1, so that a 0 in the result can only come from the call.
        LONG count = -1;
        EXPECT_EQ(selection->get_Count(&count), S_OK);
        EXPECT_EQ(count, expected);
    }
    ComPtr<IOmShapeClass> shapeClass;
    EXPECT_EQ(m_wrapper->get_ShapeClass(shapeClass.Put()), S_OK);
    EXPECT_TRUE(shapeClass);
    ComPtr<IOmObjectText> text;
    EXPECT_EQ(m_wrapper->get_ObjectText(text.Put()), S_OK);
    EXPECT_TRUE(text);

    ASSERT_EQ(m_wrapper->put_FillColor(RGB(9, 99, 199)), S_OK);
    ComPtr<IOmShapeFormat> format;
    ASSERT_EQ(m_wrapper->get_Format(format.Put()), S_OK);
    // The whole format is taken over in one step, however many attributes it carries.
    EXPECT_EQ(StepsOf([&] { return otherWrapper->putref_Format(format.Get()); }), 1);
    EXPECT_EQ(other.GetAttributeValue(Attribute::FillColor), RGB(9, 99, 199));
    EXPECT_EQ(otherWrapper->putref_Format(nullptr), IDE_OM_BAD_ARGUMENT);
    // A class wrapper is a valid object but not a format, and is told apart from null by its own
    // error.
    EXPECT_EQ(otherWrapper->putref_Format(shapeClass.Get()), IDE_OM_FORMAT_FAILED);
}

using VBScriptShapes = InVBScript<ShapeWrappers>;
using JScriptShapes = InJScript<ShapeWrappers>;

TEST_F(VBScriptShapes, FormatsAndWritesTheShapeOneUndoStepEach) {
    // Each assignment before the error handling makes one step, in the order fill, width, text,
    // move. The undos below take them back in reverse, and the refused shadow type adds none.
    ASSERT_TRUE(
        m_host.Run("Box.FillColor = RGB(200, 220, 255)\n"
                   "Box.BorderWidth = 20\n"
                   "Box.Text = \"Receive order\"\n"
                   "Box.Object.Left = 1440\n"
                   "On Error Resume Next\n"
                   "Box.ShadowType = 99\n"
                   "refused = Hex(Err.Number) & \" \" & Err.Description\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Stored(Attribute::FillColor), RGB(200, 220, 255));
    EXPECT_EQ(Stored(Attribute::LineWidth), 20);
    EXPECT_EQ(Evaluate("Box.Text"), "Receive order");
    // Only the number and the space after it are compared; the rest is the wording of the
    // description.
    EXPECT_THAT(Evaluate("refused"), testing::StartsWith("80050626 "));
    EXPECT_EQ(Evaluate("Box.Diagram.Name"), chart.GetName());
    ASSERT_TRUE(Undo());  // the move
    ASSERT_TRUE(Undo());  // the text
    EXPECT_EQ(m_shape.GetText(), "Order");
    ASSERT_TRUE(Undo());  // the width
    EXPECT_NE(Stored(Attribute::LineWidth), 20);
}

TEST_F(VBScriptShapes, HandsOutTheShapeOfTheOtherModel) {
    // Only the first equals sign of the last line assigns; the second compares the two colours.
    // The other model's shape is fetched again there, so the colour is read from the shape and not
    // from an object kept earlier.
    ASSERT_TRUE(
        m_host.Run("Box.FillColor = RGB(10, 20, 30)\n"
                   "Set other = Box.DispatchShape\n"
                   "color = other.FillColor\n"
                   "other.FillColor = RGB(40, 50, 60)\n"
                   "same = CStr(Box.DispatchShape.FillColor = Box.FillColor)\n"))
        << m_host.DescribeError();
    // Scripts see the colour as a decimal number with red in the lowest byte: 10 + 20 * 256 + 30 *
    // 65536 = 1971210.
    EXPECT_EQ(Evaluate("color"), std::to_string(RGB(10, 20, 30)));
    EXPECT_EQ(Stored(Attribute::FillColor), RGB(40, 50, 60));
    EXPECT_EQ(Evaluate("same"), "True");
}

TEST_F(VBScriptShapes, ALineThatGoesTellsItsSourceEndAsMinusOne) {
    CShape& other = AddShapeAt(3);
    // One line in each direction, so that the shape is the source end of the first and the target
    // end of the second.
    CLine& outgoing = AddLine(m_shape, other);
    CLine& incoming = AddLine(other, m_shape);
    m_host.BindEvents("Box");
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Box_OnQueryDisconnect(Line, SourceEnd, Cancel)\n"
                   "    heard = heard & \"ask \" & CStr(SourceEnd = True) & \";\"\n"
                   "End Sub\n"
                   "Sub Box_OnDisconnect(Line, SourceEnd) : heard = heard & SourceEnd & \";\" : End Sub\n"))
        << m_host.DescribeError();
    DeleteObject(outgoing);
    // The question comes before the disconnection. The second handler joins SourceEnd to the text
    // unconverted, and it shows as -1 and not as True, so it arrives as a number.
    EXPECT_EQ(Evaluate("heard"), "ask True;-1;");
    // Cleared, so that the next check hears only the second line.
    ASSERT_TRUE(m_host.Run("heard = \"\"\n")) << m_host.DescribeError();
    DeleteObject(incoming);
    // For the target end the question compares as False and the event passes 0.
    EXPECT_EQ(Evaluate("heard"), "ask False;0;");
}

TEST_F(JScriptShapes, HandsOutTheShapeOfTheOtherModel) {
    ASSERT_TRUE(m_host.Run("Box.DispatchShape.FillColor = 255;\n")) << m_host.DescribeError();
    // 255 is pure red, since red is the lowest byte of a colour.
    EXPECT_EQ(Evaluate("Box.FillColor"), "255");
}

TEST_F(JScriptShapes, ReadsAndWritesTheFillAndTheNumber) {
    ASSERT_TRUE(
        m_host.Run("Box.FillType = 4; Box.FillPattern = 7;\n"
                   "var fill = [Box.FillType, Box.FillPattern].join(',');\n"
                   "var failed = '';\n"
                   "try { Box.FillPattern = 0; } catch (e) { failed = (e.number >>> 0).toString(16); }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("fill"), "4,7");
    EXPECT_EQ(Evaluate("failed"), "80050626");
    // Pattern 7 is stored as 6, and the refused 0 has not replaced it.
    EXPECT_EQ(Stored(Attribute::Pattern), 6);
}

}  // namespace
}  // namespace ledgrove::test
