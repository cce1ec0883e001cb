// Builds Qor documents in the layout of the versions 14 to 19.
#pragma once

#include "filters/qor/raw_records.h"

namespace ledgrove::qor {

/// Starts with the old built-in symbols, font 0 (Arial, 10 points), format 0 (white, with thin black lines and no
/// arrowhead) and the answers "No" and "Yes". What is added goes to the last chart.
class OldQorBuilder {
public:
    // The blocks are stored first, because the info record refers to them by handle. In that
    // record a 16-bit count is followed two bytes later by the handle of its table: 0x26 and 0x28
    // for the answers, 0x60 and 0x62 for the font, 0x66 and 0x68 for the format.
    OldQorBuilder() {
        QorHeap& heap = document.heap;
        const QorHandle font = Block(heap, 15, {{0, U16{10}}, {7, heap.StoreText("Arial")}, {11, 1}});
        const QorHandle format = Block(heap, 27, {{2, U8{7}}, {3, 0xFFFFFF}, {0x17, 1}});
        // One text holds the name of the set and then its answers, separated by line breaks.
        const QorHandle answers = Block(heap, 6, {{2, heap.StoreText("YesNo\r\nNo\r\nYes")}});
        const QorHandle info = Block(heap, 112,
                                     {{0x26, U16{1}},
                                      {0x28, answers},
                                      {0x60, U16{1}},
                                      {0x62, Block(heap, 4, {{0, font}})},
                                      {0x66, U16{1}},
                                      {0x68, Block(heap, 4, {{0, format}})}});
        document.header.Set(file_header::kInfo, info);
        // These take the numbers 0 to 17, so the first symbol that a test adds is number 18.
        for (int code = 0; code < 18; ++code)
            AddToDocument(0x44, 45, {{0, U8{1}}, {3, U16{1200}}, {5, U16{840}}});
    }

    // Needs a chart, since it takes the last one. After another AddChart the same call means a
    // different heap.
    QorHeap& Heap() { return document.charts.back().heap; }
    QorRecord ChartInfo() { return document.charts.back().GetInfo(); }

    /// Appends to the table at an offset of the document's info block.
    void AddToDocument(std::size_t table, std::size_t size, const std::vector<Put>& fields) {
        PutAll(document.heap.Append(document.GetInfo(), TableAt(table, size)), fields);
    }

    QorRecord AddChart(ChartKind kind, std::size_t infoSize) {
        QorChartEntry& chart = document.charts.emplace_back();
        chart.name = "Orders";
        chart.record.Set(chart_record::kKind, kind);
        return chart.heap.NewRecord(chart.record, chart_record::kInfo, infoSize);
    }

    QorRecord AddProcessChart() {
        const QorRecord info = AddChart(ChartKind::Process, 126);
        const QorHandle setup = Block(Heap(), 38, {{6, U16{0xFFFF}}, {8, U16{1}}, {10, U16{1}}});
        PutAll(info, {{0, U8{0xFF}}, {9, setup}});
        // Segments 20 to 27 are named by eight words at 0x36 to 0x44, which end where the lane
        // table starts at 0x46. The unsigned 0x36u keeps the offset from being a narrowing
        // conversion inside the braces.
        for (U16 chain = 0; chain < 8; ++chain) {
            Heap().SetSegment(20 + chain, QorSegment{1000});
            PutAll(info, {{0x36u + 2 * chain, static_cast<U16>(20 + chain)}});
        }
        return info;
    }

    void AddLane(std::string_view name, U16 height) {
        PutAll(Heap().Append(ChartInfo(), TableAt(0x46, 29)), {{0, Heap().StoreText(name)}, {8, height}, {11, height}});
    }

    /// To the last lane.
    QorRecord AddItem(U8 kind, std::string_view text, const Rect& frame, const std::vector<Put>& fields = {}) {
        const QorArray lanes = Heap().Entries(ChartInfo(), TableAt(0x46, 29));
        // Needs a lane. The lane's table has entries of 4 bytes, while the item is a record of its
        // own with 92. Of the frame only the left edge keeps 32 bits; the rest is cut to 16.
        const QorRecord item = AppendRecord(Heap(), lanes[std::ssize(lanes) - 1], TableAt(21, 4), 92);
        PutAll(item, {{0, kind},
                      {0x17, Heap().StoreText(text)},
                      {0x21, frame.left},
                      {0x25, static_cast<U16>(frame.top)},
                      {0x27, static_cast<U16>(frame.Width())},
                      {0x31, static_cast<U16>(frame.Height())}});
        // Written last, so that a caller's field replaces a default at the same offset.
        PutAll(item, fields);
        return item;
    }

