// The editor's main frame with the benchmark chart in a maximised diagram window, and a person's gestures on it.
#include "bench/editor.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "bench/measure.h"
#include "core/app/grov_app.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"
#include "platform/framework/input_state.h"
#include "platform/framework/splitter.h"
#include "ui/common/main_window_messages.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/simulation/entity_step.h"
#include "ui/simulation/run_control.h"
#include "ui/tools/trackers/move_tracker.h"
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

/// What the editor's own loop does once input arrives: it takes and handles every message that waits, and once none
/// waits, if one of them was more than a paint or the caret's blink, runs the tasks that wait for idle time and its
/// idle work (the commands of the bars brought up to date), until nothing more waits. As in that loop, the look that
/// found no message is the one before the idle work, and each further round of idle work looks again first.
void RunUntilIdle() {
    constexpr UINT kCaretBlink = 0x0118;
    CWinApp& application = GetGrovApp();
    MSG message{};
    bool idle = false;
    long count = 0;
    for (;;) {
        if (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_PAINT && message.message != kCaretBlink) {
                idle = true;
                count = 0;
            }
            application.HandleMessage(message);
        } else if (application.HasIdleTasks()) {
            application.RunIdleTasks();
        } else if (!idle) {
            return;
        } else if (!application.OnIdle(count++)) {
            idle = false;
        }
    }
}

/// A key pressed or released through the system's input, as the keyboard's driver reports it.
void PressKey(WORD virtualKey, DWORD flags) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    Require(::SendInput(1, &input, sizeof input) == 1, "sending a key");
}

/// The system's keys, with Ctrl held down for as long as the gesture asks.
class HeldControl final : public InputState {
public:
    bool IsKeyDown(int virtualKey) const override {
        return virtualKey == VK_CONTROL || InputState::IsKeyDown(virtualKey);
    }
};

/// A run that goes on: at a shape with several ways out an entity takes the first, and at the end of its way it goes
/// back to where it started. Every so many ticks F6 is pressed in the view, and pressed again once the main window has
/// heard that the run paused; each answer is timed.
class KeysDuringRun final : public EventPort {
public:
    KeysDuringRun(CGrovDoc& document, HWND main, HWND view, int ticks, int every)
        : m_document{document}, m_main{main}, m_view{view}, m_ticks{ticks}, m_every{every} {
        s_current = this;
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &KeysDuringRun::OnMessage, nullptr, ::GetCurrentThreadId());
    }
    ~KeysDuringRun() override {
        ::UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    KeysDuringRun(const KeysDuringRun&) = delete;
    KeysDuringRun& operator=(const KeysDuringRun&) = delete;

    void OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                       EventReply&) override {
        const auto* entity = std::get_if<EntityArguments>(&arguments);
        if (event != ObjectEvent::OnExecute || !entity || !entity->entity)
            return;
        const int ways = CRunPathSet{object}.GetCount();
        if (ways > 1) {
            entity->entity->SelectPath(0);
        } else if (ways == 0 && object.GetChart()) {
            if (CDiagramObject* home = object.GetChart()->FindObjectById(entity->entity->GetLocationId());
                home && home != &object)
                CEntityStep{*entity->entity}.Goto(home);
        }
    }

    void OnChartEvent(CGrovDoc&, ChartEvent event, const EventArguments&, EventReply&) override {
        if (event != ChartEvent::OnClockTick)
            return;
        if (++m_tick == 1)
            m_start = NowMilliseconds();
        if (m_tick >= m_ticks) {
            m_end = NowMilliseconds();
            StopRunplan(m_document);
        } else if (m_tick % m_every == 0 && !m_pressed) {
            Press();
        }
    }

    const std::vector<double>& GetAnswers() const { return m_answers; }
    /// The mean time of a tick, keys and all.
    double GetTickTime() const { return m_tick > 1 ? (m_end - m_start) / (m_tick - 1) : 0; }
    int GetTicks() const { return m_tick; }

