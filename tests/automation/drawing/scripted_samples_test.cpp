// Scripts on every page of the sample documents through the dual model: they read each shape's texts, labels, connect
// points, links, lane and records, then add one of each kind, group and ungroup two shapes, and every change undoes as
// one step, until the page is stored as it was.
#include <gtest/gtest.h>

#include <sstream>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"

namespace ledgrove::test {
namespace {

using Build = void (*)(CGrovDoc&);

constexpr const char* kWalkVB =
    "Function Walk(lanes)\n"
    "  For Each o In Page.Objects\n"
    "    If o.Type = 0 Then\n"
    "      Set s = o.Shape\n"
    "      Walk = Walk & o.UniqueID & \":\" & s.Text & \"|\" & o.ShapeLabels.Count & \"|\" & s.ConnectPoints.Count & "
    "\"|\" & s.Links.Count & \"|\" & s.Records.Count\n"
    "      If lanes Then If Not s.Department Is Nothing Then Walk = Walk & \"|\" & s.Department.Name\n"
    "      Walk = Walk & \";\"\n"
    "    End If\n"
    "  Next\n"
    "End Function\n"
    "Sub AddEachKind(first, second, lanes)\n"
    "  Set s = first.Shape\n"
    "  Page.Objects.AddTextBlock 100, 100, 1440, 360, \"Added\", False\n"
    "  first.ShapeLabels.Add 13, Empty, 10\n"
    "  s.ConnectPoints.Add 0.5, 0\n"
    "  s.Links.AddDiagramLink Page.Name\n"
    "  s.Records.Add \"Checked\", 0.5\n"
    "  Page.Selection.DeselectAll 0\n"
    "  Page.Selection.Add first\n"
    "  Page.Selection.Add second\n"
    "  Page.Selection.Group.UnGroup\n"
    "  If lanes Then\n"
    "    Set lane = Page.Departments(1)\n"
    "    If Not s.Department Is Nothing Then If s.Department.Name = lane.Name Then Set lane = Page.Departments(2)\n"
    "    Set s.Department = lane\n"
    "    moved = s.Department.Name = lane.Name\n"
    "  End If\n"
    "End Sub\n";

constexpr const char* kWalkJS =
    "function Walk(lanes) {\n"
    "  var text = '';\n"
    "  for (var e = new Enumerator(Page.Objects); !e.atEnd(); e.moveNext()) {\n"
    "    var o = e.item();\n"
    "    if (o.Type != 0) continue;\n"
    "    var s = o.Shape;\n"
    "    text += o.UniqueID + ':' + s.Text + '|' + o.ShapeLabels.Count + '|' + s.ConnectPoints.Count + '|' +\n"
    "        s.Links.Count + '|' + s.Records.Count;\n"
    "    if (lanes && s.Department != null) text += '|' + s.Department.Name;\n"
    "    text += ';';\n"
    "  }\n"
    "  return text;\n"
    "}\n"
    "function AddEachKind(first, second, lanes) {\n"
    "  var s = first.Shape;\n"
    "  Page.Objects.AddTextBlock(100, 100, 1440, 360, 'Added', false);\n"
    "  first.ShapeLabels.Add(13, null, 10);\n"
    "  s.ConnectPoints.Add(0.5, 0);\n"
    "  s.Links.AddDiagramLink(Page.Name);\n"
    "  s.Records.Add('Checked', 0.5);\n"
    "  Page.Selection.DeselectAll(0);\n"
    "  Page.Selection.Add(first);\n"
    "  Page.Selection.Add(second);\n"
    "  Page.Selection.Group().UnGroup();\n"
    "  if (lanes) {\n"
    "    var lane = Page.Departments(1);\n"
    "    if (s.Department != null && s.Department.Name == lane.Name) lane = Page.Departments(2);\n"
    "    s.Department = lane;\n"
    "    moved = s.Department.Name == lane.Name;\n"
    "  }\n"
    "}\n";

class ScriptedSamples : public testing::TestWithParam<ScriptLanguage> {
protected:
    ScriptedSamples() { SetUndoLevels(kUnlimitedUndoLevels); }
    ~ScriptedSamples() override { SetUndoLevels(kDefaultUndoLevels); }
};

TEST_P(ScriptedSamples, EveryPageReadsAndTakesEachKindOfItemAndUndoesToWhatItWas) {
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    for (const Build build : {Build{samples::BuildOrderProcess}, Build{samples::BuildOrgChart},
                              Build{samples::BuildCauseAndEffect}, Build{samples::BuildConnectors}}) {
        CGrovDoc sample;
        build(sample);
        for (CChart& page : sample.GetCharts()) {
            std::vector<CShape*> shapes;
            for (CDiagramObject& object : CObjectIterator{page, IteratorKind::AllLayers}) {
                if (CShape* shape = object.AsShape(); shape && !object.GetGroup())
                    shapes.push_back(shape);
            }
            if (shapes.size() < 2)
                continue;
            SCOPED_TRACE(page.GetName());
            ScriptHost host{GetParam()};
            ComPtr<IOmDiagram> diagram;
            ASSERT_EQ(GetOmDiagram(&page, kOmModelVersion, diagram.Put()), S_OK);
            host.AddObject("Page", diagram.Get());
            ASSERT_TRUE(host.Run(vb ? kWalkVB : kWalkJS)) << host.DescribeError();
            const bool lanes = page.GetDepartments().IsEnabled() && page.GetDepartments().GetLaneCount() >= 2;
            const std::string yes = lanes ? (vb ? "True" : "true") : (vb ? "False" : "false");

            const std::string read = host.EvaluateText("Walk(" + yes + ")");
            for (const CShape* shape : shapes) {
                const std::string each = std::to_string(shape->GetId()) + ":" + shape->GetText() + "|";
                EXPECT_NE(read.find(each), std::string::npos) << each << " in " << read;
                if (lanes && shape->GetDepartment()) {
                    const std::string lane = "|" + shape->GetDepartment()->GetName() + ";";
                    EXPECT_NE(read.find(lane), std::string::npos) << each << lane;
                }
            }

            const Bytes stored = GetRecords(page);
            const std::uint64_t start = sample.GetUndoManager().GetLastDoneStep();
            ComPtr<IOmObject> first;
            ComPtr<IOmObject> second;
            ASSERT_EQ(GetOmObject(shapes[0], kOmModelVersion, first.Put()), S_OK);
            ASSERT_EQ(GetOmObject(shapes[1], kOmModelVersion, second.Put()), S_OK);
            host.AddObject("Head", first.Get());
            host.AddObject("Other", second.Get());
            const auto counts = [&] {
                return host.EvaluateText(
                    vb ? "Head.ShapeLabels.Count & \" \" & Head.Shape.ConnectPoints.Count & \" \" & "
                         "Head.Shape.Links.Count & \" \" & Head.Shape.Records.Count"
                       : "[Head.ShapeLabels.Count, Head.Shape.ConnectPoints.Count, "
                         "Head.Shape.Links.Count, Head.Shape.Records.Count].join(' ')");
            };
            std::istringstream before{counts()};
            int labels = 0, points = 0, links = 0, records = 0;
            before >> labels >> points >> links >> records;
            ASSERT_TRUE(host.Run(vb ? "moved = True\nAddEachKind Head, Other, " + yes + "\n"
                                    : "var moved = true;\nAddEachKind(Head, Other, " + yes + ");\n"))
                << host.DescribeError();
            EXPECT_EQ(host.EvaluateText("moved"), "-1") << "the shape changed its lane";
            EXPECT_EQ(counts(), std::to_string(labels + 1) + " " + std::to_string(points + 1) + " " +
                                    std::to_string(links + 1) + " " + std::to_string(records + 1));
            EXPECT_EQ(shapes[0]->GetGroup(), nullptr) << "ungrouped again";

            // The text block, the label, the point, the link, the record, the group, the ungrouping and the lane.
            const int steps = lanes ? 8 : 7;
            for (int step = 0; step < steps; ++step)
                ASSERT_TRUE(UndoLastEdit(sample)) << step;
            EXPECT_EQ(sample.GetUndoManager().GetLastDoneStep(), start);
            EXPECT_TRUE(GetRecords(page) == stored) << "the page is stored as it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedSamples, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
