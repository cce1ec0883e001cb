// The generated glue of a dual interface, driven through its vtable and through IDispatch as a client would.
#include <cmath>

#include <gmock/gmock.h>

#include "automation/objectmodel/om_error.h"
#include "test_items.h"

namespace ledgrove::test {
namespace {

using testing::HasSubstr;

/// The thread's error information as a client reads it: the interface it names and its description.
struct ErrorReport {
    GUID interfaceId = GUID_NULL;
    std::string description;
};

std::optional<ErrorReport> TakeErrorInfo() {
    ComPtr<IErrorInfo> info;
    if (::GetErrorInfo(0, info.Put()) != S_OK || !info)
        return std::nullopt;
    ErrorReport report;
    info->GetGUID(&report.interfaceId);
    BSTR text = nullptr;
    info->GetDescription(&text);
    const UniqueBstr owned{text};
    report.description = BstrToAnsi(text);
    return report;
}

class DualGlue : public testing::Test {
protected:
    DualGlue() {
        m_native.name = "first";
        EXPECT_EQ(GetTestItem(m_item.Put(), &m_native), S_OK);
        ::SetErrorInfo(0, nullptr);
    }

    NativeItem m_native;
    ComPtr<ITestItem> m_item;
};

TEST_F(DualGlue, PropertiesReachTheBehaviourInTheirOwnTypes) {
    BSTR name = nullptr;
    ASSERT_EQ(m_item->get_Name(&name), S_OK);
    EXPECT_EQ(BstrToAnsi(UniqueBstr{name}.get()), "first");
    ASSERT_EQ(m_item->put_Name(MakeBstr("second").get()), S_OK);
    EXPECT_EQ(m_native.name, "second");

    EXPECT_EQ(m_item->put_Value(Variant::FromInt(42)), S_OK);
    Variant value;
    ASSERT_EQ(m_item->get_Value(value.Put()), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 42);

    EXPECT_EQ(m_item->put_Visible(1), S_OK);  // any nonzero value is true
    VARIANT_BOOL visible = 0;
    ASSERT_EQ(m_item->get_Visible(&visible), S_OK);
    EXPECT_EQ(visible, VARIANT_TRUE);

    Variant width;
    double height = 0;
    ASSERT_EQ(m_item->put_Size(2.5), S_OK);
    ASSERT_EQ(m_item->Measure(2, width.Put(), &height), S_OK);
    EXPECT_EQ(width.vt, VT_R8);
    EXPECT_EQ(width.dblVal, 5);
    EXPECT_EQ(height, 5);
    EXPECT_FALSE(TakeErrorInfo());
}

TEST_F(DualGlue, AFailureCarriesItsCodeAndTextAsErrorInformation) {
    EXPECT_EQ(m_item->put_Size(-1), IDE_OM_NEGATIVE_NUMBER);
    std::optional<ErrorReport> report = TakeErrorInfo();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->interfaceId, __uuidof(ITestItem));
    EXPECT_EQ(report->description, "The number cannot be negative.");
    EXPECT_EQ(m_native.size, 1);

    // The insert is the position of the argument, a number.
    Variant width = Variant::FromInt(7);
    double height = 7;
    EXPECT_EQ(m_item->Measure(0, &width, &height), IDE_OM_BAD_ARGUMENT);
    report = TakeErrorInfo();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->description, "Argument 1 is not valid.");
    EXPECT_EQ(width.vt, VT_EMPTY);  // out-arguments are cleared before the call
    EXPECT_EQ(height, 0);
}

TEST_F(DualGlue, NullOutPointersFailWithErrorInformationAndChangeNothing) {
    Variant width;
    double height = 0;
    EXPECT_EQ(m_item->get_Name(nullptr), E_POINTER);
    EXPECT_TRUE(TakeErrorInfo());
    EXPECT_EQ(m_item->Measure(3, &width, nullptr), E_POINTER);
    EXPECT_EQ(m_item->Measure(3, nullptr, &height), E_POINTER);
    EXPECT_TRUE(TakeErrorInfo());
    EXPECT_EQ(m_native.size, 1);
}

