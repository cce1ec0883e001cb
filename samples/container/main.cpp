// ledgrove-container [--server LIBRARY] [--documents] [FILE]: a small OLE container. It embeds a new diagram, pastes
// or links one, activates an object in place by a double click and keeps its objects in FILE when it closes. With
// --server it takes the diagrams' class from the library itself rather than from the registry; with --documents it
// hosts active documents, which fill its window while they are active.
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "platform/framework/command_target.h"
#include "samples/container/container_window.h"

#include <ole2.h>

#include <span>

namespace ledgrove::samples {
namespace {

enum Command : UINT { InsertDiagram = 1, PasteObject, PasteLink, SaveFile, CloseProgram };

/// The class of the diagrams, as the editor enters it for this user.
constexpr const char* kDiagramProgId = "Ledgrove.Diagram";
constexpr CLSID kDiagramClass{0x6B1F5C20, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};

/// Makes the library's diagrams available in this process for as long as the program runs.
class InProcessServer {
public:
    explicit InProcessServer(const std::string& library) {
        if (library.empty())
            return;
        m_library = ::LoadLibraryA(library.c_str());
        using GetClassObject = HRESULT(__stdcall*)(REFCLSID, REFIID, void**);
        const auto get = m_library ? reinterpret_cast<GetClassObject>(
                                         reinterpret_cast<void*>(::GetProcAddress(m_library, "DllGetClassObject")))
                                   : nullptr;
        ComPtr<IUnknown> factory;
        if (get && SUCCEEDED(get(kDiagramClass, IID_IUnknown, factory.PutVoid())))
            ::CoRegisterClassObject(kDiagramClass, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
    }
    ~InProcessServer() {
        if (m_cookie)
            ::CoRevokeClassObject(m_cookie);
    }
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

private:
    HMODULE m_library = nullptr;
    DWORD m_cookie = 0;
};

class ContainerProgram final : public CContainerWindow {
public:
    ContainerProgram(std::string path, bool hostsDocuments)
        : m_path{std::move(path)}, m_hostsDocuments{hostsDocuments} {}

    bool Start() {
        if (!Create("Container - " + m_path, Rect{40, 40, 840, 640}, m_hostsDocuments))
            return false;
        HMENU menu = ::CreateMenu();
        HMENU file = ::CreatePopupMenu();
        ::AppendMenuA(file, MF_STRING, InsertDiagram, "Insert &Diagram");
        ::AppendMenuA(file, MF_STRING, PasteObject, "&Paste");
        ::AppendMenuA(file, MF_STRING, PasteLink, "Paste &Link");
        ::AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(file, MF_STRING, SaveFile, "&Save");
        ::AppendMenuA(file, MF_STRING, CloseProgram, "E&xit");
        ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        ::SetMenu(GetSafeHwnd(), menu);
        if (::GetFileAttributesA(m_path.c_str()) != INVALID_FILE_ATTRIBUTES)
            Open(m_path);
        ShowWindow(SW_SHOW);
        return true;
    }

    // The menu's commands, through the frame's routing: its menus show only what a handler answers for.
    bool OnCmdMsg(const CommandMessage& message) override {
        using Self = ContainerProgram;
        static constexpr CommandEntry<Self> kCommands[] = {
            {InsertDiagram, &Self::OnInsertDiagram}, {PasteObject, &Self::OnPasteObject},
            {PasteLink, &Self::OnPasteLink},         {SaveFile, &Self::OnSaveFile},
            {CloseProgram, &Self::OnCloseProgram},
        };
        return Dispatch(*this, std::span{kCommands}, message) || CContainerWindow::OnCmdMsg(message);
    }

    bool OnWndMsg(Message& message) override {
        if (message.id == WM_CLOSE) {
            DeactivateItems();
            if (IsModified())
                Save(m_path);
        }
        if (message.id == WM_NCDESTROY)
            ::PostQuitMessage(0);
        return CContainerWindow::OnWndMsg(message);
    }

private:
    /// Where the next object goes: beside the last one.
    Rect NextPlace() const { return Rect::FromSize({20 + 30 * static_cast<int>(GetItems().size()), 20}, {320, 240}); }

    void OnInsertDiagram() {
        // The class that the program id names, or the diagrams' own; a failed lookup clears what it was given.
        CLSID named{};
        const CLSID classId =
            SUCCEEDED(::CLSIDFromProgID(ToWide(kDiagramProgId).c_str(), &named)) ? named : kDiagramClass;
        try {
            InsertNew(classId, NextPlace());
        } catch (const CException&) {
            ::MessageBoxA(GetSafeHwnd(), "No program makes diagrams.", "Container", MB_OK | MB_ICONSTOP);
        }
    }

    void Paste(bool link) {
        try {
            if (ComPtr<IDataObject> data; SUCCEEDED(::OleGetClipboard(data.Put())))
                InsertFromData(*data, NextPlace(), link);
        } catch (const CException&) {
            ::MessageBoxA(GetSafeHwnd(), "The clipboard holds no object.", "Container", MB_OK | MB_ICONSTOP);
        }
    }
    void OnPasteObject() { Paste(false); }
    void OnPasteLink() { Paste(true); }
    void OnSaveFile() { Save(m_path); }
    void OnCloseProgram() { ::PostMessageA(GetSafeHwnd(), WM_CLOSE, 0, 0); }

    std::string m_path;
    bool m_hostsDocuments;
};

int Run(const std::string& library, const std::string& path, bool hostsDocuments) {
    if (FAILED(::OleInitialize(nullptr)))
        return 1;
    int result = 1;
    {
        const InProcessServer server{library};
        ContainerProgram program{path, hostsDocuments};
        if (program.Start()) {
            MSG message{};
            while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
                if (!program.PreTranslateMessage(message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageA(&message);
                }
            }
            result = 0;
        }
    }
    ::OleUninitialize();
    return result;
}

}  // namespace
}  // namespace ledgrove::samples

int main(int argc, char** argv) {
    std::string library;
    std::string path = "container.box";
    bool hostsDocuments = false;
    for (int index = 1; index < argc; ++index) {
        if (std::string_view{argv[index]} == "--server" && index + 1 < argc)
            library = argv[++index];
        else if (std::string_view{argv[index]} == "--documents")
            hostsDocuments = true;
        else
            path = argv[index];
    }
    return ledgrove::samples::Run(library, path, hostsDocuments);
}
