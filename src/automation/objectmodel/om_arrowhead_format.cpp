// The arrowhead format.
#include "automation/objectmodel/om_arrowhead_format.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"

namespace ledgrove {

// Pick chooses the attribute by the end that this wrapper stands for, so one set of accessors
// serves both ends. A stored 70000 comes back as 4464, its value modulo 65536.
std::int16_t COmArrowheadFormat::GetSize() const {
    return static_cast<std::int16_t>(Read(Pick(Attribute::SourceArrowSize, Attribute::DestArrowSize)));
}

void COmArrowheadFormat::SetSize(std::int16_t size) {
    Write(Pick(Attribute::SourceArrowSize, Attribute::DestArrowSize), size);
}

std::int32_t COmArrowheadFormat::GetStyle() const {
    return Read(Pick(Attribute::SourceArrowStyle, Attribute::DestArrowStyle));
}

void COmArrowheadFormat::SetStyle(std::int32_t style) {
    Write(Pick(Attribute::SourceArrowStyle, Attribute::DestArrowStyle), style);
}

std::int32_t COmArrowheadFormat::GetColor() const {
    return Read(Pick(Attribute::SourceArrowColor, Attribute::DestArrowColor));
}

void COmArrowheadFormat::SetColor(std::int32_t color) {
    Write(Pick(Attribute::SourceArrowColor, Attribute::DestArrowColor), color);
}

ComPtr<IOmApplication> COmArrowheadFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

void ApplyArrowheadFormat(IUnknown* source, COmAttributeHolder& target, bool sourceEnd) {
    COmAttributeHolder* from = GetAttributeHolderOf(source);
    CAttributeSet picked;
    // A source without a holder fails here, before it is asked for another interface below.
    if (!from || FAILED(from->PickUpFromOwner(picked)))
        ThrowOmError(IDE_OM_FORMAT_FAILED);
    bool fromSource = sourceEnd;
    ComPtr<IOmLink> link;
    if (SUCCEEDED(source->QueryInterface(__uuidof(IOmLink), reinterpret_cast<void**>(link.Put()))) && link) {
        // The cast finds the wrapper class behind the interface. For another kind of format it
        // gives null, and the end being written is then also the end read.
        if (const auto* arrowhead = dynamic_cast<const COmArrowheadFormat*>(link.Get()))
            fromSource = arrowhead->IsSourceEnd();
    }
    // The loop counts on the three attributes of each end being consecutive, in the same order,
    // with the style first. When a source end is copied to a destination end, offset 1 reads
    // SourceArrowStyle + 1 and writes DestArrowStyle + 1; reordering the enumerators would mix the
    // values up.
    const auto first = [](bool source) {
        return static_cast<std::int32_t>(source ? Attribute::SourceArrowStyle : Attribute::DestArrowStyle);
    };
    CAttributeSet set;
    for (std::int32_t offset = 0; offset < 3; ++offset) {
        if (const auto value = picked.Find(static_cast<Attribute>(first(fromSource) + offset)))
            set.SetAttribute(static_cast<Attribute>(first(sourceEnd) + offset), *value);
    }
    ThrowIfFormatFailed(target.ApplyToOwner(set));
}

HRESULT GetOmArrowheadFormat(COmAttributeHolder* holder, bool sourceEnd, int version, IOmArrowheadFormat** result) {
    const HRESULT made = MakeOmFormatWrapper<COmArrowheadFormat>(holder, version, result);
    // A new wrapper stands for the destination end until told otherwise, so the end is set before
    // the caller sees it.
    if (SUCCEEDED(made))
        static_cast<COmArrowheadFormat*>(*result)->SetSourceEnd(sourceEnd);
    return made;
}

}  // namespace ledgrove
