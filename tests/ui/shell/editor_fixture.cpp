// The editor tests' fixture.
#include "editor_fixture.h"

#include <array>

#include "core/model/chart/chart.h"
#include "support/dialog_boxes.h"
#include "support/windows.h"

namespace ledgrove::test {

void TestDiagramView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    // Calling an empty `std::function` throws, so the hook is tested first.
    if (onInitialUpdate)
        onInitialUpdate(*this);
}

CActiveViewInfo TestDiagramView::Describe() const {
    auto* document = dynamic_cast<CGrovDoc*>(GetDocument());
    return document && document->GetChartCount() > 0 ? CActiveViewInfo::OfChart(document->GetChart(0))
                                                     : CActiveViewInfo{};
}

std::optional<SaveChoice> ScriptedSaves::AskSaveName(const SaveRequest& request) {
    ++asked;
    if (savePath.empty())
        return std::nullopt;
    // The request must offer at least one type, since the first is taken unasked.
    return SaveChoice{savePath, request.types.front().type, false};
}

std::string MenuItemText(HMENU menu, UINT id) {
    std::array<char, 256> text{};
    ::GetMenuStringA(menu, id, text.data(), static_cast<int>(text.size()), MF_BYCOMMAND);
    return text.data();
}

std::vector<CMDIChildWnd*> Children(CMainFrame& frame) {
    std::vector<CMDIChildWnd*> children;
    // The walk follows the z-order, which puts the top window first.
    for (HWND child = ::GetWindow(frame.GetMDIClient(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* object = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child)))
            children.push_back(object);
    }
    return children;
}

void Command(CMainFrame& frame, UINT id) {
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
    PumpMessages();
}

// The ports are declared after `user` and `saves`, so they are installed once both exist and
// removed before either is destroyed.
EditorTest::EditorTest() : m_installedUser(user), m_installedSaves(saves) {}

EditorTest::~EditorTest() {
    // The hook is static and may hold references to locals of the test body, which are gone by
    // now.
    TestDiagramView::onInitialUpdate = nullptr;
    CloseDiscardingChanges(frame().GetSafeHwnd());
}

void EditorTest::Start(const std::vector<std::string>& files) {
    // A failed assertion leaves only this function; the test that called it runs on.
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, files));
    PumpMessages();
}

}  // namespace ledgrove::test
