// Saves in every format, with a write that fails at each point in turn, and with the process killed midway.
#include <gmock/gmock.h>

#include "core/app/file_types.h"
#include "core/document/doc_settings.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "filters/web/web_exporter.h"
#include "library/filters.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "samples/charts/sample_charts.h"
#include "support/core/document_fixture.h"
#include "support/failing_writes.h"

namespace ledgrove {
namespace {

using test::TempPath;

// Ties a file type to the format version that a document must be set to in order to be saved as
// that type.
struct SavedFormat {
    FileType type;
    int version;
};

constexpr SavedFormat kFormats[] = {
    {FileType::Document, kCurrentFormatVersion},
    {FileType::Version7, 7},
    {FileType::Version5, 5},
    {FileType::Version3, 3},
    {FileType::LegacyDrawing, kLegacyDrawingVersion},
};

/// Before its first block is written, after the new file is made: the middle of a save.
constexpr int kMidwayPoint = 1;

// The process that is to be killed is handed nothing but a path, so it finds the version from the
// file's type. The first match in the table counts, and a path of no known type throws.
int VersionOf(const std::string& path) {
    for (const SavedFormat& format : kFormats) {
        if (HasFileType(path, format.type))
            return format.version;
    }
    throw std::invalid_argument{path};
}

std::size_t CountObjects(CGrovDoc& document) {
    std::size_t count = 0;
    for (const CChart& chart : document.GetCharts())
        count += chart.GetObjectCount();
    return count;
}

/// The old file holds the fixture's chart of one shape, the new one the process map.
class Saves : public DocumentFixture {
protected:
    // Two documents that differ plainly, so that the bytes of an old file cannot be mistaken for
    // those of a new one.
    Saves() {
        AddShapeAt(0, 0, "Old");
        fresh.OnNewDocument();
        samples::BuildOrderPageAlone(fresh);
    }

    /// Answers the old file's bytes, and the name of the file that the save is to replace.
    std::pair<Bytes, std::string> Prepare(const SavedFormat& format) {
        const std::string extension = "." + GetFileTypeExtension(format.type);
        // Both documents take the version, the fixture's for the old file written here and the new
        // one for the save under test.
        document.SetFormatVersion(format.version);
        fresh.SetFormatVersion(format.version);
        // The bytes come from a real save under another name. The target itself is not created, so
        // the caller has to write the old bytes there before it starts.
        return {ReadWholeFile(SaveCopy(document, "old" + extension)), TempPath("plan" + extension)};
    }

