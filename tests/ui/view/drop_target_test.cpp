// Dropping on a view: objects and pictures dragged by a drop tracker, the focus rectangle and effects of other data,
// text pasted where it is released, a document of this program opened, a protected chart that refuses, and the
// names of dropped files read within their data.
#include "view_fixture.h"

#include <shlobj.h>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/object_descriptor.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/view_port.h"
#include "platform/base/com/data_source.h"
#include "platform/graphics/drawing/draw_info.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/windows.h"
#include "ui/tools/trackers/drop_tracker.h"
#include "ui/tools/trackers/place_shape_tracker.h"
#include "ui/view/drop_target.h"

namespace ledgrove {
namespace {

// A view with a second document as the source of drags. Snapping is a preference shared by the
// whole program; it is saved and turned off so that landing points can be compared with the
// pointer, and the destructor puts it back.
class DropTarget : public ViewTest {
protected:
    // The old value is stored in the initializer list, before the body turns snapping off. The
    // view's origin is set to zero so that client points map to the same place on the page in each
    // test.
    DropTarget() : m_snap(GetPreferences().snapToGrid) {
        view->SetOrigin({0, 0});
        GetPreferences().snapToGrid = false;
    }
    ~DropTarget() override { GetPreferences().snapToGrid = m_snap; }

    // Drop targets receive the pointer in screen coordinates, while the tests think in client
    // pixels of the view.
    POINTL Screen(Point client) const {
        POINT point = ToWin32(client);
        ::ClientToScreen(view->GetSafeHwnd(), &point);
        return {point.x, point.y};
    }
    /// A 16 by 16 picture in the device-independent form.
    static Ref<DataSource> Picture() {
        // The 40-byte header is followed by 16 * 16 pixels of 4 bytes, 1064 bytes in all. At 32
        // bits a pixel there is no colour table between them. The grey fill covers everything at
        // first, and the header is then copied over its start.
        Bytes dib(sizeof(BITMAPINFOHEADER) + 16 * 16 * 4, 0x80);
        BITMAPINFOHEADER header{sizeof header, 16, 16, 1, 32, BI_RGB};
        std::memcpy(dib.data(), &header, sizeof header);
        auto data = MakeRef<DataSource>();
        data->CacheData(CF_DIB, dib);
        return data;
    }
    static Ref<DataSource> Text(const std::string& text) {
        auto data = MakeRef<DataSource>();
        data->CacheData(CF_TEXT, Bytes(text.begin(), text.end() + 1));
        return data;
    }

