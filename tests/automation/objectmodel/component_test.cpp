// Document components through the dual model: the listed components, their names, class and page setup, their
// removal, and the events that scripts and a component send each other through the component's kept wrapper.
#include <gmock/gmock.h>

#include <algorithm>
#include <utility>

#include "automation/objectmodel/om_component.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/document/components/doc_components.h"
#include "core/model/events/macro_events.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/core/stub_component.h"
#include "support/core/test_server.h"

namespace ledgrove::test {
namespace {

// Two in-process component classes, one with a view and one without, are registered for each test,
// added to a document and then driven through their wrappers. ComponentListener is advised on a
// component's kept wrapper and records each event as text, so tests can check both the order and
// the content of what was fired. Other wrappers of a component reach the same listeners. Once a
// component is removed, its wrappers and the page setup and views taken from them must refuse to
// answer. The last tests repeat the main paths from VBScript and JScript.
constexpr CLSID kViewClass{0x51A7C4B0, 11, 222, {0, 0, 0, 0, 0, 0, 0, 9}};

/// What a class of components with views says of itself.
class NoteDefinition final : public ComObject<IComponentDefinition> {
public:
    // Defined further down, because it names ViewNote, which needs this class to be declared
    // first.
    STDMETHODIMP GetClassID(CLSID* classId) override;
    // The string is allocated for the caller, who has to free it.
    STDMETHODIMP GetName(ComponentNameKind, BSTR* name) override { return *name = ::SysAllocString(L"Note"), S_OK; }
    STDMETHODIMP GetIcon(LONG, HICON* icon) override { return *icon = nullptr, E_NOTIMPL; }
    // This value comes back later as the view class of the component's default page layout.
    STDMETHODIMP GetDefaultViewClass(CLSID* viewClass) override { return *viewClass = kViewClass, S_OK; }
};

/// A component that stores nothing; `withViews` decides whether it offers a view.
template <bool withViews>
class Note final : public test::StubComponent<> {
public:
    // The third field, 1 or 2, keeps the two instantiations apart, so that each can be registered
    // under its own class.
    static constexpr CLSID kClass{0x51A7C4B0, 11, withViews ? 1 : 2, {0, 0, 0, 0, 0, 0, 0, 1}};
    // Static, because the document creates the instances and a test has no direct hold on them.
    // The values outlive a test, so the fixture's constructor resets ViewNote's before each one.
    static inline std::vector<std::string> toldNames;
    static inline int closed = 0;

    STDMETHODIMP GetDefinition(IUnknown** definition) override {
        *definition = nullptr;
        // Without views the definition stays null and the call still succeeds. With views, made
        // releases its reference at the end of the block, so the extra AddRef is what the caller
        // receives.
        if (withViews) {
            const Ref<NoteDefinition> made = MakeRef<NoteDefinition>();
            (*definition = made->GetUnknown())->AddRef();
        }
        return S_OK;
    }
    STDMETHODIMP SetName(LPCOLESTR name) override { return toldNames.push_back(ToAnsi(name)), S_OK; }
    STDMETHODIMP Close() override { return ++closed, S_OK; }
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }
};
using ViewNote = Note<true>;
using HiddenNote = Note<false>;

STDMETHODIMP NoteDefinition::GetClassID(CLSID* classId) {
    return *classId = ViewNote::kClass, S_OK;
}

/// A listener of the dual form of a component's events, as a component itself would be: it answers GetObject with
/// its object and keeps what it is told.
class ComponentListener final : public ComObject<IOmDocComponentEvents> {
public:
    // The late-bound half is left unimplemented on purpose for these tests: an event fired through
    // Invoke would record nothing, so whatever is heard came through the dual interface's own
    // methods.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP OnEvent1() override { return Heard("event1"); }
    STDMETHODIMP OnDocumentClose() override { return Heard("close"); }
    STDMETHODIMP OnEvent3() override { return Heard("event3"); }
    STDMETHODIMP OnDelete() override {
        // The member is emptied before Delete is called, so a nested OnDelete would find nothing
        // and could not recurse. The error information is read straight afterwards, before another
        // call can replace it.
        if (const ComPtr<IOmDocComponent> again = std::exchange(deleteAgain, nullptr)) {
            againAnswer = again->Delete();
            ComPtr<IErrorInfo> information;
            againReported = ::GetErrorInfo(0, information.Put()) == S_OK;
        }
        return Heard("delete");
    }
    STDMETHODIMP OnCreate() override { return Heard("create"); }
    STDMETHODIMP OnDocumentOpen() override { return Heard("open"); }
    STDMETHODIMP OnPrint() override { return Heard("print"); }
    STDMETHODIMP OnRename(BSTR previous) override { return Heard("rename " + BstrToAnsi(previous)); }
    STDMETHODIMP OnDocumentSave() override { return Heard("save"); }
    STDMETHODIMP OnGetObject(BSTR name, IDispatch** object) override {
        // The reference added belongs to the caller. For other names the out pointer is left alone
        // and the event still succeeds, so the component's GetObject has to recognise a missing
        // object by itself.
        if (answer && BstrToAnsi(name) == "answer")
            (*object = answer.Get())->AddRef();
        return Heard("get " + BstrToAnsi(name));
    }
    STDMETHODIMP OnSetValue(BSTR name, VARIANT* value) override {
        return Heard("set " + BstrToAnsi(name) + "=" + Variant{*value}.ToText());
    }

