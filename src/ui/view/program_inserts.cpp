// The insertions that other programs make, each enabled only where its program is installed: a chart that the chart
// wizard sets up, served by the chart server, and a picture of the image editor.
#include "ui/view/grov_view.h"

#include "core/app/messages.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/system/handles.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "resources/view_ids.h"
#include "ui/common/resource_dialogs.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {
namespace {

constexpr char kChartWizardLibrary[] = "VAVEZODI.DLL";
constexpr char kChartWizardEntry[] = "ChartWizard";
/// Sets up a chart with the person; zero when they cancelled.
using ChartWizardEntry = BOOL WINAPI(HWND mainWindow);
constexpr wchar_t kImageEditorProgId[] = L"Pixmere.Image";
/// The longest value that an environment variable holds, in characters with its end.
constexpr std::size_t kLongestEnvironmentValue = 32767;

/// The folders of the library search path but the current one, which the last file dialog may have set to a
/// document's: a library put beside a document is not loaded as the wizard. The program's folder, the system's, the
/// system's 16-bit one, Windows' and those of PATH, in that order.
std::string LibraryFolders() {
    std::array<char, MAX_PATH> folder{};
    std::string folders;
    const auto add = [&](std::string_view one) {
        if (!one.empty())
            folders.append(one).push_back(';');
    };
    const DWORD program = ::GetModuleFileNameA(nullptr, folder.data(), MAX_PATH);
    if (program > 0 && program < MAX_PATH) {
        const std::string_view path{folder.data(), program};
        if (const std::size_t slash = path.rfind('\\'); slash != std::string_view::npos)
            add(path.substr(0, slash));
    }
    if (const UINT length = ::GetSystemDirectoryA(folder.data(), MAX_PATH); length > 0 && length < MAX_PATH)
        add({folder.data(), length});
    if (const UINT length = ::GetWindowsDirectoryA(folder.data(), MAX_PATH); length > 0 && length < MAX_PATH) {
        const std::string windows{folder.data(), length};
        add(windows + "\\System");
        add(windows);
    }
    std::string path(kLongestEnvironmentValue, '\0');
    const DWORD length = ::GetEnvironmentVariableA("PATH", path.data(), static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    add(path);
    return folders;
}

/// Where the chart wizard's library lies on the library search path; empty when it is not there. Looked for once.
const std::string& ChartWizardPath() {
    static const std::string path = [] {
        std::array<char, MAX_PATH> found{};
        const std::string folders = LibraryFolders();
        const DWORD length =
            ::SearchPathA(folders.c_str(), kChartWizardLibrary, nullptr, MAX_PATH, found.data(), nullptr);
        return length > 0 && length < MAX_PATH ? std::string{found.data(), length} : std::string{};
    }();
    return path;
}

/// The image editor's class, when it is registered with a server program that exists. Looked for once.
const std::optional<CLSID>& ImageEditorClass() {
    static const std::optional<CLSID> found = []() -> std::optional<CLSID> {
        CLSID classId{};
        if (FAILED(::CLSIDFromProgID(kImageEditorProgId, &classId)))
            return std::nullopt;
        const RegKey server =
            RegKey::OpenForReading(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToText(classId) + "\\LocalServer32");
        const std::string program = server.GetStringValue("");
        if (program.empty() || !FileSearchFinds(program))
            return std::nullopt;
        return classId;
    }();
    return found;
}

}  // namespace

void CGrovView::OnUpdateInsertSPCChart(CCmdUI& ui) {
    ui.Enable(!ChartWizardPath().empty());
}

void CGrovView::OnInsertSPCChart() {
    CChart* chart = GetChart();
    if (!chart || ChartWizardPath().empty())
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_CHART};
    if (!edit.Begin())
        return;
    ::SendMessageA(GetTrackerFrame(), WM_COMMAND, frame_commands::kFinished, 0);
    const LibraryHandle wizard{::LoadLibraryA(ChartWizardPath().c_str())};
    ChartWizardEntry* const entry = wizard ? FindExport<ChartWizardEntry>(wizard.get(), kChartWizardEntry) : nullptr;
    if (entry && entry(GetMainWindowHandle())) {
        if (!m_launchFlag.IsMapped()) {
            ShowMessageById(IDS_INSERT_OBJECT_FAILED);
        } else {
            m_launchFlag.Set();
            if (InsertObjectOfClass(kSpcChartClass)) {
                if (CDiagramObject* object = chart->GetSelection().GetFirstObject())
                    edit.GetObjects().Append(*object);
            }
        }
    }
    edit.End();
}

void CGrovView::OnUpdateInsertImageObject(CCmdUI& ui) {
    ui.Enable(ImageEditorClass().has_value());
}

void CGrovView::OnInsertImageObject() {
    CChart* chart = GetChart();
    const std::optional<CLSID>& classId = ImageEditorClass();
    if (!chart || !classId)
        return;
    ::SendMessageA(GetTrackerFrame(), WM_COMMAND, frame_commands::kFinished, 0);
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_OBJECT};
    if (!edit.Begin())
        return;
    if (InsertObjectOfClass(*classId)) {
        if (CDiagramObject* object = chart->GetSelection().GetFirstObject())
            edit.GetObjects().Append(*object);
    }
    edit.End();
}

void CGrovView::TellChartServerLaunched() const {
    m_launchFlag.Set();
}

}  // namespace ledgrove
