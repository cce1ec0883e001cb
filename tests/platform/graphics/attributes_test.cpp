// Attribute sets, bundles and the table of gradients.
#include "platform/base/io/archive.h"
#include "platform/graphics/attributes/gradient_table.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

using enum Attribute;

TEST(AttributeSet, DifferingValuesTurnAmbiguousAndStaySo) {
    // FillColor is 1 here and 2 in the next set, so it turns ambiguous. LineWidth agrees and
    // stays, and Pattern, which is missing here, is taken over as 7.
    CAttributeSet merged{{FillColor, 1}, {LineWidth, 20}};
    merged.PickUpFrom({{FillColor, 2}, {LineWidth, 20}, {Pattern, 7}});
    merged.PickUpFrom({{FillColor, 0}});
    EXPECT_TRUE(merged.IsAmbiguous(FillColor));
    // An ambiguous attribute has no value to give, so reading it answers the same as for one that
    // is not there.
    EXPECT_EQ(merged.GetAttribute(FillColor), CAttributeSet::kAbsent);

    CAttributeSet target{{FillColor, 9}};
    merged.ApplyTo(target);
    // Ambiguous attributes are skipped, so the target keeps its own 9.
    EXPECT_EQ(target, (CAttributeSet{{FillColor, 9}, {LineWidth, 20}, {Pattern, 7}}));

    CMemFile file;
    CArchive ar{file, ArchiveMode::Store};
    merged.Write(ar);
    file.SeekToBegin();
    CArchive in{file, ArchiveMode::Load};
    // Equality includes the ambiguous mark, so the mark has to be written too.
    EXPECT_EQ(CAttributeSet::Read(in), merged);

    merged.CleanOut();
    EXPECT_EQ(merged, (CAttributeSet{{LineWidth, 20}, {Pattern, 7}}));
}

TEST(Bundles, ComeBackFromSetsAndFromRecords) {
    CFillBundle fill;
    fill.SetGradient({GradientKind::Square, 100, 37, 3600});
    fill.color = kWindowColor;
    CLineBundle line{.color = 5, .style = LineStyle::None, .width = 40, .source = {3, -2, 6}, .dest = {56, 4, 7}};
    CAttributeSet attributes;
    AttrSetFromFillBundle(attributes, fill);
    AttrSetFromLineBundle(attributes, line);
    EXPECT_EQ(FillBundleFromAttrSet(attributes), fill);
    EXPECT_EQ(LineBundleFromAttrSet(attributes), line);
    // With an empty set each field comes from the second argument.
    EXPECT_EQ(LineBundleFromAttrSet({}, line), line);

    CMemFile file;
    CArchive out{file, ArchiveMode::Store};
    // The records are read back in the order in which they were written, the fill before the line.
    fill.Write(out);
    line.Write(out);
    file.SeekToBegin();
    CArchive in{file, ArchiveMode::Load};
    EXPECT_EQ(CFillBundle::Read(in), fill);
    EXPECT_EQ(CLineBundle::Read(in), line);
}

TEST(GradientTable, GrowsAndShrinksOnlyBeyondThePredefined) {
    CGradientTable table;
    EXPECT_EQ(table.FindOrAdd({GradientKind::Square, 50, 50, 450}), 13);
    // The predefined gradients take the indices 0 to 17, so the first one added gets 18, and
    // asking again finds it there.
    EXPECT_EQ(table.FindOrAdd({.angle = 1800}), 18);
    EXPECT_EQ(table.FindOrAdd({.angle = 1800}), 18);
    // Refused are the last predefined gradient, an index just past the end and negative ones.
    EXPECT_FALSE(table.RemoveCustom(17) || table.RemoveCustom(19) || table.Replace(-1, {}) || table.GetAt(-1));
    EXPECT_TRUE(table.RemoveCustom(18));
    EXPECT_EQ(table.GetCount(), CGradientTable::kPredefinedCount);
}

}  // namespace
}  // namespace ledgrove
