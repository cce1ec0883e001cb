// Tests entities and the paths that they can take.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/records/memory_archive.h"
#include "data_fixture.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

class Entities : public test::DataFixture {
protected:
    CRunplanData& Data() { return Doc().GetSimulationData(); }

    CEntity& AddEntity(CDiagramObject& home) {
        // The local Ref ends with the function, so the reference returned is good only as long as
        // the document's simulation data holds the entity.
        const Ref<CEntity> entity = CreateEntity(home);
        // The transaction makes the insertion one undo step, which the tests of undo take back and
        // repeat.
        CEntityTransaction edit{Chart(), kNoUndoLabel, EntityEdit::Insert, *entity};
        EXPECT_TRUE(edit.Begin());
        Data().AddEntity(*entity);
        edit.End();
        return *entity;
    }
};

TEST_F(Entities, StandInRowsAndCloseUp) {
    CShape& shape = AddShape();
    shape.SetPosition({1000, 1000, 400, 400}, PositionChange::Placement);
    std::vector<CEntity*> entities;
    for (int i = 0; i < 4; ++i)
        entities.push_back(&AddEntity(shape));
    // Corners are given relative to the shape and in the order in which the entities were made,
    // which is not always the order in which they stand.
    const auto corners = [&] {
        std::vector<Point> points;
        for (const CEntity* entity : entities)
            points.push_back(entity->GetDisplayRect().TopLeft() - Point{1000, 1000});
        return points;
    };
    // An entity is 100 wide with gaps of 24, so each stands 124 after the last. A fourth would
    // start at 396 and pass the shape's width of 400, so it begins a new row.
    EXPECT_THAT(corners(), ElementsAre(Point{24, 24}, Point{148, 24}, Point{272, 24}, Point{24, 148}));

    // Leaving and coming back puts the entity at the end of the queue, and the others close up.
    entities[0]->MoveTo(AddShape({5000, 5000}));
    entities[0]->MoveTo(shape);
    entities[1]->SetSize(EntitySize::Small);
    // The order is now 1, 2, 3, 0. The small one is 50 wide, so the next starts at 24 + 50 + 24 =
    // 98 and the one after at 222. The last would reach 446, so it wraps.
    EXPECT_THAT(corners(), ElementsAre(Point{24, 148}, Point{24, 24}, Point{98, 24}, Point{222, 24}));
    Data().SetEntitiesShown(false);
    EXPECT_TRUE(entities[2]->GetDisplayRect().IsEmpty());
}

TEST_F(Entities, SpreadAlongALine) {
    CShape& from = AddShape({2000, 2000});
    CLine& line = AddLine(from, AddShape({9000, 2000}));
    std::vector<CEntity*> entities;
    for (int i = 0; i < 3; ++i)
        entities.push_back(&AddEntity(line));
    // Three entities are spread evenly about the middle of the line, with the first at 42 and the
    // last at 58.
    EXPECT_EQ(entities[0]->GetDisplayRect().Center(), PointOnLine(line, 42));
    EXPECT_EQ(entities[2]->GetDisplayRect().Center(), PointOnLine(line, 58));

    // The path is made to run from the line's destination back to its source, so the entity
    // travels against the way the line was drawn.
    CRunPath& against = entities[0]->GetProgress().currentPath.emplace(&Chart());
    against.SetOrigin(line.GetConnectedObject(LineEnd::Destination));
    against.AddLine(line);
    against.SetDestination(&from);
    // The path was set directly in the progress data, so the entity has to be told to work out its
    // place again. It is mirrored about the middle, from 42 to 58.
    entities[0]->Relayout();
    EXPECT_EQ(entities[0]->GetDisplayRect().Center(), PointOnLine(line, 58));

    // Twenty entities are more than fit at the first spacing. The line is level at 2000, so the
    // height shows that none is pushed off it.
    for (int i = 0; i < 17; ++i)
        entities.push_back(&AddEntity(line));
    for (const CEntity* entity : entities)
        EXPECT_EQ(entity->GetDisplayRect().Center().y, 2000);
}

TEST_F(Entities, AreDrawnWhereTheirLocationNowIs) {
    CShape& shape = AddShape();
    CEntity& entity = AddEntity(shape);
    // The shape moves after the entity was added, so the drawing must use the shape's present
    // place.
    shape.SetPosition({100, 100, 400, 400}, PositionChange::Placement);
    const BitmapCanvas canvas{{300, 300}};
    CDrawInfo info{canvas};
    Chart().DrawEntities(info);
    // The entity starts 24 inside the shape and is 100 across, so it covers 124 to 224 and this
    // point lies in it.
    EXPECT_EQ(canvas.GetPixel({170, 170}), RGB(0, 0, 255));

    entity.SetStandardSymbol(StandardSymbol::Star);
    entity.SetFillColor(RGB(255, 0, 0));
    entity.RenderSymbolBitmap(canvas, RGB(0, 255, 0), {60, 40});
    // The middle of the 60 by 40 bitmap falls inside the star and shows the fill. The next point,
    // near a corner, lies outside the star and shows the background.
    EXPECT_EQ(canvas.GetPixel({30, 20}), RGB(255, 0, 0));
    EXPECT_EQ(canvas.GetPixel({14, 4}), RGB(0, 255, 0));
}

