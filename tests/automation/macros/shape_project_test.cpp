// A shape class's project: read with its document, rebuilt from the class's code text, saved under its storage name,
// and carried whole to another document by a copy, whose damaged data leaves the class its code.
#include <gtest/gtest.h>

#include <functional>

#include "macro_fixture.h"

#include "automation/objectmodel/om_shape_class.h"
#include "automation/objectmodel/recording_sink.h"

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/editing/tracking/move_objects.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "resources/chart_ids.h"
#include "support/core/shape_class_paste.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

// Takes a shape class's macro project through saving, loading, copying and editing. The state has
// two sides: the live `CMacroProject`, which the host finds by its class, and the class's own
// `ShapeClassProject` record with the storage name, code text, carried bytes and script time.
// Several tests set up the record by hand, trigger a load or a merge, and then ask the host what
// project came of it. The module named here is the one that the record's code text stands for;
// other modules exist only in a live, stored or carried project.
constexpr std::string_view kOwner = "ThisShapeClass";
// Shows that the code runs and is not merely present as text: with it in force, `MoveObjects`
// returns false and the shape keeps its bounds.
constexpr std::string_view kCancelsMoves = "Sub Shape_OnMove(cancel)\n  cancel = True\nEnd Sub\n";

class ShapeProjectTest : public MacroTest {
protected:
    /// The shape's class, named "Step", with a project of the document whose own module has the text.
    CShapeClass& Scripted(CShape& shape, std::string_view code) {
        CShapeClass& shapeClass = *shape.GetShapeClass();
        // The name has to be set before the project is made, because the project's name is built
        // from it: "Step" gives "ShapeProject_Step".
        shapeClass.SetName("Step");
        CMacroProject* project = host.EnsureShapeProject(shapeClass, document);
        EXPECT_TRUE(project);
        // A project made by the host already has this module, so its text can be set without
        // `EnsureModule`, unlike that of an added module such as "Helpers".
        project->SetModuleText(kOwner, std::string{code});
        return shapeClass;
    }

    // Takes the first shape of the first chart. A reopened document has objects of its own, so the
    // shape has to be looked up there instead of using a reference into the saved document.
    static CShape& OnlyShape(CGrovDoc& owner) {
        return *ObjectsOf(owner.GetChart(0), ObjectType::Shape).at(0)->AsShape();
    }
};

TEST_F(ShapeProjectTest, TheProjectIsSavedWithItsDocumentAndRunsAgainOnceTheDocumentIsReopened) {
    CShape& shape = AddShapeAt(0);
    CShapeClass& shapeClass = Scripted(shape, kCancelsMoves);
    // Shows that the code works before saving, so that the same result after reopening can be put
    // down to the project that was read.
    EXPECT_FALSE(MoveObjects(chart, CObjectSet{shape}, Point{500, 0})) << "the class's code cancels the move";
    const std::string path = test::TempPath("classes.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));

    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CShape& read = OnlyShape(reopened);
    ASSERT_TRUE(read.GetShapeClass());
    EXPECT_EQ(read.GetShapeClass()->GetProject().storageName, shapeClass.GetProject().storageName);
    // Looks into the file's storage itself, under the name that the record kept, and not only at
    // the live project.
    const ComPtr<IStorage> stored = OpenSubStorage(*reopened.GetRootStorage(), shapeClass.GetProject().storageName);
    ASSERT_TRUE(stored && CMacroProject::IsStoredIn(*stored));
    // `FindShapeProject` gives null when there is no project and makes none, so a result here has
    // to come from opening the document.
    CMacroProject* project = host.FindShapeProject(*read.GetShapeClass());
    ASSERT_TRUE(project) << "the class's project is read as its document opens";
    EXPECT_EQ(project->GetName(), "ShapeProject_Step");
    EXPECT_EQ(project->FindModule(kOwner)->text, kCancelsMoves);
    const Rect before = read.GetBounds();
    EXPECT_FALSE(MoveObjects(reopened.GetChart(0), CObjectSet{read}, Point{500, 0}));
    EXPECT_EQ(read.GetBounds(), before) << "the reopened class's code still cancels the move";

    // The project in `reopened` was read from a file and has not been edited since, and it still
    // has to reach a file under another path.
    const std::string copyPath = test::TempPath("copy.gro");
    ASSERT_TRUE(reopened.OnSaveDocument(copyPath, SaveName::Keep));
    CGrovDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(copyPath));
    const CMacroProject* copied = host.FindShapeProject(*OnlyShape(copy).GetShapeClass());
    ASSERT_TRUE(copied) << "Save As writes the class's project into the new file";
    EXPECT_EQ(copied->FindModule(kOwner)->text, kCancelsMoves);
}

