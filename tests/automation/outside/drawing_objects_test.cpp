// A script of its own, run by the system's script host, walks, moves, retexts and deletes the drawing objects of a
// chart that the editor serves it.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/com/com_ptr.h"
#include "platform/base/system/handles.h"
#include "support/program_run.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::TestProgramRun;

DWORD RunEditorSwitchForObjects(const char* name) {
    return TestProgramRun{name, "ledgrove-edit.exe"}.WaitForExitCode();
}

/// The system's script host on a script file of the test's folder; its exit code.
DWORD RunScriptHost(const std::string& script) {
    const std::string path = test::TempFolder() + "\\drawing_objects.vbs";
    std::ofstream{path, std::ios::binary} << script;
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    std::string command = '"' + std::string{system} + "\\cscript.exe\" //nologo \"" + path + '"';
    STARTUPINFOA start{.cb = sizeof start};
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, test::TempFolder().c_str(),
                          &start, &started))
        return ~DWORD{0};
    const KernelHandle process{started.hProcess};
    const KernelHandle thread{started.hThread};
    if (::WaitForSingleObject(process.get(), 120'000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.get(), 1);
        return ~DWORD{0};
    }
    DWORD code = 0;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

/// The editor's process, from the application that the test holds.
KernelHandle EditorProcessOf(IDispatch* application) {
    DISPID id = 0;
    auto* name = const_cast<LPOLESTR>(L"WindowHandle");
    VARIANT handle{};
    DISPPARAMS none{};
    if (FAILED(application->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)) ||
        FAILED(application->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &handle, nullptr,
                                   nullptr)) ||
        handle.vt != VT_I4)
        return {};
    DWORD process = 0;
    ::GetWindowThreadProcessId(static_cast<HWND>(LongToHandle(handle.lVal)), &process);
    return KernelHandle{::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, process)};
}

TEST(OutsideScripts, AScriptHostWalksMovesRetextsAndDeletesTheObjectsOfAChart) {
    ASSERT_EQ(RunEditorSwitchForObjects("/RegServer"), 0u);
    // The test holds the editor that serves the script, to see it end.
    CLSID named{};
    ASSERT_EQ(::CLSIDFromProgID(L"TAMGrov.Application", &named), S_OK);
    ComPtr<IDispatch> application;
    ASSERT_EQ(::CoCreateInstance(named, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, application.PutVoid()), S_OK);
    const KernelHandle editor = EditorProcessOf(application.Get());
    ASSERT_TRUE(editor);
    // Each failed check ends the script with its own number; an error ends it with 99.
    const DWORD code = RunScriptHost(
        "On Error Resume Next\r\n"
        "Set app = CreateObject(\"TAMGrov.Application\")\r\n"
        "If app Is Nothing Then WScript.Quit 2\r\n"
        "Set c = app.New()\r\n"
        "Set a = c.DrawShape()\r\n"
        "Set b = c.DrawShape()\r\n"
        "If Err.Number <> 0 Then WScript.Quit 99\r\n"
        "If c.Objects.ShapeCount <> 2 Then WScript.Quit 3\r\n"
        "n = 0\r\n"
        "For Each o In c.Objects\r\n"
        "  before = o.Left\r\n"
        "  o.Left = before + 1\r\n"
        "  o.Text = \"Step \" & o.UniqueID\r\n"
        "  If Abs(o.Left - before - 1) > 0.01 Then WScript.Quit 4\r\n"
        "  If o.Text <> \"Step \" & o.UniqueID Then WScript.Quit 5\r\n"
        "  n = n + 1\r\n"
        "Next\r\n"
        "Set held = c.Objects.FirstItemFromType(\"shape\")\r\n"
        "If Not held.Clear() Then WScript.Quit 6\r\n"
        "If Not held.Deleted Or held.Left <> -1 Then WScript.Quit 7\r\n"
        "If c.Objects.ShapeCount <> 1 Then WScript.Quit 8\r\n"
        "If Err.Number <> 0 Then WScript.Quit 99\r\n"
        "c.Saved = True\r\n"
        "app.Quit\r\n"
        "WScript.Quit 10 + n\r\n");
    EXPECT_EQ(code, 12u);
    // The script left the document unchanged and asked the editor to quit.
    application.Reset();
    EXPECT_EQ(::WaitForSingleObject(editor.get(), 30'000), WAIT_OBJECT_0);
    EXPECT_EQ(RunEditorSwitchForObjects("/UnregServer"), 0u);
}

}  // namespace
}  // namespace ledgrove
