// A chart as a page for the web-viewer applet: a commented metafile goes through the outside converter.
#include <filesystem>

#include "core/app/messages.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape.h"
#include "filters/web/chart_pages.h"
#include "filters/web/web_exporter.h"
#include "filters/web/web_interfaces.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/web_ids.h"

namespace ledgrove {
namespace {

// Draws a chart into an enhanced metafile whose comment records carry text for the outside
// converter, then writes an HTML page with an applet tag for the result. WriteViewerPage runs the
// steps in a fixed order: RecordChart draws with the hook attached, Convert hands the metafile
// over, MoveFilesUp lifts the output into the export folder, and the exporter completes and saves
// the page. The hook gathers the shapes' notes during the drawing, so they are complete only once
// RecordChart has returned. One base name serves as the converter's sub-folder, the applet's PAGE
// value and the page's own file name.
void WriteComment(HDC dc, std::string_view text) {
    ::GdiComment(dc, static_cast<UINT>(text.size()), AsBytes(text).data());
}

/// Marks where each shape starts, and follows it with a menu item for each of its links.
class CViewerCommentHook final : public CDrawHook {
public:
    explicit CViewerCommentHook(CWebPageExporter& exporter) : m_exporter(exporter) {}

    const std::vector<std::string>& GetNotes() const { return m_notes; }

    void OnDrawObject(CDrawInfo& info, DrawPhase phase, RefCounted& object) override {
        if (phase == DrawPhase::BeforeShape)
            WriteComment(info.GetDC(), "NEWSYMBOL");
        if (phase != DrawPhase::AfterShape)
            return;
        // One call does two jobs: it returns the links for the menu and appends the shape's note
        // to m_notes. Both values of a menu item stand in double quotes, hence the escaping.
        for (const WebLink& link : m_exporter.CollectShapeLinks(static_cast<CShape&>(object), {}, m_notes)) {
            WriteComment(info.GetDC(), FormatText("MENUITEM=LblMenu=\"%s\" ArgMenu=\"%s\"",
                                                  {EscapeAttribute(link.label), EscapeAttribute(link.target)}));
        }
    }

private:
    CWebPageExporter& m_exporter;
    std::vector<std::string> m_notes;
};

GdiEnhMetafile RecordChart(CChart& chart, CDrawHook& hook) {
    const Rect area = chart.GetPageLayout().GetDrawingArea();
    // The product is formed in 64 bits, so a large coordinate cannot overflow before the division.
    // At 96 pixels per inch, half of kUnitsPerInch becomes 48.
    const auto toPixels = [](int units) {
        return Saturate(std::int64_t{units} * CDrawInfo::ScreenLogPixelsX() / kUnitsPerInch);
    };
    const Rect pixels{toPixels(area.left), toPixels(area.top), toPixels(area.right), toPixels(area.bottom)};
    const RECT frame = ToWin32(CDrawInfo::LPtoHIMETRIC(area));

    const WindowDC screen;
    // The frame is in hundredths of a millimetre, as enhanced metafiles expect. Window and
    // viewport get equal origins and extents, so one logical unit is one pixel. The map mode is
    // set first because the fixed modes ignore changes of extent.
    EnhMetafileDC dc{screen, &frame};
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, pixels.left, pixels.top, nullptr);
    ::SetViewportOrgEx(dc, pixels.left, pixels.top, nullptr);
    ::SetWindowExtEx(dc, pixels.Width(), pixels.Height(), nullptr);
    ::SetViewportExtEx(dc, pixels.Width(), pixels.Height(), nullptr);
    for (const char* comment : {"BUILD_FORMAT=0", "BUILD_TYPE=300", "BUILD_INFOEND"})
        WriteComment(dc, comment);
    {
        // The inner scope ends the CDrawInfo before the device context that it draws on is closed.
        CDrawInfo info{dc};
        info.SetLogicalRect(area);
        info.SetOutputRect(pixels);
        info.SetHook(&hook);
        chart.Draw(info);
    }
    return dc.Close();
}

/// Null when the converter is not ready. Throws COleException when it is not installed or fails.
ComPtr<IViewerConverter> OpenConverter() {
    constexpr short kReady = 1;
    const auto converter = CreateInstance<IViewerConverter>(kViewerConverterClass, CLSCTX_INPROC | CLSCTX_LOCAL_SERVER);
    if (!converter)
        throw COleException{REGDB_E_CLASSNOTREG};
    short state = 0;
    ThrowIfFailed(converter->Open(&state));
    return state == kReady ? converter : nullptr;
}

bool Convert(HENHMETAFILE metafile, const std::string& folder, const std::string& baseName) {
    constexpr int kBuildOption = 3;
    try {
        const ComPtr<IViewerConverter> converter = OpenConverter();
        if (!converter)
            return false;
        // SetTarget also fills this variable, but GetResult overwrites it, and only that later
        // value decides the outcome. The metafile and the target must be set before Build.
        short result = 0;
        ThrowIfFailed(converter->SetMetafile(metafile));
        ThrowIfFailed(converter->SetTarget(folder.c_str(), baseName.c_str(), &result));
        ThrowIfFailed(converter->Build(kBuildOption));
        ThrowIfFailed(converter->GetResult(&result));
        ThrowIfFailed(converter->Close());
        return result != 0;
    } catch (const COleException&) {
        ShowMessage({LoadResString(IDS_WEB_CONVERTER_FAILED)});
        return false;
    }
}

/// A file that cannot be moved stays in the sub-folder, and so does the sub-folder.
void MoveFilesUp(const std::string& folder, const std::string& subFolder) {
    namespace fs = std::filesystem;
    const fs::path target{ToWide(folder)};
    const fs::path source = target / ToWide(subFolder);
    std::error_code ignored;
    // The listing is copied into a vector first, so that moving files does not disturb a running
    // iteration. A sub-folder that cannot be opened gives an empty list.
    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator{source, ignored}, {}))
        ::MoveFileExW(file.c_str(), (target / file.filename()).c_str(), MOVEFILE_REPLACE_EXISTING);
    ::RemoveDirectoryW(source.c_str());
}

}  // namespace

