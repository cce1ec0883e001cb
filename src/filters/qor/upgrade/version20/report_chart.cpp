// A report chart's records, from the versions before 20, which kept results in flat lists named by pairs of texts.
#include "filters/qor/file/report_records.h"
#include "filters/qor/upgrade/run_relayout.h"
#include "filters/qor/upgrade/steps.h"
#include "filters/qor/upgrade/version20/shared.h"

namespace ledgrove::qor {
namespace {

// Converts a report chart by replacing its info block and then letting `ReportUpgrade` rebuild the
// scenarios, snapshots and elements below it. Old results were flat lists, with a pair of row and
// column names for each value; they become matrices whose rows and columns are looked up by
// position. `kMatrices` describes the two kinds of matrix, so the same code serves both. Scenarios
// come first because they need the old pairs, which are freed right after them. Column names are
// appended to the info block as they turn up, so indices stored earlier stay valid.
constexpr std::size_t kOldReportInfoSize = 102;
constexpr std::size_t kNewReportInfoSize = 358;
constexpr HandleField kReportPageSetup{0};
constexpr auto kOldScenarios = WithEntrySize(report_info::kScenarios, 78);
constexpr auto kOldRuns = WithEntrySize(scenario_entry::kRuns, 43);
constexpr auto kOldElements = WithEntrySize(report_section::kElements, 59);
constexpr auto kOldSnapshots = TableAt(0x148, 21);
constexpr WordField kNameIndex{0};

namespace name_pair {
constexpr std::size_t kSize = 8;
constexpr HandleField kRowName{0};
constexpr HandleField kColumnName{4};
}  // namespace name_pair

/// Each run has a matrix of values for its members and one for its groups.
struct MatrixLayout {
    // These lists are read through the old info block, as `FillReportInfo` does not copy them to
    // the new one.
    Table<> oldPairs;     ///< in the old info block
    Table<> rowNames;     ///< in the info block
    Table<> columnNames;  ///< in the info block
    Table<> rows;         ///< in a scenario: indices into the row names
    Table<> columns;      ///< in a scenario: indices into the pairs before, into the column names after
    HandleField oldValues;
    HandleField matrix;
    // How an element of the report refers to the matrix.
    int elementKind;
    // Replaces the element's code when that is 0; another code is kept.
    int elementCode;
    Flag elementShowsAllRows;
    Table<> elementRows;
};
constexpr MatrixLayout kMatrices[] = {
    {TableAt(0x32, name_pair::kSize),
     TableAt(0x8C, kHandleSize),
     TableAt(0xAA, kHandleSize),
     scenario_entry::kMembers,
     TableAt(0x24, 2),
     {35},
     scenario_run::kMemberMatrix,
     5,
     5,
     {0x35, 4},
     TableAt(0x29, 2)},
    {TableAt(0x38, name_pair::kSize),
     TableAt(0x92, kHandleSize),
     TableAt(0xB0, kHandleSize),
     scenario_entry::kGroups,
     TableAt(0x2A, 2),
     {39},
     scenario_run::kGroupMatrix,
     6,
     4,
     {0x35, 3},
     TableAt(0x23, 2)},
};

/// Where an old value goes.
struct MatrixCell {
    // Empty when the scenario has no such row, in which case `BuildMatrix` drops the value.
    std::optional<int> row;
    int column = 0;
};

void QorResetTenSlots(const QorRecord& info) {
    // The ten slots of 12 bytes cover 0x0A to 0x81. The first 8 bytes of each are filled, and the
    // last 4 are left as they are.
    for (const QorRecord slot : QorArray{info.From(0x0A), 10, 12})
        slot.Slice(0, 8).Fill(0xFF);
}

void FillReportInfo(const QorRecord& old, const QorRecord& info) {
    // The old bytes from 0x0A move to 0x82, directly behind the ten slots, which take their former
    // place.
    CopyFields(old, info, {{0x00, 0x00, 0x0A}, {0x0A, 0x82, 0x28}, {0x44, 0x148, 0x0A}, {0x56, 0x152, 0x10}});
    QorResetTenSlots(info);
    const QorRecord section = GetReportSections(info)[0];
    // The list of elements moves from the info block into its first section, where `Run` later
    // finds it.
    CopyFields(old, section, {{0x4E, 0, 8}, {0x3E, kOldElements.count.offset, 6}});
    section.Set(report_section::kFilled, false);
}

void ResultTo20(const QorRecord& old, const QorRecord& result) {
    constexpr std::size_t kValue = 44;
    CopyStart(old, result, kValue);
    ConvertExtended(old, kValue, result, kValue);
}

/// An id, then extended values to the end of the old record.
void ValuesTo20(const QorRecord& old, const QorRecord& values) {
    constexpr std::size_t kIdSize = 4;
    constexpr std::size_t kExtendedSize = 10;
    CopyStart(old, values, kIdSize);
    // Reads advance by 10 bytes and writes by 8. A 34-byte record is read at 4, 14 and 24 and
    // written at 4, 12 and 20, ending at 28. A 24-byte one holds two values and ends at 20.
    for (std::size_t from = kIdSize, to = kIdSize; from < old.GetSize(); from += kExtendedSize, to += sizeof(double))
        ConvertExtended(old, from, values, to);
}

void SnapshotTo20(const QorRecord& old, const QorRecord& snapshot) {
    // The number shrinks from 10 bytes to 8, so the 7 bytes behind it move from 0x0E to 0x0C, and
    // the record goes from 21 bytes to 19.
    CopyFields(old, snapshot, {{0, 0, 4}, {0x0E, 0x0C, 7}});
    ConvertExtended(old, 4, snapshot, 4);
    snapshot.Set(Flag{0x0C, 0}, false);
}

class ReportUpgrade {
public:
    // The chains are read from the new info block here, so `FillReportInfo` must have run before.
    ReportUpgrade(QorChartEntry& chart, QorRecord oldInfo)
        : m_heap{chart.heap},
          m_oldInfo{std::move(oldInfo)},
          m_info{chart.GetInfo()},
          m_scenarioChain{m_info.Get(report_info::kScenarioChain)},
          m_elementChain{m_info.Get(report_info::kElementChain)} {}

