// The records of a snap sheet.
#include "core/lines/connections/connection.h"
#include "core/model/embedded/legacy_sheet_data.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/records/memory_archive.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

enum class SheetRecord : std::uint32_t {
    Control = 0x1200,
    ControlClass = 0x1201,
    Anchor = 0x1202,
    NextAnchorKey = 0x1203,
    Options = 0x1204,
    LineColor = 0x1205,
    LineStyle = 0x1206,
    Picture = 0x1207,
};

}  // namespace

void CSnapSheet::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(SheetRecord::ControlClass, [&] { ar.WriteGuid(m_controlClass); });
    if (m_control || m_foreign)
        ar.WriteRecord(SheetRecord::Control, [&] { WriteControl(ar); });
    ar.WriteValueRecord<std::int32_t>(SheetRecord::NextAnchorKey, m_nextAnchorKey);
    WriteAnchors(ar);
    ar.WriteValueRecord<std::uint32_t>(SheetRecord::Options, m_format.options.ToBits());
    ar.WriteValueRecord<std::uint32_t>(SheetRecord::LineColor, m_format.lineColor);
    ar.WriteValueRecord<std::int32_t>(SheetRecord::LineStyle, m_format.lineStyle);
    ar.WriteRecord(SheetRecord::Picture, [&] { ar.WriteBytes(m_foreign ? m_foreign->picture : MakePicture()); });
    CDiagramObject::Write(ar);
}

bool CSnapSheet::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<SheetRecord>()) {
    case SheetRecord::ControlClass:
        m_controlClass = ar.ReadGuid();
        return true;
    case SheetRecord::Control:
        ReadControl(ar);
        return true;
    case SheetRecord::Anchor:
        ReadAnchor(ar);
        return true;
    case SheetRecord::NextAnchorKey:
        m_nextAnchorKey = ar.Read<std::int32_t>();
        return true;
    case SheetRecord::Options:
        m_format.options = Flags<SheetOption>::FromBits(ar.Read<std::uint32_t>());
        return true;
    case SheetRecord::LineColor:
        m_format.lineColor = ar.Read<std::uint32_t>();
        return true;
    case SheetRecord::LineStyle:
        m_format.lineStyle = ar.Read<std::int32_t>();
        return true;
    case SheetRecord::Picture:
        if (m_foreign)
            m_foreign->picture = ar.ReadRest();
        return true;
    default:
        return CDiagramObject::ReadRecord(ar);
    }
}

void CSnapSheet::WriteControl(CMemoryArchive& ar) const {
    if (!m_control) {
        ar.WriteBytes(m_foreign->control);
        return;
    }
    const Rect logical = m_control->GetRect();
    const ScopeExit restore{[&] { m_control->SetRect(logical); }};
    m_control->SetRect(CDrawInfo::LPtoOlderUnits(logical));
    m_control->Save(ar);
}

void CSnapSheet::ReadControl(CMemoryArchive& ar) {
    if (IsOlderSheetClass()) {
        if (!m_legacyData)
            m_legacyData = std::make_unique<CLegacySheetData>();
        m_legacyData->ReadSettings(ar);
    } else if (CreateControl(m_controlClass)) {
        m_control->Load(ar);
        m_control->SetRect(CDrawInfo::OlderUnitstoLP(m_control->GetRect()));
        Recalc();
    } else {
        m_foreign = ForeignState{.control = ar.ReadRest()};
    }
}

void CSnapSheet::WriteAnchors(CMemoryArchive& ar) const {
    for (const CConnection* connection : HostedConnections(*this)) {
        const std::int32_t key = connection->GetHostPoint().GetAnchorKey();
        const GridAnchor* anchor = GetAnchor(connection->GetHostPoint());
        if (!anchor && !(m_foreign && m_foreign->anchors.contains(key)))
            continue;
        ar.WriteRecord(SheetRecord::Anchor, [&] {
            ar.Write<std::int32_t>(key);
            anchor ? anchor->Save(ar) : ar.WriteBytes(m_foreign->anchors.at(key));
        });
    }
}

void CSnapSheet::ReadAnchor(CMemoryArchive& ar) {
    if (m_legacyData) {
        m_legacyData->ReadAnchor(ar);
        return;
    }
    const auto key = ar.Read<std::int32_t>();
    if (m_control) {
        m_anchors[key] = m_control->CreateAnchor();
        m_anchors[key]->Load(ar);
    } else if (m_foreign) {
        m_foreign->anchors[key] = ar.ReadRest();
    }
}

/// For readers without the control: a length, then a metafile that holds the sheet's frame and pen.
Bytes CSnapSheet::MakePicture() const {
    const bool custom = m_format.options.Has(SheetOption::CustomLines);
    const GdiPen pen{::CreatePen(custom ? m_format.lineStyle : PS_SOLID, 0,
                                 custom ? ResolveSpecialColor(m_format.lineColor, false) : kGuideColor)};
    MetafileDC dc;
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, m_rect.left, m_rect.top, nullptr);
    ::SetWindowExtEx(dc, m_rect.Width(), m_rect.Height(), nullptr);
    { const ScopedSelect selected{dc, pen}; }
    const GdiMetafile metafile = dc.Close();
    if (!metafile)
        return {};

    Bytes bits(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    ByteWriter picture;
    picture.WriteArray<std::uint8_t>(bits);
    return picture.TakeBytes();
}

}  // namespace ledgrove