TEST_F(DualGlue, AWrapperWhoseObjectHasGoneFailsEveryModelMethodButStaysAnObject) {
    ComPtr<ITestItem> held = m_item;
    m_native.wrappers.UnlinkAll();  // as the object's destruction does
    BSTR name = nullptr;
    EXPECT_EQ(held->get_Name(&name), E_UNEXPECTED);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(held->put_Name(MakeBstr("late").get()), E_UNEXPECTED);
    EXPECT_FALSE(TakeErrorInfo());  // the owner check sets none
    EXPECT_EQ(m_native.name, "first");

    EXPECT_TRUE(held.As<IDispatch>());
    EXPECT_TRUE(held.As<IProvideClassInfo>());
    UINT count = 0;
    EXPECT_EQ(held->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
}

TEST_F(DualGlue, DestroyingTheObjectWhileAClientHoldsTheWrapperIsSafe) {
    auto native = std::make_unique<NativeItem>();
    ComPtr<ITestItem> item;
    ASSERT_EQ(GetTestItem(item.Put(), native.get()), S_OK);
    native.reset();
    VARIANT_BOOL visible = VARIANT_TRUE;
    EXPECT_EQ(item->get_Visible(&visible), E_UNEXPECTED);
    EXPECT_EQ(visible, VARIANT_FALSE);
    item.Reset();  // leaves a cache that no longer exists alone
}

TEST_F(DualGlue, OneWrapperAnObjectWhileItIsHeld) {
    ComPtr<ITestItem> again;
    ASSERT_EQ(GetTestItem(again.Put(), &m_native), S_OK);
    EXPECT_EQ(again, m_item);
    ComPtr<ITestItem> twin;
    ASSERT_EQ(m_item->get_Twin(twin.Put()), S_OK);
    EXPECT_EQ(twin, m_item);

    const int made = CTestItem::s_made;
    again.Reset();
    twin.Reset();
    m_item.Reset();
    EXPECT_EQ(m_native.wrappers.GetCount(), 0u);
    ASSERT_EQ(GetTestItem(m_item.Put(), &m_native), S_OK);
    EXPECT_EQ(CTestItem::s_made, made + 1);
}

TEST_F(DualGlue, IDispatchComesFromTheTypeLibrary) {
    OLECHAR nameText[] = L"name";  // names are found without regard to case
    LPOLESTR names[] = {nameText};
    DISPID member = -1;
    ASSERT_EQ(m_item->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member), S_OK);
    EXPECT_EQ(member, 0);

    Variant result;
    DISPPARAMS none{};
    ASSERT_EQ(
        m_item->Invoke(0, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result.Put(), nullptr, nullptr),
        S_OK);
    EXPECT_EQ(result.ToText(), "first");

    Variant size = Variant::FromInt(-3);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&size, &named, 1, 1};
    EXCEPINFO exception{};
    EXPECT_EQ(
        m_item->Invoke(2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr, &exception, nullptr),
        DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, IDE_OM_NEGATIVE_NUMBER);
    EXPECT_THAT(BstrToAnsi(exception.bstrDescription), HasSubstr("cannot be negative"));
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrHelpFile);

    EXPECT_EQ(m_item->Invoke(0, IID_IUnknown, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, result.Put(), nullptr,
                             nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST_F(DualGlue, ClassInformationAndErrorSupport) {
    const auto errors = m_item.As<ISupportErrorInfo>();
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(__uuidof(ITestItem)), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

    const auto info = m_item.As<IProvideClassInfo2>();
    ASSERT_TRUE(info);
    GUID source = GUID_NULL;
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, __uuidof(ITestItemEventsDisp));
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(info->GetClassInfo(coclass.Put()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(coclass->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    EXPECT_EQ(attributes->guid, __uuidof(TestItem));
    coclass->ReleaseTypeAttr(attributes);

    // A class without events has no source to name.
    NativeItems natives;
    ComPtr<ITestItems> items;
    ASSERT_EQ(GetTestItems(items.Put(), &natives), S_OK);
    source = __uuidof(ITestItem);
    EXPECT_EQ(items.As<IProvideClassInfo2>()->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), E_FAIL);
    EXPECT_EQ(source, GUID_NULL);
}

TEST_F(DualGlue, ACollectionReadsItsIndexAsAPositionOrAName) {
    NativeItems natives;
    ComPtr<ITestItems> items;
    ASSERT_EQ(GetTestItems(items.Put(), &natives), S_OK);
    ComPtr<ITestItem> added;
    ASSERT_EQ(items->Add(MakeBstr("one").get(), Variant{}, added.Put()), S_OK);
    ASSERT_EQ(items->Add(MakeBstr("two").get(), Variant::FromInt(2), added.Put()), S_OK);

    Variant reference = Variant::FromShort(2);
    VARIANT byReference{};
    byReference.vt = VT_BYREF | VT_VARIANT;
    byReference.pvarVal = &reference;
    const struct {
        VARIANT index;
        HRESULT expected;
    } cases[] = {
        {Variant::FromInt(2), S_OK},
        {Variant::FromShort(2), S_OK},
        {Variant::FromText("two"), S_OK},
        {byReference, S_OK},  // how a script passes its variable
        {Variant::FromInt(3), IDE_OM_ITEM_NOT_FOUND},
        {Variant::FromInt(0), IDE_OM_ITEM_NOT_FOUND},
        {Variant::FromText("three"), IDE_OM_ITEM_NOT_FOUND},
        {Variant::FromBool(true), IDE_OM_ITEM_NOT_FOUND},
    };
    for (const auto& [index, expected] : cases) {
        ComPtr<ITestItem> item;
        EXPECT_EQ(items->get_Item(index, item.Put()), expected) << index.vt;
        EXPECT_EQ(item == added, expected == S_OK) << index.vt;
    }
    const Variant real = Variant::FromDouble(2.0);
    ComPtr<ITestItem> item;
    EXPECT_EQ(items->get_Item(real, item.Put()), IDE_OM_ITEM_NOT_FOUND);
    const std::optional<ErrorReport> report = TakeErrorInfo();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->description, "The item is not in the collection.");
}

TEST_F(DualGlue, ArgumentsOfEveryTypeThroughIDispatchNeverCrashAndBadOnesChangeNothing) {
    NativeItems natives;
    ComPtr<ITestItems> items;
    ASSERT_EQ(GetTestItems(items.Put(), &natives), S_OK);
    ComPtr<ITestItem> added;
    ASSERT_EQ(items->Add(MakeBstr("one").get(), Variant{}, added.Put()), S_OK);

    SAFEARRAYBOUND bounds{2, 0};
    const UniqueSafeArray array{::SafeArrayCreate(VT_VARIANT, 1, &bounds)};
    std::vector<Variant> values;
    for (const VARTYPE type : {VT_EMPTY, VT_NULL, VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_UI1, VT_I8})
        values.emplace_back().vt = type;
    values.push_back(Variant::FromText("not a number"));
    VARIANT missing{};
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    values.emplace_back(missing);
    VARIANT object{};
    object.vt = VT_DISPATCH;
    object.pdispVal = items.Get();
    values.emplace_back(object);
    values.emplace_back().vt = VT_DISPATCH;  // a null object
    VARIANT arrayValue{};
    arrayValue.vt = VT_ARRAY | VT_VARIANT;
    arrayValue.parray = array.get();
    values.emplace_back(arrayValue);

    const DISPID kItem = 0, kSize = 2, kMeasure = 5;
    for (Variant& value : values) {
        Variant argument = value;
        Variant result;
        // The collection's index: none of these is the position or the name of its one item.
        DISPPARAMS one{&argument, nullptr, 1, 0};
        const HRESULT item = items->Invoke(kItem, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &one,
                                           result.Put(), nullptr, nullptr);
        EXPECT_TRUE(FAILED(item)) << value.vt;
        // A number's property: what cannot become a number is refused before the behaviour runs.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS put{&argument, &named, 1, 1};
        const HRESULT size =
            m_item->Invoke(kSize, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr);
        if (FAILED(size)) {
            EXPECT_EQ(m_native.size, 1) << value.vt;
        }
        m_native.size = 1;
        // A method given too few arguments, or an argument for an out-pointer that is no reference.
        const HRESULT measure = m_item->Invoke(kMeasure, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one,
                                               result.Put(), nullptr, nullptr);
        EXPECT_TRUE(FAILED(measure)) << value.vt;
    }
    EXPECT_EQ(natives.items.size(), 1u);
    EXPECT_EQ(natives.items[0]->name, "one");
}

TEST_F(DualGlue, ANaNGivenForAWholeNumberIsRefusedAsANumberBeyondItsRangeAndTakenForAFractionalOne) {
    const DISPID kSize = 2, kMeasure = 5;
    const double nan = std::nan("");
    Variant number = Variant::FromDouble(nan);
    Variant single;
    single.vt = VT_R4;
    single.fltVal = std::nanf("");
    Variant date = Variant::FromDouble(nan);
    date.vt = VT_DATE;
    double referred = nan;
    VARIANT byReference{};
    byReference.vt = VT_BYREF | VT_R8;
    byReference.pdblVal = &referred;
    VARIANT variantReference{};
    variantReference.vt = VT_BYREF | VT_VARIANT;
    variantReference.pvarVal = &number;
    const VARIANT* const scales[] = {&number, &single, &date, &byReference, &variantReference};
    for (const VARIANT* scale : scales) {
        // The scale is a whole number: the method refuses it, naming it, and measures nothing.
        Variant width;
        VARIANT arguments[2]{};
        arguments[0].vt = VT_BYREF | VT_VARIANT;
        arguments[0].pvarVal = &width;
        arguments[1] = *scale;
        DISPPARAMS call{arguments, nullptr, 2, 0};
        Variant result;
        UINT wrong = 99;
        EXPECT_EQ(m_item->Invoke(kMeasure, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &call, result.Put(), nullptr,
                                 &wrong),
                  DISP_E_OVERFLOW)
            << scale->vt;
        EXPECT_EQ(wrong, 1u) << "the scale, the first argument, comes last";
        EXPECT_EQ(width.vt, VT_EMPTY) << scale->vt;
    }
    // The size is a fractional number, which a NaN is.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put{&number, &named, 1, 1};
    EXPECT_EQ(
        m_item->Invoke(kSize, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
        S_OK);
    EXPECT_TRUE(std::isnan(m_native.size));
}

}  // namespace
}  // namespace ledgrove::test
