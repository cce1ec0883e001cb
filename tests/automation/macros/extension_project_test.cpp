// Extension projects kept in files of their own: made, listed by path, loaded (told so), heard beside every document,
// saved and unloaded (told so), and kept whole after files that are no project, damaged or read-only.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_object.h"
#include "core/model/events/events.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "resources/macros_ids.h"
#include "support/core/recording_ports.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

// Writes extension projects into compound files, has the host's list load, save and unload them,
// and checks what their procedures heard. WriteFile makes a file without the list; after that a
// test goes through the list and its entries. Load notices are read back through Heard, unload
// notices and events through the journal, and failures through the messages recorded by the
// scripted user.
class ExtensionProjectTest : public MacroTest {
protected:
    // This is the host's own list, so a project loaded through it hears the events of the
    // fixture's document.
    CExtensionProjectList& list = host.GetExtensionFiles();
    ScriptedUser user;

    /// An extension file whose "ThisExtension" module has the text, and whose "ThisApplication" has `other`.
    static std::string WriteFile(std::string_view name, std::string extensionCode, std::string other = {}) {
        const std::string path = test::TempPath(name);
        CMacroProject project{MacroProjectKind::Extension, "ExtensionProject"};
        project.EnsureModule("ThisApplication");
        project.SetModuleText("ThisApplication", std::move(other));
        project.EnsureModule("ThisExtension");
        project.SetModuleText("ThisExtension", std::move(extensionCode));
        const ComPtr<IStorage> file = CreateStorageFile(path);
        const ComPtr<IStorage> apc = CreateSubStorage(*file, kExtensionProjectStorage);
        project.Save(*apc);
        // The inner storage is committed before the file. In transacted storage a commit reaches
        // just the parent, so the opposite order would leave the project out of the file.
        EXPECT_EQ(apc->Commit(STGC_DEFAULT), S_OK);
        EXPECT_EQ(file->Commit(STGC_DEFAULT), S_OK);
        return path;
    }

    /// What the module's function `Heard` answers, as text.
    static std::string Heard(CExtensionProject& project) {
        // A failed call gives "(failed)", which keeps it apart from a function that ran and
        // returned empty text.
        const std::optional<Variant> value = project.GetProject()->Call("ThisExtension", "Heard");
        return value ? value->ToText() : "(failed)";
    }

    std::vector<ResourceId> MessageIds() const {
        std::vector<ResourceId> ids;
        for (const UserMessage& message : user.messages)
            ids.push_back(message.id);
        return ids;
    }
};

// The variable lives as long as the loaded module and OnLoad appends to it, so a second notice
// would show as "load IOmEventRelayload IOmEventRelay". The unload is logged in the journal
// instead, since the variable cannot be read once the project is gone.
constexpr std::string_view kCountingCode =
    "Dim told\n"
    "Sub ThisExtension_OnLoad()\n  told = told & \"load \" & TypeName(ThisExtension)\nEnd Sub\n"
    "Sub ThisExtension_OnUnload()\n  Journal.Add \"unload\"\nEnd Sub\n"
    "Function Heard()\n  Heard = told\nEnd Function\n";
constexpr std::string_view kMoveCode =
    "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"moved \" & AnyShape.Name\nEnd Sub\n";

