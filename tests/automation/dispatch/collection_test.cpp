// Collections: elements by position and name, changes to the array, and enumeration over a copy.
#include <gtest/gtest.h>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/auto_value.h"
#include "test_classes.h"

namespace ledgrove {
namespace {

using test::CAutoTestItem;
using test::CAutoTestItems;
using test::TestModel;

class CollectionTest : public testing::Test {
protected:
    // The collection takes the model's items when it is made, so the model is filled first: an
    // item added to the model later is absent until Add puts it in. Since items is declared after
    // model, it is also destroyed first.
    CollectionTest() {
        model.Add("One");
        model.Add("Two");
        model.Add("Three");
        items = MakeRef<CAutoTestItems>(model);
    }

    // GetAt answers twice, with a counted reference and with the bare target behind it. The
    // reference stays in element while the target is read; a position out of range gives "(none)".
    std::string NameAt(std::int32_t index) const {
        CDispatchTarget* target = nullptr;
        const ComPtr<IDispatch> element = items->GetAt(index, &target);
        const auto* item = dynamic_cast<const CAutoTestItem*>(target);
        return element && item ? item->GetName() : "(none)";
    }
    std::string NameOf(const ComPtr<IDispatch>& element) const {
        const auto* item = CDispatchTarget::FromDispatch<CAutoTestItem>(element.Get());
        return item ? item->GetName() : "(none)";
    }