    ComPtr<IDispatch> answer;
    std::vector<std::string> heard;
    /// Deleted again from inside its removal's event, with the answer and whether error information came with it.
    ComPtr<IOmDocComponent> deleteAgain;
    // Starts as S_OK, so the E_FAIL expected later also proves that the nested Delete was made.
    HRESULT againAnswer = S_OK;
    bool againReported = false;

private:
    // Succeeds for all events, so a failure seen by a test does not come from the listener.
    HRESULT Heard(std::string what) {
        heard.push_back(std::move(what));
        return S_OK;
    }
};

class ComponentObjects : public DocumentFixture {
protected:
    ComponentObjects() {
        // These lists are shared by all ViewNote instances and would otherwise carry over from the
        // test before.
        ViewNote::toldNames.clear();
        ViewNote::closed = 0;
        EXPECT_EQ(GetOmDocument(&document, kOmModelVersion, m_document.Put()), S_OK);
        EXPECT_EQ(m_document->get_Components(m_components.Put()), S_OK);
    }

    // Goes to the core collection, not the wrapper. It throws if the component cannot be created.
    CDocComponent& Add(const CLSID& classId, const char* name) { return components.Add(classId, name); }
    // Positions count from 1 and cover just the components with views, so they can differ from the
    // indexes into GetAll.
    ComPtr<IOmDocComponent> Item(long position) {
        ComPtr<IOmDocComponent> item;
        EXPECT_EQ(m_components->get_Item(Variant::FromInt(position), item.Put()), S_OK);
        return item;
    }
    static std::string Name(IOmDocComponent& component) {
        BSTR raw = nullptr;
        EXPECT_EQ(component.get_Name(&raw), S_OK);
        // get_Name hands over the string, and UniqueBstr frees it once the text is converted.
        const UniqueBstr name{raw};
        return BstrToAnsi(name.get());
    }
    /// Advises a listener of the dual form on the component's kept wrapper.
    Ref<ComponentListener> Listen(IOmDocComponent& component) {
        auto listener = MakeRef<ComponentListener>();
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(ComPtr<IOmDocComponent>{&component}.As<IConnectionPointContainer>()->FindConnectionPoint(
                      __uuidof(IOmDocComponentEvents), point.Put()),
                  S_OK);
        DWORD cookie = 0;
        // The cookie is dropped, so the listener is not unadvised by the tests and stays connected
        // for as long as the connection point does.
        EXPECT_EQ(point->Advise(listener->GetUnknown(), &cookie), S_OK);
        return listener;
    }

