// The chart object's members that act on its document: names, states, saving, protection, storages and undo.
#include <gtest/gtest.h>

#include <filesystem>

#include "chart_script.h"
#include "core/document/doc_settings.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/filter_port.h"
#include "core/ports/port.h"
#include "filters/older/older_filter.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Runs the chart object's document members from a script in either engine and checks the document
// behind them from C++. Most tests set something on one side and read it on the other, so a member
// that only remembered its own value would be caught. Booleans come back as the texts "-1" and
// "0". The last test takes the chart away from under the script's object and expects default
// answers instead of errors.
class ChartDocumentTest : public ChartScriptTest {
protected:
    /// Chart.Save with the path, and the format unless it is null.
    std::string Saved(const std::string& path, const char* format) {
        // Two procedures are defined because the format must be left out of the call altogether
        // when it is null, not passed as an empty value. Each call of this helper defines them
        // anew.
        EXPECT_TRUE(
            host.Run(Pick("Function SaveAs(p)\n  SaveAs = Chart.Save(p)\nEnd Function\n"
                          "Function SaveIn(p, f)\n  SaveIn = Chart.Save(p, f)\nEnd Function\n",
                          "function SaveAs(p) { return Chart.Save(p); }\n"
                          "function SaveIn(p, f) { return Chart.Save(p, f); }\n")))
            << host.DescribeError();
        // The format is given as digits and reaches the script as a 16-bit integer, so "7" arrives
        // as the number 7.
        const std::optional<Variant> saved =
            format ? host.CallWith("SaveIn", Variant::FromText(path),
                                   Variant::FromShort(static_cast<std::int16_t>(std::stoi(format))))
                   : host.CallWith("SaveAs", Variant::FromText(path));
        return saved ? saved->ToText() : "failed: " + host.DescribeError();
    }
};

TEST_P(ChartDocumentTest, ANewDocumentIsKnownByItsTitleAndItsStatesFollowTheScript) {
    document.SetTitle("Drawing7");
    // The flag is cleared first so that Saved starts out true, whatever the fixture did to the
    // document.
    document.SetModifiedFlag(false);
    EXPECT_EQ(Evaluate("Chart.Name"), "Drawing7");
    EXPECT_EQ(Evaluate("Chart.FullName"), "Drawing7");
    EXPECT_EQ(Evaluate("Chart.NewFullName"), "Drawing7");
    EXPECT_EQ(Evaluate("Chart.HasDiskFile"), "0");
    EXPECT_EQ(Evaluate("Chart.ReadOnly"), "0");
    EXPECT_EQ(Evaluate("Chart.Saved"), "-1");
    Run("Chart.Saved = False");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Evaluate("Chart.Saved"), "0");

    // The member is the inverse of the document's option: NoRepaint true means repaint false.
    Run("Chart.NoRepaint = True");
    EXPECT_FALSE(document.GetOptions().repaint);
    Call("Chart.Repaint");
    EXPECT_EQ(Evaluate("Chart.NoRepaint"), "-1") << "a repaint keeps the switch";
    Run("Chart.NoRepaint = False");
    EXPECT_TRUE(document.GetOptions().repaint);

    Run("Chart.ExternalID = 4711");
    EXPECT_EQ(document.GetOptions().externalId, 4711);
    Run("Chart.CustomSave = True");
    EXPECT_TRUE(document.GetOptions().customSave);
    EXPECT_EQ(Evaluate("Chart.CustomSave"), "-1");

    EXPECT_EQ(Evaluate("Chart.Type"), "");
    EXPECT_EQ(Evaluate("Chart.TypeUsesEXE"), "0");
    // Naming a type is enough to turn TypeUsesEXE from 0 to -1; nothing else is set in between.
    Run("Chart.Type = \"Org Planner\"");
    EXPECT_EQ(Evaluate("Chart.Type"), "Org Planner");
    EXPECT_EQ(Evaluate("Chart.TypeUsesEXE"), "-1");
    // The script may assign this member, yet it still reads 0 afterwards.
    Run("Chart.TypeRequiresEXE = True");
    EXPECT_EQ(Evaluate("Chart.TypeRequiresEXE"), "0");

    // Without a file there is nothing to go back to; the chart stays.
    Call("Chart.RevertToSaved");
    Call("Chart.CloseChart");
    EXPECT_EQ(Evaluate("Chart.Valid"), "-1");
    // The three answers are joined into one text, so "000" means that each of them declined.
    EXPECT_EQ(Evaluate("Chart.PrintOut") + Evaluate("Chart.PrintSelected") + Evaluate("Chart.Export(\"x.htm\")"),
              "000");
}

