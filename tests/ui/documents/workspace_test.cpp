// Workspaces: three documents come back with all their windows where they stood, and the bars as they were; the
// older generations of the file and the files that are none.
#include <gmock/gmock.h>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/window_layout.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "resources/doc_windows_ids.h"
#include "support/core/document_fixture.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/editor.h"
#include "ui/shell/workspace.h"
#include "ui/view/grov_view.h"

#include <dlgs.h>

#include "ui/palettes/catalog_fixture.h"

namespace ledgrove {
namespace {

using namespace workspace_records;

// Walks the client's children from the top of the Z order down, so front() is the topmost document
// window. A child that is not wrapped by a CMDIChildWnd object gives null in the cast and is left
// out; without children the result is empty.
std::vector<CMDIChildWnd*> Children(CMainFrame& frame) {
    std::vector<CMDIChildWnd*> children;
    for (HWND child = ::GetWindow(frame.GetMDIClient(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* object = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)))
            children.push_back(object);
    }
    return children;
}

/// What a window shows, as "document - page".
std::string Shown(CMDIChildWnd& frame) {
    // A frame without an active view, or with a view of another kind, ends as null here and so as
    // "?" below, not as a crash.
    const auto* view = dynamic_cast<CGrovView*>(frame.GetActiveView());
    const CChart* chart = view ? view->GetChart() : nullptr;
    return chart ? frame.GetActiveDocument()->GetTitle() + " - " + chart->GetName() : "?";
}

// The rectangle of the window's restored state, which Windows keeps even while the window is
// maximized or minimized. The length has to be filled in before the call.
Rect NormalRect(const CWnd& frame) {
    WINDOWPLACEMENT placement{.length = sizeof placement};
    ::GetWindowPlacement(frame.GetSafeHwnd(), &placement);
    const RECT& r = placement.rcNormalPosition;
    return {r.left, r.top, r.right, r.bottom};
}

// The destructor's body closes the main window while the editor and the scripted user still exist;
// members are destroyed only after it, the user before the editor.
class Workspaces : public test::CatalogTest {
protected:
    ~Workspaces() override { test::CloseDiscardingChanges(frame().GetSafeHwnd()); }
    CMainFrame& frame() { return editor.GetMainFrame(); }
    // A failed assertion in here leaves only this helper, not the test that called it, so the
    // tests check their windows or documents themselves.
    void Start(const std::vector<std::string>& files) {
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, files));
        test::PumpMessages();
    }
    // Compares without regard to case, as Windows does with file names. The answer is null when no
    // open document has the path or when the one that has it is no CGrovDoc.
    CGrovDoc* Find(const std::string& path) {
        for (CDocument* document : CWinApp::GetDocuments()) {
            if (EqualsNoCase(document->GetPathName(), path))
                return dynamic_cast<CGrovDoc*>(document);
        }
        return nullptr;
    }
    // The messages are pumped before returning, so what the closing posted is handled before a
    // test counts windows or documents.
    void CloseAll() {
        GetGrovApp().CloseAllDocuments(false);
        test::PumpMessages();
    }
    /// A workspace file of the given bytes.
    static std::string WriteFile(const std::string& name, const Bytes& bytes) {
        const std::string path = test::TempPath(name);
        CDiskFile file{path, CDiskFile::Access::Create};
        file.Write(bytes);
        return path;
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ScriptedUser user{Answer::Ok};
};

