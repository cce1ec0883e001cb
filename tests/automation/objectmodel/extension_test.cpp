// The extensions collection and an extension's wrapper, over the macro host's list of extension files: added, made,
// found by position, enumerated, loaded, unloaded and removed, from C++ and from both engines.
#include <gtest/gtest.h>

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_extension.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/ports/port.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "support/automation/extension_files.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/recording_ports.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Drives the extensions collection and the wrappers it hands out over a CMacroHost, whose list of
// extension files they read and change. The fixture installs the wrapper port and the macro port
// before it asks for the collection, so calls on `extensions` end in `host`, and tests look into
// `host` where the interfaces do not show enough. The tests in C++ call the interfaces directly;
// ScriptedExtensions offers the same collection, with two projects in it, to VBScript and JScript.
class ExtensionsTest : public testing::Test {
protected:
    ExtensionsTest() { EXPECT_EQ(GetOmExtensions(kOmModelVersion, extensions.Put()), S_OK); }

    /// The wrapper of the project at the position from 1.
    ComPtr<IOmExtension> Item(long position) {
        ComPtr<IOmExtension> item;
        Variant index = Variant::FromInt(position);
        EXPECT_EQ(extensions->get_Item(index, item.Put()), S_OK);
        return item;
    }

    // Takes over the string and frees it, so a caller must not use the BSTR again until another
    // call has filled it.
    static std::string Text(const BSTR text) {
        std::string value = BstrToAnsi(text);
        ::SysFreeString(text);
        return value;
    }

    // The order of these members matters: each port object comes before the ScopedPort that
    // installs it, and the collection comes last. Destruction runs backwards, so the collection is
    // released first and each port is uninstalled before its object goes.
    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> wrapperPort{wrappers};
    CMacroHost host;
    ScopedPort<MacroPort> macroPort{host};
    // Keeps the messages meant for the user, so that a test can tell that a failure was silent.
    ScriptedUser user;
    ComPtr<IOmExtensions> extensions;
};

