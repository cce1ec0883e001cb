// The rectangle views of a graphic: the box of an ellipse or a rectangle, and a rectangle's rounded corners, each as
// fractions of the space of the outermost symbol that holds it.
#pragma once

#include "automation/objectmodel/om_graphic.h"

namespace ledgrove {

class CSymBox;

/// What both rectangle views share: the box's four edges.
class COmGraphicBoxBase : public COmGraphicViewBase {
public:
    double GetHeight() const;
    /// Moves the bottom edge.
    void SetHeight(double height);
    double GetLeft() const;
    /// Moves the box, keeping its width.
    void SetLeft(double left);
    double GetTop() const;
    void SetTop(double top);
    double GetWidth() const;
    /// Moves the right edge.
    void SetWidth(double width);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;

protected:
    COmGraphicBoxBase() = default;
    ~COmGraphicBoxBase() = default;

    CSymBox& GetBoxSymbol() const;
    /// Writes the box as one graphic edit.
    template <class Change>
    void ChangeBox(Change&& change) const;
};

/// `COmGraphicRect`.
class COmGraphicRect final : public OmClass<COmGraphicRect, IOmGraphicRectGlue<COmGraphicRect>, COmGraphicBoxBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGraphicRect); }
};

/// `COmGraphicRoundedRect`: the rounding is a fraction of the frame's width, and is set as one of the box's own.
class COmGraphicRoundedRect final
    : public OmClass<COmGraphicRoundedRect, IOmGraphicRoundedRectGlue<COmGraphicRoundedRect>, COmGraphicBoxBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGraphicRoundedRect); }

    double GetRounding() const;
    /// IDE_OM_BAD_PROPORTION outside 0 to 0.5.
    void SetRounding(double rounding);
};

/// New views over the link, which they own; E_FAIL for a model version other than 8.
HRESULT GetOmGraphicRect(std::unique_ptr<COmGraphicLink> link, int version, IOmGraphicRect** result);
HRESULT GetOmGraphicRoundedRect(std::unique_ptr<COmGraphicLink> link, int version, IOmGraphicRoundedRect** result);

}  // namespace ledgrove
