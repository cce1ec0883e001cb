// Builds Qor documents record by record, and the files that hold them.
#pragma once

#include "filters/qor/file/decoders.h"
#include "filters/qor/file/writer.h"

namespace ledgrove::qor {

/// Appends a handle to a table of handles, and answers the new record that it names.
template <class Count>
QorRecord AppendRecord(QorHeap& heap, const QorRecord& owner, Table<Count> table, std::size_t size) {
    return heap.NewRecord(heap.Append(owner, table), kHandleEntry, size);
}

/// The file of a document whose records are in the layout of `version`. An attachment's offset counts from the start
/// of `document.file`, which ends the file.
inline Bytes WriteQorFile(const QorDocEntry& document, int version) {
    const QorRecord header = document.header.Clone();
    header.Set(file_header::kSignature, kFileSignature);
    header.Set(file_header::kVersion, static_cast<std::uint16_t>(version));
    header.Set(file_header::kChartCount, static_cast<std::uint16_t>(document.charts.size()));
    header.Set(file_header::kAttachmentCount, static_cast<std::uint16_t>(document.attachments.size()));

    const auto write = [&](std::size_t tailStart, ByteWriter& tail) {
        ByteWriter file;
        file.Write<StreamTag>(StreamTag::Header);
        file.WriteBytes(header.GetBytes().first(version < 15 ? 18 : 26));
        file.WriteZeros(version < 15 ? 30 : 24);
        QorWriteHeap(file, document.heap, StreamTag::DocumentHeap);
        file.Write<StreamTag>(StreamTag::Charts);
        for (const QorChartEntry& chart : document.charts) {
            const QorRecord record = chart.record.Clone();
            record.Set(chart_record::kNameSize, static_cast<std::uint16_t>(chart.name.size() + 1));
            record.Set(chart_record::kHeapOffset, static_cast<std::uint32_t>(tailStart + tail.GetSize()));
            file.WriteBytes(record.GetBytes());
            file.WriteTerminatedString(chart.name);
            if (chart.GetKind() != ChartKind::Empty)
                QorWriteHeap(tail, chart.heap, StreamTag::ChartHeap);
        }
        file.Write<std::uint16_t>(6);
        for (const QorAttachment& attachment : document.attachments) {
            file.Write<std::uint32_t>(static_cast<std::uint32_t>(tailStart + tail.GetSize() + attachment.offset));
            file.Write<std::int32_t>(attachment.size);
            if (version >= 20)
                file.Write<std::int16_t>(attachment.chart);
        }
        return file;
    };
    ByteWriter measured;
    ByteWriter tail;
    ByteWriter file = write(write(0, measured).GetSize(), tail);
    file.WriteBytes(tail.GetBytes());
    file.WriteBytes(document.file);
    return file.TakeBytes();
}

/// Starts with the built-in symbols, font 0 (Arial, 10 points) and format 0 (white, with thin black lines). What is
/// added goes to the last chart. An entry of a table (a lane, a template, a window, a symbol) moves when the table
/// grows, so set its fields before adding the next; records named by handle stay where they are.
class QorBuilder {
public:
    QorBuilder() {
        const QorRecord info = document.heap.NewRecord(document.header, file_header::kInfo, doc_info::kSize);
        info.Slice(0x20, 0x20).Fill(0xFF);
        info.Slice(0x06, 4).Fill(0xFF);
        for (int code = 0; code <= 28; ++code)
            AddSymbol();
        AddFont("Arial", 10);
        AddFormat();
    }

    QorChartEntry& Chart() { return document.charts.back(); }
    QorHeap& Heap() { return Chart().heap; }
    QorRecord ChartInfo() { return Chart().GetInfo(); }
    QorRecord PageSetup() { return Heap().At(ChartInfo().Get(chart_info::kPageSetup)); }
    QorRecord Font(int index) const { return *document.heap.FindIn(document.GetInfo(), doc_info::kFonts, index); }
    QorRecord Format(int index) const { return *document.heap.FindIn(document.GetInfo(), doc_info::kFormats, index); }
    QorRecord Lane(int lane) { return QorGetLane(Chart(), lane).value(); }
    QorRecord Item(ItemKey key) { return QorGetLaneItem(Chart(), key).value(); }
    /// For a field of a record in the chart's heap.
    void SetText(const QorRecord& record, HandleField field, std::string_view text) {
        record.Set(field, Heap().StoreText(text));
    }

