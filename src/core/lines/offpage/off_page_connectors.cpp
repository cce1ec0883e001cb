// A chart's off-page connectors: their options, their look, and the numbers of the lines that show them.
#include "core/lines/offpage/off_page_connectors.h"

#include <algorithm>
#include <utility>

#include "core/app/system_text.h"
#include "core/lines/line.h"
#include "core/lines/line_queries.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/archive.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Numbers the lines that are shown as off-page connectors and supplies the look of their markers.
// `m_lines` and the number stored in each line mirror each other: a line with number n stands in
// `m_lines[n]`, and no entry is left empty. A setter records the old look, stores the new value
// and, when live, has the marked lines rebuilt. AssignNumber chooses a line's number, either by
// joining a line that ends at the same point or by adding a new entry, and ReleaseNumber closes
// the gap that a departing line leaves.
constexpr int kIdentifierPoints = 8;
constexpr int kPageLabelPoints = 6;
constexpr int kLetterCount = 26;
constexpr TextFlags kLabelFlags = kGrowingTextFlags | TextFlag::Left | TextFlag::Top;

// The order matters: clearing redraws the old picture and flags the line, Recalc then has
// something to do, and the last call redraws the line where it now lies.
void Rebuild(CLine& line) {
    line.ClearOffPageMarkers();
    line.Recalc();
    line.Redraw();
}

/// A line laid out again because the options or the look of the markers changed: the change's step gives its route
/// back.
void RecordAndRebuild(CChart& chart, CLine& line) {
    // Recorded first, while the line still has its old route.
    chart.GetUndoManager().Record<CObjectUndo>(line);
    Rebuild(line);
}

Point GetDestination(const CLine& line) {
    return line.GetDestinationConnection().point;
}

}  // namespace

/// The options and the look of the markers as they were. The lines that they laid out again have their own actions in
/// the step, which give their routes back; this one has their markers drawn again, as numbers or letters, in the
/// shape and the fonts of the time.
class COffPageLookUndo final : public CExchangeUndo {
public:
    explicit COffPageLookUndo(COffPageConnectors& connectors)
        : m_connectors{connectors}, m_saved{connectors.GetLook()} {}

private:
    // The look in force is saved as the older one is put back, so the same action serves Undo and
    // Redo in turn.
    void Exchange() override { m_connectors.SetLook(std::exchange(m_saved, m_connectors.GetLook())); }

    COffPageConnectors& m_connectors;
    OffPageLook m_saved;
};

COffPageConnectors::COffPageConnectors(CChart& chart) : m_chart(chart), m_fonts(std::make_unique<CFontTable>()) {
    m_effects.shadow.offset = 1;
    // Fills the attributes from the effects, so that both describe the same look from the start.
    // Wherever the attributes change later, the effects are set from them again.
    m_effects.GetAttributes(m_attributes);
}

// Defined here because CFontTable is only declared in the header, and the unique_ptr needs the
// whole type to delete it.
COffPageConnectors::~COffPageConnectors() = default;

void COffPageConnectors::SetEnabled(bool enabled) {
    if (m_options.enabled == enabled)
        return;
    RecordLook();
    // Stored before the loop, since a line's own test of its state reads this option.
    m_options.enabled = enabled;
    if (!m_live)
        return;
    for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::MasterAndLayers}) {
        CLine* const line = object.AsLine();
        // Passes over lines that are forced, that already have the wanted state, or whose ends
        // share a page.
        if (!line || line->IsOffPageForced() || line->IsOffPageMarked() == enabled || !line->SpansPages())
            continue;
        RecordAndRebuild(m_chart, *line);
        // What hangs on the line follows it at the next layout update.
        m_chart.MarkDirty(*line);
    }
    RecomputeCrossovers(m_chart);
}

std::vector<CLine*> COffPageConnectors::FollowPages() {
    std::vector<CLine*> changed;
    if (!m_options.enabled || !m_live)
        return changed;
    for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::MasterAndLayers}) {
        CLine* const line = object.AsLine();
        if (!line || line->IsOffPageForced() || line->IsOffPageMarked() == line->SpansPages())
            continue;
        // Differs from SetEnabled in that the lines are not marked dirty and the crossovers are
        // not recomputed here; the caller receives the changed lines instead.
        m_chart.GetUndoManager().Record<CObjectUndo>(*line);
        Rebuild(*line);
        changed.push_back(line);
    }
    return changed;
}

void COffPageConnectors::SetShareNumbers(bool share) {
    if (m_options.shareNumbers == share)
        return;
    RecordLook();
    m_options.shareNumbers = share;
    RefreshLabels();
}

