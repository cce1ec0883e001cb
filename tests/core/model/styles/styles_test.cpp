// Text, shape and line styles: merging, lists, and the bodies of every version.
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/text/fonts/font_desc.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "platform/graphics/attributes/bundles.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

// Checks font styles, shape and line styles and the list that names them, without needing a chart.
// One group of tests merges and reduces styles in memory, where an unset field stands for a value
// that the selection does not share. Another writes a style with the layout of a given version,
// reads it back from the same memory file and compares both the byte count and the values. The
// list tests cover which styles are taken in and how they are numbered.
CFontStyle MakeFont(std::string face, OnOff bold) {
    CFontStyle style;
    style.SetDefaults();
    style.faceName = std::move(face);
    style.bold = bold;
    return style;
}

/// Answers the number of bytes between the two.
std::size_t PassThrough(const auto& write, const auto& read) {
    CMemFile file;
    CArchiveEx out{file, ArchiveMode::Store};
    write(out);
    file.SeekTo(0);
    CArchiveEx in{file, ArchiveMode::Load};
    read(in);
    // Reading must end exactly where writing did. A reader that takes too few fields would
    // otherwise pass unnoticed.
    EXPECT_TRUE(in.AtEnd());
    return file.GetLength();
}

TEST(FontStyleTest, AMixedSelectionIsEditedThroughUnsetFields) {
    CFontStyle mixed = MakeFont("Arial", OnOff::On);
    EXPECT_FALSE(mixed.HasUnsetFields());
    // A style with nothing set has no opinion, so merging it in must not turn any field unset.
    mixed.Combine(CFontStyle{});
    EXPECT_FALSE(mixed.HasUnsetFields());
    mixed.Combine(MakeFont("Courier", OnOff::Off));
    // Face and weight differ and become unset, the face as an empty name. Italic is Off in both
    // and stays.
    EXPECT_EQ(std::tuple(mixed.faceName, mixed.bold, mixed.italic), std::tuple("", OnOff::Unset, OnOff::Off));

    CFontStyle edited = mixed;
    ToggleOnOff(edited.italic);
    // Keeps what the edit changed and unsets the rest, leaving just italic On. Applied to one
    // object's own style, it leaves that object's face and weight alone.
    mixed.ReduceToChanges(edited);
    CFontStyle own = MakeFont("Courier", OnOff::Off);
    own.ApplySetFields(mixed);
    CFontStyle expected = MakeFont("Courier", OnOff::Off);
    expected.italic = OnOff::On;
    EXPECT_TRUE(own.Equals(expected));
    // Clearing the single change must leave nothing set, which proves that no other field slipped
    // through the reduction.
    mixed.italic = OnOff::Unset;
    EXPECT_TRUE(mixed.IsUnset());
}

TEST(FontStyleTest, ConvertsToAndFromTheTextEngine) {
    EXPECT_EQ(CFontStyle{}.GetAlignmentFlags().ToBits(), 0x10000000u);
    EXPECT_EQ(CFontStyle{}.GetTextFormat(), CFontDesc{});
    CFontStyle style = MakeFont("Arial", OnOff::On);
    EXPECT_EQ(style.GetAlignmentFlags().ToBits(), 0x10100022u);
    // Passing true leaves out the bits 0x22 of the value above and keeps the rest.
    EXPECT_EQ(style.GetAlignmentFlags(true).ToBits(), 0x10100000u);

    style.SetFromTextFormat({.face = "No such face", .size = 900, .style = FontEffect::VerticalUnderline});
    // Bold goes from On to Off because the description does not ask for it, and the colour is
    // unset because none was given.
    EXPECT_EQ(std::tuple(style.bold, style.underline, style.color), std::tuple(OnOff::Off, OnOff::On, kUnsetColor));
    // The vertical underline is stored as a plain one, so the way back does not restore the
    // original effect.
    EXPECT_EQ(style.GetTextFormat().style, FontEffects{FontEffect::Underline});
}