    CGrovDoc fresh;
    Filters filters;
    ScopedPort<FilterPort> installed{filters};
};

TEST_F(Saves, AWriteThatFailsAtAnyPointLeavesTheOldFileWholeInEveryFormat) {
    for (const SavedFormat& format : kFormats) {
        const auto [old, target] = Prepare(format);
        // An older format keeps less, so the file that a save without failures writes is the measure.
        const std::size_t objects =
            CountObjects(*OpenDocument(SaveCopy(fresh, "whole" + GetFileExtensionString(target))));
        // Runs the save again and again with the failure at another point, and also without one.
        // The body therefore handles both outcomes, and the result is the number of points tried.
        const int points = test::FailEachPointInTurn([&](const test::FailingWrites& failing) {
            // Written anew for each run, because a run that succeeds replaces it. The temporary
            // object closes the file at the end of the statement, before the save needs it.
            CDiskFile{target, CDiskFile::Access::Create}.Write(old);
            const bool saved = fresh.OnSaveDocument(target, SaveName::Keep);
            EXPECT_EQ(saved, !failing.HasFailed()) << target;
            // A failed save must tell the person, and a successful one must stay silent.
            EXPECT_EQ(TakeMessages().empty(), !failing.HasFailed()) << target;
            if (failing.HasFailed()) {
                EXPECT_EQ(ReadWholeFile(target), old) << target;
            } else if (const auto opened = OpenDocument(target); opened) {
                EXPECT_EQ(CountObjects(*opened), objects) << target;
            } else {
                ADD_FAILURE() << target << " does not open";
            }
            // The three are the old copy, the whole copy and the target. A fourth would be a
            // temporary file left behind by a failed save.
            EXPECT_EQ(test::ListFolder().size(), 3u) << target;
        });
        // Guards against a test that passes because hardly any writes went through the failing
        // layer.
        EXPECT_GE(points, 4) << target;
        // Empties the folder, so that the count of three holds for the next format as well.
        for (const std::string& name : test::ListFolder())
            ::DeleteFileA(TempPath(name).c_str());
    }
}

// Runs in a process of its own, where the fixture does not exist, so it installs the filters and
// builds the process map itself. It is found by its name, which has to match the one given to
// RunUntilKilled.
const test::ChildProcedure kSavingTheProcessMap{"SavingTheProcessMap", [] {
                                                    const std::string target = test::DieAtPoint();
                                                    Filters filters;
                                                    const ScopedPort<FilterPort> installed{filters};
                                                    CGrovDoc document;
                                                    document.OnNewDocument();
                                                    samples::BuildOrderPageAlone(document);
                                                    // The version must be set before saving, or the
                                                    // content would not be in the format that the
                                                    // target's name stands for.
                                                    document.SetFormatVersion(VersionOf(target));
                                                    document.OnSaveDocument(target, SaveName::Keep);
                                                }};

TEST_F(Saves, AProcessKilledMidwayLeavesTheOldFileWholeInEveryFormat) {
    for (const SavedFormat& format : kFormats) {
        const auto [old, target] = Prepare(format);
        CDiskFile{target, CDiskFile::Access::Create}.Write(old);
        test::RunUntilKilled("SavingTheProcessMap", target, kMidwayPoint);
        // A killed process cannot clean up after itself, so this test looks at the target alone
        // and says nothing of other files in the folder.
        EXPECT_EQ(ReadWholeFile(target), old) << target;
        EXPECT_TRUE(OpenDocument(target)) << target;
    }
}

TEST_F(Saves, AWebExportThatFailsAtAnyPointLeavesEachPageOldOrNewAndWhole) {
    // Exports the first chart into a folder and tells whether it succeeded. The small scale of 25
    // keeps the pictures, and so the many repeated exports, small.
    const auto exportInto = [](CGrovDoc& exported, const std::string& folder) {
        const std::vector<CComponentItem> items{CComponentItem{exported.GetChart(0)}};
        return SUCCEEDED(ExportWebPages(exported, items, folder, {.scale = 25}).status);
    };
    const auto readFolder = [](const std::string& folder) {
        std::map<std::string, Bytes> files;
        for (const std::string& name : test::ListFolder(folder))
            files[name] = ReadWholeFile(JoinPath(folder, name));
        return files;
    };
    const std::string folder = TempPath("web");
    ASSERT_TRUE(exportInto(document, folder));
    // Two exports without failures give the measures: the folder as it was before, and the folder
    // as it should be afterwards.
    const std::map<std::string, Bytes> old = readFolder(folder);
    ASSERT_TRUE(exportInto(fresh, TempPath("whole")));
    const std::map<std::string, Bytes> whole = readFolder(TempPath("whole"));

    const int points = test::FailEachPointInTurn([&](const test::FailingWrites& failing) {
        // Clears the folder and restores the old pages, as the run before may have replaced some
        // of them or added new ones.
        for (const std::string& name : test::ListFolder(folder))
            ::DeleteFileA(JoinPath(folder, name).c_str());
        for (const auto& [name, bytes] : old)
            CDiskFile{JoinPath(folder, name), CDiskFile::Access::Create}.Write(bytes);
        const bool exported = exportInto(fresh, folder);
        EXPECT_EQ(exported, !failing.HasFailed());
        // Takes the messages away unread, so that they do not pile up from one run to the next.
        TakeMessages();
        for (const auto& [name, bytes] : readFolder(folder)) {
            const bool isOld = old.contains(name) && old.at(name) == bytes;
            const bool isNew = whole.contains(name) && whole.at(name) == bytes;
            // After a failure old and new pages may stand side by side, as long as each file is
            // whole. After a success every file must be new, so a page left over from the old
            // export fails. A temporary file matches neither set and fails in both cases.
            EXPECT_TRUE(failing.HasFailed() ? isOld || isNew : isNew) << name;
        }
    });
    // Asks for four points to each file of the whole export on average, so that six files would
    // need at least 24.
    EXPECT_GE(points, static_cast<int>(4 * whole.size()));
}

}  // namespace
}  // namespace ledgrove
