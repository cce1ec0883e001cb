// The font names: the faces of the screen font list, numbered from 1.
#include "automation/objectmodel/om_font_names.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/text/fonts/screen_font_list.h"

namespace ledgrove {

// Each call takes the screen font list afresh, so a count read earlier may no longer fit a later
// index or enumeration once the fonts have changed.
std::int32_t COmFontNames::GetCount() const {
    return static_cast<std::int32_t>(GetScreenFonts().GetFonts().size());
}

std::string COmFontNames::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    const auto fonts = GetScreenFonts().GetFonts();
    // The conversion is tested first because the number means nothing until it succeeds. The range
    // test then keeps number - 1 inside the list: with three fonts, 1 to 3 read elements 0 to 2,
    // and with an empty list every index fails.
    if (!VariantToLong(index, number) || number < 1 || number > static_cast<std::int32_t>(fonts.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return fonts[static_cast<std::size_t>(number - 1)].face;
}

ComPtr<IUnknown> COmFontNames::GetNewEnum() const {
    std::vector<Variant> names;
    for (const CScreenFontInfo& font : GetScreenFonts().GetFonts())
        names.push_back(Variant::FromText(font.face));
    return MakeVariantEnumerator(std::move(names));
}

ComPtr<IOmApplication> COmFontNames::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmFontNames(IOmFontNames** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmFontNames>(result);
}

}  // namespace ledgrove