    std::int16_t AddFont(std::string_view face, std::int16_t points) {
        const QorRecord font = AppendRecord(document.heap, document.GetInfo(), doc_info::kFonts, font_entry::kSize);
        font.Set(font_entry::kPoints, points);
        font.Set(font_entry::kFaceName, document.heap.StoreText(face));
        return LastIndex(document.GetInfo(), doc_info::kFonts);
    }

    std::int16_t AddFormat(COLORREF fill = 0xFFFFFF) {
        using namespace format_entry;
        const QorRecord format = AppendRecord(document.heap, document.GetInfo(), doc_info::kFormats, kSize);
        format.Set(kFillColor, fill);
        format.Set(kVerticalPlacement, 1);
        format.Set(kHorizontalPlacement, 1);
        return LastIndex(document.GetInfo(), doc_info::kFormats);
    }

    QorRecord AddSymbol() {
        const QorRecord symbol = document.heap.Append(document.GetInfo(), doc_info::kSymbols);
        symbol.Set(symbol_entry::kUsed, true);
        symbol.Set(symbol_entry::kWidth, 1200);
        symbol.Set(symbol_entry::kHeight, 840);
        symbol.Set(symbol_entry::kFilledRecords.count, -1);
        symbol.Set(symbol_entry::kCode, LastIndex(document.GetInfo(), doc_info::kSymbols));
        return symbol;
    }

    QorRecord AddTemplate(std::string_view name, std::int16_t symbol) {
        const QorRecord entry = document.heap.Append(document.GetInfo(), doc_info::kTemplates);
        entry.Set(template_entry::kSymbol, symbol);
        entry.Set(template_entry::kFormat, -1);
        entry.SetBytes(template_entry::kName, AsBytes(name));
        return entry;
    }

    /// Answers its index. An embedded item is given in its archive form.
    std::int16_t AddAttachment(ByteSpan bytes, bool embeddedItem = false) {
        document.attachments.push_back({static_cast<std::uint32_t>(document.file.size()),
                                        embeddedItem ? -2 : static_cast<std::int32_t>(bytes.size()),
                                        static_cast<std::int16_t>(std::ssize(document.charts) - 1)});
        document.file.insert(document.file.end(), {7, 0});
        document.file.insert(document.file.end(), bytes.begin(), bytes.end());
        return static_cast<std::int16_t>(document.attachments.size() - 1);
    }

    /// Answers its info block, which for any kind but a process chart is all zeros.
    QorRecord AddChart(std::string name, ChartKind kind = ChartKind::Process, std::size_t infoSize = 358) {
        QorChartEntry& chart = document.charts.emplace_back();
        chart.index = static_cast<int>(document.charts.size() - 1);
        chart.name = std::move(name);
        chart.record.Set(chart_record::kKind, kind);
        const QorRecord info = chart.heap.NewRecord(chart.record, chart_record::kInfo, infoSize);
        if (kind == ChartKind::Process) {
            const QorRecord setup = chart.heap.NewRecord(info, chart_info::kPageSetup, page_setup::kSize);
            setup.Set(page_setup::kScalePercent, -1);
            setup.Set(page_setup::kPagesAcross, 1);
            setup.Set(page_setup::kPagesDown, 1);
            info.Set(chart_info::kHeaderPlacement, 1);
            for (const auto chain : chart_info::kDrawingChains)
                info.Set(chain, Chain::Freed);
        }
        return info;
    }

    QorRecord AddWindow() { return document.heap.Append(Chart().record, chart_record::kWindows); }

    /// Answers its number. It gets a department of its own.
    int AddLane(std::string_view name, int height) {
        const QorRecord department = document.heap.Append(document.GetInfo(), doc_info::kDepartments);
        department.Set(department_entry::kName, document.heap.StoreText(name));
        const QorRecord lane = Heap().Append(ChartInfo(), chart_info::kLanes);
        SetText(lane, lane_entry::kName, name);
        lane.Set(lane_entry::kAreaFormat, -1);
        lane.Set(lane_entry::kNameFormat, -1);
        lane.Set(lane_entry::kMinimumHeight, height);
        lane.Set(lane_entry::kHeight, height);
        lane.Set(lane_entry::kDepartment, LastIndex(document.GetInfo(), doc_info::kDepartments));
        return LastIndex(ChartInfo(), chart_info::kLanes);
    }

