// The built-in values of a document's default font styles, attribute sets and named styles.
#include "core/app/grov_app.h"
#include "core/document/doc_data.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/text/resource_strings.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

using enum Attribute;

/// The line, arrowheads and crossovers that shapes and polygons start with.
CAttributeSet MakeLineAttributes(COLORREF color, std::int32_t destinationArrow) {
    return {{LineColor, color},
            {Attribute::LineStyle, ledgrove::LineStyle::Solid},
            {LineWidth, 1},
            {SourceArrowStyle, kNoArrow},
            {SourceArrowSize, kArrowSizeFollowsPen},
            {SourceArrowColor, kWindowTextColor},
            {DestArrowStyle, destinationArrow},
            {DestArrowSize, kArrowSizeFollowsPen},
            {DestArrowColor, kWindowTextColor},
            {SegmentArrows, false},
            {Attribute::CrossoverStyle, 1},
            {CrossoverSize, 0}};
}

CAttributeSet MakeShapeAttributes() {
    CAttributeSet attributes{{FillColor, kWindowTextColor},
                             {SecondColor, kWindowTextColor},
                             {Attribute::FillKind, ledgrove::FillKind::Solid},
                             {ShadowKind, kNoShadow},
                             {ShadowOffset, 1},
                             {ShadowColor, kWindowTextColor},
                             {ThreeDKind, kNo3D},
                             {ThreeDDepth, 1},
                             {FilledLine, false},
                             {FilledLineWidth, 1},
                             {FilledLineStyle, ledgrove::LineStyle::Solid},
                             {NumberShown, false},
                             {OffPage, false},
                             {CornerRadius, 0}};
    MakeLineAttributes(kWindowTextColor, kFilledArrow).ApplyTo(attributes);
    return attributes;
}

void InitFontStyles(CGrovDoc& document) {
    CFontStyle& base = document.GetDefaultFontStyle(DefaultFont::Shape);
    if (base.IsUnset()) {
        base.SetDefaults();
        if (const CFontDesc* first = document.GetFontTable().GetFontDesc(0))
            base.SetFromTextFormat(*first);
        base.charSet = GetScreenFonts().GetCharset(base.faceName);
        const bool vertical = GetGrovApp().GetProfileInt("Settings", "VerticalText", 0) != 0;
        base.rotation = vertical ? StyleRotation::Quarter : StyleRotation::None;
        base.color = kWindowTextColor;
    }
    for (const DefaultFont role :
         {DefaultFont::Department, DefaultFont::Legend, DefaultFont::LineLabel, DefaultFont::ShapeNumber}) {
        if (CFontStyle& style = document.GetDefaultFontStyle(role); style.IsUnset())
            style = base;
    }
    document.GetDefaultFontStyle(DefaultFont::TextBlock) = base;
}

void InitStyleLists(CGrovDoc& document) {
    const auto startWith = [](CStyleList& list, const CStyle& style, ResourceId name) {
        if (list.GetCount() == 0)
            list.SetStyle(style, 2, LoadResString(name));
    };
    CShapeOrLineStyle shapeStyle{document.GetDefaultAttributes(DefaultAttributes::Shape)};
    CShapeOrLineStyle lineStyle = shapeStyle;
    shapeStyle.StripForLineStyle();
    lineStyle.StripUnusedLineAttributes();
    startWith(document.GetTextStyles(), document.GetDefaultFontStyle(DefaultFont::Shape), IDS_FIRST_TEXT_STYLE);
    startWith(document.GetShapeStyles(), shapeStyle, IDS_FIRST_SHAPE_STYLE);
    startWith(document.GetLineStyles(), lineStyle, IDS_FIRST_LINE_STYLE);
}

void InitAttributeSets(CGrovDoc& document) {
    using Role = DefaultAttributes;
    const auto set = [&](Role role) -> CAttributeSet& { return document.GetDefaultAttributes(role); };
    if (set(Role::Shape).IsEmpty())
        set(Role::Shape) = MakeShapeAttributes();
    if (set(Role::Polygon).IsEmpty())
        set(Role::Polygon) = MakeLineAttributes(kWindowColor, kNoArrow);

    set(Role::Line) = set(Role::Figure) = set(Role::TextBlock) = set(Role::Shape);
    CAttributeSet{{Attribute::FillKind, ledgrove::FillKind::None}, {LineColor, kWindowColor}}.ApplyTo(
        set(Role::TextBlock));
    set(Role::LineLabel) = set(Role::TextBlock);

    CAttributeSet{{FillColor, kWindowTextColor},
                  {SecondColor, kWindowTextColor},
                  {Attribute::FillKind, ledgrove::FillKind::None},
                  {LineColor, kWindowTextColor},
                  {Attribute::LineStyle, ledgrove::LineStyle::Solid},
                  {LineWidth, 1}}
        .ApplyTo(set(Role::Department));
    set(Role::LaneBody) = set(Role::LaneLines) = set(Role::Department);
}

}  // namespace

void CGrovDoc::InitDefaultStyles() {
    InitFontStyles(*this);
    InitStyleLists(*this);
    InitAttributeSets(*this);
}

}  // namespace ledgrove
