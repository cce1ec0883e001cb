// A setup chart's records, from the versions before 20. Only the sibling application knows what most of them mean.
#include "filters/qor/file/activity_fields.h"
#include "filters/qor/upgrade/formats.h"
#include "filters/qor/upgrade/steps.h"
#include "filters/qor/upgrade/version20/item.h"
#include "filters/qor/upgrade/version20/shared.h"

namespace ledgrove::qor {
namespace {

// Moves a setup chart's info block and its nested tables to their new layouts, mostly by offset.
// `UpgradeSetupChartTo20` copies the info block first, as the tables are then found through the
// new one. Values are rebuilt directly, while resources and generators keep their entries and have
// the table inside each rebuilt.
constexpr std::size_t kOldSetupInfoSize = 120;
constexpr std::size_t kNewSetupInfoSize = 142;
constexpr IndexField kOldSetupFont{0x0F};
constexpr HandleField kSetupPageSetup{0x0B};
constexpr std::size_t kSetupTimes[] = {0x11, 0x1B, 0x25};

constexpr auto kOldSetupValues = TableAt(0x2F, 11);
constexpr auto kSetupResources = TableAt(0x3A, 25);
constexpr auto kSetupGenerators = TableAt(0x40, 19);
constexpr auto kSetupOptions = TableAt(0x46, 19);

void FillSetupInfo(const QorRecord& old, const QorRecord& info) {
    // The old font index at 0x0F falls between the copied ranges. The new block does not take it
    // over, so the caller releases the font.
    CopyFields(old, info, {{0x00, 0x00, 0x0F}, {0x2F, 0x2F, 0x29}, {0x58, 0x6A, 0x20}});
    // The offsets stay the same although a double takes 8 bytes instead of 10. The byte at 0x2D,
    // set next, lies just behind the third double.
    for (const std::size_t offset : kSetupTimes)
        ConvertExtended(old, offset, info, offset);
    info.Set(ByteField{0x2D}, 0x0F);
    info.Set(Bits{0x35, 6, 7}, 3);
}

void SetupValueTo20(const QorRecord& old, const QorRecord& value) {
    ConvertExtended(old, 0, value, 0);
    // The five low bits follow the shortened number from byte 10 to byte 8.
    value.Set(Bits{8, 0, 4}, old.Get(Bits{10, 0, 4}));
}

void ResourceItemTo20(const QorRecord& old, const QorRecord& item) {
    // The flag byte moves from the front of the item to behind its 8 bytes of data.
    CopyFields(old, item, {{1, 0, 8}});
    item.Set(Flag{8, 0}, old.Get(Flag{0, 0}));
}

void GeneratorItemTo20(QorHeap& heap, const QorRecord& old, const QorRecord& item) {
    CopyFields(old, item, {{0, 0, 2}, {0x16, 0x12, 6}, {0x1C, 0x1E, 0x12}});
    item.Set(Flag{1, 6}, true);
    ConvertExtended(old, 0x02, item, 0x02);
    ConvertExtended(old, 0x0C, item, 0x0A);
    item.Set(HandleField{0x18}, heap.StoreText(kStartName));
    // The list's handle came with the last copied range, from 0x1C to 0x1E, so the entries can be
    // reached only after the copy.
    for (const QorRecord entry : heap.Entries(item, TableAt(0x1E, activity_list_entry::kSize))) {
        if (entry.Get(Flag{0, 0}))
            entry.Set(activity_list_entry::kFlags, 0);
        else
            entry.Set(ByteField{0}, 2);
    }
}

}  // namespace

void UpgradeSetupChartTo20(QorDocEntry& document, QorChartEntry& chart) {
    QorHeap& heap = chart.heap;
    const QorRecord old = ReplaceRecord(heap, chart.record, chart_record::kInfo, kOldSetupInfoSize, kNewSetupInfoSize);
    const QorRecord info = chart.GetInfo();
    FillSetupInfo(old, info);
    UpgradePageSetup(heap, info, kSetupPageSetup);
    ReleaseFont(document, old.Get(kOldSetupFont));

    RebuildTable(heap, info, kOldSetupValues, 9, SetupValueTo20);
    for (const QorRecord resource : heap.Entries(info, kSetupResources))
        RebuildTable(heap, resource, TableAt(5, 9), 35, ResourceItemTo20);
    for (const QorRecord generator : heap.Entries(info, kSetupGenerators))
        RebuildTable(heap, generator, TableAt(5, 46), 48, std::bind_front(GeneratorItemTo20, std::ref(heap)));
    // The flag is read before the bits that contain it are overwritten: a set flag gives 0, a
    // clear one gives 2.
    for (const QorRecord option : heap.Entries(info, kSetupOptions))
        option.Set(Bits{0, 2, 7}, option.Get(Flag{0, 2}) ? 0 : 2);
}

}  // namespace ledgrove::qor
