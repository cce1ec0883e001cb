// A shape file is read as the catalogue reads its folder, and each of its shapes is drawn and taken from its palette
// item onto a page as a drop makes it. A grid table is loaded into a control as a snap sheet loads it, then drawn,
// snapped to, edited and saved, and what it saved must read back the same.
#include "fuzz/component_inputs.h"

#include <array>
#include <filesystem>

#include "companions/catalogue/catalog.h"
#include "companions/catalogue/shape_file.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/grid_control.h"
#include "fuzz/clipboard_bundle.h"
#include "fuzz/targets.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove::fuzz {
namespace {

constexpr Size kPixels{320, 240};
constexpr char kCollection[] = "Fuzzed";
/// The palette's cell of a shape's picture.
constexpr RECT kPaletteCell{4, 4, 68, 52};
/// Where objects ask the table for room, in thousandths of its extent: a corner, the middle, past its end.
constexpr std::array<std::pair<int, int>, 3> kSnapPlaces{{{100, 100}, {500, 500}, {1200, 900}}};
constexpr Size kSnappedSize{400, 300};
constexpr Point kHandleMove{90, 60};
/// A table as a new sheet has it, and its extent.
constexpr GridLayout kNewTable{3, 4, {4320, 2160}};

Rect Place(const Rect& extent, std::pair<int, int> thousandths) {
    // A stored extent may reach the ends of the coordinates.
    const Point centre{SaturatedSum(extent.left, ::MulDiv(extent.Width(), thousandths.first, 1000)),
                       SaturatedSum(extent.top, ::MulDiv(extent.Height(), thousandths.second, 1000))};
    const Point corner{SaturatedDifference(centre.x, kSnappedSize.cx / 2),
                       SaturatedDifference(centre.y, kSnappedSize.cy / 2)};
    return {corner.x, corner.y, SaturatedSum(corner.x, kSnappedSize.cx), SaturatedSum(corner.y, kSnappedSize.cy)};
}

Bytes Saved(const GridControl& control) {
    ByteWriter out;
    control.Save(out);
    return out.TakeBytes();
}

Ref<GridControl> NewControl() {
    Ref<GridControl> control = CreateGridControl(kTableGridClass);
    if (!control)
        throw CException{"the grid component is missing"};
    return control;
}

void DrawTable(const GridControl& control, const BitmapCanvas& canvas) {
    CDrawInfo info{canvas};
    info.SetLogicalRect(control.GetRect());
    info.SetOutputRect(Rect::FromSize({}, kPixels));
    control.Draw(info);
    control.DrawCellText(info, nullptr);
    const std::vector<GridHandle> handles = control.GetHandles();
    for (std::size_t index = 0; index < handles.size(); ++index)
        control.DrawHandleFeedback(info, index, handles[index].point + kHandleMove);
}

/// What objects on the sheet ask of it, and what the user does in it.
void UseTable(GridControl& control) {
    const Rect extent = control.GetRect();
    for (const auto& place : kSnapPlaces) {
        const CPlacementRequest request{CPosition2D{Place(extent, place)}, false, Place(extent, place).Center()};
        if (const std::optional<GridSnap> snap = control.Snap(request); snap && snap->anchor)
            control.Place(request, *snap->anchor);
    }
    if (const std::vector<GridHandle> handles = control.GetHandles(); !handles.empty())
        control.SetHandlePoint(handles.size() / 2, handles[handles.size() / 2].point + kHandleMove);
    const Point middle = extent.Center();
    control.GetInterface()->SelectCellAt({middle.x, middle.y});
    if (const ComPtr<IGridEdit> edit = control.GetEditInterface()) {
        edit->Character('x');
        edit->KeyDown(VK_RIGHT, FALSE);
        edit->EndTyping();
        for (const std::int32_t command : {grid_commands::kInsertRow, grid_commands::kInsertColumn,
                                           grid_commands::kDelete, grid_commands::kEvenSizes})
            edit->DoCommand(command);
    }
}

/// A shape as a palette offers it when it is copied or dragged onto a page: the first of the first subject.
void WriteCatalogueItem(const std::string& folder) {
    const std::filesystem::path first = std::filesystem::path{folder} / "1-flowchart.shapes";
    std::optional<catalogue::SubjectFile> file = catalogue::ReadSubjectFile(first);
    if (!file || file->shapes.empty())
        throw CException{"the catalogue has no flowchart shapes"};
    const auto item = MakeRef<catalogue::CatalogItem>(std::make_shared<catalogue::ItemState>(
        catalogue::ItemState{std::move(file->shapes.front()), file->name, kCollection}));
    WriteFileAtomically(JoinPath(folder, "catalogue-item.") + kClipboardExtension, CaptureBundle(*item));
}

}  // namespace

void ExerciseShapeFile(const std::string& path) {
    std::optional<catalogue::SubjectFile> file = catalogue::ReadSubjectFile(std::filesystem::path{path});
    if (!file)
        return;
    CGrovDoc document;
    document.OnNewDocument();
    CChart& chart = document.AddChart("Shapes");
    const BitmapCanvas canvas{kPixels};
    for (catalogue::ShapeSpec& shape : file->shapes) {
        catalogue::MatchesWords(shape, shape.name);
        catalogue::DrawShape(canvas, shape, kPaletteCell);
        const auto item = MakeRef<catalogue::CatalogItem>(
            std::make_shared<catalogue::ItemState>(catalogue::ItemState{std::move(shape), file->name, kCollection}));
        DrawShapeOf(chart, *item);
    }
    DrawAndSave(document, path);
}

void ExerciseGridTable(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    const Ref<GridControl> control = NewControl();
    try {
        ByteReader in{bytes};
        control->Load(in);
    } catch (const CException&) {
        return;  // Refused, as the snap sheet that holds it is.
    }
    const BitmapCanvas canvas{kPixels};
    DrawTable(*control, canvas);
    UseTable(*control);
    DrawTable(*control, canvas);
    const Bytes saved = Saved(*control);
    const Ref<GridControl> again = NewControl();
    ByteReader in{saved};
    again->Load(in);
    if (Saved(*again) != saved)
        throw CException{"the table read back differs from what was saved"};
    // An anchor's record lies beside the table's in the sheet.
    try {
        const Ref<GridAnchor> anchor = control->CreateAnchor();
        ByteReader anchorBytes{bytes};
        anchor->Load(anchorBytes);
        control->Place({CPosition2D{Place(control->GetRect(), kSnapPlaces[1])}}, *anchor);
    } catch (const CException&) {
    }
}

void WriteComponentCorpus(const std::string& folder) {
    // The shape files that the catalogue ships, beside its library.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator{std::filesystem::path{GetOwnFolder()} / "Shapes", error}) {
        if (entry.path().extension() == std::string{"."} + kShapesExtension)
            std::filesystem::copy_file(entry.path(), std::filesystem::path{folder} / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing, error);
    }
    WriteCatalogueItem(folder);
    const auto write = [&](const char* name, const GridControl& control) {
        WriteFileAtomically(JoinPath(folder, name) + "." + kGridExtension, Saved(control));
    };
    const Ref<GridControl> table = NewControl();
    if (!table->Init(kNewTable))
        throw CException{"a new table was refused"};
    write("new-table", *table);
    UseTable(*table);
    write("edited-table", *table);
}

}  // namespace ledgrove::fuzz
