// Snap sheets, the objects that they carry, and snap-sheet names.
#include "core/model/embedded/snap_sheet.h"

#include <gmock/gmock.h>

#include "core/lines/connections/connection_list.h"
#include "core/model/embedded/legacy_sheet_data.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_edit_test.h"

namespace ledgrove {
namespace {

// Three columns over 2700 and two rows over 1800 make cells of 900 by 900. This is column 2 of row
// 1, counted from zero.
constexpr Rect kLastCell{1800, 900, 2700, 1800};

class SnapSheets : public ChartEditTest {
protected:
    SnapSheets() {
        sheet->CreateControl(kTableGridClass);
        sheet->InitControl({.rows = 2, .columns = 3, .size = {2700, 1800}});
        Edit([&] { chart.AddObject(*sheet); });
    }

    CShape& AddCarriedShape() {
        CShape& shape = AddShape(Rect{2000, 1000, 2200, 1100});
        // The snap gives both the place in the cell and the anchor to connect to, and value throws
        // if there is none. The move and the connection go into one edit, so they belong to the
        // same undo step.
        const GridSnap snap = sheet->Snap({shape.GetPosition()}).value();
        Edit([&] {
            shape.SetPosition(snap.placement.position, PositionChange::Placement);
            chart.GetConnections().Connect(*sheet, shape,
                                           {sheet->AddAnchor(snap.anchor), CAttachPoint::InFrame({1000, 1000})});
        });
        return shape;
    }

    bool DrawsOn(OutputKind kind) {
        const BitmapCanvas canvas{{30, 20}};
        CDrawInfo info{canvas};
        info.SetOutputKind(kind);
        info.SetLogicalRect(sheet->GetBounds());
        info.SetOutputRect({0, 0, 30, 20});
        sheet->Draw(info);
        // The sheet's 2700 by 1800 units fall on 30 by 20 pixels, 90 units each. Pixel column 10
        // is the grid line at 900, and row 5 is at 450, midway between two row lines, so a column
        // line has to be drawn to colour it.
        return canvas.GetPixel({10, 5}) != kWhite;
    }