private:
    void Press() {
        m_pressed = NowMilliseconds();
        ::PostMessageA(m_view, WM_KEYDOWN, VK_F6, 1);
        ::PostMessageA(m_view, WM_KEYUP, VK_F6, 0xC0000001);
    }

    void Answered() {
        m_answers.push_back(NowMilliseconds() - *m_pressed);
        m_pressed.reset();
        // The second press of each pair goes on with the run.
        if (m_answers.size() % 2 == 1)
            Press();
    }

    /// A run that pauses, or goes on, tells the main window that its tracking ended.
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        KeysDuringRun* self = s_current;
        if (code == HC_ACTION && self && message->hwnd == self->m_main &&
            message->message == main_window_messages::kTrackingEnded && self->m_pressed)
            self->Answered();
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline KeysDuringRun* s_current = nullptr;
    CGrovDoc& m_document;
    HWND m_main;
    HWND m_view;
    int m_ticks;
    int m_every;
    int m_tick = 0;
    double m_start = 0;
    double m_end = 0;
    std::optional<double> m_pressed;
    std::vector<double> m_answers;
    HHOOK m_hook = nullptr;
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

/// The view painted, and the splitter's scroll bars beside it, which a change of the view's place draws with the next
/// paint.
void PaintWithBars(const CGrovView& view) {
    ::UpdateWindow(view.GetSafeHwnd());
    for (const int bar : {SB_HORZ, SB_VERT}) {
        if (const HWND shared = CSplitterWnd::GetPaneScrollBar(view, bar))
            ::UpdateWindow(shared);
    }
}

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

    /// Opens the text of the shape in the middle of the window for editing, with the caret at its end, and answers the
    /// text editor's window.
    HWND EditMiddleText() {
        CGrovView& view = ShowMiddle();
        CChart& chart = *view.GetChart();
        chart.GetSelection().SelectOnly(FindMiddleShape());
        Require(BeginTextEdit(chart), "opening the shape's text");
        PaintAll(m_main);
        const HWND editor = ::GetFocus();
        Require(editor != nullptr && editor != view.GetSafeHwnd(), "finding the text editor");
        // The edit opens with the whole text selected: End puts the caret after it.
        ::SendMessageA(editor, WM_KEYDOWN, VK_END, 1);
        ::SendMessageA(editor, WM_KEYUP, VK_END, 1);
        PaintAll(m_main);
        return editor;
    }

    /// A wheel message as the system sends it: the delta in the high word, the pointer's screen position.
    void Wheel(CGrovView& view, int delta, WPARAM keys) {
        POINT pointer{view.GetClientRect().Width() / 2, view.GetClientRect().Height() / 2};
        ::ClientToScreen(view.GetSafeHwnd(), &pointer);
        view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                         MAKELPARAM(pointer.x, pointer.y));
    }

    HWND Main() const { return m_main; }
    CMainFrame& Frame() { return m_editor.GetMainFrame(); }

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
        PaintWithBars(view);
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
            PaintWithBars(view);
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
    const HWND editor = m_state->EditMiddleText();
    const HWND view = m_state->OpenFile().GetSafeHwnd();
    const std::string before = GetActiveTextEditor()->GetText();
    bool typed = false;
    const double median = MedianMilliseconds(
        rounds,
        [&] {
            ::SendMessageA(editor, WM_CHAR, 'x', 1);
            ::RedrawWindow(view, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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

double EditorSession::TypeWhole(int rounds, int characters) {
    const HWND editor = m_state->EditMiddleText();
    ::SetForegroundWindow(m_state->Main());
    RunUntilIdle();
    Require(::GetFocus() == editor, "giving the text editor the keyboard");
    const std::string before = GetActiveTextEditor()->GetText();
    const UnixProcessTimes server = WineServerTimes();
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double start = OwnCpuMilliseconds() + server.Milliseconds();
        for (int character = 0; character < characters; ++character) {
            PressKey('X', 0);
            RunUntilIdle();
            PressKey('X', KEYEVENTF_KEYUP);
            RunUntilIdle();
        }
        const double end = OwnCpuMilliseconds() + server.Milliseconds();
        Require(GetActiveTextEditor()->GetText() == before + std::string(static_cast<std::size_t>(characters), 'x'),
                "typing into the shape through the system's input");
        times.push_back((end - start) / characters);
        for (int character = 0; character < characters; ++character) {
            ::SendMessageA(editor, WM_KEYDOWN, VK_BACK, 1);
            ::SendMessageA(editor, WM_KEYUP, VK_BACK, 1);
        }
        RunUntilIdle();
    }
    EndTextEdit();
    return Median(std::move(times));
}

double EditorSession::Drag(int rounds) {
    CGrovView& view = m_state->ShowMiddle();
    const Point press = view.LogicalToClient(m_state->FindMiddleShape().GetBounds().Center());
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 20, press.y + 20));
    const auto isDragging = [&] {
        const auto* move = dynamic_cast<const CMoveTracker*>(CTracker::GetCurrent(view.GetTrackerStack()));
        return move && move->IsDragging();
    };
    Require(isDragging(), "starting the drag");
    int step = 0;
    const double median = MedianMilliseconds(rounds, [&] {
        // Back and forth over a few inches, a quarter of an inch and more at a step, so that every move lands
        // somewhere new on any grid and its outline is drawn.
        ++step;
        const int offset = 20 + 25 * (step % 12);
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + offset, press.y + offset / 2));
    });
    Require(isDragging(), "dragging to the end");
    view.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    PaintAll(m_state->Main());
    return median;
}

