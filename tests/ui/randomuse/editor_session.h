// The editor on a sample document, for the tests that work it as a person does and compare its pages.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/bytes.h"
#include "platform/framework/application.h"
#include "support/core/chart_state.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

/// The editor on a sample document, and what a person does to it.
class EditorSession : public testing::Test {
protected:
    ~EditorSession() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    void Open(void (*build)(CGrovDoc&)) {
        const std::string path = test::TempPath("edited.gro");
        {
            CGrovDoc built;
            ASSERT_TRUE(built.OnNewDocument());
            build(built);
            ASSERT_TRUE(built.OnSaveDocument(path));
        }
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
        test::PumpMessages();
        document = dynamic_cast<CGrovDoc*>(CWinApp::GetDocuments().front());
        CMDIChildWnd* const child = editor.GetMainFrame().MDIGetActive();
        view = child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
        ASSERT_TRUE(document && view);
    }

    std::vector<Bytes> States() const {
        std::vector<Bytes> states;
        for (int index = 0; index < document->GetChartCount(); ++index)
            states.push_back(GetState(document->GetChart(index)));
        return states;
    }

    void ExpectStates(const std::vector<Bytes>& expected, const std::string& when) const {
        const std::vector<Bytes> states = States();
        ASSERT_EQ(states.size(), expected.size()) << when;
        for (std::size_t page = 0; page < states.size(); ++page)
            EXPECT_TRUE(IsSameState(states[page], expected[page])) << "page " << page << ": " << when;
    }

    /// The first object of the page whose text starts so.
    CDiagramObject* Find(const std::string& text) const {
        for (CDiagramObject& object : view->GetChart()->GetAllObjects().GetObjects()) {
            if (const CRichText* area = object.GetTextArea(0);
                area && area->GetText(PlainTextOption::ParagraphsAsSpaces).starts_with(text))
                return &object;
        }
        for (CDepartment* lane : view->GetChart()->GetDepartments().GetLanes()) {
            if (lane->GetName().starts_with(text))
                return lane;
        }
        return nullptr;
    }

    Point At(const CDiagramObject& object) const { return view->LogicalToClient(object.GetBounds().Center()); }

    void Select(CDiagramObject& object) {
        view->GetChart()->GetSelection().SelectOnly(object);
        view->SetFocus();
        test::PumpMessages();
    }

    void Command(CommandId id) {
        editor.GetMainFrame().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
        test::PumpMessages();
    }

    /// Into the window with the focus, as the keyboard types: a character that opens an edit gives the focus to its
    /// editor, which takes the next.
    static void Type(const std::string& text) {
        for (const char character : text) {
            test::TypeText(::GetFocus(), std::string(1, character));
            test::PumpMessages();
        }
    }

    /// Undoes the last step, then redoes it: the pages must be as `before`, then as `after`.
    void UndoAndRedoLast(const std::vector<Bytes>& before, const std::vector<Bytes>& after) {
        ASSERT_TRUE(UndoLastEdit(*document));
        test::PumpMessages();
        ExpectStates(before, "after undoing the last step");
        ASSERT_TRUE(RedoLastEdit(*document));
        test::PumpMessages();
        ExpectStates(after, "after redoing it");
    }

    /// Undoes every step, then redoes them: the pages must be as opened, then as `edited`.
    void UndoAndRedoEverything(const std::vector<Bytes>& start, const std::vector<Bytes>& edited) {
        int steps = 0;
        while (UndoLastEdit(*document)) {
            ++steps;
            test::PumpMessages();
        }
        EXPECT_GT(steps, 0);
        ExpectStates(start, "after undoing everything");
        for (int step = 0; step < steps; ++step) {
            EXPECT_TRUE(RedoLastEdit(*document));
            test::PumpMessages();
        }
        ExpectStates(edited, "after redoing everything");
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    test::DialogDriver dialogs;
    CGrovDoc* document = nullptr;
    CGrovView* view = nullptr;
};

}  // namespace ledgrove