    /// What a drag out of another document's view offers: its objects, held at `grab` (a point of that chart).
    Ref<DataSource> Carried(const CObjectSet& objects, Point grab) {
        auto data = MakeRef<DataSource>();
        // The objects themselves, in the program's native format; the descriptor added below only
        // says how large they are and where they are held.
        data->CacheData(GetNativeClipboardFormat(), WriteNativeData(source, objects));
        const Rect item = GetItemRect(objects);
        // Extent and grab point travel in HIMETRIC, 2540 to the inch, and the offset is measured
        // from the item's top left corner. A grab half an inch to the right of the item's left
        // edge is sent as 1270.
        data->CacheData(SystemClipFormats::Get().objectDescriptor,
                        ObjectDescriptor{.classId = CGrovApp::GetAppClsid(),
                                         .extent = CDrawInfo::LPtoHIMETRIC(item.GetSize()),
                                         .dragOffset = CDrawInfo::LPtoHIMETRIC(grab - item.TopLeft())}
                            .Build());
        return data;
    }
    // Moves the fake cursor as well as passing the point, so code that asks for the cursor
    // position gets the same answer. The effect goes in as what the source allows, copy or move
    // but not link, and comes back as what the target chose.
    DWORD Enter(IDataObject* data, Point client, DWORD keys = 0) {
        input.SetCursor(FromWin32(Screen(client)));
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragEnter(data, keys, Screen(client), &effect), S_OK);
        return effect;
    }
    // Offers copy and move afresh on each call. The argument is used in both directions, so
    // handing back the last answer would narrow the offer.
    DWORD Over(Point client, DWORD keys = 0) {
        input.SetCursor(FromWin32(Screen(client)));
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragOver(keys, Screen(client), &effect), S_OK);
        return effect;
    }
    // Does not move the fake cursor. Tests call Over at the release point first, so that the
    // cursor and the point passed here agree.
    DWORD DropAt(IDataObject* data, Point client, DWORD keys = 0) {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->Drop(data, keys, Screen(client), &effect), S_OK);
        return effect;
    }
    /// Nothing on the page for the drag to line up with.
    CChart& EmptyChart() {
        // Works on the sample chart of the view and leaves it with no objects and no undo steps.
        CChart& chart = *view->GetChart();
        CObjectSet all = chart.GetAllObjects().GetObjects();
        chart.DeleteObjects(all);
        // The deletion must not stay in the undo list: the tests undo once to take back the drop
        // and then expect that nothing is left to undo.
        document.GetUndoManager().RemoveAll();
        Validate(*view);
        return chart;
    }
    // Reads the extended style of the main window, which tells whether the shell may drop files on
    // it.
    bool MainWindowTakesFiles() const {
        return (::GetWindowLongA(frame.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    }
    static Point FromWin32(POINTL point) { return {point.x, point.y}; }

    test::FakeInput input;
    CGrovDoc sourceDocument;
    // Refers to a chart inside sourceDocument, so it has to be declared after it.
    CChart& source = StartDocument(sourceDocument);
    // Called directly by the tests, with no real drag loop behind it.
    Ref<CViewDropTarget> target = MakeRef<CViewDropTarget>(*view);

private:
    // The snapping preference as it was before the test.
    bool m_snap;
};

constexpr int kInch = kUnitsPerInch;

TEST_F(DropTarget, ObjectsDraggedInFollowThePointerAndLandHeldWhereTheyWereGrabbedAsOneStep) {
    // Two shapes and the line joining them make three objects, which is the 3 added to the count
    // after the drop.
    CShape& first = AddShape(source, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}), "first");
    CShape& second = AddShape(source, Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2}), "second");
    AddLine(first, second);
    CChart& chart = EmptyChart();
    // Taken after the chart was emptied, so that undoing the drop can be compared with exactly
    // this state.
    const Bytes before = GetState(chart);
    const int count = chart.GetObjectCount();
    // Held by the middle of the first shape.
    const auto data = Carried(source.GetAllObjects().GetObjects(), first.GetBounds().Center());

    EXPECT_EQ(Enter(data.Get(), {120, 100}), DWORD{DROPEFFECT_MOVE});
    ASSERT_TRUE(target->IsTrackerMode());
    ASSERT_NE(dynamic_cast<CDropMoveTracker*>(target->GetDropTracker()), nullptr);
    EXPECT_EQ(CTracker::GetCurrent(trackers.get()), target->GetDropTracker());
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE}) << "outlines, no focus rectangle";
    EXPECT_FALSE(MainWindowTakesFiles()) << "while the drag is over the view";
    // Ctrl with Shift asks for a link. A tracker drag has none, so the answer falls back to copy.
    EXPECT_EQ(Over({200, 160}, MK_CONTROL | MK_SHIFT), DWORD{DROPEFFECT_COPY}) << "no link in tracker mode";
    const Point released{260, 200};
    EXPECT_EQ(Over(released), DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(chart.GetObjectCount(), count) << "nothing lands before the drop";
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "view_drop_objects_dragging");

    // The release has no keys pressed, so the effect is move again, whatever an earlier DragOver
    // answered.
    EXPECT_EQ(DropAt(data.Get(), released), DWORD{DROPEFFECT_MOVE});
    EXPECT_TRUE(MainWindowTakesFiles());
    EXPECT_EQ(CTracker::GetCurrent(trackers.get()), nullptr);
    ASSERT_EQ(chart.GetObjectCount(), count + 3);
    const CShape* landed = nullptr;
    // The second shape and the line are selected too, so the grabbed shape is picked out by its
    // text.
    for (CDiagramObject& object : chart.GetSelection().GetObjects()) {
        if (object.AsShape() && object.GetText() == "first")
            landed = object.AsShape();
    }
    ASSERT_NE(landed, nullptr) << "the dropped objects are the selection";
    const Point under = view->ClientToLogical(released);
    // Two client pixels in chart units. Subtracting two converted points removes the view's
    // origin. If one pixel covered 10 units, the tolerance would be 20, which absorbs the rounding
    // between pixels and units.
    const int pixels = 2 * (view->ClientToLogical(Point{1, 0}).x - view->ClientToLogical(Point{0, 0}).x);
    // The drag held the first shape by its centre, so that centre, not the middle of all three
    // objects, must be under the pointer.
    EXPECT_LE(std::abs(landed->GetBounds().Center().x - under.x), pixels);
    EXPECT_LE(std::abs(landed->GetBounds().Center().y - under.y), pixels);
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    // The first undo took back all three objects, and a second finds nothing, so the drop was
    // recorded as a single step.
    EXPECT_FALSE(UndoLastEdit(document)) << "one step";
}

