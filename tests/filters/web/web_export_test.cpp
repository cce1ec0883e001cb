// Whole exports: their files, maps, links and failures.
#include <regex>

#include <gmock/gmock.h>

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape_notes.h"
#include "filters/web/chart_pages.h"
#include "filters/web/web_exporter.h"
#include "filters/web/web_interfaces.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "resources/data_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::TempPath;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Runs whole exports of small documents into a test folder and checks the returned status, the
// names of the files and pieces of their markup. The fixture hands each chart of the document to
// ExportWebPages; the tests first add shapes, links and notes, then export and read the pages back
// by name. Messages to the person end up in the scripted user, whose answer a test may set before
// it exports. For the viewer page, a COM object defined here plays the converter and writes down
// the comments that it is given.
void AddLink(CShape& shape, const std::string& target, LinkType type = LinkType::File, const std::string& name = {}) {
    auto link = std::make_unique<CLink>();
    type == LinkType::File ? link->SetPath(target) : link->SetChartName(target);
    link->SetName(name);
    shape.GetLinks()->Add(std::move(link));
}

/// Keeps the comments of the metafile that it is given, and writes them as the viewer's drawing.
class RecordingConverter final : public ComObject<IViewerConverter> {
public:
    STDMETHODIMP Open(short* result) override { return *result = 1, S_OK; }
    // Walks the records without drawing them. A record may be read as a comment only once its type
    // says so, and its text is taken by length, not up to a zero. Returning 1 keeps the walk
    // going; 0 would stop it and turn the result into E_FAIL.
    STDMETHODIMP SetMetafile(HENHMETAFILE metafile) override {
        const ENHMFENUMPROC collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM target) {
            const auto* comment = reinterpret_cast<const EMRGDICOMMENT*>(record);
            if (record->iType == EMR_GDICOMMENT)
                reinterpret_cast<std::string*>(target)->append(AsText({comment->Data, comment->cbData})) += '\n';
            return 1;
        };
        return ::EnumEnhMetaFile(nullptr, metafile, collect, &m_comments, nullptr) ? S_OK : E_FAIL;
    }
    // The folder has to end with a backslash, as the name is joined straight to it. The name is
    // used twice, for a folder and for the file in it, so dgm1 gives dgm1\dgm1.Ovj below the
    // target.
    STDMETHODIMP SetTarget(LPCSTR folder, LPCSTR name, short*) override {
        ::CreateDirectoryA((std::string{folder} + name).c_str(), nullptr);
        m_path = std::string{folder} + name + "\\" + name + ".Ovj";
        return S_OK;
    }
    // Needs SetMetafile and SetTarget to have run, as they supply the text and the path.
    STDMETHODIMP Build(int) override { return WriteFileAtomically(m_path, AsBytes(m_comments)), S_OK; }
    STDMETHODIMP GetResult(short* result) override { return *result = 1, S_OK; }
    STDMETHODIMP Close() override { return S_OK; }
    STDMETHODIMP Reserved1() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved2() override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

private:
    std::string m_comments;
    std::string m_path;
};

class WebExport : public ChartTest {
protected:
    // A call without options uses a scale of 25, while Export({}) takes the defaults of
    // WebExportOptions itself. The folder is read at the time of the call, so a test can point it
    // elsewhere between two exports.
    WebExportResult Export(const WebExportOptions& options = {.scale = 25}) {
        std::vector<CComponentItem> items;
        for (CChart& each : document.GetCharts())
            items.emplace_back(each);
        return ExportWebPages(document, items, folder, options);
    }

    std::string Page(const std::string& name) const { return std::string{AsText(ReadWholeFile(folder + "\\" + name))}; }
    std::vector<std::string> Files() const { return test::ListFolder(folder); }

    ScriptedUser user;
    std::string folder = TempPath("web");
};

