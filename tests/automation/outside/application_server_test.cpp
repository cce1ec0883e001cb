// Outside programs reach the application object: the editor enters it when the person asks, its running program
// serves every creation, and COM starts one when none runs.
#include <gtest/gtest.h>

#include "automation/dispatch/registration.h"
#include "core/app/grov_app.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "support/program_run.h"

namespace ledgrove {
namespace {

using test::TestProgramRun;

// Runs the real editor as separate processes and observes them through the registry, COM and
// window handles. COM can start the editor only while its classes are entered for the machine, so
// the fixture enters them before each test and takes them out afterwards; the registration test
// does both itself. The helpers call the application late bound, by member names. The window
// handle that it reports leads to its process, which the tests wait on to see whether the editor
// goes on or ends.
std::string EditorPath() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder{path, length};
    // The + 1 keeps the backslash: C:\out\tests.exe gives C:\out\ledgrove-edit.exe. Without a
    // backslash, npos + 1 wraps to 0 and the bare program name is left.
    return folder.substr(0, folder.find_last_of('\\') + 1) + "ledgrove-edit.exe";
}

/// The editor asked, as the person asks it, to enter or take out its classes; it shows no window and ends.
DWORD RunEditorSwitch(const char* name) {
    return TestProgramRun{name, "ledgrove-edit.exe"}.WaitForExitCode();
}

/// For a test, the classes are entered; they go again at its end.
class OutsidePrograms : public testing::Test {
protected:
    // A failed assertion here skips the test's body, but TearDown still runs.
    void SetUp() override { ASSERT_EQ(RunEditorSwitch("/RegServer"), 0u); }
    void TearDown() override { EXPECT_EQ(RunEditorSwitch("/UnregServer"), 0u); }

    /// The application object created by the class's name, as a script's CreateObject does.
    static ComPtr<IDispatch> CreateApplication() {
        CLSID named{};
        if (FAILED(::CLSIDFromProgID(L"TAMGrov.Application", &named)))
            return nullptr;
        // The result of the creation is not looked at: on failure the pointer stays null, which
        // the callers check. CLSCTX_LOCAL_SERVER admits only a server in a process of its own.
        ComPtr<IDispatch> made;
        ::CoCreateInstance(named, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, made.PutVoid());
        return made;
    }
};

/// A member without arguments called by its name; empty when there is no such member.
VARIANT CallByName(IDispatch* object, const wchar_t* name, WORD kind) {
    DISPID id = 0;
    // GetIDsOfNames takes the names as non-const pointers, though it only reads them.
    auto* names = const_cast<LPOLESTR>(name);
    // Zeroed, so its type is VT_EMPTY until a call fills it. The caller owns what comes back and
    // has to clear a VARIANT that holds an object.
    VARIANT result{};
    if (FAILED(object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id)))
        return result;
    DISPPARAMS none{};
    object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &none, &result, nullptr, nullptr);
    return result;
}

VARIANT GetProperty(IDispatch* object, const wchar_t* name) {
    return CallByName(object, name, DISPATCH_PROPERTYGET);
}

HWND MainWindowOf(IDispatch* application) {
    const VARIANT handle = GetProperty(application, L"WindowHandle");
    // Window handles have 32 significant bits even in 64-bit programs, so a VT_I4 carries one
    // whole. Any other type, such as the VT_EMPTY of a missing member, gives null.
    return handle.vt == VT_I4 ? static_cast<HWND>(LongToHandle(handle.lVal)) : nullptr;
}

/// The process of a window, to see it end.
KernelHandle ProcessOf(HWND window) {
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    // SYNCHRONIZE is all that waiting needs. Open it while the window exists: afterwards the
    // window no longer leads to a process id, while an open handle still tells that the process
    // ended.
    return KernelHandle{::OpenProcess(SYNCHRONIZE, FALSE, id)};
}