TEST_F(Workspaces, ThreeDocumentsComeBackWithEveryWindowWhereItStood) {
    const std::string orders = WriteDiagram("orders.gro", {"Intake", "Shipping"});
    const std::string stock = WriteDiagram("stock.gro", {"Shelves"});
    const std::string staff = WriteDiagram("staff.gro", {"Teams"});
    Start({orders, stock, staff});
    // Each file opens with one window of its own; the second page of the orders adds the fourth.
    ASSERT_EQ(Children(frame()).size(), 3u);
    // A second window of the orders on its second page, and every window somewhere of its own.
    CGrovDoc* ordersDocument = Find(orders);
    ASSERT_NE(ordersDocument, nullptr);
    ASSERT_TRUE(OpenChartFrame(ordersDocument->GetChart(1)));
    test::PumpMessages();
    // A changed document is saved first.
    Find(staff)->GetChart(0).SetName("Crews");
    // The new name has to reach the disk: the flag is expected to be clear after the workspace is
    // saved, and "Crews" to be the page's name after everything was closed and read again.
    Find(staff)->SetModifiedFlag();
    std::map<std::string, Rect> placed;
    int step = 0;
    for (CMDIChildWnd* child : Children(frame())) {
        // Every step gives another position and width, so two windows that change places cannot
        // pass. Step 0 gives {0, 0, 300, 200}; step 3 gives {60, 45, 390, 245}, which is 330 wide
        // and 200 high.
        const Rect rect{20 * step, 15 * step, 20 * step + 300 + 10 * step, 15 * step + 200};
        ::MoveWindow(child->GetSafeHwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
        // Keeps what Windows reports after the move, not the rectangle asked for, so that both
        // sides of the later comparison are measured in the same way.
        placed[Shown(*child)] = NormalRect(*child);
        ++step;
    }
    // The map is keyed by document and page, so two windows that show the same page would fall
    // into one entry; four entries prove that the keys differ.
    ASSERT_EQ(placed.size(), 4u);
    // The stock's window is the active one.
    Find(stock)->GetFrames().front()->ActivateFrame();
    test::PumpMessages();
    // A palette that the stock document uses.
    CShapePaletteHost& host = *frame().GetPaletteHost();
    ASSERT_NE(host.OpenShapePalette("Arrows and Callouts", "Business Diagrams", nullptr, true, Find(stock)), nullptr);

    test::DialogDriver driver;
    const std::string workspace = test::TempPath("day.tgw");
    // Registered before the command is sent, because SendMessage does not return until the dialog
    // has been answered and closed.
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        // The file name field of the common dialog is a combo box in some styles and an edit box
        // in others. The name is typed without its extension, yet the file is looked for as
        // "day.tgw", so the extension has to be added on the way.
        dialog.SetText(dialog.GetItem(cmb13) ? cmb13 : edt1, test::TempPath("day"));
        dialog.Press(IDOK);
    });
    frame().SendMessage(WM_COMMAND, cmd::kSaveWorkspace);
    test::PumpMessages();
    ASSERT_TRUE(driver.AllAnswered());
    ASSERT_NE(::GetFileAttributesA(workspace.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(Find(staff)->IsModified());

    CloseAll();
    ASSERT_TRUE(Children(frame()).empty());
    host.CloseAllPalettes();
    // With windows, documents and palette all gone, whatever is found after the opening can come
    // only from the workspace file.
    ASSERT_EQ(host.FindPaletteByNames("Arrows and Callouts", "Business Diagrams"), nullptr);

    // Opened as a file, the workspace brings it all back.
    GetGrovApp().OpenDocumentFile(workspace);
    test::PumpMessages();
    ASSERT_EQ(CWinApp::GetDocuments().size(), 3u);
    std::map<std::string, Rect> restored;
    for (CMDIChildWnd* child : Children(frame()))
        restored[Shown(*child)] = NormalRect(*child);
    // Compares titles and rectangles at once: a missing window, an additional page or a shifted
    // frame each makes the maps differ.
    EXPECT_EQ(restored, placed);
    EXPECT_THAT(restored, testing::Contains(testing::Key("staff.gro - Crews")));
    ASSERT_NE(frame().MDIGetActive(), nullptr);
    EXPECT_EQ(frame().MDIGetActive()->GetActiveDocument(), Find(stock));
    EXPECT_NE(host.FindPaletteByNames("Arrows and Callouts", "Business Diagrams"), nullptr);
    test::TakeScreenshot(frame().GetSafeHwnd(), "workspace_restored");

    // The documents open already stay as they are, and are not opened twice.
    GetGrovApp().OpenDocumentFile(workspace);
    test::PumpMessages();
    EXPECT_EQ(CWinApp::GetDocuments().size(), 3u);
    EXPECT_EQ(Children(frame()).size(), 4u);
    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST_F(Workspaces, TheFirstWindowOfAFileShowsItsPageAndComesBackAsItWasSaved) {
    const std::string orders = WriteDiagram("orders.gro", {"Intake"});
    // A file that keeps no windows opens, as a new diagram does, in a window that fills the main window.
    Start({orders});
    ASSERT_EQ(Children(frame()).size(), 1u);
    EXPECT_TRUE(::IsZoomed(Children(frame()).front()->GetSafeHwnd()));
    test::TakeScreenshot(frame().GetSafeHwnd(), "first_window_of_a_file");

    // Saved restored or maximized, it comes back so in the next run of the editor.
    std::unique_ptr<CEditor> next;
    // Points to the main window of the editor now running: the fixture's own in the first round,
    // that of the editor made in the round before in the second.
    CMainFrame* shown = &frame();
    const Rect placed{30, 20, 430, 320};
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized);
        const HWND child = Children(*shown).front()->GetSafeHwnd();
        ::SendMessageA(shown->GetMDIClient(), maximized ? WM_MDIMAXIMIZE : WM_MDIRESTORE,
                       reinterpret_cast<WPARAM>(child), 0);
        if (!maximized)
            ::MoveWindow(child, placed.left, placed.top, placed.Width(), placed.Height(), TRUE);
        test::PumpMessages();
        // Marked by hand, so the save does not depend on whether moving or maximizing a window
        // counts as a change.
        Find(orders)->SetModifiedFlag();
        ASSERT_TRUE(Find(orders)->DoFileSave());
        test::CloseDiscardingChanges(shown->GetSafeHwnd());
        // The old editor is destroyed before the new one is built; the assignment alone would
        // build the second while the first still existed. In the first round there is nothing to
        // reset.
        next.reset();
        next = std::make_unique<CEditor>([] { return std::make_unique<CGrovView>(); });
        ASSERT_TRUE(next->Start(SW_SHOWNORMAL, {orders}));
        test::PumpMessages();
        shown = &next->GetMainFrame();
        ASSERT_EQ(Children(*shown).size(), 1u);
        CMDIChildWnd& again = *Children(*shown).front();
        EXPECT_EQ(::IsZoomed(again.GetSafeHwnd()) != FALSE, maximized);
        if (!maximized) {
            EXPECT_EQ(NormalRect(again), placed);
        }
    }
    // The fixture's destructor closes only its own editor's window, so the last one started here
    // is closed by the test.
    test::CloseDiscardingChanges(shown->GetSafeHwnd());
}

