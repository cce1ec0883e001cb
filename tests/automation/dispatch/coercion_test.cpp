// Loosely typed arguments read as numbers, flags, texts and objects; lengths in the user's unit; the value holder.
#include <gtest/gtest.h>

#include "automation/dispatch/auto_value.h"
#include "automation/dispatch/coercion.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {
namespace {

// An argument as Automation passes it when the caller leaves out an optional one: an error value
// with this code, which is not the same as an empty VARIANT.
Variant Missing() {
    Variant missing;
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    return missing;
}

// Links to the target without owning it, so the target has to outlive the result.
Variant ByReference(VARIANT& target) {
    Variant link;
    link.vt = VT_VARIANT | VT_BYREF;
    link.pvarVal = &target;
    return link;
}

TEST(Coercion, NumbersFlagsAndTextsFallBackToTheirDefaultWhenMissingOrUnusable) {
    std::int32_t number = 17;
    Variant numberByReference;
    numberByReference.vt = VT_I4 | VT_BYREF;
    numberByReference.plVal = reinterpret_cast<LONG*>(&number);
    // A named variable, because the link made from it points at it for the whole test.
    Variant text42 = Variant::FromText("42");
    const Variant linked = ByReference(text42);

    struct Case {
        const char* what;
        Variant value;
        std::int32_t asLong;
        std::int32_t asBool;
        const char* asText;
    };
    // The defaults are -1, 7 and "default". No flag that was really converted reads 7, since true
    // becomes -1 and false 0. A value can be usable as one type only: "wide" is no number but is a
    // text. The marker for a missing long counts as missing where a long is asked for, yet it is
    // an ordinary value as a flag or a text.
    const Case cases[] = {
        {"empty", Variant{}, -1, 7, "default"},
        {"left out", Missing(), -1, 7, "default"},
        {"not a number", Variant::FromText("wide"), -1, 7, "wide"},
        {"the empty text", Variant::FromText(""), -1, 7, "default"},
        {"a number as text", Variant::FromText("42"), 42, -1, "42"},
        {"a number by reference", numberByReference, 17, -1, "17"},
        {"a link to a text", linked, 42, -1, "42"},
        {"the marker itself", Variant::FromInt(kMissingLong), -1, -1, "-2147483648"},
        {"the text True", Variant::FromText("True"), -1, -1, "True"},
        {"false", Variant::FromBool(false), 0, 0, "0"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(AutoVariantToLong(each.value, -1), each.asLong) << each.what;
        EXPECT_EQ(AutoVariantToBool(each.value, 7), each.asBool) << each.what;
        EXPECT_EQ(AutoVariantToString(each.value, "default"), each.asText) << each.what;
    }
    EXPECT_EQ(AutoVariantToString(Variant::FromDouble(3.5), "default"), "3.5");
    // 16 bits with a sign end at 32767, so 70000 gives the default and is not cut down to its low
    // bits.
    EXPECT_EQ(AutoVariantToShort(Variant::FromInt(70000), 5), 5) << "beyond 16 bits";
    EXPECT_EQ(AutoVariantToShort(Variant::FromText("-12"), 5), -12);
    // No number is no whole number, where the system's conversion gives the largest or the smallest one.
    EXPECT_EQ(AutoVariantToLong(Variant::FromDouble(std::nan("")), -1), -1);
    EXPECT_EQ(AutoVariantToShort(Variant::FromDouble(std::nan("")), 5), 5);
    EXPECT_TRUE(std::isnan(AutoVariantToDouble(Variant::FromDouble(std::nan("")))));
    // Peeking takes no default from the caller and answers the marker for a missing value.
    EXPECT_EQ(AutoVariantPeekShort(Variant{}), kMissingShort);
    EXPECT_EQ(AutoVariantToDouble(Variant::FromText("2.25")), 2.25);
    EXPECT_EQ(AutoVariantToDouble(Missing()), kMissingDouble);
    // Peeking at a text converts nothing.
    EXPECT_EQ(AutoVariantPeekString(Variant::FromInt(3)), "");
    // A link is still followed, since that converts nothing.
    EXPECT_EQ(AutoVariantPeekString(linked), "42");
}

TEST(Coercion, AnObjectIsFoundThroughReferencesWithoutAReference) {
    const Ref<CAuto7Value> object = MakeRef<CAuto7Value>();
    Variant held;
    held.vt = VT_DISPATCH;
    held.pdispVal = object->GetDispatch();
    // The VARIANT releases its pointer when it is destroyed, and the plain assignment above took
    // no reference for it, so one is added here.
    object->AddRef();
    EXPECT_EQ(AutoVariantToDispatch(ByReference(held)), object->GetDispatch());
    // A plain pointer without a reference: a VARIANT that only refers to a slot does not release
    // what is in it.
    IDispatch* slot = object->GetDispatch();
    Variant slotByReference;
    slotByReference.vt = VT_DISPATCH | VT_BYREF;
    slotByReference.ppdispVal = &slot;
    EXPECT_EQ(AutoVariantToDispatch(slotByReference), object->GetDispatch());
    EXPECT_EQ(AutoVariantToDispatch(Variant::FromText("object")), nullptr);
    // Two references are held, by object and by the VARIANT. Release tells what is left after
    // giving up one, so 1 means that the lookups added none.
    EXPECT_EQ(object->Release(), 1u) << "the helper added no reference: ours and the VARIANT's are left";
    // Puts back the reference that the check gave up, as both holders will still release theirs.
    object->AddRef();
}

TEST(Coercion, LengthsAreInInchesOrCentimetresAndTooLargeOnesAreRefused) {
    EXPECT_DOUBLE_EQ(AutoInternalToUserUnits(kUnitsPerInch, false), 1.0);
    EXPECT_DOUBLE_EQ(AutoInternalToUserUnits(kUnitsPerInch, true), 2.54);
    EXPECT_DOUBLE_EQ(AutoInternalToUserUnits(kUnitsPerInch / 4, false), 0.25);
    EXPECT_EQ(AutoUserUnitsToInternal(1.0, false), kUnitsPerInch);
    EXPECT_EQ(AutoUserUnitsToInternal(2.54, true), kUnitsPerInch);
    EXPECT_EQ(AutoUserUnitsToInternal(0.0001, false), 1) << "rounded up to a whole unit";
    // No value at all comes back, so a caller can tell a refused length from a length of 0.
    EXPECT_EQ(AutoUserUnitsToInternal(101.0, false), std::nullopt) << "beyond the drawing bounds";
}

TEST(Coercion, TheValueHolderKeepsACopyAndAnswersAsFlagAndText) {
    const Ref<CAuto7Value> value = MakeRef<CAuto7Value>();
    // A new holder is empty, which reads as false.
    EXPECT_EQ(value->GetVariant()->vt, VT_EMPTY);
    EXPECT_FALSE(value->GetBool());

    Variant text = Variant::FromText("yes");
    // The reference is followed and the text behind it copied, so the change to the variable in
    // the next statement does not reach the holder.
    value->SetValue(ByReference(text));
    text = Variant::FromText("changed");
    EXPECT_EQ(value->GetString(), "yes") << "the holder keeps its own copy";
    EXPECT_EQ(value->GetValue().ToText(), "yes");

    Variant nothing;
    // The type promises a text by reference, but no text is given to refer to. The holder keeps
    // what it had, and the conversion below answers its default.
    nothing.vt = VT_BSTR | VT_BYREF;
    value->SetValue(nothing);
    EXPECT_EQ(value->GetString(), "yes") << "a reference to nothing changes nothing";
    EXPECT_EQ(AutoVariantToLong(nothing, 9), 9);

    value->SetValue(Variant::FromInt(1));
    // The holder does not convert, where AutoVariantToString turns a number into its digits.
    EXPECT_EQ(value->GetString(), "") << "a number is no text";
    EXPECT_TRUE(value->GetBool());
    value->SetBool(false);
    // Setting a flag replaces the number and its type; the 1 held before is not merely changed to
    // 0.
    EXPECT_EQ(value->GetVariant()->vt, VT_BOOL);
    EXPECT_EQ(value->GetVariant()->boolVal, VARIANT_FALSE);
    value->SetString("done");
    EXPECT_EQ(value->GetString(), "done");
}

}  // namespace
}  // namespace ledgrove
