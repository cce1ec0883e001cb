// The line and connector formats.
#include "automation/objectmodel/om_line_format.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_arrowhead_format.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_link.h"

namespace ledgrove {

void COmLineFormat::SetWidth(double width) {
    // The fraction is lost on writing: 2.9 is stored as 2, and GetWidth then answers 2.
    Write(Attribute::LineWidth, TruncateToInt32(width));
}

ComPtr<IOmApplication> COmLineFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

std::int16_t COmConnectorFormat::GetCrossoverSize() const {
    // The stored size counts from 0, so a stored 0 reads as 1 and a stored 2 as 3.
    return static_cast<std::int16_t>(Read(Attribute::CrossoverSize) + 1);
}

void COmConnectorFormat::SetCrossoverSize(std::int16_t size) {
    // Sizes count from 1 both ways, as the connector's own do.
    if (size < kSmallestCrossoverSize || size > kLargestCrossoverSize)
        ThrowOmError(IDE_OM_BAD_VALUE);
    // Undoes the shift of the getter: 3 from a script is stored as 2.
    Write(Attribute::CrossoverSize, size - 1);
}

void COmConnectorFormat::SetCrossoverStyle(std::int32_t style) {
    // Unlike the line format's plain setters, this one refuses a value outside the known styles
    // before anything is written.
    if (!IsCrossoverStyle(style))
        ThrowOmError(IDE_OM_BAD_VALUE);
    Write(Attribute::CrossoverStyle, style);
}

ComPtr<IOmArrowheadFormat> COmConnectorFormat::GetDestArrowhead() const {
    ComPtr<IOmArrowheadFormat> arrowhead;
    // The flag picks the end of the connector: false for the destination, true for the source. The
    // setters below use the same values, and a mismatch would swap the ends.
    ThrowIfFailed(GetOmArrowheadFormat(&GetHolder(), false, kOmModelVersion, arrowhead.Put()));
    return arrowhead;
}

ComPtr<IOmArrowheadFormat> COmConnectorFormat::GetSourceArrowhead() const {
    ComPtr<IOmArrowheadFormat> arrowhead;
    ThrowIfFailed(GetOmArrowheadFormat(&GetHolder(), true, kOmModelVersion, arrowhead.Put()));
    return arrowhead;
}

void COmConnectorFormat::SetDestArrowhead(IUnknown* arrowhead) {
    // The other format's arrowhead is applied to this connector's holder; the wrapper passed in is
    // not kept here.
    ApplyArrowheadFormat(arrowhead, GetHolder(), false);
}

void COmConnectorFormat::SetSourceArrowhead(IUnknown* arrowhead) {
    ApplyArrowheadFormat(arrowhead, GetHolder(), true);
}

ComPtr<IOmLineFormat> COmConnectorFormat::GetLine() const {
    ComPtr<IOmLineFormat> line;
    // The line format is made over this connector's own holder, so both wrappers work on the same
    // attributes: a width set through the line is set on the connector.
    ThrowIfFailed(GetOmLineFormat(&GetHolder(), kOmModelVersion, line.Put()));
    return line;
}

ComPtr<IOmApplication> COmConnectorFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

// Both factories leave the version check and the making of the wrapper to the shared template and
// differ only in the class they name.
HRESULT GetOmLineFormat(COmAttributeHolder* holder, int version, IOmLineFormat** result) {
    return MakeOmFormatWrapper<COmLineFormat>(holder, version, result);
}

HRESULT GetOmConnectorFormat(COmAttributeHolder* holder, int version, IOmConnectorFormat** result) {
    return MakeOmFormatWrapper<COmConnectorFormat>(holder, version, result);
}

}  // namespace ledgrove
