// The shape number: each change is one step of the shape's document, as the numbering commands make it.
#include "automation/objectmodel/om_shape_number.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_shape_label.h"
#include "core/model/chart/chart.h"
#include "core/model/numbering/number_counters.h"
#include "core/model/numbering/renumber.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

/// The number as the interface gives its levels: 32-bit signed values.
std::uint32_t Stored(std::int32_t value) {
    // The counters are unsigned, so -1 is kept as 4294967295; the cast back in GetLevel gives the
    // caller -1 again.
    return static_cast<std::uint32_t>(value);
}

}  // namespace

ComPtr<IOmApplication> COmShapeNumber::GetApplication() const {
    return GetOmApplicationInterface();
}

// The shape's wrapper is asked for on each call and not held here. A failure of GetOmShape leaves
// as an exception, so a caller in this class may use the result without a null test.
ComPtr<IOmShape> COmShapeNumber::GetParent() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(&Native(), kOmModelVersion, shape.Put()));
    return shape;
}

// SetValue, SetLevel and SetLevels all pass through here, so each of them makes one undo step. The
// callable edits a copy of the counters, and the shape sees nothing of it until
// SetShapeNumberCounters takes the finished copy.
template <class Change>
void COmShapeNumber::ChangeNumber(Change&& change) {
    CShape& shape = Native();
    CChart* chart = shape.GetChart();
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    // A step of the chart, as the numbering commands make it, over no object: an equal number leaves the shape
    // untouched and fires no change event; another fires it once, and the document is then changed.
    CChartTransaction edit{*chart, IDS_UNDO_RENUMBER};
    // Without a begun step the shape must stay as it is, so a refused change ends silently and the
    // caller gets no error.
    if (!edit.Begin())
        return;
    NumberCounters number = shape.GetNumberValue();
    change(number);
    SetShapeNumberCounters(shape, std::move(number), CutToFormat::No);
    edit.End();
}

// Replaces all the counters: a number with the levels 2, 3, 1 set to 5 becomes the single level 5.
void COmShapeNumber::SetValue(std::int32_t value) {
    ChangeNumber([&](NumberCounters& number) { number = NumberCounters{Stored(value)}; });
}

std::string COmShapeNumber::GetText() const {
    return Native().FormatNumber();
}

std::int32_t COmShapeNumber::GetLevel(std::int16_t level) const {
    if (level < 1)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // The interface counts levels from 1 and the counters from 0, so level 1 reads counter 0. The
    // test above keeps the index from going negative.
    return static_cast<std::int32_t>(CounterAt(Native().GetNumberValue(), level - 1));
}

void COmShapeNumber::SetLevel(std::int16_t level, std::int32_t value) {
    if (level < 1)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // The level was tested before this point, so a bad level opens no undo step. With the levels
    // 2, 3, setting level 4 to 7 first grows the number to 2, 3, 0, 0 and then gives 2, 3, 0, 7.
    ChangeNumber([&](NumberCounters& number) {
        if (number.size() < static_cast<std::size_t>(level))
            number.resize(static_cast<std::size_t>(level), 0);
        number[static_cast<std::size_t>(level - 1)] = Stored(value);
    });
}

std::int16_t COmShapeNumber::GetLevels() const {
    // LastNonZeroLevel answers a position from 0, hence the 1 added: the levels 2, 0, 5, 0 have
    // their last value at position 2 and count as 3.
    return static_cast<std::int16_t>(LastNonZeroLevel(Native().GetNumberValue()) + 1);
}

void COmShapeNumber::SetLevels(std::int16_t count) {
    if (count < 0)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // A number keeps at least one level. The comparison below uses the stored size, trailing zeros
    // included, and returns before any undo step is opened: with three stored levels a count of 3
    // or 5 does nothing, and a count of 2 drops the last.
    const std::size_t kept = count == 0 ? 1 : static_cast<std::size_t>(count);
    if (kept >= Native().GetNumberValue().size())
        return;
    ChangeNumber([&](NumberCounters& number) { number.resize(kept); });
}

bool COmShapeNumber::GetShown() const {
    VARIANT_BOOL shown = VARIANT_FALSE;
    // Visibility belongs to the shape's own wrapper, so this property and the shape's NumberShown
    // cannot disagree. The raw interface method answers an HRESULT, which is turned into an
    // exception here.
    ThrowIfFailed(GetParent()->get_NumberShown(&shown));
    return shown != VARIANT_FALSE;
}

void COmShapeNumber::SetShown(bool shown) {
    ThrowIfFailed(GetParent()->put_NumberShown(shown ? VARIANT_TRUE : VARIANT_FALSE));
}

ComPtr<IOmShapeLabel> COmShapeNumber::GetLabel() const {
    ComPtr<IOmShapeLabel> label;
    if (CShapeLabel* shown = Native().GetNumberTextItem())
        ThrowIfFailed(GetOmShapeLabel(shown, kOmModelVersion, label.Put()));
    return label;
}

HRESULT GetOmShapeNumber(CShape* shape, int version, IOmShapeNumber** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The cache is taken from the shape only when there is one, so a null shape is passed on
    // without being dereferenced.
    return GetCachedOm<COmShapeNumber>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
