// The insertions that other programs make: each is on only where its program is installed, and then puts in, as one
// step, what the program sets up; the chart server is told through the shared launch flag that this program started
// it, and so is it when an embedded chart is activated.
#include "view_fixture.h"

#include <array>
#include <string>

#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/scope.h"
#include "platform/base/system/handles.h"
#include "platform/framework/application.h"
#include "support/core/test_server.h"
#include "support/idle_ole_object.h"
#include "support/sandbox.h"
#include "ui/view/launch_flag.h"

namespace ledgrove {
namespace {

/// The word that the views share with the chart server.
class SharedWord {
public:
    // Opens the mapping by name and never creates it, so the program must have made it before. The
    // handle is declared ahead of the pointer and so initialised first, as the mapping call needs
    // it.
    SharedWord()
        : m_mapping{::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, kLaunchFlagName)},
          m_word{m_mapping ? static_cast<std::uint32_t*>(
                                 ::MapViewOfFile(m_mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(std::uint32_t)))
                           : nullptr} {
        // A constructor cannot return a failure, so it is recorded here and the object lives on
        // with a null pointer, which the other members check.
        EXPECT_TRUE(m_word) << "the view made it";
    }
    // Unmaps the view first; the handle closes afterwards, when the members are destroyed.
    ~SharedWord() {
        if (m_word)
            ::UnmapViewOfFile(m_word);
    }
    // A copy would unmap the same address a second time.
    SharedWord(const SharedWord&) = delete;
    SharedWord& operator=(const SharedWord&) = delete;

    // Without a mapping the answer is a value that is neither the 0 nor the 1 that the tests
    // expect, so no comparison passes by accident.
    std::uint32_t Get() const { return m_word ? *m_word : 0xFFFFFFFF; }
    void Clear() const {
        if (m_word)
            *m_word = 0;
    }

private:
    KernelHandle m_mapping;
    std::uint32_t* m_word;
};

/// A chart of the chart server, which notes the shared word when it is activated.
class ServedChart final : public test::IdleOleObject<> {
public:
    // Static because the class factory makes the charts and a test has no pointer to them
    // beforehand. The list outlives each chart, so a test clears it before it counts.
    static inline std::vector<std::uint32_t> wordsAtActivation;

    // Opens the word anew at each activation, so the value noted is the one a server would find at
    // that moment.
    STDMETHODIMP DoVerb(LONG, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
        const SharedWord word;
        wordsAtActivation.push_back(word.Get());
        return S_OK;
    }
    // OLE extents are in hundredths of a millimetre, 2540 to the inch, so the chart is 2 inches by
    // 1.
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override { return *size = SIZEL{5080, 2540}, S_OK; }
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kSpcChartClass, S_OK; }
};

// The caller keeps the returned object for as long as the class is to be served. The factory makes
// a new chart for each request.
ScopedComClass RegisterChartServer() {
    return {kSpcChartClass, [] { return ComPtr<IUnknown>{MakeRef<ServedChart>()->GetUnknown()}; }};
}

/// The tests' chart wizard under the wizard's name, in a folder that leads the library search path.
void InstallChartWizard() {
    std::array<char, MAX_PATH> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    // Keeps the backslash at the end, so that a file name can be added directly:
    // "C:\bin\tests.exe" gives "C:\bin\".
    const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
    const std::string installed = test::TempPath("wizard");
    ::CreateDirectoryA(installed.c_str(), nullptr);
    ASSERT_TRUE(::CopyFileA((folder + "test_chart_wizard.dll").c_str(), (installed + "\\VAVEZODI.DLL").c_str(), FALSE));
    // 32,767 characters is the most that Windows allows an environment variable, so any PATH fits.
    std::array<char, 32767> path{};
    ::GetEnvironmentVariableA("PATH", path.data(), static_cast<DWORD>(path.size()));
    ::SetEnvironmentVariableA("PATH", (installed + ";" + path.data()).c_str());
}

