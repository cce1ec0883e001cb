// The editor's main frame with the benchmark chart in a maximised diagram window, and a person's gestures on it.
#include "bench/editor.h"

#include <algorithm>
#include <utility>

#include "bench/measure.h"
#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"
#include "platform/framework/input_state.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove::bench {
namespace {

constexpr Size kMainWindow{1600, 1200};
constexpr int kWheelStep = WHEEL_DELTA;
constexpr char kSettingsKey[] = "Software\\Ledgrove benchmark";

void Require(bool succeeded, const char* what) {
    if (!succeeded)
        throw CException{std::string{what} + " failed"};
}

void Pump() {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

/// What a person sees once the system has no more to paint: every window of the frame up to date.
void PaintAll(HWND window) {
    Pump();
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

/// The system's keys, with Ctrl held down for as long as the gesture asks.
class HeldControl final : public InputState {
public:
    bool IsKeyDown(int virtualKey) const override {
        return virtualKey == VK_CONTROL || InputState::IsKeyDown(virtualKey);
    }
};

/// The user's settings below a key of the benchmark's own, which is deleted at the end.
class OwnSettings : NonCopyable {
public:
    OwnSettings() {
        HKEY key = nullptr;
        Require(::RegCreateKeyA(HKEY_CURRENT_USER, kSettingsKey, &key) == ERROR_SUCCESS, "making the settings key");
        m_key.reset(key);
        ::RegOverridePredefKey(HKEY_CURRENT_USER, key);
    }
    ~OwnSettings() {
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        m_key.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKey);
    }

private:
    UniqueHandle<HKEY, RegCloseKey> m_key;
};

}  // namespace

class EditorSession::State {
public:
    explicit State(std::string path) : m_path(std::move(path)) {
        // A new diagram, maximised, makes every window opened after it come up maximised too.
        Require(m_editor.Start(SW_SHOWNORMAL, {}), "starting the editor");
        m_main = m_editor.GetMainFrame().GetSafeHwnd();
        ::SetWindowPos(m_main, nullptr, 0, 0, kMainWindow.cx, kMainWindow.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        CMDIChildWnd* first = m_editor.GetMainFrame().MDIGetActive();
        Require(first != nullptr, "making a new diagram");
        first->ShowWindow(SW_MAXIMIZE);
        PaintAll(m_main);
    }

    ~State() {
        if (IsTextEditActive())
            EndTextEdit();
        for (CDocument* document : CWinApp::GetDocuments())
            document->SetModifiedFlag(false);
        if (::IsWindow(m_main))
            ::SendMessageA(m_main, WM_CLOSE, 0, 0);
        Pump();
    }

    /// Opens the file unless it is open, and answers its view.
    CGrovView& OpenFile() {
        if (!m_view) {
            Require(GetGrovApp().OpenDocumentFile(m_path) != nullptr, "opening");
            CMDIChildWnd* child = m_editor.GetMainFrame().MDIGetActive();
            m_view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
            Require(m_view && m_view->GetChart(), "finding the diagram window");
            PaintAll(m_main);
        }
        return *m_view;
    }

    void CloseFile() {
        if (!m_view)
            return;
        m_view->GetDocument()->SetModifiedFlag(false);
        const std::size_t open = CWinApp::GetDocuments().size();
        ::SendMessageA(m_view->GetParentFrame()->GetSafeHwnd(), WM_CLOSE, 0, 0);
        m_view = nullptr;
        PaintAll(m_main);
        Require(CWinApp::GetDocuments().size() == open - 1, "closing the document");
    }

    /// The view of 100 % centred on the shape in the middle of the chart, painted.
    CGrovView& ShowMiddle() {
        CGrovView& view = OpenFile();
        view.SetZoom(1.0, false);
        view.CenterOn(FindMiddleShape().GetBounds().Center());
        view.Invalidate();
        PaintAll(m_main);
        return view;
    }

    CDiagramObject& FindMiddleShape() {
        CChart& chart = *OpenFile().GetChart();
        std::vector<CDiagramObject*> shapes;
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
            if (object.IsKindOf(ObjectType::Shape))
                shapes.push_back(&object);
        }
        Require(!shapes.empty(), "finding a shape");
        // The shape nearest the middle of the chart's extent.
        Rect extent = shapes.front()->GetBounds();
        for (const CDiagramObject* shape : shapes)
            extent = extent.Union(shape->GetBounds());
        const Point middle = extent.Center();
        const auto distance = [&](const CDiagramObject* shape) {
            const Point centre = shape->GetBounds().Center();
            return std::abs(std::int64_t{centre.x} - middle.x) + std::abs(std::int64_t{centre.y} - middle.y);
        };
        return **std::ranges::min_element(shapes, {}, distance);
    }

