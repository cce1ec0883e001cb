// A shape's number through the dual model, and the numbering scheme of a shape-number field: levels, texts and
// styles, one undo step each change, the shape's format members, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_numbering.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_number.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label.h"
#include "core/model/numbering/numbering_scheme.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "support/automation/script_host.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"

namespace ledgrove::test {
namespace {

// Drives a shape's number and a number field's scheme through their COM interfaces and checks the
// result in the core model, or the other way round. The base fixture gives one shape the counters
// {2, 1} and holds its number wrapper. A derived fixture puts a scheme field into the shape's
// text, another has scripts add a number label, and both use the counters set by the base. Undo is
// watched by comparing the last step before and after a call, so a mark has to be taken before the
// change it measures.
class ShapeNumbers : public DocumentFixture {
protected:
    ShapeNumbers() {
        m_shape.SetNumberValue({2, 1});
        // A fatal assertion returns from its function, which a constructor does not allow, so the
        // fixtures record a failure here and go on.
        EXPECT_EQ(GetOmShapeNumber(&m_shape, kOmModelVersion, m_number.Put()), S_OK);
    }
    // Starts from -1 so that an out parameter left unwritten cannot pass for 0, which is a real
    // answer for a level the number does not have.
    LONG Level(SHORT level) {
        LONG value = -1;
        EXPECT_EQ(m_number->get_Level(level, &value), S_OK);
        return value;
    }
    SHORT Levels() {
        SHORT count = -1;
        EXPECT_EQ(m_number->get_Levels(&count), S_OK);
        return count;
    }

    // Default initialisers run before the constructor's body, so the shape exists by the time its
    // number is set and wrapped.
    CShape& m_shape = AddShapeAt(0, 0, "Step");
    ComPtr<IOmShapeNumber> m_number;
};

TEST_F(ShapeNumbers, ReadsAndChangesTheLevelsEachAsOneStep) {
    LONG value = 0;
    EXPECT_EQ(m_number->get_Value(&value), S_OK);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(Levels(), 2);
    // Levels count from 1. One past the end of {2, 1} reads as 0, while level 0 is an error for
    // reading and for writing.
    EXPECT_EQ(Level(3), 0);
    EXPECT_EQ(m_number->get_Level(0, &value), static_cast<HRESULT>(0x80050600));
    EXPECT_EQ(m_number->put_Level(0, 1), static_cast<HRESULT>(0x80050600));

    const std::uint64_t step = LastStep();
    // Writing past the end fills the gap with zeros: level 4 of {2, 1} set to 7 gives {2, 1, 0,
    // 7}.
    ASSERT_EQ(m_number->put_Level(4, 7), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{2, 1, 0, 7}));
    EXPECT_EQ(Levels(), 4);
    // Clearing the last level also drops the zeros before it, so {2, 1, 0, 7} goes back to two
    // levels and not to three.
    ASSERT_EQ(m_number->put_Level(4, 0), S_OK);
    EXPECT_EQ(Levels(), 2);

    m_shape.SetNumberValue({2, 1, 3});
    // Setting the level count can only shorten a number. Asking 5 of {2, 1, 3} succeeds and
    // changes nothing, and asking 0 still leaves the first counter.
    ASSERT_EQ(m_number->put_Levels(5), S_OK);
    EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{2, 1, 3}));
    ASSERT_EQ(m_number->put_Levels(2), S_OK);
    EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{2, 1}));
    ASSERT_EQ(m_number->put_Levels(0), S_OK);
    EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{2}));
    EXPECT_EQ(m_number->put_Levels(-1), static_cast<HRESULT>(0x80050600));

    m_shape.SetNumberValue({2, 1, 3});
    // Setting the value replaces the whole number, so {2, 1, 3} becomes {5}. One undo brings all
    // three counters back.
    ASSERT_EQ(m_number->put_Value(5), S_OK);
    EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{5}));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{2, 1, 3}));

    // The mark is taken before the model is set directly, so the equality below shows that neither
    // that call nor writing the same value again left a step.
    const std::uint64_t same = LastStep();
    m_shape.SetNumberValue({5});
    ASSERT_EQ(m_number->put_Value(5), S_OK);
    EXPECT_EQ(LastStep(), same);

    ComPtr<IOmShapeNumber> again;
    ASSERT_EQ(GetOmShapeNumber(&m_shape, kOmModelVersion, again.Put()), S_OK);
    // While the first wrapper is held, asking again gives the same pointer, so wrappers can be
    // compared by address.
    EXPECT_EQ(again.Get(), m_number.Get());
}