TEST_F(Workspaces, TheWindowsOfADocumentAreNumberedByThePageThatTheyShow) {
    const std::string path = WriteDiagram("pages.gro", {"Orders", "Shipping"});
    Start({path});
    CGrovDoc& document = *Find(path);
    frame().SendMessage(WM_COMMAND, cmd::kNewWindow);
    ASSERT_TRUE(OpenChartFrame(document.GetChart(1)));
    test::PumpMessages();
    const auto titles = [&] {
        std::vector<std::string> shown;
        for (CMDIChildWnd* child : Children(frame()))
            shown.push_back(child->GetWindowText());
        // The children come in Z order, which changes with each activation; sorting makes the
        // expected lists independent of it.
        std::ranges::sort(shown);
        return shown;
    };
    // Two windows on one page are told apart; a window alone on its page needs no number.
    EXPECT_THAT(titles(), testing::ElementsAre("pages.gro - Orders:1", "pages.gro - Orders:2", "pages.gro - Shipping"));

    // A window that turns to the other page is counted with the windows on that page.
    CGrovView* turned = nullptr;
    for (CView* view : document.GetViews()) {
        if (view->GetParentFrame()->GetWindowText() == "pages.gro - Orders:2")
            turned = dynamic_cast<CGrovView*>(view);
    }
    ASSERT_NE(turned, nullptr);
    turned->SetChart(&document.GetChart(1));
    test::PumpMessages();
    // The page left behind has one window again and loses its number, while the other page now has
    // two and numbers both.
    EXPECT_THAT(titles(),
                testing::ElementsAre("pages.gro - Orders", "pages.gro - Shipping:1", "pages.gro - Shipping:2"));
}

