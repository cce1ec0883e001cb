// Document components: their names, their storages, and what happens when their class is missing.
#include "core/document/components/doc_components.h"
#include "core/model/embedded/ole_object.h"
#include "file_helpers.h"
#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "support/core/stub_component.h"
#include "support/core/test_server.h"

namespace ledgrove {
namespace {

using testing::Contains;
using testing::Not;

/// Stores a text, and keeps its stream open as real components do.
class Memo final : public test::StubComponent<> {
public:
    static constexpr CLSID kClass{0x51A7C400, 2, 2, {}};
    // Shared by all instances, so a test can also make components fail that do not exist yet.
    static inline HRESULT s_result = S_OK;

    // The cast is unchecked: the component must be of this class.
    static Memo& Of(const CDocComponent& component) { return static_cast<Memo&>(*component.GetComponentObject()); }

    STDMETHODIMP SetName(LPCOLESTR given) override { return name = ToAnsi(given), S_OK; }
    STDMETHODIMP OnDocumentLoaded() override { return toldOfLoad = true, S_OK; }

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }
    // In COM, S_OK means dirty here, so a memo reports itself as changed at every question.
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP InitNew(IStorage*) override { return s_result; }
    STDMETHODIMP Load(IStorage* storage) override {
        // Opens and keeps the stream that the text is then read from. The text is read even when a
        // failure is to be reported.
        SaveCompleted(storage);
        text = AsText(ReadStream(*m_stream));
        return s_result;
    }
    STDMETHODIMP Save(IStorage* storage, BOOL) override {
        // Writes first and reports second, so a failing save has already left data in the storage.
        return WriteStream(*storage, "Text", AsBytes(text)), s_result;
    }
    STDMETHODIMP SaveCompleted(IStorage* storage) override {
        // A null storage means that the memo stays with the stream it has. Otherwise it moves to
        // the one in the given storage.
        if (storage)
            m_stream = OpenStream(*storage, "Text");
        return S_OK;
    }

    std::string name;
    std::string text;
    bool toldOfLoad = false;

private:
    ComPtr<IStream> m_stream;
};

class Components : public DocumentFixture {
protected:
    Components() {
        // The value is static and would carry a failure set by an earlier test into this one.
        Memo::s_result = S_OK;
        Install();
    }
    void Install() {
        // Replaces any registration still held, so it also serves to bring the class back after a
        // test has dropped it.
        registration.emplace(Memo::kClass, [] { return ComPtr<IUnknown>{MakeRef<Memo>()->GetUnknown()}; });
    }
    static const Memo& Find(CGrovDoc& in, std::string_view name) {
        // The component must exist, as the result of the search is dereferenced.
        return Memo::Of(*in.GetComponents().Find(Memo::kClass, name));
    }

