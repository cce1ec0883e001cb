// The records of units, pages and layers.
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "filters/qdw/import/importer.h"

namespace ledgrove::qdw {
namespace {

constexpr std::uint16_t kFoldedArrangement = 9;
constexpr std::size_t kLongestLayerName = 200;

// The values are cast straight from the file, so the order counts: HalfDown is 1 and QuarterTop is
// 5. A new name in between would shift those behind it.
enum class FoldMode : std::uint16_t { QuarterSide = 0, HalfDown, HalfAcross, ThirdDown, ThirdAcross, QuarterTop };

/// The second page of a card folded twice is its inside: two quarters side by side.
Size GetFoldedSize(Size paper, FoldMode mode, bool isInside) {
    const Size half{paper.cx / 2, paper.cy / 2};
    switch (mode) {
    case FoldMode::QuarterSide:
    case FoldMode::QuarterTop:
        if (!isInside)
            return half;
        // Paper of 800 x 600 has quarters of 400 x 300, wider than high: QuarterSide gives 400 x
        // 600 and QuarterTop 800 x 300. For paper of 600 x 800 they give 600 x 400 and 300 x 800.
        return (half.cx >= half.cy) == (mode == FoldMode::QuarterSide) ? Size{half.cx, paper.cy}
                                                                       : Size{paper.cx, half.cy};
    case FoldMode::HalfDown:
        return {paper.cx, half.cy};
    case FoldMode::HalfAcross:
        return {half.cx, paper.cy};
    case FoldMode::ThirdDown:
        return {paper.cx, paper.cy / 3};
    case FoldMode::ThirdAcross:
        return {paper.cx / 3, paper.cy};
    }
    // A mode outside the known values leaves the paper unfolded.
    return paper;
}

template <Scalar T>
T ReadFirstValue(RecordReader& records) {
    return ByteReader{records.Read(sizeof(T))}.Read<T>();
}

}  // namespace

std::string MakePageName(std::uint32_t index) {
    // The index counts from 0, so index 0 is "Page 1". The sum is made in 64 bits, as the highest
    // index plus one would wrap to 0.
    return "Page " + std::to_string(std::uint64_t{index} + 1);
}

// On false the record is still unread, and Run passes it to ReadObjectOrSkip.
bool Importer::ReadPageRecord() {
    switch (m_records.Peek()) {
    case RecordId::Units:
        m_coordinates.SetFileUnits(ReadFirstValue<std::uint16_t>(m_records));
        return true;
    case RecordId::PageSize:
        ReadPageSize();
        return true;
    case RecordId::PageArrangement: {
        const Bytes body = m_records.Read(2 * sizeof(std::uint32_t));
        ByteReader in{ByteSpan{body}.subspan(sizeof(std::uint32_t))};
        // The second value is read only for a folded arrangement; any other clears an earlier
        // fold. The mode takes effect with the next page record, as only ReadPage looks at it.
        m_foldMode =
            in.Read<std::uint16_t>() == kFoldedArrangement ? std::optional{in.Read<std::uint16_t>()} : std::nullopt;
        return true;
    }
    case RecordId::Page:
        ReadPage();
        return true;
    case RecordId::Layer:
        // Kept until a name arrives: ReadLayerName decides by it whether to rename a layer or add
        // one.
        m_layerNumber = ReadFirstValue<std::int16_t>(m_records);
        return true;
    case RecordId::LayerName:
        ReadLayerName();
        return true;
    case RecordId::LayerVisible:
        ReadLayerFlag(&LayerProperties::visible);
        return true;
    case RecordId::LayerLocked:
        ReadLayerFlag(&LayerProperties::locked);
        return true;
    case RecordId::LayerPrintable:
        ReadLayerFlag(&LayerProperties::printable);
        return true;
    default:
        return false;
    }
}

void Importer::SetPaper(Size paper) {
    CPageLayout& layout = m_chart->GetPageLayout();
    PageSetup setup = layout.GetSetup();
    setup.paper = paper;
    // The margins come from the member, so a caller that changes them must do so before this call.
    setup.margins = m_margins;
    // Orientation follows the size as folded: paper of 600 x 800 under HalfDown is 600 x 400 and
    // so landscape. A square page is portrait.
    setup.orientation = paper.cx > paper.cy ? PageOrientation::Landscape : PageOrientation::Portrait;
    layout.SetSetup(setup);
    m_chart->NotifyPagesChanged();
}

void Importer::ReadPageSize() {
    const PageSizeRecord record{m_records.Read()};
    const Rect margins = record[PageSizeRecord::kMargins];
    const Point first = m_coordinates.Convert(margins.TopLeft());
    const Point second = m_coordinates.Convert(margins.BottomRight());
    // The margins are distances from the edges, not corners, so the whole paper is the inner size
    // plus both: 1000 with 100 and 150 gives 1250. Adding before converting rounds the sum only
    // once.
    const Point paper =
        m_coordinates.Convert(record[PageSizeRecord::kInnerSize] + margins.TopLeft() + margins.BottomRight());
    m_margins = {first.x, first.y, second.x, second.y};
    // The unfolded size is kept, because ReadPage folds it afresh for each page.
    m_paper = {paper.x, paper.y};
    SetPaper(m_paper);
}

void Importer::ReadPage() {
    const auto index = ReadFirstValue<std::int32_t>(m_records);
    // A negative index leaves the current chart and its owners as they are.
    if (index < 0)
        return;
    CGrovDoc& document = m_chart->GetDocument();
    // With two charts, index 1 takes the second and index 2 adds "Page 3".
    m_chart = index < document.GetChartCount() ? &document.GetChart(index) : &document.AddChart(MakePageName(index));
    // The owners belong to the chart that was left; a text on the new page must not attach to
    // them.
    m_owners = {};
    SetPaper(m_foldMode ? GetFoldedSize(m_paper, static_cast<FoldMode>(*m_foldMode), index == 1) : m_paper);
}

void Importer::ReadLayerName() {
    const Bytes body = m_records.Read();
    // A name that is too long is dropped whole, not shortened, and no layer is added for it.
    if (body.size() > kLongestLayerName)
        return;
    const std::string name = ByteReader{body}.ReadFixedString(body.size());
    if (m_layerNumber == 0)
        m_chart->SetLayerName(m_chart->GetCurrentLayerIndex(), name);
    else
        m_chart->AddLayer({name});
}

/// Past the chart's own operations, which would not let the layer that is being filled be hidden.
void Importer::ReadLayerFlag(bool LayerProperties::*flag) {
    LayerProperties properties = m_chart->GetEditLayer().GetProperties();
    // Only this flag changes; the others go back as they were copied. Any value but 0 sets it.
    properties.*flag = ReadFirstValue<std::uint16_t>(m_records) != 0;
    m_chart->ApplyLayerProperties(m_chart->GetCurrentLayerIndex(), std::move(properties));
}

}  // namespace ledgrove::qdw
