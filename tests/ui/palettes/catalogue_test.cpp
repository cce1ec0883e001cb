// The media catalogue library and its link: finding it through the machine's keys, its collections and subjects,
// the data of its items, its search, and the notifications of its browser view.
#include <gmock/gmock.h>

#include <cstring>

#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/readers/older_shape_data.h"
#include "platform/base/com/data_source.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/windows.h"
#include "ui/palettes/media_catalog_link.h"

#include "catalog_fixture.h"

namespace ledgrove {
namespace {

using test::CatalogTest;
using testing::Contains;
using testing::ElementsAre;

// One list for each notification code, global because the callbacks are plain functions with no
// object behind them. The fixture empties them, so a test sees its own notifications alone.
std::vector<std::pair<std::intptr_t, std::intptr_t>> g_heard[13];

// A callback gets two values and not the code it was called for, so each code needs a function of
// its own: Hear<3> writes to g_heard[3].
template <int Code>
std::intptr_t __stdcall Hear(std::intptr_t first, std::intptr_t second) {
    g_heard[Code].push_back({first, second});
    return 1;
}

class Catalogue : public CatalogTest {
protected:
    // The base class has already named the library in the private key, so Load() finds it here.
    Catalogue() {
        EXPECT_EQ(link.Load(), 0U);
        for (auto& heard : g_heard)
            heard.clear();
    }

    // The request holds a pointer to `names`, which therefore has to live until OpenSubject()
    // returns. A name that matches nothing leaves the answer null.
    ComPtr<ICatalogSubject> Open(const std::string& subject, const std::string& collection, HWND host = nullptr) {
        CatalogNames names{};
        CopyCatalogName(names.subject, subject);
        CopyCatalogName(names.collection, collection);
        CatalogSubjectRequest request;
        request.names = &names;
        request.flags = catalog_request_flags::kOpenNamed;
        request.host = host;
        ComPtr<ICatalogSubject> opened;
        link.OpenSubject(request, opened);
        return opened;
    }

