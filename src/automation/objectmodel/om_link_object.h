// One link of a shape through the dual model: to a file, a web address or a diagram of the document.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CLink;

/// `COmShapeLink`, linked to its link with the link's wrapper cache: one wrapper a link, which answers E_UNEXPECTED
/// once the link is removed from its shape. Only `Delete` is an undo step; the other writers change the link directly
/// and mark the document modified.
class COmShapeLink final : public OmClass<COmShapeLink, IOmShapeLinkGlue<COmShapeLink>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeLink); }

    /// Follows the link as a double click does, after the shape's handlers allowed it; whether it could be followed
    /// is no failure.
    void DoExecute();
    /// Removes the link from its shape, one undo step.
    void DoDelete();
    /// The file or web address, or the name of the target diagram.
    std::string GetPath() const;
    /// A diagram link takes the name and looks the diagram up by it next time.
    void SetPath(const std::string& path);
    /// 0 a file or web address, 1 a diagram.
    std::int32_t GetType() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// The shape whose link this is; E_FAIL for a link that no shape holds.
    ComPtr<IOmShape> GetShape() const;
    /// The place of the link's keys among the shortcuts: 0 none, 1 Ctrl, 2 Shift, 3 Alt, 4 Ctrl+Shift, 5 Ctrl+Alt,
    /// 6 Shift+Alt, 7 all three.
    std::int32_t GetKeys() const;
    /// IDE_OM_BAD_LINK_KEY outside 0 to 7.
    void SetKeys(std::int16_t keys);
    /// IDE_OM_LINK_NOT_IN_DOCUMENT unless this is its shape's default link.
    std::string GetSnapSheetName() const;
    void SetSnapSheetName(const std::string& name);
    bool GetIsDefault() const;
    /// IDE_OM_LINK_NOT_FILE for a link to a file. True makes it the default only while the shape has none.
    void SetIsDefault(bool isDefault);
    /// IDE_OM_LINK_NOT_FILE for a link that can carry no data: one to a file that is no document of the program.
    bool GetAccumulateData() const;
    void SetAccumulateData(bool accumulate);
    /// The display name, or the path when it has none.
    std::string GetName() const;
    /// An empty name shows the path.
    void SetName(const std::string& name);

private:
    CLink& Native() const { return *static_cast<CLink*>(GetOwnerObject()); }
    /// Fails unless this is its shape's default link.
    void CheckDefault() const;
    /// The writers that no undo step records still mark the document changed.
    void MarkModified() const;
};

/// The link's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmShapeLink(CLink* link, int version, IOmShapeLink** result);

}  // namespace ledgrove
