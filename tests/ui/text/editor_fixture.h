// A diagram view in a window of its own over a chart with one shape, with the in-place editor installed, so that a
// test opens an edit as a person does and types into the editor window through its messages.
#pragma once

#include <gtest/gtest.h>

#include "core/ports/port.h"
#include "support/core/chart_test.h"
#include "support/windows.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {

class EditorTestPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return mainWindow; }
    HWND mainWindow = nullptr;
};

class EditorTest : public ChartTest {
protected:
    EditorTest();
    ~EditorTest() override;

    /// Selects the object and opens its text as the Edit Text command does: the whole text selected.
    CRichTextEditor& OpenEditor(CDiagramObject& object);
    CRichTextEditor* GetEditor() { return editor.Get().GetEditor(); }
    HWND EditorWindow() { return GetEditor() ? GetEditor()->GetSafeHwnd() : nullptr; }
    /// Runs what the editor posted to the view.
    void Pump() { test::PumpMessages(); }

    EditorTestPort port;
    ScopedPort<ViewPort> installed{port};
    ScopedInPlaceTextEditor editor;
    test::FakeInput input;
    CWnd frame;
    CGrovView* view = nullptr;
    CShape* shape = nullptr;
};

}  // namespace ledgrove