    /// The Flowchart subject shown in a page of its own, `host`; answers the browser's view, null when it failed.
    HWND ShowFlowchart(CWnd& host, ComPtr<ICatalogSubject>& subject) {
        EXPECT_TRUE(host.CreateEx(0, CWnd::RegisterWindowClass(0), "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  {0, 0, 300, 400}, nullptr, 0));
        subject = Open("Flowchart", "Business Diagrams", host.GetSafeHwnd());
        if (!subject)
            return nullptr;
        // The browser puts its view into the page as a child window, so the page's first child is
        // taken.
        const HWND view = ::GetWindow(host.GetSafeHwnd(), GW_CHILD);
        test::PumpMessages();
        return view;
    }

    static std::vector<std::string> ItemNames(ICatalogSubject& subject) {
        std::vector<std::string> names;
        for (int index = 0; index < subject.GetItemCount(); ++index) {
            const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(subject.GetItem(index));
            const std::optional<CShapeClipInfo> info = ReadClipInfo(*item.As<IDataObject>());
            // An item without clip data still takes a place, so that names[i] belongs to item i;
            // the test of round corners turns a name back into an index this way.
            names.push_back(info ? info->texts[0] : "?");
        }
        return names;
    }

    CMediaCatalogLink link;
};

// Runs without the fixture, which would already have filled the first key and loaded the library.
// An empty value hands the search on to the next key; a path is taken as it stands, even when no
// such file exists.
TEST(CatalogueLink, EachKeyIsTriedInTurnAndAnEmptyOneIsSkipped) {
    test::PrivateMachineKeys machine;
    CMediaCatalogLink link;
    EXPECT_EQ(link.Load(), CMediaCatalogLink::kNoLibrary) << "no key names a library";
    EXPECT_FALSE(link.IsLoaded());

    machine.SetDefault(kMediaCatalogKeys[0], "");
    machine.SetDefault(kMediaCatalogKeys[1], "Z:\\no\\such\\folder\\orvcv.dll");
    EXPECT_EQ(FindMediaCatalogPath(), "Z:\\no\\such\\folder\\orvcv.dll") << "the empty first key is skipped";
    EXPECT_NE(link.Load(), 0U) << "a path that names no file fails with the system's code";
    EXPECT_FALSE(link.IsLoaded());

    machine.SetDefault(kMediaCatalogKeys[1], "");
    machine.SetDefault(kMediaCatalogKeys[2], test::CatalogLibraryPath());
    ASSERT_EQ(link.Load(), 0U) << "only the third key names it";
    const HMODULE loaded = ::GetModuleHandleA(kMediaCatalogFileName);
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(link.Load(), 0U) << "a second load is harmless";
    EXPECT_NE(FindLoadedCatalogEntry("VsSearch"), nullptr);
    link.Unload();
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_EQ(link.GetProc("VsSearch"), nullptr) << "unloaded, the link finds nothing";
    EXPECT_EQ(::GetModuleHandleA(kMediaCatalogFileName), loaded) << "the library itself stays until the process ends";
}

// Guards against a load that uses up a thread slot and does not give it back: a Windows process
// has 1088 of them, fewer than the 1200 rounds here.
TEST_F(Catalogue, StaysSoundThroughMoreLoadsThanAProcessHasThreadSlots) {
    // Each palette host loads the library for its first palette and frees it with its last; a subject is opened and
    // its items read each time.
    constexpr int kLoads = 1200;
    // The fixture holds a load of its own; it is given up first so that each round starts and ends
    // unloaded.
    link.Unload();
    for (int round = 0; round < kLoads; ++round) {
        ASSERT_EQ(link.Load(), 0U) << round;
        ASSERT_GT(ItemNames(*Open("Flowchart", "Business Diagrams")).size(), 0U) << round;
        link.Unload();
    }
    ASSERT_EQ(link.Load(), 0U);
    EXPECT_THAT(ItemNames(*Open("Organization Chart", "Business Diagrams")), Contains("Manager"));
}

TEST_F(Catalogue, ANameLongerThanItsBufferIsCutAndOpensNothing) {
    char buffer[kCatalogNameLength];
    // The buffer starts without a zero byte, so the length measured below ends at the terminator
    // that the copy wrote itself.
    std::memset(buffer, 'x', sizeof buffer);
    CopyCatalogName(buffer, std::string(400, 'F'));
    EXPECT_EQ(std::strlen(buffer), kCatalogNameLength - 1) << "cut at 259 characters, with its terminator";
    EXPECT_FALSE(Open(std::string(400, 'F'), std::string(300, 'B')));
}

TEST_F(Catalogue, ShipsTheSubjectsOfProcessMapsOrganisationChartsAndCauseAndEffect) {
    const auto getCatalog = reinterpret_cast<VsGetCatalogProc>(link.GetProc("VsGetCatalog"));
    ASSERT_NE(getCatalog, nullptr);
    const ComPtr<ICatalog> catalog = ComPtr<IUnknown>{Ref<IUnknown>::Adopt(getCatalog())}.As<ICatalog>();
    ASSERT_TRUE(catalog);
    // The name is found although its case differs from "Business Diagrams"; a name that is not
    // there gives -1.
    const std::int32_t index = catalog->FindCollection("business diagrams");
    ASSERT_GE(index, 0);
    EXPECT_EQ(catalog->FindCollection("No Such Collection"), -1);
    // A raw pointer with a reference of its own, given back by the Release() further down.
    ICatalogCollection* collection = catalog->GetCollection(index);
    ASSERT_NE(collection, nullptr);
    for (const char* subject :
         {"Flowchart", "Organization Chart", "Cause and Effect", "Swimlanes and Legend", "Arrows and Callouts"})
        EXPECT_GE(collection->FindSubject(subject), 0) << subject;
    EXPECT_EQ(collection->GetSubjectFlag(collection->FindSubject("Flowchart")), 0) << "shipped, not added";
    // AddSubject() answers the index of the new subject, the same one FindSubject() then gives;
    // its flag, not zero, sets it apart from a shipped one.
    const std::int32_t added = collection->AddSubject("My Shapes", 0, 0, 0x100, 0, 0);
    EXPECT_EQ(collection->FindSubject("My Shapes"), added);
    EXPECT_NE(collection->GetSubjectFlag(added), 0);
    collection->Release();

    const ComPtr<ICatalogSubject> flowchart = Open("Flowchart", "Business Diagrams");
    ASSERT_TRUE(flowchart);
    const std::vector<std::string> names = ItemNames(*flowchart);
    for (const char* shape : {"Process", "Decision", "Terminator", "Document", "Data", "Manual Input", "Preparation",
                              "Delay", "Off-page Reference", "Connector", "Database", "Predefined Process"})
        EXPECT_THAT(names, Contains(std::string{shape}));
    EXPECT_THAT(ItemNames(*Open("Organization Chart", "Business Diagrams")), Contains("Manager"));
    EXPECT_THAT(ItemNames(*Open("Cause and Effect", "Business Diagrams")), Contains("Effect"));
    EXPECT_FALSE(Open("No Such Subject", "Business Diagrams"));
    EXPECT_EQ(Open("", "")->GetItemCount(), flowchart->GetItemCount()) << "no names: the first subject";
}

TEST_F(Catalogue, AnItemCarriesItsPictureItsNameAndWhereLinesMeetIt) {
    const ComPtr<ICatalogSubject> flowchart = Open("Flowchart", "Business Diagrams");
    ASSERT_TRUE(flowchart);
    const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(flowchart->GetItem(1));
    const ComPtr<IDataObject> data = item.As<IDataObject>();
    ASSERT_TRUE(data);
    const std::optional<CShapeClipInfo> info = ReadClipInfo(*data);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->texts[0], "Decision");
    EXPECT_THAT(info->formats, Contains(CLIPFORMAT{CF_METAFILEPICT}));
    const std::optional<MetafilePicture> picture = GetMetafilePicture(*data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mapMode, MM_ANISOTROPIC);
    EXPECT_EQ(picture->xExt, 2540) << "one inch wide, in hundredths of a millimetre";
    const std::optional<OlderShapeData> shape = OlderShapeData::Of(*data);
    ASSERT_TRUE(shape);
    // The points run top, right, bottom, left, in thousandths of the shape's size whatever its
    // proportions: on 1440 by 1080 units, (1000, 500) is (1440, 540).
    EXPECT_THAT(shape->connectPoints, ElementsAre(Point{500, 0}, Point{1000, 500}, Point{500, 1000}, Point{0, 500}));
    EXPECT_EQ(shape->GetSize(), (Size{1440, 1080}));
    EXPECT_TRUE(shape->flags.Has(ShapeClassFlag::UsesDefaultFormat)) << "it takes the drawing's fill and line";

    // Valid indexes run from 0 to the count less one; just outside at either end the answer is
    // null.
    EXPECT_EQ(flowchart->GetItem(-1), nullptr);
    EXPECT_EQ(flowchart->GetItem(flowchart->GetItemCount()), nullptr);
}

/// Whether the item's picture, drawn at its own proportions on grey, covers each point with its white fill.
std::vector<bool> FillsAt(IDataObject& data, Size size, std::initializer_list<Point> points) {
    // Without a picture the answer is empty, which none of the lists expected below matches.
    const std::optional<MetafilePicture> picture = GetMetafilePicture(data);
    if (!picture)
        return {};
    // Grey, so that a pixel the picture leaves alone cannot be taken for its white fill; a black
    // pixel of the outline counts as not filled either.
    const BitmapCanvas canvas{size, RGB(128, 128, 128)};
    // The stored bits become a metafile in memory, played under a viewport as large as the canvas
    // so that the picture is stretched over all of it. The handle is deleted after the play.
    const HMETAFILE metafile = ::SetMetaFileBitsEx(static_cast<UINT>(picture->bits.size()), picture->bits.data());
    ::SetMapMode(canvas, MM_ANISOTROPIC);
    ::SetViewportExtEx(canvas, size.cx, size.cy, nullptr);
    ::PlayMetaFile(canvas, metafile);
    ::DeleteMetaFile(metafile);
    std::vector<bool> filled;
    for (const Point point : points)
        filled.push_back(canvas.GetPixel(point) == RGB(255, 255, 255));
    return filled;
}

TEST_F(Catalogue, RoundCornersAreTheSizeTheShapeFileGivesOnTheShapesOwnProportions) {
    const ComPtr<ICatalogSubject> flowchart = Open("Flowchart", "Business Diagrams");
    ASSERT_TRUE(flowchart);
    const std::vector<std::string> names = ItemNames(*flowchart);
    const auto item = [&](const char* name) {
        // A name that is not in the list gives an index equal to the item count, for which
        // GetItem() answers null.
        const auto index = static_cast<std::int32_t>(std::ranges::find(names, name) - names.begin());
        return ComPtr<IUnknown>{Ref<IUnknown>::Adopt(flowchart->GetItem(index))}.As<IDataObject>();
    };
    // The terminator, 1 x 0.45 inch, has half circles at its ends: inside the frame's corner square lies outside it,
    // the top of its end inside, where an ellipse over the whole frame would leave it.
    const ComPtr<IDataObject> terminator = item("Terminator");
    ASSERT_TRUE(terminator);
    // At 200 by 90 pixels the half circles have a radius of 45. (10, 10) is about 49.5 from the
    // centre (45, 45) and so outside, (45, 6) is 39 from it and inside. For an ellipse over the
    // frame the second would give 0.30 + 0.75 = 1.05, just outside.
    EXPECT_THAT(FillsAt(*terminator, {200, 90}, {{10, 10}, {45, 6}, {100, 45}}), ElementsAre(false, true, true));
    // The alternate process has small round corners: 0.3 of its height across.
    const ComPtr<IDataObject> alternate = item("Alternate Process");
    ASSERT_TRUE(alternate);
    // The corners are 0.3 * 120 = 36 across, a radius of 18. From the centre (18, 18), (3, 3) is
    // about 21 away and outside, (12, 12) about 8.5 and inside.
    EXPECT_THAT(FillsAt(*alternate, {200, 120}, {{3, 3}, {12, 12}}), ElementsAre(false, true));
}

TEST_F(Catalogue, WhatIsStoredIntoAnItemIsKeptAcrossARefresh) {
    const ComPtr<ICatalogSubject> flowchart = Open("Flowchart", "Business Diagrams");
    ASSERT_TRUE(flowchart);
    const CLIPFORMAT shapeId = CShapeClipFormats::Get().shapeId;
    {
        // The inner block lets go of this pointer before the refresh, so the bytes are read back
        // from an item asked for anew.
        const ComPtr<IDataObject> data =
            ComPtr<IUnknown>{Ref<IUnknown>::Adopt(flowchart->GetItem(0))}.As<IDataObject>();
        GlobalBlock block = GlobalBlock::FromBytes(Bytes{7, 0, 0, 0});
        FORMATETC format{shapeId, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Detach() gives up the handle because TRUE passes the medium to the data object, which
        // frees it from then on; otherwise the block would be freed twice.
        STGMEDIUM medium{TYMED_HGLOBAL, {.hGlobal = block.Detach()}, nullptr};
        ASSERT_EQ(data->SetData(&format, &medium, TRUE), S_OK);
    }
    ASSERT_EQ(flowchart->Refresh(), S_OK);
    const ComPtr<IDataObject> again = ComPtr<IUnknown>{Ref<IUnknown>::Adopt(flowchart->GetItem(0))}.As<IDataObject>();
    EXPECT_EQ(GetGlobalData(*again, shapeId).value_or(Bytes{}), (Bytes{7, 0, 0, 0}));
    EXPECT_THAT(ListFormats(*again), Contains(shapeId));
}

/// The search hands each found item to the callback, by its index in the result.
std::vector<std::string> g_found;
std::int32_t __stdcall OnFound(std::int32_t code, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                               std::intptr_t, std::intptr_t itemId, std::intptr_t, std::intptr_t,
                               ICatalogSubject* result, void* context) {
    EXPECT_EQ(context, &g_found);
    // `result` is itself a subject, so a found item is fetched from it by index just as from an
    // opened one. Other codes add nothing.
    if (code == kCatalogSearchFound) {
        const ComPtr<IUnknown> item = Ref<IUnknown>::Adopt(result->GetItem(static_cast<std::int32_t>(itemId)));
        g_found.push_back(ReadClipInfo(*item.As<IDataObject>())->texts[0]);
    }
    return 1;
}

TEST_F(Catalogue, TheSearchFindsShapesByTheirWords) {
    const auto search = reinterpret_cast<VsSearchProc>(link.GetProc("VsSearch"));
    ASSERT_NE(search, nullptr);
    CatalogSearch record{.text = "document", .flags = kCatalogSearchByWords, .callback = &OnFound, .context = &g_found};
    // The callback appends, so the list is emptied before each search whose finds are compared.
    g_found.clear();
    EXPECT_GE(search(&record), 2);
    EXPECT_THAT(g_found, Contains("Document"));
    EXPECT_THAT(g_found, Contains("Multiple Documents"));
    g_found.clear();
    // The word is not part of the name Terminator, so the search covers more than the names.
    record.text = "START";
    search(&record);
    EXPECT_THAT(g_found, ElementsAre("Terminator")) << "words are matched whatever their case";
    g_found.clear();
    record.text = "{00000000-0000-0000-0000-000000000001}";
    record.flags = kCatalogSearchByClass;
    EXPECT_EQ(search(&record), 0) << "no item carries that class";
    EXPECT_TRUE(g_found.empty());
}

TEST_F(Catalogue, TheBrowserTellsOfAPickAndOfItsHostClosing) {
    // The numbers of the two Hear functions match the lists read below: 1 for picks, 0 for the
    // closing.
    link.SetNotify(CatalogNotification::SelectionChanged, &Hear<1>);
    link.SetNotify(CatalogNotification::SubjectClosed, &Hear<0>);
    CWnd host;
    ComPtr<ICatalogSubject> subject;
    const HWND view = ShowFlowchart(host, subject);
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->GetWindow(), host.GetSafeHwnd()) << "the page is the subject's window";
    ASSERT_NE(view, nullptr);
    test::TakeScreenshot(host.GetSafeHwnd(), "catalogue-flowchart");

    // The second cell of the first row.
    test::SendMouse(view, WM_LBUTTONDOWN, {120, 30}, MK_LBUTTON);
    test::SendMouse(view, WM_LBUTTONUP, {120, 30});
    EXPECT_EQ(subject->GetSelectionCount(), 1);
    EXPECT_EQ(subject->GetSelectedIndex(0), 1);
    ASSERT_EQ(g_heard[1].size(), 1U);
    EXPECT_EQ(g_heard[1][0].first, reinterpret_cast<std::intptr_t>(subject.Get()));

    // Left to the system, WM_CLOSE would destroy the window. That it still exists afterwards shows
    // that the message was handled on the way, and the test removes the page itself.
    host.SendMessage(WM_CLOSE);
    ASSERT_EQ(g_heard[0].size(), 1U) << "closing the page closes the subject";
    EXPECT_EQ(g_heard[0][0].first, reinterpret_cast<std::intptr_t>(subject.Get()));
    EXPECT_TRUE(host.IsWindow()) << "the page's owner removes it";
    host.DestroyWindow();
}

TEST_F(Catalogue, AnItemDraggedOutOfTheBrowserTakesItsNameOffTheStatusBar) {
    link.SetNotify(CatalogNotification::Status, &Hear<3>);
    CWnd host;
    ComPtr<ICatalogSubject> subject;
    const HWND view = ShowFlowchart(host, subject);
    ASSERT_NE(view, nullptr);
    test::SendMouse(view, WM_MOUSEMOVE, {120, 30});
    // Fatal, because back() needs a list that is not empty.
    ASSERT_FALSE(g_heard[3].empty());
    EXPECT_EQ(g_heard[3].back().second, 3) << "the item under the pointer is named";
    // A press and a move past the drag distance start the drag; with no button down in fact, it ends at once.
    test::SendMouse(view, WM_LBUTTONDOWN, {120, 30}, MK_LBUTTON);
    test::SendMouse(view, WM_MOUSEMOVE, {120, 90}, MK_LBUTTON);
    EXPECT_EQ(g_heard[3].back().second, 1) << "the status bar is back to its idle text";
    host.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