TEST_F(DropTarget, AnObjectDragThatLeavesAddsNothingAndUnreadableDataIsRefusedThroughout) {
    AddShape(source, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}));
    CChart& chart = *view->GetChart();
    // Leaves the undo list empty, so a step found at the end could only come from the drag.
    document.GetUndoManager().RemoveAll();
    const int count = chart.GetObjectCount();
    const auto data = Carried(source.GetAllObjects().GetObjects(), {kInch, kInch});
    // The drag must be accepted first; leaving after a refusal would say nothing about cancelling
    // a tracker.
    ASSERT_NE(Enter(data.Get(), {100, 100}), DWORD{DROPEFFECT_NONE});
    Over({150, 150});
    ASSERT_EQ(target->DragLeave(), S_OK);
    EXPECT_EQ(CTracker::GetCurrent(trackers.get()), nullptr) << "the drop tracker is cancelled and ended";
    EXPECT_EQ(chart.GetObjectCount(), count);
    EXPECT_FALSE(UndoLastEdit(document));
    EXPECT_TRUE(MainWindowTakesFiles());

    auto damaged = MakeRef<DataSource>();
    // The format says native objects, but the eight bytes are not a readable document. The target
    // therefore has to try the data on entry and cannot go by the format alone.
    damaged->CacheData(GetNativeClipboardFormat(), Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Enter(damaged.Get(), {100, 100}), DWORD{DROPEFFECT_NONE});
    EXPECT_TRUE(target->IsRefusedDrag());
    EXPECT_EQ(CTracker::GetCurrent(trackers.get()), nullptr) << "no tracker is started";
    // The refusal made on entry holds for the rest of the drag: neither moving nor dropping gets
    // another answer.
    EXPECT_EQ(Over({150, 150}), DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(DropAt(damaged.Get(), {150, 150}), DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(chart.GetObjectCount(), count);
    EXPECT_TRUE(MainWindowTakesFiles());
}

TEST_F(DropTarget, APictureBecomesAShapeCentredWhereItIsLetGo) {
    const auto data = Picture();
    CChart& chart = EmptyChart();
    const int count = chart.GetObjectCount();

    EXPECT_EQ(Enter(data.Get(), {300, 200}), DWORD{DROPEFFECT_MOVE});
    // A picture is placed as a new shape by its own kind of tracker, while native objects are
    // moved by CDropMoveTracker.
    ASSERT_NE(dynamic_cast<CDropPlaceTracker*>(target->GetDropTracker()), nullptr);
    // Lies 40 pixels right of and below the entry point, so a shape left where the drag came in
    // would fail the checks.
    const Point released{340, 240};
    Over(released);
    EXPECT_EQ(DropAt(data.Get(), released), DWORD{DROPEFFECT_MOVE});
    ASSERT_EQ(chart.GetObjectCount(), count + 1);
    const auto selected = chart.GetSelection().GetObjects();
    ASSERT_EQ(selected.GetCount(), 1);
    const Point centre = selected.GetAt(0)->GetBounds().Center();
    const Point under = view->ClientToLogical(released);
    // The tolerance is in chart units, not pixels.
    EXPECT_LE(std::abs(centre.x - under.x), 20);
    EXPECT_LE(std::abs(centre.y - under.y), 20);
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(chart.GetObjectCount(), count);
    EXPECT_FALSE(UndoLastEdit(document)) << "one step";
}

TEST_F(DropTarget, WithSnappingOnADroppedShapeHasItsCentreOnThePagesGrid) {
    const auto data = Picture();
    CChart& chart = EmptyChart();
    // Turned on after the fixture turned it off; the fixture's destructor restores the user's
    // value.
    GetPreferences().snapToGrid = true;
    // Neither point lies on the grid: the shape must not keep the entry point's offset from it.
    Enter(data.Get(), {301, 203});
    const Point released{338, 241};
    Over(released);
    DropAt(data.Get(), released);
    const auto selected = chart.GetSelection().GetObjects();
    ASSERT_EQ(selected.GetCount(), 1);
    const Point under = view->ClientToLogical(released);
    // Makes sure that the release point is off the grid. Otherwise the next check would pass
    // without any snapping.
    EXPECT_NE(SnapToGrid(chart.GetGrid(), under), under);
    // The centre is what snaps, not a corner, and no tolerance is given: it must be the very grid
    // point.
    EXPECT_EQ(selected.GetAt(0)->GetBounds().Center(), SnapToGrid(chart.GetGrid(), under));
}

TEST_F(DropTarget, TheKeysChooseTheEffectAndOnlyAFocusRectangleLinks) {
    // The second argument says whether a link may be chosen. Where it may not, Ctrl with Shift
    // gives a copy, as the last line checks.
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(0, true), DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(MK_CONTROL, true), DWORD{DROPEFFECT_COPY});
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(MK_CONTROL | MK_SHIFT, true), DWORD{DROPEFFECT_LINK});
    EXPECT_EQ(CViewDropTarget::EffectOfKeys(MK_CONTROL | MK_SHIFT, false), DWORD{DROPEFFECT_COPY});
}

