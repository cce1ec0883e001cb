// The body of versions 2 to 4, which is made of tagged items.
#include "core/data/fields/field_storage.h"
#include "core/document/grov_doc.h"
#include "core/document/protection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/view_port.h"
#include "core/text/fonts/older_font_forms.h"
#include "filters/older/blocks/style_tables.h"
#include "filters/older/definitions/shape_definitions.h"
#include "filters/older/items/item_reader.h"
#include "filters/older/reading/chart_reader.h"
#include "platform/base/paths/paths.h"

namespace ledgrove::older {
namespace {

/// The entry of the date among the master items also holds its style; 0 stands for the short one.
constexpr std::uint8_t kShortDateStyle = 3;

// Reads the parts in the one order in which they are stored: chart block, document block, tables,
// then as many items as the document block counted. Version 2 shares the path but has smaller
// blocks, so several steps ask for it.
class TaggedReader final : ChartReader {
public:
    TaggedReader(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header, ReadMode mode)
        : ChartReader{chart, ar, mode}, m_header{header} {}

    void Read() {
        // An import must not put the linked file's protection on the document that receives it.
        if (!IsVersion2() && !IsImport() && m_header.isProtected)
            m_document.GetProtection().ProtectWithOlderForm(m_header.password);
        // Goes first because the document block needs the marks to know whether numbers are shown,
        // and the items need the work time and the master item options.
        ReadChartBlock();
        const int itemCount = ReadDocumentBlock();
        ReadTables();
        // A count of zero or less reads no item. The two object forms differ, so version 2 has a
        // reader of its own.
        for (int item = 0; item < itemCount; ++item)
            AcceptNumbered(IsVersion2() ? ReadLegacyObject2(m_ar) : ReadLegacyObject3(m_ar), kEditLayer);
        // The items are the last of the file: what follows them is more than the count says, and is not read.
        if (m_ar.BytesLeft() > 0)
            m_ar.OnBadRecord();

        MergeTables();
        ResolveReferences();
        PlaceMasterItems();
        FormatLabels(!IsVersion2());
        for (CDiagramObject& object : m_objects) {
            if (object.AsLine())
                object.SetAttributes(m_crossovers);
        }
        FinishLayout();
        Port<ShapesBarPort>::Get().UpdateShapeClassImages(m_document);
    }

private:
    bool IsVersion2() const { return m_header.version == 2; }

    void ReadChartBlock() {
        const FixedBlock block = ReadRequiredItem(m_ar, Tag::ChartBlock, IsVersion2() ? chart2::kSize : chart3::kSize);
        DecodePage(block.Get(IsVersion2() ? chart2::kPage : chart3::kPage), m_chart);
        PageSetup setup = m_chart.GetPageLayout().GetSetup();
        // Replaces whatever scale mode `DecodePage` left, for these versions hold a fixed scale.
        setup.scaleMode = PageScaleMode::FixedScale;
        m_chart.GetPageLayout().SetSetup(setup);

        // Master items and marks lie at the version 3 places in either block; page and guidelines
        // have separate places for version 2.
        m_shownMasterItems = DecodeMasterItems(block, chart3::kMasterItems, m_ar);
        const std::uint8_t dateStyle =
            block.Get(chart3::kMasterItems[ToUnderlying(DefaultObjectKind::Date)]).Get(master_entry::kShown);
        // Styles 0 and 3 give the short date; a style of 1 or 2 gives the other form.
        m_ar.GetDefaultObjectOptions().shortDate = dateStyle == 0 || dateStyle == kShortDateStyle;

        m_marks = block.Get(chart3::kMarks);
        DecodeNodeStyle(m_marks, m_chart);
        DecodeIndicators(m_marks, m_chart);
        m_chart.GetSettings().guidelinesOn =
            block.Get(IsVersion2() ? chart2::kGuidelinesOn : chart3::kGuidelinesOn) != 0;
        // The label places, work settings, style tables and crossovers below are decoded from
        // version 3 places, so version 2 stops here and keeps what the chart had.
        if (IsVersion2())
            return;

        DecodeLabelPlaces(m_marks, m_chart);
        DecodeWork(block.Get(chart3::kWork), m_chart);
        InstallWorkTime();
        DecodeStyleTables(block, m_document);
        m_crossovers = DecodeCrossovers(block);
    }

    /// Answers how many object items there are.
    int ReadDocumentBlock() {
        const FixedBlock block =
            ReadRequiredItem(m_ar, Tag::DocumentBlock, IsVersion2() ? document2::kSize : document3::kSize);
        // The chart is named after the file in the stored path. An empty name leaves the chart's
        // present one.
        if (const std::string name = SplitPathComponents(block.Get(document3::kPath)).name; !name.empty())
            m_chart.SetName(name);

        const FixedBlock counts = block.Get(IsVersion2() ? document2::kCounters : document3::kCounters);
        // Next number and next id belong to the document, so an import keeps its own; the object
        // count is needed either way.
        if (!IsImport()) {
            SetNextNumber(counts.Get(counters::kNextNumber), m_marks.Get(marks::kShowNumber) != 0);
            m_document.SetNextObjectId(counts.Get(counters::kNextObjectId));
        }
        if (!IsImport() && !IsVersion2()) {
            m_document.GetOptions().skipBlankPages = block.Get(document3::kSkipBlankPages) != 0;
            m_document.GetOptions().olderFormatByte = block.Get(document3::kFormatByte);
        }
        return counts.Get(counters::kObjectCount);
    }

    // The tables follow one another without a choice by id, so each call must leave the file where
    // the next begins. Version 2 has no field templates, and a template file is read without a
    // shape library.
    void ReadTables() {
        ReadFonts(m_ar, StartFonts(), FontRecordForm::Bits16);
        m_chart.GetGuidelines().ReadOld2(m_ar);
        if (!IsVersion2())
            SetFieldTemplates(ReadFieldTemplates(m_ar.GetFile()));
        if (m_header.kind != DocSettingsBlock::Kind::Template)
            ReadOldLibrary(m_ar, m_chart.GetShapeClassList());
    }

    // Held by reference, so the caller's header must outlive the reader.
    const DocSettingsBlock& m_header;
    CAttributeSet m_crossovers;
};

}  // namespace

void ReadTaggedBody(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header, ReadMode mode) {
    TaggedReader{chart, ar, header, mode}.Read();
}

}  // namespace ledgrove::older
