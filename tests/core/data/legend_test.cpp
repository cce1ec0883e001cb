// Tests what a legend lists, how it sizes and paints itself, and its records.
#include "core/data/legend/legend.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "core/model/records/memory_archive.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "data_fixture.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_state.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// One pixel covers 10 units, so the canvas of 400 by 200 pixels shows a logical area of 4000 by
// 2000.
constexpr int kUnitsPerPixel = 10;
constexpr Size kCanvas{400, 200};

class Legend : public test::DataFixture {
protected:
    // The width and height given here do not last, because layout fits the frame to its text. The
    // returned reference stays valid after the local pointer ends because the chart holds the
    // legend.
    CLegend& AddLegend() {
        const auto legend = MakeRef<CLegend>();
        Chart().AddObject(*legend);
        legend->SetPosition({200, 200, kUnitsPerInch, kUnitsPerInch, kQuarterTurn}, PositionChange::Placement);
        return *legend;
    }

    static void Paint(CLegend& legend, const BitmapCanvas& canvas) {
        CDrawInfo info{canvas};
        info.SetLogicalRect({0, 0, kCanvas.cx * kUnitsPerPixel, kCanvas.cy * kUnitsPerPixel});
        info.SetOutputRect(Rect::FromSize({}, kCanvas));
        legend.Draw(info);
    }

    /// The box, in logical units, around the dark pixels within an area.
    static Rect FindInk(const BitmapCanvas& canvas, const Rect& area) {
        Rect ink;
        for (int y = area.top; y < area.bottom; y += kUnitsPerPixel) {
            for (int x = area.left; x < area.right; x += kUnitsPerPixel) {
                // Dark is judged by the green part alone. One pixel stands for 10 units, so the
                // box is exact to one pixel.
                if (GetGValue(canvas.GetPixel({x / kUnitsPerPixel, y / kUnitsPerPixel})) < 128)
                    ink = ink.Union(Rect::FromSize({x, y}, {kUnitsPerPixel, kUnitsPerPixel}));
            }
        }
        return ink;
    }
};

TEST_F(Legend, ListsTheTotalsOfTheVisibleFields) {
    const FieldId cost = AddField("Cost", FieldType::CurrencyGrouped);
    const FieldId wait = AddField("Wait", FieldType::Hours, AccumulationMethod::Mean);
    Fields().SetTemplateHidden(AddField("Secret", FieldType::NumberWhole), true);
    Fields().SetValue(AddShapeWith(cost, "1200"), wait, "1");
    Fields().SetValue(AddShapeWith(cost, "34.5"), wait, "2");
    // A shape on another page must not count. Cost stays at 1200 + 34.5 = 1,234.50, and Wait is
    // the mean of 1 and 2 hours.
    AddShapeWith(cost, "1000000", AddPage("Elsewhere"));
    EXPECT_THAT(AddLegend().GetRows(), ElementsAre(LegendRow{"Cost", "$1,234.50"}, LegendRow{"Wait", "1.5 hours"}));
}

TEST_F(Legend, TakesTheSizeOfItsTextInTheEditThatChangesIt) {
    CLegend& legend = AddLegend();
    Chart().UpdateLayout();
    const auto paintAndCheck = [&] {
        // Taken before painting, so that the check below can catch a size that changes during
        // drawing.
        const Rect frame = legend.GetBounds();
        const BitmapCanvas canvas{kCanvas};
        Paint(legend, canvas);
        EXPECT_EQ(legend.GetBounds(), frame) << "drawing changes nothing";
        EXPECT_EQ(frame.TopLeft(), (Point{200, 200}));
        EXPECT_TRUE(frame.Inflated(2 * kUnitsPerPixel).Contains(FindInk(canvas, {0, 0, 4000, 2000})));
        // Going three pixels inwards leaves the border line out, so the ink found here is text.
        const Rect text = FindInk(canvas, frame.Inflated(-3 * kUnitsPerPixel));
        EXPECT_FALSE(text.IsEmpty());
        EXPECT_TRUE(frame.Inflated(-kUnitsPerInch / 12).Contains(text));
        EXPECT_NEAR(text.Center().x, frame.Center().x, 3 * kUnitsPerPixel);
        return frame.GetSize();
    };
    const Size empty = paintAndCheck();

    const FieldId cost = AddField("R&D cost", FieldType::CurrencyGrouped);
    AddField("Wait", FieldType::Hours);
    CShape* shape = nullptr;
    Edit([&] { shape = &AddShapeWith(cost, "5"); });
    const Size narrow = paintAndCheck();
    const Bytes narrowRecords = GetRecords(Chart());
    Edit([&] { Fields().SetValue(*shape, cost, "5,000,000"); });
    const Size wide = paintAndCheck();
    EXPECT_GT(narrow.cy, empty.cy);
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_EQ(wide.cy, narrow.cy);

    // The new size is part of the edit's step.
    ASSERT_TRUE(Undo());
    // Undo has to bring back the size along with the value. A size settled after the step was
    // closed would stay wide here.
    EXPECT_EQ(legend.GetBounds().GetSize(), narrow);
    EXPECT_EQ(GetRecords(Chart()), narrowRecords);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(legend.GetBounds().GetSize(), wide);
}

