// Labels: their places, their texts, and undoing changes to them.
#include "core/data/textfields/text_field.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

TEST(LabelPositionTest, PresetsAndTurnsPlaceTheText) {
    using enum LabelPreset;
    // The host is 1000 by 600, the label 100 by 40, and a label outside keeps a gap of 90:
    // AboveCentre runs from -130 to -90. An upward or downward label occupies 40 by 100. In the
    // last case the host is turned by 900 tenths of a degree about its top left corner, which
    // takes the label's centre from (500, 20) to (-20, 500).
    const struct {
        LabelPreset preset;
        LabelRotation rotation;
        int hostAngle;
        Rect expected;
    } cases[] = {
        {InsideTopCentre, LabelRotation::None, 0, {450, 0, 550, 40}},
        {AboveCentre, LabelRotation::None, 0, {450, -130, 550, -90}},
        {InsideCentre, LabelRotation::Upward, 0, {480, 250, 520, 350}},
        {BelowBeyondRight, LabelRotation::Upward, 0, {1090, 690, 1130, 790}},
        {AboveBeyondLeft, LabelRotation::Downward, 0, {-130, -190, -90, -90}},
        {InsideTopCentre, LabelRotation::None, 900, {-40, 450, 0, 550}},
    };
    for (const auto& c : cases) {
        LabelPosition position = LabelPosition::FromPreset(c.preset);
        position.rotation = c.rotation;
        // The preset is recognised whatever rotation was set after it.
        EXPECT_EQ(position.FindPresetPosition(), c.preset);
        EXPECT_EQ(ComputeLabelBounds({0, 0, 1000, 600, c.hostAngle}, {100, 40}, position), c.expected);
    }
    EXPECT_FALSE(LabelPosition{}.SetPresetPosition(static_cast<LabelPreset>(29)));
}

class LabelTest : public ChartTest {
protected:
    static CShapeLabel& Add(CShapeLabelList& list, TextFieldKind kind) {
        CShapeLabel& label = list.Add(std::make_unique<CShapeLabel>());
        label.SetField(CreateTextField(kind), true);
        return label;
    }

    std::vector<TextFieldKind> Kinds() const {
        std::vector<TextFieldKind> kinds;
        for (const CShapeLabel& label : labels.GetLabels())
            kinds.push_back(label.GetField()->GetKind());
        return kinds;
    }

    CShape& shape = AddShapeAt(1, 1, "A note that is long enough to need more than two inches on one line");
    CShapeLabelList& labels = shape.GetNumberTextItems();
};

TEST_F(LabelTest, TheNumberFollowsItsShapeUnlessFrozen) {
    shape.SetNumberFromText("7", true);
    CShapeLabel& label = *shape.GetNumberTextItem();
    EXPECT_TRUE(shape.HitTest(label.GetBounds().Center()).code.Has(Hit::OnLabel));
    shape.SetNumberValue({1234});
    shape.SetNote(shape.GetTextArea(0)->Clone());
    EXPECT_EQ(label.GetText()->GetText(), "1234-N");
    // Once frozen, the label keeps the text made from 1234: neither the new number nor the move
    // composes it again.
    label.SetFrozen(true);
    shape.SetNumberValue({5});
    label.MoveBy({0, 200});
    EXPECT_EQ(label.GetText()->GetText(), "1234-N");

    shape.SetNumberShown(false, RecordUndo::No);
    EXPECT_TRUE(label.IsHidden());
    // The first call only hides the label, and the second one, finding it hidden, empties the
    // list. The reference to the label must not be used after this.
    shape.SetNumberShown(false, RecordUndo::No);
    EXPECT_TRUE(labels.IsEmpty());
}

TEST_F(LabelTest, ANoteLabelWrapsAtItsMaximumWidth) {
    shape.SetNote(shape.GetTextArea(0)->Clone());
    CShapeLabel& label = Add(labels, TextFieldKind::Note);
    // Copied before the limit is lifted, because the label's bounds change with it. The limit is
    // two inches, 2880 units, and the caret may add its own width to that.
    const Rect wrapped = label.GetBounds();
    label.SetMaxWidth(CShapeLabel::kNoMaxWidth);
    EXPECT_LE(wrapped.Width(), 2880 + kCaretWidth);
    EXPECT_GT(label.GetBounds().Width(), 2880);
    EXPECT_GT(wrapped.Height(), label.GetBounds().Height());
}

