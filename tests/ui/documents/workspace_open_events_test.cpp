// A document that a workspace opens hears that it opened: the document, each of its pages and each of its objects,
// after the application's own notice. A document that opens by itself hears none of that.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/ports/application_event_port.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/workspace.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using namespace workspace_records;

using EventId = decltype(LoggedEvent::id);

/// A document of two pages, with two shapes joined by a connector on the first.
std::string WriteTwoPages(const std::string& name) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    AddLine(
        AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}), "A"),
        AddShape(chart, Rect::FromSize({3 * kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}), "B"));
    document.AddChart("Second");
    const std::string path = test::TempPath(name);
    EXPECT_TRUE(document.OnSaveDocument(path));
    return path;
}

/// A workspace of the sixth generation that lists the document, with one window of it.
std::string WriteWorkspaceOf(const std::string& document) {
    CMemFile bytes;
    {
        CArchiveEx ar{bytes, ArchiveMode::Store};
        ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(kWorkspaceSignature.data()), 8});
        ar.WriteBytes(kWorkspaceVersion6);
        ar.WriteStringRecord(kOldDocumentPath, document);
        // One window of it.
        ar.WriteValueRecord<std::uint16_t>(kOldCurrentDocument, 0);
        WINDOWPLACEMENT placement{
            .length = sizeof placement, .showCmd = SW_SHOWNORMAL, .rcNormalPosition = {30, 40, 330, 290}};
        ar.WriteRecord(kOldFrame, [&] { ar.WriteBytes({reinterpret_cast<const std::uint8_t*>(&placement), 44}); });
        ar.WriteRecord(kEnd);
    }
    const std::string path = test::TempPath("listed.tgw");
    CDiskFile file{path, CDiskFile::Access::Create};
    file.Write(bytes.TakeBytes());
    return path;
}

/// Notes how many of the log's events came before the application's notice of each document that a workspace opens.
class OpenNotices final : public ApplicationEventPort {
public:
    explicit OpenNotices(const EventLog& log) : m_log{log} {}

    std::vector<std::pair<int, int>> seen;

    void OnWorkspaceDocumentOpen(CGrovDoc&) override {
        seen.emplace_back(m_log.Count({ChartEvent::OnOpen}), m_log.Count({DocumentMacroEvent::OnOpen}));
    }

private:
    const EventLog& m_log;
};

class WorkspaceOpenEvents : public testing::Test {
protected:
    WorkspaceOpenEvents() {
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        GetGrovApp().CloseAllDocuments(false);
        test::PumpMessages();
        static_cast<void>(log.Take());
    }
    ~WorkspaceOpenEvents() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    /// How many of the logged events are the one given, for any object.
    static int CountOf(const LoggedEvents& events, const EventId& id) {
        return static_cast<int>(
            std::ranges::count_if(events, [&](const LoggedEvent& event) { return event.id == id; }));
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    ScriptedUser user{Answer::Ok};
    ScopedPort<UserPort> installedUser{user};
    EventLog log;
};

TEST_F(WorkspaceOpenEvents, ADocumentThatAWorkspaceOpensHearsItAndOneThatOpensByItselfDoesNot) {
    const std::string document = WriteTwoPages("listed.gro");
    OpenNotices notices{log};
    const ScopedPort<ApplicationEventPort> installedNotices{notices};
    ASSERT_TRUE(OpenWorkspaceFile(WriteWorkspaceOf(document)));
    test::PumpMessages();
    ASSERT_EQ(CWinApp::GetDocuments().size(), 1u);
    const LoggedEvents opened = log.Take();
    EXPECT_EQ(CountOf(opened, ChartEvent::OnOpen), 1);
    EXPECT_EQ(CountOf(opened, DocumentMacroEvent::OnOpen), 1);
    EXPECT_EQ(CountOf(opened, DiagramMacroEvent::OnOpen), 2) << "each page";
    EXPECT_EQ(CountOf(opened, ObjectEvent::OnOpen), 3) << "each object: two shapes and their connector";
    // The document first, then its pages with their objects.
    const auto first = [&](const EventId& id) {
        return std::ranges::find_if(opened, [&](const LoggedEvent& event) { return event.id == id; });
    };
    EXPECT_LT(first(ChartEvent::OnOpen), first(DocumentMacroEvent::OnOpen));
    EXPECT_LT(first(DocumentMacroEvent::OnOpen), first(DiagramMacroEvent::OnOpen));
    EXPECT_LT(first(DiagramMacroEvent::OnOpen), first(ObjectEvent::OnOpen));
    // The application hears it between the document's own open event and its macros' one.
    EXPECT_EQ(notices.seen, (std::vector<std::pair<int, int>>{{1, 0}}));

    GetGrovApp().CloseAllDocuments(false);
    test::PumpMessages();
    static_cast<void>(log.Take());
    ASSERT_NE(GetGrovApp().OpenDocumentFile(document), nullptr);
    test::PumpMessages();
    const LoggedEvents byItself = log.Take();
    EXPECT_EQ(CountOf(byItself, ChartEvent::OnOpen), 0);
    EXPECT_EQ(CountOf(byItself, DocumentMacroEvent::OnOpen), 0);
    EXPECT_EQ(CountOf(byItself, ObjectEvent::OnOpen), 0);
}

}  // namespace
}  // namespace ledgrove
