// A chart that a script builds through the dual model inside one transaction of its document, shapes with their texts
// and connectors between them: no call lays the chart out while the transaction is open, so its pages follow the
// drawing only once the transaction ends, in one step.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

class ScriptBuild : public DocumentFixture {
protected:
    ScriptBuild() {
        AddOmDiagram(m_host, "Page", chart);
        AddOmDocument(m_host, "Doc", document);
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_model = AddShapeAt(0);
    ScriptHost m_host{ScriptLanguage::VBScript};
};

TEST_F(ScriptBuild, NoCallLaysTheChartOutInsideTheTransactionWhichLaysItOutAtItsEnd) {
    const std::uint64_t before = document.GetUndoManager().GetLastDoneStep();
    const CPageLayout& pages = chart.GetPageLayout();
    ASSERT_EQ(pages.GetPageCount(), 1);
    // Steps far along a row, beyond the first page.
    ASSERT_TRUE(
        m_host.Run("Set edit = Doc.BeginTransaction(\"Build\")\n"
                   "Set objs = Page.Objects\n"
                   "Dim boxes(5)\n"
                   "For i = 0 To 5\n"
                   "  Set box = objs.AddShape(1440 + i * 7200, 3000, Nothing, False)\n"
                   "  box.Text = \"Step \" & (i + 1)\n"
                   "  Set boxes(i) = box.Object\n"
                   "Next\n"
                   "For i = 0 To 4\n"
                   "  objs.AddConnector 1, 0, boxes(i), 2, 0, -1, -1, boxes(i + 1), 4, 0, -1, -1\n"
                   "Next\n"))
        << m_host.DescribeError();
    EXPECT_EQ(chart.GetObjectCount(), 12);
    EXPECT_EQ(pages.GetPageCount(), 1) << "laid out before the transaction's end";
    ASSERT_TRUE(m_host.Run("edit.EndUndoBlock\n")) << m_host.DescribeError();
    EXPECT_GT(pages.GetPageCount(), 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), before) << "one step";
    EXPECT_EQ(chart.GetObjectCount(), 1);
    EXPECT_EQ(pages.GetPageCount(), 1);
}

}  // namespace
}  // namespace ledgrove::test