    void Run() {
        RebuildTable(m_heap, m_info, kOldScenarios, scenario_entry::kSize,
                     std::bind_front(&ReportUpgrade::ConvertScenario, this), m_scenarioChain);
        // Has to wait until the last scenario is converted, because `QorResolveNamePairs` reads
        // the texts of the pairs.
        FreeNamePairs();
        RebuildTable(m_heap, m_info, kOldSnapshots, 19, SnapshotTo20);
        RebuildTable(m_heap, GetReportSections(m_info)[0], kOldElements, report_element::kSize20,
                     std::bind_front(&ReportUpgrade::ConvertElement, this));
    }

private:
    // Compares the texts and not the handles, since equal names can be stored more than once. The
    // answer is the index of the first match.
    std::optional<int> FindName(Table<> list, QorHandle name) const {
        const std::string text = m_heap.Text(name);
        const QorArray names = m_heap.Entries(m_info, list);
        for (int index = 0; names.Has(index); ++index) {
            if (m_heap.Text(names[index].Get(kHandleEntry)) == text)
                return index;
        }
        return std::nullopt;
    }

    int QorFindOrAddName(Table<> list, QorHandle name) {
        if (const std::optional<int> index = FindName(list, name))
            return *index;
        // The list gets a copy of its own, because the caller's name is freed later or stays with
        // its element.
        const QorHandle copy = m_heap.StoreText(m_heap.Text(name), m_elementChain);
        m_heap.Append(m_info, list, m_elementChain).Set(kHandleEntry, copy);
        return m_info.Get(list.count) - 1;
    }

    // Turns an index into the report's names into a position in the scenario's own list. If the
    // scenario lists names 4 and 7, name 7 gives 1. Without a name the answer is empty.
    std::optional<int> FindIndex(const QorRecord& scenario, Table<> list, std::optional<int> name) const {
        const QorArray indices = m_heap.Entries(scenario, list);
        for (int position = 0; name && indices.Has(position); ++position) {
            if (indices[position].Get(kNameIndex) == *name)
                return position;
        }
        return std::nullopt;
    }