TEST(Registration, TheEditorEntersTheApplicationWhereComFindsItWithItsTypeLibraryAndTakesItOutAgain) {
    ASSERT_EQ(RunEditorSwitch("/RegServer"), 0u);
    CLSID named{};
    ASSERT_EQ(::CLSIDFromProgID(L"TAMGrov.Application", &named), S_OK);
    EXPECT_EQ(named, GetAutoAppClassId());
    // This system's COM reads the machine's classes alone.
    const std::string classKey = "Software\\Classes\\CLSID\\" + GuidToText(named);
    const RegKey entered = RegKey::OpenForReading(HKEY_LOCAL_MACHINE, classKey);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered.GetStringValue({}), "Ledgrove Application");
    EXPECT_EQ(entered.OpenSubKey("ProgID").GetStringValue({}), "TAMGrov.Application");
    EXPECT_EQ(entered.OpenSubKey("Version").GetStringValue({}), "8.0");
    char shortPath[MAX_PATH] = {};
    ::GetShortPathNameA(EditorPath().c_str(), shortPath, MAX_PATH);
    // The entry holds the short form of the path, so the expected path is shortened before
    // comparing, and case is ignored.
    EXPECT_TRUE(EqualsNoCase(entered.OpenSubKey("LocalServer32").GetStringValue({}), shortPath))
        << "the program, which can be started, not the library";
    const std::string libraryText = entered.OpenSubKey("TypeLib").GetStringValue({});
    GUID libraryId{};
    ASSERT_EQ(::CLSIDFromString(ToWide(libraryText).c_str(), &libraryId), S_OK);
    {
        // The scope releases the library before the editor takes its registration out.
        ComPtr<ITypeLib> library;
        ASSERT_EQ(::LoadRegTypeLib(libraryId, 8, 0, LOCALE_NEUTRAL, library.Put()), S_OK);
        ComPtr<ITypeInfo> application;
        EXPECT_EQ(library->GetTypeInfoOfGuid(named, application.Put()), S_OK);
    }

    ASSERT_EQ(RunEditorSwitch("/UnregServer"), 0u);
    EXPECT_NE(::CLSIDFromProgID(L"TAMGrov.Application", &named), S_OK);
    EXPECT_FALSE(RegKey::OpenForReading(HKEY_LOCAL_MACHINE, classKey));
    // COM's view of the classes merges the machine's and the user's, so neither may keep the key.
    EXPECT_FALSE(RegKey::OpenForReading(HKEY_CURRENT_USER, classKey));
    ComPtr<ITypeLib> gone;
    EXPECT_NE(::LoadRegTypeLib(libraryId, 8, 0, LOCALE_NEUTRAL, gone.Put()), S_OK);
    EXPECT_EQ(RunEditorSwitch("/UnregServer"), 0u) << "what is already out counts as taken out";
}