TEST_F(Entities, APausedOneResumesWhereItWas) {
    CEntity& entity = AddEntity(AddShape());
    // An entity that is not running has nothing to stop, so the call changes nothing and says so.
    EXPECT_FALSE(entity.Stop());
    EXPECT_TRUE(entity.Run());
    // The flag is set by hand to stand for progress already made: going on after a pause must keep
    // it, and stopping must clear it.
    entity.GetProgress().initiated = true;
    EXPECT_TRUE(entity.Pause());
    EXPECT_EQ(entity.GetStateText(), "Paused");
    EXPECT_TRUE(entity.Run());
    EXPECT_TRUE(entity.GetProgress().initiated);
    EXPECT_TRUE(entity.Stop());
    EXPECT_FALSE(entity.GetProgress().initiated);
}

TEST_F(Entities, ComeAndGoWithUndoTheirHomeAndTheLock) {
    CShape& home = AddShape();
    // This Ref keeps the entity alive while it is out of the document, so its id can still be
    // asked for.
    const Ref<CEntity> entity{&AddEntity(home)};
    // Both places are checked, the document's list and the chart's search by id, because undo has
    // to restore the two together.
    const auto isListed = [&] {
        return Data().GetEntityCount() == 1 && Chart().FindObjectById(entity->GetId()) == entity.Get();
    };
    Undo();
    EXPECT_EQ(Chart().FindObjectById(entity->GetId()), nullptr);
    Redo();
    EXPECT_TRUE(isListed());

    CObjectSet doomed{home};
    // Deleting the shape takes the entity that stands on it along, in the same undo step.
    Chart().DeleteObjects(doomed);
    EXPECT_EQ(Data().GetEntityCount(), 0);
    Undo();
    EXPECT_TRUE(isListed());

    CEntityTransaction edit{Chart(), kNoUndoLabel, EntityEdit::Delete, *entity};
    ASSERT_TRUE(edit.Begin());
    // While the data is locked, clearing an entity only puts its removal off, and Unlock carries
    // it out. That must happen before the edit ends, or the removal would not belong to the undo
    // step.
    Data().Lock();
    ClearEntity(*entity);
    EXPECT_TRUE(isListed());
    Data().Unlock();
    edit.End();
    EXPECT_EQ(Data().GetEntityCount(), 0);
    Undo();
    EXPECT_TRUE(isListed() && !entity->IsDeleted() && !entity->GetDisplayRect().IsEmpty());
}

TEST_F(Entities, SurviveAFileOnTheirOwnChart) {
    const FieldId cost = AddField("Cost", FieldType::Currency);
    CShape& home = AddShapeWith(cost, "4", AddPage("Two"));
    home.SetName("Depot");
    const Ref<CEntity> entity = CreateEntity(home);
    Data().AddEntity(*entity);
    entity->SetName("Parcel");
    entity->SetSize(EntitySize::Large);
    // Symbol names are matched by letter case: depot finds nothing, Depot does.
    EXPECT_FALSE(entity->SetSymbolByName("depot", true));
    EXPECT_TRUE(entity->SetSymbolByName("Depot", true));
    entity->SetFillColor(RGB(1, 2, 3));
    // This copies the cost of 4 from the home shape into the entity, which is how it comes to show
    // $4.00 after the reload.
    entity->AccumulateData();
    // It is saved while running but must be read back as stopped, since a run does not carry on
    // from a file.
    entity->Run();
    const Rect place = entity->GetDisplayRect();

    SaveAndReload();
    ASSERT_EQ(Data().GetEntityCount(), 1);
    const CEntity& read = **Data().GetEntityList().begin();
    EXPECT_EQ(read.GetChart(), Doc().FindChartByName("Two"));
    EXPECT_EQ(read.GetName() + ' ' + read.GetSymbolName() + ' ' + Shown(read, cost), "Parcel Depot $4.00");
    EXPECT_EQ(read.GetFillColor(), RGB(1, 2, 3));
    EXPECT_EQ(read.GetDisplayRect(), place);
    EXPECT_EQ(read.GetState(), EntityState::Stopped);

    // Removing the page takes the entities on it out of the document's list, although the list
    // does not belong to the page.
    Doc().RemoveChart(1);
    EXPECT_EQ(Data().GetEntityCount(), 0);
}

