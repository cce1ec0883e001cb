// Property lists: their names, their events, and the objects that live in them.
#include "core/model/properties/property_lists.h"

#include "core/model/records/memory_archive.h"
#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

// The tests exercise named property lists on their own and on shapes, charts and documents, with a
// shared table turning names into small ids. Stored lists hold ids, so a reader must also read the
// name table and call RemapIds before names can be looked up, while WriteNamed and ReadNamed need
// no such step. Counter is a COM object that can live in a property and logs the calls it gets,
// and its factory lets a reader create it by class id. The fixture's two archives share one file,
// which each test rewinds between writing and reading.
constexpr CLSID kCounterClass{0x1c0a7e55, 0x3b11, 0x4d6e, {0x8f, 0x02, 0x6a, 0x41, 0x9b, 0x7d, 0x20, 0xc3}};

/// Persists one byte, and logs what it is told.
class Counter final : public ComObject<IPropertyListObject, IPersistStream> {
public:
    // One log serves all counters, so the order of calls across several objects can be checked.
    static inline std::string log;

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    STDMETHODIMP Reserved() override { return E_NOTIMPL; }
    STDMETHODIMP OnBindState(BindState state) override { return Log("state" + std::to_string(ToUnderlying(state))); }
    // The comma logs first and then returns the result of the save, so a failing stream is still
    // reported to the caller.
    STDMETHODIMP SaveCopy(IStream* stream, BOOL, BOOL) override { return Log("saveCopy"), Save(stream, FALSE); }
    STDMETHODIMP LoadCopy(IStream* stream) override { return Log("loadCopy"), Load(stream); }
    // A count of zero makes the object refuse its new place. The count travels in the stored byte,
    // so a test decides this when it makes the counter.
    STDMETHODIMP Revalidate(long) override { return count > 0 ? S_OK : E_FAIL; }
    STDMETHODIMP SetOwners(IDispatch*, IDispatch*, IDispatch*) override { return Log("owners"); }

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kCounterClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP Load(IStream* stream) override { return stream->Read(&count, 1, nullptr); }
    STDMETHODIMP Save(IStream* stream, BOOL) override { return stream->Write(&count, 1, nullptr); }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    std::uint8_t count = 0;

private:
    static HRESULT Log(const std::string& entry) { return log += entry + ' ', S_OK; }
};

