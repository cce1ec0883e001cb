// The editor started by a container as the server of its diagrams, in a process of its own: the container holds a
// diagram through the system's handler, activates it in place, deactivates it, and the editor ends with the last one.
#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "samples/container/container_window.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/windows.h"

#include <chrono>
#include <thread>

namespace ledgrove {
namespace {

/// The editor as a container starts it, on this test's desktop. This system finds no class that is entered for the
/// current user only, so the editor is started first and the objects are made from the class it serves.
class EditorProcess {
public:
    EditorProcess() {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder{path};
        folder = folder.substr(0, folder.find_last_of('\\'));
        char desktop[256] = {};
        ::GetUserObjectInformationA(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, desktop, sizeof desktop,
                                    nullptr);
        STARTUPINFOA startup{sizeof startup};
        startup.lpDesktop = desktop;
        std::string commandLine = "\"" + folder + "\\ledgrove-edit.exe\" /Embedding";
        PROCESS_INFORMATION started{};
        if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &started)) {
            ::CloseHandle(started.hThread);
            m_process.reset(started.hProcess);
        }
    }
    ~EditorProcess() {
        if (m_process && ::WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process.get(), 1);
            ::WaitForSingleObject(m_process.get(), INFINITE);
        }
    }
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    bool WaitUntilServing() const {
        for (int attempt = 0; attempt < 100 && m_process; ++attempt) {
            ComPtr<IClassFactory> factory;
            if (SUCCEEDED(::CoGetClassObject(CGrovApp::GetAppClsid(), CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                                             factory.PutVoid())))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    bool WaitForEnd(DWORD milliseconds) const {
        return m_process && ::WaitForSingleObject(m_process.get(), milliseconds) == WAIT_OBJECT_0;
    }

private:
    /// The editor keeps its settings in the user's registry, not in the test's, and starts as on a new machine.
    test::FreshEditorKeys m_keys;
    KernelHandle m_process;
};

TEST(LocalServer, TheEditorServesADiagramInPlaceFromItsOwnProcessAndEndsWithTheLast) {
    test::UseOwnDesktop();
    samples::CContainerWindow container;
    ASSERT_TRUE(container.Create("Container", {60, 60, 760, 600}));
    container.ShowWindow(SW_SHOW);
    EditorProcess editor;
    ASSERT_TRUE(editor.WaitUntilServing());

    // A new diagram from the running editor, stored as a container stores it.
    auto made = CreateInstance<IOleObject>(CGrovApp::GetAppClsid(), CLSCTX_LOCAL_SERVER);
    ASSERT_NE(made, nullptr);
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    ASSERT_EQ(made.As<IPersistStorage>()->InitNew(storage.Get()), S_OK);
    SIZEL extent{};
    EXPECT_EQ(made->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_EQ(extent.cx, 10160);
    ASSERT_EQ(::OleSave(made.As<IPersistStorage>().Get(), storage.Get(), TRUE), S_OK);
    made.As<IPersistStorage>()->SaveCompleted(nullptr);

    samples::CContainerItem item{container, {20, 20, 404, 308}};
    item.LoadFromStorage(*storage);
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    ASSERT_TRUE(item.IsInPlaceActive());
    // The frame is a window of the editor's process inside the container's window, and its bars took room there.
    // The system's handler does not pass on the in-place object: the frame is the active object's window.
    IOleInPlaceActiveObject* active = container.GetFrameSite().GetActiveObject();
    ASSERT_NE(active, nullptr);
    HWND frame = nullptr;
    ASSERT_EQ(active->GetWindow(&frame), S_OK);
    EXPECT_EQ(::GetParent(frame), container.GetSafeHwnd());
    DWORD owner = 0;
    ::GetWindowThreadProcessId(frame, &owner);
    EXPECT_NE(owner, ::GetCurrentProcessId());
    EXPECT_GT(container.GetFrameSite().GetBorderSpace().top, 0);

    item.Deactivate();
    test::PumpMessages();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_EQ(container.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_EQ(container.GetFrameSite().GetActiveObject(), nullptr);
    item.Release();
    made->Close(OLECLOSE_NOSAVE);
    made.Reset();
    EXPECT_TRUE(editor.WaitForEnd(10000));
    container.DestroyWindow();
}

TEST(LocalServer, AContainerThatHostsDocumentsShowsTheDiagramFromTheEditorsProcessAsAnActiveDocument) {
    test::UseOwnDesktop();
    samples::CContainerWindow container;
    ASSERT_TRUE(container.Create("Documents", {60, 60, 760, 600}, true));
    container.ShowWindow(SW_SHOW);
    EditorProcess editor;
    ASSERT_TRUE(editor.WaitUntilServing());
    auto made = CreateInstance<IOleObject>(CGrovApp::GetAppClsid(), CLSCTX_LOCAL_SERVER);
    ASSERT_NE(made, nullptr);
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    ASSERT_EQ(made.As<IPersistStorage>()->InitNew(storage.Get()), S_OK);
    ASSERT_EQ(::OleSave(made.As<IPersistStorage>().Get(), storage.Get(), TRUE), S_OK);
    made.As<IPersistStorage>()->SaveCompleted(nullptr);

    samples::CContainerItem item{container, {20, 20, 404, 308}};
    item.LoadFromStorage(*storage);
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    ASSERT_TRUE(item.IsInPlaceActive());
    ASSERT_NE(item.GetDocumentView(), nullptr);
    RECT shown{};
    ASSERT_EQ(item.GetDocumentView()->GetRect(&shown), S_OK);
    EXPECT_EQ(FromWin32(shown), container.GetDocumentArea());
    // The view is a window of the editor's process that fills the container's document area.
    HWND frame = nullptr;
    ASSERT_EQ(QueryAs<IOleWindow>(container.GetFrameSite().GetActiveObject())->GetWindow(&frame), S_OK);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(frame, &owner);
    EXPECT_NE(owner, ::GetCurrentProcessId());
    RECT placed{};
    ::GetWindowRect(frame, &placed);
    ::MapWindowPoints(nullptr, container.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(FromWin32(placed), container.GetDocumentArea());
    // The system's handler passes on no more than its own interfaces: the document, and its printing, are reached
    // through the view.
    ComPtr<IUnknown> document;
    ASSERT_EQ(item.GetDocumentView()->GetDocument(document.Put()), S_OK);
    EXPECT_NE(QueryAs<IPrint>(document.Get()), nullptr);
    document.Reset();
    item.Deactivate();
    test::PumpMessages();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_EQ(item.GetDocumentView(), nullptr);
    item.Release();
    made->Close(OLECLOSE_NOSAVE);
    made.Reset();
    EXPECT_TRUE(editor.WaitForEnd(10000));
    container.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