TEST_F(ExtensionsTest, CreateAddsALoadedProjectThatItemAndTheEnumeratorHandOutAndRemoveEndsEveryWrapper) {
    const std::string path = TempPath("Tools.gvx");
    ComPtr<IOmExtension> made;
    ASSERT_EQ(extensions->Create(Variant::FromText(path).bstrVal, made.Put()), S_OK);
    long count = 0;
    EXPECT_EQ(extensions->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    BSTR text = nullptr;
    ASSERT_EQ(made->get_FullName(&text), S_OK);
    EXPECT_EQ(Text(text), path);
    ASSERT_EQ(made->get_Path(&text), S_OK);
    // The path is the folder without its closing backslash.
    EXPECT_EQ(Text(text), path.substr(0, path.rfind('\\')));
    VARIANT_BOOL flag = VARIANT_FALSE;
    EXPECT_EQ(made->get_IsLoaded(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);

    // Each call makes a wrapper of its own, of the same project.
    const ComPtr<IOmExtension> item = Item(1);
    ASSERT_TRUE(item);
    EXPECT_NE(item.Get(), made.Get());
    // The wrappers differ, so sameness is checked on the owner, the project behind them.
    void* first = nullptr;
    void* second = nullptr;
    item.As<IOmLink>()->GetOwner(&first);
    made.As<IOmLink>()->GetOwner(&second);
    EXPECT_EQ(first, second);

    // The project's macro object: its scopes while it is loaded, an object whose owner is gone while it is not.
    ComPtr<IOmVbaProject> project;
    ASSERT_EQ(made->get_VBProject(project.Put()), S_OK);
    ComPtr<IDispatch> scope;
    EXPECT_EQ(project->get_AnyShape(scope.Put()), S_OK);
    EXPECT_TRUE(scope);
    EXPECT_EQ(made->Unload(), S_OK);
    EXPECT_EQ(made->get_IsLoaded(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(made->Unload(), S_OK) << "not loaded: nothing to do";
    // Asking for the macro object still succeeds after the unload; it is the object's members that
    // then fail.
    ASSERT_EQ(made->get_VBProject(project.Put()), S_OK);
    EXPECT_EQ(project->get_AnyShape(scope.Put()), E_UNEXPECTED);
    EXPECT_EQ(made->Load(), S_OK);
    // Loading a loaded project succeeds and changes nothing, as unloading an unloaded one does.
    EXPECT_EQ(made->Load(), S_OK);
    EXPECT_EQ(made->get_IsLoaded(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);

    ComPtr<IOmExtensions> parent;
    ASSERT_EQ(made->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(parent->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);

    // Removing through one wrapper ends the other as well: `item` was not asked to do anything,
    // yet its calls fail from here on, and a second Remove fails like any other member.
    EXPECT_EQ(made->Remove(), S_OK);
    EXPECT_EQ(extensions->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(made->get_FullName(&text), E_UNEXPECTED);
    EXPECT_EQ(item->get_IsLoaded(&flag), E_UNEXPECTED);
    EXPECT_EQ(item->Load(), E_UNEXPECTED);
    EXPECT_EQ(made->put_LoadMode(VARIANT_TRUE), E_UNEXPECTED);
    EXPECT_EQ(made->Remove(), E_UNEXPECTED);
}

TEST_F(ExtensionsTest, AddRefusesAListedPathInAnyCaseAndAFailedLoadStillLists) {
    const std::string path = TempPath("Listed.gvx");
    ComPtr<IOmExtension> made;
    ASSERT_EQ(extensions->Create(Variant::FromText(path).bstrVal, made.Put()), S_OK);
    // The cast to unsigned char is needed because std::toupper is undefined for the negative
    // values that a plain char can have.
    std::string upper = path;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ComPtr<IOmExtension> again;
    EXPECT_EQ(extensions->Add(Variant::FromText(upper).bstrVal, VARIANT_TRUE, VARIANT_TRUE, again.Put()), E_FAIL);
    EXPECT_EQ(extensions->Create(Variant::FromText(upper).bstrVal, again.Put()), E_FAIL);
    // Both refusals leave the output empty, so a caller cannot mistake the listed project for a
    // new one.
    EXPECT_FALSE(again);

    // A compound file without a project fails to load without a word, and is listed all the same.
    const std::string plain = TempPath("Plain.gvx");
    WriteStream(*CreateStorageFile(plain), "Data", AsBytes("x"));
    // The third argument asks for loading and the second is the mode to keep. The load fails and
    // so does the call, but the entry stays: Listed.gvx and Plain.gvx make the count of 2 below.
    EXPECT_EQ(extensions->Add(Variant::FromText(plain).bstrVal, VARIANT_FALSE, VARIANT_TRUE, again.Put()), E_FAIL);
    long count = 0;
    EXPECT_EQ(extensions->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    const ComPtr<IOmExtension> listed = Item(2);
    // Add turned the failed load into E_FAIL, while Load on the wrapper passes on the loading's
    // own code.
    EXPECT_EQ(listed->Load(), static_cast<HRESULT>(0x80040551));
    EXPECT_FALSE(TakesErrorInfo()) << "the loading's code alone";
    EXPECT_TRUE(user.messages.empty());

    // Listed without loading, with the flag kept as given; the flag can be changed.
    ASSERT_EQ(extensions->Add(Variant::FromText(TempPath("Later.gvx")).bstrVal, 7, VARIANT_FALSE, again.Put()), S_OK);
    VARIANT_BOOL flag = VARIANT_FALSE;
    EXPECT_EQ(again->get_LoadMode(&flag), S_OK);
    // The 7 given to Add comes back as VARIANT_TRUE, which is -1: the mode is answered as a proper
    // Boolean.
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(again->put_LoadMode(VARIANT_FALSE), S_OK);
    EXPECT_EQ(again->get_LoadMode(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(again->get_IsLoaded(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
}

TEST_F(ExtensionsTest, APathWithoutAFolderHasAnEmptyPath) {
    ComPtr<IOmExtension> listed;
    // Listed without loading, so the name need not lead to a file. It is kept as given and not
    // completed to a full path.
    ASSERT_EQ(extensions->Add(Variant::FromText("Bare.gvx").bstrVal, VARIANT_FALSE, VARIANT_FALSE, listed.Put()), S_OK);
    BSTR text = nullptr;
    ASSERT_EQ(listed->get_Path(&text), S_OK);
    EXPECT_EQ(Text(text), "");
    ASSERT_EQ(listed->get_FullName(&text), S_OK);
    EXPECT_EQ(Text(text), "Bare.gvx");
}

TEST_F(ExtensionsTest, ALoadedExtensionsRelayTellsEachOfTwoClientsOfItsUnloadThoughTheFirstFails) {
    const std::string path =
        WriteExtensionFile(TempPath("Relay.gvx"), "Function Relay()\n  Set Relay = ThisExtension\nEnd Function\n");
    ComPtr<IOmExtension> added;
    ASSERT_EQ(extensions->Add(Variant::FromText(path).bstrVal, VARIANT_TRUE, VARIANT_TRUE, added.Put()), S_OK);
    // The script function returns ThisExtension, which is how the test gets hold of the project's
    // relay. The Variant keeps that object referenced while both scripts listen to it.
    const std::optional<Variant> relay = host.GetExtensionFiles().GetAt(0).GetProject()->Call("ThisExtension", "Relay");
    ASSERT_TRUE(relay && relay->vt == VT_DISPATCH) << "the project's ThisExtension";

    // Two clients of the relay, each a script that binds its events by name; the first one fails.
    ScriptHost first{ScriptLanguage::VBScript};
    first.AddObject("Ext", relay->pdispVal);
    // The handler adds to `heard` before it raises its error, so the text proves that it was
    // called although it failed.
    ASSERT_TRUE(first.Run("Dim heard\nSub Ext_OnUnload()\n  heard = heard & \"unload \"\n  Err.Raise 5\nEnd Sub\n"))
        << first.DescribeError();
    // Bound after the script has run, when Ext_OnUnload is defined.
    first.BindEvents("Ext");
    ScriptHost second{ScriptLanguage::JScript};
    second.AddObject("Ext", relay->pdispVal);
    ASSERT_TRUE(second.Run("var heard = '';\nfunction Ext_OnUnload() { heard += 'unload '; }\n"))
        << second.DescribeError();
    second.BindEvents("Ext");

    // The first client's error does not reach this caller, and the project is unloaded all the
    // same.
    EXPECT_EQ(added->Unload(), S_OK);
    EXPECT_EQ(first.EvaluateText("heard"), "unload ");
    EXPECT_EQ(second.EvaluateText("heard"), "unload ") << "the next client hears it after the first failed";
    VARIANT_BOOL loaded = VARIANT_TRUE;
    EXPECT_EQ(added->get_IsLoaded(&loaded), S_OK);
    EXPECT_EQ(loaded, VARIANT_FALSE);
}

TEST_F(ExtensionsTest, RemoveKeepsAProjectWhoseChangesCannotBeSavedAndAnswersTheFailure) {
    const std::string path = TempPath("Held.gvx");
    ComPtr<IOmExtension> made;
    ASSERT_EQ(extensions->Create(Variant::FromText(path).bstrVal, made.Put()), S_OK);
    // An unsaved change, which gives Remove something to write before it can let the project go.
    host.GetExtensionFiles().GetAt(0).GetProject()->SetModuleText("ThisApplication", "' not lost\n");
    {
        // Another program reads the file and holds every lock of it that it can, so that no change can be committed.
        const KernelHandle other{::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr)};
        ASSERT_NE(other.get(), INVALID_HANDLE_VALUE) << ::GetLastError();
        int held = 0;
        // Tries the 512 bytes from 0x7FFFFE00 to 0x7FFFFFFF one at a time. A byte that someone
        // else has locked fails at once instead of waiting, and `held` counts those that were
        // obtained. Windows allows locks past the end of a file, so its size does not matter.
        for (DWORD offset = 0x7FFFFE00; offset != 0x80000000; ++offset) {
            OVERLAPPED at{};
            at.Offset = offset;
            held +=
                ::LockFileEx(other.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) ? 1 : 0;
        }
        // Without a single lock nothing would hinder the save, and the checks below would prove
        // nothing.
        ASSERT_GT(held, 0);

        EXPECT_TRUE(FAILED(made->Remove())) << "the failed save is answered";
        EXPECT_FALSE(TakesErrorInfo()) << "as it came";
        long count = 0;
        EXPECT_EQ(extensions->get_Count(&count), S_OK);
        EXPECT_EQ(count, 1) << "the project stays listed";
        VARIANT_BOOL loaded = VARIANT_FALSE;
        EXPECT_EQ(made->get_IsLoaded(&loaded), S_OK);
        EXPECT_EQ(loaded, VARIANT_TRUE) << "and loaded, with its changes";
    }
    // Once the other program lets go, the project is saved and removed.
    EXPECT_EQ(made->Remove(), S_OK);
    // Starts at 1 so that the 0 expected below must come from the call.
    long count = 1;
    EXPECT_EQ(extensions->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ComPtr<IOmExtension> again;
    ASSERT_EQ(extensions->Add(Variant::FromText(path).bstrVal, VARIANT_TRUE, VARIANT_TRUE, again.Put()), S_OK);
    // Loaded again from the file, so the text shows that the second Remove wrote the change that
    // the first could not.
    EXPECT_EQ(host.GetExtensionFiles().GetAt(0).GetProject()->FindModule("ThisApplication")->text, "' not lost\n");
}

class ScriptedExtensions : public ExtensionsTest {
protected:
    // The parameter hides the fixture's member of the same name: here `host` is the script engine,
    // not the macro host.
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Extensions", extensions.Get());
        // A null output is refused before anything is listed; otherwise the next Create of the
        // same path would fail as a duplicate.
        EXPECT_EQ(extensions->Create(Variant::FromText(TempPath("One.gvx")).bstrVal, nullptr), E_POINTER);
        ComPtr<IOmExtension> made;
        EXPECT_EQ(extensions->Create(Variant::FromText(TempPath("One.gvx")).bstrVal, made.Put()), S_OK);
        EXPECT_EQ(extensions->Create(Variant::FromText(TempPath("Two.gvx")).bstrVal, made.Put()), S_OK);
    }
};

using VBScriptExtensions = InVBScript<ScriptedExtensions>;
using JScriptExtensions = InJScript<ScriptedExtensions>;

TEST_F(VBScriptExtensions, ListsByPositionAndForEachAndRefusesPositionsOutsideTheList) {
    EXPECT_EQ(m_host.EvaluateText("Extensions.Count"), "2");
    EXPECT_EQ(m_host.EvaluateText("Extensions.Item(2).FullName"), TempPath("Two.gvx"));
    ASSERT_TRUE(
        m_host.Run("Function Names()\n  For Each e In Extensions\n    Names = Names & Mid(e.FullName, "
                   "InStrRev(e.FullName, \"\\\") + 1) & \" \"\n  Next\nEnd Function\n"
                   "Function Refused(index)\n  On Error Resume Next\n  Set e = Extensions.Item(index)\n"
                   "  Refused = Hex(Err.Number)\nEnd Function\n"));
    EXPECT_EQ(m_host.EvaluateText("Names()"), "One.gvx Two.gvx ");
    // Positions run from 1 to 2 here, so 0 and 3 are both outside. A file name is refused with the
    // same code: the collection is not indexed by name.
    for (const char* index : {"0", "3", "\"One.gvx\""})
        EXPECT_EQ(m_host.EvaluateText(std::string{"Refused("} + index + ")"), "80050600") << index;
    // `list(1)` goes through the collection's default member and gives what Item(1) gives.
    ASSERT_TRUE(m_host.Run("Set list = Extensions\nSet e = list(1)\ne.Unload\n"));
    EXPECT_EQ(m_host.EvaluateText("CStr(e.IsLoaded)"), "False");
    EXPECT_EQ(m_host.EvaluateText("TypeName(e.Parent)"), "IOmExtensions");
    ASSERT_TRUE(m_host.Run("e.Remove\n"));
    EXPECT_EQ(m_host.EvaluateText("Extensions.Count"), "1");
    // The script's variable still holds its wrapper after the removal, and the wrapper's failure
    // arrives in the engine as a script error with its code intact.
    EXPECT_FALSE(m_host.Evaluate("e.FullName"));
    ASSERT_TRUE(m_host.Error());
    EXPECT_EQ(m_host.Error()->code, E_UNEXPECTED);
}

TEST_F(JScriptExtensions, EnumeratesAndLoadsTheProjects) {
    EXPECT_EQ(m_host.EvaluateText("var names = []; for (var e = new Enumerator(Extensions); !e.atEnd(); e.moveNext())"
                                  " names.push(e.item().IsLoaded); names.join(' ')"),
              "true true");
    // Each Item(1) makes a new wrapper, so the answer shows that being loaded is a state of the
    // project and not of the wrapper that unloaded it.
    EXPECT_EQ(m_host.EvaluateText("Extensions.Item(1).Unload(); String(Extensions.Item(1).IsLoaded)"), "false");
    EXPECT_EQ(m_host.EvaluateText("Extensions.Item(1).Load(); String(Extensions.Item(1).IsLoaded)"), "true");
}

}  // namespace
}  // namespace ledgrove::test
