// Writes charts and components of a document into one folder as pages that a web browser can show.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/document/components/component_item.h"
#include "filters/web/markup.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

class CChart;
class CGrovDoc;
class CLink;
class CShape;

struct WebExportOptions {
    /// Of the images, in percent.
    int scale = 100;
    /// Charts become pages for the web-viewer applet instead of images.
    bool applet = false;
    bool notes = true;
    /// Documents that shapes link to are exported too.
    bool saveLinkedDocuments = false;
};

struct WebExportResult {
    HRESULT status = E_FAIL;
    /// The page to open first, without its folder.
    std::string startPage;
};

inline constexpr HRESULT kWebFolderNotAbsolute = 0x80050676;
inline constexpr HRESULT kWebFolderUnusable = 0x80050677;
inline constexpr HRESULT kWebFolderNotCreated = 0x80050678;

/// Creates a missing folder and replaces pages that are there, without asking.
WebExportResult ExportWebPages(CGrovDoc& document, std::span<const CComponentItem> items, std::string_view folder,
                               const WebExportOptions& options = {});

bool IsAbsoluteFolderPath(std::string_view path);
/// ERROR_SUCCESS when the folder can take files; else the system's error, ERROR_PATH_NOT_FOUND for a missing folder.
DWORD TestExportFolder(const std::string& folder);

/// Without an extension. Both numbers count from 0.
std::string GetWebPageFileName(int diagram, int page);
std::string GetChartPageFileName(int diagram, int page = 0);

/// One export of one document.
class CWebPageExporter : NonCopyable {
public:
    CWebPageExporter(CGrovDoc& document, std::string_view folder, const WebExportOptions& options);

    /// Items are grouped by kind and sorted by name.
    void AddItem(const CComponentItem& item);
    /// Stops at the first item that fails; what was written until then stays.
    WebExportResult Export();

    // For the writers of the items' pages.

    /// Ends in a backslash.
    const std::string& GetFolder() const { return m_folder; }
    const WebExportOptions& GetOptions() const { return m_options; }

    /// The tables of all groups, that of the item being written first.
    void WriteContents(std::string& page) const;
    /// Ends the page with the contents and the notes, and saves it. A failure is reported to the user.
    bool FinishChartPage(std::string page, std::span<const std::string> notes, const CChart& chart, int diagram,
                         int pageIndex);
    /// Tells the user, and makes the export count as failed.
    void ReportWriteFailure(const std::string& path, const CChart& chart, int pageIndex);

    /// Where a click on the shape can lead. Its note, which comes first, is appended to those of `pageFile`.
    std::vector<WebLink> CollectShapeLinks(const CShape& shape, std::string_view pageFile,
                                           std::vector<std::string>& notes);
    /// Writes a page that offers the links, and answers its name.
    std::string WriteLinkPage(std::span<const WebLink> links);

private:
    struct CWebPageItem {
        CComponentItem source;
        int number = 0;
        WebLink page;
    };
    using CWebPageGroup = std::vector<CWebPageItem>;

    /// What an export shares with the exports of the documents that it links to.
    struct Run {
        int fileCounter = 0;
        /// By lower-case path, the start page; empty for a document that could not be exported.
        std::map<std::string, std::string> linkedDocuments;
        bool lostOutput = false;
    };

    std::size_t NumberItems();
    bool WriteItems();
    bool WriteItem(const CWebPageItem& item);
    bool WriteIndexPage(const std::string& fileName);
    bool SavePage(const std::string& fileName, std::string_view page);

    std::string FindLinkTarget(const CLink& link);
    std::string ExportLinkedDocument(const std::string& path);
    std::string ExportLinkedChart(CChart& chart);

    CGrovDoc& m_document;
    std::string m_folder;
    WebExportOptions m_options;
    std::map<std::string, CWebPageGroup> m_groups;
    std::shared_ptr<Run> m_run = std::make_shared<Run>();
    /// Null unless an item is being written.
    const CWebPageGroup* m_currentGroup = nullptr;
    std::size_t m_currentIndex = 0;
};

/// Shows the name of the file being written in the status bar; an empty name clears it.
void SetExportStatusText(std::string_view fileName);

}  // namespace ledgrove
