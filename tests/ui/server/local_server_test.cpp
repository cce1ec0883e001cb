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
#include <optional>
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

/// A container on the test's desktop, the editor serving it, and a new diagram of the editor's stored as a container
/// stores it, in an item of the container.
class LocalServer : public testing::Test {
protected:
    LocalServer() { test::UseOwnDesktop(); }

    void Start(bool hostsDocuments) {
        ASSERT_TRUE(container.Create("Container", {60, 60, 760, 600}, hostsDocuments));
        container.ShowWindow(SW_SHOW);
        editor.emplace();
        ASSERT_TRUE(editor->WaitUntilServing());
        made = CreateInstance<IOleObject>(CGrovApp::GetAppClsid(), CLSCTX_LOCAL_SERVER);
        ASSERT_NE(made, nullptr);
        const ComPtr<IStorage> storage = CreateMemoryStorage();
        ASSERT_EQ(made.As<IPersistStorage>()->InitNew(storage.Get()), S_OK);
        SIZEL extent{};
        EXPECT_EQ(made->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
        EXPECT_EQ(extent.cx, 10160);
        ASSERT_EQ(::OleSave(made.As<IPersistStorage>().Get(), storage.Get(), TRUE), S_OK);
        made.As<IPersistStorage>()->SaveCompleted(nullptr);
        item.LoadFromStorage(*storage);
    }

    /// The container lets go of the diagram: the editor ends with the last one.
    void End() {
        item.Release();
        made->Close(OLECLOSE_NOSAVE);
        made.Reset();
        EXPECT_TRUE(editor->WaitForEnd(10000));
        container.DestroyWindow();
    }

    /// The active object's window: a window of the editor's process inside the container's window.
    HWND ActiveFrame() const {
        HWND frame = nullptr;
        if (IOleInPlaceActiveObject* active = container.GetFrameSite().GetActiveObject())
            active->GetWindow(&frame);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(frame, &owner);
        EXPECT_NE(owner, ::GetCurrentProcessId());
        EXPECT_EQ(::GetParent(frame), container.GetSafeHwnd());
        return frame;
    }

    samples::CContainerWindow container;
    std::optional<EditorProcess> editor;
    ComPtr<IOleObject> made;
    samples::CContainerItem item{container, {20, 20, 404, 308}};
};

TEST_F(LocalServer, TheEditorServesADiagramInPlaceFromItsOwnProcessAndEndsWithTheLast) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    ASSERT_TRUE(item.IsInPlaceActive());
    // The system's handler does not pass on the in-place object: the frame is the active object's window. Its bars
    // took room on the container's frame.
    ASSERT_NE(ActiveFrame(), nullptr);
    EXPECT_GT(container.GetFrameSite().GetBorderSpace().top, 0);

    item.Deactivate();
    test::PumpMessages();
    EXPECT_FALSE(item.IsInPlaceActive());
    EXPECT_EQ(container.GetFrameSite().GetBorderSpace().top, 0);
    EXPECT_EQ(container.GetFrameSite().GetActiveObject(), nullptr);
    End();
}

TEST_F(LocalServer, AContainerThatHostsDocumentsShowsTheDiagramFromTheEditorsProcessAsAnActiveDocument) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    ASSERT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
    test::PumpMessages();
    ASSERT_TRUE(item.IsInPlaceActive());
    ASSERT_NE(item.GetDocumentView(), nullptr);
    RECT shown{};
    ASSERT_EQ(item.GetDocumentView()->GetRect(&shown), S_OK);
    EXPECT_EQ(FromWin32(shown), container.GetDocumentArea());
    // The view fills the container's document area.
    const HWND frame = ActiveFrame();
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
    End();
}

}  // namespace
}  // namespace ledgrove
