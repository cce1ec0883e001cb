// Reads the common records, and the body of versions 5 and 6.
#include "filters/older/reading/record_reader.h"

#include "core/data/fields/field_storage.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/page/page_layout.h"
#include "core/model/records/object_record.h"
#include "core/text/fonts/older_font_forms.h"

namespace ledgrove::older {

// Turns the records of a body into chart and document state, one open record at a time. A
// version's reader tries its own record ids first and hands the rest to `ReadCommonRecord`, which
// passes document-wide ones on unless the read is an import. Layer and marks are kept between
// records, so the order of the file matters. The version 5 reader then runs the shared closing
// steps. Existing layers are deleted before the first record.
RecordReader::RecordReader(CChart& chart, CMemoryArchive& ar, ReadMode mode) : ChartReader{chart, ar, mode} {
    chart.DeleteAllLayers(true);
}

// True means that the record was taken. False tells the caller that no reader here knows it, or
// that an import does not want it.
bool RecordReader::ReadCommonRecord(BodyRecord id) {
    switch (id) {
    case BodyRecord::FontList:
        ReadFonts(m_ar, StartFonts(), FontRecordForm::Bits32);
        return true;
    case BodyRecord::FontTable:
        ReadFontTable();
        return true;
    case BodyRecord::FieldTemplates: {
        // The rest of the record is moved to a memory file, so the template reader meets an end
        // there and cannot run on into the next record.
        CMemFile chunks{m_ar.ReadRest()};
        SetFieldTemplates(ReadFieldTemplates(chunks));
        return true;
    }
    case BodyRecord::Extent:
        ReadExtent();
        return true;
    case BodyRecord::Connection:
        // Braces evaluate from left to right, so the two ids and then the two places are read in
        // file order. The same reads as arguments of an ordinary call would have no fixed order.
        m_connections.push_back(
            {m_ar.Read<ObjectId>(), m_ar.Read<ObjectId>(), {CAttachPoint::Read(m_ar), CAttachPoint::Read(m_ar)}});
        return true;
    case BodyRecord::Guidelines:
        m_chart.GetGuidelines().Read(m_ar);
        return true;
    case BodyRecord::Layer:
        // Objects that follow go to this layer until another layer record comes.
        m_layer = m_chart.ReadLayer(m_ar);
        return true;
    case BodyRecord::MasterItemOptions:
        // The byte is read whatever the version, to reach the next one, but it counts for one
        // version alone.
        if (const bool shortDate = m_ar.ReadBool<std::uint8_t>(); m_ar.GetVersion() == kFirstCompoundVersion)
            m_ar.GetDefaultObjectOptions().shortDate = shortDate;
        m_ar.GetDefaultObjectOptions().onMasterLayer = m_ar.ReadBool<std::uint8_t>();
        return true;
    default:
        return !IsImport() && ReadDocumentRecord(id);
    }
}

bool RecordReader::ReadDocumentRecord(BodyRecord id) {
    switch (id) {
    case BodyRecord::NextNumber:
        // The answer depends on the marks, so it reflects the version's block only when that block
        // came before this record.
        SetNextNumber(m_ar.ReadString(), ShowsNumbers());
        return true;
    case BodyRecord::NextObjectId:
        m_document.SetNextObjectId(m_ar.Read<std::uint32_t>());
        return true;
    case BodyRecord::DefaultFormats:
    case BodyRecord::StyleLists:
        m_document.ReadStyleRecords(m_ar);
        return true;
    case BodyRecord::Protection:
        m_document.ReadProtectionRecord(m_ar);
        return true;
    default:
        return false;
    }
}

void RecordReader::ReadFontTable() {
    if (m_ar.GetVersion() == kFirstCompoundVersion)
        ReadVersion7Fonts(m_ar, StartFonts());
    else
        StartFonts().Read(m_ar);
}

void RecordReader::ReadExtent() {
    // The size stands before the origin, with two unused 32-bit values between them. A size of 200
    // by 100 and the point (10, 20) give a rectangle from (10, 20) to (210, 120), which is then
    // converted to himetric units.
    const Size size = ReadSize(m_ar);
    m_ar.Skip(2 * sizeof(std::int32_t));
    const Rect extent = Rect::FromSize(ReadPoint(m_ar), size);
    m_document.GetOptions().serverExtent = CDrawInfo::LPtoHIMETRIC(CDrawInfo::OlderUnitstoLP(extent));
}

namespace {

/// Versions 5 and 6 pass over the records of a second family too.
bool MayStandInVersion5(std::uint32_t id) {
    constexpr std::uint32_t kFamilyMask = 0xFFFFF000;
    constexpr std::uint32_t kChartFamily = 0x10000;
    constexpr std::uint32_t kFormerFamily = 0x100000;
    // The mask drops the low 12 bits: 0x10005 becomes 0x10000 and passes, 0x100FFF becomes
    // 0x100000 and passes, but 0x11000 stays 0x11000 and is refused.
    return (id & kFamilyMask) == kChartFamily || (id & kFamilyMask) == kFormerFamily;
}

class Version5Reader final : RecordReader {
public:
    Version5Reader(CChart& chart, CMemoryArchive& ar, ReadMode mode) : RecordReader{chart, ar, mode} {
        chart.CreateDepartments();
    }

