// A set of objects of one chart that a command works on, and the chart's own selection.
#pragma once

#include <memory>
#include <optional>

#include "core/model/objects/object_set.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/observable.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;
class CGroup;
class CObjectList;
class CSelectionCmdTarget;
class CShape;
struct SelectionFormat;

/// A selected group is listed among the groups, and stands among the objects through its members.
class CSelection {
public:
    explicit CSelection(CChart& chart);
    /// Takes the objects as they are: groups are not opened and nothing is refused.
    CSelection(CChart& chart, CObjectSet objects);
    CSelection(CChart& chart, const CObjectList& list);
    /// The object must be on a chart.
    explicit CSelection(CDiagramObject& object);
    /// Holds the members of the other's groups, but not the groups.
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection&) = delete;
    virtual ~CSelection();

    CChart& GetChart() const { return m_chart; }
    bool IsChartSelection() const;
    WrapperCache& GetWrapperCache() { return m_wrappers; }
    /// Commands on a quiet selection show no message.
    bool IsQuiet() const { return m_quiet; }
    void SetQuiet(bool quiet) { m_quiet = quiet; }

    /// In the order of selection.
    const CObjectSet& GetObjects() const { return m_objects; }
    const CObjectSet& GetSelectedGroups() const { return m_groups; }
    /// A snapshot of the objects of one kind.
    CObjectSet GetObjectsOfType(ObjectType type) const;
    /// A snapshot of the objects that belong to no group, followed by the groups.
    CObjectSet GetTopLevelObjects() const;
    int GetCount() const { return m_objects.GetCount(); }
    bool IsEmpty() const { return GetCount() == 0; }
    CDiagramObject* GetAt(int index) const { return m_objects.GetAt(index); }
    CDiagramObject* GetFirstObject() const { return GetAt(0); }
    CDiagramObject* FindFirstOfType(ObjectType type) const;
    Rect GetBounds() const { return m_objects.GetBounds(BoundsOption::NoMargin); }

    /// An object that is on no chart is not taken.
    void Add(CDiagramObject& object);
    /// For an object that is known not to be in it, and is no group: a large selection need not look it up.
    void AddNew(CDiagramObject& object);
    void AddSet(const CObjectSet& objects);
    void AddListObjects(const CObjectList& list);
    void AddGroup(CGroup& group);
    void Remove(CDiagramObject& object);
    void RemoveSet(const CObjectSet& objects);
    void RemoveGroup(CGroup& group);
    void RemoveAll();

    /// What the objects have in common; picked up again after any change.
    const SelectionFormat& GetFormat() const;
    void MarkFormatStale() { m_formatValid = false; }

    /// The commands that work on these objects. It keeps no state, and must not outlive the selection.
    CSelectionCmdTarget GetCmdTarget();
    /// Runs one of them if it is enabled, and answers whether it ran.
    bool ExecuteCommand(CommandId id);

    /// Replaces the selected drawn figures by one shape of a new class, in one transaction of its own.
    CShape* ConvertToShape();

protected:
    virtual bool CanAdd(CDiagramObject&) { return true; }
    virtual void OnRemove(CDiagramObject&) {}

private:
    void AddOne(CDiagramObject& object);

    CChart& m_chart;
    CObjectSet m_objects;
    CObjectSet m_groups;
    bool m_quiet = false;
    mutable bool m_formatValid = false;
    mutable std::unique_ptr<SelectionFormat> m_format;
    WrapperCache m_wrappers;
};

/// What the user has selected. It keeps the objects' selected flags and fires their select and deselect events.
class CChartSelection final : public CSelection {
public:
    explicit CChartSelection(CChart& chart);
    ~CChartSelection() override;

    void SelectOnly(CDiagramObject& object);
    void DeselectAll();
    void Deselect(CDiagramObject& object);
    /// A click: makes the object the only selected one, or toggles it, and updates the views.
    void ClickSelect(CDiagramObject& object, bool toggle);

    /// A frozen selection refuses every change above, and fires no events.
    bool IsFrozen() const { return m_frozen; }
    void SetFrozen(bool frozen) { m_frozen = frozen; }

    /// The object last made the only selection by a click.
    CDiagramObject* GetAnchor() const { return m_anchor; }
    void SetAnchor(CDiagramObject* object) { m_anchor = object; }
    /// The object that was the anchor before a repeated click went on to the one below.
    CDiagramObject* GetPreviousAnchor() const { return m_previousAnchor; }
    void SetPreviousAnchor(CDiagramObject* object) { m_previousAnchor = object; }
    /// The member that was clicked when its whole group got selected.
    CDiagramObject* GetFocusMember() const { return m_focusMember; }
    /// An object that is in no group clears it.
    void SetFocusMember(CDiagramObject* object) { m_focusMember = object && object->GetGroup() ? object : nullptr; }
    /// The object leaves the chart: nothing here may refer to it any longer, frozen or not.
    void Forget(CDiagramObject& object);

    /// Tells its observers each time an object is selected or deselected.
    Observable& GetChangeNotifier() { return m_changes; }

private:
    bool CanAdd(CDiagramObject& object) override;
    void OnRemove(CDiagramObject& object) override;

    CDiagramObject* m_anchor = nullptr;
    CDiagramObject* m_previousAnchor = nullptr;
    CDiagramObject* m_focusMember = nullptr;
    bool m_frozen = false;
    Observable m_changes;
};

}  // namespace ledgrove