TEST_P(ChartDocumentTest, SaveAddsTheFormatsExtensionOnlyToAPathWithoutOne) {
    OlderFilter older;
    // The port stays installed until the end of the test, so it is there for every case in the
    // table.
    const ScopedPort<FilterPort> writers{older};
    struct Case {
        const char* path;
        const char* format;
        const char* written;
        int version;
    };
    // The format a script passes is not the version the document ends up with: 6 gives version 5
    // and 5 gives version 7. An extension is added only where the path has none, so "older"
    // becomes "older.tg3" and "seventh.abc" stays. A trailing dot counts as an empty extension:
    // "dotted." gets nothing added and loses its dot.
    const Case cases[] = {
        {"plain", nullptr, "plain", kCurrentFormatVersion},  // no format: no extension
        {"current", "7", "current.gro", kCurrentFormatVersion},
        {"dotted.", "7", "dotted", kCurrentFormatVersion},
        {"named.xyz", "7", "named.xyz", kCurrentFormatVersion},
        {"older", "6", "older.tg3", 5},
        {"seventh.abc", "5", "seventh.abc", 7},
    };
    // One document is saved again and again, so each save must also move its path and version on
    // to the new file.
    for (const Case& c : cases) {
        const std::string path = test::TempPath(c.path);
        EXPECT_EQ(Saved(path, c.format), "-1") << c.path;
        EXPECT_TRUE(std::filesystem::is_regular_file(test::TempPath(c.written))) << c.path;
        EXPECT_EQ(document.GetPathName(), test::TempPath(c.written)) << c.path;
        EXPECT_EQ(document.GetFormatVersion(), c.version) << c.path;
    }
    // These answers rest on the last case of the table, whose path the document has kept.
    EXPECT_EQ(Evaluate("Chart.HasDiskFile"), "-1");
    EXPECT_EQ(Evaluate("Chart.FullName"), test::TempPath("seventh.abc"));
    document.SetModifiedFlag();
    EXPECT_EQ(Evaluate("Chart.Save"), "-1") << "under its own path";
    EXPECT_FALSE(document.IsModified());
}

TEST_P(ChartDocumentTest, SaveRefusesFormatsThatCannotBeWrittenAndPathsThatAreFolders) {
    // Setting the flag beforehand lets the last check show that a refused save does not clear it.
    document.SetModifiedFlag();
    for (const char* format : {"1", "3"}) {
        EXPECT_EQ(Saved(test::TempPath("never"), format), "0") << format;
        EXPECT_FALSE(std::filesystem::exists(test::TempPath("never"))) << format;
    }
    // The folder's name already has the format's extension, so nothing is added and the save meets
    // the folder itself.
    std::filesystem::create_directory(test::TempPath("folder.gro"));
    EXPECT_EQ(Saved(test::TempPath("folder.gro"), "7"), "0");
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_TRUE(document.IsModified());
}

TEST_P(ChartDocumentTest, ProtectionChangesOnlyWithThePresentPassword) {
    Run(Pick("Chart.SetProtection True, \"Tulip\"", "Chart.SetProtection(true, 'Tulip')"));
    EXPECT_EQ(Evaluate("Chart.Protected"), "-1");
    // Protecting a document counts as a change to it.
    EXPECT_TRUE(document.IsModified());
    // Another password neither replaces this one nor lifts the protection.
    Run(Pick("Chart.SetProtection True, \"Rose\"", "Chart.SetProtection(true, 'Rose')"));
    Run(Pick("Chart.SetProtection False, \"Rose\"", "Chart.SetProtection(false, 'Rose')"));
    EXPECT_EQ(Evaluate("Chart.Protected"), "-1");
    EXPECT_TRUE(document.CheckProtectionPassword("Tulip"));
    // The password is compared without regard to case, so "TULIP" lifts what "Tulip" set.
    Run(Pick("Chart.SetProtection False, \"TULIP\"", "Chart.SetProtection(false, 'TULIP')"));
    EXPECT_EQ(Evaluate("Chart.Protected"), "0");
    EXPECT_FALSE(document.IsProtected());
}