TEST_F(ExtensionProjectTest, ALoadedProjectIsToldHearsEveryDocumentAndIsToldOfItsUnloadAfterItWasSaved) {
    const std::string path = WriteFile("Counting.gvx", std::string{kCountingCode}, std::string{kMoveCode});
    // The first flag is the load mode that the entry keeps, the second asks for the project to be
    // loaded now.
    ASSERT_TRUE(list.AddProject(path, true, true));
    ASSERT_EQ(list.GetCount(), 1u);
    CExtensionProject& project = list.GetAt(0);
    ASSERT_TRUE(project.IsLoaded());
    EXPECT_FALSE(project.IsReadOnly());
    EXPECT_EQ(project.GetProject()->GetName(), "ExtensionProject");
    EXPECT_EQ(Heard(project), "load IOmEventRelay") << "ThisExtension is the relay, and told of the load once";

    // Beside the document's own code, with no consent asked: the person installed it.
    allow = false;
    // The journal becomes known after the load, so OnLoad cannot write to it; what OnLoad did is
    // read through Heard.
    project.GetProject()->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    CShape& shape = AddShapeAt(0);
    shape.SetName("Box");
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "moved Box");
    EXPECT_EQ(asked, 0);

    // Its code changed, as the macro editor changes it: the unload saves it into the file first.
    project.GetProject()->SetModuleText("ThisApplication", "' kept\n");
    log->entries.clear();
    EXPECT_EQ(project.Unload(), S_OK);
    EXPECT_EQ(Logged(), "unload");
    EXPECT_FALSE(project.IsLoaded());
    EXPECT_FALSE(project.GetProject());
    EXPECT_EQ(project.Unload(), S_OK) << "nothing to do";
    log->entries.clear();
    // With no procedure left to cancel it, the move is still permitted.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "") << "an unloaded project hears nothing";

    ASSERT_EQ(project.Load(), S_OK);
    // The changed text comes from the file, which shows that the unload wrote it. Heard then
    // reports a single load, because the variable started afresh with the reloaded module.
    EXPECT_EQ(project.GetProject()->FindModule("ThisApplication")->text, "' kept\n");
    EXPECT_EQ(Heard(project), "load IOmEventRelay");
    EXPECT_EQ(project.Load(), S_OK) << "loaded already: nothing more";
    EXPECT_EQ(Heard(project), "load IOmEventRelay");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(ExtensionProjectTest, TheListIsKeyedByPathWithoutRegardToCaseAndCreatingReplacesAFile) {
    const std::string path = test::TempPath("Made.gvx");
    // Leaves a stream behind that a replaced file must no longer have. The storage is a temporary,
    // released at the end of the statement, so the file is closed before CreateProject opens it.
    WriteStream(*CreateStorageFile(path), "Old", AsBytes("old"));
    ASSERT_TRUE(list.CreateProject(path));
    CExtensionProject& made = list.GetAt(0);
    ASSERT_TRUE(made.IsLoaded()) << "a new project is open at once";
    EXPECT_TRUE(made.GetLoadMode()) << "a project that the person made is theirs";
    std::vector<std::string> modules;
    for (const MacroModule& module : made.GetProject()->GetModules())
        modules.push_back(module.name);
    EXPECT_EQ(modules, (std::vector<std::string>{"ThisApplication", "ThisExtension"}));

    std::string upper = path;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Both ways of adding refuse a path that differs just in case from a listed one, and the
    // existing entry stays as it was.
    EXPECT_FALSE(list.CreateProject(upper));
    EXPECT_FALSE(list.AddProject(upper, false, true));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.Find(upper), &made);

    made.GetProject()->SetModuleText("ThisExtension", "Sub ThisExtension_OnUnload()\nEnd Sub\n");
    // Removing unloads the project and thereby saves the changed module, as the text read back
    // below shows. The reference to the entry must not be used after this.
    ASSERT_EQ(list.RemoveProject(made), S_OK);
    EXPECT_EQ(list.GetCount(), 0u);
    // The file is an extension project now, with the saved code, and nothing of what was there before.
    EXPECT_FALSE(ReadStream(*OpenStorageFile(path, kStorageRead), "Old"));
    // Load mode off but loaded now: the two flags are independent, so the project is available
    // although GetLoadMode answers false.
    ASSERT_TRUE(list.AddProject(path, false, true));
    EXPECT_FALSE(list.GetAt(0).GetLoadMode());
    EXPECT_EQ(list.GetAt(0).GetProject()->FindModule("ThisExtension")->text, "Sub ThisExtension_OnUnload()\nEnd Sub\n");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(ExtensionProjectTest, FilesThatAreNoProjectStayListedUnloadedAndOnlyRealFailuresAreShown) {
    // A compound file without a project: refused without a word.
    const std::string plain = test::TempPath("Plain.gvx");
    WriteStream(*CreateStorageFile(plain), "Data", AsBytes("x"));
    // False means that the project was not loaded; the entry is added all the same and can be
    // asked to load again.
    EXPECT_FALSE(list.AddProject(plain, true, true));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_FALSE(list.GetAt(0).IsLoaded());
    EXPECT_EQ(list.GetAt(0).Load(), kNotAnExtensionProject);
    EXPECT_TRUE(user.messages.empty());

    // No file, and a damaged project: the person is told, naming the file.
    const std::string missing = test::TempPath("Missing.gvx");
    EXPECT_FALSE(list.AddProject(missing, true, true));
    const std::string damaged = test::TempPath("Damaged.gvx");
    {
        // Both storages that a project is looked up in exist, so the failure has to come from the
        // content of the Project stream. The commits go from the innermost storage outwards, and
        // the block releases the file before the list opens it.
        const ComPtr<IStorage> file = CreateStorageFile(damaged);
        const ComPtr<IStorage> apc = CreateSubStorage(*file, kExtensionProjectStorage);
        const ComPtr<IStorage> inner = CreateSubStorage(*apc, kMacroHostStorage);
        WriteStream(*inner, "Project", AsBytes("Ledgrove macro project 1\r\nModule=A\r\n"));
        ASSERT_EQ(inner->Commit(STGC_DEFAULT), S_OK);
        ASSERT_EQ(apc->Commit(STGC_DEFAULT), S_OK);
        ASSERT_EQ(file->Commit(STGC_DEFAULT), S_OK);
    }
    EXPECT_FALSE(list.AddProject(damaged, true, true));
    // Two messages for three files: the plain compound file added none.
    EXPECT_EQ(MessageIds(), (std::vector<ResourceId>{IDS_EXTENSION_LOAD_FAILED, IDS_EXTENSION_LOAD_FAILED}));
    EXPECT_NE(user.messages[1].text.find("Damaged.gvx"), std::string::npos);
    EXPECT_EQ(list.GetCount(), 3u) << "a project that failed to load stays listed";
    // Index 2 is the damaged project, after the plain file at 0 and the missing one at 1.
    EXPECT_FALSE(list.GetAt(2).IsLoaded());
    EXPECT_FALSE(list.CreateProject(test::TempPath("no folder\\New.gvx")));
    EXPECT_EQ(user.messages.back().id, static_cast<ResourceId>(IDS_EXTENSION_CREATE_FAILED));
    EXPECT_EQ(list.GetCount(), 3u) << "a project that could not be made is not listed";

    // Listed without loading: nothing is read.
    EXPECT_TRUE(list.AddProject(test::TempPath("Later.gvx"), false, false));
    EXPECT_EQ(list.GetCount(), 4u);
}