TEST_F(DropTarget, DataWithoutADescriptorDragsThirtyUnitsHeldInTheMiddle) {
    const auto data = Text("Dropped");
    const DropExtent extent = GetDescriptorExtent(*data);
    EXPECT_FALSE(extent.fromDescriptor);
    // Without a descriptor the extent falls back to 30 by 30, and the grab point is half of it,
    // (15, 15).
    EXPECT_EQ(extent.size, (Size{30, 30}));
    EXPECT_EQ(extent.offset, (Point{15, 15}));
    EXPECT_TRUE(IsObjectDropData(*data)) << "text becomes an object at once";
}

TEST_F(DropTarget, DroppedTextBecomesAShapeWhereItIsReleased) {
    CChart& chart = *view->GetChart();
    const std::size_t before = chart.GetObjectCount();
    const auto data = Text("Dropped text");
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const Point at{200, 150};
    ASSERT_EQ(target->DragEnter(data.Get(), 0, Screen(at), &effect), S_OK);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
    // Text has no outline tracker; here the target itself shows a focus rectangle, and
    // GetShownEffect tells with which effect.
    EXPECT_NE(target->GetShownEffect(), DWORD{DROPEFFECT_NONE}) << "a rectangle follows the pointer";
    // The last call left only move in this variable. It is reset so that DragOver with Ctrl is
    // offered copy as well.
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_CONTROL, Screen(at + Point{10, 10}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->Drop(data.Get(), 0, Screen(at), &effect), S_OK);
    EXPECT_NE(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_GT(chart.GetObjectCount(), before);
    // The drop must also take the rectangle off the screen.
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
}

TEST_F(DropTarget, ARectangleWhollyOutsideTheViewIsNotDrawnAndRefused) {
    const auto data = Text("Far");
    DWORD effect = DROPEFFECT_MOVE;
    // Far enough above and to the left that no part of the rectangle reaches the view.
    target->DragEnter(data.Get(), 0, Screen({-500, -500}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
    // DragEnter has written "none" here. Without the reset the next call would be offered no
    // effect at all.
    effect = DROPEFFECT_MOVE;
    target->DragOver(0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE}) << "moving it back draws it again";
    target->DragLeave();
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
}

TEST_F(DropTarget, ARectangleComesBackWhenThePointerReturnsToWhereItWasLastShown) {
    const auto data = Text("Back");
    DWORD effect = DROPEFFECT_MOVE;
    target->DragEnter(data.Get(), 0, Screen({100, 100}), &effect);
    // The rectangle must have been shown once, or there would be no earlier place to return to.
    ASSERT_NE(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_MOVE;
    target->DragOver(0, Screen({-500, -500}), &effect);
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_MOVE;
    // The same point as on entry. A target that compared only positions would take the rectangle
    // as still drawn there, although it was hidden in between.
    target->DragOver(0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE});
    EXPECT_EQ(target->GetShownEffect(), DWORD{DROPEFFECT_MOVE}) << "the rectangle is drawn again at the same place";
    target->DragLeave();
}

TEST_F(DropTarget, AProtectedChartRefusesEveryDrop) {
    CChart& chart = *view->GetChart();
    document.SetProtectionPassword("");
    ASSERT_TRUE(chart.IsProtected());
    const std::size_t before = chart.GetObjectCount();
    const auto data = Text("Refused");
    DWORD effect = DROPEFFECT_MOVE;
    target->DragEnter(data.Get(), 0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    // A full offer again, so the refusal of the drop comes from Drop itself and not from an effect
    // that was already none.
    effect = DROPEFFECT_MOVE;
    target->Drop(data.Get(), 0, Screen({100, 100}), &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(chart.GetObjectCount(), before);
}

TEST_F(DropTarget, ADroppedDocumentOfThisProgramIsOpened) {
    // Stands in for the application while the drop runs: it records the path instead of opening a
    // document.
    struct OpeningPort final : DiagramViewPort {
        HWND GetMainWindow() override { return mainWindow; }
        bool OpenDocumentFile(std::string_view path) override {
            // Copied into a string of its own, because the view passed in need not outlive the
            // call.
            opened = path;
            return true;
        }
        HWND mainWindow = nullptr;
        std::string opened;
    } opening;
    opening.mainWindow = frame.GetSafeHwnd();
    // Declared after the port it refers to, and so destroyed before it.
    const ScopedPort<ViewPort> installed{opening};
    const std::string path = "C:\\charts\\order process.gro";
    auto data = MakeRef<DataSource>();
    data->CacheData(SystemClipFormats::Get().fileName, Bytes(path.begin(), path.end() + 1));
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data.Get(), 0, Screen({100, 100}), &effect);
    effect = DROPEFFECT_COPY;
    target->Drop(data.Get(), 0, Screen({100, 100}), &effect);
    EXPECT_EQ(opening.opened, path);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
}

/// A file list as the shell drags it, its names starting at `offset` and the bytes of `names` as they are.
/// A file list's header alone, whose names it says start at `offset`.
Bytes FileListHeader(std::uint32_t offset, bool wide) {
    // Separate from FileList so that an offset such as 0x7FFFFFF0 can be stated without padding
    // the data out to almost 2 GB. The braces set the remaining fields to zero.
    DROPFILES header{};
    header.pFiles = offset;
    header.fWide = wide;
    // One past the header as a pointer is its end, so the result holds exactly the header's 20
    // bytes.
    return {reinterpret_cast<const std::uint8_t*>(&header), reinterpret_cast<const std::uint8_t*>(&header + 1)};
}

Bytes FileList(std::uint32_t offset, bool wide, const Bytes& names) {
    Bytes bytes = FileListHeader(offset, wide);
    // Pads up to the stated offset but never cuts the header. With an offset of 20 the names
    // follow the header directly; with 4 the size stays 20, so the header points into itself while
    // the names come after it.
    bytes.resize(std::max<std::size_t>(bytes.size(), offset));
    bytes.insert(bytes.end(), names.begin(), names.end());
    return bytes;
}

// Two bytes for each character on Windows, without a terminator. Cases that need one put it into
// the text.
Bytes WideBytes(const std::wstring& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()),
            reinterpret_cast<const std::uint8_t*>(text.data() + text.size())};
}

TEST(DroppedFileName, IsReadWithinItsDataWhateverItsTerminatorsAndOffsetsSay) {
    const std::string name = "C:\\charts\\order.gro";
    // Widens character by character, which is correct only because the name is plain ASCII.
    const std::wstring wide{name.begin(), name.end()};
    const Bytes ansi{name.begin(), name.end()};
    const CLIPFORMAT wideName = SystemClipFormats::Get().wideFileName;
    // An expected value of nullopt means that no name may be returned. A name that merely lacks
    // its terminator, or is cut off by the end of the data, is still read up to that end.
    const struct {
        const char* what;
        CLIPFORMAT format;
        Bytes bytes;
        std::optional<std::string> expected;
    } cases[] = {
        {"a wide name without its terminator", wideName, WideBytes(wide), name},
        {"a wide name of one odd byte", wideName, Bytes{'C'}, std::nullopt},
        {"a list of ANSI names", CF_HDROP, FileList(sizeof(DROPFILES), false, ToBytes(AsBytes(name + '\0' + '\0'))),
         name},
        {"a list of wide names", CF_HDROP, FileList(sizeof(DROPFILES), true, WideBytes(wide + L'\0' + L'\0')), name},
        {"a list that ends inside its name", CF_HDROP, FileList(sizeof(DROPFILES), false, ansi), name},
        {"a list whose names would start past its end", CF_HDROP, FileListHeader(0x7FFFFFF0, false), std::nullopt},
        {"a list whose names would start inside its header", CF_HDROP, FileList(4, false, ansi), std::nullopt},
        {"a header cut short", CF_HDROP, Bytes(sizeof(DROPFILES) - 1), std::nullopt},
    };
    // Each case gets its own data object, so no format cached for one case can answer for another.
    for (const auto& [what, format, bytes, expected] : cases) {
        auto data = MakeRef<DataSource>();
        data->CacheData(format, bytes);
        EXPECT_EQ(GetDroppedFileName(*data), expected) << what;
    }
}

}  // namespace
}  // namespace ledgrove
