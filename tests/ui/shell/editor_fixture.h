// The editor tests' fixture: the editor with a diagram view that draws nothing, a person who answers every question
// alike and a save dialog that answers as the test says, and what the tests read of the main frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/ports/port.h"
#include "platform/framework/view.h"
#include "support/ui/recording_user.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"

namespace ledgrove::test {

/// A diagram view that draws nothing and shows its document's first chart.
class TestDiagramView : public CView, public TrackedView {
public:
    void OnDraw(HDC, const Rect&) override {}
    void OnInitialUpdate() override;
    CActiveViewInfo Describe() const override;

    /// Called as each view has its initial update, while its frame is still hidden; empty for nothing.
    static inline std::function<void(TestDiagramView&)> onInitialUpdate;
};

/// The save dialog answers with `savePath`, or is cancelled when that is empty.
class ScriptedSaves : public EditorDocumentPort {
public:
    std::string savePath;
    int asked = 0;

    std::optional<SaveChoice> AskSaveName(const SaveRequest& request) override;
};

/// The text of the menu's item of the command.
std::string MenuItemText(HMENU menu, UINT id);
/// The documents' windows of the frame, the top one first.
std::vector<CMDIChildWnd*> Children(CMainFrame& frame);
/// Sends the frame the command, and handles what it posted.
void Command(CMainFrame& frame, UINT id);

class EditorTest : public testing::Test {
protected:
    EditorTest();
    ~EditorTest() override;

    CMainFrame& frame() { return editor.GetMainFrame(); }
    void Start(const std::vector<std::string>& files = {});
    CGrovDoc* ActiveDocument() { return dynamic_cast<CGrovDoc*>(frame().GetActiveDocument()); }

    CEditor editor{[] { return std::make_unique<TestDiagramView>(); }};
    RecordingUser user{Answer::No};
    ScriptedSaves saves;

private:
    ScopedPort<UserPort> m_installedUser;
    ScopedPort<DocumentPort> m_installedSaves;
};

}  // namespace ledgrove::test
