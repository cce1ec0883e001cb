// The links of a shape through the dual model: listing them, adding one to a diagram or a path, deleting them all.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CShape;

/// `COmShapeLinks`, linked to its shape with the shape's wrapper cache: one wrapper a shape, which always sees the
/// shape's present links. Each change is one undo step of the shape's chart that redraws the shape and fires its
/// change event; while the history undoes or redoes, a change answers E_FAIL and makes none.
class COmShapeLinks final : public OmClass<COmShapeLinks, IOmShapeLinksGlue<COmShapeLinks>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeLinks); }

    /// Every link goes; the wrappers of the links then stand for nothing.
    void DoDelete();
    std::int32_t GetCount() const;
    /// From 1; IDE_OM_ITEM_NOT_FOUND for an index that is no whole number or lies outside.
    ComPtr<IOmShapeLink> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShape> GetParent() const;
    /// A link to the diagram of the document that has the name; a name that none has is kept as the link's.
    ComPtr<IOmShapeLink> AddDiagramLink(const std::string& name);
    /// A link to a file or web address; an empty path stays empty.
    ComPtr<IOmShapeLink> AddPathLink(const std::string& path);
    /// IDE_OM_NO_DEFAULT_LINK when the shape has none.
    ComPtr<IOmShapeLink> GetDefaultLink() const;

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
};

/// The shape's one wrapper of its links; E_FAIL for a model version other than 8.
HRESULT GetOmShapeLinks(CShape* shape, int version, IOmShapeLinks** result);

}  // namespace ledgrove
