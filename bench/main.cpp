// ledgrove-bench BUILD_FOLDER: times the library on two sizes of the benchmark chart.
#include <ledgrove/render.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/dispatch.h"
#include "bench/editor.h"
#include "bench/editor_process.h"
#include "bench/event_none.h"
#include "bench/floor.h"
#include "bench/measure.h"
#include "bench/run.h"
#include "bench/script_build.h"
#include "bench/script_event.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/transactions.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/position.h"
#include "samples/charts/program.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove::bench {
namespace {

constexpr Size kBitmap{1600, 1200};
constexpr int kFewRounds = 5;
constexpr int kManyRounds = 51;
constexpr int kGestureRounds = 31;

using Drawing = UniqueHandle<DrawingHandle*, FreeDrawing>;

void Require(bool succeeded, const char* what) {
    if (!succeeded)
        throw CException{std::string{what} + " failed"};
}

std::unique_ptr<CGrovDoc> NewDocument() {
    auto document = std::make_unique<CGrovDoc>();
    Require(document->OnNewDocument(), "making a document");
    return document;
}

/// Each method is one row of the table. Those that a host can reach go through the DLL.
class Benchmark {
public:
    Benchmark(int count, std::string path) : m_count(count), m_path(std::move(path)) {
        Require(m_document->OnSaveDocument(m_path, SaveName::Keep), "saving");
    }

    double Floor() {
        const FloorPicture picture{m_chart, kBitmap};
        return MedianMilliseconds(kFewRounds, [&] { picture.Draw(m_canvas); });
    }

    double Draw() {
        const Drawing drawing = OpenAndDraw();
        return MedianMilliseconds(kFewRounds, [&] { DrawWholePage(drawing, m_canvas); });
    }

    double Open() {
        Drawing drawing;
        return MedianMilliseconds(
            kFewRounds, [&] { drawing = OpenAndDraw(); }, [&] { drawing.reset(); });
    }

    double Build() {
        std::unique_ptr<CGrovDoc> document;
        return MedianMilliseconds(
            kFewRounds, [&] { samples::BuildGrid(*document, m_count); }, [&] { document = NewDocument(); });
    }

    /// The same chart built by a VBScript through the dual model, in one undo transaction.
    double ScriptBuild() { return BuildByScript(ScriptModel::Dual); }
    /// The same script through the dispatch model, in one undo block.
    double ScriptBuildDispatch() { return BuildByScript(ScriptModel::Dispatch); }
    double BuildByScript(ScriptModel model) {
        std::unique_ptr<CGrovDoc> document;
        std::unique_ptr<ScriptedBuild> script;
        return MedianMilliseconds(
            kFewRounds, [&] { script->Run(); },
            [&] {
                script.reset();
                document = NewDocument();
                script = std::make_unique<ScriptedBuild>(*document, m_count, model);
            });
    }

    double Save() {
        const std::string path = m_path + ".saved.gro";
        const auto remove = [&] { ::DeleteFileA(path.c_str()); };
        const ScopeExit cleanUp{remove};
        return MedianMilliseconds(
            kFewRounds, [&] { Require(m_document->OnSaveDocument(path, SaveName::Keep), "saving"); }, remove);
    }

    double Move() {
        CDiagramObject& shape = FindMiddleShape();
        MoveShape(shape);
        return MedianMilliseconds(
            kManyRounds, [&] { MoveShape(shape); }, [&] { UndoLastEdit(*m_document); });
    }

    /// A move of a shape whose script handles its OnMove, with the move's two events.
    double ScriptEvent() {
        CDiagramObject& shape = FindMiddleShape();
        const ScriptedMove scripted{shape};
        const auto move = [&] {
            scripted.Before();
            MoveShape(shape);
            scripted.After();
        };
        move();
        return MedianMilliseconds(kManyRounds, move, [&] { UndoLastEdit(*m_document); });
    }

    /// One object event that nobody hears, through the library's event pass and macro host.
    double EventNone() { return MeasureUnheardEvent(FindMiddleShape()); }

    double Undo() {
        CDiagramObject& shape = FindMiddleShape();
        return MedianMilliseconds(
            kManyRounds, [&] { Require(UndoLastEdit(*m_document), "undoing"); }, [&] { MoveShape(shape); });
    }

    double Repaint() {
        constexpr Size kWindow{10 * kUnitsPerInch, 7 * kUnitsPerInch};
        constexpr int kPixelsPerInch = 96;
        const Rect shown = Rect::FromSize(FindMiddleShape().GetBounds().TopLeft(), kWindow);
        return MedianMilliseconds(kManyRounds, [&] {
            CDrawInfo info{m_canvas, shown};
            info.SetLogicalRect(shown);
            info.SetOutputRect(Rect::FromSize({}, CDrawInfo::LPtoOtherUnits(kPixelsPerInch, kWindow)));
            m_chart.Draw(info);
        });
    }

