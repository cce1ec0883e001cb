// The window, the view and the editor of a text editing test.
#include "editor_fixture.h"

#include "core/model/selection/selection.h"
#include "core/text/editing/text_edit.h"

namespace ledgrove {

// Builds what an edit needs, in order: the shape, a visible frame, the port that names it as main
// window, then a focused view that fills it. OpenEditor starts an edit there, and the destructor
// ends one still open before its windows go.
EditorTest::EditorTest() {
    test::UseOwnDesktop();
    shape = &AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}),
                      "Check stock");
    const std::string frameClass =
        CWnd::RegisterWindowClass(0, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    EXPECT_TRUE(frame.CreateEx(0, frameClass, "Text", WS_POPUP | WS_VISIBLE, {0, 0, 640, 480}, nullptr, 0));
    port.mainWindow = frame.GetSafeHwnd();
    auto owned = std::make_unique<CGrovView>();
    // Kept before the ownership moves to the window below; afterwards this plain pointer is the
    // test's way to the view.
    view = owned.get();
    EXPECT_TRUE(view->CreateEx(0, CWnd::RegisterWindowClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW)), "",
                               WS_CHILD | WS_VISIBLE, frame.GetClientRect(), frame.GetSafeHwnd(), 0xE900));
    CWnd::HandOverToWindow(std::move(owned));
    document.AddView(*view);
    view->OnInitialUpdate();
    view->SetOrigin({0, 0});
    view->SetFocus();
    test::PumpMessages();
}

EditorTest::~EditorTest() {
    EndTextEdit();
    frame.DestroyWindow();
    test::PumpMessages();
}

CRichTextEditor& EditorTest::OpenEditor(CDiagramObject& object) {
    chart.GetSelection().SelectOnly(object);
    EXPECT_TRUE(BeginTextEdit(chart, {.selectAll = true}));
    // Throws because the function returns a reference and has nothing to refer to without an
    // editor.
    if (!GetEditor())
        throw std::logic_error("the editor opens in the view");
    Pump();
    return *GetEditor();
}

}  // namespace ledgrove
