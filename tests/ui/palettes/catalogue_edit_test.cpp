// The shape library brought up to date from the catalogue by class identifier, and a catalogue shape edited through
// its properties and written back into its item.
#include <gmock/gmock.h>

#include <cstring>
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/define_shape_ids.h"
#include "resources/palettes_ids.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "ui/palettes/catalog_edit.h"
#include "ui/palettes/catalogue_update.h"
#include "ui/palettes/shape_entry_list.h"
#include "ui/palettes/shape_library_dialog.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

// Both helpers work on the Decision item of the host's first palette, so a test calls Start()
// before them. AddDecision comes first and MarkDecisionAsVersionOf after it, since the mark needs
// the identifier of the class just added.
class CatalogueEdits : public Palettes {
protected:
    /// Makes the catalogue's Decision a version of the class, with a script of that time.
    void MarkDecisionAsVersionOf(const CShapeClass& shapeClass, std::int32_t time) {
        const std::unique_ptr<CShapeDataObject> found = host()->GetPaletteAt(0)->FindShapeData("Decision");
        ASSERT_TRUE(found && found->HasData());
        CShapeClipInfo info;
        info.guidText = GuidToText(shapeClass.GetGuid());
        info.scriptTime = time;
        const Bytes record = info.BuildGuidInfo();
        // A movable block has to be locked to get an address for the copy, and is unlocked again
        // before it is handed over.
        const HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, record.size());
        std::memcpy(::GlobalLock(global), record.data(), record.size());
        ::GlobalUnlock(global);
        ASSERT_TRUE(found->SetGlobalData(CShapeClipFormats::Get().guidInfo, global));
    }

    /// The catalogue's Decision, entered into the library of the view's chart with a script older than the item's.
    CShapeLibEntry& AddDecision(std::int32_t scriptTime) {
        // EXPECT and not ASSERT, because a function that returns a reference cannot use the fatal
        // form.
        const std::unique_ptr<CShapeDataObject> data = host()->GetPaletteAt(0)->FindShapeData("Decision");
        EXPECT_TRUE(data && data->HasData());
        const Ref<CShapeLibEntry> entry = EntryFromDataObject(*data->GetDataObject());
        EXPECT_TRUE(entry);
        CShapeClass& shapeClass = entry->GetShapeClass();
        // The update looks up a class only while its project `exists`; the time is then weighed
        // against the one in the item's record.
        shapeClass.GetProject().exists = true;
        shapeClass.GetProject().scriptTime = scriptTime;
        // What the library has drifted to since: another size.
        shapeClass.SetSize({3 * kUnitsPerInch, 3 * kUnitsPerInch});
        // The list has to keep the entry: the local Ref ends with the function, and callers go on
        // using the reference returned.
        view()->GetChart()->GetShapeClassList().AddEntry(*entry);
        return *entry;
    }
};

TEST_F(CatalogueEdits, AClassWithAnOlderScriptTakesTheCataloguesNewerShapeAfterYes) {
    Start();
    CShapeClassList& library = view()->GetChart()->GetShapeClassList();
    CShapeLibEntry& entry = AddDecision(0);
    CShapeClass& shapeClass = entry.GetShapeClass();
    MarkDecisionAsVersionOf(shapeClass, ShapeClassProject::GetInitialTime() + 60);
    {
        ScriptedUser user{Answer::No};
        // The count tells how many classes have a newer shape, not how many were replaced: it is 1
        // after No as well as after Yes.
        EXPECT_EQ(UpdateShapeClassesFromCatalogue(library, true), 1);
        ASSERT_EQ(user.messages.size(), 1U);
        EXPECT_THAT(user.messages[0].text, testing::HasSubstr("Decision"));
        EXPECT_EQ(shapeClass.GetSize().cx, 3 * kUnitsPerInch) << "No changes nothing";
        EXPECT_FALSE(shapeClass.IsChanged());
    }
    ScriptedUser user{Answer::Yes};
    EXPECT_EQ(UpdateShapeClassesFromCatalogue(library, true), 1);
    EXPECT_NE(shapeClass.GetSize().cx, 3 * kUnitsPerInch) << "the catalogue's size came back";
    EXPECT_TRUE(shapeClass.IsChanged());
}

TEST_F(CatalogueEdits, NothingNewerOrNoScriptFindsNothingAndSaysSo) {
    Start();
    CShapeClassList& library = view()->GetChart()->GetShapeClassList();
    // The largest 32-bit time, so no item can carry a newer script.
    CShapeLibEntry& entry = AddDecision(0x7FFFFFFF);
    MarkDecisionAsVersionOf(entry.GetShapeClass(), ShapeClassProject::GetInitialTime() + 60);
    ScriptedUser user;
    EXPECT_EQ(UpdateShapeClassesFromCatalogue(library, true), 0) << "the class's script is the newest";
    entry.GetShapeClass().GetProject().exists = false;
    EXPECT_EQ(UpdateShapeClassesFromCatalogue(library, false), 0) << "no class with a script is looked up";
    // One message for two calls that found nothing, so one of them stays silent.
    ASSERT_EQ(user.messages.size(), 1U);
    EXPECT_EQ(user.messages[0].id, static_cast<ResourceId>(IDS_CATALOG_UPDATE_NONE));
}