TEST_F(Entities, TheirSettingsAreWrittenBackByteForByte) {
    CMemFile file;
    {
        CMemoryArchive out{file, ArchiveMode::Store, &Doc()};
        out.WriteRecord(0xC000002, [&] {
            out.WriteString("note");
            out.Write<std::uint8_t>(7);
            // Any value but zero reads as shown, yet the 2 itself must be kept. Writing back a
            // plain 1 would change the file.
            out.Write<std::uint8_t>(2);  // Entities shown, as another writer may have put it.
            out.Write<std::uint8_t>(9);
            out.Write<std::int32_t>(-5);
        });
        out.WriteRecord(0xC000FFF);
    }
    const Bytes stored = file.TakeBytes();
    CRunplanData read{Doc()};
    {
        // The archives live in blocks of their own, so each is finished before the bytes are taken
        // or compared.
        CMemFile in{stored};
        CMemoryArchive ar{in, ArchiveMode::Load, &Doc()};
        read.Serialize(ar);
    }
    EXPECT_TRUE(read.AreEntitiesShown());
    CMemFile again;
    {
        CMemoryArchive out{again, ArchiveMode::Store, &Doc()};
        read.Serialize(out);
    }
    EXPECT_EQ(again.TakeBytes(), stored);
}

TEST_F(Entities, AStandardSymbolFlagIsWrittenBackAsItWasRead) {
    CEntity& entity = AddEntity(AddShape());
    const auto store = [&](CEntity& stored) {
        CMemFile file;
        {
            CMemoryArchive out{file, ArchiveMode::Store, &Doc()};
            stored.Serialize(out);
        }
        return file.TakeBytes();
    };
    Bytes bytes = store(entity);
    // The symbol record's flag follows its id, its length, the width and the height.
    const std::array<std::uint8_t, 4> symbolRecord{0x01, 0x00, 0x00, 0x0E};
    const auto found = std::ranges::search(bytes, symbolRecord);
    ASSERT_FALSE(found.empty());
    // Four bytes of id, four of length and eight for the width and height put the flag 16 bytes
    // after the start of the match.
    std::uint8_t& flag = *(found.begin() + 4 + 4 + 8);
    // This makes sure that the offset really leads to the flag before it is overwritten. If the
    // record's layout changes, the test stops here.
    ASSERT_EQ(flag, 1);
    // Like the 1 it replaces, 2 must read as a standard symbol, but it must not turn into 1 when
    // stored again.
    flag = 2;

    const auto read = MakeRef<CEntity>();
    // The chart is set before reading, as a new entity belongs to none.
    read->SetChart(Chart(), false);
    {
        CMemFile in{bytes};
        CMemoryArchive ar{in, ArchiveMode::Load, &Doc()};
        read->Serialize(ar);
    }
    EXPECT_TRUE(read->IsStandardSymbol());
    EXPECT_EQ(store(*read), bytes);
}

TEST_F(Entities, KeepRunningStatisticsUnrounded) {
    using enum AccumulationMethod;
    // With 5.25 and then 2.25 the sum is 7.5 and the mean 3.75, divided by the two values and not
    // by the three objects. None keeps the last value, and Unset gives nothing at all.
    const std::pair<AccumulationMethod, std::optional<double>> cases[] = {
        {Unset, std::nullopt}, {None, 2.25}, {Sum, 7.5},       {Mean, 3.75},    {Minimum, 2.25},
        {Maximum, 5.25},       {Range, 3},   {ObjectCount, 3}, {ValueCount, 2},
    };
    CShape& first = AddShape();
    CShape& second = AddShape();
    const FieldId visits = AddField("Visits", FieldType::Text, ObjectCount);
    std::vector<FieldId> ids;
    for (const auto& [method, result] : cases) {
        // Whole-number fields would display rounded values, so the checks below read the stored
        // number and not its text.
        ids.push_back(AddField(std::to_string(ids.size()), FieldType::NumberWhole, method));
        Fields().SetValue(first, ids.back(), "5.25");
        Fields().SetValue(second, ids.back(), "2.25");
    }
    CEntity& entity = AddEntity(first);
    entity.AccumulateData();
    // This shape has no values. It raises the count of objects to 3 but leaves the count of values
    // at 2, and must not pull the minimum down to zero.
    entity.AccumulateData(&AddShape());
    entity.AccumulateData(&second);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(CFieldAccess::GetValueNumber(entity, ids[i], FieldNumber::Base), cases[i].second) << i;
    EXPECT_EQ(Shown(entity, visits), "3");
}