bool WriteViewerPage(CChart& chart, CWebPageExporter& exporter, int diagram) {
    const std::string baseName = GetWebPageFileName(diagram, 0);
    CViewerCommentHook hook{exporter};
    // The recorded metafile is a temporary that lives until this condition is evaluated, so its
    // handle stays valid throughout Convert.
    if (!Convert(RecordChart(chart, hook), exporter.GetFolder(), baseName))
        return false;
    MoveFilesUp(exporter.GetFolder(), baseName);

    std::string page;
    WriteHtmlHead(page, chart.GetName());
    page += FormatText(
        "<CENTER>\r\n"
        "<APPLET CODE=\"WV07Applet.class\" WIDTH=700 HEIGHT=430 NAME=\"WV07Player\">\r\n"
        "<PARAM NAME=\"archive\" VALUE=\"WV07.zip\">\r\n"
        "<PARAM NAME=\"cabbase\" VALUE=\"WV07.cab\">\r\n"
        "<PARAM NAME=PAGE VALUE=\"%s.Ovj\">\r\n"
        "<PARAM NAME=ABOUT VALUE=NONE>\r\n"
        "</APPLET>\r\n"
        "</CENTER>\r\n",
        {baseName});
    return exporter.FinishChartPage(std::move(page), hook.GetNotes(), chart, diagram, 0);
}

// Opens the converter for real and closes it again. Unlike Convert, it shows no message when that
// fails.
bool IsViewerConverterAvailable() {
    try {
        const ComPtr<IViewerConverter> converter = OpenConverter();
        return converter && SUCCEEDED(converter->Close());
    } catch (const COleException&) {
        return false;
    }
}

}  // namespace ledgrove
