// The guidelines collection and the guideline object.
#include "automation/objectmodel/om_guideline.h"

#include <limits>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"

namespace ledgrove {
namespace {

// Lets a program list, add, move and remove a chart's guidelines, which lie in two lists, one for
// each orientation. The collection joins both lists under one numbering from 1, while a single
// guideline object holds just an orientation and an index from 0, checked against the list when it
// is used. Adding, moving and deleting change the list, repaint the narrow strips concerned and
// mark the document as modified. Clearing the lists or switching guidelines on or off repaints the
// chart as a whole.
constexpr std::int32_t kHorizontal = 1;
constexpr std::int32_t kVertical = 0;

// Anything other than 1 counts as vertical, so an orientation from outside has to be tested first,
// as DoAdd and CheckedIndex do.
GuidelineKind KindOf(std::int32_t orientation) {
    return orientation == kHorizontal ? GuidelineKind::Horizontal : GuidelineKind::Vertical;
}

/// The band that a guideline at the coordinate covers, across the whole drawing.
void RepaintStrip(CChart& chart, std::int32_t orientation, int coordinate) {
    // A quarter of the largest int keeps the strip's full length, twice this value, within an int.
    constexpr int kFar = std::numeric_limits<int>::max() / 4;
    constexpr int kWidth = 19;
    // A guideline may lie at any coordinate, the farthest too: its strip ends there.
    const int end = SaturatedSum(coordinate, kWidth);
    // A horizontal guideline at 100 gives a strip from y 100 to 119, and a vertical one the same
    // range in x.
    const Rect strip =
        orientation == kHorizontal ? Rect{-kFar, coordinate, kFar, end} : Rect{coordinate, -kFar, end, kFar};
    chart.InvalidateRect(strip);
}

/// A change of the guidelines is saved with the document, so closing it asks to save.
void MarkChanged(CChart& chart) {
    chart.GetDocument().SetModifiedFlag();
}

ComPtr<IOmDiagram> GuideDiagram(CChart& chart) {
    ComPtr<IOmDiagram> wrapper;
    ThrowIfFailed(GetOmDiagram(&chart, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

// The index counts from 0 within the list of that orientation, not in the collection's joint
// numbering.
ComPtr<IOmGuideline> GuidelineAt(CChart& chart, int index, std::int32_t orientation) {
    ComPtr<IOmGuideline> guideline;
    ThrowIfFailed(GetOmGuideline(&chart, index, orientation, kOmModelVersion, guideline.Put()));
    return guideline;
}

}  // namespace

void COmGuidelines::DoAdd(std::int32_t position, std::int32_t orientation) {
    if (orientation != kHorizontal && orientation != kVertical)
        ThrowOmError(IDE_OM_BAD_VALUE);
    CChart& chart = Native();
    CGuidelines& guidelines = chart.GetGuidelines();
    const GuidelineKind kind = KindOf(orientation);
    // The count from before shows afterwards whether Add took the position. For one that the list
    // already holds, the count stays the same and the document is not marked as modified.
    const int before = guidelines.GetCount(kind);
    guidelines.Add(kind, position);
    RepaintStrip(chart, orientation, guidelines.GetAt(kind, guidelines.GetCount(kind) - 1));
    if (guidelines.GetCount(kind) != before)
        MarkChanged(chart);
}

std::int32_t COmGuidelines::GetCount() const {
    const CGuidelines& guidelines = Native().GetGuidelines();
    return guidelines.GetCount(GuidelineKind::Horizontal) + guidelines.GetCount(GuidelineKind::Vertical);
}

// Splits the joint number between the two lists. With three horizontal guidelines and two vertical
// ones, 3 is the horizontal index 2, 4 is the vertical index 0 (4 - 3 - 1), and 6 is refused.
ComPtr<IOmGuideline> COmGuidelines::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // An index that cannot be converted becomes 0, which lies below the first number and so ends
    // in the same error as one out of range.
    if (!VariantToLong(index, number))
        number = 0;
    const int horizontal = Native().GetGuidelines().GetCount(GuidelineKind::Horizontal);
    if (number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return number <= horizontal ? GuidelineAt(Native(), number - 1, kHorizontal)
                                : GuidelineAt(Native(), number - horizontal - 1, kVertical);
}

// Wraps the guidelines up front in the order that GetItem numbers them. Guidelines added later do
// not join an enumerator already handed out.
ComPtr<IUnknown> COmGuidelines::GetNewEnum() const {
    CChart& chart = Native();
    const CGuidelines& guidelines = chart.GetGuidelines();
    std::vector<Variant> items;
    for (const std::int32_t orientation : {kHorizontal, kVertical}) {
        for (int index = 0; index < guidelines.GetCount(KindOf(orientation)); ++index) {
            Variant item;
            item.vt = VT_DISPATCH;
            // Detach passes the reference on to the variant, so the ComPtr does not release it
            // here.
            item.pdispVal = GuidelineAt(chart, index, orientation).Detach();
            items.push_back(std::move(item));
        }
    }
    return MakeVariantEnumerator(std::move(items));
}

ComPtr<IOmApplication> COmGuidelines::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmGuidelines::GetParent() const {
    return GuideDiagram(Native());
}

void COmGuidelines::DoClear() {
    CChart& chart = Native();
    // With nothing to remove, the chart is not repainted and the document stays unmodified.
    if (GetCount() == 0)
        return;
    chart.GetGuidelines().RemoveAll();
    chart.InvalidateRectNow();
    MarkChanged(chart);
}

bool COmGuidelines::GetGuidelinesOn() const {
    return Native().GetGuidelinesOn();
}

void COmGuidelines::SetGuidelinesOn(bool on) {
    CChart& chart = Native();
    // The switch affects guidelines wherever they lie, so the whole chart is repainted instead of
    // single strips.
    chart.GetSettings().guidelinesOn = on;
    chart.InvalidateRectNow();
}

int COmGuideline::CheckedIndex() const {
    // Tested first because KindOf would take a wrong orientation for vertical and the index would
    // be held against that list.
    if (m_orientation != kHorizontal && m_orientation != kVertical)
        ThrowOmError(E_FAIL);
    // The list may have become shorter since this object was made, so the index is compared with
    // the present count.
    if (m_index < 0 || m_index >= Native().GetGuidelines().GetCount(KindOf(m_orientation)))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return m_index;
}

void COmGuideline::DoDelete() {
    const int index = CheckedIndex();
    CChart& chart = Native();
    CGuidelines& guidelines = chart.GetGuidelines();
    // The coordinate has to be read before the removal, since afterwards the index stands for
    // another guideline or for none. This object keeps its index, so a second delete would take
    // the guideline that has moved into the place.
    const int coordinate = guidelines.GetAt(KindOf(m_orientation), index);
    guidelines.RemoveAt(KindOf(m_orientation), index);
    RepaintStrip(chart, m_orientation, coordinate);
    MarkChanged(chart);
}

std::int32_t COmGuideline::GetPosition() const {
    return Native().GetGuidelines().GetAt(KindOf(m_orientation), CheckedIndex());
}

void COmGuideline::SetPosition(std::int32_t position) {
    const int index = CheckedIndex();
    CChart& chart = Native();
    CGuidelines& guidelines = chart.GetGuidelines();
    // The old strip is repainted while the list still holds the old coordinate, and the new one
    // once it is replaced; without the first, the old line could stay on the screen.
    RepaintStrip(chart, m_orientation, guidelines.GetAt(KindOf(m_orientation), index));
    guidelines.SetAt(KindOf(m_orientation), index, position);
    RepaintStrip(chart, m_orientation, guidelines.GetAt(KindOf(m_orientation), index));
    MarkChanged(chart);
}

ComPtr<IOmApplication> COmGuideline::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmGuideline::GetParent() const {
    return GuideDiagram(Native());
}

HRESULT GetOmGuidelines(CChart* chart, int version, IOmGuidelines** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // Goes through the chart's wrapper cache, unlike GetOmGuideline, which makes a new object each
    // time. A null chart has no cache to pass.
    return GetCachedOm<COmGuidelines>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr});
}

HRESULT GetOmGuideline(CChart* chart, int index, std::int32_t orientation, int version, IOmGuideline** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The place is stored unchecked; CheckedIndex judges it when the guideline is read, moved or
    // deleted.
    return MakeOm<COmGuideline>(result, {chart, chart ? &chart->GetWrapperCache() : nullptr}, {},
                                [&](COmGuideline& made) { made.SetPlace(index, orientation); });
}

}  // namespace ledgrove
