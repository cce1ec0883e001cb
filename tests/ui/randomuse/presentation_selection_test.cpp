// The editor's views after a full-screen presentation, which clears the selection of the page that it shows.
#include <vector>

#include "editor_session.h"
#include "samples/charts/sample_charts.h"
#include "ui/view/full_screen.h"

namespace ledgrove {
namespace {

class PresentationSelection : public EditorSession {
protected:
    void SetUp() override {
        Open(samples::BuildOrderProcess);
        shape = Find("Check credit");
        ASSERT_TRUE(shape);
        view->Invalidate();
        view->UpdateWindow();
        plain = test::ClientPixels(view->GetSafeHwnd());
    }

    /// A click on the shape, as a person selects it: the view shows its handles.
    void SelectByClick() {
        test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, At(*shape));
        test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, At(*shape));
        test::PumpMessages();
        ASSERT_TRUE(shape->IsSelected());
        ASSERT_FALSE(test::ClientPixels(view->GetSafeHwnd()) == plain) << "the view shows the shape's handles";
    }

    CFullScreen& Present() {
        Command(cmd::kFullScreen);
        CFullScreen* presentation = CFullScreen::Get();
        if (!presentation)
            throw std::logic_error("the presentation starts");
        return *presentation;
    }

    /// What the view shows once the presentation is over, without being painted again: a desktop that composes its
    /// windows keeps the pixels of a window that another one covered.
    std::vector<std::uint32_t> ShownAfterwards() {
        test::PumpMessages();
        ::ValidateRect(view->GetSafeHwnd(), nullptr);
        return test::ClientPixels(view->GetSafeHwnd());
    }

    CDiagramObject* shape = nullptr;
    std::vector<std::uint32_t> plain;
};

TEST_F(PresentationSelection, TheSelectionThatAPresentationClearsLeavesNoHandlesInTheView) {
    SelectByClick();
    const HWND presentation = Present().GetSafeHwnd();
    EXPECT_TRUE(view->GetChart()->GetSelection().IsEmpty());
    test::SendKey(presentation, VK_ESCAPE);
    EXPECT_TRUE(ShownAfterwards() == plain) << "the handles went with the selection as the presentation began";
}

TEST_F(PresentationSelection, ASelectionMadeOrClearedInThePresentationLeavesNoHandlesInTheView) {
    CFullScreen& shown = Present();
    const HWND presentation = shown.GetSafeHwnd();
    const Point on = shown.LogicalToClient(shape->GetBounds()).Center();
    test::SendMouse(presentation, WM_LBUTTONDOWN, on);
    test::SendMouse(presentation, WM_LBUTTONUP, on);
    ASSERT_TRUE(shape->IsSelected());
    test::SendKey(presentation, VK_ESCAPE);
    EXPECT_FALSE(shape->IsSelected());
    EXPECT_TRUE(ShownAfterwards() == plain) << "the end of the presentation clears the selection that a click made";

    SelectByClick();
    CFullScreen& again = Present();
    test::SendMouse(again.GetSafeHwnd(), WM_LBUTTONDOWN, on);
    test::SendMouse(again.GetSafeHwnd(), WM_LBUTTONUP, on);
    test::SendMouse(again.GetSafeHwnd(), WM_LBUTTONDOWN, {2, 2});
    test::SendMouse(again.GetSafeHwnd(), WM_LBUTTONUP, {2, 2});
    EXPECT_TRUE(view->GetChart()->GetSelection().IsEmpty());
    EXPECT_TRUE(ShownAfterwards() == plain) << "a click beside every object clears the handles that a click showed";
    test::SendKey(again.GetSafeHwnd(), VK_ESCAPE);
}

}  // namespace
}  // namespace ledgrove
