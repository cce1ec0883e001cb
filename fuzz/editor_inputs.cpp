// The inputs that the editor's windows read: workspaces, the settings that it starts with, and data dropped on a
// diagram window. Each input has an editor of its own, started and closed as a person would.
#include "fuzz/editor_inputs.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <shlobj.h>

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/commands/text_edit_commands.h"
#include "core/lines/connections/attach_point.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/editing/text_edit.h"
#include "fuzz/clipboard_bundle.h"
#include "fuzz/editor_run.h"
#include "fuzz/settings_file.h"
#include "fuzz/targets.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/scope.h"
#include "platform/base/system/handles.h"
#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "ui/common/suppressed_messages.h"
#include "ui/dialogs/options/options_sheet.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/documents/web_page_dialogs.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/workspace.h"
#include "ui/spelling/spell_engine.h"
#include "ui/view/drop_target.h"
#include "ui/view/grov_view.h"
#include "ui/view/zoom_window.h"

namespace ledgrove::fuzz {
namespace {

/// The keys held through a drop, chosen by the input: none, Ctrl for a copy, Ctrl and Shift for a link.
constexpr std::array<DWORD, 3> kDropKeys{0, MK_CONTROL, MK_CONTROL | MK_SHIFT};
/// How far the pointer moves between entering the view and letting go, in pixels.
constexpr int kDragStep = 24;
/// The page of the Options sheet that a settings input opens it on, chosen by the input.
constexpr std::array<OptionsPage, 5> kOptionsPages{OptionsPage::Grid, OptionsPage::Lines, OptionsPage::Spelling,
                                                   OptionsPage::Folders, OptionsPage::General};

POINTL ScreenPoint(const CGrovView& view, Point client) {
    POINT point{client.x, client.y};
    ::ClientToScreen(view.GetSafeHwnd(), &point);
    return {point.x, point.y};
}

/// Cancels the dialog or property sheet that comes up, as a person would who only looked at it, before the program's
/// guard against message boxes takes it for one. It may come up while the system still makes it: the cancel waits
/// until it and its controls are made.
LRESULT CALLBACK CancelDialog(int code, WPARAM window, LPARAM details) {
    const auto shown = reinterpret_cast<HWND>(window);
    std::array<char, 16> className{};
    ::GetClassNameA(shown, className.data(), static_cast<int>(className.size()));
    if (code == HCBT_ACTIVATE && std::string_view{className.data()} == "#32770") {
        ::PostMessageA(shown, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return ::CallNextHookEx(nullptr, code, window, details);
}

/// A shape drawn on the page as the shape tool draws one, in an edit of its own.
CShape& DrawShape(CChart& chart, Point centre) {
    CObjectTransaction edit{chart, kNoUndoLabel};
    CShape* shape = edit.Begin() ? chart.DrawShape(centre) : nullptr;
    if (!shape)
        throw CException{"no shape could be drawn"};
    edit.GetObjects().Append(*shape);
    edit.End();
    return *shape;
}

/// A right-angle line from the right side of one to the left side of the other, routed at the line spacing.
void Connect(CChart& chart, CDiagramObject& source, CDiagramObject& destination) {
    const auto end = [](CDiagramObject& object, Side side) {
        return CLineEndInfo{.object = &object,
                            .point = object.GetPosition().MiddleOfSide(side),
                            .side = side,
                            .kind = AttachKind::AtAnchor};
    };
    CObjectTransaction edit{chart, kNoUndoLabel};
    if (!edit.Begin())
        throw CException{"no line could be drawn"};
    CLine& line = chart.CreateLine();
    line.SetRoutingStyle(RoutingStyle::RightAngle);
    line.SetPoints({end(source, Side::Right).point, end(destination, Side::Left).point});
    line.ConnectSource(end(source, Side::Right));
    line.ConnectDestination(end(destination, Side::Left));
    line.UpdateRoute();
    edit.GetObjects().Append(line);
    edit.End();
}

}  // namespace

void ExerciseWorkspace(const std::string& path) {
    EditorRun& editor = GetLastingEditor();
    editor.CloseAll();
    // It reports a damaged file itself.
    OpenWorkspaceFile(path);
    editor.PaintAll();
    editor.CloseAll();
}

void ExerciseSettings(const std::string& path) {
    // One editor at a time; and the next input is not to start from what this one leaves.
    EndLastingEditor();
    const ScopeExit forget{[] {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, GetSettingsKey().c_str());
        static_cast<PreferenceValues&>(GetPreferences()) = PreferenceValues{};
        SetUndoLevels(kDefaultUndoLevels);
        CSuppressedMessageSet::Get().Reload();
        SpellingSettings::Reload();
        ReloadLineSpacing();
    }};
    const Bytes settings = ReadWholeFile(path);
    try {
        ApplySettings(settings, HKEY_CURRENT_USER, GetSettingsKey());
    } catch (const CException&) {
        return;  // The damage is in the file's own framing, which the editor never reads.
    }
    // What a process reads once, as it is first asked for.
    CSuppressedMessageSet::Get().Reload();
    SpellingSettings::Reload();
    ReloadLineSpacing();
    // The start reads the preferences, the recent files, the bars, the docking windows and the palettes, and the new
    // diagram is drawn as they say; closing writes them back.
    const CatalogueInstalled catalogue;
    EditorRun editor{true};
    ShowZoomWindow(editor.GetMainFrame().GetSafeHwnd());
    editor.PaintAll();
    // What only a dialog reads, as it opens: the Options sheet's pages (one, chosen by the input, is shown), the web
    // page's choices, and the tab of the Shape Properties sheet shown last, which opens on a selected shape. Each is
    // cancelled once it is open.
    const UniqueHandle<HHOOK, UnhookWindowsHookEx> hook{
        ::SetWindowsHookExA(WH_CBT, &CancelDialog, nullptr, ::GetCurrentThreadId())};
    DoOptionsDialog(kOptionsPages[settings.size() % kOptionsPages.size()]);
    CGrovView* view = editor.GetActiveView();
    CChart* chart = view ? view->GetChart() : nullptr;
    if (!chart)
        throw CException{"the new diagram has no page"};
    OnSaveAsWebPage(*view->GetGrovDocument());
    CShape& shape = DrawShape(*chart, {kUnitsPerInch, kUnitsPerInch});
    Connect(*chart, shape, DrawShape(*chart, {4 * kUnitsPerInch, 2 * kUnitsPerInch}));
    chart->GetSelection().SelectOnly(shape);
    ShowShapePropertiesSheet(*chart);
    editor.PaintAll();
    CloseShapePropertiesSheet();
}

void PasteIntoText(IDataObject& data) {
    if (!IsTextPasteAvailable(data))
        return;
    CGrovView& view = GetLastingEditor().GetEmptyDiagram();
    CChart& chart = *view.GetChart();
    chart.GetSelection().SelectOnly(DrawShape(chart, {kUnitsPerInch, kUnitsPerInch}));
    // Paste takes the best format; Paste Special offers these.
    for (const CLIPFORMAT format :
         {CLIPFORMAT{0}, GetNativeTextFormat(), GetNativeCharsFormat(), CLIPFORMAT{CF_TEXT}, CLIPFORMAT{CF_OEMTEXT}}) {
        if (format != 0 && !HasGlobalData(data, format))
            continue;
        // The caret after a typed character, so that the paste goes into a text that has some.
        if (!BeginTextEdit(chart, {.firstChar = 'x'}))
            throw CException{"no text edit opened"};
        PasteIntoEditedText(data, format);
        EndTextEdit();
    }
    GetLastingEditor().PaintAll();
}

void ExerciseDrop(const std::string& path) {
    const Bytes bundle = ReadWholeFile(path);
    ComPtr<DataSource> data;
    try {
        data = OfferBundle(bundle);
    } catch (const CException&) {
        return;  // The damage is in the bundle, not in the data.
    }
    EditorRun& editor = GetLastingEditor();
    CGrovView* view = &editor.GetEmptyDiagram();
    const DWORD keys = kDropKeys[bundle.size() % kDropKeys.size()];
    const Rect client = view->GetClientRect();
    const Point entered{client.Width() / 3, client.Height() / 3};
    const Point released = entered + Point{kDragStep, kDragStep};
    const auto target = MakeRef<CViewDropTarget>(*view);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->DragEnter(data.Get(), keys, ScreenPoint(*view, entered), &effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->DragOver(keys, ScreenPoint(*view, released), &effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // A dropped document of this program opens in a window of its own; the view may go with its frame.
    target->Drop(data.Get(), keys, ScreenPoint(*view, released), &effect);
    target->Detach();
    editor.PaintAll();
    if (CGrovView* shown = editor.GetActiveView()) {
        if (CGrovDoc* document = shown->GetGrovDocument())
            document->OnSaveDocument(SavedCopyPath(path), SaveName::Keep);
    }
}

unsigned CountListedFiles(const std::string& path) {
    const Bytes list = ReadWholeFile(path);
    DROPFILES header{};
    if (list.size() < sizeof header)
        return 1;
    std::memcpy(&header, list.data(), sizeof header);
    const std::size_t unit = header.fWide ? sizeof(std::uint16_t) : sizeof(std::uint8_t);
    unsigned files = 0;
    bool inName = false;
    for (std::size_t at = header.pFiles; at + unit <= list.size() && files < kMostListedFiles; at += unit) {
        const bool end = header.fWide ? list[at] == 0 && list[at + 1] == 0 : list[at] == 0;
        if (end && !inName)
            break;  // two ends in a row close the list
        if (end)
            ++files;
        inName = !end;
    }
    if (inName && files < kMostListedFiles)
        ++files;  // a last name that the list does not end
    return std::max(files, 1U);
}

void ExerciseFileList(const std::string& path) {
    const Bytes list = ReadWholeFile(path);
    EditorRun& editor = GetLastingEditor();
    editor.CloseAll();
    // The block is the frame's to free, as the system's is.
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, std::max<std::size_t>(list.size(), 1));
    if (!block)
        throw CException{"no memory for the file list"};
    if (void* bytes = ::GlobalLock(block)) {
        std::ranges::copy(list, static_cast<std::uint8_t*>(bytes));
        ::GlobalUnlock(block);
    }
    editor.GetMainFrame().SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(block));
    editor.PaintAll();
    for (CDocument* document : CWinApp::GetDocuments()) {
        if (auto* diagram = dynamic_cast<CGrovDoc*>(document))
            DrawAndSave(*diagram, path);
    }
    editor.CloseAll();
}

}  // namespace ledgrove::fuzz