    double Hit() {
        constexpr int kMoves = 1000;
        const Drawing drawing = OpenAndDraw();
        const UniqueHandle<HWND, DestroyWindow> window{
            ::CreateWindowA("STATIC", "", WS_POPUP, 0, 0, kBitmap.cx, kBitmap.cy, nullptr, nullptr, nullptr, nullptr)};
        DrawWholePage(drawing, WindowDC{window.get()});  // the library takes its host from the context
        return MedianMilliseconds(kFewRounds, [&] {
            for (int move = 0; move < kMoves; ++move)
                MouseMove(drawing.get(), window.get(), 0, move * kBitmap.cx / kMoves, move * kBitmap.cy / kMoves);
        });
    }

    double Paste() {
        CObjectSet everything;
        for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::AllLayers})
            everything.Append(object);
        std::unique_ptr<CGrovDoc> target;
        const auto copyAndPaste = [&] {
            CGrovSrvrItem item{m_chart};
            item.SetObjects(everything);
            Require(PasteData(target->AddChart("Pasted"), item.OnGetClipboardData().Get()), "pasting");
        };
        return MedianMilliseconds(kFewRounds, copyAndPaste, [&] { target = NewDocument(); });
    }

    double Png() { return ExportPng(1600); }
    double PngLarge() { return ExportPng(4846); }

    double Drag() {
        constexpr int kMoves = 201;
        return EditorSession{m_path}.Drag(kMoves);
    }

    double Palette() {
        constexpr int kRounds = 9;
        return EditorSession{m_path}.Palette(kRounds);
    }

    double Run() { return MeasureRunTick(m_count); }

    double EditOpen() {
        constexpr int kRounds = 7;
        return EditorSession{m_path}.Open(kRounds);
    }

    double OpenWhole() {
        constexpr int kRounds = 5;
        return MeasureEditorStart(m_path, kRounds);
    }

    double Scroll() { return EditorSession{m_path}.Scroll(kGestureRounds); }
    double Zoom() { return EditorSession{m_path}.Zoom(kGestureRounds); }
    double SelectAll() { return EditorSession{m_path}.SelectAll(kGestureRounds); }
    double Type() { return EditorSession{m_path}.Type(kGestureRounds); }
    double TypeWhole() {
        constexpr int kRounds = 7;
        // Enough characters a round that the ticks of a hundredth of a second in which the system counts processor
        // time come to a fifth of a millisecond a character.
        constexpr int kCharacters = 50;
        return EditorSession{m_path}.TypeWhole(kRounds, kCharacters);
    }
    double RunKey() {
        constexpr int kTicks = 10000;
        constexpr int kEvery = 250;
        return EditorSession{m_path}.KeyDuringRun(kTicks, kEvery);
    }

    /// It does not depend on the chart: both sizes measure the same call.
    double Dispatch() { return MeasureDualPropertyGet(); }

    double Memory() {
        const double before = HeapMebibytes();
        const Drawing drawing = OpenAndDraw();
        return HeapMebibytes() - before;
    }

private:
    static void DrawWholePage(const Drawing& drawing, HDC dc) {
        const RECT whole{0, 0, kBitmap.cx, kBitmap.cy};
        Require(DrawPage(drawing.get(), dc, &whole, &whole, 0, 0, TRUE), "drawing");
    }

    /// The viewer's whole process, from its start to its end, as a script would run it.
    double ExportPng(int width) const {
        const std::string picture = m_path + ".png";
        const ScopeExit cleanUp{[&] { ::DeleteFileA(picture.c_str()); }};
        const std::string command = '"' + GetOwnFolder() + "ledgrove-view.exe\" \"" + m_path + "\" --png \"" + picture +
                                    "\" --width " + std::to_string(width);
        return MedianMilliseconds(kFewRounds, [&] { RunProcess(command); });
    }

    Drawing OpenAndDraw() const {
        Drawing drawing{LoadDrawing(m_path.c_str())};
        Require(drawing != nullptr, "opening");
        DrawWholePage(drawing, m_canvas);
        return drawing;
    }

    CDiagramObject& FindMiddleShape() const {
        const int columns = static_cast<int>(std::ceil(std::sqrt(m_count)));
        CObjectIterator shapes{m_chart,
                               [](const CDiagramObject& object) { return object.IsKindOf(ObjectType::Shape); }};
        CDiagramObject* shape = shapes.First();
        for (int index = 0; index < columns / 2 * (columns + 1); ++index)
            shape = shapes.Next();
        return *shape;
    }

    void MoveShape(CDiagramObject& shape) const {
        CObjectTransaction edit{m_chart, kNoUndoLabel, CObjectSet{shape}, Record::Geometry};
        Require(edit.Begin(), "moving");
        CPosition2D position = shape.GetPosition();
        position.Translate(0, kUnitsPerInch / 10);
        shape.SetPosition(position, PositionChange::Placement);
        edit.End();
    }

    int m_count;
    std::string m_path;
    std::unique_ptr<CGrovDoc> m_document = NewDocument();
    CChart& m_chart = samples::BuildGrid(*m_document, m_count);
    BitmapCanvas m_canvas{kBitmap};
};

