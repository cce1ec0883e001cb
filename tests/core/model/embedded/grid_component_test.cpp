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
using ::testing::HasSubstr;
using ::testing::Not;

/// A white picture a tenth of the grid's size, with a font twenty pixels high: enough to tell which cells hold ink.
class PictureTarget final : public IGridDrawContext {
public:
    PictureTarget() {
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row y starts at m_pixels[y * kWidth].
        // At 32 bits a pixel the rows need no padding, which keeps that index right.
        info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = kWidth,
                          .biHeight = -kHeight,
                          .biPlanes = 1,
                          .biBitCount = 32,
                          .biCompression = BI_RGB};
        // The pixel memory belongs to the bitmap: m_pixels is valid until the bitmap is deleted
        // and is not freed on its own.
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
        std::fill_n(m_pixels, kWidth * kHeight, 0xFFFFFFU);
        m_font = ::CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    }
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    ~PictureTarget() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteObject(m_font);
        ::DeleteDC(m_dc);
    }

    HDC STDMETHODCALLTYPE GetDC() override { return m_dc; }
    // Grid units to pixels: the cell edge at 1000 becomes pixel 100, and a grid of 2000 by 3000
    // fills the 200 by 300 picture exactly.
    void STDMETHODCALLTYPE MapPoints(POINT* points, int count) override {
        for (int i = 0; i < count; ++i)
            points[i] = {points[i].x / 10, points[i].y / 10};
    }
    HFONT STDMETHODCALLTYPE GetTextFont() override { return m_font; }
    COLORREF STDMETHODCALLTYPE GetTextColor() override { return RGB(0, 0, 0); }

    /// The pixels that are not white in the part of the grid, in its units.
    int InkIn(const Rect& area) const {
        ::GdiFlush();
        // The flush has to come before this count: GDI may hold drawing calls back in a batch,
        // while the pixels are read straight from memory.
        int ink = 0;
        // The right and bottom edges are left out: {200, 0, 800, 80} covers columns 20 to 79 and
        // rows 0 to 7, 480 pixels. Nothing is clipped, so an area must lie within 2000 by 3000
        // units.
        for (int y = area.top / 10; y < area.bottom / 10; ++y) {
            // The mask drops the top byte, which is no part of the colour.
            for (int x = area.left / 10; x < area.right / 10; ++x)
                ink += (m_pixels[y * kWidth + x] & 0xFFFFFFU) != 0xFFFFFFU ? 1 : 0;
        }
        return ink;
    }

private:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 300;
    HDC m_dc = ::CreateCompatibleDC(nullptr);
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_pixels = nullptr;
    HFONT m_font = nullptr;
};

