// Each dialog and sheet of the editor that changes a document, opened on a sample and closed with OK with nothing
// changed in it: the document must be as it was, not marked changed, with no new step. A sheet is closed so from each
// of its pages, and once after every page has been shown, since a page that was never shown writes nothing.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include "core/lines/line.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "document_checks.h"
#include "editor_session.h"
#include "platform/base/io/storage.h"
#include "samples/charts/sample_charts.h"
#include "support/core/document_fixture.h"

namespace ledgrove {
namespace {

/// What is selected when the command is given.
enum class Target { Nothing, Shape, Line, Everything };

struct OkCase {
    const char* name;
    void (*build)(CGrovDoc&);
    CommandId command;
    Target target = Target::Nothing;
    /// The shape selected for `Target::Shape`, by the start of its text; without one, the first shape.
    const char* text = nullptr;
    /// The boxes that the command opens one after the other: a question may come first.
    std::size_t boxes = 1;
};

void PrintTo(const OkCase& ok, std::ostream* out) {
    *out << ok.name;
}

/// Closes a sheet from every page in turn, once each has been shown.
constexpr int kEveryPage = -1;

using SavedStreams = std::map<std::string, Bytes>;

void ListStreams(IStorage& storage, const std::string& path, SavedStreams& streams) {
    for (const StorageElement& element : ListElements(storage)) {
        if (element.isStorage)
            ListStreams(*OpenSubStorage(storage, element.name), path + element.name + '/', streams);
        else
            streams[path + element.name] = ReadStream(storage, element.name).value_or(Bytes{});
    }
}

/// The streams of the document saved, with the date of the saving, which differs from one save to the next, blanked.
SavedStreams SaveStreams(CGrovDoc& document) {
    const std::string path = SaveCopy(document, "saved.gro");
    SavedStreams streams;
    ListStreams(*OpenStorageFile(path, kStorageRead), {}, streams);
    // The record's id and its length of 8 bytes, then the date.
    constexpr std::uint8_t kSaveDate[] = {0x1F, 0xB0, 0x42, 0x00, 0x08, 0x00, 0x00, 0x00};
    constexpr std::size_t kDateSize = sizeof(double);
    for (auto& [name, bytes] : streams) {
        const auto found = std::ranges::search(bytes, kSaveDate);
        if (!found.empty() && static_cast<std::size_t>(bytes.end() - found.end()) >= kDateSize)
            std::fill_n(found.end(), kDateSize, std::uint8_t{0});
    }
    return streams;
}

/// Says which stream differs first, and where.
testing::AssertionResult AreSameStreams(const SavedStreams& actual, const SavedStreams& expected) {
    for (const auto& [name, bytes] : expected) {
        const auto other = actual.find(name);
        if (other == actual.end())
            return testing::AssertionFailure() << "no stream " << name;
        if (other->second != bytes)
            return testing::AssertionFailure()
                   << "stream " << name << " differs from byte "
                   << std::ranges::mismatch(other->second, bytes).in1 - other->second.begin() << " of "
                   << other->second.size();
    }
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " streams, " << expected.size() << " before";
    return testing::AssertionSuccess();
}

class OkWithNothingChanged : public EditorSession, public testing::WithParamInterface<OkCase> {
protected:
    /// A dialog box or sheet of this thread that is shown.
    static HWND FindModeless() {
        HWND found = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM result) {
                std::array<char, 16> name{};
                ::GetClassNameA(window, name.data(), static_cast<int>(name.size()));
                if (std::string_view{name.data()} != "#32770" || !::IsWindowVisible(window))
                    return TRUE;
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    void SelectTarget(Target target, const char* text) {
        CChart& chart = *view->GetChart();
        const auto first = [&chart](ObjectType type) -> CDiagramObject* {
            for (CDiagramObject& object : chart.GetAllObjects().GetObjects()) {
                if (object.IsKindOf(type))
                    return &object;
            }
            return nullptr;
        };
        switch (target) {
        case Target::Nothing:
            break;
        case Target::Shape: {
            CDiagramObject* const shape = text ? Find(text) : first(ObjectType::Shape);
            ASSERT_TRUE(shape) << (text ? text : "");
            Select(*shape);
            break;
        }
        case Target::Line:
            ASSERT_TRUE(first(ObjectType::Line));
            Select(*first(ObjectType::Line));
            break;
        case Target::Everything:
            Command(cmd::kSelectAll);
            break;
        }
    }

    /// Gives the command and closes what it opens with OK, a question with Yes; a sheet first turned to `page`, or to
    /// each page in turn. Answers the number of the sheet's pages, 0 for a dialog box.
    int RunWithOk(CommandId command, std::size_t boxes, int page) {
        int pages = 0;
        std::vector<std::string> opened;
        const auto answer = [&](test::DialogAtHand& box) {
            opened.push_back(box.GetTitle());
            if (!test::DialogDriver::IsSheet(box.GetHwnd())) {
                box.Press(box.GetItem(IDYES) ? IDYES : IDOK);
                return;
            }
            pages = TabCtrl_GetItemCount(PropSheet_GetTabControl(box.GetHwnd()));
            for (int index = page == kEveryPage ? 0 : page; index < (page == kEveryPage ? pages : page + 1); ++index)
                box.SelectPage(index);
            box.PressSheetButton(PSBTN_OK);
        };
        dialogs.AnswerOthers(answer);
        Command(command);
        dialogs.AnswerOthers(nullptr);
        // A window that stays open beside the documents is answered once it has opened.
        if (opened.empty()) {
            if (const HWND modeless = FindModeless()) {
                test::DialogAtHand box{modeless};
                answer(box);
                test::PumpMessages();
                EXPECT_FALSE(::IsWindow(modeless)) << "OK leaves the window open";
            }
        }
        EXPECT_EQ(opened.size(), boxes) << testing::PrintToString(opened);
        EXPECT_TRUE(dialogs.GetUnexpected().empty()) << testing::PrintToString(dialogs.GetUnexpected());
        return pages;
    }
};

TEST_P(OkWithNothingChanged, LeavesTheDocumentAsItWasUnmarkedAndWithNoStep) {
    const OkCase& ok = GetParam();
    Open(ok.build);
    // The default number label is made as a page opens, as it is specified to.
    for (int index = 0; index < document->GetChartCount(); ++index)
        document->GetChart(index).GetNumberTextItems().GetOrCreate();
    SelectTarget(ok.target, ok.text);
    const std::vector<Bytes> start = States();
    const SavedStreams saved = SaveStreams(*document);
    const std::uint64_t step = document->GetUndoManager().GetLastDoneStep();
    const auto run = [&](int page) {
        SCOPED_TRACE(page == kEveryPage ? std::string{"every page shown"} : Concat("closed from page ", page));
        document->SetModifiedFlag(false);
        const int pages = RunWithOk(ok.command, ok.boxes, page);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->GetUndoManager().GetLastDoneStep(), step) << document->GetUndoManager().GetUndoText();
        ExpectStates(start, "after OK");
        EXPECT_TRUE(AreSameStreams(SaveStreams(*document), saved)) << "saved again";
        return pages;
    };
    const int pages = run(0);
    for (int page = 1; page < pages; ++page)
        run(page);
    if (pages > 1)
        run(kEveryPage);
}

using enum Target;
using samples::BuildConnectors;
using samples::BuildOrderProcess;
using samples::BuildOrgChart;

const OkCase kCases[] = {
    {"FormatDiagram", BuildOrderProcess, cmd::kFormatDiagram},
    {"FormatDiagramWithoutLanes", BuildConnectors, cmd::kFormatDiagram},
    {"FormatShape", BuildOrderProcess, cmd::kFormatShape, Shape},
    {"FormatLine", BuildOrderProcess, cmd::kFormatLine, Line},
    {"FormatEverything", BuildOrderProcess, cmd::kFormatShape, Everything},
    {"Fill", BuildOrderProcess, cmd::kFill, Shape},
    {"LineAndBorder", BuildOrderProcess, cmd::kLineAndBorder, Shape},
    {"Arrowheads", BuildOrderProcess, cmd::kArrowheads, Line},
    {"Crossovers", BuildConnectors, cmd::kCrossovers, Line},
    {"ShadowAnd3D", BuildOrderProcess, cmd::kShadowAnd3DDialog, Shape},
    {"Font", BuildOrderProcess, cmd::kFont, Shape},
    {"FontOfEverything", BuildOrgChart, cmd::kFont, Everything},
    {"NumberFormat", BuildOrderProcess, cmd::kNumberFormat, Shape, "Check credit"},
    {"DefaultNumberFormat", BuildOrderProcess, cmd::kDefaultNumberFormat},
    {"AutoRenumber", BuildOrderProcess, cmd::kAutoRenumber},
    {"PageSetup", BuildOrderProcess, cmd::kPageSetup},
    {"InsertLane", BuildOrderProcess, cmd::kInsertDepartment},
    {"Properties", BuildOrderProcess, cmd::kProperties, Shape, "Check credit"},
    {"ShapeFields", BuildOrderProcess, cmd::kShapeFields, Shape},
    {"EditLink", BuildOrderProcess, cmd::kLink, Shape, "Check credit", 2},
    {"TemplateSettings", BuildOrderProcess, cmd::kTemplateSettings},
    {"SetupCustomData", BuildOrderProcess, cmd::kSetupCustomData},
    {"TextAreas", BuildOrderProcess, cmd::kEditTextAreas, Shape, "Check credit"},
    {"ShapeStyles", BuildOrderProcess, cmd::kEditShapeStyles},
    {"LineStyles", BuildOrderProcess, cmd::kEditLineStyles},
    {"TextStyles", BuildOrderProcess, cmd::kEditTextStyles},
    {"LayerManager", BuildOrderProcess, cmd::kLayerManager},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, OkWithNothingChanged, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OkCase>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace ledgrove
