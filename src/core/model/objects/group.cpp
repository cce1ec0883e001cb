// A group: objects that are selected, moved and formatted together.
#include "core/model/objects/group.h"

#include "core/model/events/macro_events.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/object_record.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/geometry/position.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

namespace {

// These values are written to and compared with files, so they must not change.
enum class GroupRecord : std::uint32_t { OldMember = 0x1013, MemberIds = 0x1024 };

/// Objects that joined a group together, or left it together.
class CGroupMembershipUndo : public CUndoAction {
public:
    CGroupMembershipUndo(CGroup& group, CObjectSet members) : m_group{&group}, m_members{std::move(members)} {}

protected:
    // The order matters. OnUngroup fires while the members still belong to the group, and Redraw
    // comes before the removal because the group's bounds are worked out from its members and
    // would be empty afterwards.
    void Ungroup() {
        for (CDiagramObject& member : m_members) {
            FireOnUngroup(member, *m_group);
        }
        m_group->Redraw();
        for (CDiagramObject& member : m_members) {
            m_group->RemoveMember(member);
        }
        for (CDiagramObject& member : m_members) {
            FireOnUngroupFinished(member);
        }
    }

    // The mirror image of Ungroup: the members must be in before Redraw, or the group would have
    // no area to invalidate. AddMembers passes over an object that has joined another group.
    void Regroup() {
        for (CDiagramObject& member : m_members) {
            FireOnGroup(member);
        }
        m_group->AddMembers(m_members);
        m_group->Redraw();
        for (CDiagramObject& member : m_members) {
            FireOnGroupFinished(member, *m_group);
        }
    }

private:
    // The reference keeps the group alive for as long as the action can be undone, even when
    // nothing else holds it.
    Ref<CGroup> m_group;
    CObjectSet m_members;
};

class CGroupUndo final : public CGroupMembershipUndo {
public:
    using CGroupMembershipUndo::CGroupMembershipUndo;
    void Undo() override { Ungroup(); }
    void Redo() override { Regroup(); }
};

class CUngroupUndo final : public CGroupMembershipUndo {
public:
    using CGroupMembershipUndo::CGroupMembershipUndo;
    void Undo() override { Regroup(); }
    void Redo() override { Ungroup(); }
};

}  // namespace

/// One object that left its group because it left the chart.
class CMemberRemovalUndo final : public CUndoAction {
public:
    // Takes the member's index in the list, so the action must be created while the member is
    // still there.
    CMemberRemovalUndo(CGroup& group, CDiagramObject& member)
        : m_group{&group},
          m_member{&member},
          m_place{std::ranges::distance(
              group.m_members.begin(),
              std::ranges::find_if(group.m_members, [&](const CDiagramObject& other) { return &other == &member; }))} {}

    // Rebuilds the list to put the member back at its index. If B left A, B, C, its place is 1 and
    // the list is A, C: A is appended, then at index 1 B goes in ahead of C.
    void Undo() override {
        std::ptrdiff_t place = 0;
        for (CDiagramObject& other : std::exchange(m_group->m_members, {})) {
            if (place++ == m_place) {
                m_group->AddMember(*m_member);
            }
            m_group->m_members.Append(other);
        }
        // Needed when the member was the last one. For C out of A, B, C the place is 2, which the
        // loop over A, B never reaches. In the other cases the member is already in and AddUnique
        // leaves the list as it is.
        m_group->AddMember(*m_member);
    }

    void Redo() override { m_group->RemoveMember(*m_member); }

private:
    Ref<CGroup> m_group;
    CObjectRef m_member;
    std::ptrdiff_t m_place;
};

CGroup::CGroup() : CDiagramObject{ObjectType::Group} {}

// Members can outlive the group, so their pointers back to it are cleared.
CGroup::~CGroup() {
    for (CDiagramObject& member : m_members) {
        member.SetGroup(nullptr);
    }
}

void CGroup::GetMembers(CObjectSet& members) const {
    members.AddAll(m_members);
}

// Only the objects that really joined are recorded; otherwise undo would fire ungroup events for
// objects that were skipped.
void CGroup::AddMembers(const CObjectSet& objects) {
    CObjectSet joined;
    for (CDiagramObject& object : objects) {
        if (!object.GetGroup() && &object != this) {
            AddMember(object);
            joined.Append(object);
        }
    }
    if (CUndoManager* const undo = GetRecordingUndoManager()) {
        undo->Record<CGroupUndo>(*this, std::move(joined));
    }
}

