// Drives every export of ledgrove.dll as a host would, with a real window for the pop-up and the links.
#include "core/model/page/header_footer.h"
#include "host.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/dialog_boxes.h"
#include "three_pages.h"

namespace ledgrove {
namespace {

using test::TempPath;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kPixelsPerInch = 40;
// The paper is 8 by 10 inches, so 320 by 400 pixels, set off from the corner by different amounts
// across and down. A page drawn at the origin, or with the two offsets mixed up, would show.
constexpr RECT kPaper{10, 20, 10 + 8 * kPixelsPerInch, 20 + 10 * kPixelsPerInch};
// Ten pixels stay free beyond the right and bottom edges of the paper, which gives FirstColorFrom
// a strip of plain ground to start on.
constexpr RECT kCanvas{0, 0, kPaper.right + 10, kPaper.bottom + 10};
constexpr COLORREF kFrameGrey = RGB(0xC0, 0xC0, 0xC0);

/// The link messages and the message boxes that the host has met.
std::vector<std::string> g_received;

// Windows gives the same number for the same registered name, so the names can be looked up on
// each message. The path in lParam belongs to the sender and is copied into a string while the
// message is being handled. Both messages still go on to the default procedure.
LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ::RegisterWindowMessageA(LEDGROVE_MESSAGE_PAGE_TO))
        g_received.push_back("page " + std::to_string(wParam));
    else if (message == ::RegisterWindowMessageA(LEDGROVE_MESSAGE_FILE_OPEN) && wParam == 1)
        g_received.push_back(reinterpret_cast<const char*>(lParam));
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// A hook that answers message boxes so that a test does not wait for a person. It acts on
// activation, when the box already has its text, notes that text and ends the box as if OK had
// been pressed. Other windows and other hook codes pass through, and the 0 lets the activation go
// ahead.
LRESULT CALLBACK TakeMessageBox(int code, WPARAM window, LPARAM) {
    const auto box = reinterpret_cast<HWND>(window);
    if (code != HCBT_ACTIVATE || !test::IsOwnDialogBox(box))
        return 0;
    g_received.push_back(test::DialogBoxText(box));
    ::EndDialog(box, IDOK);
    return 0;
}

// Loads the drawing from the file that ThreePages provides and works on it through the exports.
// The base class must have set the path by the end of its constructor, because the member
// initialisers below use it.
class Render : public ThreePages, protected Exports {
protected:
    // The list is global, since the callbacks have no way to reach the fixture, so what an earlier
    // test left in it has to go.
    Render() { g_received.clear(); }
    // The body runs before the members are destroyed, so the drawing is freed while the host
    // window still exists. Tests that free the drawing themselves put null or another drawing in
    // its place, so that no handle is freed twice.
    ~Render() override { FreeDrawing(drawing); }

    // Aims a quarter of an inch inside the slot's corner, which is 10 pixels here, to hit its
    // inside and not its edge. A slot that starts one inch from the left gives 10 + 1.25 * 40 =
    // 60. Multiplying before dividing keeps the fractions of an inch in whole numbers.
    static Point PixelOf(Slot slot) {
        const Point place = PlaceOf(slot).TopLeft() + Point{kInch / 4, kInch / 4};
        return {kPaper.left + place.x * kPixelsPerInch / kInch, kPaper.top + place.y * kPixelsPerInch / kInch};
    }

    /// What `read` finds in a context after the current page was drawn on blue.
    template <class Read>
    COLORREF DrawOnBlue(bool contents, Point viewportOrigin, const Read& read) {
        // The bitmap takes its format from a window's context, because one made to match a fresh
        // memory context would be monochrome. It is declared before the context and the selection,
        // so it is destroyed after both, once it is no longer selected.
        const GdiBitmap bitmap{::CreateCompatibleBitmap(WindowDC{}, kCanvas.right, kCanvas.bottom)};
        const MemoryDC dc;
        const ScopedSelect selected{dc, bitmap};
        ::FillRect(dc, &kCanvas, GdiBrush{kBlue});
        ::SetViewportOrgEx(dc, viewportOrigin.x, viewportOrigin.y, nullptr);
        // The ground was filled before the origin was shifted, so it covers the whole bitmap. The
        // origin is put back before reading, so the points given to `read` count from the bitmap's
        // corner whatever shift the page was drawn under.
        EXPECT_TRUE(DrawPage(drawing, dc, &kPaper, &kPaper, 0, 0, contents));
        ::SetViewportOrgEx(dc, 0, 0, nullptr);
        return read(static_cast<HDC>(dc));
    }

