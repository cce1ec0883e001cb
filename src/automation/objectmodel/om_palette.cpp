// The shape palette: its catalogue subject's names and entries, opening another subject and closing it.
#include "automation/objectmodel/om_palette.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "ui/palettes/shape_palette.h"

namespace ledgrove {

ComPtr<IOmApplication> COmPalette::GetApplication() const {
    return GetOmApplicationInterface();
}

std::int32_t COmPalette::GetCount() const {
    return Native().GetItemCount();
}

std::string COmPalette::GetCollection() const {
    return Native().GetCollection();
}

std::string COmPalette::GetSubject() const {
    return Native().GetSubject();
}

void COmPalette::SetSubject(const std::string& subject) {
    Native().SetSubjectPath(subject);
}

void COmPalette::DoClose() {
    if (const HWND page = Native().GetWindowHandle())
        ::SendMessage(page, WM_CLOSE, 0, 0);
}

bool COmPalette::SelectShape(const VARIANT& entry) {
    CShapePalette& palette = Native();
    switch (entry.vt) {
    case VT_BSTR:
        return palette.SelectShape(BstrToAnsi(entry.bstrVal), true);
    case VT_I4:
    case VT_I2: {
        const std::int32_t position = (entry.vt == VT_I4 ? entry.lVal : entry.iVal) - 1;
        // A number outside the entries, below them too, selects the first.
        return palette.SelectShapeAt(position < 0 ? palette.GetItemCount() : position);
    }
    default:
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    }
}

IStorage* COmPalette::GetScratchStorage() {
    if (!m_scratch) {
        // Without a name: the file is made in the temporary folder and deleted once it is released.
        constexpr DWORD kScratchMode =
            STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED | STGM_DELETEONRELEASE;
        ComPtr<IStorage> made;
        if (SUCCEEDED(::StgCreateDocfile(nullptr, kScratchMode, 0, made.Put())))
            m_scratch = std::move(made);
    }
    return m_scratch.Get();
}

std::string COmPalette::NextShapeClassName() {
    return "SC" + std::to_string(m_shapeClassCount++);
}

HRESULT GetOmPalette(CShapePalette* palette, int version, IOmPalette** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmPalette>(result, {palette, palette ? &palette->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
