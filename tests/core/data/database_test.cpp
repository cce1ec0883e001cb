// Updates charts from a real SQLite database, through the ODBC driver manager.
#include <gmock/gmock.h>

#include "core/data/database/db_update.h"
#include "data_fixture.h"
#include "platform/base/text/strings.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

// Runs data updates against a SQLite table reached through ODBC. The fixture creates four fields,
// a table with four rows and a mapping from fields to columns, and each test then picks key
// columns and adds shapes. An update compares the key fields of a shape with the rows and copies
// the mapped columns of a matching row into it. Connection string, keys and mapping belong to the
// document, so tests change them there between updates.
class DatabaseLink : public test::DataFixture {
protected:
    void SetUp() override {
        const std::string file = test::TempPath("parts.db");
        // The link comes first because Run connects with its connection string.
        Doc().GetDbLink() = CDbLink{"Driver=SQLite3;Database=" + GetDriversPath(file), {"Parts.Name"}, true};
        Run("CREATE TABLE Parts (Name VARCHAR(20), Number INTEGER, Cost REAL, Due DATE)");
        // The rows cover the edge cases: NUT has a key but no cost or date, and the last row has a
        // cost of 99 but no key at all.
        Run("INSERT INTO Parts VALUES ('bolt', 1, 1.5, '2001-02-03'), ('NUT', 2, NULL, NULL), ('gear', 3, 9, NULL),"
            "(NULL, NULL, 99, NULL)");

        CDbSettings settings{DbKind::Odbc, "SELECT * FROM Parts"};
        // The size of the mapping grows with each entry and serves as the index of the next
        // template, so the columns must stand in the order in which the fields were added.
        for (const char* column : {"Parts.Name", "Parts.Number", "Parts.Cost", "Parts.Due"})
            settings.mapping.push_back(MakeMappingEntry(*Fields().GetTemplateInfo(settings.mapping.size()), column));
        Doc().GetDbSettings() = settings;
    }

    /// Under Wine the driver is a Unix library.
    static std::string GetDriversPath(const std::string& path) {
        // The export exists only under Wine; elsewhere the lookup gives null and the path is used
        // unchanged.
        const auto toUnix =
            FindExport<char* __cdecl(const wchar_t*)>(GetModuleHandleA("kernel32"), "wine_get_unix_file_name");
        return toUnix ? toUnix(ToWide(path).c_str()) : path;
    }

    void Run(std::string statement) {
        const auto api = LoadOdbc();
        // ASSERT_TRUE returns from the function it stands in, so Run has to be void.
        ASSERT_TRUE(api);
        DbQuery query{*api};
        ASSERT_TRUE(query.Connect(Doc().GetDbLink()->connectionString, nullptr))
            << "the SQLite3 ODBC driver is missing";
        ASSERT_TRUE(query.Execute(std::move(statement)));
    }

    // Member initializers run before SetUp and in this order, which gives the fields the template
    // indexes 0 to 3.
    const FieldId name = AddField("Name", FieldType::Text);
    const FieldId number = AddField("Number", FieldType::NumberTwoDecimals);
    const FieldId cost = AddField("Cost", FieldType::Currency);
    const FieldId due = AddField("Due", FieldType::DateShort);
};

TEST_F(DatabaseLink, RowsReachTheObjectsWithTheirKeyInOneUndoStep) {
    const CShape& bolt = AddShapeWith(name, "Bolt");
    const CShape& otherBolt = AddShapeWith(name, "bolt");
    CShape& nut = AddShapeWith(name, "nut");
    const CShape& nameless = AddShape();
    // The row for NUT has a NULL cost, so the update must remove this value rather than keep it.
    Fields().SetValue(nut, cost, "7");
    const auto shown = [&](const CShape& shape) { return Shown(shape, cost) + ' ' + Shown(shape, due); };

    ASSERT_TRUE(Doc().UpdateDataFromDatabase(true));
    // Text keys match without regard to case: "Bolt" and "bolt" both take the row of 'bolt', and
    // "nut" takes that of 'NUT'.
    EXPECT_EQ(shown(bolt), "$1.50 2/3/2001");
    EXPECT_EQ(shown(otherBolt), "$1.50 2/3/2001");
    EXPECT_EQ(shown(nut), "none none");
    EXPECT_EQ(Shown(nut, number), "2.00");
    EXPECT_FALSE(nameless.HasFieldValues());
    Undo();
    EXPECT_EQ(shown(bolt) + ' ' + shown(nut), "none none $7.00 none");

    EXPECT_TRUE(Doc().UpdateDataFromDatabase(false)) << "the kept connection string must work again";
    EXPECT_EQ(shown(bolt), "$1.50 2/3/2001");
}

TEST_F(DatabaseLink, AllKeysMustMatchAndNullMatchesNothing) {
    // A zero shows whether a NULL number is wrongly read as 0: the last row would then match and
    // bring its 99.
    const CShape& zero = AddShapeWith(number, "0");
    CShape& gear = AddShapeWith(number, "3");
    Doc().GetDbLink()->keyColumns = {"Parts.Number", "Parts.Name"};
    ASSERT_TRUE(Doc().UpdateDataFromDatabase(true));
    // The number 3 fits the gear row, but the shape has no name, so the second key fails.
    EXPECT_EQ(Shown(gear, cost), "none");

    Doc().GetDbLink()->keyColumns = {"Parts.Number"};
    ASSERT_TRUE(Doc().UpdateDataFromDatabase(true));
    EXPECT_EQ(Shown(gear, name), "gear");
    EXPECT_EQ(Shown(zero, cost), "none");

    // Column names are compared with case, so this key restricts nothing and both shapes end with
    // the cost of the last row.
    Doc().GetDbLink()->keyColumns = {"parts.number"};
    ASSERT_TRUE(Doc().UpdateDataFromDatabase(true));
    EXPECT_EQ(Shown(zero, cost) + Shown(gear, cost), "$99.00$99.00");
}