    /// The colour at the point after the current page was drawn on blue.
    COLORREF ColorAt(Point point, bool contents = true, Point viewportOrigin = {}) {
        return DrawOnBlue(contents, viewportOrigin, [&](HDC dc) { return ::GetPixel(dc, point.x, point.y); });
    }

    /// The first colour but blue on the way from a point, after the page was drawn without its contents.
    COLORREF FirstColorFrom(Point from, Point step) {
        return DrawOnBlue(false, {}, [&](HDC dc) {
            // The walk ends at the edge of the canvas, so a result of blue means that nothing was
            // met. PtInRect leaves out the right and bottom edges, and a start there has to be one
            // pixel inside.
            for (Point point = from; ::PtInRect(&kCanvas, ToWin32(point)); point = point + step) {
                if (const COLORREF color = ::GetPixel(dc, point.x, point.y); color != kBlue)
                    return color;
            }
            return kBlue;
        });
    }

    HWND OpenWindowAndDraw() {
        // A later test in the same process registers the class again. That call fails without
        // harm, as the class from the first time is still there with the same procedure.
        const WNDCLASSA windowClass{.lpfnWndProc = HostProcedure, .lpszClassName = "Host"};
        ::RegisterClassA(&windowClass);
        window.reset(::CreateWindowA("Host", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 400, 500, nullptr, nullptr,
                                     nullptr, nullptr));
        // Drawing into the window matters to the callers: OnlyADoubleClickFollowsALink shows that
        // links are not followed when the last draw went elsewhere.
        DrawPage(drawing, WindowDC{window.get()}, &kPaper, &kPaper, 0, 0, TRUE);
        return window.get();
    }

    /// The pop-up after the pointer has moved there.
    HWND Hover(Slot slot) {
        MouseMove(drawing, window.get(), 0, PixelOf(slot).x, PixelOf(slot).y);
        return FindPopup();
    }

    // Goes through the top-level windows of this class, continuing after the last one found, until
    // one belongs to this thread. A pop-up of another process, such as a second test run, is
    // passed over. With none left the handle is null and that is the answer.
    static HWND FindPopup() {
        HWND popup = nullptr;
        do {
            popup = ::FindWindowExA(nullptr, popup, nullptr, "yellowNote");
        } while (popup && ::GetWindowThreadProcessId(popup, nullptr) != ::GetCurrentThreadId());
        return popup;
    }

