// The grid component beside the program: its formats and their resources, and the edits of its control, which keep
// every region's anchor on its region and report what they remove.
#include <gmock/gmock.h>

#include "core/model/embedded/grid_control.h"
#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"

namespace ledgrove {
namespace {

using ::testing::ElementsAre;

TEST(GridComponent, DescribesEachOfItsFormatsWithStringsAndAnIconOfItsResources) {
    const LibraryHandle code = LoadCompanionLibrary(kGridLibraryFileName);
    const LibraryHandle resources = LoadCompanionResources(kGridResourcesFileName);
    ASSERT_TRUE(code && resources);
    auto* describe =
        FindExport<std::remove_pointer_t<GetTablexFormatInfoProc>>(code.get(), MAKEINTRESOURCEA(kGetFormatInfoOrdinal));
    ASSERT_NE(describe, nullptr);
    for (const CLSID& format : kTablexFormats) {
        TablexFormatInfo info{};
        ASSERT_TRUE(describe(&format, &info));
        for (const std::int32_t id : {info.nameId, info.descriptionId, info.collectionId, info.subjectId})
            EXPECT_FALSE(LoadResString(resources.get(), static_cast<ResourceId>(id)).empty()) << id;
        const HANDLE icon = ::LoadImageA(resources.get(), MAKEINTRESOURCEA(info.iconId), IMAGE_ICON, 0, 0, 0);
        EXPECT_NE(icon, nullptr) << info.iconId;
        ::DestroyIcon(static_cast<HICON>(icon));
    }
    TablexFormatInfo unknown{};
    EXPECT_FALSE(describe(&kOlderSheetClass, &unknown));
    EXPECT_FALSE(CreateGridControl(kOlderSheetClass));
}

/// Hears what an edit reports, as a snap sheet's site would.
class RecordingSite final : public ComObject<IGridSite> {
public:
    STDMETHODIMP OnExit() override {
        calls.push_back("exit");
        return S_OK;
    }
    STDMETHODIMP BeginChange() override {
        calls.push_back("begin");
        return S_OK;
    }
    STDMETHODIMP OnNotify(std::int32_t kind, IGridUndoUnit* unit) override {
        calls.push_back(kind == kGridNotifyUndoUnit ? "unit" : "delete selection");
        units.emplace_back(unit);
        return S_OK;
    }
    STDMETHODIMP EndChange() override {
        calls.push_back("end");
        return S_OK;
    }
    STDMETHODIMP DeleteObjects(IGridCellSet* cells) override {
        calls.push_back("cells");
        removed = cells;
        return S_OK;
    }

    std::vector<std::string> calls;
    std::vector<ComPtr<IGridUndoUnit>> units;
    ComPtr<IGridCellSet> removed;
};

class GridEdits : public ::testing::Test {
protected:
    GridEdits() {
        EXPECT_TRUE(control->Init({.rows = 3, .columns = 2, .size = {2000, 3000}}));
        edit = control->GetEditInterface();
        EXPECT_TRUE(edit);
        edit->BeginEdit(nullptr, site.Get());
    }
    ~GridEdits() override { edit->EndEdit(); }

    /// The anchor of the cell under the point.
    Ref<GridAnchor> AnchorAt(Point point) const {
        return control->Snap({CPosition2D{Rect::FromSize(point, {10, 10})}}).value().anchor;
    }
    std::optional<Rect> PlaceOf(const GridAnchor& anchor) const {
        const auto placed = control->Place({CPosition2D{Rect{0, 0, 10, 10}}}, anchor);
        return placed ? std::optional{placed->position.GetRectBounds()} : std::nullopt;
    }
    void Select(const Rect& band) const {
        const RECT r{band.left, band.top, band.right, band.bottom};
        control->GetInterface()->SelectCells(&r);
    }

