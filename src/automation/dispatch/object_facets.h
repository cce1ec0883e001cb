// The facets that only one kind of drawing object has: a group's members and ungrouping, an embedded object's type
// and verbs, and a text block's attachment to a line.
#pragma once

#include "automation/dispatch/event_source.h"
#include "automation/dispatch/object_facet.h"
#include "core/model/objects/object_types.h"

namespace ledgrove {

/// Made anew by each `AsType("Group")`. After `UnGroup` it stands for nothing, and is `Deleted` but still `Valid`.
class CAutoGroup : public CEventSource {
public:
    explicit CAutoGroup(CAutoObject* parent);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }
    CDiagramObject* GetDiagramObject() const override;

    bool GetValid() const { return m_parent || m_deleted; }
    bool GetDeleted() const { return m_deleted; }
    ComPtr<IDispatch> GetApplication() const;
    /// The group's wrapper; an empty one without.
    ComPtr<IDispatch> GetParent() const;
    ComPtr<IDispatch> GetObject() const { return GetParent(); }
    /// A new collection of the members in their order; null once the group is gone.
    ComPtr<IDispatch> GetObjects() const;
    /// Dissolves the group as one undo step; the facet then stands for nothing, whatever a handler decided.
    void UnGroup();

private:
    ComPtr<IDispatch> m_parent;
    bool m_deleted = false;
};

/// An embedded object's facet.
class CAutoOLE : public CAutoObjectFacet {
public:
    explicit CAutoOLE(CAutoObject* parent) : CAutoObjectFacet{parent} {}

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// The short name of the embedded item's type; empty for any other object.
    std::string GetObjectType() const;
    /// The item performs the verb (0 when none is given).
    void DoVerb(const VARIANT& verb);
    void RestorePicture() {}
};

/// A text block's facet. It keeps the text block it was made for, also after the block has left its chart.
class CAutoTextBlock : public CAutoObjectFacet {
public:
    explicit CAutoTextBlock(CAutoObject* parent);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }
    CDiagramObject* GetDiagramObject() const override;

    bool GetAttachedToLine() const;
    /// Lets go of the text block's hosts, where it stays; no undo step.
    void UnattachFromLine();

private:
    CObjectRef m_block;
};

}  // namespace ledgrove