TEST_F(OutsidePrograms, WithNoEditorRunningCreationStartsOneHiddenThatServesEveryCreationAndEndsWithTheLast) {
    ComPtr<IDispatch> first = CreateApplication();
    ASSERT_NE(first, nullptr);
    const HWND window = MainWindowOf(first.Get());
    ASSERT_NE(window, nullptr);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    EXPECT_NE(owner, ::GetCurrentProcessId());
    EXPECT_FALSE(::IsWindowVisible(window)) << "started for a program, it shows no window unasked";
    ComPtr<IDispatch> second = CreateApplication();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MainWindowOf(second.Get()), window) << "the second creation reaches the same program";
    const KernelHandle process = ProcessOf(window);
    ASSERT_TRUE(process);
    first.Reset();
    // Here the timeout is the success: the process must still run a full second after the first
    // reference went.
    EXPECT_EQ(::WaitForSingleObject(process.get(), 1000), WAIT_TIMEOUT) << "one program still holds it";
    second.Reset();
    EXPECT_EQ(::WaitForSingleObject(process.get(), 30'000), WAIT_OBJECT_0);
}

TEST_F(OutsidePrograms, AnEditorThatComStartedEndsWithTheLastProgramWithoutAskingAboutTheDiagramThatItLeftUnsaved) {
    ComPtr<IDispatch> application = CreateApplication();
    ASSERT_NE(application, nullptr);
    const HWND window = MainWindowOf(application.Get());
    ASSERT_NE(window, nullptr);
    const KernelHandle process = ProcessOf(window);
    ASSERT_TRUE(process);
    {
        // The chart and the shape are references into the editor too, so both are cleared before
        // the application is let go; otherwise it would not be the last one. The drawn shape is
        // what leaves the diagram unsaved.
        VARIANT chart = CallByName(application.Get(), L"New", DISPATCH_METHOD);
        ASSERT_EQ(chart.vt, VT_DISPATCH);
        VARIANT shape = CallByName(chart.pdispVal, L"DrawShape", DISPATCH_METHOD);
        EXPECT_EQ(shape.vt, VT_DISPATCH);
        ::VariantClear(&shape);
        ::VariantClear(&chart);
    }
    application.Reset();
    const DWORD ended = ::WaitForSingleObject(process.get(), 30'000);
    EXPECT_EQ(ended, WAIT_OBJECT_0) << "the editor that nobody sees waits for an answer";
    // An editor that hangs is ended by force, so that it does not linger and serve the creations
    // of later tests. The process handle above allows only waiting, so a second one is opened with
    // the right to terminate.
    if (ended != WAIT_OBJECT_0) {
        DWORD id = 0;
        ::GetWindowThreadProcessId(window, &id);
        const KernelHandle stuck{::OpenProcess(PROCESS_TERMINATE, FALSE, id)};
        ::TerminateProcess(stuck.get(), 1);
    }
}

TEST_F(OutsidePrograms, ACreationReachesTheEditorThatThePersonStarted) {
    // Until the person's editor serves the class, nothing may start another for the test's look.
    ASSERT_EQ(RunEditorSwitch("/UnregServer"), 0u);
    const test::EditorRun person{""};
    // Starting the process is not enough: the class must be served before the registration
    // returns, or the creation below could start a second editor.
    ASSERT_TRUE(test::WaitUntilClassServed(GetAutoAppClassId()));
    // The creation looks the class up by name, which works only while it is entered.
    ASSERT_EQ(RunEditorSwitch("/RegServer"), 0u);
    ComPtr<IDispatch> application = CreateApplication();
    ASSERT_NE(application, nullptr);
    const HWND window = MainWindowOf(application.Get());
    EXPECT_TRUE(person.Owns(window));
    EXPECT_TRUE(::IsWindowVisible(window));
    application.Reset();
    // The person's editor goes on when the program lets go; the person closes it.
    EXPECT_FALSE(person.HasEnded());
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    // The posted message returns at once, so the end is awaited, for at most 30 seconds.
    EXPECT_EQ(person.WaitForExitCode(30'000), 0u);
}

TEST_F(OutsidePrograms, AContainerEmbedsADiagramOfTheEditorThatComStartsByTheClassAlone) {
    CLSID named{};
    ASSERT_EQ(::CLSIDFromProgID(L"Ledgrove.Diagram", &named), S_OK);
    EXPECT_EQ(named, CGrovApp::GetAppClsid());
    ComPtr<IOleObject> made;
    // No application object is made first; the class of the diagram alone has to start the editor.
    ASSERT_EQ(::CoCreateInstance(named, nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject, made.PutVoid()), S_OK);
    // A new embedded object gets its storage before anything else is asked of it.
    ASSERT_EQ(made.As<IPersistStorage>()->InitNew(CreateMemoryStorage().Get()), S_OK);
    SIZEL extent{};
    EXPECT_EQ(made->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    // Even a diagram with nothing drawn in it must report a width, which a container needs to lay
    // it out.
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(made->Close(OLECLOSE_NOSAVE), S_OK);
}

}  // namespace
}  // namespace ledgrove