TEST_F(ShapeNumbers, AChangedNumberFiresTheShapesChangeEventOnceAndAnEqualOneNone) {
    EventLog events;
    // The count adds up over the whole test, so an unchanged total after a call means that the
    // call raised no change event.
    const auto changes = [&] { return events.Count({ObjectMacroEvent::OnChange, &m_shape}); };
    // Cleared here so that the modified state seen below can come only from the change of the
    // value.
    document.SetModifiedFlag(false);
    ASSERT_EQ(m_number->put_Value(5), S_OK);
    EXPECT_EQ(changes(), 1);
    EXPECT_TRUE(document.IsModified());
    // The number is {5} by now, so a first level of 5 and a count of 3 both leave it as it is, and
    // the total stays at 1.
    ASSERT_EQ(m_number->put_Level(1, 5), S_OK);
    ASSERT_EQ(m_number->put_Levels(3), S_OK);
    EXPECT_EQ(changes(), 1);
    ASSERT_EQ(m_number->put_Level(2, 4), S_OK);
    EXPECT_EQ(changes(), 2);
    ASSERT_EQ(m_number->put_Levels(1), S_OK);
    EXPECT_EQ(changes(), 3);
}

TEST_F(ShapeNumbers, WithoutANumberLabelTheTextIsTheFirstLevelAsAPlainNumber) {
    ASSERT_EQ(m_shape.GetNumberTextItem(), nullptr);
    BSTR text = nullptr;
    ASSERT_EQ(m_number->get_Text(&text), S_OK);
    // The caller owns the string handed out. This releases it at the end of the test, after the
    // comparison has read it.
    const UniqueBstr owned{text};
    EXPECT_EQ(BstrToAnsi(text), "2");
}