TEST_F(WebExport, OneChartIsOnePageWhoseAreasLieOnTheirShapes) {
    AddLink(AddShape(chart, {1440, 2880, 2880, 4320}), "http://example.com/?a=1&b=\"2\"", LinkType::File, "<b>");
    AddShapeAt(1);
    const WebExportResult result = Export({});
    EXPECT_EQ(result.status, S_OK);
    EXPECT_EQ(result.startPage, "dgm1.htm");
    EXPECT_THAT(Files(), ElementsAre("dgm1.gif", "dgm1.htm"));

    const std::string page = Page("dgm1.htm");
    // The linked area is followed at once by the default one, so the second shape, which has no
    // link, gets no area.
    EXPECT_THAT(
        page,
        AllOf(
            HasSubstr("WIDTH=816 HEIGHT=1056 BORDER=0 USEMAP=\"#LINKMAP\">"), Not(HasSubstr("<TABLE")),
            HasSubstr(
                "HREF=\"http://example.com/?a=1&amp;b=&quot;2&quot;\" ALT=\"&lt;b&gt;\">\r\n<AREA SHAPE=\"DEFAULT\"")));
    // An inch from the left margin, and two below the header.
    const int top = (1080 + chart.GetPageLayout().GetPageBands().top + 2880) / 15;
    // At 15 units to the pixel, the left edge is (1080 + 1440) / 15 = 168 and the right (1080 +
    // 2880) / 15 = 264. The header's height comes from the layout, so top and bottom are compared
    // as numbers, with one pixel allowed for rounding.
    std::smatch coordinates;
    ASSERT_TRUE(std::regex_search(page, coordinates, std::regex{"COORDS=\"168,(\\d+),264,(\\d+)\""})) << page;
    EXPECT_NEAR(std::stoi(coordinates[1]), top, 1);
    EXPECT_NEAR(std::stoi(coordinates[2]), top + 96, 1);
}

TEST_F(WebExport, SeveralChartsGetAnIndexAndLinkToEachOtherByName) {
    // The added chart comes out as dgm1, and the one that the fixture began with as dgm2.
    document.AddChart("<A & co>");
    CShape& shape = AddShapeAt(1);
    SetShapeNoteText(chart, shape, "one\r\n<two>");
    AddLink(shape, "<A & co>", LinkType::Page);
    AddLink(shape, "C:\\notes.txt");

    EXPECT_EQ(Export().startPage, "index.htm");
    EXPECT_THAT(Files(), ElementsAre("dgm1.gif", "dgm1.htm", "dgm2.gif", "dgm2.htm", "index.htm", "link2.htm"));
    EXPECT_THAT(Page("dgm1.htm"),
                AllOf(HasSubstr("<TITLE>&lt;A &amp; co&gt;</TITLE>"), HasSubstr("<B>&lt;A &amp; co&gt;</B>")));
    EXPECT_THAT(Page("dgm2.htm"),
                AllOf(HasSubstr("HREF=\"link2.htm\">"), HasSubstr("<A NAME=\"NOTE1\">one<br>\r\n&lt;two&gt;</A>")));
    // An area has a single HREF, so a shape with both a note and a link leads to a page that lists
    // them. The list goes straight from the chart to the end of the body: the path to notes.txt
    // gets no line.
    EXPECT_THAT(Page("link2.htm"), HasSubstr("</H3>\r\n<A HREF=\"dgm2.htm#NOTE1\">Note</A><BR>\r\n"
                                             "<A HREF=\"dgm1.htm\">&lt;A &amp; co&gt;</A><BR>\r\n</BODY>"));
}