TEST_F(DatabaseLink, AFailureIsReportedAndChangesNothing) {
    // This shape matches the first row, so any update that got through would show up in its cost.
    const CShape& bolt = AddShapeWith(name, "bolt");
    const CDbSettings settings = *Doc().GetDbSettings();
    const CDbLink link = *Doc().GetDbLink();
    const std::function<void(CDbSettings&, CDbLink&)> faults[] = {
        [](auto&, auto& l) { l.connectionString = "Driver=NoSuchDriver"; },
        [](auto&, auto& l) { l.enabled = false; },
        [](auto& s, auto&) { s.kind = DbKind::None; },
        [](auto& s, auto&) { s.statement = ""; },
        [](auto& s, auto&) { s.statement = "SELECT * FROM Missing"; },
        [](auto& s, auto&) {
            // For Number 2 the difference is -9223372036854775808, whose absolute value does not
            // fit in 64 bits, so SQLite reports an error. Number 1 still works, so the bolt row
            // has already been read by then and must leave no trace.
            s.statement += " WHERE abs(-9223372036854775806 - Number) > 0";
        },  // Fails at the second row.
        [](auto& s, auto& l) { s.dataSourceName = "x;" + std::exchange(l.connectionString, {}); },
    };
    Doc().SetModifiedFlag(false);
    for (const auto& fault : faults) {
        // Fresh copies replace settings and link each time, so one fault does not carry over into
        // the next.
        fault(Doc().GetDbSettings().emplace(settings), Doc().GetDbLink().emplace(link));
        EXPECT_FALSE(Doc().UpdateDataFromDatabase(false)) << &fault - faults;
    }
    EXPECT_EQ(Shown(bolt, cost), "none");
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DatabaseLink, AKeyMatchesOnlyAFieldOfItsColumnsFamily) {
    const FieldId code = AddField("Code", FieldType::Text);
    const FieldId label = AddField("Label", FieldType::NumberTwoDecimals);
    auto& mapping = Doc().GetDbSettings()->mapping;
    // An empty column name unmaps Name and Number, leaving Code (index 4) and Label (index 5) as
    // the only fields on the two key columns.
    mapping[0] = MakeMappingEntry(*Fields().GetTemplateInfo(0), "");
    mapping[1] = MakeMappingEntry(*Fields().GetTemplateInfo(1), "");
    mapping.push_back(MakeMappingEntry(*Fields().GetTemplateInfo(4), "Parts.Number"));
    mapping.push_back(MakeMappingEntry(*Fields().GetTemplateInfo(5), "Parts.Name"));
    // Its name is the text '3', so Label with the number 3 would match if families were ignored,
    // just as Code with the text "3" would match the gear row.
    Run("INSERT INTO Parts VALUES ('3', 7, 5, NULL)");
    const CShape& byNumber = AddShapeWith(code, "3");
    const CShape& byName = AddShapeWith(label, "3");

    Doc().GetDbLink()->keyColumns = {"Parts.Number"};
    ASSERT_TRUE(Doc().UpdateDataFromDatabase(true));
    EXPECT_EQ(Shown(byNumber, cost), "none") << "a number column does not match a text field";
    Doc().GetDbLink()->keyColumns = {"Parts.Name"};
    ASSERT_TRUE(Doc().UpdateDataFromDatabase(true));
    EXPECT_EQ(Shown(byName, cost), "none") << "a text column does not match a number field";
}

TEST(DatabaseDriver, DiagnosticsAreReadOnceAndDataSourceNamesChecked) {
    const auto api = LoadOdbc();
    ASSERT_TRUE(api);
    OdbcHandles handles;
    api->allocEnv(&handles.environment);
    api->allocConnect(handles.environment, &handles.connection);
    SQLCHAR connection[] = "DSN=NoSuchSource";
    // SQL_DRIVER_NOPROMPT makes the call fail without a dialog. IM002 is the ODBC state for a data
    // source name that was not found.
    api->driverConnect(handles.connection, nullptr, connection, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    EXPECT_EQ(GetSqlErrorState(api.get(), handles), "IM002");
    // The first read used up the diagnostic record.
    EXPECT_EQ(GetSqlErrorState(api.get(), handles), "");
    EXPECT_EQ(GetSqlErrorState(nullptr, handles), "");
    // ODBC requires the connection to be freed before its environment.
    api->freeConnect(handles.connection);
    api->freeEnv(handles.environment);

    EXPECT_EQ(MakeDataSourceConnection("Inventory"), "DSN=Inventory");
    // A semicolon would end the name and add a further attribute to the connection string, and
    // braces have a quoting role there, so both are refused.
    EXPECT_EQ(MakeDataSourceConnection("a;UID=root"), std::nullopt);
    EXPECT_EQ(MakeDataSourceConnection("{a}"), std::nullopt);
}

}  // namespace
}  // namespace ledgrove