TEST(FontStyleTest, EachVersionStoresItsOwnFields) {
    using enum FontStyleVersion;
    const CFontStyle written = MakeFont("Arial", OnOff::On);
    // Each version is paired with the number of four-byte values it stores. Basic gives 2 + 6 + 4
    // * 10 = 48 bytes and BulletSize 2 + 6 + 4 * 18 = 80, with the 6 covering the five letters of
    // the face.
    for (const auto& [version, values] :
         {std::pair{Basic, 10u}, {Rotation, 12u}, {Paragraphs, 17u}, {BulletSize, 18u}}) {
        CFontStyle read;
        read.SetName("kept");
        // A plain copy for the lambdas to capture in place of the structured binding.
        const FontStyleVersion v = version;
        EXPECT_EQ(PassThrough([&](auto& ar) { written.Write(ar, v); }, [&](auto& ar) { read.Read(ar, v); }),
                  2 + 6 + 4 * values);
        // The name is not part of the body, so reading leaves the one set before.
        EXPECT_EQ(read.GetName(), "kept");
        // Only the newest version holds all fields. After an older one at least one field still
        // differs.
        EXPECT_EQ(read.Equals(written), version == BulletSize);
        EXPECT_EQ(read.color, kWindowTextColor);
    }
}

TEST(FontStyleTest, OlderRecordsAndCodes) {
    CFontStyle style = MakeFont(std::string(40, 'x'), OnOff::On);
    style.size = 0x11234;
    const auto record = style.GetOldFontRecord();
    // The forty letters are cut to 31 and closed with a zero at index 31. The size follows with
    // its low 16 bits, low byte first, so 0x11234 becomes 0x34, 0x12.
    EXPECT_EQ(Bytes(record.begin() + 30, record.end()), (Bytes{'x', 0, 0x34, 0x12, 1, 0, 0, 0, 0x11}));
    style.SetOldAlignment(6);
    EXPECT_EQ(std::pair(style.verticalAlign, style.horizontalAlign), std::pair(StyleAlign::End, StyleAlign::Start));
    style.SetOldAlignment(10);
    // Code 10 is not kept as it is and comes back as 7.
    EXPECT_EQ(style.GetOldAlignment(), 7);
    EXPECT_EQ(std::tuple(BulletCharToIndex(kNoBullet), BulletCharToIndex(0xD8), BulletIndexToChar(7)),
              std::tuple(0, 4, -1));
}

TEST(StyleListTest, AddsOnlyWhatIsNewAndNamesItByKind) {
    const CShapeOrLineStyle shape{{{Attribute::FillColor, 1}}};
    const CShapeOrLineStyle line{{{Attribute::SegmentArrows, 1}}};
    CStyleList list;
    // A style with nothing set is not added, which is why the shape style ends up first.
    list.SetStyle(CFontStyle{});
    list.SetStyle(shape);
    // An equal style is already there, so neither a second entry nor the name is taken. The number
    // 7 still has an effect: the next style added is called "Line Style 7".
    list.SetStyle(shape, 7, "ignored");
    list.SetStyle(line);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetName(), "Shape Style 1");
    EXPECT_EQ(list.Clone().GetAt(1)->GetName(), "Line Style 7");
    // With two entries index 2 is just past the end and is refused. Removing index 0 then moves
    // the line style down to 0.
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.FindEqual(line), 0);
}

TEST(ShapeOrLineStyleTest, OnlyAFilledLineKeepsItsFill) {
    CAttributeSet filled{{Attribute::FillColor, 1}, {Attribute::FilledLine, 1}};
    CShapeOrLineStyle style{filled};
    style.StripUnusedLineAttributes();
    EXPECT_EQ(style.GetAttributes(), filled);
    // Switching FilledLine off makes the fill colour useless to a line, so the next strip removes
    // it.
    style.GetAttributes().PickUpFrom({{Attribute::FilledLine, 0}});
    style.StripUnusedLineAttributes();
    EXPECT_FALSE(style.GetAttributes().IsMember(Attribute::FillColor));
    style.StripForLineStyle();
    // FilledLine itself was still in the set and is removed by the stricter strip for line styles.
    EXPECT_TRUE(style.GetAttributes().IsEmpty());
}