TEST_F(Legend, KeepsItsPlaceAndFormatThroughAFile) {
    CLegend& legend = AddLegend();
    // Its size follows totals that the chart's shapes hold, read after it.
    const FieldId cost = AddField("Cost", FieldType::CurrencyGrouped);
    Edit([&] { AddShapeWith(cost, "5,000"); });
    CFontStyle bold;
    bold.bold = OnOff::On;
    // The style sets bold and nothing else, so the face name checked after reading must still come
    // from the legend's default font.
    legend.SetCharFormat(bold, 0);
    legend.SetAttributes({{Attribute::FillColor, RGB(255, 255, 200)}});
    // The position is compared after reading, so the size must already fit the total of 5,000
    // before the file is saved.
    Chart().UpdateLayout();
    const ObjectId id = legend.GetId();

    SaveAndReload();
    const CDiagramObject& read = *Doc().FindObjectById(id);
    CFontStyle style;
    read.GetCharFormat(style, 0);
    EXPECT_EQ(read.GetPosition(), legend.GetPosition());
    EXPECT_EQ(style.bold, OnOff::On);
    EXPECT_EQ(style.faceName, Chart().GetDefaultFontStyle(DefaultFont::Legend).faceName);
    EXPECT_EQ(read.GetAttributeValue(Attribute::FillColor), RGB(255, 255, 200));
}

TEST_F(Legend, UndoOfAFormatTakesAwayTheAttributesThatItGaveTheFrame) {
    CLegend& legend = AddLegend();
    // Each call is one undo step. A failed ASSERT in a lambda leaves just the lambda, not the
    // test.
    const auto format = [&](const CAttributeSet& attributes) {
        CFormatTransaction edit{Chart(), kNoUndoLabel, CObjectSet{legend}};
        ASSERT_TRUE(edit.Begin());
        legend.SetAttributes(attributes);
        edit.End();
    };
    // This earlier fill colour has to survive the Undo below, which takes away the shadow, depth
    // and line colour.
    format({{Attribute::FillColor, RGB(255, 255, 200)}});
    const Bytes before = GetRecords(Chart());
    format({{Attribute::ShadowKind, 1}, {Attribute::ThreeDDepth, 2}, {Attribute::LineColor, RGB(200, 0, 0)}});
    const Bytes formatted = GetRecords(Chart());
    // Without a real change the comparisons after Undo and Redo would pass and prove nothing.
    ASSERT_NE(formatted, before);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetRecords(Chart()), before));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetRecords(Chart()), formatted));
}

TEST_F(Legend, ReadsItsFrameFromVersion7Only) {
    // Both readings get the same two records, and the version decides which one gives the
    // position. Old units are scaled by 4.5: version 6 takes 320, 160 from the first record and
    // gives 1440, 720, while version 7 takes 320, 320 from the rectangle and gives 1440, 1440.
    const auto readOld = [](int version) {
        CMemFile file;
        CMemoryArchive out{file, ArchiveMode::Store};
        out.WriteRecord(0x1003, [&] { WriteRect(out, {320, 160, 0, 0}); });
        out.WriteRecord(0x200C, [&] { CreateRectangle({320, 320, 960, 640})->Write(out); });
        file.SeekToBegin();
        CMemoryArchive in{file, ArchiveMode::Load, nullptr, version};
        const auto legend = MakeRef<CLegend>();
        while (!in.AtEnd()) {
            in.BeginRec();
            // The record that a version does not use for the position must still be accepted.
            EXPECT_TRUE(legend->ReadOldRecord(in));
            in.EndRec();
        }
        return legend->GetPosition().TopLeft();
    };
    EXPECT_EQ(readOld(6), (Point{1440, 720}));
    EXPECT_EQ(readOld(7), (Point{1440, 1440}));
}

}  // namespace
}  // namespace ledgrove