class RunPaths : public test::DataFixture {
protected:
    CShape& AddNamedShape(Point centre, std::string_view text) {
        CShape& shape = AddShape(centre);
        shape.SetText(0, text, false);
        return shape;
    }

    /// `position` runs from 0 to 200 along the trunk's first segment.
    CLine& Branch(CLine& trunk, int position, CShape& to) {
        // The line is first made with both ends on the target, because AddLine needs two objects.
        // The edit below then moves its source end to the trunk.
        CLine& line = AddLine(to, to);
        Edit([&] {
            // The old connection of the end has to go before the end is joined to the trunk.
            Chart().GetConnections().Disconnect(*line.GetEndConnection(LineEnd::Source));
            Chart().GetConnections().Connect(trunk, line, {At(position), CAttachPoint::AtLineEnd(LineEnd::Source)});
        });
        return line;
    }

    void Label(CLine& line, int position, std::string_view text) {
        CTextBlock& label = AddTextBlock(Chart(), {}, text);
        // The label is attached by its centre, so the position says exactly where on the line it
        // lies.
        Edit([&] {
            Chart().GetConnections().Connect(line, label, {At(position), CAttachPoint::AtAnchor(Anchor::Centre)});
        });
    }

    static std::vector<std::string> Names(const CShape& origin) {
        const CRunPathSet paths{origin};
        std::vector<std::string> names;
        // The cursor starts at 1 and NextPath moves it on. An empty result ends the loop.
        for (CRunPathSet::Cursor cursor = 1; const auto path = paths.NextPath(cursor);)
            names.push_back(path->GetName());
        return names;
    }

private:
    static CAttachPoint At(int position) { return CAttachPoint::OnSegment({1, position}, position); }
};

TEST_F(RunPaths, FollowBranchesAndAreNamedAfterTheirEnds) {
    CShape& start = AddNamedShape({2000, 2000}, "Start");
    CShape& named = AddShape({9000, 5000});
    named.SetName("Store");
    CLine& trunk = AddLine(start, AddNamedShape({9000, 2000}, "Check\r\norder"));
    CLine& branch = Branch(trunk, 100, named);
    AddLine(start, AddShape({2000, 8000}));
    AddLine(start, start);
    AddLine(named, start);
    CLine& loose = AddLine(start, named);
    // A line with a loose end leads nowhere, so it adds no path to the list below.
    Edit([&] { Chart().GetConnections().Disconnect(*loose.GetEndConnection(LineEnd::Destination)); });
    // The line break in a shape's text becomes a blank, and a shape's name serves where there is
    // one. An end with neither gets its number in the list, here 3. The line from the store back
    // to the start leaves another shape and does not count.
    EXPECT_THAT(Names(start), ElementsAre("Check order", "Store", "Path 3", "Start"));
    EXPECT_FALSE(CRunPathSet{trunk}.HasPaths());

    CRunPathSet paths{start};
    const CRunPath path = paths.FillPath(1);
    std::vector<const CDiagramObject*> back, forth;
    // Going back from the destination passes each object on the way, including the trunk that the
    // branch leaves from.
    for (PathCursor cursor{PathCursor::Kind::Destination}; const auto* object = path.Prev(cursor);)
        back.push_back(object);
    for (PathCursor cursor{PathCursor::Kind::Origin}; const auto* object = path.Next(cursor);)
        forth.push_back(object);
    EXPECT_THAT(back, ElementsAre(&named, &branch, &trunk, &start));
    EXPECT_THAT(forth, ElementsAre(&named, &named));

    paths.Mark(1, 5);
    // A path marked with 0 still counts as marked. The cursor therefore ends at 4, just past this
    // one.
    paths.Mark(3, 0);
    EXPECT_EQ(paths.CountMarked(), 2);
    CRunPathSet::Cursor cursor = 1;
    paths.NextMarkedPath(cursor, 1);
    EXPECT_EQ(cursor, 4);
}

TEST_F(RunPaths, ALabelNamesThePathsThatItLiesOn) {
    CShape& start = AddShape({2000, 2000});
    CLine& trunk = AddLine(start, AddNamedShape({9000, 2000}, "End"));
    CLine& branch = Branch(trunk, 100, AddNamedShape({9000, 5000}, "Side"));
    Label(trunk, 20, "Before the fork");
    // The label at 20 lies before the fork at 100, on the stretch that both paths share, and only
    // the second path takes its name.
    EXPECT_THAT(Names(start), ElementsAre("End", "Before the fork"));
    // A position of 150 is past the fork, so this label lies on the straight path alone. A label
    // of its own wins over the shared one, which then names neither path.
    Label(trunk, 150, "Straight on");
    Label(branch, 100, "Aside");
    EXPECT_THAT(Names(start), ElementsAre("Straight on", "Aside"));
}

}  // namespace
}  // namespace ledgrove
