// The export run: its folder, the numbering of its items, and the pages that belong to no item.
#include "filters/web/web_exporter.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/ports/status_bar_port.h"
#include "core/ports/view_port.h"
#include "filters/web/chart_pages.h"
#include "filters/web/component_pages.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/strings.h"
#include "platform/framework/busy_cursor.h"
#include "resources/web_ids.h"

#include <algorithm>

namespace ledgrove {

// Runs an export from the checks of scale and folder to the last page. ExportWebPages adds the
// items, which are kept in sorted groups, and Export then numbers them all before it writes the
// first one, because the contents tables on each chart page link to the other items' pages. The
// shared Run state holds the file counter, the start pages of linked documents and a flag for lost
// output, which makes the export fail even where writing went on. The current group and index tell
// WriteContents which item is being written.
std::string GetWebPageFileName(int diagram, int page) {
    return page == 0 ? FormatText("dgm%d", {diagram + 1}) : FormatText("dgm%dpg%d", {diagram + 1, page + 1});
}

// Both numbers are shown counting from 1, and the first page has no page part: (0, 0) gives
// dgm1.htm and (2, 1) gives dgm3pg2.htm.
std::string GetChartPageFileName(int diagram, int page) {
    return GetWebPageFileName(diagram, page) + ".htm";
}

void SetExportStatusText(std::string_view fileName) {
    Port<StatusBarPort>::Get().ShowStatusText(fileName.empty() ? "" : FormatResString(IDS_WEB_STATUS, fileName));
}

// The length test comes first, so that substr stays within the text. "C:\" passes, while "C:" and
// "C:/out" do not.
bool IsAbsoluteFolderPath(std::string_view path) {
    return path.size() >= 3 && (IsUncPath(path) || path.substr(1, 2) == ":\\");
}

namespace {

/// A folder that no name of the system can spell, such as one with a second drive inside it: it cannot take files,
/// whatever the disk holds, and is never made.
bool HoldsForbiddenCharacter(std::string_view folder) {
    constexpr std::string_view kNotInNames = "<>:\"|?*";
    // The colon of a leading drive is skipped, since a colon is forbidden elsewhere: "C:\a"
    // passes, but "C:\a\D:\b" is caught by its second colon.
    const std::string_view afterDrive = folder.substr(folder.size() >= 2 && folder[1] == ':' ? 2 : 0);
    return std::ranges::any_of(afterDrive, [&](char letter) {
        // Without the cast, a signed char above 127 would be negative and count as a control
        // character.
        return static_cast<unsigned char>(letter) < ' ' || kNotInNames.find(letter) != std::string_view::npos;
    });
}

}  // namespace

DWORD TestExportFolder(const std::string& folder) {
    if (HoldsForbiddenCharacter(folder))
        return ERROR_INVALID_NAME;
    if (!IsExistingFolder(folder) && ::GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // Windows uses different codes for a missing last folder and a missing parent. Both become
        // ERROR_PATH_NOT_FOUND, so that callers test for one.
        return error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error;
    }
    // Whether files can be written is found out by asking for a temporary file name in the folder,
    // not by reading attributes.
    return MakeTempFileName(JoinPath(folder, "")).empty() ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

WebExportResult ExportWebPages(CGrovDoc& document, std::span<const CComponentItem> items, std::string_view folder,
                               const WebExportOptions& options) {
    if (options.scale < 1)
        return {E_INVALIDARG};
    CWebPageExporter exporter{document, folder, options};
    const std::string& path = exporter.GetFolder();
    if (!IsAbsoluteFolderPath(path))
        return {kWebFolderNotAbsolute};
    if (const DWORD error = TestExportFolder(path); error == ERROR_PATH_NOT_FOUND) {
        // CreateDirectoryA makes only the last level, so a missing parent ends in
        // kWebFolderNotCreated.
        if (!::CreateDirectoryA(path.c_str(), nullptr))
            return {kWebFolderNotCreated};
    } else if (error != ERROR_SUCCESS) {
        return {kWebFolderUnusable};
    }
    for (const CComponentItem& item : items)
        exporter.AddItem(item);
    return exporter.Export();
}

CWebPageExporter::CWebPageExporter(CGrovDoc& document, std::string_view folder, const WebExportOptions& options)
    : m_document(document), m_folder(JoinPath(folder, "")), m_options(options) {}

void CWebPageExporter::AddItem(const CComponentItem& item) {
    CWebPageGroup& group = m_groups[item.GetTypeName(ComponentNameKind::Plural)];
    const std::string name = item.GetName();
    // Inserting at the lower bound keeps the group sorted. An item whose name is already there
    // goes before its namesake, and both stay.
    const auto place =
        std::ranges::lower_bound(group, name, {}, [](const CWebPageItem& other) { return other.page.label; });
    group.insert(place, {.source = item, .page = {.label = name}});
}

WebExportResult CWebPageExporter::Export() {
    const BusyCursor busy;
    const ScopeExit clearStatus{[] { SetExportStatusText({}); }};

    const std::size_t count = NumberItems();
    // No items give no start page, a single item is its own start page, and several need the index
    // page.
    const std::string startPage = count == 0   ? ""
                                  : count == 1 ? m_groups.begin()->second.front().page.target
                                               : LoadResString(IDS_WEB_INDEX_PAGE);
    // Known before any page is written, so that a circle of links ends here.
    m_run->linkedDocuments[ToLower(m_document.GetPathName())] = startPage;

    if (!WriteItems())
        return {E_FAIL};
    const bool hasIndex = count <= 1 || WriteIndexPage(startPage);
    return {hasIndex && !m_run->lostOutput ? S_OK : E_FAIL, startPage};
}

std::size_t CWebPageExporter::NumberItems() {
    std::size_t count = 0;
    for (auto& [name, group] : m_groups) {
        for (CWebPageItem& item : group) {
            // The counter is shared with WriteLinkPage, so a number is not used twice in a run:
            // after three items numbered 0 to 2, the first link page is link3.htm.
            item.number = m_run->fileCounter++;
            item.page.target = item.source.GetChart() ? GetChartPageFileName(item.number)
                                                      : GetComponentFileName(item.source, item.number);
            ++count;
        }
    }
    return count;
}

bool CWebPageExporter::WriteItems() {
    for (const auto& [name, group] : m_groups) {
        // The group is reset once its items are written, so the index page, written later, marks
        // no item as current.
        const ScopedValue current{m_currentGroup, &group};
        for (m_currentIndex = 0; m_currentIndex < group.size(); ++m_currentIndex) {
            if (!WriteItem(group[m_currentIndex]))
                return false;
        }
    }
    return true;
}

bool CWebPageExporter::WriteItem(const CWebPageItem& item) {
    CChart* chart = item.source.GetChart();
    if (!chart)
        return WriteComponentPages(item.source, *this, item.number);
    FireMacroEvent(*chart, DiagramMacroEvent::OnSaveAsWebPage);
    const bool written =
        m_options.applet ? WriteViewerPage(*chart, *this, item.number) : WriteChartPages(*chart, *this, item.number);
    // Fires after a failed write too, so that each start event is paired with a finish when the
    // writer returns.
    FireMacroEvent(*chart, DiagramMacroEvent::OnSaveAsWebPageFinished);
    return written;
}

void CWebPageExporter::WriteContents(std::string& page) const {
    // Two passes over the same groups: the first writes only the current group, the second the
    // others in name order. With no current group, the first pass writes nothing.
    for (const bool wantsCurrent : {true, false}) {
        for (const auto& [name, group] : m_groups) {
            if ((&group == m_currentGroup) != wantsCurrent)
                continue;
            std::vector<WebLink> pages;
            for (const CWebPageItem& item : group)
                pages.push_back(item.page);
            WriteGroupTable(page, name, pages, wantsCurrent ? std::optional{m_currentIndex} : std::nullopt);
        }
    }
}

bool CWebPageExporter::SavePage(const std::string& fileName, std::string_view page) {
    SetExportStatusText(m_folder + fileName);
    try {
        WriteFileAtomically(m_folder + fileName, AsBytes(page));
        return true;
    } catch (const CFileException&) {
        // The failure is only recorded here; telling the user is left to the caller, as
        // FinishChartPage does.
        m_run->lostOutput = true;
        return false;
    }
}

bool CWebPageExporter::WriteIndexPage(const std::string& fileName) {
    std::string page;
    WriteHtmlHead(page, m_document.GetTitle());
    page += "<H2>" + EscapeHtml(m_document.GetTitle()) + "</H2>\r\n\r\n";
    WriteContents(page);
    WriteHtmlEnd(page);
    return SavePage(fileName, page);
}

std::string CWebPageExporter::WriteLinkPage(std::span<const WebLink> links) {
    std::string page;
    WriteHtmlHead(page, {});
    WriteHeading(page, LoadResString(IDS_WEB_LINKS_HEADING));
    for (const WebLink& link : links) {
        WriteAnchor(page, link);
        page += "<BR>\r\n";
    }
    WriteHtmlEnd(page);
    std::string fileName = FormatText("link%d.htm", {m_run->fileCounter++});
    // The name is returned even if saving fails; lostOutput then makes Export answer E_FAIL.
    SavePage(fileName, page);
    return fileName;
}

bool CWebPageExporter::FinishChartPage(std::string page, std::span<const std::string> notes, const CChart& chart,
                                       int diagram, int pageIndex) {
    WriteContents(page);
    WriteNotesSection(page, notes);
    WriteHtmlEnd(page);
    const std::string fileName = GetChartPageFileName(diagram, pageIndex);
    if (SavePage(fileName, page))
        return true;
    ReportWriteFailure(m_folder + fileName, chart, pageIndex);
    return false;
}

void CWebPageExporter::ReportWriteFailure(const std::string& path, const CChart& chart, int pageIndex) {
    m_run->lostOutput = true;
    ShowMessage({FormatResString(IDS_WEB_WRITE_FAILED, path, pageIndex + 1, chart.GetName()), IDS_WEB_WRITE_FAILED});
}

}  // namespace ledgrove