TEST(GridComponent, DescribesEachOfItsFormatsWithStringsAndAnIconOfItsResources) {
    // Both handles must outlive the loop, since the function is called in the one library and the
    // strings and icons are loaded from the other.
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
        // Loaded without LR_SHARED, so the icon belongs to the caller and is destroyed in each
        // round.
        const HANDLE icon = ::LoadImageA(resources.get(), MAKEINTRESOURCEA(info.iconId), IMAGE_ICON, 0, 0, 0);
        EXPECT_NE(icon, nullptr) << info.iconId;
        ::DestroyIcon(static_cast<HICON>(icon));
    }
    // The class of the older sheet is not one of the formats: the library does not describe it and
    // no control is made for it.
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
    // Adds an entry to units for each notification, whatever its kind. Indexes into units match
    // the "unit" calls only as long as no "delete selection" came before them.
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
        // Holds a reference, so a test can still question the cells after the command has
        // returned. Only the set of the last call is kept.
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
        // Gives six cells of 1000 by 1000, columns 0 and 1 and rows 0 to 2, on which the
        // coordinates in these tests rest. EXPECT is used because a constructor cannot return
        // early as ASSERT does.
        EXPECT_TRUE(control->Init({.rows = 3, .columns = 2, .size = {2000, 3000}}));
        edit = control->GetEditInterface();
        EXPECT_TRUE(edit);
        edit->BeginEdit(nullptr, site.Get());
    }
    // Runs before the members are released, so the edit ends while its site and control still
    // exist.
    ~GridEdits() override { edit->EndEdit(); }

    /// The anchor of the cell under the point.
    Ref<GridAnchor> AnchorAt(Point point) const {
        return control->Snap({CPosition2D{Rect::FromSize(point, {10, 10})}}).value().anchor;
    }
    // The small rectangle is only a carrier: what comes back is the whole cell of the anchor, or
    // nothing when its row or column has been removed.
    std::optional<Rect> PlaceOf(const GridAnchor& anchor) const {
        const auto placed = control->Place({CPosition2D{Rect{0, 0, 10, 10}}}, anchor);
        return placed ? std::optional{placed->position.GetRectBounds()} : std::nullopt;
    }
    void Select(const Rect& band) const {
        const RECT r{band.left, band.top, band.right, band.bottom};
        control->GetInterface()->SelectCells(&r);
    }

    void ClickAt(Point point) const { control->GetInterface()->SelectCellAt({point.x, point.y}); }
    // The cast keeps characters above 127 from turning into negative numbers on their way to
    // Character.
    void Type(std::string_view text) const {
        for (const char character : text)
            EXPECT_EQ(edit->Character(static_cast<unsigned char>(character)), S_OK);
    }
    HRESULT Key(UINT virtualKey, bool shift = false) const { return edit->KeyDown(virtualKey, shift); }
    // The whole stored state, numbers and texts together, as one string. Cell texts stand in it as
    // plain characters, so a substring search finds them.
    std::string Saved() const {
        ByteWriter out;
        control->Save(out);
        return {out.GetBytes().begin(), out.GetBytes().end()};
    }
    // Answers only when exactly one cell is selected; no selection and a larger range both give
    // nullopt. In the result x is the column and y the row.
    std::optional<Point> SelectedCell() const {
        POINT first{};
        POINT last{};
        if (control->GetInterface()->GetCellSelection(&first, &last) != S_OK || first.x != last.x || first.y != last.y)
            return std::nullopt;
        return Point{first.x, first.y};
    }

    const Ref<GridControl> control = CreateGridControl(kTableGridClass);
    ComPtr<IGridEdit> edit;
    const Ref<RecordingSite> site = MakeRef<RecordingSite>();
};

TEST_F(GridEdits, AnInsertedRowTakesRoomFromTheSelectedOneAndAnchorsKeepTheirCells) {
    const Ref<GridAnchor> last = AnchorAt({1500, 2500});
    // The band lies within 1000 to 2000, so row 1 is selected. The insert splits it in two: the
    // new row gets 1000 to 1500 and the old one keeps 1500 to 2000.
    Select({0, 1100, 10, 1200});
    EXPECT_EQ(edit->DoCommand(grid_commands::kInsertRow), S_OK);
    EXPECT_THAT(site->calls, ElementsAre("begin", "unit", "end"));
    EXPECT_EQ(PlaceOf(*last), (Rect{1000, 2000, 2000, 3000})) << "below the split row, the cell stays";

    const Ref<GridAnchor> second = AnchorAt({500, 1250});
    EXPECT_EQ(PlaceOf(*second), (Rect{0, 1000, 1000, 1500})) << "the new row is the upper half";
    ASSERT_EQ(site->units.size(), 1U);
    // An anchor holds on to its row, not to a place. Undo leaves this one without a cell although
    // another row now covers the point, and Redo brings back the same row, so the anchor works
    // again.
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
    // Touches only the cell at column 1, row 1. As that is not a whole column, kDelete takes the
    // entire row.
    Select({1200, 1200, 1300, 1300});
    EXPECT_EQ(edit->DoCommand(grid_commands::kDelete), S_OK) << "not whole columns: the rows go";
    EXPECT_THAT(site->calls, ElementsAre("begin", "unit", "cells", "end"));
    ASSERT_TRUE(site->removed);
    EXPECT_TRUE(site->removed->Contains(middle->GetInterface()));
    EXPECT_FALSE(site->removed->Contains(top->GetInterface()));
    // The row is reported with its cells in both columns, not just the selected one.
    EXPECT_EQ(site->removed->GetCellCount(), 2);
    EXPECT_EQ(PlaceOf(*middle), std::nullopt);
    // The 1000 units of the deleted row are shared equally: the row above grows down to 1500 and
    // the row below grows up to it.
    EXPECT_EQ(PlaceOf(*top), (Rect{0, 0, 1000, 1500}));
    EXPECT_EQ(PlaceOf(*bottom), (Rect{0, 1500, 1000, 3000}));

    site->calls.clear();
    Select({0, 0, 2000, 3000});
    EXPECT_EQ(edit->DoCommand(grid_commands::kDeleteRows), S_FALSE) << "a table keeps one row";
    // The refused command still opens and closes a change, but reports neither a unit nor cells in
    // between.
    EXPECT_THAT(site->calls, ElementsAre("begin", "end"));
}