TEST(ShapeOrLineStyleTest, OlderBodiesGiveBackWhatTheyCanHold) {
    using enum Attribute;
    using Kind = ledgrove::FillKind;
    using Style = CShapeOrLineStyle;
    // One round trip: a pair of member functions for writing and reading, the number of four-byte
    // values in the body and the attributes before and after. A case that loses nothing leaves out
    // the last field, which then copies the attributes written.
    struct Case {
        void (Style::*write)(CArchive&) const;
        void (Style::*read)(CArchive&);
        std::size_t values;
        CAttributeSet written;
        CAttributeSet expected = written;
    };
    const std::int32_t gradient = GRADIENTDATA{GradientKind::Radial, 13, 77}.ToAttr();
    // Two cases lose something. A version 6 shape turns a gradient into a solid fill, and a
    // version 6 line turns arrow style 16 into 1, although version 7 keeps even style 40.
    const Case cases[] = {
        {&Style::WriteV7,
         &Style::ReadV7,
         31,
         {{LineWidth, 40}, {ShadowOffset, 3}, {ThreeDDepth, 2}, {FillKind, Kind::Gradient}, {Gradient, gradient}}},
        {&Style::WriteV7, &Style::ReadV7, 31, {{FillKind, Kind::Pattern}, {Pattern, 9}, {DestArrowStyle, 40}}},
        {&Style::WriteShapeV6, &Style::ReadShapeV6, 10, {{FillKind, Kind::Pattern}, {Pattern, 30}, {ShadowOffset, 4}}},
        {&Style::WriteShapeV6, &Style::ReadShapeV6, 10, {{FillKind, Kind::Pattern}, {Pattern, 0}}},
        {&Style::WriteShapeV6, &Style::ReadShapeV6, 10, {{FillKind, Kind::Gradient}}, {{FillKind, Kind::Solid}}},
        {&Style::WriteLineV6,
         &Style::ReadLineV6,
         11,
         {{DestArrowStyle, 16}, {LineWidth, 60}},
         {{DestArrowStyle, 1}, {LineWidth, 60}}},
    };
    for (const Case& c : cases) {
        Style read;
        // The whole body has a fixed size whatever was set: 31 values take 2 + 4 * 31 = 126 bytes,
        // 10 take 42 and 11 take 46.
        EXPECT_EQ(
            PassThrough([&](auto& ar) { (Style{c.written}.*c.write)(ar); }, [&](auto& ar) { (read.*c.read)(ar); }),
            2 + 4 * c.values);
        CAttributeSet merged = read.GetAttributes();
        // Laying the expected values over those read must change nothing. Further attributes that
        // the older body fills in are allowed. The pointer difference prints the index of the
        // failing case.
        c.expected.ApplyTo(merged);
        EXPECT_EQ(merged, read.GetAttributes()) << &c - cases;
    }
}

TEST(ShapeOrLineStyleTest, AStyleWithNoThreeDLookHasNoneAfterAnOlderBody) {
    using enum Attribute;
    using Style = CShapeOrLineStyle;
    Style read;
    // The style sets a line colour alone, so the version 7 body has to express that there is no
    // 3-D look.
    PassThrough([](auto& ar) { Style{{{LineColor, 5}}}.WriteV7(ar); }, [&](auto& ar) { read.ReadV7(ar); });
    // 0 is the first 3-D look, which a shape of this style would take.
    EXPECT_EQ(read.GetAttributes().GetAttribute(ThreeDKind, kNo3D), kNo3D);
    EXPECT_EQ(read.GetAttributes().Find(LineColor), 5);
}

}  // namespace
}  // namespace ledgrove