TEST_F(ShapeProjectTest, LoadingTakesTheClassesCodeTextOverTheStoredModuleAndWithNeitherGivesNoProject) {
    CShapeClass& shapeClass = *AddShapeAt(0).GetShapeClass();
    shapeClass.SetName("Step");
    // A reference to the class's own record: each case below writes its starting state straight
    // into it before the load.
    ShapeClassProject& stored = shapeClass.GetProject();
    // A stored project whose own module says "stored" beside a module of helpers.
    const auto storageWith = [&](bool damaged) {
        const ComPtr<IStorage> root = CreateMemoryStorage();
        // The name has to match the `storageName` that the loop puts in the record, or the load
        // would not find this storage.
        const ComPtr<IStorage> storage = CreateSubStorage(*root, "Formlet");
        if (damaged) {
            const ComPtr<IStorage> inner = CreateSubStorage(*storage, kMacroHostStorage);
            // Lists a module A that is written nowhere, so there is a project to find but not one
            // that can be read whole.
            WriteStream(*inner, "Project", AsBytes("Ledgrove macro project 1\r\nModule=A\r\n"));
            // The inner storage is committed before the outer one, because a commit of a
            // transacted storage passes its changes on to its parent alone.
            EXPECT_EQ(inner->Commit(STGC_DEFAULT), S_OK);
        } else {
            // Stored under another name than the class's, so that the check for
            // "ShapeProject_Step" below shows the name being taken from the class and not from the
            // storage.
            CMacroProject project{MacroProjectKind::ShapeClass, "ShapeProject_Old"};
            project.EnsureModule(kOwner);
            project.SetModuleText(kOwner, "' stored\n");
            project.EnsureModule("Helpers");
            project.SetModuleText("Helpers", "' helpers\n");
            project.Save(*storage);
        }
        EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
        return root;
    };
    struct Case {
        const char* what;
        // False gives the load an empty root storage, not a null one.
        bool hasStorage;
        bool damaged;
        // An empty text counts as none, and the stored module then keeps its own.
        const char* codeText;
        const char* ownText;  ///< null: no project
        // Whether "Helpers" is there after the load. Only a readable stored project can bring it;
        // the code text restores the class's own module alone.
        bool helpers;
    };
    // In the first case the stored "' stored" gives way to "' code text" while "Helpers" stays. In
    // the third nothing can be taken from the storage, so a project with the code text alone is
    // built.
    const Case cases[] = {
        {"stored, with code text", true, false, "' code text\n", "' code text\n", true},
        {"stored, no code text", true, false, "", "' stored\n", true},
        {"damaged, with code text", true, true, "' code text\n", "' code text\n", false},
        {"missing, with code text", false, false, "' code text\n", "' code text\n", false},
        {"missing, no code text", false, false, "", nullptr, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Drops the project of the case before, which the host could otherwise still find after
        // this load.
        host.CloseShapeProject(shapeClass);
        stored.exists = true;
        stored.storageName = "Formlet";
        stored.codeText = each.codeText;
        // The root storage lives only until the end of this statement, so the checks below see
        // what the load took out of it.
        host.LoadShapeProject(shapeClass, *(each.hasStorage ? storageWith(each.damaged) : CreateMemoryStorage()));
        CMacroProject* project = host.FindShapeProject(shapeClass);
        if (!each.ownText) {
            EXPECT_FALSE(project);
            // The record was set to say that a project exists; a load that finds nothing to build
            // from takes that back.
            EXPECT_FALSE(shapeClass.HasProject());
            continue;
        }
        ASSERT_TRUE(project);
        EXPECT_EQ(project->GetName(), "ShapeProject_Step");
        EXPECT_EQ(project->FindModule(kOwner)->text, each.ownText);
        EXPECT_EQ(project->FindModule("Helpers") != nullptr, each.helpers);
        // Neither replacing the stored text nor rebuilding the project counts as an edit.
        EXPECT_FALSE(project->IsChanged());
    }
}

TEST_F(ShapeProjectTest, TheClassIsToldThatItsProjectLoadedOnlyWhenItEndsWithOne) {
    CShapeClass& shapeClass = *AddShapeAt(0).GetShapeClass();
    shapeClass.SetName("Step");
    ComPtr<IOmShapeClass> wrapper;
    ASSERT_EQ(GetOmShapeClass(&shapeClass, &document, kOmModelVersion, wrapper.Put()), S_OK);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(
        wrapper.As<IConnectionPointContainer>()->FindConnectionPoint(__uuidof(IOmShapeClassEventsDisp), point.Put()),
        S_OK);
    std::vector<DISPID> heard;
    DWORD cookie = 0;
    // The connection point holds its own reference to the sink, so the temporary one may go. The
    // sink writes the id of each event into `heard`, which therefore has to outlive the
    // connection.
    ASSERT_EQ(point->Advise(MakeRef<test::RecordingSink>(__uuidof(IOmShapeClassEventsDisp), heard).Get(), &cookie),
              S_OK);
    // `LoadProject` is given no storage, so the document has to have its root storage before the
    // calls below.
    ASSERT_TRUE(document.GetRootStorage());
    ShapeClassProject& stored = shapeClass.GetProject();

    // A project that is gone, with no code text to rebuild it from: the class ends without one and hears nothing.
    stored.exists = true;
    stored.storageName = "Formlet";
    shapeClass.LoadProject();
    EXPECT_FALSE(shapeClass.HasProject());
    EXPECT_TRUE(heard.empty());

    // The load above ended without a project and cleared this, so it is set again before the
    // second attempt.
    stored.exists = true;
    stored.codeText = "' rebuilt\n";
    shapeClass.LoadProject();
    EXPECT_TRUE(shapeClass.HasProject());
    // `heard` was never cleared, so this single entry covers both loads: the first sent nothing
    // and the second exactly one event.
    EXPECT_EQ(heard, std::vector<DISPID>{1}) << "rebuilt from its code text";
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

TEST_F(ShapeProjectTest, ACopyCarriesTheLiveProjectAndThePastedClassRunsIt) {
    CShape& shape = AddShapeAt(0);
    CShapeClass& shapeClass = Scripted(shape, kCancelsMoves);
    // Written since the last save: the storage in the document's file knows nothing of it.
    CMacroProject& project = *host.FindShapeProject(shapeClass);
    project.EnsureModule("Helpers");
    project.SetModuleText("Helpers", "Function Twice(x)\n  Twice = 2 * x\nEnd Function\n");

    CGrovDoc other;
    CChart& target = StartDocument(other);
    CShapeClass* pasted = PasteShapeClassOf(shape, target);
    ASSERT_TRUE(pasted && pasted->HasProject());
    // The paste makes a class of its own in the target, and the host keeps a separate project for
    // each of the two.
    EXPECT_NE(pasted, &shapeClass);
    CMacroProject* arrived = host.FindShapeProject(*pasted);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->FindModule(kOwner)->text, kCancelsMoves);
    ASSERT_TRUE(arrived->FindModule("Helpers")) << "every module of the project travels, not only its own";
    // Calling the function shows that the pasted project runs: 2 * 21 gives 42. The result is
    // compared as text, so its numeric type does not matter.
    const std::optional<Variant> twice = arrived->Evaluate("Twice(21)");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->ToText(), "42");
}