    const Ref<CSnapSheet> sheet = MakeRef<CSnapSheet>();
};

TEST_F(SnapSheets, ACarriedShapeStaysInItsCellThroughChangesAndRecords) {
    const CShape& shape = AddCarriedShape();
    EXPECT_EQ(shape.GetBounds(), kLastCell);
    EXPECT_FALSE(sheet->AcceptsBounds({5000, 0, 5100, 100}));

    const CChart& copy = ReadChart(GetRecords(chart));
    // Doubling the width makes columns of 1800, so the last one runs from 3600 to 5400 while the
    // rows keep their 900. The shape follows only if its connection survived the records.
    Place(*copy.FindObjectById(sheet->GetId()), {0, 0, 5400, 1800});
    EXPECT_EQ(copy.FindObjectById(shape.GetId())->GetBounds(), (Rect{3600, 900, 5400, 1800}));
}

TEST_F(SnapSheets, KeepAnObjectsProportionsAndMoveLinesOnlyBetweenTheirNeighbours) {
    // The point chooses the last cell, although the position lies in the first. At 2 to 1 the
    // object fills the width of 900 and becomes 450 high, centred in the cell: 900 + 225 = 1125.
    const CPlacementRequest request{CPosition2D{0, 0, 200, 100}, true, Point{2000, 1000}};
    EXPECT_EQ(sheet->Snap(request)->placement.position.GetRectBounds(), (Rect{1800, 1125, 2700, 1575}));
    // Handle 0 is the line at 900. Pulled to 9000, it stops at the next line, 1800.
    sheet->GetControl()->SetHandlePoint(0, {9000, 0});
    EXPECT_EQ(sheet->GetControl()->GetHandles().at(0).point, (Point{1800, 0}));
}

TEST_F(SnapSheets, PrintOnlyWithCustomLinesWhichUndoTakesBack) {
    EXPECT_TRUE(DrawsOn(OutputKind::Screen));
    ASSERT_TRUE(sheet->ApplyFormat({SheetOption::CustomLines, RGB(0, 0, 200)}));
    EXPECT_TRUE(DrawsOn(OutputKind::Print));
    Undo();
    EXPECT_FALSE(DrawsOn(OutputKind::Print));
}

TEST_F(SnapSheets, OfAnUnknownClassKeepTheirBytesAndTheirObjects) {
    const ObjectId shapeId = AddCarriedShape().GetId();
    Bytes records = GetRecords(chart);
    ByteWriter classId;
    classId.WriteGuid(kTableGridClass);
    // Flipping the last byte of the class id makes the class unknown but leaves fifteen bytes by
    // which the id can be found again.
    std::ranges::search(records, classId.GetBytes()).back() ^= 0xFF;

    CChart& foreign = ReadChart(records);
    EXPECT_EQ(foreign.FindObjectById(sheet->GetId())->AsSnapSheet()->GetControl(), nullptr);
    EXPECT_EQ(foreign.FindObjectById(shapeId)->GetBounds(), kLastCell);

    Bytes rewritten = GetRecords(foreign);
    // The sixteenth byte follows the fifteen that were matched, and a second flip restores it. The
    // shape can move with its sheet again only if the control's data was kept and rewritten while
    // no control existed.
    std::ranges::search(rewritten, std::span{classId.GetBytes()}.first(15)).end()[0] ^= 0xFF;
    const CChart& restored = ReadChart(rewritten);
    Place(*restored.FindObjectById(sheet->GetId()), {0, 0, 5400, 1800});
    EXPECT_EQ(restored.FindObjectById(shapeId)->GetBounds().left, 3600);
}

TEST_F(SnapSheets, OfTheOlderClassAreReadWithoutAControl) {
    CMemFile file;
    CArchiveEx out{file, ArchiveMode::Store};
    out.WriteRecord(0x1201, [&] { out.WriteGuid(kOlderSheetClass); });
    out.WriteRecord(0x1200, [&] {
        out.WriteValueRecord<std::int32_t>(0x10000C, 12);
        out.WriteRecord(0x100FFF);
    });
    out.WriteRecord(0x1202, [&] {
        out.Write<std::int32_t>(5);
        out.WriteValueRecord<std::int32_t>(0x200003, 9);
        out.WriteRecord(0x200FFF);
    });
    out.WriteRecord(0x1FFF);
    file.SeekToBegin();

    CMemoryArchive in{file, ArchiveMode::Load, &document};
    const auto older = MakeRef<CSnapSheet>();
    // ReadBody starts at the first record of the body, so no record encloses those written above.
    // The 5 written ahead of the anchor's values is the key under which it is found.
    older->ReadBody(in);
    EXPECT_EQ(older->GetControl(), nullptr);
    EXPECT_EQ(older->GetLegacyData()->settings.back(), 12);
    EXPECT_EQ(older->GetLegacyData()->anchors.at(5).last, 9);
}

TEST_F(SnapSheets, ANameMovesToItsNewShapeInOneUndoStep) {
    CShape& first = AddShapeAt(3);
    CShape& second = AddShapeAt(4);
    const CSnapSheetData names{chart};
    names.AssignSnapSheetName(first, "Start");
    names.AssignSnapSheetName(second, "Start");
    // Giving the name to the second shape takes it from the first, so the count stays at one and a
    // single Undo reverses both changes. Names are compared with their case.
    EXPECT_EQ(names.FindShapeBySnapSheet("Start"), &second);
    EXPECT_EQ(names.FindShapeBySnapSheet("start"), nullptr);
    EXPECT_EQ(names.CountSnapSheetNames(), 1);

    Undo();
    EXPECT_EQ(names.FindShapeBySnapSheet("Start"), &first);
    EXPECT_FALSE(second.GetSnapSheetName());
}

TEST_F(SnapSheets, AnEmptyNameIsUndoneAndRedoneAsItWasGiven) {
    // An empty name is kept as one: undoing and redoing it gave none, and the chart saved one record less.
    CShape& shape = AddShapeAt(3);
    const CSnapSheetData names{chart};
    names.AssignSnapSheetName(shape, "");
    ASSERT_EQ(shape.GetSnapSheetName(), std::optional<std::string>{""});
    // Taken while the empty name is set, so the last check compares the whole chart and not just
    // the name.
    const Bytes given = GetRecords(chart);
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(shape.GetSnapSheetName());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(shape.GetSnapSheetName(), std::optional<std::string>{""});
    EXPECT_EQ(GetRecords(chart), given);
}

}  // namespace
}  // namespace ledgrove
