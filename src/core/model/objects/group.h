// A group: objects that are selected, moved and formatted together.
#pragma once

#include <vector>

#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_set.h"
#include "core/model/records/object_id_map.h"

namespace ledgrove {

/// The members stay in their layers and draw themselves; the group is never drawn or hit.
class CGroup final : public CDiagramObject {
public:
    CGroup();
    ~CGroup() override;

    const CObjectSet& GetMemberSet() const { return m_members; }
    void GetMembers(CObjectSet& members) const override;
    /// Undoable. Objects that already belong to a group are skipped.
    void AddMembers(const CObjectSet& objects);
    /// Undoable.
    void RemoveAllMembers();
    void AddMember(CDiagramObject& object);
    /// Undoable: the member gets its place in the group back.
    void RemoveMember(CDiagramObject& object);

    bool HasCapability(Capability capability) const override;
    bool IsEmpty() const override { return m_members.IsEmpty() && m_pendingIds.empty(); }
    /// The box around the members; empty without any.
    CPosition2D GetPosition() const override;
    void SetPosition(const CPosition2D&, PositionChange) override {}
    Rect GetDrawBounds() const override;
    void Draw(CDrawInfo&) override {}
    void DrawTrackingOutline(CDrawInfo&, const CPosition2D&) const override {}
    HitResult HitTest(Point) const override { return {}; }

    CObjectRef Clone() const override { return {}; }
    void Write(CMemoryArchive& ar) const override;
    void WriteOld(CMemoryArchive& ar) const override { CDiagramObject::Write(ar); }
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override;
    void AfterOldRead(CMemoryArchive& ar) override;
    /// Turns the member ids that were read into members; ids of no object are dropped.
    void ResolveMembers(const ObjectIdMap& objects);
    /// The members that a version 6 or 7 file nests inside the group, which the reader still has to place.
    CObjectSet TakeAttachedMembers() { return std::move(m_nestedMembers); }

private:
    friend class CMemberRemovalUndo;

    CObjectSet m_members;
    std::vector<ObjectId> m_pendingIds;
    CObjectSet m_nestedMembers;
};

}  // namespace ledgrove