TEST_F(Workspaces, WithoutDocumentsTheFileHoldsTheMainWindowAloneAndAForeignRecordStopsTheRead) {
    Start({WriteDiagram("only.gro", {"Page"})});
    CloseAll();
    const std::string path = test::TempPath("empty.tgw");
    SaveWorkspaceFile(path);
    CDiskFile file{path, CDiskFile::Access::Read};
    const Bytes bytes = file.ReadToEnd();
    // The header takes 12 bytes: 8 of signature and 4 of version. The records start right after
    // it, hence the skip of 12 below.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "TAMSPACE");
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.begin() + 12), (Bytes{0, 8, 0, 0}));
    std::vector<std::uint32_t> records;
    {
        CMemFile memory{bytes};
        CArchiveEx ar{memory, ArchiveMode::Load};
        ar.Skip(12);
        // The end record is begun by the loop's own condition and not ended, so RecLen() after the
        // loop is the length of that record, which has no content.
        for (std::uint32_t id = ar.BeginRec(); id != kEnd; id = ar.BeginRec()) {
            records.push_back(id);
            ar.EndRec();
        }
        EXPECT_EQ(ar.RecLen(), 0u);
    }
    EXPECT_THAT(records, testing::ElementsAre(kMainWindow));

    // A record of the family that the reader does not know is skipped; one of another family ends the read.
    const auto withRecord = [&](std::uint32_t id) {
        CMemFile memory;
        CArchiveEx ar{memory, ArchiveMode::Store};
        ar.WriteBytes(ByteSpan{bytes}.first(12));
        ar.WriteValueRecord<std::int32_t>(id, 7);
        ar.WriteRecord(kDocument, [&] {
            ar.WriteString(WriteDiagram("listed.gro", {"Listed"}));
            CWindowLayout{}.Write(ar);
        });
        ar.WriteRecord(kEnd);
        return memory.TakeBytes();
    };
    OpenWorkspaceFile(WriteFile("unknown.tgw", withRecord(0x31555)));
    EXPECT_EQ(CWinApp::GetDocuments().size(), 1u);
    EXPECT_TRUE(user.messages.empty());
    // The first document has to go, or the check for no documents after the foreign record would
    // find it.
    CloseAll();
    OpenWorkspaceFile(WriteFile("foreign.tgw", withRecord(0x42000)));
    EXPECT_TRUE(CWinApp::GetDocuments().empty());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_WORKSPACE_READ_FAILED);
}