    TestModel model;
    Ref<CAutoTestItems> items;
};

TEST_F(CollectionTest, ItemFindsElementsByPositionFromOneOrByName) {
    EXPECT_EQ(items->GetCount(), 3);
    struct Case {
        Variant index;
        const char* name;
    };
    // With three named elements the valid positions are 1 to 3, so 0 and 4 find nothing. A text is
    // compared as a name, exactly: "two" misses "Two", and "2" is not read as a position, whereas
    // a short holding 2 is.
    const Case cases[] = {
        {Variant::FromInt(0), "(none)"},    {Variant::FromInt(1), "One"},
        {Variant::FromInt(3), "Three"},     {Variant::FromInt(4), "(none)"},
        {Variant::FromText("Two"), "Two"},  {Variant::FromText("two"), "(none)"},
        {Variant::FromText("2"), "(none)"}, {Variant{}, "(none)"},
        {Variant::FromShort(2), "Two"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(NameOf(items->Item(each.index)), each.name) << Variant{each.index}.ToText();

    // Without names, a text that is a number is a position.
    const Ref<CAutoCollection> plain = MakeRef<CAutoTestItems>(model);
    static_cast<CAutoCollection&>(*plain).RemoveAll();
    EXPECT_EQ(plain->GetCount(), 0);
    EXPECT_FALSE(plain->Item(Variant::FromInt(1)));
}

TEST_F(CollectionTest, ElementsAreAddedInsertedAndRemovedInPlaceWithTheirReferences) {
    const Ref<CAutoTestItem> extra = CAutoTestItem::Of(model.Add("Extra"));
    IDispatch* const element = extra->GetDispatch();
    CAutoCollection& base = *items;
    // Add's answer mixes two scales: S_OK is 0 and means newly stored, a positive number is the
    // position of an element already held, and a negative one is an error.
    EXPECT_EQ(base.Add(element), S_OK);
    EXPECT_EQ(base.Add(element), 4) << "already there: its position, stored once";
    EXPECT_EQ(base.Add(nullptr), E_INVALIDARG);
    EXPECT_EQ(items->GetCount(), 4);
    EXPECT_EQ(base.IndexOf(element), 4);

    EXPECT_EQ(base.Remove(element), 4);
    EXPECT_EQ(base.Remove(element), -1);
    // The element takes position 2 and those from there on move up by one, so Two goes from 2 to 3
    // and Three from 3 to 4.
    base.InsertAt(element, 2);
    EXPECT_EQ((std::vector<std::string>{NameAt(1), NameAt(2), NameAt(3), NameAt(4)}),
              (std::vector<std::string>{"One", "Extra", "Two", "Three"}));
    EXPECT_EQ(base.Remove(CAutoTestItem::Of(model.items.front())->GetDispatch()), 1);
    EXPECT_EQ((std::vector<std::string>{NameAt(1), NameAt(2), NameAt(3)}),
              (std::vector<std::string>{"Extra", "Two", "Three"}));

    // The array holds one reference on each element: with the collection gone, only ours remains.
    items.Reset();
    // AddRef returns the new count: one for extra and one for this call. A reference left behind
    // by the array would make it 3. The Release restores the balance that extra's own release
    // relies on.
    EXPECT_EQ(extra->AddRef(), 2u);
    extra->Release();

    // Outside the bounds nothing is answered and the object is left alone.
    const Ref<CAutoTestItems> again = MakeRef<CAutoTestItems>(model);
    // Starting from a pointer that is not null shows that a failed GetAt does not even write null.
    CDispatchTarget* untouched = again.Get();
    EXPECT_FALSE(again->GetAt(0, &untouched));
    EXPECT_EQ(untouched, again.Get());
}

TEST_F(CollectionTest, TheApplicationIsWhatItsClassInstalled) {
    EXPECT_FALSE(items->GetApplication()) << "no application class yet";
    static Ref<CAuto7Value> application;
    application = MakeRef<CAuto7Value>();
    SetApplicationDispatchSource([] { return ComPtr<IDispatch>{application->GetDispatch()}; });
    EXPECT_EQ(items->GetApplication().Get(), application->GetDispatch());
    // The source goes before the object, since the lambda would otherwise dereference an empty
    // Ref. Left set, it would also reach whatever asks for the application later in the same
    // process.
    SetApplicationDispatchSource(nullptr);
    application.Reset();
    EXPECT_FALSE(items->GetApplication());
    EXPECT_EQ(AutoObjectFromDispatch(items->Item(Variant::FromInt(1)).Get()), nullptr) << "no diagram object";
    EXPECT_EQ(AutoObjectFromDispatch(nullptr), nullptr);
}

TEST_F(CollectionTest, AnEnumeratorWalksItsOwnCopy) {
    ComPtr<IEnumVARIANT> enumerator = items->Get_NewEnum().As<IEnumVARIANT>();
    ASSERT_TRUE(enumerator);
    items->RemoveAll();

    VARIANT got[10];
    ULONG fetched = 99;
    // Asking for more than remain is no error: Next fills three of the ten slots, reports 3 and
    // answers S_FALSE.
    EXPECT_EQ(enumerator->Next(10, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 3u) << "the collection's change did not reach it";
    std::vector<std::string> names;
    for (ULONG i = 0; i < fetched; ++i) {
        EXPECT_EQ(got[i].vt, VT_DISPATCH);
        // Next gives the caller a reference with each element. Adopt takes it over without a
        // further AddRef, so the VARIANT must not be cleared as well.
        names.push_back(NameOf(ComPtr<IDispatch>::Adopt(got[i].pdispVal)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(enumerator->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);

    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Skip(3), S_OK) << "to just past the last";
    EXPECT_EQ(enumerator->Skip(1), S_FALSE);
    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Skip(1), S_OK);
    ComPtr<IEnumVARIANT> clone;
    ASSERT_EQ(enumerator->Clone(clone.Put()), S_OK);
    EXPECT_EQ(enumerator->Clone(nullptr), E_INVALIDARG);
    ASSERT_EQ(clone->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(NameOf(ComPtr<IDispatch>::Adopt(got[0].pdispVal)), "Two") << "a clone starts where its original is";
    EXPECT_EQ(CAutoEnumVariant::Create(nullptr, nullptr), E_INVALIDARG);
    ComPtr<IUnknown> other;
    EXPECT_EQ(enumerator->QueryInterface(IID_IDispatch, other.PutVoid()), E_NOINTERFACE);
}

}  // namespace
}  // namespace ledgrove