TEST_F(ExtensionProjectTest, AFileThatCannotBeWrittenIsLoadedForReadingAndUnloadsWithoutSaving) {
    const std::string path = WriteFile("Shared.gvx", std::string{kCountingCode});
    // Another program reads it and lets no one write it.
    KernelHandle reader{::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    // CreateFile reports failure with INVALID_HANDLE_VALUE and not with null.
    ASSERT_NE(reader.get(), INVALID_HANDLE_VALUE);
    ASSERT_TRUE(list.AddProject(path, true, true));
    CExtensionProject& project = list.GetAt(0);
    EXPECT_TRUE(project.IsReadOnly());
    EXPECT_EQ(Heard(project), "load IOmEventRelay");
    // The change stays in memory. The removal still runs the unload procedure and succeeds,
    // although the text cannot be kept.
    project.GetProject()->SetModuleText("ThisApplication", "' lost\n");
    project.GetProject()->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    EXPECT_EQ(list.RemoveProject(project), S_OK);
    EXPECT_EQ(Logged(), "unload");
    EXPECT_EQ(list.GetCount(), 0u);
    // Lets go of the file so that it can be opened again; the empty module text below is what
    // WriteFile stored.
    reader.reset();
    ASSERT_TRUE(list.AddProject(path, true, true));
    EXPECT_EQ(list.GetAt(0).GetProject()->FindModule("ThisApplication")->text, "");
}

TEST_F(ExtensionProjectTest, AnUnloadProcedureThatRemovesItsOwnProjectIsSafe) {
    // The test's object removes the project from inside its unload procedure.
    class Remover final : public ComObject<IDispatch> {
    public:
        explicit Remover(CExtensionProjectList& list) : m_list{list} {}
        STDMETHODIMP GetTypeInfoCount(UINT* count) override { return (*count = 0, S_OK); }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        // Any name resolves to the same id and Invoke ignores it, so Host.Go ends up in the
        // removal below.
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override { return (*ids = 1, S_OK); }
        STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            // With the list already empty there is nothing to remove, and GetAt(0) is not reached.
            return m_list.GetCount() ? m_list.RemoveProject(m_list.GetAt(0)) : S_OK;
        }

    private:
        CExtensionProjectList& m_list;
    };
    const std::string path = WriteFile("Self.gvx", "Sub ThisExtension_OnUnload()\n  Host.Go\nEnd Sub\n");
    ASSERT_TRUE(list.AddProject(path, true, true));
    list.GetAt(0).GetProject()->AddGlobalObject("Host", MakeRef<Remover>(list));
    // Unload runs OnUnload, whose Host.Go calls RemoveProject for the entry whose Unload is still
    // in progress. The outer call must still return S_OK, with the entry gone from the list and no
    // project left at the host.
    EXPECT_EQ(list.GetAt(0).Unload(), S_OK);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(host.GetExtensionProjects().empty());
}