    // The ground colour of the test bitmaps: blue at a point is read as nothing drawn there.
    static constexpr COLORREF kBlue = RGB(0, 0, 255);
    DrawingHandle* drawing = LoadDrawing(path.c_str());
    UniqueHandle<HWND, DestroyWindow> window;
};

TEST_F(Render, AnswersAboutItselfAndThePages) {
    EXPECT_EQ(std::tuple(GetDrawingVersion(), GetVRNRenderVersion(), IsDrawingCompoundStorage()), std::tuple(8, 1, 1));
    EXPECT_EQ(GetNumberOfPages(drawing), 3);
    EXPECT_EQ(GetNumberOfLayers(drawing), 2);
    const auto measure = [&](auto query, int page) {
        // Starts with ones so that a rectangle cleared by the call can be told from one that was
        // left alone. The bad page numbers further down expect it cleared.
        RECT result{1, 1, 1, 1};
        query(drawing, page, &result);
        return FromWin32(result);
    };
    // Sizes come in 25,400 to the inch: 8 inches are 203,200 and 10 inches are 254,000. The second
    // page has the two exchanged, as it is landscape.
    EXPECT_EQ(measure(GetCurrentPageSize, 1), (Rect{0, 0, 203200, 254000}));
    EXPECT_EQ(measure(GetCurrentPageSize, 2), (Rect{0, 0, 254000, 203200}));
    // The default header shows the file's name, so only a document with a file has one.
    const int header = SaveAndReopen(document)->GetChart(1).GetPageLayout().GetHeaderFooter().GetPageBands().top;
    EXPECT_GT(header, 0);
    // The factor 635 / 36 equals 25,400 / 1,440 and takes the document's units to those of the
    // exports. The header's height counts towards the top margin, so it is taken from a saved and
    // reopened copy.
    EXPECT_EQ(measure(GetPageMargins, 2), (Rect{25400, (kInch / 2 + header) * 635 / 36, 6350, 50800}));
    EXPECT_EQ(std::pair(IsPageLandscape(drawing, 1), IsPageLandscape(drawing, 2)), std::pair(0, 1));

    std::string name(6, '*');
    EXPECT_TRUE(GetPageName(drawing, 1, name.data(), 0));
    // A buffer of five holds four letters and the closing null, and the star in the sixth byte
    // must survive. The expected string is given its length because it has a null inside.
    EXPECT_TRUE(GetPageName(drawing, 1, name.data(), 5));
    EXPECT_EQ(name, std::string("Orde\0*", 6));
    // Pages count from 1, so with three pages these are the numbers just outside at both ends and
    // a negative one.
    for (const int page : {0, 4, -1}) {
        EXPECT_FALSE(SetCurrentPage(drawing, page) || IsPageLandscape(drawing, page) ||
                     GetPageName(drawing, page, name.data(), 5));
        EXPECT_EQ(measure(GetCurrentPageSize, page), Rect{});
        EXPECT_EQ(measure(GetPageMargins, page), Rect{});
    }
    EXPECT_EQ(GetNumberOfPages(nullptr), 0);
}

TEST_F(Render, DrawsTheCurrentPageIntoTheDestination) {
    const Point onShape = PixelOf(kNoteAndPageLink);
    EXPECT_EQ(ColorAt(onShape), kRed);
    // The same pixel is expected with the viewport shifted: the destination counts in the bitmap's
    // pixels, and the caller's origin must not move the page.
    EXPECT_EQ(ColorAt(onShape, true, {70, -50}), kRed);
    EXPECT_EQ(ColorAt(onShape, false), kBlue);
    EXPECT_EQ(ColorAt(PixelOf(kWebLink)), ::GetSysColor(COLOR_WINDOW)) << "the default fill";
    EXPECT_EQ(ColorAt(PixelOf(kHiddenNote)), kBlue);
    EXPECT_EQ(ColorAt({kPaper.left, 100}, false), kFrameGrey);
    EXPECT_EQ(FirstColorFrom({kCanvas.right - 1, 100}, {-1, 0}), kFrameGrey) << "over the last page break across";
    EXPECT_EQ(FirstColorFrom({100, kCanvas.bottom - 1}, {0, -1}), kFrameGrey) << "over the last page break down";

    ASSERT_TRUE(SetCurrentPage(drawing, 2));
    EXPECT_EQ(ColorAt(onShape), kBlue);
    // Margins of 1 and 0.25 inches leave 8.75 of the 10 inches, or 35 / 4. Over 320 pixels an inch
    // is then 320 * 4 / 35 = 36 pixels, which puts the frame at x = 46.
    EXPECT_EQ(ColorAt({kPaper.left + 320 * 4 / 35, 200}), kFrameGrey) << "an inch beside an area of 8.75";
    EXPECT_EQ(ColorAt({kPaper.left + 5, kPaper.top + 5}), kWhite) << "the corner box";
}

TEST_F(Render, DrawsAtFullScaleUnlessThatCutsTheChartOff) {
    const auto widthsAroundDraw = [&](const char* fileName) {
        FreeDrawing(drawing);
        drawing = LoadDrawing(SaveCopy(document, fileName).c_str());
        RECT before{};
        RECT after{};
        GetCurrentPageSize(drawing, 1, &before);
        // Called for the drawing alone, and the colour is dropped. The page size is read on both
        // sides of it because drawing is what may change the scale.
        ColorAt({});
        GetCurrentPageSize(drawing, 1, &after);
        return std::pair<int, int>{before.right, after.right};
    };
    PageSetup halved = chart.GetPageLayout().GetSetup();
    halved.scale = 0.5;
    chart.GetPageLayout().SetSetup(halved);
    // At half scale a page of 8 inches covers 16 inches of chart, hence 406,400. Drawing brings it
    // back to full scale and 203,200, as the chart still fits.
    EXPECT_EQ(widthsAroundDraw("narrow.gro"), std::pair(406400, 203200));
    // The shape spans 12 to 13 inches across. It fits into the 16 inches at half scale but not
    // into the 8 at full scale, so the scale has to stay.
    AddShape(chart, Rect::FromSize({12 * kInch, kInch}, {kInch, kInch}), "Far right");
    EXPECT_EQ(widthsAroundDraw("wide.gro"), std::pair(406400, 406400));
}

TEST_F(Render, ShowsTheNoteUnderThePointer) {
    EXPECT_FALSE(Hover(kNoteAndPageLink)) << "nothing was drawn yet";
    const HWND host = OpenWindowAndDraw();
    const HWND active = ::GetActiveWindow();
    const HWND popup = Hover(kNoteAndPageLink);
    ASSERT_TRUE(popup && ::IsWindowVisible(popup));
    // Showing the note must not take the activation away from the host's window.
    EXPECT_EQ(::GetActiveWindow(), active);
    EXPECT_EQ(Hover(kNoteAndPageLink), popup);

    POINT pointer = ToWin32(PixelOf(kNoteAndPageLink));
    ::ClientToScreen(host, &pointer);
    RECT place{};
    ::GetWindowRect(popup, &place);
    // The note sits with its bottom left corner on the pointer, so it extends up and to the right.
    // The pointer was given in the window's coordinates and is compared on the screen.
    EXPECT_EQ((Point{place.left, place.bottom}), FromWin32(pointer));
    TEXTMETRICA font{};
    ::GetTextMetricsA(WindowDC{popup}, &font);
    // The note has two lines of text and no border, measured with the font of the pop-up's own
    // context.
    EXPECT_EQ(place.bottom - place.top, 2 * font.tmHeight);
    ::UpdateWindow(popup);
    // UpdateWindow has the pop-up paint at once, without which the pixel might be read too early.
    // The point lies two pixels inside the bottom right corner, away from the text.
    EXPECT_EQ(::GetPixel(WindowDC{popup}, place.right - place.left - 2, 2 * font.tmHeight - 2), RGB(255, 255, 0));

    for (const Slot elsewhere : {kWebLink, kHiddenNote, kEmptyPaper}) {
        EXPECT_FALSE(Hover(elsewhere));
        // Brings the note back, so that the next place also starts with a visible pop-up to take
        // away.
        EXPECT_TRUE(Hover(kNoteAndPageLink));
    }
    // The exchange leaves null for the destructor. Freeing the drawing must take its pop-up along.
    EXPECT_TRUE(FreeDrawing(std::exchange(drawing, nullptr)));
    EXPECT_FALSE(FindPopup());
}

TEST_F(Render, OnlyADoubleClickFollowsALink) {
    const HWND host = OpenWindowAndDraw();
    for (const Slot slot : {kNoteAndPageLink, kWebLink, kDeadLink, kEmptyPaper}) {
        // Sends 24 button messages in all, of which three may reach the host: the left double
        // clicks on the three links. The empty paper has nothing to follow.
        for (auto* button : {LButtonDown, LButtonUp, LButtonDblClk, RButtonDown, RButtonUp, RButtonDblClk})
            button(drawing, host, 0, PixelOf(slot).x, PixelOf(slot).y);
    }
    EXPECT_THAT(g_received, ElementsAre("page 3", "http://example.org/a", "page 0"));

    // Draws into a memory context, after which the same double click must add nothing to the list.
    ColorAt({});
    LButtonDblClk(drawing, host, 0, PixelOf(kWebLink).x, PixelOf(kWebLink).y);
    EXPECT_EQ(g_received.size(), 3u) << "the last draw was not into a window";
}

TEST_F(Render, AFileLoadedByARelativePathKnowsItsFolder) {
    AddLink(Add(kEmptyPaper)).SetPath(".\\manual.txt");
    SaveCopy(document, "linked.gro");
    FreeDrawing(drawing);
    {
        // The current folder belongs to the whole process, so it is noted before the change and
        // put back when the block ends. The link is thus followed from another folder than the one
        // the file was loaded in, and can be found only if the drawing kept the full path.
        const ScopeExit goBack{[before = *ParseFileName(".")] { ::SetCurrentDirectoryA(before.c_str()); }};
        ::SetCurrentDirectoryA(test::TempFolder().c_str());
        drawing = LoadDrawing("linked.gro");
    }
    LButtonDblClk(drawing, OpenWindowAndDraw(), 0, PixelOf(kEmptyPaper).x, PixelOf(kEmptyPaper).y);
    EXPECT_THAT(g_received, ElementsAre(TempPath("manual.txt")));
}

TEST_F(Render, KeepsTheHostsAnnotationsInTheFile) {
    EXPECT_TRUE(CanSupportAnnotations(drawing));
    // TRUE asks for a stream that is already there, and none has been written yet. FALSE, on the
    // next line, gives one to write to.
    EXPECT_FALSE(OpenAnnotationStream(drawing, TRUE));
    OpenAnnotationStream(drawing, FALSE)->Write("ink", 3, nullptr);
    CloseAnnotationStream(drawing);
    {
        // The hook is here to prove an absence: a failed save reports through its result and the
        // last error, and a message box would turn up in the list. It is removed with the block.
        const UniqueHandle<HHOOK, UnhookWindowsHookEx> hook{
            ::SetWindowsHookExA(WH_CBT, TakeMessageBox, nullptr, ::GetCurrentThreadId())};
        EXPECT_FALSE(SaveDrawing(drawing, TempPath("nowhere\\copy.gro").c_str()));
        EXPECT_EQ(::GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
        EXPECT_THAT(std::exchange(g_received, {}), ElementsAre()) << "the host tells its person, if it will";
    }
    // Windows ignores case in file names, so this save goes over the file that the drawing came
    // from. The listing below confirms it, with two files and the old spelling.
    EXPECT_TRUE(SaveDrawing(drawing, TempPath("THREE.GRO").c_str()));
    EXPECT_TRUE(SaveDrawing(drawing, TempPath("copy.dat").c_str()));
    EXPECT_FALSE(CanSupportAnnotations(drawing));
    ASSERT_THAT(test::ListFolder(), ElementsAre("copy.dat", "three.gro"));

    // The drawing is freed and loaded afresh for each file, so the ink must come from the disk and
    // not from memory.
    for (const std::string& saved : {path, TempPath("copy.dat")}) {
        FreeDrawing(drawing);
        const LoadDrawingParams params{0, saved.c_str()};
        drawing = LoadDrawingEx(&params);
        EXPECT_EQ(GetNumberOfPages(drawing), 3);
        EXPECT_EQ(ReadStream(*OpenAnnotationStream(drawing, TRUE)), ToBytes(AsBytes("ink")));
    }
}

TEST_F(Render, ViewingDoesNotChangeTheFileHoweverWastefulItIs) {
    FreeDrawing(drawing);
    {
        // Writing and removing a large stream leaves unused room in the compound file, which
        // tempts a loader to tidy up. The block closes the storage before the bytes are read for
        // comparison.
        const ComPtr<IStorage> file = OpenStorageFile(path, kStorageReadWrite);
        WriteStream(*file, "Ballast", Bytes(100'000));
        RemoveElement(*file, "Ballast");
    }
    const Bytes before = ReadWholeFile(path);
    drawing = LoadDrawing(path.c_str());
    OpenWindowAndDraw();
    Hover(kNoteAndPageLink);
    // Opened for writing but given nothing, which must not count as a change.
    OpenAnnotationStream(drawing, FALSE);
    // Freed before the comparison, so that anything written on closing would be noticed too.
    FreeDrawing(std::exchange(drawing, nullptr));
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(Render, ABadFileGivesNullAndAMessageAndTheNextLoadWorks) {
    const Bytes good = ReadWholeFile(path);
    WriteFileAtomically(TempPath("empty.gro"), {});
    WriteFileAtomically(TempPath("cut.gro"), ByteSpan{good}.first(good.size() / 2));
    WriteFileAtomically(TempPath("foreign.gro"), AsBytes("GIF89a and so on, for a good many bytes"));
    WriteFileAtomically(TempPath("good.gro"), good);
    const UniqueHandle<HHOOK, UnhookWindowsHookEx> hook{
        ::SetWindowsHookExA(WH_CBT, TakeMessageBox, nullptr, ::GetCurrentThreadId())};
    // Covers a file that does not exist, one of no length, half a real one and one of another
    // kind. For each there must be exactly one message, and it must name the file. The exchange
    // empties the list for the next round.
    for (const char* name : {"missing.gro", "empty.gro", "cut.gro", "foreign.gro"}) {
        EXPECT_FALSE(LoadDrawing(TempPath(name).c_str()));
        EXPECT_THAT(std::exchange(g_received, {}), ElementsAre(HasSubstr(name)));
    }
    EXPECT_FALSE(LoadDrawing(nullptr));
    DrawingHandle* second = LoadDrawing(TempPath("good.gro").c_str());
    EXPECT_EQ(GetNumberOfPages(second), 3);
    FreeDrawing(second);
    // The fixture's own drawing was loaded before the failures and must still draw after them.
    EXPECT_EQ(ColorAt(PixelOf(kNoteAndPageLink)), kRed);
}

}  // namespace
}  // namespace ledgrove
