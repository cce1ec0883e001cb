// The picture view of a graphic: the size of a bitmap symbol's image, and the colour that it leaves out when drawn.
#pragma once

#include "automation/objectmodel/om_graphic.h"

namespace ledgrove {

class CSymBitmap;

/// `COmGraphicType9`: the value is the colour that the bitmap leaves out, the flag whether it does; both are stored as
/// given. A bitmap symbol without an image reads a size of 0.
class COmGraphicType9 final
    : public OmClass<COmGraphicType9, IOmGraphicType9Glue<COmGraphicType9>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGraphicType9); }

    /// Negative for an image stored top-down.
    double GetImageHeight() const;
    double GetImageWidth() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;
    std::int32_t GetBitmapValue() const;
    void SetBitmapValue(std::int32_t value);
    bool GetBitmapFlag() const;
    void SetBitmapFlag(bool on);

private:
    CSymBitmap& GetBitmapSymbol() const;
};

/// A new view over the link, which it owns; E_FAIL for a model version other than 8.
HRESULT GetOmGraphicType9(std::unique_ptr<COmGraphicLink> link, int version, IOmGraphicType9** result);

}  // namespace ledgrove
