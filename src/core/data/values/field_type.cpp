// The tables of field types, families and accumulation methods.
#include "core/data/values/field_type.h"

#include <algorithm>
#include <array>

namespace ledgrove {
namespace {

// The codes must ascend, since GetFieldTypeFamilyIndex searches from the back for the first one
// that is not above the type.
constexpr std::array kFamilies{FieldFamily::None,     FieldFamily::Text,    FieldFamily::Duration, FieldFamily::Date,
                               FieldFamily::Currency, FieldFamily::Percent, FieldFamily::Number};

constexpr auto kTypes = [] {
    using enum FieldType;
    // The size is 1 + 17 + 5 + 4 + 2 + 6, the types of the six families.
    std::array<FieldType, 35> types{};
    auto next = types.begin();
    // These are the last types of their families. A type added at the end of a family has to take
    // its place here, and the size above has to grow with it.
    for (const FieldType last : {Text, ClockHoursMinutesSeconds, DateMonthYearLong, CurrencyWholeGrouped,
                                 PercentTwoDecimals, NumberFourDecimalsGrouped}) {
        const int lastCode = static_cast<int>(last);
        // A family starts at the full hundred: 116 - 16 gives 100. For Text this gives 0, which
        // the maximum lifts to 1 so that None stays out. The codes in between must have no gaps.
        for (int code = std::max(lastCode - lastCode % 100, 1); code <= lastCode; ++code)
            *next++ = static_cast<FieldType>(code);
    }
    return types;
}();
// With too large an array the last element would still be None and fail here; too small a one
// already fails while the table is built.
static_assert(kTypes.back() == FieldType::NumberFourDecimalsGrouped);

using enum AccumulationMethod;
constexpr std::array kTextMethods{None, ObjectCount, ValueCount};
// Dates lack Sum and Range, whose results would not be dates.
constexpr std::array kDateMethods{None, Mean, Median, Minimum, Maximum, ObjectCount, ValueCount};
constexpr std::array kAllMethods{None, Sum, Mean, Median, Minimum, Maximum, Range, ObjectCount, ValueCount};

}  // namespace

int GetFieldTypeFamilyIndex(FieldType type) {
    int index = std::ssize(kFamilies) - 1;
    // An unlisted code falls into the family below it: 350 counts as Currency, 900 as Number. Zero
    // and negative codes end at index 0.
    while (index > 0 && type < GetFirstType(kFamilies[index]))
        --index;
    return index;
}

FieldFamily GetFamilyByIndex(int index) {
    return index >= 0 && index < std::ssize(kFamilies) ? kFamilies[index] : FieldFamily::None;
}

FieldFamily GetFieldTypeFamily(FieldType type) {
    return kFamilies[GetFieldTypeFamilyIndex(type)];
}

std::span<const FieldType> GetFieldTypes() {
    return kTypes;
}

FamilyMethods FindFamilyMethods(FieldType type) {
    switch (GetFieldTypeFamily(type)) {
    case FieldFamily::None:
        return {};
    case FieldFamily::Text:
        return {None, kTextMethods};
    case FieldFamily::Date:
        return {None, kDateMethods};
    default:
        // Durations, currencies, percentages and numbers share one table, so FamilyMethodsEqual
        // holds between them.
        return {Sum, kAllMethods};
    }
}

bool IsMethodAllowed(const FamilyMethods& methods, AccumulationMethod method) {
    // The None family has an empty list, so every method is refused for it, even None.
    return std::ranges::find(methods.allowed, method) != methods.allowed.end();
}

bool FamilyMethodsEqual(const FamilyMethods& a, const FamilyMethods& b) {
    return std::ranges::equal(a.allowed, b.allowed);
}

}  // namespace ledgrove
