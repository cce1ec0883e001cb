// The dispatch model's shape given another palette shape's definition, in the editor with the palettes of the build's
// catalogue: by name, by palette path and name, and the current palette shape, as the Replace Shape command gives it.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "ui/palettes/palettes_fixture.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {
namespace {

using test::ScriptLanguage;

// Puts two shapes of the same size, text and fill on the editor's chart. The script replaces the
// definition of one, and the editor's own command does the same to its twin, so the two results
// can be compared. Replace builds the call in the language under test and returns its result as
// text.
class ShapeReplacement : public Palettes, public testing::WithParamInterface<ScriptLanguage> {
protected:
    void SetUp() override {
        Start();
        SetUndoLevels(kUnlimitedUndoLevels);
        chart = view()->GetChart();
        ASSERT_NE(chart, nullptr);
        shape = &AddShape(*chart, {1440, 1440, 2880, 2160}, "Check stock");
        twin = &AddShape(*chart, {4320, 1440, 5760, 2160}, "Check stock");
        CAttributeSet red;
        red.SetAttribute(Attribute::FillColor, 0x0000FF);
        // Both get the fill before any test notes its step, so the fill is not part of what a test
        // undoes.
        for (CShape* each : {shape, twin})
            each->SetAttributes(red);
        script.AddObject("Box", CAutoObject::GetObjectDispatch(shape).Get());
        // S stays defined in the engine, and each later Replace call works on it.
        ASSERT_TRUE(script.Run(IsVBScript() ? "Set S = Box.Shape\n" : "var S = Box.Shape;\n"));
    }
    void TearDown() override { SetUndoLevels(kDefaultUndoLevels); }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    // The result reads "-1" when the call succeeds and "0" when it fails. Names may hold a palette
    // path, whose backslashes JScript would read as escapes, so they are doubled for that engine
    // only.
    std::string Replace(std::string name) {
        if (!IsVBScript()) {
            for (std::size_t at = name.find('\\'); at != std::string::npos; at = name.find('\\', at + 2))
                name.insert(at, 1, '\\');
        }
        return script.EvaluateText(IsVBScript() ? "S.ReplaceShape(\"" + name + "\")"
                                                : "S.ReplaceShape('" + name + "')");
    }
    std::uint64_t LastStep() const { return chart->GetUndoManager().GetLastDoneStep(); }
    // A shape without a class gives an empty name, so callers can compare without a null check.
    static std::string ClassOf(const CShape& of) { return of.GetShapeClass() ? of.GetShapeClass()->GetName() : ""; }

    CChart* chart = nullptr;
    CShape* shape = nullptr;
    CShape* twin = nullptr;
    test::ScriptHost script{GetParam()};
};

TEST_P(ShapeReplacement, ANamedPaletteShapeReplacesTheDefinitionAsTheEditorsCommandDoesInOneStep) {
    const std::string before = ClassOf(*shape);
    const Rect bounds = shape->GetBounds();
    const std::uint64_t step = LastStep();
    EXPECT_EQ(Replace("Decision"), "-1");
    EXPECT_NE(ClassOf(*shape), before);
    EXPECT_EQ(shape->GetText(), "Check stock");
    // Only the corner is held to its old place. The new size is checked further down against the
    // twin's.
    EXPECT_EQ(shape->GetBounds().TopLeft(), bounds.TopLeft());
    EXPECT_EQ(shape->GetAttributeValue(Attribute::FillColor), 0x0000FF) << "it keeps its own attributes";
    EXPECT_NE(LastStep(), step);

    // The person's Replace Shape with the palette shape that the call made current.
    chart->GetSelection().SelectOnly(*twin);
    // Uses the current palette shape without selecting one, so it also shows that the script's
    // call left Decision current.
    chart->GetSelection().GetCmdTarget().ReplaceShapes(host()->GetCurrentPaletteShape());
    EXPECT_EQ(ClassOf(*twin), ClassOf(*shape));
    EXPECT_EQ(twin->GetAttributeValue(Attribute::FillColor), shape->GetAttributeValue(Attribute::FillColor));
    EXPECT_EQ(twin->GetBounds().GetSize(), shape->GetBounds().GetSize());

    // The first Undo takes back the replacement of the twin, the second the script's. Reaching the
    // noted step after exactly two shows that each was one step.
    ASSERT_TRUE(UndoLastEdit(chart->GetDocument()));
    ASSERT_TRUE(UndoLastEdit(chart->GetDocument()));
    EXPECT_EQ(LastStep(), step) << "the script's change was one step";
    EXPECT_EQ(ClassOf(*shape), before);
}

TEST_P(ShapeReplacement, APalettePathFindsItsShapeAndAnEmptyNameTakesTheCurrentOne) {
    CShapePalette* palette = host()->GetPaletteAt(0);
    ASSERT_NE(palette, nullptr);
    // A path has three parts: collection, subject and shape name. Each "\\" in the source is one
    // backslash in the string.
    const std::string path = palette->GetCollection() + "\\" + palette->GetSubject() + "\\Decision";
    EXPECT_EQ(Replace(path), "-1") << path;
    const std::string decision = ClassOf(*shape);
    EXPECT_NE(decision, "");

    // As a person picks it in the palette.
    ASSERT_TRUE(host()->SelectShapeByName("Terminator", true));
    host()->GetCurrentPaletteShape();
    EXPECT_EQ(Replace(""), "-1");
    EXPECT_NE(ClassOf(*shape), decision) << "the current palette shape";
    EXPECT_EQ(Replace("no such shape at all"), "-1") << "a name that no palette has leaves the current shape";

    const std::uint64_t step = LastStep();
    // An unknown palette in a path makes the call fail and records nothing, unlike an unknown bare
    // name, which still succeeds with the current shape.
    EXPECT_EQ(Replace(palette->GetCollection() + "\\no such palette\\Decision"), "0");
    EXPECT_EQ(LastStep(), step);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShapeReplacement, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove
