// The grid and the line spacing of the documents, as a program reads and sets them.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmGrid`: no owner, no state; it reads and changes the documents and the preferences.
class COmGrid final : public OmClass<COmGrid, IOmGridGlue<COmGrid>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGrid); }

    /// The distances that routed lines keep, in logical units; stored as given.
    std::int32_t GetLineSpacingX() const;
    void SetLineSpacingX(std::int32_t spacing);
    std::int32_t GetLineSpacingY() const;
    void SetLineSpacingY(std::int32_t spacing);
    /// The grid unit of the active diagram view's document; 0x8005066C without one.
    std::int32_t GetSpacing() const;
    /// 0 to 5, for every open document; 0x8005066D for another value, and nothing changes.
    void SetSpacing(std::int32_t spacing);
    bool GetShowGridDots() const;
    /// Every open document repaints its views.
    void SetShowGridDots(bool show);
    bool GetSnapToGrid() const;
    void SetSnapToGrid(bool snap);
    /// The point on the current document's grid while snapping is on, else as given, into the caller's two variables;
    /// 0x80050666 without a current document, and neither is written. Answered here: a script's variables may lie at
    /// addresses that no reference may bind to.
    STDMETHODIMP SnapPoint(LONG x, LONG y, VARIANT* snappedX, VARIANT* snappedY) override;
    /// Only the glue names it; the method above answers.
    void SnapPoint(std::int32_t, std::int32_t, VARIANT*, VARIANT*) const {}
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmGrid(IOmGrid** result, int version);

}  // namespace ledgrove
