// The fill and gradient formats: each read picks up the owner's attributes, each write applies them back.
#include "automation/objectmodel/om_fill_format.h"

#include <algorithm>
#include <cmath>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "platform/graphics/attributes/gradient_table.h"

namespace ledgrove {
namespace {

// Patterns count from 1 to 32 for callers but are stored from 0 to 31: SetFillPattern subtracts
// one and GetFillPattern adds it back.
constexpr std::int32_t kPatternFills = 32;

// Turns a failed pick-up into an exception, so a caller never goes on to edit and apply a set that
// was not read. SetFillType alone calls PickUpFromOwner itself, because it can do without the old
// values.
CAttributeSet PickUp(const COmAttributeHolder& holder) {
    CAttributeSet set;
    ThrowIfFormatFailed(holder.PickUpFromOwner(set));
    return set;
}

}  // namespace

void COmFillFormat::SetFillColor(std::int32_t color) {
    // The colour goes into the attributes just picked up, and one apply writes both. With a fill
    // of none, setting 255 stores the solid kind and colour 255 together; a pattern or gradient
    // fill keeps its kind.
    CAttributeSet set = PickUp(GetHolder());
    if (set.GetAttribute(Attribute::FillKind) == static_cast<std::int32_t>(FillKind::None))
        set.SetAttribute(Attribute::FillKind, FillKind::Solid);
    set.SetAttribute(Attribute::FillColor, color);
    ThrowIfFormatFailed(GetHolder().ApplyToOwner(set));
}

void COmFillFormat::SetFillType(std::int32_t type) {
    CAttributeSet set;
    // A failed pick-up leaves the set empty, and the apply then answers for the owner.
    (void)GetHolder().PickUpFromOwner(set);
    // Only four kinds are accepted; 3, for one, falls to the default. That throws before
    // ApplyToOwner is reached, so a refused type leaves the owner as it was.
    switch (static_cast<FillKind>(type)) {
    case FillKind::None:
    case FillKind::Solid:
        set.SetAttribute(Attribute::FillKind, type);
        break;
    case FillKind::Pattern:
        set.SetAttribute(Attribute::FillKind, FillKind::Pattern);
        // Stored pattern 0 is the one that GetFillPattern reports as 1. An earlier pattern is
        // replaced even when the fill was already a pattern.
        set.SetAttribute(Attribute::Pattern, 0);
        break;
    case FillKind::Gradient:
        set.SetAttribute(Attribute::FillKind, FillKind::Gradient);
        // The gradient is packed into one integer attribute by ToAttr. If the table has no entry
        // 0, a default-constructed gradient is stored instead.
        set.SetAttribute(Attribute::Gradient,
                         GetPredefinedGradients().GetGradientData(0).value_or(GRADIENTDATA{}).ToAttr());
        break;
    default:
        ThrowOmError(IDE_OM_BAD_VALUE);
    }
    ThrowIfFormatFailed(GetHolder().ApplyToOwner(set));
}

ComPtr<IOmGradientFormat> COmFillFormat::GetGradient() const {
    ComPtr<IOmGradientFormat> gradient;
    // The gradient wrapper gets this fill's own holder, so its reads and writes reach the same
    // objects as the fill's.
    ThrowIfFailed(GetOmGradientFormat(&GetHolder(), kOmModelVersion, gradient.Put()));
    return gradient;
}

ComPtr<IOmApplication> COmFillFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

std::int32_t COmFillFormat::GetFillPattern() const {
    const CAttributeSet set = PickUp(GetHolder());
    // A pattern number means something only for a pattern fill, so the kind is tested first and
    // the attribute is not consulted for other kinds.
    if (set.GetAttribute(Attribute::FillKind) != static_cast<std::int32_t>(FillKind::Pattern))
        return COmAttributeHolder::kUnreadable;
    return set.GetAttribute(Attribute::Pattern) + 1;
}

void COmFillFormat::SetFillPattern(std::int32_t pattern) {
    CAttributeSet set = PickUp(GetHolder());
    // The pick-up comes before this test, so when both would fail, the caller gets the pick-up's
    // error. Both steps precede the apply, and a refused number changes nothing.
    if (pattern < 1 || pattern > kPatternFills)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    set.SetAttribute(Attribute::FillKind, FillKind::Pattern);
    set.SetAttribute(Attribute::Pattern, pattern - 1);
    ThrowIfFormatFailed(GetHolder().ApplyToOwner(set));
}

// Unpacks one gradient for each value the holder returns, in the same order. ReadShared and
// GetPredefined build on this, so each property read fetches the attributes again.
std::vector<GRADIENTDATA> COmGradientFormat::ReadGradients() const {
    std::vector<std::int32_t> packed;
    ThrowIfFormatFailed(GetHolder().GetEachAttribute(Attribute::Gradient, packed));
    std::vector<GRADIENTDATA> gradients;
    for (const std::int32_t value : packed)
        gradients.push_back(GRADIENTDATA::FromAttr(value));
    return gradients;
}

// Compares the chosen field of all the gradients with that of the first. Kinds 1 and 1 give 1,
// while 1 and 2 give kAbsent. The parameter is a plain function pointer, so a lambda passed here
// cannot capture anything.
std::int32_t COmGradientFormat::ReadShared(std::int32_t (*field)(const GRADIENTDATA&)) const {
    const std::vector<GRADIENTDATA> gradients = ReadGradients();
    const std::int32_t first = field(gradients.front());
    const bool shared = std::ranges::all_of(gradients, [&](const GRADIENTDATA& each) { return field(each) == first; });
    return shared ? first : CAttributeSet::kAbsent;
}

// Each object's packed value is unpacked, changed and packed again on its own, so the untouched
// fields survive. Setting the angle to 45 on objects with centres at 20 and 80 percent gives both
// 450 tenths and leaves the centres at 20 and 80.
void COmGradientFormat::ChangeGradients(const std::function<void(GRADIENTDATA&)>& change) const {
    ThrowIfFormatFailed(GetHolder().ChangeEachAttribute(Attribute::Gradient, [&](std::int32_t packed) {
        GRADIENTDATA gradient = GRADIENTDATA::FromAttr(packed);
        change(gradient);
        return gradient.ToAttr();
    }));
}

double COmGradientFormat::GetAngle() const {
    const std::int32_t tenths = ReadShared([](const GRADIENTDATA& each) { return each.angle; });
    // The mixed value is tested before dividing, because -1 / 10 is 0 in integers and would pass
    // for a real angle. The division drops tenths: 455 reads as 45.
    return tenths == CAttributeSet::kAbsent ? static_cast<double>(tenths) : static_cast<double>(tenths / 10);
}

void COmGradientFormat::SetAngle(double degrees) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(degrees >= 0.0 && degrees <= 360.0))
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    // Degrees are cut before scaling: 359.9 becomes 359 and is stored as 3590. 360 is stored as
    // 3600 and does not wrap to 0.
    ChangeGradients(
        [&](GRADIENTDATA& gradient) { gradient.angle = static_cast<std::int32_t>(std::trunc(degrees)) * 10; });
}

bool COmGradientFormat::GetPredefined() const {
    const CGradientTable& table = GetPredefinedGradients();
    // A gradient matches only if it equals a table entry as a whole, not just in kind or angle.
    // One unmatched gradient in a selection makes the answer false.
    return std::ranges::all_of(ReadGradients(), [&](const GRADIENTDATA& gradient) {
        for (int index = 0; index < CGradientTable::kPredefinedCount; ++index) {
            if (table.GetGradientData(index) == gradient)
                return true;
        }
        return false;
    });
}

STDMETHODIMP COmGradientFormat::get_GradientType(LONG* type) {
    if (!type)
        return Guard([] { return E_POINTER; });
    *type = 0;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    std::int32_t kind = 0;
    if (const HRESULT read = Guard([&] { kind = GetGradientType(); }); FAILED(read))
        return read;
    // A mixed kind is let through as a valid answer; other values outside 0 to 2 fail. The output
    // was set to 0 beforehand and stays 0 on each failure after that.
    if (kind != CAttributeSet::kAbsent && (kind < 0 || kind > 2))
        return Guard([] { ThrowOmResultOnly(E_FAIL); });
    *type = kind;
    return S_OK;
}

std::int32_t COmGradientFormat::GetGradientType() const {
    return ReadShared([](const GRADIENTDATA& each) { return static_cast<std::int32_t>(each.kind); });
}

void COmGradientFormat::SetGradientType(std::int32_t type) {
    if (type < 0 || type > 2)
        ThrowOmError(IDE_OM_BAD_VALUE);
    ChangeGradients([&](GRADIENTDATA& gradient) { gradient.kind = static_cast<GradientKind>(type); });
}

std::int16_t COmGradientFormat::GetCenterX() const {
    return static_cast<std::int16_t>(ReadShared([](const GRADIENTDATA& each) { return std::int32_t{each.xPercent}; }));
}

std::int16_t COmGradientFormat::GetCenterY() const {
    return static_cast<std::int16_t>(ReadShared([](const GRADIENTDATA& each) { return std::int32_t{each.yPercent}; }));
}

// Both centre setters come through here. The range must hold before SetCenterX or SetCenterY runs,
// since they narrow to an unsigned byte, where 256 would turn into 0.
HRESULT COmGradientFormat::PutCenter(SHORT percent, bool x) {
    if (IsOwnerGone())
        return E_UNEXPECTED;
    return Guard([&] {
        // Refused without error information, not even an earlier call's.
        if (percent < 0 || percent > 100)
            ThrowOmResultOnly(E_FAIL);
        x ? SetCenterX(percent) : SetCenterY(percent);
    });
}

STDMETHODIMP COmGradientFormat::put_CenterX(SHORT percent) {
    return PutCenter(percent, true);
}

STDMETHODIMP COmGradientFormat::put_CenterY(SHORT percent) {
    return PutCenter(percent, false);
}

void COmGradientFormat::SetCenterX(std::int16_t percent) {
    ChangeGradients([&](GRADIENTDATA& gradient) { gradient.xPercent = static_cast<std::uint8_t>(percent); });
}

void COmGradientFormat::SetCenterY(std::int16_t percent) {
    ChangeGradients([&](GRADIENTDATA& gradient) { gradient.yPercent = static_cast<std::uint8_t>(percent); });
}

ComPtr<IOmApplication> COmGradientFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmFillFormat(COmAttributeHolder* holder, int version, IOmFillFormat** result) {
    return MakeOmFormatWrapper<COmFillFormat>(holder, version, result);
}

HRESULT GetOmGradientFormat(COmAttributeHolder* holder, int version, IOmGradientFormat** result) {
    return MakeOmFormatWrapper<COmGradientFormat>(holder, version, result);
}

}  // namespace ledgrove