    /// "Yes" leaves on the right and "No" at the bottom, by one route each and with labels of 400 by 200.
    QorRecord AddDecision(std::string_view text, const Rect& frame, std::int8_t percentYes) {
        // Two branches of 11 bytes each, at 0 and 11. The share of "Yes" is one signed byte in the
        // item: 30 is expected to become probabilities of 3000 for "Yes" and 7000 for "No".
        const QorHandle branches = Heap().Alloc(22);
        for (const auto& [offset, name, side] : {std::tuple{0, "Yes", 3}, {11, "No", 2}}) {
            PutAll(
                Heap().At(branches).From(offset),
                {{0, Heap().StoreText(name)}, {4, static_cast<U16>(side)}, {6, U16{400}}, {8, U16{200}}, {10, U8{1}}});
        }
        return AddItem(1, text, frame, {{0x1F, U16{1}}, {0x3B, branches}, {0x3F, percentYes}});
    }

    void AddRoute(ItemKey from, ItemKey to, Point start, const std::vector<std::int16_t>& moves) {
        // Read before the append raises the count, so it is the zero-based number of the new
        // route.
        const U16 number = ChartInfo().Get(WordField{0x4C});
        const QorRecord route = AppendRecord(Heap(), ChartInfo(), TableAt(0x4C, 4), 21);
        SetKey(route, {{0}, {1}}, from);
        SetKey(route, {{3}, {4}}, to);
        PutAll(route, {{6, start.x}, {10, start.y}});
        // Moves go across and down in turn: {0, 700} from (3500, 1400) leads to (3500, 2100).
        for (const std::int16_t move : moves)
            PutAll(Heap().Append(route, TableAt<U8>(14, 2)), {{0, move}});
        // Both items must exist already. An item refers to a route's start by twice its number and
        // to its end by one more, so route 2 is 4 where it leaves and 5 where it arrives.
        for (const auto& [key, reference] : {std::pair{from, number * 2}, {to, number * 2 + 1}}) {
            const QorRecord lane = Heap().Entries(ChartInfo(), TableAt(0x46, 29))[key.lane];
            const QorRecord item = *Heap().FindIn(lane, TableAt(21, 4), key.item);
            PutAll(Heap().Append(item, TableAt<U8>(0x2C, 2)), {{0, static_cast<U16>(reference)}});
        }
    }

    /// The record and its text lie in the document's heap.
    void AddLabel(const Rect& frame, std::string_view text, std::int16_t symbol) {
        PutAll(document.heap.Append(ChartInfo(), TableAt(0x74, 53)), {{0, frame.left},
                                                                      {4, frame.top},
                                                                      {16, frame.Width()},
                                                                      {24, frame.Height()},
                                                                      {32, symbol},
                                                                      {34, U8{3}},
                                                                      {49, document.heap.StoreText(text)}});
    }

    /// Two lanes; a start, a decision with its two outcomes, and a free text.
    void AddOrderProcess() {
        // Replaces the 0xFF that AddProcessChart put at offset 0. Keys are lane and item: "In
        // stock?" is {0, 1} and "Reorder" is {1, 0}. The decision therefore collects the
        // references 0, 2 and 5, from the two routes that leave it and the one that arrives.
        PutAll(AddProcessChart(), {{0, U8{0}}, {3, U16{900}}, {0x26, 300}});
        AddLane("Sales", 1500);
        AddItem(0, "Take order", {200, 300, 1400, 1100});
        AddDecision("In stock?", {2000, 300, 3200, 1100}, 30);
        AddItem(0, "Ship", {4000, 300, 5200, 1100});
        AddLane("Stores", 1400);
        // The negative symbol number is expected to come out as 28, the last of the symbols that
        // the upgrade inserts.
        AddItem(0, "Reorder", {2000, 300, 3200, 1100}, {{0x1F, std::int16_t{-2}}});
        AddRoute({0, 1}, {0, 2}, {4100, 1000}, {800});
        AddRoute({0, 1}, {1, 0}, {3500, 1400}, {0, 700});
        AddRoute({0, 0}, {0, 1}, {2300, 1000}, {600});
        AddLabel({5000, 2200, 6000, 2600}, "Daily", 0);
    }

    Bytes ToFile(int version = 14) const { return WriteQorFile(document, version); }
    // The upgrade happens while the written file is read back, so the builder itself stays in the
    // old layout.
    QorDocEntry Upgrade() const { return QorReadDocument(ToFile()); }

    QorDocEntry document;
};

}  // namespace ledgrove::qor