constexpr std::pair<const char*, double (Benchmark::*)()> kRows[] = {
    {"floor", &Benchmark::Floor},
    {"draw", &Benchmark::Draw},
    {"open", &Benchmark::Open},
    {"build", &Benchmark::Build},
    {"script-build", &Benchmark::ScriptBuild},
    {"script-build-dispatch", &Benchmark::ScriptBuildDispatch},
    {"save", &Benchmark::Save},
    {"move", &Benchmark::Move},
    // Before the rows whose scripts give the chart and its shapes their wrappers, which then listen for good.
    {"event-none", &Benchmark::EventNone},
    {"script-event", &Benchmark::ScriptEvent},
    {"undo", &Benchmark::Undo},
    {"repaint", &Benchmark::Repaint},
    {"hit", &Benchmark::Hit},
    {"paste", &Benchmark::Paste},
    {"png", &Benchmark::Png},
    {"png-large", &Benchmark::PngLarge},
    {"drag", &Benchmark::Drag},
    {"palette", &Benchmark::Palette},
    {"run", &Benchmark::Run},
    {"edit-open", &Benchmark::EditOpen},
    {"open-whole", &Benchmark::OpenWhole},
    {"scroll", &Benchmark::Scroll},
    {"zoom", &Benchmark::Zoom},
    {"select-all", &Benchmark::SelectAll},
    {"type", &Benchmark::Type},
    {"type-whole", &Benchmark::TypeWhole},
    {"run-key", &Benchmark::RunKey},
    {"dispatch", &Benchmark::Dispatch},
    {"memory", &Benchmark::Memory},
};

/// What a row must reach at 5,000 shapes: a multiple of `floor` there, or a time of its own, or neither; a growth from
/// 500 to 5,000 shapes at most, when it has one; and a time at 500 shapes, for a row whose cost is mostly the same on
/// either chart.
struct Target {
    const char* row;
    double floorTimes = 0;
    std::optional<double> milliseconds;
    std::optional<double> growth;
    std::optional<double> smallerMilliseconds;
    /// At most this many milliseconds over another row at 5,000 shapes.
    const char* overRow = nullptr;
    double overMilliseconds = 0;
    /// At most this many times another row at 500 shapes.
    const char* timesRow = nullptr;
    double times = 0;
};

constexpr Target kTargets[] = {
    {.row = "build", .growth = 11},
    {.row = "script-build", .timesRow = "build", .times = 5},
    {.row = "script-build-dispatch", .timesRow = "build", .times = 5},
    {.row = "paste", .growth = 11},
    {.row = "drag", .floorTimes = 0.25, .growth = 1.5},
    {.row = "palette", .milliseconds = 50},
    {.row = "edit-open", .floorTimes = 15},
    {.row = "open-whole", .milliseconds = 600, .smallerMilliseconds = 450},
    {.row = "scroll", .floorTimes = 1, .growth = 1.5},
    {.row = "zoom", .floorTimes = 2, .growth = 1.5},
    {.row = "select-all", .floorTimes = 3},
    {.row = "type", .floorTimes = 0.25, .growth = 1.5},
    {.row = "type-whole", .milliseconds = 2},
    // The same call at both sizes: what growth there is, is the timing's noise.
    {.row = "dispatch", .milliseconds = 0.001, .growth = 1.05},
    {.row = "script-event", .overRow = "move", .overMilliseconds = 0.1},
    // The event's cost does not depend on the chart: what growth there is, is the timing's noise.
    {.row = "event-none", .milliseconds = 0.0005, .growth = 1.05},
};

/// A time in milliseconds, with as many places as a time of a few microseconds needs.
std::string Shown(double milliseconds) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), milliseconds < 0.01 ? "%.6f" : "%.3f", milliseconds);
    return text.data();
}