class ProgramInserts : public ViewTest {
protected:
    // The test wizard is steered and observed through properties of the program's main window, so
    // the fixture supplies one.
    ProgramInserts() {
        m_main.CreateEx(0, "Static", "Main", WS_OVERLAPPED, {0, 0, 100, 100}, nullptr, 0);
        CWinApp::Get()->SetMainWnd(&m_main);
    }
    // The application lets go of the window before it is destroyed, so it is not left with a
    // pointer to a dead one.
    ~ProgramInserts() override {
        CWinApp::Get()->SetMainWnd(nullptr);
        m_main.DestroyWindow();
    }

    // Asks by the command update route. The command must also be handled, so that "off" is the
    // view's answer and not the lack of one.
    bool IsEnabled(CommandId command) {
        CCmdUI state{command};
        EXPECT_TRUE(view->OnCmdMsg(CommandMessage::Update(state)));
        return state.IsEnabled();
    }
    HWND MainWindow() const { return m_main.GetSafeHwnd(); }

private:
    CWnd m_main;
};

TEST_F(ProgramInserts, WithoutTheirProgramsBothAreOffAndPutInNothing) {
    const int before = view->GetChart()->GetObjectCount();
    // Compared with its earlier state and not with false, so the test does not depend on steps
    // already in the document.
    const bool couldUndo = document.GetUndoManager().CanUndo();
    for (const CommandId command : {cmd::kInsertSpcChart, cmd::kInsertImage}) {
        EXPECT_FALSE(IsEnabled(command)) << command;
        // Executed although it is off: the handler itself must do nothing, whatever the menu
        // shows.
        view->OnCmdMsg(CommandMessage::Execute(command));
    }
    EXPECT_EQ(view->GetChart()->GetObjectCount(), before);
    EXPECT_EQ(document.GetUndoManager().CanUndo(), couldUndo) << "no step";
}

TEST_F(ProgramInserts, AWizardLibraryBesideADocumentInTheCurrentFolderIsNotTaken) {
    // A file dialog leaves the current folder at the document's: a library of the wizard's name there is not the
    // wizard.
    std::array<char, MAX_PATH> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
    const std::string documents = test::TempPath("documents");
    ::CreateDirectoryA(documents.c_str(), nullptr);
    ASSERT_TRUE(::CopyFileA((folder + "test_chart_wizard.dll").c_str(), (documents + "\\VAVEZODI.DLL").c_str(), FALSE));
    // The current folder belongs to the whole process, so it is noted here and put back at the
    // end.
    std::array<char, MAX_PATH> current{};
    ::GetCurrentDirectoryA(MAX_PATH, current.data());
    ASSERT_TRUE(::SetCurrentDirectoryA(documents.c_str()));
    // EXPECT and not ASSERT, so that the current folder is restored even when this fails.
    EXPECT_FALSE(IsEnabled(cmd::kInsertSpcChart));
    ::SetCurrentDirectoryA(current.data());
}

