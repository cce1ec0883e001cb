// ledgrove-container [FILE]: a small OLE container. It embeds a new diagram, pastes or links one, opens an object
// by a double click in place and keeps its objects in FILE when it closes.
#include "platform/base/text/strings.h"
#include "samples/container/container_window.h"

#include <ole2.h>

namespace ledgrove::samples {
namespace {

enum Command : UINT { InsertDiagram = 1, PasteObject, PasteLink, SaveFile, CloseProgram };

/// The class of the diagrams, as the editor enters it for this user.
constexpr const char* kDiagramProgId = "Ledgrove.Diagram";

class ContainerProgram final : public CContainerWindow {
public:
    explicit ContainerProgram(std::string path) : m_path{std::move(path)} {}

    bool Start() {
        if (!Create("Container - " + m_path, Rect{40, 40, 840, 640}))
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

    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        const Rect place = Rect::FromSize({20 + 30 * static_cast<int>(GetItems().size()), 20}, {320, 240});
        switch (LOWORD(wParam)) {
        case InsertDiagram:
            if (CLSID classId{}; SUCCEEDED(::CLSIDFromProgID(ToWide(kDiagramProgId).c_str(), &classId)))
                InsertNew(classId, place);
            return true;
        case PasteObject:
        case PasteLink:
            if (ComPtr<IDataObject> data; SUCCEEDED(::OleGetClipboard(data.Put())))
                InsertFromData(*data, place, LOWORD(wParam) == PasteLink);
            return true;
        case SaveFile:
            Save(m_path);
            return true;
        case CloseProgram:
            ::PostMessageA(GetSafeHwnd(), WM_CLOSE, 0, 0);
            return true;
        default:
            return CContainerWindow::OnCommand(wParam, lParam);
        }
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
    std::string m_path;
};

int Run(const std::string& path) {
    if (FAILED(::OleInitialize(nullptr)))
        return 1;
    int result = 1;
    {
        ContainerProgram program{path};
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

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::string path = commandLine && *commandLine ? commandLine : "container.box";
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    return ledgrove::samples::Run(path);
}
