// The selection of the dual model: a chart's own selection, or a set of a chart's objects that another member hands
// out, with its membership, formats, clipboard and arrange commands.
#pragma once

#include <functional>
#include <memory>

#include "automation/objectmodel/model_dual.h"
#include "platform/framework/command_target.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CObjectSet;
class CSelection;

/// `COmSelection`: one wrapper a selection. A free-standing selection belongs to its wrapper, which deletes it with
/// itself; the chart's own belongs to the chart. Membership (om_selection.cpp) and the arrange commands
/// (om_arrange.cpp).
class COmSelection final : public OmClass<COmSelection, IOmSelectionGlue<COmSelection>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmSelection); }

    ~COmSelection() override;

    // Arranging: each runs the editor's own command on this selection; IDE_OM_BAD_VALUE for a value outside its table.
    void DoAlign(std::int32_t how);
    void DoSpaceEvenly(std::int32_t how);
    /// Groups the objects with the editor's command and answers a new wrapper of the group that holds the first of
    /// them, or one of no group when the command grouped nothing; IDE_OM_GROUP_FAILED for fewer than two objects.
    ComPtr<IOmGroup> Group();
    void DoMakeSameSize(std::int32_t how);
    void DoMoveOneLayer(std::int32_t direction);
    void DoZOrder(std::int32_t how);
    void DoCombine(std::int32_t how);
    void DoRotate90(std::int32_t direction);
    void DoFlip(std::int32_t how);
    void DoSnapToGrid();
    /// The layer counted from 1; IDE_OM_ITEM_NOT_FOUND outside the chart's layers.
    void DoMoveToLayer(std::int32_t layer);
    /// Tenths of a degree about the centre of the bounds, one undo step; no rotation events.
    void DoRotate(std::int32_t angle);
    /// Centres the bounds on a page counted from 1; IDE_OM_ITEM_NOT_FOUND outside the layout.
    void DoCenterOnPage(std::int32_t column, std::int32_t row);
    /// The selected text blocks become one shape; IDE_OM_MAKE_SHAPE_FAILED when none was made.
    void DoConvertToShape();

    // The bounds of the objects' normalized frames; an empty selection gives the sentinels 2147483647 and
    // -2147483647. Each put moves every object by one difference, one undo step.
    std::int32_t GetLeft() const;
    std::int32_t GetTop() const;
    std::int32_t GetRight() const;
    std::int32_t GetBottom() const;
    std::int32_t GetCenterX() const;
    std::int32_t GetCenterY() const;
    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    void SetLeft(std::int32_t left);
    void SetTop(std::int32_t top);
    void SetRight(std::int32_t right);
    void SetBottom(std::int32_t bottom);
    void SetCenterX(std::int32_t x);
    void SetCenterY(std::int32_t y);

    // Membership.
    void DoDelete();
    /// The copies, moved by the offset, take the place of the objects in this selection.
    void DoDuplicate(std::int32_t dx, std::int32_t dy);
    /// A single OLE object that carries no data of its own and shows its content goes to the clipboard as its item;
    /// anything else as the diagram's objects.
    void DoCopy();
    void DoCut();
    /// By kind: -1 all, 0 shapes, 1 departments, 3 OLE objects, 4 lines, 5 text blocks, 6 the others and the groups,
    /// 7 legends, 8 the others; IDE_OM_BAD_VALUE for the rest.
    void DoSelectAll(std::int32_t kind);
    /// As SelectAll, without 6.
    void DoDeselectAll(std::int32_t kind);
    void DoAddSelection(IDispatch* selection);
    void DoRemoveSelection(IDispatch* selection);
    /// IDE_OM_ITEM_NOT_FOUND for anything but an object of this selection's chart.
    void DoAdd(IDispatch* object);
    void DoRemove(IDispatch* object);
    void SelectByProperty(const std::string& listName, const std::string& propertyName, const VARIANT& value);
    void DeselectByProperty(const std::string& listName, const std::string& propertyName, const VARIANT& value);
    void DoApplyDefaults();
    std::int32_t GetCount() const;
    ComPtr<IOmObject> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

    // Formats over every object: a read gives what they share, a write changes them all in one undo step.
    ComPtr<IOmFillFormat> GetFill() const;
    ComPtr<IOmLineFormat> GetLine() const;
    ComPtr<IOmShadowFormat> GetShadow() const;
    ComPtr<IOmThreeDFormat> GetThreeD() const;
    void SetFill(IDispatch* fill);
    void SetLine(IDispatch* line);
    void SetShadow(IDispatch* shadow);
    void SetThreeD(IDispatch* threeD);
    /// The lines' arrowheads at their source or destination end; a write brings one end's (ApplyArrowheadFormat).
    ComPtr<IOmArrowheadFormat> GetSourceArrowhead() const;
    void SetSourceArrowhead(IDispatch* arrowhead);
    ComPtr<IOmArrowheadFormat> GetDestArrowhead() const;
    void SetDestArrowhead(IDispatch* arrowhead);

private:
    friend HRESULT MakeOmSelection(std::unique_ptr<CSelection> selection, int version, IOmSelection** result);

    CSelection& Native() const { return *static_cast<CSelection*>(GetOwnerObject()); }
    /// Gives the editor's commands the members that lie on the chart (MembersOnItsChart): a set of those, when some
    /// have left it, whose changes of membership (a group made, a shape for the figures) this selection then takes.
    void OnItsChart(const std::function<void(CSelection&)>& act);
    void Run(CommandId command);
    /// One transaction that moves every object.
    void MoveBy(std::int32_t dx, std::int32_t dy);
    /// The least left and top and the greatest right and bottom.
    Rect GetBounds() const;
    /// The native selection behind another selection wrapper of the same chart, or null.
    CSelection* OtherSelection(IDispatch* selection) const;
    void ChangeByProperty(const std::string& listName, const std::string& propertyName, const VARIANT& value, bool add);

    std::unique_ptr<CSelection> m_owned;
};

/// The members that still lie on the selection's chart. A selection of a script's own hears of no deletion or undo:
/// what has left its chart since is held by the history, which alone may change it, so no member moves, formats,
/// copies or deletes it.
CObjectSet MembersOnItsChart(const CSelection& selection);

/// The wrapper of a chart's own selection, or of a selection that a wrapper already owns.
HRESULT GetOmSelection(CSelection* selection, int version, IOmSelection** result);
/// A wrapper that owns a free-standing selection, handed out once.
HRESULT MakeOmSelection(std::unique_ptr<CSelection> selection, int version, IOmSelection** result);

}  // namespace ledgrove
