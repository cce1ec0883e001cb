// The picture view of a graphic.
#include "automation/objectmodel/om_graphic_bitmap.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove {

CSymBitmap& COmGraphicType9::GetBitmapSymbol() const {
    // The type is tested on each call, because the symbol that the link answers with can change
    // during the view's life.
    auto* bitmap = dynamic_cast<CSymBitmap*>(&GetSymbol());
    if (!bitmap)
        ThrowOmError(E_UNEXPECTED);
    return *bitmap;
}

double COmGraphicType9::GetImageHeight() const {
    // The image is optional, so it is tested before its header is read; the header's height is
    // passed on with its sign.
    const Dib* image = GetBitmapSymbol().GetImage();
    return image ? image->GetHeader().biHeight : 0.0;
}

double COmGraphicType9::GetImageWidth() const {
    const Dib* image = GetBitmapSymbol().GetImage();
    return image ? image->GetHeader().biWidth : 0.0;
}

ComPtr<IOmApplication> COmGraphicType9::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmGraphicType9::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

std::int32_t COmGraphicType9::GetBitmapValue() const {
    // A `COLORREF` is unsigned with red in the low byte: pure red reads as 255 and pure blue as
    // 16711680. A value with the top bit set reads as negative and goes back unchanged through the
    // setter.
    return static_cast<std::int32_t>(GetBitmapSymbol().GetTransparentColor());
}

void COmGraphicType9::SetBitmapValue(std::int32_t value) {
    CSymBitmap& bitmap = GetBitmapSymbol();
    Edit([&] { bitmap.SetTransparentColor(static_cast<COLORREF>(value)); });
}

bool COmGraphicType9::GetBitmapFlag() const {
    return GetBitmapSymbol().IsTransparent();
}

void COmGraphicType9::SetBitmapFlag(bool on) {
    CSymBitmap& bitmap = GetBitmapSymbol();
    // The flag and the colour are set apart from each other: this call leaves the stored colour to
    // `SetBitmapValue`.
    Edit([&] { bitmap.SetTransparent(on); });
}

HRESULT GetOmGraphicType9(std::unique_ptr<COmGraphicLink> link, int version, IOmGraphicType9** result) {
    return MakeOmGraphicView<COmGraphicType9>(std::move(link), version, result);
}

}  // namespace ledgrove