double EditorSession::Palette(int rounds) {
    CShapePaletteHost& host = *m_state->Frame().GetPaletteHost();
    return MedianMilliseconds(
        rounds,
        [&] {
            CShapePalette* palette = host.OpenShapePalette("Flowchart", "Business Diagrams", nullptr, true, nullptr);
            Require(palette && palette->GetItemCount() > 0, "opening the palette");
            ::RedrawWindow(palette->GetWindowHandle(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        },
        [&] {
            host.CloseAllPalettes();
            PaintAll(m_state->Main());
        });
}

double EditorSession::KeyDuringRun(int ticks, int every) {
    CGrovView& view = m_state->ShowMiddle();
    CChart& chart = *view.GetChart();
    CGrovDoc& document = chart.GetDocument();
    // An entity at the first shape of each row: each move is painted before the next, and a tick of 500 entities
    // would take a tenth of a second.
    std::vector<CDiagramObject*> shapes;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.AsShape())
            shapes.push_back(&object);
    }
    Require(!shapes.empty(), "finding the shapes");
    const int left =
        (*std::ranges::min_element(shapes, {}, [](const CDiagramObject* shape) { return shape->GetBounds().left; }))
            ->GetBounds()
            .left;
    for (CDiagramObject* shape : shapes) {
        if (shape->GetBounds().left == left)
            document.GetSimulationData().AddEntity(*CreateEntity(*shape));
    }
    PaintAll(m_state->Main());
    view.SetFocus();
    KeysDuringRun keys{document, m_state->Main(), view.GetSafeHwnd(), ticks, every};
    const ScopedPort<EventPort> installed{keys};
    ::SendMessageA(m_state->Main(), WM_COMMAND, cmd::kExecuteRunplan, 0);
    Require(keys.GetTicks() >= ticks, "running the simulation to its last tick");
    Require(!keys.GetAnswers().empty(), "answering F6 during the run");
    std::fprintf(stderr, "run-key: %d ticks of %.2f ms on average; %zu keys, the slowest answered in %.1f ms\n",
                 keys.GetTicks(), keys.GetTickTime(), keys.GetAnswers().size(),
                 *std::ranges::max_element(keys.GetAnswers()));
    return *std::ranges::max_element(keys.GetAnswers());
}

}  // namespace ledgrove::bench
