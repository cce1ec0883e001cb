// A shape's links: their list, adding a link to a diagram or a path, and deleting them all, each one undo step.
#include "automation/objectmodel/om_shape_links.h"

#include <memory>
#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_link_object.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/properties_ids.h"

namespace ledgrove {
namespace {

/// Runs the change as one undo step of the shape's chart that keeps the shape's links as they were, redraws the
/// shape and fires its change event. While the history undoes or redoes, nothing changes and the method still
/// succeeds: false. A shape on no chart belongs to the history, which alone may change it.
template <class Change>
bool ChangeLinks(CShape& shape, Change&& change) {
    CChart* chart = shape.GetChart();
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    CObjectTransaction edit{*chart, IDS_LINK_EDIT_CAPTION, CObjectSet{shape}, Record::Nothing, Repaint::AndNotify};
    if (!edit.Begin())
        return false;
    RecordLinkUndo(shape);
    change(*shape.GetLinks());
    edit.End();
    return true;
}

ComPtr<IOmShapeLink> LinkWrapper(CLink* link) {
    ComPtr<IOmShapeLink> wrapper;
    ThrowIfFailed(GetOmShapeLink(link, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

/// Appends a new link, which the shape's link event hears before it has a target, and then gives it its target; none
/// while the history undoes or redoes.
template <class Target>
ComPtr<IOmShapeLink> AddLink(CShape& shape, Target&& target) {
    CLink* added = nullptr;
    const bool changed = ChangeLinks(shape, [&](CLinkArray& links) {
        auto link = std::make_unique<CLink>();
        added = link.get();
        links.Add(std::move(link));
        target(*added);
        links.UpdateOwnerShape();
    });
    if (!changed)
        return nullptr;
    return LinkWrapper(added);
}

}  // namespace

void COmShapeLinks::DoDelete() {
    ChangeLinks(Native(), [](CLinkArray& links) { links.RemoveAll(); });
}

std::int32_t COmShapeLinks::GetCount() const {
    return Native().GetLinks()->GetCount();
}

ComPtr<IOmShapeLink> COmShapeLinks::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return LinkWrapper(Native().GetLinks()->GetAt(number - 1));
}

ComPtr<IUnknown> COmShapeLinks::GetNewEnum() const {
    return MakeObjectEnumerator(Native().GetLinks()->GetAll(), [&](CLink& link) { return LinkWrapper(&link); });
}

ComPtr<IOmApplication> COmShapeLinks::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmShapeLinks::GetParent() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(&Native(), kOmModelVersion, shape.Put()));
    return shape;
}

ComPtr<IOmShapeLink> COmShapeLinks::AddDiagramLink(const std::string& name) {
    return AddLink(Native(), [&](CLink& link) { link.SetChartName(name); });
}

ComPtr<IOmShapeLink> COmShapeLinks::AddPathLink(const std::string& path) {
    return AddLink(Native(), [&](CLink& link) { link.SetPath(path); });
}

ComPtr<IOmShapeLink> COmShapeLinks::GetDefaultLink() const {
    CLink* link = Native().GetLinks()->GetDefaultLink();
    if (!link)
        ThrowOmError(IDE_OM_NO_DEFAULT_LINK);
    return LinkWrapper(link);
}

HRESULT GetOmShapeLinks(CShape* shape, int version, IOmShapeLinks** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmShapeLinks>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
