// An object's own procedures in its chart's module, `Name_Event`, run before the scopes' procedures; an object without
// a name that a procedure can start with goes by its kind and id.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "core/model/events/events.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {
namespace {

TEST_F(MacroTest, AnObjectsOwnProceduresRunFirstUnderItsNameOrItsKindAndId) {
    CShape& box = AddShapeAt(0);
    box.SetName("Box");
    CShape& unnamed = AddShapeAt(1);
    CShape& spaced = AddShapeAt(2);
    spaced.SetName("Two words");
    EXPECT_EQ(GetObjectCodeName(box), "Box");
    EXPECT_EQ(GetObjectCodeName(unnamed), "Shape" + std::to_string(unnamed.GetId()));
    EXPECT_EQ(GetObjectCodeName(spaced), "Shape" + std::to_string(spaced.GetId()));

    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module,
          "Sub Box_OnMove(cancel)\n  Journal.Add \"own \" & AnyShape.Name\nEnd Sub\n"
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"scope\"\nEnd Sub\n"
          "Sub Shape" +
              std::to_string(unnamed.GetId()) +
              "_OnMove(cancel)\n  Journal.Add \"unnamed\"\n  cancel = True\nEnd Sub\n");
    EXPECT_TRUE(QueryObjectEvent(box, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "own Box scope") << "the object's own first, with the scope standing for it";
    log->entries.clear();
    EXPECT_FALSE(QueryObjectEvent(unnamed, ObjectEvent::OnMove)) << "its own procedure cancels the move";
    EXPECT_EQ(Logged(), "unnamed scope");
    log->entries.clear();
    EXPECT_TRUE(QueryObjectEvent(spaced, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "scope");
}

}  // namespace
}  // namespace ledgrove