TEST_F(ShapeProjectTest, ACarriedProjectIsWrittenAgainUnchangedAndADamagedOneLeavesTheClassItsCode) {
    CShape& shape = AddShapeAt(0);
    CShapeClass& shapeClass = Scripted(shape, kCancelsMoves);
    // A class outside every document, as a palette keeps it: what it carries is written again byte for byte.
    const Ref<CShapeClass> outside = shapeClass.Clone(&document, WithProject::Yes);
    ASSERT_TRUE(outside->GetProject().carried);
    // A copy of the bytes, so that the comparison with `PackProject` does not depend on what that
    // call does to the record.
    const Bytes carried = *outside->GetProject().carried;
    EXPECT_FALSE(carried.empty());
    EXPECT_EQ(outside->PackProject(), carried);

    // One sample is only three bytes long; the other is the first half of real data, which begins
    // correctly and then breaks off.
    for (const Bytes& damaged : {Bytes{1, 2, 3}, Bytes(carried.begin(), carried.begin() + carried.size() / 2)}) {
        const Ref<CShapeLibEntry> entry = MakeRef<CShapeLibEntry>();
        shapeClass.CopyTo(&document, entry->GetShapeClass(), WithProject::Yes);
        // Only the carried bytes are replaced. The code text that `CopyTo` put in the entry stays,
        // and it is what the project is rebuilt from.
        entry->GetShapeClass().GetProject().carried = damaged;
        CGrovDoc other;
        CChart& target = StartDocument(other);
        CShapeClass& arrived = MergeEntry(target.GetShapeClassList(), *entry, CompareGuid::Yes).GetShapeClass();
        ASSERT_TRUE(arrived.HasProject());
        // The carried bytes are gone once the class has joined a document, even though they could
        // not be used.
        EXPECT_FALSE(arrived.GetProject().carried);
        CMacroProject* project = host.FindShapeProject(arrived);
        ASSERT_TRUE(project) << "rebuilt from the class's code text";
        EXPECT_EQ(project->FindModule(kOwner)->text, kCancelsMoves);
        // Nothing of the damaged data ends up in the target's file storage; the rebuilt project is
        // a live one only.
        EXPECT_FALSE(OpenSubStorage(*other.GetRootStorage(), arrived.GetProject().GetStorageName()));
    }
}