    const Ref<GridControl> control = CreateGridControl(kTableGridClass);
    ComPtr<IGridEdit> edit;
    const Ref<RecordingSite> site = MakeRef<RecordingSite>();
};

TEST_F(GridEdits, AnInsertedRowTakesRoomFromTheSelectedOneAndAnchorsKeepTheirCells) {
    const Ref<GridAnchor> last = AnchorAt({1500, 2500});
    Select({0, 1100, 10, 1200});
    EXPECT_EQ(edit->DoCommand(grid_commands::kInsertRow), S_OK);
    EXPECT_THAT(site->calls, ElementsAre("begin", "unit", "end"));
    EXPECT_EQ(PlaceOf(*last), (Rect{1000, 2000, 2000, 3000})) << "below the split row, the cell stays";

    const Ref<GridAnchor> second = AnchorAt({500, 1250});
    EXPECT_EQ(PlaceOf(*second), (Rect{0, 1000, 1000, 1500})) << "the new row is the upper half";
    ASSERT_EQ(site->units.size(), 1U);
    site->units[0]->Undo();
    EXPECT_EQ(control->GetHandles().size(), 3U) << "two rows and one column line";
    EXPECT_EQ(PlaceOf(*second), std::nullopt) << "the new row is gone again";
    site->units[0]->Redo();
    EXPECT_EQ(PlaceOf(*second), (Rect{0, 1000, 1000, 1500}));
}

TEST_F(GridEdits, DeletedRowsAreReportedAsCellsAndTheirNeighboursShareTheirRoom) {
    const Ref<GridAnchor> top = AnchorAt({500, 500});
    const Ref<GridAnchor> middle = AnchorAt({1500, 1500});
    const Ref<GridAnchor> bottom = AnchorAt({500, 2500});
    Select({1200, 1200, 1300, 1300});
    EXPECT_EQ(edit->DoCommand(grid_commands::kDelete), S_OK) << "not whole columns: the rows go";
    EXPECT_THAT(site->calls, ElementsAre("begin", "unit", "cells", "end"));
    ASSERT_TRUE(site->removed);
    EXPECT_TRUE(site->removed->Contains(middle->GetInterface()));
    EXPECT_FALSE(site->removed->Contains(top->GetInterface()));
    EXPECT_EQ(site->removed->GetCellCount(), 2);
    EXPECT_EQ(PlaceOf(*middle), std::nullopt);
    EXPECT_EQ(PlaceOf(*top), (Rect{0, 0, 1000, 1500}));
    EXPECT_EQ(PlaceOf(*bottom), (Rect{0, 1500, 1000, 3000}));

    site->calls.clear();
    Select({0, 0, 2000, 3000});
    EXPECT_EQ(edit->DoCommand(grid_commands::kDeleteRows), S_FALSE) << "a table keeps one row";
    EXPECT_THAT(site->calls, ElementsAre("begin", "end"));
}

TEST_F(GridEdits, DeleteWithoutSelectedCellsIsForTheSelectedObjectsAndDoneEndsTheEdit) {
    EXPECT_EQ(edit->DoCommand(grid_commands::kDelete), S_OK);
    EXPECT_EQ(edit->DoCommand(grid_commands::kFinish), S_OK);
    EXPECT_THAT(site->calls, ElementsAre("begin", "delete selection", "end", "exit"));
}

TEST(GridComponent, ReadsTheStateOfTablesThatKeptOnlyTheirLines) {
    // Their class was that of a table before the formats.
    constexpr CLSID kLinesOnlyTable{0x6B1F5C21, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};
    const Ref<GridControl> control = CreateGridControl(kLinesOnlyTable);
    ASSERT_TRUE(control);
    ByteWriter older;
    older.Write<std::int32_t>(1);
    WriteRect(older, {0, 0, 900, 400});
    older.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 500'000, 1'000'000});
    older.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 1'000'000});
    ByteReader in{older.GetBytes()};
    control->Load(in);
    ByteWriter anchorState;
    anchorState.Write<std::int32_t>(1);
    anchorState.Write<std::int32_t>(0);
    const Ref<GridAnchor> anchor = control->CreateAnchor();
    ByteReader anchorIn{anchorState.GetBytes()};
    anchor->Load(anchorIn);
    const auto placed = control->Place({CPosition2D{Rect{0, 0, 10, 10}}}, *anchor);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->position.GetRectBounds(), (Rect{450, 0, 900, 400})) << "column 1 of the older form";

    ByteWriter damaged;
    damaged.Write<std::int32_t>(2);
    WriteRect(damaged, {0, 0, 900, 400});
    damaged.WriteArray<std::int32_t>(std::vector<std::int32_t>{4, 4});
    damaged.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 500'000, 1'000'000});
    damaged.Write<std::int32_t>(5);
    ByteReader damagedIn{damaged.GetBytes()};
    EXPECT_THROW(control->Load(damagedIn), CArchiveException) << "two columns with one id";
}

}  // namespace
}  // namespace ledgrove