// Recorded first, while the list is still full. The members are released directly, since
// RemoveMember would record a separate action for each.
void CGroup::RemoveAllMembers() {
    if (CUndoManager* const undo = GetRecordingUndoManager()) {
        undo->Record<CUngroupUndo>(*this, m_members);
    }
    for (CDiagramObject& member : m_members) {
        member.SetGroup(nullptr);
    }
    m_members.RemoveAll();
}

// The plain step beneath AddMembers and undo: it records nothing and does not look at an earlier
// group, so the caller must make sure that the object has none.
void CGroup::AddMember(CDiagramObject& object) {
    m_members.AddUnique(object);
    object.SetGroup(this);
}

// Does nothing for an object of another group or of none. The action is recorded before the
// removal because it looks up the member's place.
void CGroup::RemoveMember(CDiagramObject& object) {
    if (object.GetGroup() != this) {
        return;
    }
    if (CUndoManager* const undo = GetRecordingUndoManager()) {
        undo->Record<CMemberRemovalUndo>(*this, object);
    }
    object.SetGroup(nullptr);
    m_members.Remove(object);
}

// A group has text as soon as one member has, so an empty group has none.
bool CGroup::HasCapability(Capability capability) const {
    switch (capability) {
    case Capability::HasText:
        return std::ranges::any_of(m_members, [](const auto& m) { return m.HasCapability(Capability::HasText); });
    case Capability::Rotatable:
        return true;
    default:
        return CDiagramObject::HasCapability(capability);
    }
}

// Nothing is stored: the box is worked out from the members on each call and so follows them when
// they move.
CPosition2D CGroup::GetPosition() const {
    return CPosition2D{m_members.GetBounds(BoundsOption::NoMargin)};
}

Rect CGroup::GetDrawBounds() const {
    return m_members.GetBounds({BoundsOption::DrawBounds, BoundsOption::NoMargin});
}

// Only ids are written, since the members are stored as objects of their own. The count goes
// first, for ReadArray to read back.
void CGroup::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(GroupRecord::MemberIds, [&] {
        ar.Write<std::uint32_t>(m_members.GetCount());
        for (const CDiagramObject& member : m_members) {
            ar.Write<ObjectId>(member.GetId());
        }
    });
    CDiagramObject::Write(ar);
}

// The ids are only kept here, as the objects they name may not have been read yet; ResolveMembers
// looks them up later.
bool CGroup::ReadRecord(CMemoryArchive& ar) {
    if (GroupRecord{ar.RecID()} != GroupRecord::MemberIds) {
        return CDiagramObject::ReadRecord(ar);
    }
    m_pendingIds = ar.ReadArray<ObjectId>();
    return true;
}

// In the old form each record holds a whole member. One that cannot be read is left out, but the
// record still counts as handled.
bool CGroup::ReadOldRecord(CMemoryArchive& ar) {
    if (GroupRecord{ar.RecID()} != GroupRecord::OldMember) {
        return CDiagramObject::ReadRecord(ar);
    }
    if (const CObjectRef member = ReadObjectRecord(ar)) {
        m_nestedMembers.Append(*member);
    }
    return true;
}

// Reduces the nested members to ids, so that old files also go through ResolveMembers. This has to
// run before TakeAttachedMembers moves the set away.
void CGroup::AfterOldRead(CMemoryArchive&) {
    m_pendingIds.clear();
    for (const CDiagramObject& member : m_nestedMembers) {
        m_pendingIds.push_back(member.GetId());
    }
}

// Taking the ids out leaves none pending, so a second call adds nothing. An id listed twice gives
// one member, and an object claimed by two groups stays with the one resolved first, because
// AddMembers skips it for the other.
void CGroup::ResolveMembers(const ObjectIdMap& objects) {
    CObjectSet members;
    for (const ObjectId id : std::exchange(m_pendingIds, {})) {
        // Groups do not nest, so no file can make one its own member.
        if (CDiagramObject* const object = LookUp(objects, id); object && !object->IsKindOf(ObjectType::Group)) {
            members.AddUnique(*object);
        }
    }
    AddMembers(members);
}

}  // namespace ledgrove