TEST_F(WebExport, PagesStandAsOnPaperAndOffPageMarkersLeadToEachOther) {
    PageSetup setup;
    setup.pageOrder = PageOrder::DownThenAcross;
    chart.GetPageLayout().SetSetup(setup);
    chart.GetOffPageConnectors().SetEnabled(true);
    // The second shape lies beyond the right and bottom edges of the first page, so the chart is
    // two pages wide and two high. Counted downwards first, the top row holds pages 1 and 3 and
    // the bottom row 2 and 4: page 3 stands beside page 1, and the line ends on page 4.
    AddLine(AddShapeAt(1), AddShape(chart, {14'000, 16'000, 15'000, 17'000}));

    ASSERT_EQ(Export().status, S_OK);
    EXPECT_THAT(Page("dgm1.htm"),
                HasSubstr("<B>Page 1</B><TD BGCOLOR=#D0D0D0><A HREF=\"dgm1pg3.htm\">Page 3</A></TR>"));
    EXPECT_THAT(Page("dgm1.htm"), HasSubstr("HREF=\"dgm1pg4.htm\">\r\n<AREA"));
    EXPECT_THAT(Page("dgm1pg4.htm"), HasSubstr("HREF=\"dgm1.htm\">\r\n<AREA"));
}

TEST_F(WebExport, DocumentsThatLinkInACircleAreExportedOnceEach) {
    {
        // Saved and destroyed within this block, so the export has to open the file itself. One of
        // its links leads back to the first document and the other to itself.
        CGrovDoc other;
        CChart& otherChart = StartDocument(other);
        AddLink(AddShape(otherChart, {0, 0, 900, 900}), TempPath("first.gro"));
        AddLink(AddShape(otherChart, {0, 1800, 900, 2700}), TempPath("other.gro"));
        ASSERT_TRUE(other.OnSaveDocument(TempPath("other.gro")));
    }
    // The test saves no first.gro, so the link back has to be matched with the open document by
    // this path name.
    document.SetPathName(TempPath("first.gro"));
    AddLink(AddShapeAt(1), TempPath("other.gro"));
    AddLink(AddShapeAt(2), TempPath("other.gro"));

    ASSERT_EQ(Export({.scale = 25, .saveLinkedDocuments = true}).status, S_OK);
    // Three links name other.gro, two from here and one from itself, yet it is exported once, as
    // dgm2.
    EXPECT_THAT(Files(), ElementsAre("dgm1.gif", "dgm1.htm", "dgm2.gif", "dgm2.htm"));
    EXPECT_THAT(Page("dgm1.htm"), HasSubstr("HREF=\"dgm2.htm\""));
    EXPECT_THAT(Page("dgm2.htm"), AllOf(HasSubstr("HREF=\"dgm1.htm\""), HasSubstr("HREF=\"dgm2.htm\"")));
}

TEST_F(WebExport, ALinkedDocumentOnAnotherComputerIsOpenedOnlyOnceThePersonAllowsIt) {
    const std::string remote = R"(\\127.0.0.1\share\linked.gro)";
    AddLink(AddShapeAt(1), remote);
    user.answer = Answer::No;
    ASSERT_EQ(Export({.scale = 25, .saveLinkedDocuments = true}).status, S_OK);
    ASSERT_EQ(user.messages.size(), 1U);
    EXPECT_EQ(user.messages[0].id, IDS_LINK_OTHER_COMPUTER);
    EXPECT_THAT(user.messages[0].text, AllOf(HasSubstr("127.0.0.1"), HasSubstr(remote)));
    // Refusing leaves the export a success, but the linked document gets no page and its path does
    // not appear in the page that links to it.
    EXPECT_THAT(Files(), ElementsAre("dgm1.gif", "dgm1.htm"));
    EXPECT_THAT(Page("dgm1.htm"), Not(HasSubstr("share")));
}