class CounterFactory final : public ComObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** object) override {
        // QueryInterface takes a reference for the caller before the temporary one is released at
        // the end of the statement.
        return MakeRef<Counter>()->QueryInterface(id, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

auto RegisterCounterClass() {
    DWORD cookie = 0;
    ThrowIfFailed(::CoRegisterClassObject(kCounterClass, MakeRef<CounterFactory>().Get(), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &cookie));
    // The registration lasts as long as the returned guard, so a caller must keep it in a variable
    // until the reading is done.
    return ScopeExit{[cookie] { ::CoRevokeClassObject(cookie); }};
}

Variant MakeCounter(std::uint8_t count) {
    Ref<Counter> counter = MakeRef<Counter>();
    counter->count = count;
    Variant value;
    value.vt = VT_UNKNOWN;
    // Detach gives up the reference without releasing it, and the variant owns it from here on.
    value.punkVal = counter.Detach()->GetUnknown();
    return value;
}

// Writes lists as "List:Name=value ", in their stored order. An object has no text, so nothing
// follows its equals sign.
std::string Describe(const CPropertyLists& lists) {
    std::string text;
    for (const CPropertyList& list : lists.GetLists()) {
        text.append(list.GetName()).append(":");
        for (const CPropertyValue& property : list.GetProperties())
            text.append(property.GetName()).append("=").append(Variant{property.GetValue()}.ToText()).append(" ");
    }
    return text;
}

class PropertyLists : public ChartTest {
protected:
    // The log is static and would otherwise carry over the entries of the test before.
    PropertyLists() { Counter::log.clear(); }

    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store};
    CMemoryArchive in{file, ArchiveMode::Load};
};

TEST_F(PropertyLists, ANameLivesAsLongAsItIsUsed) {
    const CPropertyNameTable& names = CPropertyNameTable::GetProcessTable();
    CPropertyLists lists;
    EXPECT_EQ(lists.GetList(""), nullptr);
    // GetList creates a missing list, while FindList does not. The list and its property share one
    // name here, so the name has two users.
    lists.GetList("Shared")->SetValue("Shared", Variant::FromInt(1));
    // Positions count from 1.
    EXPECT_EQ(lists.GetList("Shared"), lists.GetListAt(1));
    EXPECT_EQ(lists.GetListAt(2), nullptr);
    EXPECT_EQ(lists.FindList("shared"), nullptr);

    // The property gives up its use, but the list still holds the name. It leaves the process
    // table with the list, its last user.
    EXPECT_TRUE(lists.GetList("Shared")->RemoveProperty("Shared"));
    EXPECT_TRUE(names.FindId("Shared"));
    EXPECT_TRUE(lists.RemoveList("Shared"));
    EXPECT_FALSE(names.FindId("Shared"));
}

TEST_F(PropertyLists, IdsAreReusedWhenTheyRunOut) {
    CPropertyNameTable table;
    const PropertyId kept = table.Intern("kept");
    // 70,000 rounds are more than the 65,536 values of a 16-bit id, so the numbering must start
    // over. It then has to step around the id still in use and the one that means no name.
    for (int i = 0; i < 70'000; ++i) {
        const PropertyId id = table.Intern("passing");
        ASSERT_TRUE(id != kept && id != kNoPropertyId);
        table.Release(id);
    }
}

TEST_F(PropertyLists, AChangeIsAnnouncedToTheNearestOwner) {
    CShape& shape = AddShapeAt(0);
    EventLog events;
    for (CPropertyLists* lists : {&shape.GetPropertyLists(), &chart.GetPropertyLists(), &document.GetPropertyLists()}) {
        lists->GetList("List")->SetValue("Name", Variant::FromText("same"));
        // Setting an equal value again is silent, so each owner announces one change, not two. The
        // shape's change is not repeated by its chart or document.
        lists->GetList("List")->SetValue("Name", Variant::FromText("same"));
    }
    EXPECT_EQ(events.Take(), (LoggedEvents{{ObjectMacroEvent::OnPropertyChange, &shape},
                                           {DiagramMacroEvent::OnPropertyChange},
                                           {DocumentMacroEvent::OnPropertyChange}}));
}

TEST_F(PropertyLists, StoredIdsAreTranslatedEvenWhenTheyMeanOtherNamesHere) {
    CPropertyLists here;
    here.GetList("Other");
    CPropertyList& costs = *here.GetList("Costs");
    const PropertyId otherId = here.FindList("Other")->GetNameHandle().GetId();
    const PropertyId costsId = costs.GetNameHandle().GetId();

    CPropertyNameTable stored;
    // The stored table gives "Costs" the id that means "Other" here, and "Rate" the id that means
    // "Costs" here.
    stored.InternWithId("Costs", otherId);
    stored.InternWithId("Rate", costsId);
    stored.Write(out);
    out.Write<std::uint16_t>(1);
    out.Write<PropertyId>(otherId);
    out.Write<std::int32_t>(1);
    // One list with one property, written by hand: the property's id, its type and the value 12.
    out.WriteElements<std::uint16_t>(std::array<std::uint16_t, 3>{costsId, VT_I2, 12});

    file.SeekToBegin();
    CPropertyNameTable table;
    table.Read(in);
    CPropertyLists lists;
    lists.Read(in);
    // Ids must be translated in one step. The list's stored id becomes costsId, which is also the
    // stored id of "Rate", so translating a result again would turn "Costs" into "Rate".
    lists.RemapIds(MergeNameTable(table));
    EXPECT_EQ(Describe(lists), "Costs:Rate=12 ");
    EXPECT_TRUE(lists.FindList("Costs")->FindProperty("Rate"));
}

TEST_F(PropertyLists, KeepTheirOrderThroughAFileWhoseNamesAreGone) {
    std::string before;
    {
        CPropertyLists lists;
        for (int i = 0; i < 3; ++i)
            lists.GetList("List")->SetValue("P" + std::to_string(i), Variant::FromInt(i));
        before = Describe(lists);
        CPropertyNameTable table;
        lists.AddPropertyListNames(table);
        lists.Write(out);
        table.Write(out);
    }
    file.SeekToBegin();
    CPropertyLists lists;
    // The table follows the lists in the file, so the lists hold ids of the old numbering until
    // RemapIds.
    lists.Read(in);
    CPropertyNameTable table;
    table.Read(in);
    lists.RemapIds(MergeNameTable(table));
    EXPECT_EQ(Describe(lists), before);
}

TEST_F(PropertyLists, AnObjectTravelsInACopyAndMayRefuseItsNewPlace) {
    const auto registered = RegisterCounterClass();
    CPropertyLists lists;
    lists.GetList("List")->SetValue("Willing", MakeCounter(3));
    lists.GetList("List")->SetValue("Unwilling", MakeCounter(0));
    // Drops what the counters logged while they were being set, so that the log shows the copying
    // alone.
    Counter::log.clear();
    // Marking both archives as copies makes the objects go through SaveCopy and LoadCopy instead
    // of Save and Load.
    out.SetCopy();
    lists.WriteNamed(out);

    file.SeekToBegin();
    in.SetCopy();
    CPropertyLists copy;
    copy.ReadNamed(in);
    // On reading, each object gets its owners before its content.
    EXPECT_EQ(Counter::log, "saveCopy saveCopy owners loadCopy owners loadCopy ");
    // Rebind asks each object to revalidate itself. The one with count 0 fails and its property is
    // removed.
    copy.Rebind();
    EXPECT_EQ(Describe(copy), "List:Willing= ");
}

TEST_F(PropertyLists, AnObjectWithoutAClassIsDroppedAndNoted) {
    CPropertyLists lists;
    lists.GetList("List")->SetValue("Older", Variant::FromInt(1));
    lists.GetList("List")->SetValue("Object", MakeCounter(1));
    lists.GetList("List")->SetValue("Newer", Variant::FromInt(2));
    // No class is registered in this test, so the object can be written but not created again.
    lists.WriteNamed(out);

    file.SeekToBegin();
    CPropertyLists read;
    read.ReadNamed(in);
    EXPECT_EQ(read.FindList("List")->GetCount(), 2);
    // Being at the end shows that the object's bytes were skipped whole, which is why "Newer"
    // after it could be read.
    EXPECT_TRUE(in.FoundUncreatableObject() && in.AtEnd());
}

TEST_F(PropertyLists, AnObjectHearsOfItsOwnersFate) {
    CShape& shape = AddShapeAt(0);
    shape.GetPropertyLists().GetList("List")->SetValue("Object", MakeCounter(1));
    DeleteObject(shape);
    Undo();
    Redo();
    document.GetUndoManager().RemoveAll();
    // Step by step: setting the value logs owners, deletion state0, undo owners and state1, redo
    // state0 again, and clearing the history, which destroys the shape, state2.
    EXPECT_EQ(Counter::log, "owners state0 owners state1 state0 state2 ");
}

}  // namespace
}  // namespace ledgrove