    /// Turns the scenario's list of pairs into its list of columns, and answers each pair's cell.
    std::vector<MatrixCell> QorResolveNamePairs(const QorRecord& scenario, const MatrixLayout& layout) {
        const QorArray pairs = m_heap.Entries(m_oldInfo, layout.oldPairs);
        // The same field holds pair indices before and column indices after. The old list is
        // therefore cloned, freed and reset to empty before the first append.
        const QorArray used = m_heap.Entries(scenario, layout.columns).Clone();
        m_heap.Free(scenario.Get(layout.columns.entries));
        scenario.Set(layout.columns.entries, QorHandle::Null);
        scenario.Set(layout.columns.count, 0);

        std::vector<MatrixCell> cells;
        for (const QorRecord index : used) {
            const QorRecord pair = pairs[index.Get(kNameIndex)];
            const int name = QorFindOrAddName(layout.columnNames, pair.Get(name_pair::kColumnName));
            const int columnCount = scenario.Get(layout.columns.count);
            // A column not yet listed gets the position just past the end, which is where the
            // append then puts it.
            const int column = FindIndex(scenario, layout.columns, name).value_or(columnCount);
            if (column == columnCount)
                m_heap.Append(scenario, layout.columns, m_scenarioChain)
                    .Set(kNameIndex, static_cast<std::uint16_t>(name));
            cells.push_back(
                {FindIndex(scenario, layout.rows, FindName(layout.rowNames, pair.Get(name_pair::kRowName))), column});
        }
        return cells;
    }

    // Allocates a list of row handles with a block of doubles for each row, then spreads the flat
    // values over them. The values are doubles already and are copied byte for byte.
    void BuildMatrix(const ScenarioRun& run, QorHandle oldValues, const MatrixLayout& layout,
                     const std::vector<MatrixCell>& cells) {
        const std::size_t rowCount = run.scenario.Get(layout.rows.count);
        const std::size_t rowSize = run.scenario.Get(layout.columns.count) * sizeof(double);
        const QorArray rows{m_heap.NewRecord(run.run, layout.matrix, rowCount * kHandleSize, m_scenarioChain), rowCount,
                            kHandleSize};
        for (const QorRecord row : rows)
            m_heap.NewRecord(row, kHandleEntry, rowSize, m_scenarioChain);

        const QorArray values = m_heap.Array(oldValues, std::ssize(cells), sizeof(double));
        for (int index = 0; values.Has(index); ++index) {
            // `cells` and `values` run in parallel. A value for row 1 and column 2 goes to byte 16
            // of the second row's block. If two pairs name the same cell, the later value stays.
            if (const auto& [row, column] = cells[index]; row)
                m_heap.At(rows[*row].Get(kHandleEntry)).SetBytes(column * sizeof(double), values[index].GetBytes());
        }
        m_heap.Free(oldValues);
    }

    void ConvertScenario(const QorRecord& old, const QorRecord& scenario) {
        CopyStart(old, scenario, 0x30);
        // The three numbers lie 10 bytes apart in the old record and 8 in the new one.
        ConvertExtended(old, 0x30, scenario, 0x30);
        ConvertExtended(old, 0x3A, scenario, 0x38);
        ConvertExtended(old, 0x44, scenario, 0x40);
        // Done once per scenario and before its runs: the call consumes the old list, and
        // `BuildMatrix` needs the final number of columns.
        const std::vector<MatrixCell> cells[] = {QorResolveNamePairs(scenario, kMatrices[0]),
                                                 QorResolveNamePairs(scenario, kMatrices[1])};

        const auto convertRun = [&](const QorRecord& oldRun, const QorRecord& record) {
            const ScenarioRun run{m_heap, m_scenarioChain, scenario, record};
            // This must precede `GetItemLists`, which works on the new record. The two handles of
            // old values, at 35 and 39, are left out and read from `oldRun` below.
            CopyFields(oldRun, record, {{0, 0, 4}, {14, 12, 21}});
            ConvertExtended(oldRun, 4, record, 4);
            for (const QorRecord list : run.GetItemLists()) {
                for (const QorRecord item : CountedArray(m_heap, list.Get(kHandleEntry), scenario_item::kSize20))
                    RebuildResults(run, item, {54, scenario_item::kResults20.entrySize, ResultTo20});
            }
            RebuildTotals(run, {24, 24, ValuesTo20}, {34, 28, ValuesTo20});
            for (std::size_t i = 0; i < std::size(kMatrices); ++i)
                BuildMatrix(run, oldRun.Get(kMatrices[i].oldValues), kMatrices[i], cells[i]);
        };
        RebuildTable(m_heap, scenario, kOldRuns, scenario_run::kSize, convertRun, m_scenarioChain);
    }