    // Optional, so that a test can take the class away while documents exist.
    std::optional<ScopedComClass> registration;
    CDocComponents& components = document.GetComponents();
};

TEST_F(Components, ComeBackUnderTheirNamesAndNeverReuseANumber) {
    for (const char* name : {"A", "B", "C"})
        Memo::Of(components.Add(Memo::kClass, name)).text = std::string{"text "} + name;
    SaveCopy(document);
    // Cleared before each edit, so that removal and renaming must each mark the document by
    // themselves.
    document.SetModifiedFlag(false);
    components.Remove(Memo::kClass, "A");
    EXPECT_TRUE(document.IsModified());
    document.SetModifiedFlag(false);
    components.Rename(Memo::kClass, "B", "D");
    EXPECT_TRUE(document.IsModified());
    EXPECT_THROW(components.Rename(Memo::kClass, "D", "C"), COleException);
    EXPECT_THROW(components.Add(Memo::kClass, "C"), COleException);

    const auto reopened = SaveAndReopen(document);
    EXPECT_FALSE(reopened->IsReadOnly());
    EXPECT_THAT(ElementNames(*Peek(reopened->GetPathName())), Not(Contains("DocComponent0")));
    const Memo& renamed = Find(*reopened, "D");
    EXPECT_EQ(std::tie(renamed.name, renamed.text, renamed.toldOfLoad), std::make_tuple("D", "text B", true));
    // A, B and C took the numbers 0 to 2. Number 0 is free again after the removal, yet the new
    // component gets 3.
    EXPECT_EQ(reopened->GetComponents().Add(Memo::kClass, "E").GetStorageName(), "DocComponent3");
}

TEST_F(Components, UniqueNamesCountOnFromTheHighestNumber) {
    for (const char* name : {"Plan", "Plan3", "Plan12x"})
        components.Add(Memo::kClass, name);
    // Plan3 holds the highest number. Plan12x does not count, because its digits are not at the
    // end.
    EXPECT_EQ(components.MakeUniqueName("Plan", Memo::kClass), "Plan4");
    // Digits at the end of the wanted name are cut off before counting, so 77 has no influence.
    EXPECT_EQ(components.MakeUniqueName("Plan77", Memo::kClass), "Plan4");
    // Names need to be unique only within one class, and this class has no components.
    EXPECT_EQ(components.MakeUniqueName("Plan", Swatch::kClass), "Plan1");
    // Nothing but digits leaves an empty stem, to which the first number is added.
    EXPECT_EQ(components.MakeUniqueName("12", Memo::kClass), "1");
}

TEST_F(Components, OneThatCannotBeLoadedMakesTheDocumentReadOnlyAndKeepsItsData) {
    Memo::Of(components.Add(Memo::kClass, "A")).text = "precious";
    const std::string path = SaveCopy(document);
    Memo::s_result = E_FAIL;
    EXPECT_TRUE(OpenDocument(path)->IsReadOnly());
    Memo::s_result = S_OK;

    // Now the class itself is missing, where before it was there but failed to load.
    registration.reset();
    const auto withoutClass = OpenDocument(path);
    EXPECT_TRUE(withoutClass->IsReadOnly());
    Install();
    // This document was opened without the class, so no memo ever held the text. It can only have
    // come through the save as stored data.
    EXPECT_EQ(Find(*SaveAndReopen(*withoutClass, "again.gro"), "A").text, "precious");
}

TEST_F(Components, AFailingOneEndsItsCreationOrTheSave) {
    Memo::Of(components.Add(Memo::kClass, "A")).text = "kept";
    Memo::s_result = E_FAIL;
    EXPECT_THROW(components.Add(Memo::kClass, "B"), COleException);
    // The failed creation of B must take its storage away again.
    EXPECT_THAT(ElementNames(*document.GetRootStorage()), testing::ElementsAre("DocComponent0"));
    EXPECT_FALSE(document.OnSaveDocument(test::TempPath("plan.gro")));
    // A failed save leaves neither a target file nor a partial one.
    EXPECT_THAT(test::ListFolder(), testing::IsEmpty());
    Memo::s_result = S_OK;
    EXPECT_EQ(Find(*SaveAndReopen(document), "A").text, "kept");
}

TEST_F(Components, AnImporterFillsAStorageAndThenLoadsIt) {
    // The storage is filled before any memo reads it; the load that follows turns it into a
    // component.
    WriteStream(*components.AddStorage(Memo::kClass, "A").GetStorage(), "Text", AsBytes("imported"));
    EXPECT_TRUE(components.Load(*document.GetRootStorage()));
    EXPECT_EQ(Find(document, "A").text, "imported");
}

TEST_F(Components, TheListInterfaceAnswersWithResultsAndOutlivesItsDocument) {
    // Held by pointer, so that the document can end before its list does.
    auto other = std::make_unique<CGrovDoc>();
    other->OnNewDocument();
    const ComPtr<IDocComponentList> list = other->GetComponents().GetListInterface();
    ComPtr<IDocComponent> added;
    ComPtr<IDocComponent> found;
    ASSERT_EQ(list->AddComponent(Memo::kClass, L"A", added.Put()), S_OK);
    EXPECT_EQ(list->RenameComponent(Memo::kClass, L"A", L"B"), S_OK);
    EXPECT_EQ(list->GetComponent(Memo::kClass, L"B", found.Put()), S_OK);
    // Renaming keeps the object: the new name leads to the same component.
    EXPECT_EQ(found, added);
    EXPECT_EQ(list->GetComponent(Memo::kClass, nullptr, found.Put()), E_POINTER);
    BSTR name = nullptr;
    // Indexes start at 0, so 1 is already past the only component.
    EXPECT_EQ(list->GetComponentName(Memo::kClass, 1, &name), E_FAIL);
    EXPECT_EQ(list->RemoveComponent(Memo::kClass, L"A"), E_FAIL);
    LONG count = 0;
    EXPECT_EQ(list->GetComponentCount(Memo::kClass, &count), S_OK);
    EXPECT_EQ(count, 1);
    other.reset();
    // The list is still a valid object, but has to answer with a failure once its document is
    // gone.
    EXPECT_TRUE(FAILED(list->GetComponentCount(Memo::kClass, &count)));
}

TEST_F(Components, OleObjectsKeepTheirDataThroughSeveralSaves) {
    // Has to stay registered to the end, because each reopened document creates the object anew.
    const ScopedComClass server = Swatch::Register();
    COleObject& object = AddSwatch(chart, {1000, 1000, 3000, 2000});
    Swatch::Of(object).Edit(RGB(1, 2, 3), {2540, 1270});
    SaveCopy(document);
    // The second save needs a file name of its own, as the first reopened document lives until the
    // end of this statement.
    const auto twice = SaveAndReopen(*SaveAndReopen(document), "again.gro");
    EXPECT_EQ(Swatch::Of(dynamic_cast<COleObject&>(*twice->FindObjectById(object.GetId()))).color, RGB(1, 2, 3));
}

}  // namespace
}  // namespace ledgrove