TEST_F(LabelTest, ADataLabelIsAlignedByItsPlaceUnlessItIsGivenAStyle) {
    labels.SetDataLabel(LabelPreset::LeftTop, false, nullptr);
    const CShapeLabel& label = *labels.FindByFieldKind(TextFieldKind::DataValues);
    CFontStyle style = label.GetFontStyle();
    EXPECT_EQ(style.horizontalAlign, StyleAlign::End);

    style.horizontalAlign = StyleAlign::Center;
    style.rotation = StyleRotation::Quarter;
    // The label found above is changed in place, so the reference still serves. A quarter turn in
    // the style becomes a downward label, and the centred alignment has to win over the one that
    // the place would give.
    labels.SetDataLabel(LabelPreset::RightTop, true, &style);
    EXPECT_EQ(label.GetLabelPosition().FindPresetPosition(), LabelPreset::RightTop);
    EXPECT_EQ(label.GetLabelPosition().rotation, LabelRotation::Downward);
    EXPECT_EQ(label.GetFontStyle().horizontalAlign, StyleAlign::Center);
}

TEST_F(LabelTest, ApplyingAListIsUndoneToTheSameOrder) {
    using enum TextFieldKind;
    for (const TextFieldKind kind : {ShapeNumber, Note, DataValues})
        Add(labels, kind);
    CShapeLabelList wanted;
    Add(wanted, DataValues).SetHidden(true);
    Add(wanted, ChartName);
    Add(wanted, Note);

    CChartTransaction edit{chart, kNoUndoLabel};
    ASSERT_TRUE(edit.Begin());
    // Labels whose kind is wanted stay in their present order, Note before DataValues; ShapeNumber
    // goes and ChartName is appended. The result therefore differs from the order in the wanted
    // list. DataValues takes over the hidden flag, which is checked at index 2 after Undo and at
    // index 1 after Redo.
    labels.ApplyFrom(wanted);
    edit.End();
    Undo();
    EXPECT_EQ(Kinds(), (std::vector{ShapeNumber, Note, DataValues}));
    EXPECT_FALSE(labels.GetAt(2).IsHidden());
    Redo();
    EXPECT_EQ(Kinds(), (std::vector{Note, DataValues, ChartName}));
    EXPECT_TRUE(labels.GetAt(1).IsHidden());
}

TEST_F(LabelTest, ADragMovesTheLabelOnThePageAndIsKeptInTheShapesOwnFrame) {
    shape.Transform(ShapeTransform::Rotate90);
    CShapeLabel& label = labels.GetOrCreate();
    const Rect before = label.GetBounds();
    label.MoveBy({0, 200});
    EXPECT_EQ(label.GetBounds(), before.Translated({0, 200}));
    // The shape is turned by a quarter, so 200 down the page is 200 along its own horizontal axis.
    EXPECT_EQ(label.GetLabelPosition().offset, (Size{200, 0}));
    Undo();
    EXPECT_EQ(label.GetBounds(), before);
}

TEST_F(LabelTest, NewShapesTakeTheChartsLabelsAndNewLabelsAFreePlace) {
    chart.GetNumberTextItems().GetOrCreate().SetPosition(LabelPosition::FromPreset(LabelPreset::AboveCentre), true);
    const CShapeLabelList* taken[] = {&AddShapeAt(3).GetNumberTextItems()};
    // The new shape took AboveCentre from the chart, so without a label to go by another place is
    // chosen. With a label given, AboveCentre is returned even though it is in the list of those
    // taken.
    EXPECT_EQ(ChooseFreePreset(taken, nullptr).FindPresetPosition(), LabelPreset::RightTop);
    EXPECT_EQ(ChooseFreePreset(taken, &labels.GetOrCreate()).FindPresetPosition(), LabelPreset::AboveCentre);
}

}  // namespace
}  // namespace ledgrove
