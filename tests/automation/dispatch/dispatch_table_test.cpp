// The dispatch tables: DISPIDs by place and depth, lookup without regard to case, the default value, and the
// conversion of arguments and errors of a call.
#include <olectl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "automation/dispatch/auto_value.h"
#include "automation/dispatch/coercion.h"
#include "platform/base/text/strings.h"
#include "test_classes.h"

namespace ledgrove {
namespace {

using test::CAutoTestItem;
using test::CAutoTestItems;
using test::TestModel;

// Looks one name up as a script engine would. GetIDsOfNames takes writable strings, so the name is
// passed from a local wide copy that must live until the call returns. Any failure becomes
// DISPID_UNKNOWN, which lets the tests compare with a single value.
DISPID IdOf(IDispatch& object, const std::string& name) {
    std::wstring wide = ToWide(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = 12345;
    const HRESULT found = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return SUCCEEDED(found) ? id : DISPID_UNKNOWN;
}

/// Calls a member with the arguments in call order.
struct Call {
    HRESULT result;
    Variant value;
    // Zeroed because a call that raises no exception leaves the three strings null, and the
    // destructor frees them without asking; SysFreeString accepts null.
    EXCEPINFO exception{};
    // A marker that is no real index here: a test that still finds 99 knows that the call blamed
    // no particular argument.
    UINT argumentError = 99;

    // The caller of IDispatch::Invoke owns the strings of the EXCEPINFO. A copied Call would free
    // them twice, so calls are passed around by unique_ptr.
    ~Call() {
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
    }
};

std::unique_ptr<Call> Invoke(IDispatch& object, DISPID id, WORD flags, std::vector<Variant> arguments = {}) {
    auto call = std::make_unique<Call>();
    // DISPPARAMS wants the last argument first, so (a, b) is sent as {b, a}. The elements are
    // plain VARIANTs, which free nothing when the vector goes; arguments keeps their contents
    // alive during the call.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = (flags & DISPATCH_PROPERTYPUT) != 0;
    // A property put must name its new value with DISPID_PROPERTYPUT, and named arguments stand
    // first in the array, where the reversal has already put the value. The one named argument is
    // claimed even when the list is empty, a case that CallEveryWay reaches with a count of 0.
    DISPPARAMS parameters{reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(reversed.size()), isPut ? 1u : 0u};
    call->result = object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                 isPut ? nullptr : call->value.Put(), &call->exception, &call->argumentError);
    return call;
}

class DispatchTableTest : public testing::Test {
protected:
    // The order of these members matters: the wrapper in item is made from first, which is made
    // inside model.
    TestModel model;
    test::TestModelItem& first = model.Add("First", 1440);
    Ref<CAutoTestItem> item = CAutoTestItem::Of(first);
};

TEST_F(DispatchTableTest, AutomaticDispidsArePlacesPlusTheDepthAndNamesMatchWithoutRegardToCase) {
    // A class on the event source: its own table's places.
    EXPECT_EQ(IdOf(*item, "Name"), 1);
    EXPECT_EQ(IdOf(*item, "CHANGES"), 7);
    EXPECT_EQ(IdOf(*item, "cHaNgEs"), 7);
    EXPECT_EQ(IdOf(*item, "Missing"), DISPID_UNKNOWN);
    EXPECT_EQ(IdOf(*item, "_Default"), DISPID_UNKNOWN) << "the default value has no name of its own";

    // A collection: the base's entries one table down, its own entries by place or explicit number.
    const Ref<CAutoTestItems> items = MakeRef<CAutoTestItems>(model);
    // The high word is the number of tables down and the low word is the place counted from one:
    // 0x10002 is the second entry of the table one level below. Add, in the collection's own
    // table, has depth 0 and is plain 2.
    EXPECT_EQ(IdOf(*items, "count"), 0x10002);
    EXPECT_EQ(IdOf(*items, "Item"), 0x10004);
    EXPECT_EQ(IdOf(*items, "_NewEnum"), DISPID_NEWENUM) << "the repeated entry hides the base's";
    EXPECT_EQ(IdOf(*items, "Add"), 2);
    // The base's hidden _NewEnum still answers by its place.
    EXPECT_EQ(Invoke(*items, 0x10003, DISPATCH_PROPERTYGET)->value.vt, VT_UNKNOWN);
    EXPECT_EQ(Invoke(*items, 0x10002, DISPATCH_PROPERTYGET)->value.lVal, 1);
    // A DISPID that names a place but not its entry's own number finds nothing.
    EXPECT_EQ(Invoke(*items, 1, DISPATCH_PROPERTYGET)->result, DISP_E_MEMBERNOTFOUND);
    // Place 1 three tables down: a depth at which nothing answers must end as an unknown member,
    // not as a read beyond the chain of tables.
    EXPECT_EQ(Invoke(*items, 0x30001, DISPATCH_PROPERTYGET)->result, DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTableTest, TheDefaultValueIsTheEntryThatTheMostDerivedTableNames) {
    EXPECT_EQ(Invoke(*item, DISPID_VALUE, DISPATCH_PROPERTYGET)->value.ToText(), "First");
    // The default value is a second way to an ordinary entry, so a put through it lands in the
    // model's item just as a put to Name would.
    EXPECT_EQ(Invoke(*item, DISPID_VALUE, DISPATCH_PROPERTYPUT, {Variant::FromText("Renamed")})->result, S_OK);
    EXPECT_EQ(first.name, "Renamed");

    model.Add("Second");
    const Ref<CAutoTestItems> items = MakeRef<CAutoTestItems>(model);
    EXPECT_EQ(Invoke(*items, DISPID_VALUE, DISPATCH_PROPERTYGET)->value.lVal, 2) << "the base's default: Count";

    const Ref<CAuto7Value> value = MakeRef<CAuto7Value>();
    // Written through the default and read back through DISPID 1, which shows that both lead to
    // the same property.
    EXPECT_EQ(Invoke(*value, DISPID_VALUE, DISPATCH_PROPERTYPUT, {Variant::FromInt(5)})->result, S_OK);
    EXPECT_EQ(Invoke(*value, 1, DISPATCH_PROPERTYGET)->value.lVal, 5);
}

TEST_F(DispatchTableTest, ArgumentsAreConvertedToTheParametersAndBadOnesAreRefused) {
    // A number given as text converts; the optional VARIANT may be left out.
    EXPECT_EQ(Invoke(*item, 2, DISPATCH_PROPERTYPUT, {Variant::FromText("2880")})->result, S_OK);
    EXPECT_EQ(first.size, 2880);
    // The size just set gives 2880 / 1440 = 2.0. With the optional argument true the same size
    // reads as 2.0 * 2.54 = 5.08.
    EXPECT_DOUBLE_EQ(Invoke(*item, 4, DISPATCH_PROPERTYGET)->value.dblVal, 2.0);
    EXPECT_DOUBLE_EQ(Invoke(*item, 4, DISPATCH_PROPERTYGET, {Variant::FromBool(true)})->value.dblVal, 5.08);

    const std::unique_ptr<Call> rename = Invoke(*item, 5, DISPATCH_METHOD, {Variant::FromText("Third")});
    EXPECT_EQ(rename->result, S_OK);
    EXPECT_EQ(rename->value.vt, VT_BOOL);
    // The reason is read from the wrapper, because the call's own result does not show what the
    // member received for the argument left out.
    EXPECT_EQ(item->lastReason, "unsaid") << "a missing optional argument arrives as VT_ERROR";

    // An argumentError of 0 blames the last argument in call order, since the index counts in the
    // reversed array; with a single argument that is the only one. Where the fault lies in the
    // number of arguments or in the member, nothing is written and 99 remains.
    struct Case {
        const char* what;
        DISPID id;
        WORD flags;
        std::vector<Variant> arguments;
        HRESULT result;
        UINT argumentError;
    };
    Variant nothingByReference;
    nothingByReference.vt = VT_I4 | VT_BYREF;
    const Case cases[] = {
        {"a reference to nothing", 2, DISPATCH_PROPERTYPUT, {nothingByReference}, DISP_E_TYPEMISMATCH, 0},
        {"an array",
         2,
         DISPATCH_PROPERTYPUT,
         {Variant{[] {
             VARIANT array{};
             array.vt = VT_ARRAY | VT_I4;
             array.parray = AutoCreateDispatchArray(0).release();
             return array;
         }()}},
         DISP_E_TYPEMISMATCH,
         0},
        {"a text that is no number", 2, DISPATCH_PROPERTYPUT, {Variant::FromText("wide")}, DISP_E_TYPEMISMATCH, 0},
        {"an empty VARIANT for the optional one", 5, DISPATCH_METHOD, {Variant::FromText("x"), Variant{}}, S_OK, 99},
        {"too many arguments",
         6,
         DISPATCH_METHOD,
         {Variant::FromInt(1), Variant::FromInt(2)},
         DISP_E_BADPARAMCOUNT,
         99},
        {"a required argument missing", 6, DISPATCH_METHOD, {}, DISP_E_PARAMNOTFOUND, 99},
        {"a put of a method", 6, DISPATCH_PROPERTYPUT, {Variant::FromInt(1)}, DISP_E_MEMBERNOTFOUND, 99},
        {"an unknown DISPID", 77, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 99},
    };
    for (const Case& each : cases) {
        const std::unique_ptr<Call> call = Invoke(*item, each.id, each.flags, each.arguments);
        EXPECT_EQ(call->result, each.result) << each.what;
        EXPECT_EQ(call->argumentError, each.argumentError) << each.what;
    }
    // One of the cases succeeds on member 5, so the size is compared: it is what the refused puts
    // to member 2 were aimed at.
    EXPECT_EQ(first.size, 2880) << "no failed call changed anything";
}

TEST_F(DispatchTableTest, SettingAReadOnlyPropertyRaisesTheSetNotSupportedErrorAndChangesNothing) {
    for (const DISPID readOnly : {3, 4, 7}) {
        // The 0 converts to a number or a text without trouble, so the refusal comes from the
        // property and not from its argument.
        const std::unique_ptr<Call> call = Invoke(*item, readOnly, DISPATCH_PROPERTYPUT, {Variant::FromInt(0)});
        // The specific error travels in the EXCEPINFO: Invoke itself returns only
        // DISP_E_EXCEPTION, and scode and the description say which one it was.
        EXPECT_EQ(call->result, DISP_E_EXCEPTION);
        EXPECT_EQ(call->exception.scode, CTL_E_SETNOTSUPPORTED);
        EXPECT_EQ(BstrToAnsi(call->exception.bstrDescription), "This property is read-only and cannot be set.");
    }
    EXPECT_EQ(first.size, 1440);
    EXPECT_EQ(first.name, "First");
}

TEST_F(DispatchTableTest, AnObjectIsDescribedByItsClassesInterfaceInItsTypeLibrary) {
    const Ref<CAuto7Value> value = MakeRef<CAuto7Value>();
    UINT count = 0;
    EXPECT_EQ(value->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(value->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()), S_OK);
    OLECHAR name[] = L"Value";
    LPOLESTR names[] = {name};
    MEMBERID member = 0;
    ASSERT_EQ(info->GetIDsOfNames(names, 1, &member), S_OK);
    EXPECT_EQ(member, IdOf(*value, "value")) << "the library and the table agree";
    EXPECT_EQ(value->GetTypeInfo(1, LOCALE_USER_DEFAULT, info.Put()), DISP_E_BADINDEX);

    // A class of the tests' own library, by the number that its table gives.
    ASSERT_EQ(item->GetTypeInfo(0, LOCALE_USER_DEFAULT, info.Put()), S_OK);
    // The attributes belong to the type description and are lent out, so they go back through
    // ReleaseTypeAttr while info is still held.
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, __uuidof(IAutoTestItem));
    // Functions are counted here, not names: the get and the put of one property are two.
    EXPECT_EQ(attributes->cFuncs, 10u);
    info->ReleaseTypeAttr(attributes);

    // Only an object of this module is taken for one.
    const Ref<CAutoTestItems> items = MakeRef<CAutoTestItems>(model);
    EXPECT_EQ(CDispatchTarget::FromDispatch<CAutoTestItem>(item->GetDispatch()), item.Get());
    // The collection is one of this module's objects too, but of another class, and the typed form
    // answers null for it.
    EXPECT_EQ(CDispatchTarget::FromDispatch<CAutoTestItem>(items->GetDispatch()), nullptr);
    EXPECT_EQ(CDispatchTarget::FromDispatch(nullptr), nullptr);
}

/// One of each kind of value that a caller may pass.
std::vector<Variant> ValuesOfEveryType(IDispatch* object) {
    std::vector<Variant> values;
    // Builds one VARIANT of the given type and stores a copy of it. The original is cleared
    // afterwards, so the stored copy must own whatever it holds.
    const auto add = [&](VARTYPE type, auto fill) {
        // Zeroed, so that the types filled with none keep a null pointer; for the VT_BYREF ones
        // that means a reference to nothing.
        VARIANT value{};
        value.vt = type;
        fill(value);
        values.emplace_back(value);
        ::VariantClear(&value);
    };
    const auto none = [](VARIANT&) {};
    add(VT_EMPTY, none);
    add(VT_NULL, none);
    // The numbers sit at the edges of their types or beyond any integer, so that conversions to a
    // narrower type have to deal with overflow, infinity and not-a-number.
    add(VT_I2, [](VARIANT& v) { v.iVal = -32768; });
    add(VT_I4, [](VARIANT& v) { v.lVal = INT32_MIN; });
    add(VT_I4, [](VARIANT& v) { v.lVal = INT32_MAX; });
    add(VT_R4, [](VARIANT& v) { v.fltVal = 1e30f; });
    add(VT_R8, [](VARIANT& v) { v.dblVal = -HUGE_VAL; });
    add(VT_R8, [](VARIANT& v) { v.dblVal = std::nan(""); });
    add(VT_CY, [](VARIANT& v) { v.cyVal.int64 = INT64_MAX; });
    add(VT_DATE, [](VARIANT& v) { v.date = 1e300; });
    add(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; });
    add(VT_ERROR, [](VARIANT& v) { v.scode = DISP_E_PARAMNOTFOUND; });
    add(VT_ERROR, [](VARIANT& v) { v.scode = E_FAIL; });
    add(VT_DISPATCH, [](VARIANT& v) { v.pdispVal = nullptr; });
    add(VT_UNKNOWN, [](VARIANT& v) { v.punkVal = nullptr; });
    add(VT_I1, [](VARIANT& v) { v.cVal = -1; });
    add(VT_UI4, [](VARIANT& v) { v.ulVal = 0xFFFFFFFF; });
    add(VT_I8, [](VARIANT& v) { v.llVal = INT64_MIN; });
    add(VT_I4 | VT_BYREF, none);
    add(VT_BSTR | VT_BYREF, none);
    add(VT_VARIANT | VT_BYREF, none);
    values.push_back(Variant::FromText(""));
    values.push_back(Variant::FromText("12"));
    values.push_back(Variant::FromText(std::string(5000, 'x')));
    Variant held;
    held.vt = VT_DISPATCH;
    held.pdispVal = object;
    // held releases its pointer when it is destroyed, so it needs a reference of its own beside
    // the caller's.
    object->AddRef();
    values.push_back(held);
    Variant array;
    array.vt = VT_ARRAY | VT_DISPATCH;
    // release() hands the array over to the VARIANT, which from then on has to destroy it.
    array.parray = AutoCreateDispatchArray(2).release();
    values.push_back(array);
    return values;
}

/// Calls every member of the object in every way with every kind of argument: each answers, none crashes, and a
/// failure is one of a caller's errors, an exception with its text.
void CallEveryWay(IDispatch& object, const std::vector<DISPID>& members) {
    const std::vector<Variant> values = ValuesOfEveryType(&object);
    for (const DISPID member : members) {
        for (const WORD flags : {WORD{DISPATCH_METHOD | DISPATCH_PROPERTYGET}, WORD{DISPATCH_PROPERTYPUT}}) {
            for (const Variant& value : values) {
                // Zero, one or two copies of the same value. With the 26 values and two kinds of
                // call that makes 2 * 26 * 3 = 156 calls for each member.
                for (std::size_t count = 0; count <= 2; ++count) {
                    const std::unique_ptr<Call> call =
                        Invoke(object, member, flags, std::vector<Variant>(count, value));
                    // Anything else, such as a bare E_FAIL passed through from a member, fails the
                    // test.
                    const HRESULT expected[] = {S_OK,
                                                DISP_E_TYPEMISMATCH,
                                                DISP_E_BADPARAMCOUNT,
                                                DISP_E_PARAMNOTFOUND,
                                                DISP_E_PARAMNOTOPTIONAL,
                                                DISP_E_MEMBERNOTFOUND,
                                                DISP_E_EXCEPTION};
                    EXPECT_THAT(expected, testing::Contains(call->result))
                        << member << " " << flags << " " << value.vt << " x" << count;
                    if (call->result == DISP_E_EXCEPTION) {
                        EXPECT_NE(BstrToAnsi(call->exception.bstrDescription), "") << member;
                    }
                }
            }
        }
    }
}

TEST_F(DispatchTableTest, EveryMemberAnswersArgumentsOfEveryTypeAndAWrapperOfADeletedObjectChangesNothing) {
    // Other is the bystander: calls on the wrapper of First, alive or deleted, must leave its size
    // at 99.
    test::TestModelItem& other = model.Add("Other", 99);
    const Ref<CAutoTestItems> items = MakeRef<CAutoTestItems>(model);
    CallEveryWay(*item, {DISPID_VALUE, 1, 2, 3, 4, 5, 6, 7});
    CallEveryWay(*items, {DISPID_VALUE, DISPID_NEWENUM, 0x10001, 0x10002, 0x10003, 0x10004});

    // Destroys First while item still wraps it. The fixture's first must not be used from here on,
    // and the count is taken only after the removal, so that it measures the second round of calls
    // alone.
    model.items.pop_front();
    const std::size_t count = model.items.size();
    CallEveryWay(*item, {DISPID_VALUE, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(model.items.size(), count);
    EXPECT_EQ(other.size, 99);
    EXPECT_FALSE(item->GetValid());
}

}  // namespace
}  // namespace ledgrove
