// The update of a document from its database: the query, the search for objects by key, and the setting of values.
#include "core/data/database/db_update.h"

#include <algorithm>
#include <unordered_map>

#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/transactions.h"
#include "core/ports/user_port.h"
#include "platform/base/io/bytes.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// A driver writes numbers with a decimal point, whatever the locale in which the field will read them.
std::string GetTextForField(const CDbColumn& column, const std::string& text, const FieldTemplate& field) {
    // With a decimal comma, "1.50" becomes "1,50" for a number field, while a text field gets
    // "1.50" as it stands.
    const bool isNumber = column.family == FieldFamily::Number && field.GetFamily() != FieldFamily::Text;
    return isNumber ? ReplaceChar(text, '.', CurrentFieldSettings().locale.decimalSeparator) : text;
}

/// The objects of a chart under what their key fields show.
class ObjectKeyIndex {
public:
    // Keeps only a span of the columns, so these must outlive the index. An object whose key field
    // has no value gets no key and is never found; objects with equal keys share one entry.
    ObjectKeyIndex(const CChart& chart, std::span<const MappedColumn> columns) : m_columns{columns} {
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
            const auto key = MakeKey([&](std::size_t, const FieldTemplate& field) {
                return CFieldAccess::GetValueText(object, field.id).value_or("");
            });
            if (key)
                m_objects[*key].emplace_back(&object);
        }
    }

    /// In the chart's order.
    std::span<const CObjectRef> FindObjectsByKey(const DbRow& row) const {
        // Goes through the same MakeKey as the objects, so that both sides yield comparable bytes.
        // The row must have been fetched for these same columns, as row[index] is taken to belong
        // to m_columns[index].
        const auto key = MakeKey([&](std::size_t index, const FieldTemplate& field) {
            return GetTextForField(m_columns[index].column, row[index], field);
        });
        const auto found = key ? m_objects.find(*key) : m_objects.end();
        // The span points into the map and holds only as long as the index does.
        return found == m_objects.end() ? std::span<const CObjectRef>{} : found->second;
    }

private:
    /// Two keys are the same exactly when their values are equal. A missing text, or one that is no value, makes none;
    /// so does a key column whose field is of another family than the column, as values of two families never equal.
    template <typename GetText>
    std::optional<std::string> MakeKey(GetText getText) const {
        ByteWriter key;
        for (std::size_t index = 0; index < m_columns.size(); ++index) {
            if (!m_columns[index].isKey)
                continue;
            if (m_columns[index].fields.empty() ||
                m_columns[index].fields.front().GetFamily() != m_columns[index].column.family)
                return std::nullopt;
            // When several fields are mapped to a key column, only the first one identifies the
            // object.
            const FieldTemplate& field = m_columns[index].fields.front();
            const std::string text = getText(index, field);
            FieldValue value;
            if (text.empty() || !value.ParseText(GetFirstType(field.GetFamily()), text))
                return std::nullopt;
            // Case does not count in a text key: "Bolt" and "BOLT" are the same. Numbers are
            // compared by their bytes, so minus zero, which equals zero but has other bytes, is
            // written as 0.
            if (field.GetFamily() == FieldFamily::Text)
                key.WriteString(ToLower(value.text));
            else
                key.Write<double>(value.baseValue == 0 ? 0 : value.baseValue);
        }
        return std::string{AsText(key.GetBytes())};
    }

    std::span<const MappedColumn> m_columns;
    std::unordered_map<std::string, CObjectArray> m_objects;
};

/// Shows, if it is wanted, how many of a chart's objects have been updated.
class Gauge : NonCopyable {
public:
    // A count of 0 also stands for a gauge that is not wanted, and it keeps Show from dividing by
    // zero in an empty chart.
    Gauge(bool wanted, int objectCount) : m_objectCount{wanted ? objectCount : 0} { Show(0); }
    ~Gauge() {
        if (m_objectCount > 0)
            Port<UserPort>::Get().HideGauge();
    }

    // An object that several rows match is counted each time, so the count is capped: 30 of 40
    // gives 75, and 50 of 40 gives 100.
    void Show(std::int64_t done) const {
        if (m_objectCount > 0)
            Port<UserPort>::Get().ShowGauge(static_cast<int>(std::min(done, m_objectCount) * 100 / m_objectCount));
    }

private:
    std::int64_t m_objectCount;
};

/// True when a value was set.
bool ApplyColumnValues(CFieldAccess& access, CDiagramObject& object, std::span<const MappedColumn> columns,
                       const DbRow& row) {
    bool changed = false;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        // The key has just matched, so its fields are left as they are.
        if (columns[index].isKey)
            continue;
        // The |= still calls SetValue for the remaining fields after one has changed. A NULL
        // arrives as an empty text and is passed on like any other.
        for (const FieldTemplate& field : columns[index].fields)
            changed |= access.SetValue(object, field.id, GetTextForField(columns[index].column, row[index], field));
    }
    return changed;
}

bool MappingMentionsColumn(const CDbSettings& settings, const std::string& qualifiedName) {
    // Looks only for the name behind a bar, so "Parts.Cost" is also found in an entry for
    // "Parts.CostCode". GetFieldsForColumn compares whole entries and gives a column found only
    // that way no fields.
    const std::string mention = '|' + qualifiedName;
    return std::ranges::any_of(settings.mapping,
                               [&](const std::string& entry) { return entry.find(mention) != std::string::npos; });
}