TEST_F(WebExport, WhatCannotBeWrittenIsAFailure) {
    // Zero is answered as a bad argument, a scale of 30,000 as a failed export.
    EXPECT_EQ(Export({.scale = 0}).status, E_INVALIDARG);
    EXPECT_EQ(Export({.scale = 30'000}).status, E_FAIL);
    // A folder named dgm1.gif will stand where the picture goes, so the picture cannot be written.
    // The file test.tmp is there before that export and has to come through the failure unchanged.
    WriteFileAtomically(folder + "\\test.tmp", AsBytes("mine"));
    ::CreateDirectoryA((folder + "\\dgm1.gif").c_str(), nullptr);
    EXPECT_EQ(Export().status, E_FAIL);
    EXPECT_THAT(user.messages.back().text, HasSubstr("dgm1.gif"));
    EXPECT_EQ(Page("test.tmp"), "mine");

    // Without a backslash after the drive, the path depends on that drive's current folder.
    folder = "x:html";
    EXPECT_EQ(Export().status, kWebFolderNotAbsolute);
    // The folder above is missing, and the export does not make it along the way.
    folder = TempPath("no\\parent");
    EXPECT_EQ(Export().status, kWebFolderNotCreated);
    // A second drive, or a character that no name may hold, inside the path: no folder is made.
    for (const std::string inside : {"\\Z:\\tmp\\web", "\\what?", "\\a|b"}) {
        folder = TempPath("html") + inside;
        EXPECT_EQ(Export().status, kWebFolderUnusable) << folder;
        EXPECT_EQ(::GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << folder;
    }
}

TEST_F(WebExport, TheViewerPageNeedsItsConverter) {
    CShape& shape = AddShapeAt(1);
    SetShapeNoteText(chart, shape, "note");
    AddLink(shape, "http://example.com/", LinkType::File, "say \"hi\"");
    EXPECT_FALSE(IsViewerConverterAvailable());
    EXPECT_EQ(Export({.applet = true}).status, E_FAIL);
    EXPECT_EQ(user.messages.size(), 1u);

    // The class is there for as long as this object lives, and each call of the lambda makes a new
    // converter.
    const ScopedComClass converter{kViewerConverterClass,
                                   [] { return ComPtr<IUnknown>{MakeRef<RecordingConverter>()->GetUnknown()}; }};
    EXPECT_TRUE(IsViewerConverterAvailable());
    EXPECT_EQ(Export({.applet = true}).status, S_OK);
    // The drawing takes the place of the GIF. It ends up in the export folder itself, though the
    // converter writes it one folder further down.
    EXPECT_THAT(Files(), ElementsAre("dgm1.Ovj", "dgm1.htm"));
    EXPECT_EQ(Page("dgm1.Ovj"),
              "BUILD_FORMAT=0\nBUILD_TYPE=300\nBUILD_INFOEND\nNEWSYMBOL\nMENUITEM=LblMenu=\"Note\" ArgMenu=\"#NOTE1\"\n"
              "MENUITEM=LblMenu=\"say &quot;hi&quot;\" ArgMenu=\"http://example.com/\"\n");
}

TEST(WebMarkup, AGroupTableFillsItsLastRowAndHasAtLeastOneColumn) {
    std::vector<WebLink> items(7, {"a.htm", "A"});
    std::string page;
    // The short labels give six columns of 100 / 6 = 16 percent. The heading and seven items take
    // 8 of the 12 cells in two rows, which leaves four empty ones to write. The 6 passed here
    // picks the seventh item, which is shown in bold and not as a link.
    WriteGroupTable(page, "<G>", items, 6);
    EXPECT_THAT(
        page, AllOf(HasSubstr("<TR><TH WIDTH=16% BGCOLOR=#0000A0><FONT COLOR=#FFFFFF>&lt;G&gt;:</FONT><TD"),
                    testing::EndsWith(
                        "<B>A</B>\r\n<TD WIDTH=16%><TD WIDTH=16%><TD WIDTH=16%><TD WIDTH=16%></TR></TABLE>\r\n\r\n")));
    items.front().label = std::string(200, 'W');
    // A label of 200 letters is too wide for several columns, but the count stops at one, which
    // then takes the full width.
    WriteGroupTable(page, "G", items, std::nullopt);
    EXPECT_THAT(page, HasSubstr("<TH WIDTH=100%"));
}

}  // namespace
}  // namespace ledgrove