    /// A wheel message as the system sends it: the delta in the high word, the pointer's screen position.
    void Wheel(CGrovView& view, int delta, WPARAM keys) {
        POINT pointer{view.GetClientRect().Width() / 2, view.GetClientRect().Height() / 2};
        ::ClientToScreen(view.GetSafeHwnd(), &pointer);
        view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                         MAKELPARAM(pointer.x, pointer.y));
    }

    HWND Main() const { return m_main; }

private:
    OwnSettings m_settings;
    std::string m_path;
    CEditor m_editor{[] { return std::make_unique<CGrovView>(); }};
    HWND m_main = nullptr;
    CGrovView* m_view = nullptr;
};

EditorSession::EditorSession(const std::string& path) : m_state(std::make_unique<State>(path)) {}

EditorSession::~EditorSession() = default;

double EditorSession::Open(int rounds) {
    return MedianMilliseconds(
        rounds, [&] { m_state->OpenFile(); }, [&] { m_state->CloseFile(); });
}

double EditorSession::Scroll(int rounds) {
    CGrovView& view = m_state->ShowMiddle();
    int round = 0;
    return MedianMilliseconds(rounds, [&] {
        m_state->Wheel(view, round++ % 2 == 0 ? -kWheelStep : kWheelStep, 0);
        ::UpdateWindow(view.GetSafeHwnd());
    });
}

double EditorSession::Zoom(int rounds) {
    CGrovView& view = m_state->ShowMiddle();
    HeldControl control;
    const double median = MedianMilliseconds(
        rounds,
        [&] {
            const ScopedInputState held{control};
            m_state->Wheel(view, 2 * kWheelStep, MK_CONTROL);
            ::UpdateWindow(view.GetSafeHwnd());
        },
        [&] {
            view.SetZoom(1.0, false);
            PaintAll(m_state->Main());
        });
    Require(view.GetZoom() == 1.5, "zooming to 150 %");
    return median;
}

double EditorSession::SelectAll(int rounds) {
    CGrovView& view = m_state->ShowMiddle();
    CChart& chart = *view.GetChart();
    const double median = MedianMilliseconds(
        rounds,
        [&] {
            ::SendMessageA(m_state->Main(), WM_COMMAND, cmd::kSelectAll, 0);
            ::UpdateWindow(view.GetSafeHwnd());
        },
        [&] {
            chart.UpdateAllViews(ViewHint::BeforeChange);
            chart.GetSelection().DeselectAll();
            chart.UpdateAllViews(ViewHint::AfterChange);
            PaintAll(m_state->Main());
        });
    Require(chart.GetSelection().GetCount() == chart.GetObjectCount(), "selecting everything");
    return median;
}

double EditorSession::Type(int rounds) {
    CGrovView& view = m_state->ShowMiddle();
    CChart& chart = *view.GetChart();
    chart.GetSelection().SelectOnly(m_state->FindMiddleShape());
    Require(BeginTextEdit(chart), "opening the shape's text");
    PaintAll(m_state->Main());
    const HWND editor = ::GetFocus();
    Require(editor != nullptr && editor != view.GetSafeHwnd(), "finding the text editor");
    // The edit opens with the whole text selected: End puts the caret after it.
    ::SendMessageA(editor, WM_KEYDOWN, VK_END, 1);
    ::SendMessageA(editor, WM_KEYUP, VK_END, 1);
    PaintAll(m_state->Main());
    const std::string before = GetActiveTextEditor()->GetText();
    bool typed = false;
    const double median = MedianMilliseconds(
        rounds,
        [&] {
            ::SendMessageA(editor, WM_CHAR, 'x', 1);
            ::RedrawWindow(view.GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        },
        [&] {
            if (std::exchange(typed, true)) {
                ::SendMessageA(editor, WM_KEYDOWN, VK_BACK, 1);
                ::SendMessageA(editor, WM_KEYUP, VK_BACK, 1);
            }
            PaintAll(m_state->Main());
        });
    Require(GetActiveTextEditor()->GetText() == before + "x", "typing into the shape");
    EndTextEdit();
    return median;
}

}  // namespace ledgrove::bench