/// Each measured row with a target, against it: the rows relative to `floor` only when `floor` was measured too.
void PrintTargets(const std::map<std::string, std::pair<double, double>>& measured) {
    const auto floor = measured.find("floor");
    for (const Target& target : kTargets) {
        const auto row = measured.find(target.row);
        const auto over = target.overRow ? measured.find(target.overRow) : measured.end();
        const auto base = target.timesRow ? measured.find(target.timesRow) : measured.end();
        if (row == measured.end() || (target.floorTimes != 0 && floor == measured.end()) ||
            (target.overRow && over == measured.end()) || (target.timesRow && base == measured.end()))
            continue;
        const auto [few, many] = row->second;
        std::string judged;
        bool met = true;
        const auto add = [&](bool within, const char* format, auto... values) {
            std::array<char, 96> text{};
            std::snprintf(text.data(), text.size(), format, values...);
            judged += judged.empty() ? "" : ", ";
            judged += text.data();
            met = met && within;
        };
        std::optional<double> limit = target.milliseconds;
        if (target.floorTimes != 0)
            limit = target.floorTimes * floor->second.second;
        if (target.overRow)
            limit = over->second.second + target.overMilliseconds;
        if (limit)
            add(many <= *limit, "%s ms at 5000 of %s", Shown(many).c_str(), Shown(*limit).c_str());
        if (target.timesRow)
            add(few <= target.times * base->second.first, "%s ms at 500 of %s", Shown(few).c_str(),
                Shown(target.times * base->second.first).c_str());
        if (target.smallerMilliseconds)
            add(few <= *target.smallerMilliseconds, "%s ms at 500 of %s", Shown(few).c_str(),
                Shown(*target.smallerMilliseconds).c_str());
        if (target.growth)
            add(many / few <= *target.growth, "growth %.2f of %.2f", many / few, *target.growth);
        std::printf("%-10s %s: %s\n", target.row, judged.c_str(), met ? "met" : "missed");
    }
}

/// A row with a target, and `floor` that targets are measured against, is measured this many times with the two
/// charts in turn, and the median of each chart's is taken: a load that changes from one second to the next then weighs
/// on both charts alike.
constexpr int kRepeatsOfJudgedRows = 3;

int RepeatsOf(std::string_view row) {
    const bool judged = row == "floor" || std::ranges::any_of(kTargets, [&](const Target& target) {
                            return target.row == row || (target.overRow && target.overRow == row) ||
                                   (target.timesRow && target.timesRow == row);
                        });
    return judged ? kRepeatsOfJudgedRows : 1;
}

/// Whether a row is to be measured: every row, or those that `LEDGROVE_BENCH_ROWS` names, separated by commas.
bool IsChosen(std::string_view row) {
    const char* const chosen = std::getenv("LEDGROVE_BENCH_ROWS");
    if (!chosen || !*chosen)
        return true;
    for (std::string_view rest{chosen}; !rest.empty();) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        if (rest.substr(0, comma) == row)
            return true;
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return false;
}

void Run(const std::string& buildFolder) {
    const std::string samples = JoinPath(buildFolder, "dist\\samples");
    ::CreateDirectoryA(samples.c_str(), nullptr);
    Benchmark smaller{500, JoinPath(samples, "grid-500.gro")};
    Benchmark larger{5000, JoinPath(samples, "grid-5000.gro")};

    std::printf("%-10s %10s %10s %7s   (medians in ms; memory in MiB)\n", "", "500", "5000", "growth");
    std::string table;
    std::map<std::string, std::pair<double, double>> measured;
    for (const auto& [name, measure] : kRows) {
        if (!IsChosen(name))
            continue;
        std::vector<double> fewTimes;
        std::vector<double> manyTimes;
        for (int repeat = 0; repeat < RepeatsOf(name); ++repeat) {
            fewTimes.push_back((smaller.*measure)());
            manyTimes.push_back((larger.*measure)());
        }
        const double few = Median(std::move(fewTimes));
        const double many = Median(std::move(manyTimes));
        std::printf("%-10s %10s %10s %7.1f\n", name, Shown(few).c_str(), Shown(many).c_str(), many / few);
        table += std::string{name} + "\t" + std::to_string(few) + "\t" + std::to_string(many) + "\n";
        measured.emplace(name, std::pair{few, many});
    }
    PrintTargets(measured);
    WriteFileAtomically(JoinPath(buildFolder, "bench.tsv"), AsBytes(table));
}

}  // namespace
}  // namespace ledgrove::bench

int main(int argc, char** argv) {
    return ledgrove::samples::RunWithFolder(argc, argv, ledgrove::bench::Run);
}