TEST_F(ExtensionProjectTest, AnExtensionsDocumentProcedureThatCancelsTheSaveKeepsTheFileUnwritten) {
    // The extension's own module is left empty; the document procedures go into ThisApplication.
    const std::string path = WriteFile("Guard.gvx", {},
                                       "Sub AnyDocument_OnSave(cancel)\n  cancel = True\nEnd Sub\n"
                                       "Sub AnyDocument_OnSaveFinished()\n  Journal.Add \"finished\"\nEnd Sub\n");
    ASSERT_TRUE(list.AddProject(path, true, true));
    list.GetAt(0).GetProject()->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    const std::string saved = test::TempPath("Guarded.gro");
    // The procedure sets cancel to True, so the save answers false before a file exists.
    EXPECT_FALSE(document.OnSaveDocument(saved, SaveName::Keep));
    EXPECT_EQ(::GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing is written";
    EXPECT_EQ(Logged(), "") << "and no save-finished follows";
}

TEST_F(ExtensionProjectTest, ItsApplicationModuleHearsTheApplicationsOwnEvents) {
    SetOmApplicationMaker(MakeOmApplication);
    const std::string path = WriteFile("Listener.gvx", {},
                                       "Sub ThisApplication_OnUserEvent(name, value)\n"
                                       "  Journal.Add name & \"=\" & value\nEnd Sub\n");
    ASSERT_TRUE(list.AddProject(path, true, true));
    list.GetAt(0).GetProject()->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    static_cast<void>(list.GetAt(0).GetProject()->HasProcedure("ThisApplication", {}));
    ComPtr<IDispatch> application;
    ASSERT_EQ(GetOmApplication(application.Put(), kOmModelVersion), S_OK);
    Variant value = Variant::FromInt(7);
    // The temporary variant owns the name's string and lives until the end of the full expression,
    // so the string is valid throughout the call.
    ASSERT_EQ(application.As<IOmApplication>()->UserEvent(Variant::FromText("Ping").bstrVal, value), S_OK);
    EXPECT_EQ(Logged(), "Ping=7");
    // The project is removed while the application maker is still set, so its unload comes before
    // the maker is cleared.
    EXPECT_EQ(list.RemoveProject(list.GetAt(0)), S_OK);
    SetOmApplicationMaker(nullptr);
}

}  // namespace
}  // namespace ledgrove
