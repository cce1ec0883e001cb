// The document's records and the charts' window records, from the versions before 20.
#include <set>

#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/steps.h"
#include "filters/qor/upgrade/version20/shared.h"
#include "filters/qor/upgrade/version20/symbols.h"

namespace ledgrove::qor {
namespace {

// Rebuilds the document's tables in their larger version 20 layouts, and the window records of the
// charts. UpgradeDocumentTo20 replaces the info record first, because all other tables hang from
// it, then converts templates, fonts, symbols, formats, reference lists and departments, and sets
// the default styles last. The converters receive an old and a new record and carry over the
// fields that still apply. Handles are moved where possible, so a converter frees only what no new
// record takes over.
constexpr std::size_t kOldDocInfoSize = 112;
constexpr std::size_t kOldFormatSize = 27;
constexpr std::size_t kTemplateSize20 = 36;
constexpr auto kOldTemplates = WithEntrySize(doc_info::kTemplates, 4);
constexpr auto kOldLaneReferenceLists = WithEntrySize(doc_info::kLaneReferenceLists, 10);
constexpr auto kOldDepartments = WithEntrySize(doc_info::kDepartments, 17);
constexpr auto kOldDepartmentTexts = TableAt(7, text_entry::kSize);
constexpr auto kMergedDepartmentTexts = TableAt(0xC0, text_entry::kSize);
constexpr auto kOldWindows = WithEntrySize(chart_record::kWindows, 58);

void TemplateTo20(const QorRecord& old, const QorRecord& entry) {
    using namespace template_entry;
    // The old kind number becomes a value in one of three option bytes: kind 5 sets kOptionA to 2.
    // A kind that the table lacks sets none.
    constexpr Field<std::int16_t> kOldKind{2};
    constexpr struct {
        int kind;
        ByteField option;
        std::uint8_t value;
    } kOptions[] = {{1, kItemKind, 1}, {4, kOptionA, 2}, {5, kOptionA, 2}, {6, kItemKind, 2},
                    {7, kOptionA, 1},  {8, kOptionB, 1}, {9, kItemKind, 4}};

    entry.Set(kSymbol, RecodeSymbol(old.Get(kSymbol)));
    entry.Set(kFont, -1);
    entry.Set(kFormat, -1);
    for (const auto& [kind, option, value] : kOptions) {
        if (kind == old.Get(kOldKind))
            entry.Set(option, value);
    }
    entry.SetBytes(kName, AsBytes("Set Symbol"));
}

void FormatTo20(const QorRecord& old, const QorRecord& format) {
    using namespace format_entry;
    // The old two-bit codes use 3 for no line, which has a code of its own in the new layout; 0 to
    // 2 stay the same.
    const auto lineCode = [&](Bits bits) { return old.Get(bits) == 3 ? kNoLine : old.Get(bits); };
    // The first byte and everything from the fill colour on are copied whole. Old bytes 1 and 2
    // are packed differently now, so they are taken apart field by field below.
    CopyFields(old, format, {{0, 0, 1}, {3, kFillColor.offset, kSize - kFillColor.offset}});
    format.Set(kBorderStyle, lineCode({1, 0, 1}));
    format.Set(Bits{1, 3, 6}, old.Get(Bits{1, 2, 5}));
    format.Set(kLineWidth, lineCode({1, 6, 7}));
    format.Set(Bits{3, 0, 3}, old.Get(Bits{2, 0, 3}));
    format.Set(kVerticalPlacement, 1);
    format.Set(kHorizontalPlacement, 1);
    format.Set(kArrowheadOption, old.Get(Bits{2, 4, 4}));
}

/// The lists come out empty: each process chart counts its references anew.
void UpgradeLaneReferenceLists(QorHeap& heap, const QorRecord& info) {
    bool isFirst = true;
    const auto convert = [&](const QorRecord& old, const QorRecord& list) {
        // Freed here because the new record does not take over the lanes' handle.
        heap.Free(old.Get(reference_list::kLanes.entries));
        CopyFields(old, list, {{6, 6, 4}});
        // Only the first list gets 0; the exchange clears the mark as it is read.
        list.Set(ByteField{10}, std::exchange(isFirst, false) ? 0 : 1);
    };
    RebuildTable(heap, info, kOldLaneReferenceLists, reference_list::kSize, convert);
}

/// The departments' text lists become one list of the document.
void UpgradeDepartments(QorHeap& heap, const QorRecord& info) {
    // Shared by all departments, so a text is kept once for the whole document. If one department
    // lists "A" and "B" and the next "B" and "C", the merged list is A, B, C and the second "B" is
    // freed.
    std::set<std::string> merged;
    const auto convert = [&](const QorRecord& old, const QorRecord& department) {
        // Bytes 7 to 12 held the department's own text table. It drops out, and the last four
        // bytes move down into its place.
        CopyFields(old, department, {{0, 0, 7}, {13, 7, 4}});
        for (const QorRecord entry : heap.Entries(old, kOldDepartmentTexts)) {
            if (merged.insert(GetEntryText(heap, entry)).second)
                CopyAll(entry, heap.Append(info, kMergedDepartmentTexts));
            else
                FreeEntryText(heap, entry);
        }
        // Frees the array alone: the texts of its entries were either handed to the merged list or
        // freed above.
        heap.Free(old.Get(kOldDepartmentTexts.entries));
    };
    RebuildTable(heap, info, kOldDepartments, department_entry::kSize, convert);
}

void SetDefaultStyles(QorDocEntry& document) {
    using namespace doc_info;
    const QorRecord info = document.GetInfo();
    const std::int16_t font = info.Get(kBaseStyle.font);
    const std::int16_t format = info.Get(kBaseStyle.format);
    for (const IndexField field : {kShapeStyle.font, kTextStyle.font, kLineTextStyle.font, kLabelStyle.font}) {
        info.Set(field, font);
        AddFontUses(document, font);
    }
    constexpr IndexField kPlain[] = {
        kShapeStyle.format, kGraphicFormat, kConnectorFormat, {0x36}, {0x38}, {0x3A}, {0x3C}};
    for (const IndexField field : kPlain) {
        // All these fields share the base format, and each counts as a use of its own.
        info.Set(field, format);
        AddFormatUses(document, format);
    }
    info.Set(IndexField{0x34}, -1);
    info.Set(kActiveSetup, -1);

    constexpr IndexField kBare[] = {kTextStyle.format, kLineTextStyle.format, kLabelStyle.format};
    // The three text styles share one format. The number of fields is passed along, and no
    // AddFormatUses follows for them.
    const std::int16_t bare = FindOrAddBareFormat(document, format, std::ssize(kBare));
    for (const IndexField field : kBare)
        info.Set(field, bare);
}

/// An activity view's split and scroll positions move into the block.
void AddViewBlock(QorHeap& heap, const QorRecord& old, const QorRecord& window) {
    using namespace window_record;
    constexpr LongField kOldViewZoom{6};
    constexpr std::pair<LengthField, LengthField> kMoved[] = {{kRowSplit, view_block::kLengthY},
                                                              {kScrollRightColumn, view_block::kValues[0]},
                                                              {kScrollBottomRow, view_block::kValues[1]},
                                                              {kScrollTopRow, view_block::kValues[2]}};
    const QorRecord view = heap.NewRecord(window, kViewBlock, view_block::kSize);
    // The zoom must come from the old record, because UpgradeWindowsTo20 leaves those four bytes
    // out of its copy.
    view.Set(view_block::kZoom, old.Get(kOldViewZoom));
    if (window.Get(kType) != kActivityViewType)
        return;
    for (const auto& [from, to] : kMoved) {
        view.Set(to, window.Get(from));
        // Cleared once moved, so that the window does not keep an activity view's positions in its
        // split and scroll fields.
        window.Set(from, 0);
    }
}

}  // namespace

void UpgradeDocumentTo20(QorDocEntry& document) {
    QorHeap& heap = document.heap;
    const QorRecord old = ReplaceRecord(heap, document.header, file_header::kInfo, kOldDocInfoSize, doc_info::kSize);
    const QorRecord info = document.GetInfo();
    // Together the two ranges cover all 112 old bytes. The gap from 0x20 to 0x3F holds new fields,
    // some of which SetDefaultStyles fills.
    CopyFields(old, info, {{0x00, 0x00, 0x20}, {0x20, 0x40, 0x50}});
    // NumberItem draws on both values and advances them for each lane item of the charts, so they
    // have to be set before a chart is upgraded.
    info.Set(doc_info::kIdentifierSeed, 1);
    info.Set(doc_info::kNextSerial, 1);

    RebuildTable(heap, info, kOldTemplates, kTemplateSize20, TemplateTo20);
    for (const QorRecord& font : heap.Records(info, doc_info::kFonts))
        font.Set(Bits{2, 4, 7}, 0);
    UpgradeSymbolsTo20(document);
    // Each table entry is a handle to a separate format record, hence a rebuild of one element per
    // entry.
    for (const QorRecord entry : heap.Entries(info, doc_info::kFormats))
        RebuildArray(heap, entry, kHandleEntry, 1, {kOldFormatSize, format_entry::kSize, FormatTo20});
    UpgradeLaneReferenceLists(heap, info);
    UpgradeDepartments(heap, info);
    // Looks for a format or adds one, so the formats must have their new size by now.
    SetDefaultStyles(document);
}

void UpgradeWindowsTo20(QorDocEntry& document, QorChartEntry& chart) {
    const auto convert = [&](const QorRecord& old, const QorRecord& window) {
        // Old bytes 6 to 9 are the zoom and close up here; AddViewBlock saves them for process
        // charts. The last eight old bytes are dropped.
        CopyFields(old, window, {{0, 0, 6}, {10, 6, 40}});
        window.Set(Bits{0, 3, 7}, 0);
        if (chart.GetKind() == ChartKind::Process)
            AddViewBlock(document.heap, old, window);
    };
    RebuildTable(document.heap, chart.record, kOldWindows, window_record::kSize, convert);
}

}  // namespace ledgrove::qor