void COffPageConnectors::SetMarkerShape(OffPageMarkerShape shape) {
    if (m_options.markerShape == shape)
        return;
    RecordLook();
    m_options.markerShape = shape;
    RefreshLabels();
}

void COffPageConnectors::SetShowPageLabels(bool show) {
    if (m_options.showPageLabels == show)
        return;
    RecordLook();
    m_options.showPageLabels = show;
    RefreshLabels();
}

void COffPageConnectors::SetLabelStyle(OffPageLabelStyle style) {
    if (m_options.labelStyle == style)
        return;
    RecordLook();
    m_options.labelStyle = style;
    RefreshLabels();
}

void COffPageConnectors::SetOptions(const OffPageOptions& options) {
    // The page breaks among them too.
    if (options != m_options)
        RecordLook();
    // Each setter returns at once if its value is unchanged. Those that do change something
    // rebuild on their own, so a new shape together with a new label style lays out the marked
    // lines twice.
    SetEnabled(options.enabled);
    SetShareNumbers(options.shareNumbers);
    SetShowPageBreaks(options.showPageBreaks);
    SetMarkerShape(options.markerShape);
    SetShowPageLabels(options.showPageLabels);
    SetLabelStyle(options.labelStyle);
}

OffPageLook COffPageConnectors::GetLook() const {
    return {m_options, m_attributes, m_identifierFont, m_pageLabelFont};
}

// Assigns the members directly, because the setters would record a further look. The marker size
// is dropped since it was measured in the identifier font, which may differ now.
void COffPageConnectors::SetLook(const OffPageLook& look) {
    m_options = look.options;
    m_attributes = look.attributes;
    m_effects.SetFromAttributes(m_attributes);
    m_identifierFont = look.identifierFont;
    m_pageLabelFont = look.pageLabelFont;
    m_markerSize.reset();
    RefreshLabels();
}

// Must run before the member changes, as the undo action copies the look when it is constructed.
void COffPageConnectors::RecordLook() {
    if (m_live)
        m_chart.GetUndoManager().Record<COffPageLookUndo>(*this);
}

void COffPageConnectors::SetAttributes(const CAttributeSet& attributes) {
    RecordLook();
    attributes.ApplyTo(m_attributes);
    m_effects.SetFromAttributes(m_attributes);
    RefreshLabels();
}

CFontStyle COffPageConnectors::GetFontOrDefault(const CFontStyle& font, int defaultPoints) const {
    if (!font.IsUnset())
        return font;
    CFontStyle style = m_chart.GetDefaultFontStyle(DefaultFont::Shape);
    // Looked up once and then kept for all charts. The remaining properties, apart from the size,
    // come from the chart's default shape font.
    static const std::string swissFace = GetFontFaceForFamily(FF_SWISS);
    style.faceName = swissFace;
    style.size = defaultPoints * kSizeUnitsPerPoint;
    return style;
}

CFontStyle COffPageConnectors::GetLabelFontStyle() const {
    return GetFontOrDefault(m_identifierFont, kIdentifierPoints);
}

void COffPageConnectors::SetLabelFontStyle(const CFontStyle& style) {
    RecordLook();
    m_identifierFont = style;
    m_markerSize.reset();
    RefreshLabels();
}

CFontStyle COffPageConnectors::GetMarkerFontStyle() const {
    return GetFontOrDefault(m_pageLabelFont, kPageLabelPoints);
}

void COffPageConnectors::SetMarkerFontStyle(const CFontStyle& style) {
    // The marker size stays valid here, because it depends on the identifier font alone.
    RecordLook();
    m_pageLabelFont = style;
    RefreshLabels();
}

std::unique_ptr<CRichText> COffPageConnectors::MakeLabel(std::string_view text, const CFontStyle& font) const {
    const COLORREF color = font.color == kUnsetColor ? kWindowTextColor : font.color;
    // Starts from a box of 1 by 1, which grows with the text. The font table is this object's own,
    // not the document's.
    std::unique_ptr<CRichText> label = CRichText::Create(kLabelFlags, *m_fonts, {1, 1}, font.GetTextFormat(), color);
    label->SetText(text);
    label->ClearSelection();
    return label;
}