TEST_F(GridEdits, DeleteWithoutSelectedCellsIsForTheSelectedObjectsAndDoneEndsTheEdit) {
    EXPECT_EQ(edit->DoCommand(grid_commands::kDelete), S_OK);
    EXPECT_EQ(edit->DoCommand(grid_commands::kFinish), S_OK);
    // The delete is passed on as a notification inside a change, since no cell is selected; the
    // exit comes on its own after the change has closed.
    EXPECT_THAT(site->calls, ElementsAre("begin", "delete selection", "end", "exit"));
}

TEST_F(GridEdits, ASelectedCellOnTheSheetsEdgeShowsItsWholeFrameInsideTheSheets) {
    // The grid is 200 by 300 pixels, its top left cell 100 by 100; both frames are drawn by exclusive-or.
    ClickAt({500, 500});
    PictureTarget picture;
    // White combined with white by exclusive-or gives black, so a frame drawn once leaves ink. A
    // second pass over the same pixels turns them white again, which is how two frames on the same
    // edge would vanish.
    const HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    const HGDIOBJ old = ::SelectObject(picture.GetDC(), pen);
    const int rop = ::SetROP2(picture.GetDC(), R2_XORPEN);
    EXPECT_EQ(edit->DrawEditFrame(&picture), S_OK);
    ::SetROP2(picture.GetDC(), rop);
    ::SelectObject(picture.GetDC(), old);
    ::DeleteObject(pen);
    // Along the sheet's top and left edges, away from the corners, the cell's frame runs beside the sheet's.
    EXPECT_GT(picture.InkIn({200, 0, 800, 80}), 60) << "the top edges did not cancel out";
    // The strip is 8 pixels wide and 60 high, so a line one pixel wide gives at most 60; more than
    // that needs ink beyond a single column.
    EXPECT_GT(picture.InkIn({0, 200, 80, 800}), 60) << "the left edges did not cancel out";
    EXPECT_GT(picture.InkIn({200, 920, 800, 1000}), 0) << "the cell's bottom edge";
}