    /// `frame` is within the lane, which may be kExtraLane.
    ItemKey AddItem(int lane, std::string_view text, const Rect& frame, std::int16_t symbol = 0) {
        using namespace lane_item;
        if (!QorGetLane(Chart(), lane))
            Heap().NewRecord(ChartInfo(), chart_info::kExtraLaneEntry, lane_entry::kSize);
        const QorRecord item = AppendRecord(Heap(), Lane(lane), lane_entry::kItems, kSize);
        item.Set(kSerial, ++m_lastSerial);
        SetText(item, kText, text);
        item.Set(kSymbol, symbol);
        SetPoint(item, kTopLeft, frame.TopLeft());
        item.Set(kWidth, frame.Width());
        item.Set(kHeight, frame.Height());
        for (const auto level : kNumberLevels)
            item.Set(level, -1);
        return {lane, LastIndex(Lane(lane), lane_entry::kItems)};
    }

    /// Makes the item a decision. Its routes, which must come first among its references, take the outcomes in turn.
    void AddOutcome(ItemKey key, std::string_view name, std::int16_t probability, std::int16_t label = -1) {
        const QorRecord item = Item(key);
        item.Set(lane_item::kKind, lane_item::kDecisionKind);
        const QorRecord outcome = Heap().Append(item, lane_item::kOutcomes);
        SetText(outcome, outcome_entry::kName, name);
        outcome.Set(outcome_entry::kProbability, probability);
        const QorRecord routes = Heap().Append(item, lane_item::kOutcomeRoutes);
        routes.Set(outcome_routes::kRouteCount, 1);
        routes.Set(outcome_routes::kLabel, label);
    }

    /// `start` is on the page. Routes are numbered in the order in which they are added.
    QorRecord AddRoute(ItemKey from, ItemKey to, Point start, const std::vector<std::int16_t>& moves) {
        using namespace route_record;
        const QorRecord route = AppendRecord(Heap(), ChartInfo(), chart_info::kRoutes, kSize);
        SetKey(route, kStartItem, from);
        SetKey(route, kEndItem, to);
        SetPoint(route, kStart, start);
        SetPoint(route, kEnd, QorDecodeRoute(moves, start).back());
        for (const std::int16_t move : moves)
            Heap().Append(route, kMoves).Set(kMoveEntry, move);

        const int number = LastIndex(ChartInfo(), chart_info::kRoutes);
        const QorRecord leaving = Heap().Append(Item(from), lane_item::kRouteReferences);
        leaving.Set(route_reference::kValue, static_cast<std::uint16_t>(number * 2));
        const QorRecord arriving = Heap().Append(Item(to), lane_item::kRouteReferences);
        arriving.Set(route_reference::kValue, static_cast<std::uint16_t>(number * 2 + 1));
        return route;
    }

    /// A text label until its kind is changed. `frame` is on the page.
    QorRecord AddGraphic(const Rect& frame, std::string_view text = {}) {
        using namespace graphic_record;
        const QorRecord graphic = AppendRecord(Heap(), ChartInfo(), chart_info::kGraphics, kSize);
        SetPoint(graphic, kTopLeft, frame.TopLeft());
        graphic.Set(kWidth, frame.Width());
        graphic.Set(kHeight, frame.Height());
        graphic.Set(kInFront, true);
        graphic.Set(kHasText, !text.empty());
        if (!text.empty())
            SetText(graphic, kData, text);
        return graphic;
    }

    Bytes ToFile(int version = kCurrentVersion) const { return WriteQorFile(document, version); }

    QorDocEntry document;

private:
    static std::int16_t LastIndex(const QorRecord& owner, Table<> table) {
        return static_cast<std::int16_t>(owner.Get(table.count) - 1);
    }

    std::uint32_t m_lastSerial = 0;
};

}  // namespace ledgrove::qor
