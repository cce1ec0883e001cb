// The model's error reporting, its heap and its VARIANT converters, and the event argument object.
#include <gmock/gmock.h>

#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/base/com/variant.h"

namespace ledgrove {
namespace {

// Checks how a result code becomes a COM error object with a text, which VARIANTs the converters
// take, how long the model's heap lives and how event objects nest. This helper fetches the
// thread's error object, which also clears it, so a report can be read only once and a second call
// gives "(none)" until something reports again.
std::string ErrorDescription() {
    ComPtr<IErrorInfo> info;
    if (::GetErrorInfo(0, info.Put()) != S_OK || !info)
        return "(none)";
    BSTR text = nullptr;
    info->GetDescription(&text);
    // The description belongs to the caller and is freed after the conversion has read it.
    const UniqueBstr owned{text};
    return BstrToAnsi(text);
}

TEST(ReportOmError, ASuccessSetsNothing) {
    // Sets a real error first, so that there is something a success could wrongly overwrite.
    ReportOmError(__uuidof(OmEventInfo), __uuidof(IOmEventInfo), IDE_OM_NAME_IN_USE);
    // Any success is flattened to S_OK: S_FALSE does not come back as itself.
    EXPECT_EQ(ReportOmError(__uuidof(OmEventInfo), __uuidof(IOmEventInfo), S_FALSE), S_OK);
    EXPECT_EQ(ErrorDescription(), "The name is already in use.");  // still the one before
}

TEST(ReportOmError, TextsComeFromTheMessageTableThenTheSystem) {
    const struct {
        HRESULT code;
        // Values for the placeholders of the message: the 2 ends up in "Argument 2 is not valid."
        std::initializer_list<DWORD_PTR> inserts;
        const char* text;
    } cases[] = {
        {IDE_OM_BAD_ARGUMENT, {2}, "Argument 2 is not valid."},
        {IDE_OM_ITEM_NOT_FOUND, {}, "The item is not in the collection."},
        {static_cast<HRESULT>(0x80050604), {}, "Unknown Error"},  // a number of the range that nobody reports
    };
    for (const auto& [code, inserts, text] : cases) {
        // The code comes back unchanged, so a method can report and return in one statement.
        EXPECT_EQ(ReportOmError(__uuidof(OmEventInfo), __uuidof(IOmEventInfo), code, inserts), code);
        EXPECT_EQ(ErrorDescription(), text);
    }
    EXPECT_EQ(ReportOmError(__uuidof(OmEventInfo), __uuidof(IOmEventInfo), E_OUTOFMEMORY), E_OUTOFMEMORY);
    // Compared only against the fallback, because the system's wording depends on its language.
    EXPECT_NE(ErrorDescription(), "Unknown Error");  // the system knows its own codes
}

TEST(OmVariants, OnlyWholeNumbersAndTextsOfTheirOwnTypes) {
    std::int32_t number = 99;
    EXPECT_TRUE(VariantToLong(Variant::FromShort(-1), number));
    EXPECT_EQ(number, -1);  // sign-extended, not 65535
    EXPECT_TRUE(VariantToLong(Variant::FromInt(70000), number));
    // Needs more than 16 bits; cut to a short it would be 4464.
    EXPECT_EQ(number, 70000);
    // A refused value must leave the output alone, so 99 has to survive. Even 2.0 is refused,
    // whole as it is, and so is the text "3".
    number = 99;
    const Variant real = Variant::FromDouble(2.0);
    EXPECT_FALSE(VariantToLong(real, number));
    EXPECT_FALSE(VariantToLong(Variant::FromText("3"), number));
    EXPECT_EQ(number, 99);

    std::string text = "kept";
    EXPECT_TRUE(VariantToCString(Variant::FromText("Step 1"), text));
    EXPECT_EQ(text, "Step 1");
    UniqueBstr held = MakeBstr("held");
    BSTR pointer = held.get();
    // A plain VARIANT, since it owns nothing: it points to the local pointer, and held frees the
    // string. A text by reference is refused although a readable string lies behind it.
    VARIANT byReference{};
    byReference.vt = VT_BSTR | VT_BYREF;
    byReference.pbstrVal = &pointer;
    text = "kept";
    EXPECT_FALSE(VariantToCString(byReference, text));
    EXPECT_FALSE(VariantToCString(Variant::FromInt(1), text));
    EXPECT_EQ(text, "kept");
}

TEST(OmHeap, TheFirstWrapperMakesItAndItStays) {
    // Holds only if nothing in the process has made a wrapper before this test runs.
    EXPECT_FALSE(OmHeapExists());
    {
        ComPtr<IOmEventInfo> info;
        ASSERT_EQ(CreateOmEventInfo(info.Put()), S_OK);
        EXPECT_TRUE(OmHeapExists());
    }
    // Releasing the last wrapper does not take the heap down.
    EXPECT_TRUE(OmHeapExists());
}

TEST(EventInfo, CancelIsAFlag) {
    for (int round = 0; round < 2; ++round) {  // the second reuses the first's memory
        ComPtr<IOmEventInfo> info;
        ASSERT_EQ(CreateOmEventInfo(info.Put()), S_OK);
        // Neither of the two VARIANT_BOOL values, so the false must come from the getter.
        VARIANT_BOOL cancel = 1;
        ASSERT_EQ(info->get_Cancel(&cancel), S_OK);
        EXPECT_EQ(cancel, VARIANT_FALSE);
        // Any nonzero value is stored as true: 1 and 5 both read back as VARIANT_TRUE, which is
        // -1.
        for (const VARIANT_BOOL set : {VARIANT_BOOL{1}, VARIANT_TRUE, VARIANT_BOOL{5}}) {
            EXPECT_EQ(info->put_Cancel(set), S_OK);
            EXPECT_EQ(info->get_Cancel(&cancel), S_OK);
            EXPECT_EQ(cancel, VARIANT_TRUE);
        }
        // Leaves the flag set when the object dies, so the next round fails if a new object does
        // not reset reused memory.
        EXPECT_EQ(info->put_Cancel(VARIANT_TRUE), S_OK);
    }
    ComPtr<IOmEventInfo> info;
    ASSERT_EQ(CreateOmEventInfo(info.Put()), S_OK);
    const auto errors = info.As<ISupportErrorInfo>();
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(__uuidof(IOmEventInfo)), S_OK);
    EXPECT_FALSE(info.As<IOmLink>());
    ComPtr<IDispatch> application;
    EXPECT_EQ(info->get_Application(application.Put()), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(EventInfo, NestedFiringsEachHaveTheirOwn) {
    EXPECT_EQ(GetCurrentOmEventInfo(), nullptr);
    const ScopedOmEvent outer;
    EXPECT_EQ(GetCurrentOmEventInfo(), &outer.GetInfo());
    // Cancels the outer event before the inner one exists, to show that the inner starts
    // uncancelled.
    GetCurrentOmEventInfo()->put_Cancel(VARIANT_TRUE);
    {
        const ScopedOmEvent inner;
        EXPECT_EQ(GetCurrentOmEventInfo(), &inner.GetInfo());
        EXPECT_FALSE(inner.IsCancelled());
        inner.GetInfo().put_Cancel(VARIANT_TRUE);
        inner.GetInfo().put_Cancel(VARIANT_FALSE);  // set and cleared: the next procedure runs
        EXPECT_FALSE(inner.IsCancelled());
    }
    // Leaving the inner scope makes the outer object current again, with its flag untouched by
    // what the inner one did.
    EXPECT_EQ(GetCurrentOmEventInfo(), &outer.GetInfo());
    EXPECT_TRUE(outer.IsCancelled());
}

}  // namespace
}  // namespace ledgrove
