// The mouse cursor as a program sees it: its shape and its place on the screen.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmCursor`: no owner, no state.
class COmCursor final : public OmClass<COmCursor, IOmCursorGlue<COmCursor>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmCursor); }

    /// 0 the arrow, 1 the hourglass, 2 the I-beam; -1 for any other cursor.
    std::int32_t GetShape() const;
    /// 0x80050607 for a number other than 0, 1 and 2, and the cursor stays.
    void SetShape(std::int32_t shape);
    /// Screen pixels; E_FAIL when the place cannot be read.
    std::int32_t GetX() const;
    std::int32_t GetY() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

/// A new cursor object on every call; E_FAIL for a model version other than 8.
HRESULT GetOmCursor(IOmCursor** result, int version);

}  // namespace ledgrove