TEST_F(GridEdits, TypingInACellIsOneChangeAndTabEnterAndEscapeLeaveIt) {
    ClickAt({500, 500});
    // The cell goes from "abd" to "abcd" with the c typed before the d, to "bcd" after Home and
    // Delete, to "b" after End and two Backspaces, and to "bC" at last.
    Type("abd");
    EXPECT_EQ(Key(VK_LEFT), S_OK);
    Type("c");
    Key(VK_HOME);
    Key(VK_DELETE);
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_BACK);
    Type("C");
    // The site hears nothing until the caret leaves the cell; then all the keys above arrive as
    // one unit.
    EXPECT_TRUE(site->calls.empty()) << "no change while the caret is in the cell";
    EXPECT_EQ(Key(VK_TAB), S_OK);
    EXPECT_THAT(site->calls, ElementsAre("begin", "unit", "end"));
    EXPECT_THAT(Saved(), HasSubstr("bC"));
    EXPECT_EQ(SelectedCell(), (Point{1, 0})) << "Tab goes on along the row";

    Type("x");
    Key(VK_RETURN);
    EXPECT_EQ(SelectedCell(), (Point{1, 1})) << "Enter goes to the cell below";
    Key(VK_TAB, true);
    EXPECT_EQ(SelectedCell(), (Point{0, 1})) << "Shift+Tab goes back";
    // From the first column Shift+Tab wraps to the last column of the row above: (0, 1) to (1, 0).
    Key(VK_TAB, true);
    EXPECT_EQ(SelectedCell(), (Point{1, 0})) << "and back over the row's start";
    // The two units are "bC" and "x". The cells that Shift+Tab merely passed through added none.
    EXPECT_EQ(site->units.size(), 2U) << "cells left unchanged are no change";
    EXPECT_EQ(Key(VK_ESCAPE), S_OK);
    // S_FALSE means that the key was not used: with no caret in a cell there is nothing for the
    // arrow to move.
    EXPECT_EQ(Key(VK_LEFT), S_FALSE) << "Escape left the cell";
    EXPECT_EQ(SelectedCell(), (Point{1, 0})) << "which stays selected";

    // Undone last first, "x" before "bC", the reverse of the order in which the units were
    // reported.
    site->units[1]->Undo();
    EXPECT_THAT(Saved(), Not(HasSubstr("x")));
    site->units[0]->Undo();
    EXPECT_THAT(Saved(), Not(HasSubstr("bC")));
    site->units[0]->Redo();
    EXPECT_THAT(Saved(), HasSubstr("bC"));

    Type("y");
    EXPECT_EQ(edit->DoCommand(grid_commands::kEvenSizes), S_FALSE) << "the sizes were even";
    // The third unit is the "y". The command itself changed nothing, so it adds no unit of its
    // own.
    EXPECT_EQ(site->units.size(), 3U) << "a command first ends the typing as a change of its own";
    // Typing goes on after the text already in the cell, so the state below holds "yz" and not
    // just "z".
    EXPECT_EQ(edit->Character('z'), S_OK) << "typing in the selected cell starts again";
    EXPECT_EQ(edit->EndTyping(), S_OK);
    EXPECT_THAT(Saved(), HasSubstr("yz"));
}

TEST_F(GridEdits, TextIsDrawnInItsCellAndStaysWithItThroughInsertsDeletesAndStorage) {
    ClickAt({500, 500});
    Type("top left");
    // Leaves the first cell, whose text stays, and starts on column 1, row 2, in the column that
    // is deleted further down.
    ClickAt({1500, 2500});
    Type("gone");
    Key(VK_ESCAPE);
    const Rect topLeft{0, 0, 1000, 1000};
    PictureTarget before;
    EXPECT_EQ(control->GetInterface()->DrawCellText(&before), S_OK);
    EXPECT_GT(before.InkIn(topLeft), 0);
    EXPECT_EQ(before.InkIn({1000, 0, 2000, 1000}), 0) << "clipped to its cell";
    EXPECT_GT(before.InkIn({1000, 2000, 2000, 3000}), 0);

    // Selects row 0, so the new row takes 0 to 500 and the row with the text moves to 500 to 1000.
    Select({0, 100, 10, 200});
    edit->DoCommand(grid_commands::kInsertRow);
    // The band runs over the full height in column 1. Without that column, column 0 spans the
    // whole width of 2000.
    Select({1100, 0, 1200, 3000});
    edit->DoCommand(grid_commands::kDeleteColumns);
    EXPECT_THAT(Saved(), Not(HasSubstr("gone"))) << "the text went with its column";

    ByteWriter stored;
    control->Save(stored);
    // A fresh control has nothing but the stored bytes to go by, so the picture drawn from it
    // shows what the state really carries.
    const Ref<GridControl> reopened = CreateGridControl(kTableGridClass);
    ByteReader in{stored.GetBytes()};
    reopened->Load(in);
    PictureTarget after;
    reopened->GetInterface()->DrawCellText(&after);
    EXPECT_EQ(after.InkIn({0, 0, 2000, 500}), 0) << "the new row above is empty";
    EXPECT_GT(after.InkIn({0, 500, 2000, 1000}), 0) << "the text moved down with its row, and spans the wider cell";
    EXPECT_EQ(after.InkIn({0, 1000, 2000, 3000}), 0);
}