    void FreeNamePairs() {
        for (const MatrixLayout& layout : kMatrices) {
            for (const QorRecord pair : m_heap.Entries(m_oldInfo, layout.oldPairs)) {
                m_heap.Free(pair.Get(name_pair::kRowName));
                m_heap.Free(pair.Get(name_pair::kColumnName));
            }
            m_heap.Free(m_oldInfo.Get(layout.oldPairs.entries));
        }
    }

    /// The element named a pair; now it names the column, and lists the row.
    void SplitElementPair(const QorRecord& element, const MatrixLayout& layout) {
        constexpr Bits kCode{2, 0, 4};
        constexpr HandleField kFirstName{6};
        constexpr HandleField kSecondName{10};
        // Called for its effect, so that the name the element will keep is present among the
        // columns.
        QorFindOrAddName(layout.columnNames, element.Get(kSecondName));
        const std::optional<int> row = FindName(layout.rowNames, element.Get(kFirstName));
        // A row is listed if it is known and the report has more than one row name. Otherwise the
        // element's code, flag and row list stay as they were.
        if (row && m_info.Get(layout.rowNames.count) > 1) {
            if (element.Get(kCode) == 0)
                element.Set(kCode, layout.elementCode);
            element.Set(layout.elementShowsAllRows, false);
            element.Set(layout.elementRows.count, 1);
            m_heap.NewRecord(element, layout.elementRows.entries, layout.elementRows.entrySize, m_elementChain)
                .Set(kNameIndex, static_cast<std::uint16_t>(*row));
        }
        // The row's name is now expressed by its index, so its text is freed and the column's
        // handle takes the first place.
        m_heap.Free(element.Get(kFirstName));
        element.Set(kFirstName, element.Get(kSecondName));
    }

    void ConvertElement(const QorRecord& old, const QorRecord& element) {
        CopyAll(old, element);
        for (const MatrixLayout& layout : kMatrices) {
            if (element.Get(report_element::kKind20) == layout.elementKind)
                SplitElementPair(element, layout);
        }
        // The old element had 59 bytes, so 0x3B is the first byte that `CopyAll` did not fill.
        element.Slice(0x3B, 10).Fill(0xFF);
        element.Slice(0x4B, 8).Fill(0xFF);
        element.Set(WordField{0x53}, 0x7FFF);
        element.Set(Flag{0x36, 2}, true);

        constexpr WordField kFirstNewGraphField{0x28};
        const auto convertGraph = [&](const QorRecord& oldGraph, const QorRecord& graph) {
            CopyAll(oldGraph, graph);
            graph.Set(kFirstNewGraphField, 1);
        };
        // The offset of the first new field, 0x28, is also the size of an old graph.
        RebuildArray(m_heap, element, report_element::kGraph, 1,
                     {kFirstNewGraphField.offset, 54, convertGraph, m_elementChain});
    }

    QorHeap& m_heap;
    QorRecord m_oldInfo;
    QorRecord m_info;
    Chain m_scenarioChain;
    Chain m_elementChain;
};

}  // namespace

void UpgradeReportChartTo20(QorDocEntry&, QorChartEntry& chart) {
    const QorRecord old =
        ReplaceRecord(chart.heap, chart.record, chart_record::kInfo, kOldReportInfoSize, kNewReportInfoSize);
    // The fill comes first, since the page setup's handle and the chains of `ReportUpgrade` are
    // taken from the new info block.
    FillReportInfo(old, chart.GetInfo());
    UpgradePageSetup(chart.heap, chart.GetInfo(), kReportPageSetup);
    ReportUpgrade{chart, old}.Run();
}

}  // namespace ledgrove::qor