TEST_F(ProgramInserts, TheChartWizardSetsUpAChartThatGoesInAsOneStepWithTheServerToldThatThisProgramStartedIt) {
    InstallChartWizard();
    const ScopedComClass server = RegisterChartServer();
    ServedChart::wordsAtActivation.clear();
    ASSERT_TRUE(IsEnabled(cmd::kInsertSpcChart)) << "the wizard is on the library search path";
    const SharedWord word;
    word.Clear();

    // Cancelled in the wizard, nothing goes in.
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    ::SetPropA(MainWindow(), "ChartWizardCancels", reinterpret_cast<HANDLE>(1));
    view->OnCmdMsg(CommandMessage::Execute(cmd::kInsertSpcChart));
    // Shows that the wizard ran and was cancelled; an insertion that never reached it would leave
    // the count unchanged as well.
    EXPECT_TRUE(::GetPropA(MainWindow(), "ChartWizardRan")) << "with the main window";
    EXPECT_EQ(chart.GetObjectCount(), before);
    // A cancelled wizard must leave the word cleared, since no server is started.
    EXPECT_EQ(word.Get(), 0u);
    ::RemovePropA(MainWindow(), "ChartWizardCancels");

    view->OnCmdMsg(CommandMessage::Execute(cmd::kInsertSpcChart));
    ASSERT_EQ(chart.GetObjectCount(), before + 1);
    // The inserted object is expected to be the selected one, which is how the test gets hold of
    // it.
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetItem()->IsSpcChart());
    EXPECT_EQ(word.Get(), 1u);
    // Compares the whole list, so it also proves that the server was activated exactly once.
    EXPECT_EQ(ServedChart::wordsAtActivation, std::vector<std::uint32_t>{1}) << "set before the server ran";
    document.GetUndoManager().Undo();
    EXPECT_EQ(chart.GetObjectCount(), before) << "one step";
    // Puts the chart back in, as the object is activated again below.
    document.GetUndoManager().Redo();

    // Activating the embedded chart tells the server again; another object is no chart of it.
    word.Clear();
    ASSERT_TRUE(object->RunVerb(OLEIVERB_PRIMARY, view, false));
    EXPECT_EQ(ServedChart::wordsAtActivation.back(), 1u);
    // Clears the 1 left by the activation above, so that the check at the end speaks for the other
    // object alone.
    word.Clear();
    const ScopedComClass swatches = Swatch::Register();
    ASSERT_TRUE(view->InsertObjectOfClass(Swatch::kClass));
    ASSERT_TRUE(
        static_cast<COleObject*>(chart.GetSelection().GetFirstObject())->RunVerb(OLEIVERB_PRIMARY, view, false));
    EXPECT_EQ(word.Get(), 0u);
}

TEST_F(ProgramInserts, TheImageEditorIsOnWhereItsClassHasAServerThatExistsAndPutsInItsObjectAsOneStep) {
    // The class under the image editor's name, served by a program file that is there.
    const std::string program = test::TempPath("pixmere.exe");
    ::CloseHandle(::CreateFileA(program.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // A GUID in text form takes 38 characters and a terminator, so 64 is ample.
    wchar_t classText[64];
    ::StringFromGUID2(Swatch::kClass, classText, 64);
    // Writes the key's default value, which a null name stands for. The size is in bytes and
    // includes the terminator: two characters take (2 + 1) * 2 = 6.
    const auto enter = [](const std::wstring& key, const std::wstring& value) {
        HKEY opened = nullptr;
        ASSERT_EQ(
            ::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
        ::RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(opened);
    };
    // Set up before the first key is written, so that the registry is cleaned on every way out, a
    // failed ASSERT included.
    const ScopeExit leave{[&] {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Pixmere.Image");
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring{L"CLSID\\"} + classText).c_str());
    }};
    // Two steps lead to the server: the name gives the class, and the class gives the program
    // file, quoted in case its path has spaces.
    enter(L"Pixmere.Image\\CLSID", classText);
    enter(std::wstring{L"CLSID\\"} + classText + L"\\LocalServer32",
          L"\"" + std::wstring{program.begin(), program.end()} + L"\"");
    // The object itself comes from this registration within the process, since the empty program
    // file could not serve it.
    const ScopedComClass swatches = Swatch::Register();

    ASSERT_TRUE(IsEnabled(cmd::kInsertImage));
    CChart& chart = *view->GetChart();
    const int before = chart.GetObjectCount();
    view->OnCmdMsg(CommandMessage::Execute(cmd::kInsertImage));
    ASSERT_EQ(chart.GetObjectCount(), before + 1);
    auto* object = dynamic_cast<COleObject*>(chart.GetSelection().GetFirstObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetItem()->GetClassID() == Swatch::kClass);
    document.GetUndoManager().Undo();
    EXPECT_EQ(chart.GetObjectCount(), before) << "one step";
}

}  // namespace
}  // namespace ledgrove