TEST(GridComponent, StaysSoundThroughMoreLoadsThanAProcessHasThreadSlots) {
    // The library is loaded for the first use and freed with the last; a refused table throws inside it each time.
    constexpr int kLoads = 1200;
    // Windows gives a process at most 1088 thread-local storage indexes, so 1200 rounds would run
    // out if each load kept one.
    for (int round = 0; round < kLoads; ++round) {
        // Declared inside the loop, so the control is released at the end of each round, also
        // after the refused load.
        const Ref<GridControl> control = CreateGridControl(kTableGridClass);
        ASSERT_TRUE(control) << round;
        // The four bytes read as -1 where the state has its form number; the tables below use 1, 2
        // and 3.
        ByteReader refused{Bytes{0xFF, 0xFF, 0xFF, 0xFF}};
        ASSERT_THROW(control->Load(refused), CArchiveException) << round;
    }
}

TEST(GridComponent, ReadsTheStateOfTablesThatKeptOnlyTheirLines) {
    // Their class was that of a table before the formats.
    constexpr CLSID kLinesOnlyTable{0x6B1F5C21, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};
    const Ref<GridControl> control = CreateGridControl(kLinesOnlyTable);
    ASSERT_TRUE(control);
    ByteWriter older;
    older.Write<std::int32_t>(1);
    WriteRect(older, {0, 0, 900, 400});
    // The lines are stored in millionths of the size: 500'000 of a width of 900 puts the column
    // line at 450. This first form has no ids, so a column goes by its position.
    older.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 500'000, 1'000'000});
    older.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 1'000'000});
    ByteReader in{older.GetBytes()};
    control->Load(in);
    ByteWriter anchorState;
    // Column 1, then row 0, which is why the anchor lands on the right half of the table, from 450
    // to 900.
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
    // An id must be unique among the columns, as anchors and texts find their column by it.
    damaged.WriteArray<std::int32_t>(std::vector<std::int32_t>{4, 4});
    damaged.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 500'000, 1'000'000});
    damaged.Write<std::int32_t>(5);
    ByteReader damagedIn{damaged.GetBytes()};
    EXPECT_THROW(control->Load(damagedIn), CArchiveException) << "two columns with one id";

    // The second form: ids without text; the third adds texts, which must name cells that are there.
    const auto stateWithIds = [](std::int32_t version) {
        ByteWriter out;
        out.Write<std::int32_t>(version);
        WriteRect(out, {0, 0, 900, 400});
        out.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 1});
        out.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 500'000, 1'000'000});
        // One above the highest column id in use, 0 and 1 here; the rows end in the same way, with
        // 1 after the id 0.
        out.Write<std::int32_t>(2);
        out.WriteArray<std::int32_t>(std::vector<std::int32_t>{0});
        out.WriteArray<std::int32_t>(std::vector<std::int32_t>{0, 1'000'000});
        out.Write<std::int32_t>(1);
        return out;
    };
    ByteWriter second = stateWithIds(2);
    ByteReader secondIn{second.GetBytes()};
    EXPECT_NO_THROW(control->Load(secondIn));
    // Two columns and one row leave a single line to drag. The control has also replaced the table
    // it held before.
    EXPECT_EQ(control->GetHandles().size(), 1U);
    ByteWriter strayText = stateWithIds(3);
    // One text, for column 7 and row 0. The row exists, but the columns are 0 and 1, so the load
    // must fail rather than drop the text.
    strayText.Write<std::int32_t>(1);
    strayText.Write<std::int32_t>(7);
    strayText.Write<std::int32_t>(0);
    strayText.WriteString("lost");
    ByteReader strayIn{strayText.GetBytes()};
    EXPECT_THROW(control->Load(strayIn), CArchiveException) << "a text for a column that is not there";
}

}  // namespace
}  // namespace ledgrove