int COffPageConnectors::GetMarkerSize() const {
    if (!m_markerSize) {
        const std::unique_ptr<CRichText> widest = MakeLabel("W", GetLabelFontStyle());
        // Two thirds of the larger measure of a "W", used as a half width: a height of 150 and a
        // width of 120 give 100, a marker 200 wide. Kept until the identifier font may have
        // changed.
        m_markerSize = 2 * ClampToWorld(std::max(widest->GetTextHeight(), widest->GetMaxLineWidth())) / 3;
    }
    return *m_markerSize;
}

Ref<CSymbol> COffPageConnectors::DrawMarker(Point centre, LineEnd end) const {
    const int size = GetMarkerSize();
    const int shoulder = 2 * size / 3;
    Ref<CSymbol> symbol;
    if (m_options.markerShape == OffPageMarkerShape::Circle) {
        symbol = CreateEllipse(Rect::FromCorners(centre, centre).Inflated(size));
    } else {
        // Outlined around the origin and then moved to the centre. With a size of 90 the shoulder
        // is 60: the source tag narrows from x = 60 to a tip at 90, and the destination tag has a
        // notch in its left edge that reaches in from -90 to -60.
        CPtsArray outline =
            end == LineEnd::Source
                ? CPtsArray{{-size, -size}, {shoulder, -size}, {size, 0}, {shoulder, size}, {-size, size}}
                : CPtsArray{{-size, -size}, {size, -size}, {size, size}, {-size, size}, {-shoulder, 0}};
        for (Point& point : outline)
            point += centre;
        symbol = CreatePolygon(outline, true);
    }
    symbol->SetAttributes(m_attributes);
    return symbol;
}

std::string COffPageConnectors::FormatLabel(int number) const {
    if (m_options.labelStyle == OffPageLabelStyle::Numbers)
        return std::to_string(number + 1);
    std::string letters;
    if (m_options.labelStyle == OffPageLabelStyle::Letters) {
        // Letters run A to Z, then AA, with no letter for zero; the - 1 accounts for that. For 26
        // the first pass gives A and leaves 26 / 26 - 1 = 0, the second gives another A and leaves
        // -1, which ends the loop: "AA".
        for (int rest = number; rest >= 0; rest = rest / kLetterCount - 1)
            letters.insert(letters.begin(), static_cast<char>('A' + rest % kLetterCount));
    }
    return letters;
}

// The line must not have a number yet, or it would stand in two entries. The count before the
// insertion is the index of the new entry.
int COffPageConnectors::AddLine(CLine& line) {
    const int number = GetCount();
    m_lines.push_back({&line});
    line.SetOffPageNumber(number);
    return number;
}

void COffPageConnectors::ReleaseNumber(CLine& line) {
    const std::optional<int> number = line.GetOffPageNumber();
    if (!number)
        return;
    line.SetOffPageNumber(std::nullopt);
    std::erase(m_lines[*number], &line);
    // Other carriers keep the number in use, so nothing moves.
    if (!m_lines[*number].empty())
        return;
    m_lines.erase(m_lines.begin() + *number);
    // Closes the gap: when the only carrier of 1 leaves, the lines with 2 become 1 and those with
    // 3 become 2.
    for (int later = *number; later < GetCount(); ++later) {
        for (CLine* renumbered : m_lines[later])
            renumbered->SetOffPageNumber(later);
    }
}

void COffPageConnectors::RemoveLine(CLine& line) {
    if (!line.GetOffPageNumber())
        return;
    // Released before the search, which skips lines without a number and so does not find this one
    // among its neighbours.
    ReleaseNumber(line);
    // The markers that stood in a row with this line's close up, in the step that took the line away.
    for (const LineEnd end : kLineEnds) {
        for (CLine* neighbour : CollectLinesAtPoint(line.GetEndPoint(end))) {
            m_chart.GetUndoManager().Record<CObjectUndo>(*neighbour);
            Rebuild(*neighbour);
        }
    }
}

/// The line with the lowest number that ends where this one does, if that number is lower than this one's.
CLine* COffPageConnectors::FindLineToShareWith(const CLine& line) const {
    const Point destination = GetDestination(line);
    for (CLine* other : CollectLinesAtPoint(destination)) {
        // The list is sorted by number, so from here on no line has a lower one. For a line with
        // number 4, a line with 2 is found and one with 6 is not. A line without a number matches
        // none here and can join any.
        if (other->GetOffPageNumber() == line.GetOffPageNumber())
            break;
        // The list also holds lines that only start at this point; those do not share.
        if (GetDestination(*other) == destination)
            return other;
    }
    return nullptr;
}