TEST_F(ShapeNumbers, TheTextAndTheLabelFollowTheShape) {
    BSTR text = nullptr;
    ASSERT_EQ(m_number->get_Text(&text), S_OK);
    EXPECT_EQ(BstrToAnsi(text), m_shape.FormatNumber());
    ::SysFreeString(text);

    VARIANT_BOOL shown = VARIANT_TRUE;
    ASSERT_EQ(m_number->put_Shown(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(m_shape.IsNumberShown());
    EXPECT_EQ(m_number->get_Shown(&shown), S_OK);
    EXPECT_EQ(shown, VARIANT_TRUE);
    // A single undo hides the number again, so showing it was one step.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_FALSE(m_shape.IsNumberShown());

    ComPtr<IOmShape> shape, parent;
    ASSERT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
    ASSERT_EQ(m_number->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent.Get(), shape.Get());
    ComPtr<IOmShapeNumber> number;
    ASSERT_EQ(shape->get_Number(number.Put()), S_OK);
    EXPECT_EQ(number.Get(), m_number.Get());
    ComPtr<IOmShapeFormat> format;
    ASSERT_EQ(shape->get_Format(format.Put()), S_OK);
    ComPtr<IOmFillFormat> fill;
    ASSERT_EQ(format->get_Fill(fill.Put()), S_OK);
    // The format reached through the shape is no detached copy: a fill colour set on it arrives in
    // the shape's own attributes.
    ASSERT_EQ(fill->put_FillColor(0x00FF00), S_OK);
    CAttributeSet own;
    m_shape.GetAttributes(own);
    EXPECT_EQ(own.GetAttribute(Attribute::FillColor), 0x00FF00);
}

// Adds to the shape's first text area a field with a two-level scheme and holds the wrapper of
// that scheme. The shape's {2, 1} then shows as "No. 2-1)".
class Numberings : public ShapeNumbers {
protected:
    Numberings() {
        CTextAreaRef owner{m_shape};
        CRichText* text = owner.GetTextArea(0);
        EXPECT_TRUE(text);
        auto field = std::make_unique<NumberingScheme>();
        CShapeNumber scheme;
        // Two levels have three texts around them: index 0 stands before the first level, 1
        // between the two and 2 after the last.
        scheme.InitLevels(2);
        scheme.SetSegment(0, "No. ");
        scheme.SetSegment(1, "-");
        scheme.SetSegment(2, ")");
        field->SetNumberFormat(scheme);
        // The text takes ownership and the local pointer is null afterwards, so the scheme has to
        // be set before this line.
        text->InsertField(std::move(field));
        // The third argument is the index of the field in its text. The fourth chooses the shape's
        // note instead of the text area.
        EXPECT_EQ(GetOmNumbering(CTextAreaRef{m_shape}, 0, 0, false, kOmModelVersion, m_numbering.Put()), S_OK);
    }
    std::string Segment(SHORT index) {
        BSTR text = nullptr;
        EXPECT_EQ(m_numbering->get_Separator(index, &text), S_OK);
        std::string value = BstrToAnsi(text);
        ::SysFreeString(text);
        return value;
    }
    // Fetches the field from the model at each call, so a test sees the current scheme and not a
    // stale copy. The unchecked cast relies on the first field being the one that the constructor
    // inserted.
    CShapeNumber Scheme() {
        CTextAreaRef owner{m_shape};
        return static_cast<const NumberingScheme&>(*owner.GetTextArea(0)->GetFields()[0].field).GetNumberFormat();
    }

    ComPtr<IOmNumbering> m_numbering;
};

TEST_F(Numberings, ReadsTheLevelsAndTheTextsAroundThem) {
    SHORT levels = 0;
    EXPECT_EQ(m_numbering->get_Levels(&levels), S_OK);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(Segment(0), "No. ");
    EXPECT_EQ(Segment(1), "-");
    EXPECT_EQ(Segment(2), ")");
    BSTR text = nullptr;
    // With two levels the texts run from 0 to 2 but the styles from 1 to 2, so index 3 is out of
    // range for both.
    EXPECT_EQ(m_numbering->get_Separator(3, &text), static_cast<HRESULT>(0x80050600));
    SHORT counting = 0;
    EXPECT_EQ(m_numbering->get_CountingLevel(&counting), S_OK);
    // No counting level was chosen in the fixture, and then the last level counts.
    EXPECT_EQ(counting, 2);
    LONG style = -1;
    EXPECT_EQ(m_numbering->get_LevelStyle(1, &style), S_OK);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(m_numbering->get_LevelStyle(3, &style), static_cast<HRESULT>(0x80050600));
}

TEST_F(Numberings, EachChangeIsOneStepOfTheText) {
    const std::uint64_t step = LastStep();
    // Style 4 pads to three digits, so a first counter of 3 is written 003 while the second level
    // keeps its plain number.
    ASSERT_EQ(m_numbering->put_LevelStyle(1, 4), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_EQ(Scheme().Format(NumberCounters{3, 1}), "No. 003-1)");
    LONG style = 0;
    EXPECT_EQ(m_numbering->get_LevelStyle(1, &style), S_OK);
    EXPECT_EQ(style, 4);
    // The two refusals differ: a style that does not exist gives one code, a level out of range
    // the other.
    EXPECT_EQ(m_numbering->put_LevelStyle(1, 11), static_cast<HRESULT>(0x80050626));
    EXPECT_EQ(m_numbering->put_LevelStyle(0, 1), static_cast<HRESULT>(0x80050600));
    // Style 2 writes small letters and goes on with two after z: 26 is z, 27 is aa and 28 is ab.
    ASSERT_EQ(m_numbering->put_LevelStyle(2, 2), S_OK);
    EXPECT_EQ(Scheme().Format(NumberCounters{3, 28}), "No. 003-ab)");

    ASSERT_EQ(m_numbering->put_CountingLevel(1), S_OK);
    SHORT counting = 0;
    EXPECT_EQ(m_numbering->get_CountingLevel(&counting), S_OK);
    EXPECT_EQ(counting, 1);
    EXPECT_EQ(m_numbering->put_CountingLevel(3), static_cast<HRESULT>(0x80050600));

    // Growing keeps each text at its index. The ")" that closed the scheme now stands between
    // levels 2 and 3, and the new closing text is empty.
    ASSERT_EQ(m_numbering->put_Levels(3), S_OK);
    EXPECT_EQ(Segment(2), ")");
    EXPECT_EQ(Segment(3), "");
    // Shrinking to one level keeps the prefix, but the "-" that followed level 1 does not become
    // the closing text.
    ASSERT_EQ(m_numbering->put_Levels(1), S_OK);
    EXPECT_EQ(Segment(0), "No. ");
    EXPECT_EQ(Segment(1), "");
    ASSERT_EQ(m_numbering->put_Prefix(MakeBstr("#").get()), S_OK);
    ASSERT_EQ(m_numbering->put_Suffix(MakeBstr(".").get()), S_OK);
    // The three-digit style of level 1 has survived both changes of the level count.
    EXPECT_EQ(Scheme().Format(NumberCounters{7}), "#007.");
    // Unlike a shape's number, a scheme may have no levels at all, and its counting level then
    // reads as 0.
    ASSERT_EQ(m_numbering->put_Levels(0), S_OK);
    SHORT levels = -1;
    EXPECT_EQ(m_numbering->get_Levels(&levels), S_OK);
    EXPECT_EQ(levels, 0);
    EXPECT_EQ(m_numbering->get_CountingLevel(&counting), S_OK);
    EXPECT_EQ(counting, 0);

    // Reading leaves no steps, so this undo takes back only the change to zero levels.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Scheme().GetLevelCount(), 1);
}

TEST_F(Numberings, FewerLevelsKeepACountingLevelAmongThemAndLeaveTheLastLevelCountingWhenNoneWasChosen) {
    SHORT counting = 0;
    ASSERT_EQ(m_numbering->put_Levels(1), S_OK);
    ASSERT_EQ(m_numbering->put_Levels(3), S_OK);
    EXPECT_EQ(m_numbering->get_CountingLevel(&counting), S_OK);
    EXPECT_EQ(counting, 3) << "with no level chosen the last one counts, however many there are";

    ASSERT_EQ(m_numbering->put_CountingLevel(3), S_OK);
    ASSERT_EQ(m_numbering->put_Levels(2), S_OK);
    EXPECT_EQ(m_numbering->get_CountingLevel(&counting), S_OK);
    EXPECT_EQ(counting, 2) << "a chosen level beyond the last one comes back to the last";
    // This tells a chosen level from a default one: without a choice, growing to three levels
    // would make level 3 count.
    ASSERT_EQ(m_numbering->put_Levels(3), S_OK);
    EXPECT_EQ(m_numbering->get_CountingLevel(&counting), S_OK);
    EXPECT_EQ(counting, 2) << "and stays chosen";
}

TEST_F(Numberings, AFieldThatIsGoneOrOfAnotherKindAnswersUnexpected) {
    ComPtr<IOmNumbering> beyond;
    // Field 5 does not exist, yet making the wrapper succeeds. The missing field shows only when a
    // member that needs it is called.
    ASSERT_EQ(GetOmNumbering(CTextAreaRef{m_shape}, 0, 5, false, kOmModelVersion, beyond.Put()), S_OK);
    SHORT levels = 0;
    EXPECT_EQ(beyond->get_Levels(&levels), E_UNEXPECTED);
    EXPECT_EQ(beyond->put_Prefix(MakeBstr("x").get()), E_UNEXPECTED);
    ComPtr<IOmApplication> application;
    EXPECT_NE(beyond->get_Application(application.Put()), E_UNEXPECTED);
}

TEST_F(Numberings, TheTextThatHoldsTheFieldShowsTheNewSchemeAtOnceAndANotesFieldIsTheNotes) {
    CTextAreaRef owner{m_shape};
    // The same reference is read before and after each change, so the text is rewritten in place
    // and not replaced.
    const CRichText& area = *owner.GetTextArea(0);
    EXPECT_THAT(area.GetText(), testing::HasSubstr("No. 2-1)"));
    ASSERT_EQ(m_numbering->put_Prefix(MakeBstr("#").get()), S_OK);
    EXPECT_THAT(area.GetText(), testing::HasSubstr("#2-1)"));

    // The note's first field, not the area's: the note shows the change and the area keeps its own scheme.
    m_shape.SetNote(CreateEmptyNote(chart));
    auto field = std::make_unique<NumberingScheme>();
    CShapeNumber scheme;
    // No texts are set for this scheme. Its default separator is the dot seen in "2.1".
    scheme.InitLevels(2);
    field->SetNumberFormat(scheme);
    m_shape.GetNote()->InsertField(std::move(field));
    ComPtr<IOmNumbering> note;
    ASSERT_EQ(GetOmNumbering(owner, 0, 0, true, kOmModelVersion, note.Put()), S_OK);
    EXPECT_THAT(m_shape.GetNote()->GetText(), testing::HasSubstr("2.1"));
    const std::uint64_t step = LastStep();
    ASSERT_EQ(note->put_Separator(1, MakeBstr("/").get()), S_OK);
    EXPECT_NE(LastStep(), step);
    EXPECT_THAT(m_shape.GetNote()->GetText(), testing::HasSubstr("2/1"));
    EXPECT_EQ(Segment(1), "-");
    EXPECT_THAT(area.GetText(), testing::HasSubstr("#2-1)"));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_THAT(m_shape.GetNote()->GetText(), testing::HasSubstr("2.1"));
}

TEST_F(Numberings, TextsAndLevelsBeyondTheRoomOfTheSchemesTextAreRefusedUnchanged) {
    const std::uint64_t step = LastStep();
    // 70000 characters are refused before anything changes: the old prefix stays and there is no
    // undo step.
    EXPECT_EQ(m_numbering->put_Prefix(MakeBstr(std::string(70000, 'x')).get()), static_cast<HRESULT>(0x80050626));
    EXPECT_EQ(Segment(0), "No. ");
    EXPECT_EQ(LastStep(), step);
    const std::string wide(40000, 'x');
    ASSERT_EQ(m_numbering->put_Prefix(MakeBstr(wide).get()), S_OK);
    // The prefix of 40000 characters fits with two levels but not with 30000. That count still
    // fits a SHORT, so it is the room that refuses it.
    EXPECT_EQ(m_numbering->put_Levels(30000), static_cast<HRESULT>(0x80050626));
    SHORT levels = 0;
    EXPECT_EQ(m_numbering->get_Levels(&levels), S_OK);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(Segment(0), wide);
}

TEST_F(Numberings, AChangeWhileTheHistoryIsBusyIsRefusedWithoutAnError) {
    // Starts as a failure, so the S_OK below proves that the callback ran and got its answer.
    HRESULT refused = E_FAIL;
    ASSERT_TRUE(CallWhileUndoing(document, [&] { refused = m_numbering->put_Suffix(MakeBstr("!").get()); }));
    // The call reports success although the suffix is unchanged, so a caller has to read it back
    // to know whether it took effect.
    EXPECT_EQ(refused, S_OK);
    EXPECT_EQ(Segment(2), ")");
}

/// A shape's number label, whose own field the label's numbering scheme is.
class LabelNumberings : public ShapeNumbers, public testing::WithParamInterface<ScriptLanguage> {
protected:
    LabelNumberings() {
        ComPtr<IOmShape> shape;
        EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, shape.Put()), S_OK);
        m_host.AddObject("Box", shape.Get());
    }
    std::string Text() {
        BSTR text = nullptr;
        EXPECT_EQ(m_number->get_Text(&text), S_OK);
        std::string value = BstrToAnsi(text);
        ::SysFreeString(text);
        return value;
    }
    bool IsVB() const { return GetParam() == ScriptLanguage::VBScript; }

    // Built after both bases, so the parameter and the shape are there already. It is destroyed
    // before them, which ends the scripts before the document goes.
    ScriptHost m_host{GetParam()};
};

TEST_P(LabelNumberings, ALabelsSchemeIsItsOwnFieldsAndEachChangeOneStep) {
    // The prefix is set before the suffix, so the undos below meet the suffix first. The variables
    // stay in the engine for the second script.
    ASSERT_TRUE(m_host.Run(IsVB() ? "Set label = Box.Object.ShapeLabels.Add(13, Empty, 29)\n"
                                    "Set scheme = label.TextField.Numbering\n"
                                    "levels = scheme.Levels\n"
                                    "scheme.Prefix = \"No. \"\n"
                                    "scheme.Suffix = \")\"\n"
                                  : "var label = Box.Object.ShapeLabels.Add(13, undefined, 29);\n"
                                    "var scheme = label.TextField.Numbering;\n"
                                    "var levels = scheme.Levels;\n"
                                    "scheme.Prefix = 'No. ';\n"
                                    "scheme.Suffix = ')';\n"))
        << m_host.DescribeError();
    const CShapeLabel* label = m_shape.GetNumberTextItem();
    ASSERT_TRUE(label);
    // A cast to a reference throws when the field is of another kind, so the test stops here and
    // does not read a wrong object.
    const auto& field = dynamic_cast<const NumberingScheme&>(*label->GetField());
    EXPECT_EQ(m_host.Evaluate("levels")->ToText(), std::to_string(field.GetNumberFormat().GetLevelCount()));
    EXPECT_EQ(field.GetNumberFormat().GetSegment(0), "No. ");
    // The shape's number and the label's own text are written in the label's scheme.
    const std::string shown = Text();
    // Only the ends are compared, since the middle depends on how many levels the label's scheme
    // starts with. The 2 is the shape's first counter.
    EXPECT_THAT(shown, testing::StartsWith("No. 2"));
    EXPECT_THAT(shown, testing::EndsWith(")"));
    ASSERT_TRUE(label->GetText());
    EXPECT_EQ(label->GetText()->GetText(), shown);

    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_THAT(Text(), testing::StartsWith("No. 2"));
    EXPECT_THAT(Text(), testing::Not(testing::EndsWith(")")));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_THAT(Text(), testing::Not(testing::StartsWith("No.")));

    // A label that is gone leaves its scheme standing for nothing.
    ASSERT_TRUE(m_host.Run(IsVB() ? "label.Delete\nOn Error Resume Next\nx = scheme.Levels\ngone = Hex(Err.Number)\n"
                                  : "label.Delete();\nvar gone = 0;\n"
                                    "try { scheme.Levels; } catch (e) { gone = (e.number >>> 0).toString(16); }\n"))
        << m_host.DescribeError();
    // Both spell E_UNEXPECTED. VBScript's Hex writes capitals; JScript's error number is negative,
    // so the script makes it unsigned before writing it in small hexadecimal digits.
    EXPECT_EQ(m_host.Evaluate("gone")->ToText(), IsVB() ? "8000FFFF" : "8000ffff");
}

INSTANTIATE_TEST_SUITE_P(Engines, LabelNumberings, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

class ScriptedNumberings : public Numberings, public testing::WithParamInterface<ScriptLanguage> {};

TEST_P(ScriptedNumberings, RenumberAShapeThroughItsScheme) {
    ScriptHost host{GetParam()};
    host.AddObject("Numbered", m_number.Get());
    host.AddObject("Scheme", m_numbering.Get());
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // In VBScript the second level is set to 4, the value 3 then drops it, and setting it to 2
    // gives {3, 2}. Style 1 writes 3 as C, so with the new dot the text is "No. C.2)".
    ASSERT_TRUE(
        host.Run(vb ? "Scheme.LevelStyle(1) = 1\nScheme.Separator(1) = \".\"\nNumbered.Level(2) = 4\n"
                      "Numbered.Value = 3\nNumbered.Level(2) = 2\nlevels = Numbered.Levels\n"
                    // JScript cannot assign to a property with an argument: the scheme's level style and
                    // separator come from the fixture's own change.
                    : "Numbered.Value = 3; var levels = Numbered.Levels + 1; var style = Scheme.LevelStyle(1);\n"))
        << host.DescribeError();
    // One expectation serves both engines: VBScript ends with two levels, JScript with one, to
    // which its script adds 1.
    EXPECT_EQ(host.Evaluate("levels")->ToText(), "2");
    if (vb) {
        EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{3, 2}));
        EXPECT_EQ(Scheme().Format(m_shape.GetNumberValue()), "No. C.2)");
    } else {
        EXPECT_EQ(m_shape.GetNumberValue(), (NumberCounters{3}));
        EXPECT_EQ(host.Evaluate("style")->ToText(), "0");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedNumberings,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