TEST_F(ShapeProjectTest, AnEditInTheMacroEditorGivesTheClassANewScriptTimeSoThatACopyTellsItFromTheOldOne) {
    CShapeClass& shapeClass = Scripted(AddShapeAt(0), kCancelsMoves);
    const std::vector<MacroProjectInfo> listed = host.ListProjects(document);
    // Found by name, so the test does not depend on the order of the list. Its position is how the
    // host's editing calls address the project, and it stays valid below because the edits add no
    // project.
    const auto place = std::ranges::find(listed, std::string{"ShapeProject_Step"}, &MacroProjectInfo::name);
    ASSERT_NE(place, listed.end());
    const int index = static_cast<int>(place - listed.begin());
    // Changing a module's text and adding a module each have to renew the script time.
    const std::function<bool()> edits[] = {
        [&] {
            return host.SetModuleText(document, {index, std::string{kOwner}}, "' changed\n");
        },
        [&] { return host.AddModule(document, index).has_value(); },
    };
    for (const auto& edit : edits) {
        // Set back for each edit, since the time left by the first would otherwise hide whether
        // the second renews it.
        shapeClass.GetProject().scriptTime = ShapeClassProject::GetInitialTime();
        CShapeClass earlier;
        shapeClass.CopyTo(&document, earlier, WithProject::No);
        // The two have to be equal before the edit, or the difference found afterwards would prove
        // nothing. The GUID is left out of both comparisons, so it cannot be what tells them
        // apart.
        ASSERT_TRUE(earlier.IsEqual(shapeClass, CompareGuid::No));
        ASSERT_TRUE(edit());
        EXPECT_GT(shapeClass.GetProject().scriptTime, ShapeClassProject::GetInitialTime());
        EXPECT_FALSE(earlier.IsEqual(shapeClass, CompareGuid::No)) << "a paste of the old copy keeps its own class";
    }
}

TEST_F(ShapeProjectTest, AClassWithoutANameIsGivenOneWhenItsProjectIsMade) {
    CShapeClass& shapeClass = *AddShapeAt(0).GetShapeClass();
    shapeClass.SetName("");
    const CMacroProject* project = host.EnsureShapeProject(shapeClass, document);
    ASSERT_TRUE(project);
    EXPECT_EQ(shapeClass.GetName(), LoadResString(IDS_CONVERTED_SHAPE_NAME));
    // Guards the check above, which would also hold if the resource string were empty.
    EXPECT_FALSE(shapeClass.GetName().empty());
    // The class gets its name before the project's is built from it, so the project is not left
    // with the bare prefix.
    EXPECT_EQ(project->GetName(), "ShapeProject_" + shapeClass.GetName());
}

}  // namespace
}  // namespace ledgrove