    // Tables are merged before references are resolved, and master items are placed before labels
    // are formatted. An import leaves the scripts of the receiving document alone.
    void Read() {
        m_ar.ReadRecords(
            BodyRecord::End, [this](BodyRecord id) { return ReadRecord(id); }, MayStandInVersion5);
        MergeTables();
        ResolveReferences();
        PlaceMasterItems();
        if (!IsImport())
            m_document.ClearCopiedEventScripts();
        FormatLabels(true);
        FinishLayout();
    }

private:
    bool ReadRecord(BodyRecord id) {
        switch (id) {
        case BodyRecord::Version5Block:
            DecodeBlock(FixedBlock{m_ar.ReadBytes(chart5::kSize)});
            return true;
        case BodyRecord::Object:
            AcceptNumbered(ReadObjectRecord(m_ar), m_layer);
            return true;
        case BodyRecord::ExternalId:
            m_document.GetOptions().externalId = m_ar.Read<std::int32_t>();
            return true;
        case BodyRecord::PrintOptions:
            ReadPrintOptions();
            return true;
        default:
            return ReadCommonRecord(id);
        }
    }

    void DecodeBlock(const FixedBlock& block) {
        m_shownMasterItems = DecodeMasterItems(block, chart5::kMasterItems, m_ar);
        // The marks are kept first because the three calls below decode from them, and
        // `FormatLabels` needs them again at the end.
        m_marks = block.Get(chart5::kMarks);
        DecodeNodeStyle(m_marks, m_chart);
        DecodeIndicators(m_marks, m_chart);
        DecodeLabelPlaces(m_marks, m_chart);
        DecodePage(block.Get(chart5::kPage), m_chart);
        DecodeWork(block.Get(chart5::kWork), m_chart);
        // Must follow `DecodeWork`, which fills the settings that this reads.
        InstallWorkTime();
    }

    void ReadPrintOptions() {
        m_ar.Skip(sizeof(std::uint16_t));
        // The cast keeps the low byte, so a stored 0x0100 counts as 0 and blank pages are not
        // skipped. Both values are read for an import too, or the scale flag below would be taken
        // from the wrong place.
        const auto skipBlankPages = static_cast<std::uint8_t>(m_ar.Read<std::uint16_t>());
        const auto formatByte = static_cast<std::uint8_t>(m_ar.Read<std::uint16_t>());
        if (!IsImport()) {
            m_document.GetOptions().skipBlankPages = skipBlankPages != 0;
            m_document.GetOptions().olderFormatByte = formatByte;
        }
        PageSetup setup = m_chart.GetPageLayout().GetSetup();
        setup.scaleMode = m_ar.ReadBool<std::uint16_t>() ? PageScaleMode::FixedScale : PageScaleMode::FixedPages;
        m_chart.GetPageLayout().SetSetup(setup);
    }
};

}  // namespace

void ReadVersion5(CChart& chart, CMemoryArchive& ar, ReadMode mode) {
    Version5Reader{chart, ar, mode}.Read();
}

}  // namespace ledgrove::older