TEST_F(Workspaces, AWindowLayoutThatNoWindowCanShowOpensAsNearAsItCan) {
    Start({});
    CloseAll();
    const std::string listed = WriteDiagram("zoomed.gro", {"Page"});
    // Writes a workspace of one document with one window, whose inner layout is the one given; the
    // window's other part keeps its defaults.
    const auto withFrame = [&](const DiagramFrame& diagram) {
        CWindowLayout layout;
        layout.windows.push_back({{}, diagram});
        CMemFile memory;
        CArchiveEx ar{memory, ArchiveMode::Store};
        ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(kWorkspaceSignature.data()), kWorkspaceSignature.size()});
        ar.WriteBytes(kWorkspaceVersion8);
        ar.WriteRecord(kDocument, [&] {
            ar.WriteString(listed);
            layout.Write(ar);
        });
        ar.WriteRecord(kEnd);
        return memory.TakeBytes();
    };
    // Only 10 below the largest 32-bit value, so adding a mere 11 to either coordinate would
    // overflow.
    const Point farAway{INT32_MAX - 10, INT32_MAX - 10};
    // The first two cases store a zoom far outside the range and expect the nearest limit. The
    // last two store no position or zoom, only extreme sizes, and expect the plain zoom of 1.
    const struct {
        DiagramFrame stored;
        double shownZoom;
    } cases[] = {
        {{0, 0, 0, {{farAway, 1e-300}}}, CScrollViewEx::kMinZoom},
        {{0, 0, 0, {{farAway, 1e300}}}, CScrollViewEx::kMaxZoom},
        {{0, INT32_MAX, INT32_MAX, {}}, 1.0},
        {{0, -50, INT32_MIN, {}}, 1.0},
    };
    for (const auto& [stored, shownZoom] : cases) {
        OpenWorkspaceFile(WriteFile("layout.tgw", withFrame(stored)));
        const std::vector<CMDIChildWnd*> children = Children(frame());
        ASSERT_EQ(children.size(), 1u) << stored.firstRowHeight;
        const auto* view = dynamic_cast<CGrovView*>(children[0]->GetActiveView());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetZoom(), shownZoom) << stored.firstRowHeight;
        // Every case must start without windows, since each expects exactly one child.
        CloseAll();
    }
    // Values out of range are adjusted silently; none of the cases may bring up a message.
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(Workspaces, OlderGenerationsOpenTheirDocumentsAndAListedFileThatIsNoDocumentStaysClosed) {
    Start({WriteDiagram("first.gro", {"Page"})});
    CloseAll();
    const std::string first = test::TempPath("first.gro");
    const std::string broken = WriteFile("broken.gro", Bytes(64, 0x5A));

    // Version 6: documents by number, each frame placed as the file says.
    CMemFile six;
    {
        CArchiveEx ar{six, ArchiveMode::Store};
        ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(kWorkspaceSignature.data()), 8});
        ar.WriteBytes(kWorkspaceVersion6);
        // The broken file is number 0 and the good one number 1. A file that fails to open must
        // keep its number, or the frame for number 1 below would find no document.
        ar.WriteStringRecord(kOldDocumentPath, broken);
        ar.WriteStringRecord(kOldDocumentPath, first);
        ar.WriteValueRecord<std::uint16_t>(kOldCurrentDocument, 1);
        WINDOWPLACEMENT placement{
            .length = sizeof placement, .showCmd = SW_SHOWNORMAL, .rcNormalPosition = {30, 40, 330, 290}};
        // 44 bytes are the whole WINDOWPLACEMENT: three 4-byte fields, two points of 8 bytes and a
        // rectangle of 16.
        ar.WriteRecord(kOldFrame, [&] { ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(&placement), 44}); });
        // A frame for the file that could not be opened; it must be passed over, so one window is
        // expected in the end, not two.
        ar.WriteValueRecord<std::uint16_t>(kOldCurrentDocument, 0);
        ar.WriteRecord(kOldFrame, [&] { ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(&placement), 44}); });
        ar.WriteRecord(kEnd);
    }
    OpenWorkspaceFile(WriteFile("six.tgw", six.TakeBytes()));
    ASSERT_EQ(CWinApp::GetDocuments().size(), 1u);
    EXPECT_TRUE(EqualsNoCase(CWinApp::GetDocuments().front()->GetPathName(), first));
    ASSERT_EQ(Children(frame()).size(), 1u);
    EXPECT_EQ(NormalRect(*Children(frame()).front()), (Rect{30, 40, 330, 290}));
    CloseAll();

    // The oldest form: its header's letters in any case, then a count and the paths.
    const auto oldest = [&](std::uint8_t byte6) {
        Bytes bytes(27, 0);
        bytes[1] = 24;
        bytes[3] = 'k';
        bytes[4] = 'x';
        bytes[5] = 'v';
        bytes[6] = byte6;
        bytes[19] = 3;
        // An item is its tag, two bytes and the data. The bytes 133 and 0, low byte first, give
        // 133, the size of both blocks passed in.
        const auto item = [&](std::uint8_t tag, const Bytes& data) {
            bytes.push_back(tag);
            bytes.push_back(133);
            bytes.push_back(0);
            bytes.insert(bytes.end(), data.begin(), data.end());
        };
        Bytes counts(133, 0);
        // One path is announced, and exactly one path item follows the counts.
        counts[129] = 1;
        item(8, counts);
        Bytes path(133, 0);
        // The path has to be shorter than the block of 133 bytes; the zeros that remain behind it
        // end the string.
        std::copy(first.begin(), first.end(), path.begin());
        item(17, path);
        return bytes;
    };
    {
        // The same bytes with 1 instead of 0 at index 6 are not taken for the old form, so the
        // letters alone do not decide.
        CMemFile memory{oldest(1)};
        CArchiveEx ar{memory, ArchiveMode::Load};
        EXPECT_FALSE(IsOldWorkspaceHeader(ar));
    }
    OpenWorkspaceFile(WriteFile("oldest.tgw", oldest(0)));
    ASSERT_EQ(CWinApp::GetDocuments().size(), 1u);
    EXPECT_TRUE(EqualsNoCase(CWinApp::GetDocuments().front()->GetPathName(), first));
}

}  // namespace
}  // namespace ledgrove
