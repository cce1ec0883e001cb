// Through the render interface, a document's classes run nothing: the host's person is asked, and "no" still shows.
#include "core/document/components/doc_components.h"
#include "core/model/properties/property_lists.h"
#include "host.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/document_fixture.h"
#include "support/core/marker_classes.h"
#include "support/dialog_boxes.h"

namespace ledgrove {
namespace {

using test::MarkerComponent;
using test::MarkerCounts;
using test::MarkerValue;
using test::PrivateClasses;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Saves a document that holds objects of three classes, then loads, draws and saves it through the
// library's exports, and checks that none of those classes was run. While it loads, a hook notices
// each message box and sets a timer, whose callback records the text and answers No. The two
// callbacks and the test share g_asked and g_box, since neither callback can be handed a context
// of its own.
constexpr COLORREF kSwatchBlue = RGB(0, 0, 200);
constexpr Rect kSwatchPlace{1440, 1440, 2880, 2880};

/// The texts of the message boxes, each answered No, and whether No was the button that Enter would press.
std::vector<std::pair<std::string, bool>> g_asked;
HWND g_box = nullptr;

/// Runs in the box's own loop, once it has its buttons.
void CALLBACK AnswerNo(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // Compares the whole type field, because button types are numbers and not flags:
    // BS_AUTOCHECKBOX is 3 and contains the bit of BS_DEFPUSHBUTTON, which is 1.
    const auto isDefault = [](int button) {
        return (::GetWindowLongA(::GetDlgItem(g_box, button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    // Read before EndDialog, while the box and its buttons still exist. A box without a No button
    // is recorded with false and ended with OK.
    g_asked.emplace_back(test::DialogBoxText(g_box), isDefault(IDNO) && !isDefault(IDYES));
    ::EndDialog(g_box, ::GetDlgItem(g_box, IDNO) ? IDNO : IDOK);
}

LRESULT CALLBACK FindBox(int code, WPARAM window, LPARAM) {
    const auto box = reinterpret_cast<HWND>(window);
    // Only for this code is the parameter the window about to be activated. Returning 0 lets the
    // activation go on; any other value would prevent it.
    if (code != HCBT_ACTIVATE || !test::IsOwnDialogBox(box))
        return 0;
    g_box = box;
    ::SetTimer(nullptr, 0, 0, AnswerNo);
    return 0;
}

class RenderNamedClasses : public DocumentFixture, protected Exports {
protected:
    // The list is global and outlives a fixture, so each test starts by emptying it.
    RenderNamedClasses() { g_asked.clear(); }

    /// A component, a property whose value is an object, and an embedded object, all of classes served here.
    std::string SaveObjects() {
        // Serves the class only until this function returns, so the test has to serve it again
        // before loading.
        const ScopedComClass componentServer = MarkerComponent::Serve();
        static_cast<MarkerComponent*>(
            document.GetComponents().Add(MarkerComponent::kClass, "Notes").GetComponentObject())
            ->text = "kept";
        Variant stored;
        stored.vt = VT_DISPATCH;
        // Detach hands the new object's reference to the variant; otherwise the temporary would
        // release it at the end of this statement.
        stored.pdispVal = MakeRef<MarkerValue>().Detach();
        document.GetPropertyLists().GetList("List")->SetValue("Thing", std::move(stored));
        Swatch::Of(AddSwatch(chart, kSwatchPlace)).color = kSwatchBlue;
        return SaveCopy(document, "named.gro");
    }

    // Serves the swatch for the whole test, during loading too, and counts each one that is made.
    const ScopedComClass swatchServer{Swatch::kClass, [] {
                                          ++MarkerCounts::made;
                                          return ComPtr<IUnknown>{MakeRef<Swatch>()->GetUnknown()};
                                      }};
    PrivateClasses classes;
};

TEST_F(RenderNamedClasses, LoadingDrawingAndSavingRunNoClassThatTheDocumentNames) {
    const std::string path = SaveObjects();
    classes.EnterLibrary(MarkerComponent::kClass, "Marker Component");
    classes.EnterProgram(MarkerValue::kClass, "Marker Value");
    classes.EnterLibrary(Swatch::kClass, "Marker Swatch");
    // Saving may have made objects through the servers, so the count starts again here and covers
    // only what the library does.
    MarkerCounts::made = 0;
    // With both classes served again, an attempt to create one would find a server instead of
    // failing for want of it.
    const ScopedComClass componentServer = MarkerComponent::Serve();
    const ScopedComClass valueServer = MarkerValue::Serve();

    // Set before loading, or the boxes would wait for a person. It watches this thread alone.
    const UniqueHandle<HHOOK, UnhookWindowsHookEx> hook{
        ::SetWindowsHookExA(WH_CBT, FindBox, nullptr, ::GetCurrentThreadId())};
    DrawingHandle* drawing = LoadDrawing(path.c_str());
    ASSERT_TRUE(drawing);
    // The order matters: the property's value is asked about before the component. The swatch's
    // class is entered too but brings no question.
    EXPECT_THAT(
        g_asked,
        ElementsAre(
            Pair(AllOf(HasSubstr("Marker Value"), HasSubstr(PrivateClasses::ProgramLine("Marker Value"))), true),
            Pair(AllOf(HasSubstr("Marker Component"), HasSubstr(PrivateClasses::LibraryPath("Marker Component"))),
                 true)));

    constexpr RECT kPaper{0, 0, 400, 400};
    const GdiBitmap bitmap{::CreateCompatibleBitmap(WindowDC{}, kPaper.right, kPaper.bottom)};
    const MemoryDC dc;
    const ScopedSelect selected{dc, bitmap};
    ::FillRect(dc, &kPaper, GdiBrush{RGB(255, 255, 255)});
    ASSERT_TRUE(DrawPage(drawing, dc, &kPaper, &kPaper, 0, 0, TRUE));
    // The paper was filled with white, so one pixel of exactly the swatch's colour shows that its
    // picture was drawn.
    bool shown = false;
    for (int y = 0; y < kPaper.bottom && !shown; ++y) {
        for (int x = 0; x < kPaper.right && !shown; ++x)
            shown = ::GetPixel(dc, x, y) == kSwatchBlue;
    }
    EXPECT_TRUE(shown) << "the embedded object's picture";
    EXPECT_TRUE(SaveDrawing(drawing, test::TempPath("again.gro").c_str()));
    FreeDrawing(drawing);

    // Checked after the drawing is saved and freed, so those steps are covered as well as loading
    // and drawing.
    EXPECT_EQ(MarkerCounts::made, 0);
    for (const char* library : {"Marker Component", "Marker Swatch"})
        EXPECT_FALSE(PrivateClasses::IsLibraryLoaded(library)) << library;
    EXPECT_FALSE(PrivateClasses::HasProgramStarted("Marker Value"));
    EXPECT_THAT(g_asked, testing::SizeIs(2)) << "nothing more is asked";
}

}  // namespace
}  // namespace ledgrove