    // The order of these members matters. The port must exist before it is installed and the
    // classes must be registered before components are created, and destruction in reverse order
    // keeps them in place until the members below are gone.
    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    ScopedComClass m_viewNotes{ViewNote::kClass, [] { return ComPtr<IUnknown>{MakeRef<ViewNote>()->GetUnknown()}; }};
    ScopedComClass m_hiddenNotes{HiddenNote::kClass,
                                 [] { return ComPtr<IUnknown>{MakeRef<HiddenNote>()->GetUnknown()}; }};
    CDocComponents& components = document.GetComponents();
    ComPtr<IOmDocument> m_document;
    ComPtr<IOmDocComponents> m_components;
};

TEST_F(ComponentObjects, ListOnlyThoseWithViewsEachThroughItsKeptWrapper) {
    Add(ViewNote::kClass, "Sheet1");
    // Placed between the two listed components, so that position 2 of the collection is the third
    // component of the document.
    Add(HiddenNote::kClass, "Hidden");
    CDocComponent& second = Add(ViewNote::kClass, "Sheet2");

    long count = 0;
    ASSERT_EQ(m_components->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Name(*Item(1)), "Sheet1");
    EXPECT_EQ(Name(*Item(2)), "Sheet2");
    // The collection hands out the very wrapper that the component keeps, so listeners advised on
    // it are the ones that hear the events.
    EXPECT_EQ(Item(2).Get(), ComPtr<IDispatch>{second.GetAutomationObject()}.As<IOmDocComponent>().Get());
    // The places just outside 1 to 2 are refused, and so is a name: the collection is indexed by
    // number alone.
    for (const Variant& index : {Variant::FromInt(0), Variant::FromInt(3), Variant::FromText("Sheet1")}) {
        ComPtr<IOmDocComponent> item;
        EXPECT_EQ(m_components->get_Item(index, item.Put()), IDE_OM_ITEM_NOT_FOUND);
    }

    ComPtr<IUnknown> enumerator;
    ASSERT_EQ(m_components->get__NewEnum(enumerator.Put()), S_OK);
    std::vector<Variant> items(3);
    ULONG fetched = 0;
    // Asks for one more than there are. S_FALSE with two fetched is the enumerator's usual answer
    // at its end.
    EXPECT_EQ(enumerator.As<IEnumVARIANT>()->Next(3, items.data(), &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2U);
    EXPECT_EQ(ComPtr<IDispatch>{items[1].pdispVal}.As<IOmDocComponent>().Get(), Item(2).Get());

    // Each request but the collection's makes a wrapper of its own, which stands for the same component.
    ComPtr<IOmDocComponent> made;
    ASSERT_EQ(GetOmDocComponent(&second, kOmModelVersion, made.Put()), S_OK);
    EXPECT_NE(made.Get(), Item(2).Get());
    EXPECT_EQ(Name(*made), "Sheet2");
}

TEST_F(ComponentObjects, OneWhoseServerCannotStartIsNotAddedAndLeavesTheDocumentAsItWas) {
    // Differs from the registered classes, so creating its server fails.
    constexpr CLSID kUnserved{0x51A7C4B0, 11, 222, {0, 0, 0, 0, 0, 0, 0, 7}};
    document.SetModifiedFlag(false);
    // Counted before the attempt, because adding a component makes a storage for it in the
    // document and a failed attempt has to take that away again.
    const std::size_t elements = ListElements(*document.GetRootStorage()).size();
    EXPECT_THROW(Add(kUnserved, "Sheet"), COleException);
    EXPECT_TRUE(components.GetAll().empty());
    EXPECT_EQ(ListElements(*document.GetRootStorage()).size(), elements) << "its storage went again";
    EXPECT_FALSE(document.IsModified());
    long count = -1;
    ASSERT_EQ(m_components->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(ComponentObjects, AWrapperRenamesAndDeletesItsOwnComponentWhereAFileGaveTwoTheSameName) {
    Add(ViewNote::kClass, "Ant");
    Add(ViewNote::kClass, "Bee");
    const std::string path = SaveCopy(document, "twins.gro");
    {
        // An older or damaged file may list two components of one class under one name.
        const ComPtr<IStorage> file = OpenStorageFile(path, kStorageReadWrite);
        // The file is patched byte by byte, since the object model refuses to make such twins. Ant
        // and Bee are equally long, so overwriting one with the other leaves the rest of the table
        // where it was.
        Bytes table = ReadStream(*file, "DocComponentsInfo").value();
        const auto bee = std::ranges::search(table, std::string_view{"Bee"});
        ASSERT_FALSE(bee.empty());
        std::ranges::copy(std::string_view{"Ant"}, bee.begin());
        WriteStream(*file, "DocComponentsInfo", table);
        // Commits the patched table before the block closes the file and OpenDocument reads it.
        ASSERT_EQ(file->Commit(STGC_DEFAULT), S_OK);
    }
    // Checks that both twins were read and returns a wrapper of the second. An operation that
    // looked its component up by name and class would reach the first one instead.
    const auto secondTwin = [&](const CGrovDoc& twins) {
        const auto& read = twins.GetComponents().GetAll();
        EXPECT_EQ(read.size(), 2U);
        EXPECT_EQ(read.back()->GetName(), "Ant");
        ComPtr<IOmDocComponent> second;
        EXPECT_EQ(GetOmDocComponent(read.back().get(), kOmModelVersion, second.Put()), S_OK);
        return second;
    };

    const std::unique_ptr<CGrovDoc> renamed = OpenDocument(path);
    ASSERT_NE(renamed, nullptr);
    const ComPtr<IOmDocComponent> second = secondTwin(*renamed);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->put_Name(MakeBstr("Cat").get()), S_OK);
    const auto& read = renamed->GetComponents().GetAll();
    EXPECT_EQ(read[0]->GetName(), "Ant") << "the other one keeps its name";
    EXPECT_EQ(read[1]->GetName(), "Cat");
    // The first twin still has the name Ant, so giving it back to the second is refused like any
    // other duplicate.
    EXPECT_EQ(second->put_Name(MakeBstr("Ant").get()), E_FAIL) << "no further twin is made";

    // The rename above was not saved, so opening the file again gives both twins once more.
    const std::unique_ptr<CGrovDoc> deleted = OpenDocument(path);
    ASSERT_NE(deleted, nullptr);
    // The names are equal, so the component's number is what shows which of the two was left after
    // the removal.
    const std::int32_t kept = deleted->GetComponents().GetAll().front()->GetNumber();
    const ComPtr<IOmDocComponent> gone = secondTwin(*deleted);
    ASSERT_TRUE(gone);
    ASSERT_EQ(gone->Delete(), S_OK);
    ASSERT_EQ(deleted->GetComponents().GetAll().size(), 1U);
    EXPECT_EQ(deleted->GetComponents().GetAll().front()->GetNumber(), kept) << "the wrapper's own went";
}

TEST_F(ComponentObjects, MakeUniqueNamesFromTheDigitsAfterTheBase) {
    // For the view class the digits after Chart are 1 and 3, and ChartA adds nothing higher. The
    // next name is therefore Chart4: one above the highest, with the gap at 2 left open.
    for (const char* name : {"Chart1", "Chart3", "ChartA"})
        Add(ViewNote::kClass, name);
    Add(HiddenNote::kClass, "Chart7");
    Add(HiddenNote::kClass, "Chart");
    const std::string viewClass = GuidToText(ViewNote::kClass);
    const std::string hiddenClass = GuidToText(HiddenNote::kClass);
    const struct {
        const char* base;
        // A reference member can bind to the temporary text in one of the rows below, because
        // brace initialisation of the aggregate keeps that temporary alive as long as the array.
        const std::string& classId;
        const char* expected;
    } cases[] = {
        {"Chart", viewClass, "Chart4"},   {"Chart12", viewClass, "Chart4"},
        {"Chart", hiddenClass, "Chart8"},  // unlisted components count, and a bare base counts as 0
        {"Sheet", viewClass, "Sheet1"},   {"Chart", GuidToText(kViewClass), "Chart1"},
        {"12", viewClass, "1"},
    };
    for (const auto& each : cases) {
        BSTR raw = nullptr;
        ASSERT_EQ(m_components->GetUniqueName(MakeBstr(each.base).get(), MakeBstr(each.classId).get(), &raw), S_OK);
        const UniqueBstr name{raw};
        EXPECT_EQ(BstrToAnsi(name.get()), each.expected) << each.base;
    }
    // Asking for a name neither adds a component nor reserves the name.
    EXPECT_EQ(components.GetAll().size(), 5U);
}

TEST_F(ComponentObjects, TellTheirClassAndRenameAsTheComponent) {
    Add(ViewNote::kClass, "Sheet");
    Add(ViewNote::kClass, "Other");
    const ComPtr<IOmDocComponent> sheet = Item(1);
    const Ref<ComponentListener> listener = Listen(*sheet);

    BSTR raw = nullptr;
    ASSERT_EQ(sheet->get_ClassID(&raw), S_OK);
    EXPECT_EQ(BstrToAnsi(UniqueBstr{raw}.get()), GuidToText(ViewNote::kClass));
    LPOLESTR progId = nullptr;
    const HRESULT lookUp = ::ProgIDFromCLSID(ViewNote::kClass, &progId);
    // The registry does not know the class, so the system's lookup fails, and get_ProgID must pass
    // on that same failure code.
    ASSERT_TRUE(FAILED(lookUp));  // the class is served by this process alone
    raw = nullptr;
    EXPECT_EQ(sheet->get_ProgID(&raw), lookUp);

    ASSERT_EQ(sheet->put_Name(MakeBstr("Plan").get()), S_OK);
    EXPECT_EQ(Name(*sheet), "Plan");
    // Contains and not an exact list, since the component may be told its name at other moments
    // too.
    EXPECT_THAT(ViewNote::toldNames, testing::Contains("Plan"));
    // The event carries the name before the change, because the new one can be read from the
    // component.
    EXPECT_THAT(listener->heard, testing::ElementsAre("rename Sheet"));
    EXPECT_TRUE(document.IsModified());

    // A second component of the class under one name could not be told apart.
    EXPECT_EQ(sheet->put_Name(MakeBstr("Other").get()), E_FAIL);
    EXPECT_EQ(Name(*sheet), "Plan");
    // The refused rename must not fire an event, so the count is still that of the first rename.
    EXPECT_EQ(listener->heard.size(), 1U);
}

TEST_F(ComponentObjects, AskAndTellTheirListeners) {
    Add(ViewNote::kClass, "Sheet");
    const ComPtr<IOmDocComponent> kept = Item(1);
    ComPtr<IOmDocComponent> other;
    // A second wrapper of the same component. The listener below is advised on kept, while the
    // requests are made through this one.
    ASSERT_EQ(GetOmDocComponent(components.GetAll()[0].get(), kOmModelVersion, other.Put()), S_OK);

    ComPtr<IDispatch> object;
    // With nobody listening, asking for an object is an error but telling a value is not.
    EXPECT_EQ(other->GetObject(MakeBstr("answer").get(), object.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    EXPECT_EQ(other->SetValue(MakeBstr("size").get(), Variant::FromInt(4)), S_OK);

    const Ref<ComponentListener> listener = Listen(*kept);
    listener->answer = m_document.As<IDispatch>();
    // Any wrapper of the component asks the listeners of the kept one.
    ASSERT_EQ(other->GetObject(MakeBstr("answer").get(), object.Put()), S_OK);
    EXPECT_EQ(object.Get(), listener->answer.Get());
    EXPECT_EQ(other->GetObject(MakeBstr("nothing").get(), object.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
    // The pointer still held the document from the request before, so this shows that a failed
    // request clears it.
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(other->SetValue(MakeBstr("size").get(), Variant::FromText("large")), S_OK);
    // The value 4 sent earlier is missing, because it was told before the listener was advised.
    EXPECT_THAT(listener->heard, testing::ElementsAre("get answer", "get nothing", "set size=large"));

    // The component fires through its kept wrapper too.
    ASSERT_EQ(ComPtr<IOmDocComponent>{kept}.As<IOmDocComponentEvents>()->OnEvent3(), S_OK);
    EXPECT_EQ(listener->heard.back(), "event3");

    {
        // While events are off, requests behave as if there were no listener, and the count stays
        // at four: two gets, one set and event3.
        const ScopedEventsOff off;
        EXPECT_EQ(other->GetObject(MakeBstr("answer").get(), object.Put()), IDE_OM_NO_OBJECT_FROM_HANDLER);
        EXPECT_EQ(other->SetValue(MakeBstr("size").get(), Variant::FromInt(1)), S_OK);
    }
    EXPECT_EQ(listener->heard.size(), 4U);
}

TEST_F(ComponentObjects, HearTheDocumentsSaveAndCloseAndTheirOwnRemoval) {
    Add(ViewNote::kClass, "Sheet");
    Add(ViewNote::kClass, "Other");
    const ComPtr<IOmDocComponent> kept = Item(1);
    const Ref<ComponentListener> listener = Listen(*kept);
    ComPtr<IOmPageSetup> setup;
    // Fetched before the removal, to see later that it loses its component along with the wrapper.
    ASSERT_EQ(kept->get_PageSetup(setup.Put()), S_OK);

    SaveCopy(document);
    EXPECT_THAT(listener->heard, testing::ElementsAre("save"));

    // Makes the listener call Delete a second time from inside the removal's own event.
    listener->deleteAgain = kept;
    ASSERT_EQ(kept->Delete(), S_OK);
    EXPECT_THAT(listener->heard, testing::ElementsAre("save", "delete"));
    EXPECT_EQ(listener->againAnswer, E_FAIL) << "deleted again while it is removed";
    // The nested refusal is bare: it returns E_FAIL but leaves no error object.
    EXPECT_FALSE(listener->againReported);
    // The component is closed once, despite the second Delete.
    EXPECT_EQ(ViewNote::closed, 1);
    EXPECT_EQ(components.GetAll().size(), 1U);
    long count = 0;
    ASSERT_EQ(m_components->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    BSTR raw = nullptr;
    // The wrapper outlives its component and answers E_UNEXPECTED, where the nested attempt during
    // the removal got E_FAIL.
    EXPECT_EQ(kept->get_Name(&raw), E_UNEXPECTED);
    EXPECT_EQ(kept->Delete(), E_UNEXPECTED);
    long orientation = 0;
    EXPECT_EQ(setup->get_Orientation(&orientation), E_UNEXPECTED);

    // Item 1 is now the component named Other, so a fresh listener is needed to hear the document
    // close.
    const Ref<ComponentListener> other = Listen(*Item(1));
    EXPECT_TRUE(document.OnCloseDocument());
    EXPECT_THAT(other->heard, testing::ElementsAre("close"));
}

TEST_F(ComponentObjects, KeepAPageSetupOfTheirOwnWhoseChangesUndo) {
    Add(ViewNote::kClass, "Sheet");
    const ComPtr<IOmDocComponent> kept = Item(1);
    ComPtr<IOmPageSetup> setup;
    ASSERT_EQ(kept->get_PageSetup(setup.Put()), S_OK);
    ComPtr<IOmPageSetup> again;
    ASSERT_EQ(kept->get_PageSetup(again.Put()), S_OK);
    // The page setup is kept like the component's own wrapper: asking twice gives one object.
    EXPECT_EQ(setup.Get(), again.Get());

    CPageLayout& layout = components.GetAll()[0]->GetDefaultPageLayout();
    EXPECT_EQ(layout.GetViewClass(), kViewClass);
    const bool landscape = layout.IsLandscape();
    // Writes the opposite of the current orientation, so the test does not depend on the default,
    // which may come from the environment.
    ASSERT_EQ(setup->put_Orientation(landscape ? 0 : 1), S_OK);
    EXPECT_NE(layout.IsLandscape(), landscape);
    // The component's layout is not the chart's, so this change cannot reach the chart's pages.
    EXPECT_EQ(&chart.GetPageLayout() == &layout, false);
    document.GetUndoManager().Undo();
    EXPECT_EQ(layout.IsLandscape(), landscape);

    ComPtr<IDispatch> parent;
    ASSERT_EQ(setup->get_Parent(parent.Put()), S_OK);
    ASSERT_TRUE(parent.As<IOmDocComponent>());
    EXPECT_EQ(Name(*parent.As<IOmDocComponent>()), "Sheet");

    ComPtr<IOmViews> views;
    ASSERT_EQ(kept->get_Views(views.Put()), S_OK);
    long count = -1;
    ASSERT_EQ(views->get_Count(&count), S_OK);  // no window shows it here
    EXPECT_EQ(count, 0);
    ASSERT_EQ(views->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(Name(*parent.As<IOmDocComponent>()), "Sheet");
    ASSERT_EQ(kept->Delete(), S_OK);
    // The views object stays valid as a COM object but notices that its component has gone.
    EXPECT_EQ(views->get_Count(&count), E_UNEXPECTED);
}

TEST_F(ComponentObjects, GatherInListsThatTellWrappersApartByTheirPointers) {
    CDocComponent& sheet = Add(ViewNote::kClass, "Sheet");
    Add(ViewNote::kClass, "Other");
    Add(HiddenNote::kClass, "Hidden");
    ComPtr<IOmItemList> list;
    ASSERT_EQ(m_document->CreateItemList(list.Put()), S_OK);
    ComPtr<IOmItemList> another;
    ASSERT_EQ(m_document->CreateItemList(another.Put()), S_OK);
    EXPECT_NE(list.Get(), another.Get());

    ComPtr<IOmDocComponent> made;
    ASSERT_EQ(GetOmDocComponent(&sheet, kOmModelVersion, made.Put()), S_OK);
    ComPtr<IOmDocComponent> hidden;
    ASSERT_EQ(GetOmDocComponent(components.GetAll()[2].get(), kOmModelVersion, hidden.Put()), S_OK);
    // The list is built from raw pointers, and the ComPtrs returned by Item may be released before
    // the loop runs. This works because the components themselves keep those wrappers; made and
    // hidden are held by the locals above.
    for (IOmDocComponent* item : {Item(1).Get(), made.Get(), Item(2).Get(), hidden.Get()})
        ASSERT_EQ(list->Add(item), S_OK);  // two wrappers of one component are two items
    EXPECT_EQ(list->Add(made.Get()), IDE_OM_ALREADY_IN_LIST);
    EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
    long count = 0;
    ASSERT_EQ(list->get_Count(&count), S_OK);
    EXPECT_EQ(count, 4);

    CGrovDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    ComPtr<IOmDocComponent> foreign;
    // Same class and same name but in another document, so the refusal has to rest on the document
    // the component belongs to.
    ASSERT_EQ(GetOmDocComponent(&other.GetComponents().Add(ViewNote::kClass, "Sheet"), kOmModelVersion, foreign.Put()),
              S_OK);
    EXPECT_EQ(list->Add(foreign.Get()), IDE_OM_OTHER_DOCUMENT);

    ComPtr<IUnknown> snapshot;
    // Taken while the list has four items. The removals that follow must not show in it, which is
    // checked near the end.
    ASSERT_EQ(list->get__NewEnum(snapshot.Put()), S_OK);
    ASSERT_EQ(list->Remove(made.Get()), S_OK);
    EXPECT_EQ(list->Remove(made.Get()), IDE_OM_NOT_IN_LIST);
    ComPtr<IDispatch> second;
    // With made gone the order is Sheet, Other, Hidden, so the second place now holds the kept
    // wrapper of Other.
    ASSERT_EQ(list->get_Item(Variant::FromInt(2), second.Put()), S_OK);
    EXPECT_EQ(second.Get(), ComPtr<IDispatch>{Item(2).As<IDispatch>()}.Get());
    EXPECT_EQ(list->get_Item(Variant::FromText("2"), second.Put()), IDE_OM_ITEM_NOT_FOUND);
    // Three items are left, so 4 is the first place past the end.
    EXPECT_EQ(list->get_Item(Variant::FromInt(4), second.Put()), IDE_OM_ITEM_NOT_FOUND);

    // Taking over another list passes over what it refuses or lacks.
    ASSERT_EQ(another->Add(made.Get()), S_OK);
    // another now holds made, which list lacks, and the kept wrapper of Sheet, which it already
    // has. Adding therefore brings three items to four, and removing both afterwards leaves two.
    ASSERT_EQ(another->Add(Item(1).Get()), S_OK);
    ASSERT_EQ(list->AddItems(another.Get()), S_OK);
    ASSERT_EQ(list->get_Count(&count), S_OK);
    EXPECT_EQ(count, 4);
    ASSERT_EQ(list->RemoveItems(another.Get()), S_OK);
    ASSERT_EQ(list->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list->AddItems(nullptr), S_OK);

    ASSERT_EQ(list->RemoveAll(), S_OK);
    ASSERT_EQ(list->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    std::vector<Variant> items(5);
    ULONG fetched = 0;
    snapshot.As<IEnumVARIANT>()->Next(5, items.data(), &fetched);
    // Five were asked for and the four items of the moment the enumerator was made came back,
    // although the list is empty by now.
    EXPECT_EQ(fetched, 4U);

    const ComPtr<IOmDocComponent> kept = Item(1);
    // Deletes through made, yet kept loses the component as well, since both wrappers stand for
    // the same one.
    ASSERT_EQ(made->Delete(), S_OK);
    EXPECT_EQ(list->Add(kept.Get()), E_FAIL);  // the kept wrapper of the removed component has lost it
}

class ScriptedComponent : public ComponentObjects {
protected:
    // The component has to exist before Item(1) can be exposed, and the object must be added under
    // its name before events are bound to that name.
    void AddScriptObjects(ScriptHost& host) {
        Add(ViewNote::kClass, "Sheet");
        host.AddObject("Doc", m_document.Get());
        host.AddObject("Comp", Item(1).Get());
        host.BindEvents("Comp");
    }
};

using VBScriptComponent = InVBScript<ScriptedComponent>;
using JScriptComponent = InJScript<ScriptedComponent>;

TEST_F(VBScriptComponent, AnswersItsOwnRequestsAndHearsItsRename) {
    // The handlers are loaded in a run of their own, so they are in place before the next script
    // triggers them.
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Comp_OnRename(PreviousName) : heard = heard & \"was \" & PreviousName & \";\" : End Sub\n"
                   "Sub Comp_OnSetValue(Name, Value) : heard = heard & Name & \"=\" & Value & \";\" : End Sub\n"
                   "Sub Comp_OnGetObject(Name, Object)\n"
                   "    If Name = \"doc\" Then Set Object = Doc\n"
                   "End Sub\n"))
        << m_host.DescribeError();
    // Without On Error Resume Next the failing GetObject would stop the script before the error
    // number could be read. It is switched on late, so that the lines before it still fail loudly.
    ASSERT_TRUE(
        m_host.Run("For Each c In Doc.Components : c.Name = \"Plan\" : Next\n"
                   "Doc.Components(1).SetValue \"size\", 3\n"
                   "Set found = Doc.Components.Item(1).GetObject(\"doc\")\n"
                   "unique = Doc.Components.GetUniqueName(\"Plan7\", Doc.Components(1).ClassID)\n"
                   "On Error Resume Next\n"
                   "Set missing = Comp.GetObject(\"other\")\n"
                   "missingNumber = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("heard"), "was Sheet;size=3;");
    EXPECT_EQ(m_host.EvaluateText("CStr(found Is Doc)"), "True");
    // The 7 of Plan7 is dropped, and the component named plain Plan counts as 0, so the next
    // number is 1.
    EXPECT_EQ(m_host.EvaluateText("unique"), "Plan1");
    // The handler ran but left Object unset for this name, which gives the same error as having no
    // handler.
    EXPECT_EQ(m_host.EvaluateText("missingNumber"), "80050603");
    EXPECT_EQ(m_host.EvaluateText("Comp.Parent.Components.Count & \" \" & TypeName(Comp.PageSetup.Parent)"),
              "1 IOmDocComponent");
    // Both items are wrappers of the one component. The second Add succeeds only because the page
    // setup's parent is a different wrapper from Comp; the same pointer would be refused as
    // already listed.
    ASSERT_TRUE(
        m_host.Run("Set list = Doc.CreateItemList()\n"
                   "list.Add Comp : list.Add Doc.Components(1).PageSetup.Parent\n"
                   "For Each c In list : names = names & c.Name & \";\" : Next\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("names"), "Plan;Plan;");
}

TEST_F(VBScriptComponent, ReplacesItsOwnHeadersAndFootersApartFromTheChartsInOneUndoStep) {
    const CPageHeaderFooter& own = components.GetAll()[0]->GetDefaultPageLayout().GetHeaderFooter();
    const CPageHeaderFooter& charts = chart.GetPageLayout().GetHeaderFooter();
    // Remembered so the test can check that the centre header is read correctly and is left alone
    // by the changes to its neighbours.
    const std::string centre = own.GetPlainText(PageBand::Header, BandPart::Center);
    ASSERT_TRUE(
        m_host.Run("Set setup = Comp.PageSetup\n"
                   "shown = setup.CenterHeader.Text\n"
                   "setup.LeftFooter.TextLF = \"Sheet\" & vbCrLf & \"two\"\n"
                   "setup.RightHeader.Text = \"Top\"\n"
                   "read = setup.LeftFooter.Text & \"|\" & setup.RightHeader.TextRange(2, 0).Text & \"|\" & "
                   "setup.LeftFooter.Paragraphs.Count\n"
                   "same = setup.LeftFooter.Parent Is setup\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("shown"), centre);
    // Text shows the paragraph break as a space, while the stored text has a single carriage
    // return for the vbCrLf. TextRange(2, 0) starts at the second character and runs to the end,
    // so Top gives op.
    EXPECT_EQ(m_host.EvaluateText("read & \"|\" & same"), "Sheet two|op|2|True");
    EXPECT_EQ(own.GetPlainText(PageBand::Footer, BandPart::Left), "Sheet\rtwo");
    // The chart's own page layout must stay empty in the bands that the script filled for the
    // component.
    EXPECT_EQ(charts.GetPlainText(PageBand::Footer, BandPart::Left), "");
    EXPECT_EQ(charts.GetPlainText(PageBand::Header, BandPart::Right), "");
    EXPECT_EQ(own.GetPlainText(PageBand::Header, BandPart::Center), centre);
    // Each assignment was a step of its own, so the later one is undone first and the left footer
    // is still there afterwards.
    document.GetUndoManager().Undo();  // the right header
    EXPECT_EQ(own.GetPlainText(PageBand::Header, BandPart::Right), "");
    EXPECT_EQ(own.GetPlainText(PageBand::Footer, BandPart::Left), "Sheet\rtwo");
    document.GetUndoManager().Undo();
    EXPECT_EQ(own.GetPlainText(PageBand::Footer, BandPart::Left), "");
}

TEST_F(JScriptComponent, HearsItsRenameAndItsValues) {
    // The double colon is JScript's way of attaching a function to an event of a named object, so
    // the functions must be in a script of their own that runs before the events fire.
    ASSERT_TRUE(
        m_host.Run("var heard = '';\n"
                   "function Comp::OnRename(previous) { heard += 'was ' + previous + ';'; }\n"
                   "function Comp::OnSetValue(name, value) { heard += name + '=' + value + ';'; }\n"))
        << m_host.DescribeError();
    // JScript reports the error number as a negative signed value. The shift by zero makes it
    // unsigned, so the hexadecimal text reads 80050603 and not a minus sign with other digits.
    ASSERT_TRUE(
        m_host.Run("var all = new Enumerator(Doc.Components);\n"
                   "var c = all.item(); c.Name = 'Plan';\n"
                   "Doc.Components.Item(1).SetValue('size', 'large');\n"
                   "var missing = '';\n"
                   "try { Comp.GetObject('doc'); } catch (e) { missing = (e.number >>> 0).toString(16); }\n"))
        << m_host.DescribeError();
    EXPECT_EQ(m_host.EvaluateText("heard"), "was Sheet;size=large;");
    // No handler for GetObject was defined here, and the request fails with the same code as when
    // a handler supplies nothing.
    EXPECT_EQ(m_host.EvaluateText("missing"), "80050603");
    EXPECT_EQ(m_host.EvaluateText("Doc.Components.Item(1).Name"), "Plan");
}

}  // namespace
}  // namespace ledgrove::test