struct QueryResult {
    std::vector<MappedColumn> columns;
    std::vector<DbRow> rows;
};

/// The connection is closed again before anything in the document changes.
std::optional<QueryResult> RunQuery(const CDbSettings& settings, CDbLink& link, const FieldTemplateTable& table,
                                    HWND promptParent) {
    // The string that an earlier connection completed comes first; the data source name serves
    // only until there is one.
    const auto connection =
        link.connectionString.empty() ? MakeDataSourceConnection(settings.dataSourceName) : link.connectionString;
    // ODBC is loaded only when there is both something to connect to and a statement to run.
    const auto api = connection && !settings.statement.empty() ? LoadOdbc() : nullptr;
    if (!api)
        return std::nullopt;
    DbQuery query{*api};
    const auto completed = query.Connect(*connection, promptParent);
    if (!completed)
        return std::nullopt;
    // Kept even if the statement fails afterwards, so the next attempt starts from the completed
    // string.
    link.connectionString = *completed;
    // A statement without result columns, such as an UPDATE, has already been executed here and
    // still ends as a failure.
    const auto described = query.Execute(settings.statement) ? query.DescribeColumns() : std::vector<CDbColumn>{};
    if (described.empty())
        return std::nullopt;

    auto mapped = SelectMappedColumns(described, table, settings, link);
    // Only the mapped columns are fetched, and in their order, so that entry i of each row belongs
    // to mapped[i].
    std::vector<CDbColumn> columns(mapped.size());
    std::ranges::transform(mapped, columns.begin(), &MappedColumn::column);
    auto rows = query.FetchRows(columns);
    return rows ? std::optional{QueryResult{std::move(mapped), std::move(*rows)}} : std::nullopt;
}

}  // namespace

// GetFieldsForColumn compares this text as a whole, so a field whose description has changed no
// longer matches its old entry.
std::string MakeMappingEntry(const FieldTemplate& field, std::string_view qualifiedColumnName) {
    return GetFieldDescription(field).append("|").append(qualifiedColumnName);
}

std::vector<FieldTemplate> GetFieldsForColumn(const FieldTemplateTable& table, const CDbSettings& settings,
                                              std::string_view qualifiedName) {
    std::vector<FieldTemplate> fields;
    // The two lists may differ in length: with five fields and three entries, the last two fields
    // are not mapped.
    for (std::size_t i = 0; i < std::min(table.templates.size(), settings.mapping.size()); ++i) {
        if (settings.mapping[i] == MakeMappingEntry(table.templates[i], qualifiedName))
            fields.push_back(table.templates[i]);
    }
    return fields;
}

std::vector<MappedColumn> SelectMappedColumns(std::span<const CDbColumn> columns, const FieldTemplateTable& table,
                                              const CDbSettings& settings, const CDbLink& link) {
    std::vector<MappedColumn> mapped;
    for (const CDbColumn& column : columns) {
        const std::string name = GetQualifiedColumnName(column);
        // A key column counts only when the mapping mentions it too, since its values are compared
        // with those of a field.
        const bool isKey = std::ranges::find(link.keyColumns, name) != link.keyColumns.end();
        if (MappingMentionsColumn(settings, name))
            mapped.push_back({column, GetFieldsForColumn(table, settings, name), isKey});
    }
    return mapped;
}

bool UpdateObjectsByKey(CChart& chart, std::span<const MappedColumn> columns, std::span<const DbRow> rows,
                        bool showProgress) {
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    // Built before any value changes and not refreshed, so every row finds objects under the keys
    // they had at the start.
    const ObjectKeyIndex index{chart, columns};
    // Finding nothing to update counts as success. Returning before the transaction begins leaves
    // no undo step for it.
    if (std::ranges::all_of(rows, [&](const DbRow& row) { return index.FindObjectsByKey(row).empty(); }))
        return true;
    CChartTransaction edit{chart, IDS_UNDO_FIELD_VALUE};
    if (!edit.Begin())
        return false;
    const Gauge gauge{showProgress, chart.GetObjectCount()};
    CFieldAccess access{chart};
    std::int64_t done = 0;
    // Rows are applied in order, so when two have the same key, the values of the later one stand.
    // An object that is no longer in this chart is passed over, and only one in which a value was
    // set adds to the count.
    for (const DbRow& row : rows) {
        for (const CObjectRef& object : index.FindObjectsByKey(row))
            done += object->GetChart() == &chart && ApplyColumnValues(access, *object, columns, row);
        gauge.Show(done);
    }
    edit.End();
    return true;
}

bool CGrovDoc::UpdateDataFromDatabase(bool quiet) {
    const auto& settings = GetDbSettings();
    // A reference, because RunQuery stores the completed connection string through it.
    auto& link = GetDbLink();
    if (!settings || settings->kind != DbKind::Odbc || !link || !link->enabled || !GetCurrentChart())
        return false;
    // Without a connection string the driver might have to ask the user.
    if (quiet && link->connectionString.empty())
        return false;
    // The rows are complete before any object is touched, so a failed query leaves the chart
    // unchanged. A quiet update passes no window, which keeps the driver from asking, and shows no
    // gauge.
    const auto result =
        RunQuery(*settings, *link, GetFieldTemplates(), quiet ? nullptr : Port<ViewPort>::Get().GetMainWindow());
    return result && UpdateObjectsByKey(*GetCurrentChart(), result->columns, result->rows, !quiet);
}

}  // namespace ledgrove