TEST_F(CatalogueEdits, TheLibrarysRowsShowAPictureOfEachShape) {
    Start();
    CShapeLibraryDlg dialog{view()->GetChart()->GetShapeClassList()};
    test::DialogDriver driver;
    // The steps are queued first, since DoModal() does not return until the dialog closes; they
    // run while it is open.
    driver.Expect(CShapeLibraryDlg::kTemplateId, [&](test::DialogAtHand& at) {
        const HWND list = at.GetItem(IDC_LIBRARY_ENTRIES);
        auto* rows = dynamic_cast<CShapeEntryListBox*>(CWnd::FromHandle(list));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 2 * rows->GetSampleSize().cy + 2);
        // A click in the tick column ticks; one on the picture does not.
        RECT row{};
        ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        // The starting state is noted rather than assumed: the first click must change it, and the
        // click on the picture must not change it back.
        const int ticked = rows->GetCheck(0);
        const Point tick = rows->GetTickBox(FromWin32(row)).Center();
        test::SendMouse(list, WM_LBUTTONDOWN, tick, MK_LBUTTON);
        test::SendMouse(list, WM_LBUTTONUP, tick);
        EXPECT_NE(rows->GetCheck(0), ticked);
        // Pictures start at the sample's width plus 5, and the click goes 10 pixels further in.
        // With a sample 13 wide that is 28 pixels from the row's left edge, at half its height.
        const Point picture{row.left + rows->GetSampleSize().cx + 5 + 10, (row.top + row.bottom) / 2};
        test::SendMouse(list, WM_LBUTTONDOWN, picture, MK_LBUTTON);
        test::SendMouse(list, WM_LBUTTONUP, picture);
        EXPECT_NE(rows->GetCheck(0), ticked);
        // The first row, the default rectangle, drawn selected: its outline whole, the row's colour around it.
        const Rect bounds = FromWin32(row);
        const BitmapCanvas canvas{bounds.GetSize()};
        // The draw request is built by hand so that the row lands on a canvas whose pixels can be
        // read. It goes to the dialog, as an owner-drawn list's parent is the one that gets
        // WM_DRAWITEM, and carries the row's own item data.
        DRAWITEMSTRUCT item{ODT_LISTBOX,
                            IDC_LIBRARY_ENTRIES,
                            0,
                            ODA_DRAWENTIRE,
                            ODS_SELECTED,
                            list,
                            canvas,
                            {0, 0, bounds.Width(), bounds.Height()},
                            static_cast<ULONG_PTR>(::SendMessageA(list, LB_GETITEMDATA, 0, 0))};
        ::SendMessageA(at.GetHwnd(), WM_DRAWITEM, IDC_LIBRARY_ENTRIES, reinterpret_cast<LPARAM>(&item));
        const int column = rows->GetSampleSize().cx + 5;
        // The picture is a square with 2 pixels free above and below. A sample 16 high gives a row
        // of 2 * 16 + 2 = 34 and a side of 30, so the picture covers y from 2 to 31.
        const int side = bounds.Height() - 4;
        EXPECT_EQ(canvas.GetPixel({column, 2}), ::GetSysColor(COLOR_HIGHLIGHT)) << "above the rectangle";
        const auto inkAt = [&](int x0, int x1, int y0, int y1) {
            for (int x = x0; x < x1; ++x)
                for (int y = y0; y < y1; ++y)
                    if (canvas.GetPixel({x, y}) == RGB(0, 0, 0))
                        return true;
            return false;
        };
        EXPECT_TRUE(inkAt(column + side - 2, column + side, 2, 2 + side)) << "its right edge";
        // The search starts below the middle of the picture, so the rectangle's top edge cannot
        // pass for its bottom one. For a side of 30 it covers y from 19 to 31.
        EXPECT_TRUE(inkAt(column, column + side, side / 2 + 4, 2 + side)) << "its bottom edge";
        test::PumpMessages();
        test::TakeScreenshot(at.GetHwnd(), "shape-library-thumbnails");
        at.Press(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(CatalogueEdits, ADroppedShapeShowsTheDefaultFormatAndThenTheFormatItIsGiven) {
    Start();
    const std::unique_ptr<CShapeDataObject> data = host()->GetPaletteAt(0)->FindShapeData("Decision");
    ASSERT_TRUE(data && data->HasData());
    CChart& chart = *view()->GetChart();
    CShape* shape = chart.DrawShape({2160, 2160}, CreatePasteDataReader(data->GetDataObject()).get());
    ASSERT_NE(shape, nullptr);
    // With its text emptied, no letter can colour the middle or add to the black pixels counted
    // below.
    shape->SetText(0, "", false);

    // Ten units a pixel; the diamond spans (1440, 1620) to (2880, 2700).
    constexpr int kUnitsPerPixel = 10;
    const BitmapCanvas canvas{{400, 400}};
    const auto draw = [&] {
        std::ranges::fill(canvas.GetPixels(), 0x808080);
        CDrawInfo info{canvas, std::nullopt, 100 / kUnitsPerPixel};
        info.SetOutputKind(OutputKind::Preview);
        shape->Draw(info);
    };
    // The canvas keeps red in the high byte and a COLORREF keeps it in the low one, so the
    // channels are swapped first: RGB(0, 0, 255) is 0xFF0000 as a COLORREF and is looked for as
    // 0x0000FF.
    const auto count = [&](COLORREF color) {
        return std::ranges::count(canvas.GetPixels(),
                                  (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
    };
    const Point middle{2160 / kUnitsPerPixel, 2160 / kUnitsPerPixel};
    // Pixel (150, 168) lies inside the frame of 144 to 288 by 162 to 270. From the centre (216,
    // 216) it is 66/72 of the half width and 48/54 of the half height away, together about 1.8,
    // and a diamond ends at 1.
    const Point outside{1500 / kUnitsPerPixel, 1680 / kUnitsPerPixel};

    draw();
    EXPECT_EQ(canvas.GetPixel(middle), RGB(255, 255, 255)) << "the drawing's default fill";
    EXPECT_EQ(canvas.GetPixel(outside), RGB(128, 128, 128)) << "a corner of the frame is outside the diamond";
    EXPECT_GT(count(RGB(0, 0, 0)), 100) << "the default line";

    shape->SetAttributes({{Attribute::FillColor, static_cast<std::int32_t>(RGB(255, 0, 0))},
                          {Attribute::LineColor, static_cast<std::int32_t>(RGB(0, 0, 255))}});
    draw();
    EXPECT_EQ(canvas.GetPixel(middle), RGB(255, 0, 0)) << "the fill given";
    EXPECT_EQ(canvas.GetPixel(outside), RGB(128, 128, 128));
    EXPECT_GT(count(RGB(0, 0, 255)), 100) << "the line given";
    EXPECT_EQ(count(RGB(0, 0, 0)), 0) << "nothing keeps the picture's own pen";
}

TEST_F(CatalogueEdits, ACatalogueShapesPropertiesAreWrittenBackIntoItsItem) {
    Start();
    ICatalogSubject* subject = host()->GetPaletteAt(0)->GetSubjectInterface();
    ASSERT_NE(subject, nullptr);
    const std::unique_ptr<CShapeDataObject> found = host()->GetPaletteAt(0)->FindShapeData("Decision");
    ASSERT_TRUE(found && found->GetItemIndex() >= 0);
    // GetItem hands over a reference, so it is adopted and not counted again.
    const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(subject->GetItem(found->GetItemIndex()));
    ASSERT_TRUE(item);
    test::DialogDriver driver;
    driver.Expect(IDD_SHAPE_ENTRY_PROPS, [&](test::DialogAtHand& at) {
        EXPECT_EQ(at.GetItemText(IDC_ENTRY_NAME), "Decision");
        test::PumpMessages();
        test::TakeScreenshot(at.GetHwnd(), "shape-entry-properties");
        at.SetText(IDC_ENTRY_NAME, "");
        at.SetText(IDC_ENTRY_NAME_2, "Yes or no");
        at.Press(IDOK);
    });
    // The second argument chooses the mode: 0 lets the names be edited, 1 shows the name disabled.
    EXPECT_EQ(EditCatalogShape(item.Get(), 0), 0);
    EXPECT_TRUE(driver.AllAnswered());
    // The same item is read again through its own data object, so the check sees what the dialog
    // stored and not a copy made earlier.
    const ComPtr<IDataObject> data = item.As<IDataObject>();
    ASSERT_TRUE(data);
    const std::optional<CShapeClipInfo> info = ReadClipInfo(*data);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->texts[0], "Decision") << "an emptied name keeps the old one";
    EXPECT_EQ(info->texts[1], "Yes or no");

    // Shown only, nothing is written.
    driver.Expect(IDD_SHAPE_ENTRY_PROPS, [&](test::DialogAtHand& at) {
        EXPECT_FALSE(at.IsEnabled(IDC_ENTRY_NAME));
        at.Press(IDOK);
    });
    EditCatalogShape(item.Get(), 1);
    EXPECT_TRUE(driver.AllAnswered());
}

}  // namespace
}  // namespace ledgrove
