// The arrowhead at one end of a line, over whatever a format object stands for.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_format.h"

namespace ledgrove {

/// `COmArrowheadFormat`: the style, size and colour of the source or the destination end, passed through unchecked.
class COmArrowheadFormat final
    : public OmClass<COmArrowheadFormat, IOmArrowheadFormatGlue<COmArrowheadFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmArrowheadFormat); }

    void SetSourceEnd(bool source) { m_source = source; }
    bool IsSourceEnd() const { return m_source; }

    /// The low 16 bits of the stored size.
    std::int16_t GetSize() const;
    /// Widened with its sign.
    void SetSize(std::int16_t size);
    std::int32_t GetStyle() const;
    void SetStyle(std::int32_t style);
    std::int32_t GetColor() const;
    void SetColor(std::int32_t color);
    ComPtr<IOmApplication> GetApplication() const;

private:
    Attribute Pick(Attribute source, Attribute destination) const { return m_source ? source : destination; }

    bool m_source = false;
};

/// Gives one end of the target's owner the arrowhead of `source`: that of the end that an arrowhead format stands for,
/// or of the same end for any other format. What the source's objects differ on is left alone; a source that gives no
/// format object, or none that can be picked up, fails with IDE_OM_FORMAT_FAILED.
void ApplyArrowheadFormat(IUnknown* source, COmAttributeHolder& target, bool sourceEnd);

/// A new arrowhead format over the format object for the source end or the destination end; E_FAIL for a model
/// version other than 8.
HRESULT GetOmArrowheadFormat(COmAttributeHolder* holder, bool sourceEnd, int version, IOmArrowheadFormat** result);

}  // namespace ledgrove
