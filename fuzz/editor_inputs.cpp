// The inputs that the editor's windows read: workspaces, the settings that it starts with, and data dropped on a
// diagram window. Each input has an editor of its own, started and closed as a person would.
#include "fuzz/editor_inputs.h"

#include <array>

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/undo_manager.h"
#include "fuzz/clipboard_bundle.h"
#include "fuzz/editor_run.h"
#include "fuzz/settings_file.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/scope.h"
#include "ui/documents/workspace.h"
#include "ui/shell/suppressed_messages.h"
#include "ui/view/drop_target.h"
#include "ui/view/grov_view.h"

namespace ledgrove::fuzz {
namespace {

/// The keys held through a drop, chosen by the input: none, Ctrl for a copy, Ctrl and Shift for a link.
constexpr std::array<DWORD, 3> kDropKeys{0, MK_CONTROL, MK_CONTROL | MK_SHIFT};
/// How far the pointer moves between entering the view and letting go, in pixels.
constexpr int kDragStep = 24;

POINTL ScreenPoint(const CGrovView& view, Point client) {
    POINT point{client.x, client.y};
    ::ClientToScreen(view.GetSafeHwnd(), &point);
    return {point.x, point.y};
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
    }};
    try {
        ApplySettings(ReadWholeFile(path), HKEY_CURRENT_USER, GetSettingsKey());
    } catch (const CException&) {
        return;  // The damage is in the file's own framing, which the editor never reads.
    }
    CSuppressedMessageSet::Get().Reload();
    // The start reads the preferences, the recent files, the bars, the docking windows and the palettes, and the new
    // diagram is drawn as they say; closing writes them back.
    EditorRun editor{true};
    editor.PaintAll();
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
            document->OnSaveDocument(path + ".saved.gro", SaveName::Keep);
    }
}

}  // namespace ledgrove::fuzz