bool COffPageConnectors::MayKeepNumber(const CLine& line) const {
    if (!line.GetOffPageNumber())
        return false;
    const std::vector<CLine*>& carriers = m_lines[*line.GetOffPageNumber()];
    // Without sharing, the first carrier keeps the number and the others must take new ones. A
    // sole carrier is the line itself and keeps its number.
    if (!m_options.shareNumbers || carriers.size() == 1)
        return carriers.front() == &line;
    // With several carriers, the line stays only while another of them still ends at the same
    // point. One that was moved away gets a number of its own.
    return std::ranges::any_of(
        carriers, [&](const CLine* other) { return other != &line && GetDestination(*other) == GetDestination(line); });
}

void COffPageConnectors::AssignNumber(CLine& line) {
    if (const CLine* const partner = m_options.shareNumbers ? FindLineToShareWith(line) : nullptr) {
        ReleaseNumber(line);
        // The partner's number is read after the release, which can move numbers down.
        m_lines[*partner->GetOffPageNumber()].push_back(&line);
        line.SetOffPageNumber(partner->GetOffPageNumber());
    } else if (!MayKeepNumber(line)) {
        // If two lines carry 0, a third carries 1 and sharing ends, the second line leaves 0 to
        // the first and gets 2.
        ReleaseNumber(line);
        AddLine(line);
    }
}

std::vector<CLine*> COffPageConnectors::CollectLinesAtPoint(Point point) const {
    // The lines that rest on an object here may have yet to follow it.
    std::vector<CLineEndInfo> places{{.point = point}};
    for (int index = kMasterLayer; index < m_chart.GetLayerCount(); ++index) {
        for (CDiagramObject* object : m_chart.GetLayer(index)->FindObjects(Rect::FromCorners(point, point))) {
            if (object->IsKindOf(ObjectType::Shape))
                places.push_back({object, point});
        }
    }
    std::vector<CLine*> lines = FindLinesAtEnds(m_chart, places);
    // The search by shape also brings in lines attached elsewhere on it, so those with neither end
    // exactly at the point are dropped.
    std::erase_if(lines, [&](const CLine* line) {
        return !line->GetOffPageNumber() ||
               (line->GetSourceConnection().point != point && GetDestination(*line) != point);
    });
    std::ranges::stable_sort(lines, {}, &CLine::GetOffPageNumber);
    return lines;
}

void COffPageConnectors::RedrawAll() {
    // Rebuilding a line can change the numbers.
    for (const std::vector<CLine*>& carriers : std::vector{m_lines}) {
        for (CLine* line : carriers)
            RecordAndRebuild(m_chart, *line);
    }
    RecomputeCrossovers(m_chart);
}

void COffPageConnectors::RefreshLabels() {
    if (m_live)
        RedrawAll();
}

void COffPageConnectors::Clear() {
    // The list is emptied first and the lines lose their numbers directly, without the renumbering
    // that releasing them one by one would cause.
    for (const std::vector<CLine*>& carriers : std::exchange(m_lines, {})) {
        for (CLine* line : carriers)
            line->SetOffPageNumber(std::nullopt);
    }
}

void COffPageConnectors::Write(CArchive& ar) const {
    ar.Write<OffPageLabelStyle>(m_options.labelStyle);
    ar.WriteBool(m_options.enabled);
    ar.WriteBool(m_options.shareNumbers);
    ar.WriteBool(m_options.showPageBreaks);
    ar.Write<OffPageMarkerShape>(m_options.markerShape);
    ar.WriteBool(m_options.showPageLabels);
    m_attributes.Write(ar);
    m_identifierFont.Write(ar, FontStyleVersion::BulletSize);
    m_pageLabelFont.Write(ar, FontStyleVersion::BulletSize);
}

// Must read the fields in the order in which Write stores them. Nothing is recorded or rebuilt;
// only the effects and the cached marker size, which derive from the values read, are brought up
// to date. The numbers of the lines are not part of this data.
void COffPageConnectors::Read(CArchive& ar) {
    m_options.labelStyle = ar.Read<OffPageLabelStyle>();
    m_options.enabled = ar.ReadBool();
    m_options.shareNumbers = ar.ReadBool();
    m_options.showPageBreaks = ar.ReadBool();
    m_options.markerShape = ar.Read<OffPageMarkerShape>();
    m_options.showPageLabels = ar.ReadBool();
    m_attributes = CAttributeSet::Read(ar);
    m_identifierFont.Read(ar, FontStyleVersion::BulletSize);
    m_pageLabelFont.Read(ar, FontStyleVersion::BulletSize);
    m_effects.SetFromAttributes(m_attributes);
    m_markerSize.reset();
}

}  // namespace ledgrove
