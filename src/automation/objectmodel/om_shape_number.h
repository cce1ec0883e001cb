// The number of a shape: its levels, its text as the number label writes it, and whether it is shown.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CShape;

/// `COmShapeNumber`: one wrapper a shape. Each change of the number is one undo step that fires the shape's change
/// event; an equal number changes nothing.
class COmShapeNumber final : public OmClass<COmShapeNumber, IOmShapeNumberGlue<COmShapeNumber>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeNumber); }

    ComPtr<IOmApplication> GetApplication() const;
    /// The shape's general object wrapper, until the shape's own class hands out more.
    ComPtr<IOmShape> GetParent() const;
    std::int32_t GetValue() const { return GetLevel(1); }
    /// The number becomes that one level.
    void SetValue(std::int32_t value);
    std::string GetText() const;
    /// Counted from 1; a level beyond the number reads 0; IDE_OM_ITEM_NOT_FOUND below 1.
    std::int32_t GetLevel(std::int16_t level) const;
    /// Grows the number with zeros to reach the level.
    void SetLevel(std::int16_t level, std::int32_t value);
    /// The levels up to the last that is not 0.
    std::int16_t GetLevels() const;
    /// Cuts the number to that many levels (0 counts as 1); a longer count changes nothing. IDE_OM_ITEM_NOT_FOUND
    /// below 0.
    void SetLevels(std::int16_t count);
    bool GetShown() const;
    /// The label that shows the number, the one cached on it; null for a shape without one.
    ComPtr<IOmShapeLabel> GetLabel() const;
    /// Shows or hides the shape's number label, one undo step.
    void SetShown(bool shown);

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
    template <class Change>
    void ChangeNumber(Change&& change);
};

/// The one wrapper of a shape's number.
HRESULT GetOmShapeNumber(CShape* shape, int version, IOmShapeNumber** result);

}  // namespace ledgrove