TEST_P(ChartDocumentTest, ItSavesIntoAStorageAndHandsOutUndoBlocks) {
    // Kept only to compare: saving into another storage must leave the document with the one it
    // had.
    IStorage* const own = document.GetRootStorage();
    ComPtr<IStorage> storage;
    // Without a name the system makes a temporary file, and the flag deletes it on the last
    // release, so nothing is left to clean up.
    ASSERT_HRESULT_SUCCEEDED(::StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, storage.Put()));
    Variant argument;
    // Assigning the raw pointer takes no reference. AddRef below gives the variant one of its own,
    // beside the one that storage holds.
    argument.vt = VT_UNKNOWN;
    argument.punkVal = storage.Get();
    storage->AddRef();
    ASSERT_TRUE(host.Run(Pick("Function SaveInto(s)\n  SaveInto = Chart.SaveToStorage(s)\nEnd Function\n",
                              "function SaveInto(s) { return Chart.SaveToStorage(s); }\n")))
        << host.DescribeError();
    const std::optional<Variant> saved = host.CallWith("SaveInto", argument);
    ASSERT_TRUE(saved) << host.DescribeError();
    EXPECT_EQ(saved->ToText(), "-1");
    ComPtr<IEnumSTATSTG> entries;
    ASSERT_HRESULT_SUCCEEDED(storage->EnumElements(0, nullptr, 0, entries.Put()));
    // Zeroed so that the name is null if Next finds nothing, and freeing it then does nothing. On
    // success the caller owns the name.
    STATSTG entry{};
    EXPECT_EQ(entries->Next(1, &entry, nullptr), S_OK) << "something was written";
    ::CoTaskMemFree(entry.pwcsName);
    EXPECT_EQ(document.GetRootStorage(), own) << "the document's own storage is back";
    // An object that is not a storage is answered with 0, not with a script error.
    EXPECT_EQ(Evaluate("Chart.SaveToStorage(App)"), "0");

    // The variable is global to the script, so the block begun in one call can be ended in a later
    // one. VBScript needs Set to assign an object.
    Run(Pick("Set undo = Chart.GetAutoUndo(\"Many steps\")", "undo = Chart.GetAutoUndo('Many steps')"));
    EXPECT_EQ(Evaluate("undo.Text"), "Many steps");
    EXPECT_EQ(Evaluate("undo.BeginUndoBlock"), "-1");
    // The shapes are added from C++ while the script's block is open, and still they join it: a
    // single undo removes both.
    AddShapeAt(0);
    AddShapeAt(1);
    Call("undo.EndUndoBlock");
    EXPECT_TRUE(Undo());
    EXPECT_TRUE(chart.GetAllObjects().IsEmpty()) << "both shapes were one step";
    EXPECT_EQ(Evaluate("Chart.UndoBusy"), "0");
}

TEST_P(ChartDocumentTest, AWrapperWithoutAChartAnswersTheDefaultsOfItsDocumentMembers) {
    // The script still holds its chart object, which now has no chart behind it.
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate(Pick("Chart.Name & \"|\" & Chart.NewFullName & \"|\" & Chart.Type",
                            "Chart.Name + '|' + Chart.NewFullName + '|' + Chart.Type")),
              "||");
    struct Case {
        const char* expression;
        const char* expected;
    };
    // The defaults are not all 0: ReadOnly answers true and ExternalID -1, while the others answer
    // false or 0.
    const Case cases[] = {
        {"Chart.ReadOnly", "-1"},     {"Chart.ExternalID", "-1"}, {"Chart.Saved", "0"},
        {"Chart.HasDiskFile", "0"},   {"Chart.Protected", "0"},   {"Chart.WindowHandle", "0"},
        {"Chart.FullScreen", "0"},    {"Chart.SendMail", "0"},    {"Chart.UpdateDataFromDatabase", "0"},
        {"Chart.InPlaceActive", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
    EXPECT_EQ(Saved(test::TempPath("lost"), nullptr), "0");
    Run("Chart.ExternalID = 5");
    Run("Chart.Saved = False");
    EXPECT_FALSE(std::filesystem::exists(test::TempPath("lost")));
    // An undo object is handed out even without a chart, but it cannot begin a block.
    EXPECT_EQ(Evaluate(Pick("Chart.GetAutoUndo(\"x\").BeginUndoBlock", "Chart.GetAutoUndo('x').BeginUndoBlock()")),
              "0");
    // VBScript tests for a missing object with Is Nothing, JScript by comparing with null.
    EXPECT_EQ(Evaluate(Pick("Chart.Storage Is Nothing", "Chart.Storage == null")), "-1");
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartDocumentTest);

}  // namespace
}  // namespace ledgrove
