// A shape's border width through both models: the dispatch model counts the points of the line plus one (1 to 5), the
// dual model the line's logical units, so that a width set through one reads through the other in its own measure.
#include <gtest/gtest.h>

#include "automation/objectmodel/om_shape.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/draw_info.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

using test::ScriptLanguage;

class BorderWidths : public ChartTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    BorderWidths() {
        ComPtr<IOmShape> wrapper;
        EXPECT_EQ(GetOmShape(&shape, kOmModelVersion, wrapper.Put()), S_OK);
        script.AddObject("Box", wrapper.Get());
        EXPECT_TRUE(script.Run(GetParam() == ScriptLanguage::VBScript ? "Set D = Box.DispatchShape\n"
                                                                      : "var D = Box.DispatchShape;\n"))
            << script.DescribeError();
    }
    void Set(const std::string& statement) {
        ASSERT_TRUE(script.Run(statement + (GetParam() == ScriptLanguage::VBScript ? "\n" : ";\n")))
            << script.DescribeError();
    }

    CShape& shape = AddShapeAt(0, 0, "Order");
    test::ScriptHost script{GetParam()};
};

TEST_P(BorderWidths, EachModelReadsTheOthersWidthInItsOwnMeasure) {
    for (const int points : {1, 2, 3, 5}) {
        Set("D.BorderWidth = " + std::to_string(points));
        const int units = CDrawInfo::PointSizetoLP(points - 1);
        EXPECT_EQ(shape.GetAttributeValue(Attribute::LineWidth), units) << points;
        EXPECT_EQ(script.EvaluateText("Box.BorderWidth"), std::to_string(units)) << points;
        EXPECT_EQ(script.EvaluateText("D.BorderWidth"), std::to_string(points));
    }
    Set("Box.BorderWidth = " + std::to_string(CDrawInfo::PointSizetoLP(3)));
    EXPECT_EQ(script.EvaluateText("D.BorderWidth"), "4");
    Set("D.BorderWidth = 6");
    EXPECT_EQ(script.EvaluateText("D.BorderWidth"), "4") << "the dispatch model's widths end at 5";
}

INSTANTIATE_TEST_SUITE_P(Engines, BorderWidths, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove
