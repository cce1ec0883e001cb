// What the person points at and sees in the editor.
#include "persons_task.h"

#include <algorithm>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/line.h"
#include "core/model/shapes/shape.h"
#include "platform/controls/bars/bar_window.h"
#include "support/core/chart_test.h"
#include "ui/bars/command_bars.h"

namespace ledgrove::test {

std::optional<Point> ButtonOf(HWND frame, CommandId command) {
    CFrameCommandBars* bars = CommandBarsOf(frame);
    if (!bars)
        return std::nullopt;
    for (const std::unique_ptr<CBarWnd>& bar : bars->GetBars()) {
        const std::optional<int> index = bar->FindByCommandID(command);
        // A bar that lacks the command or is hidden is passed over, as is an empty rectangle
        // below, since a later bar may show the same command.
        if (!index || !::IsWindowVisible(bar->GetHwnd()))
            continue;
        const Rect rect = bar->GetItem(*index).GetRect();
        if (rect.IsEmpty())
            continue;
        // Takes the image as a square at the left, as high as the button: for a button from x =
        // 100 to 140 that is 24 high, x is 112, not the middle at 120.
        return OnScreen(bar->GetHwnd(), {rect.left + rect.Height() / 2, rect.Center().y});
    }
    return std::nullopt;
}

std::optional<Point> CellOf(CShapePalette& palette, const std::string& name) {
    const int index = palette.FindItem(name, false, false);
    const HWND browser = ::GetWindow(palette.GetWindowHandle(), GW_CHILD);
    if (index < 0 || !browser)
        return std::nullopt;
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // MulDiv rounds to the nearest: at 120 dots per inch a cell is 108 × 105.
    const Size cell{::MulDiv(86, dpi, 96), ::MulDiv(84, dpi, 96)};
    RECT client{};
    ::GetClientRect(browser, &client);
    // At least one column, or a browser narrower than a cell would lead to a division by zero
    // below.
    const int columns = std::max(1, static_cast<int>(client.right) / cell.cx);
    // With 4 columns of 86 × 84, index 5 is column 1 of row 1, which gives the point (129, 112).
    // The rows are counted from the top of the client area, so the list must not be scrolled.
    return OnScreen(browser, {(index % columns) * cell.cx + cell.cx / 2, (index / columns) * cell.cy + cell.cy / 3});
}

std::optional<Point> GalleryTab(CGalleryBar& bar, const std::string& title) {
    CTabStrip& tabs = bar.GetGallery().GetTabStrip();
    for (int index = 0; index < tabs.GetCount(); ++index) {
        if (tabs.GetTitle(index) == title)
            return OnScreen(tabs.GetSafeHwnd(), tabs.GetTabRect(index).Center());
    }
    return std::nullopt;
}

std::uint64_t SizeOfFile(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. An empty file gives
    // 0 just as a missing one does.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::ostream& operator<<(std::ostream& out, const ShapeSeen& seen) {
    // std::hex stays set on a stream, so std::dec is needed before the line width and for whatever
    // the caller writes next.
    return out << seen.bounds.left << "," << seen.bounds.top << " " << seen.bounds.Width() << "x"
               << seen.bounds.Height() << " lane " << seen.lane << " number " << seen.number << " fill "
               << seen.fillKind << "/" << std::hex << seen.fillColor << std::dec << " line " << seen.lineWidth;
}

std::map<std::string, ShapeSeen> ShapesSeen(const CChart& chart) {
    std::map<std::string, ShapeSeen> seen;
    for (CDiagramObject* object : ObjectsOf(chart, ObjectType::Shape)) {
        const CShape& shape = *object->AsShape();
        const CDepartment* lane = shape.GetDepartment();
        // emplace keeps the first shape of a given text and drops later ones, so shapes that are
        // to be told apart need different texts.
        seen.emplace(
            shape.GetText(),
            ShapeSeen{shape.GetBounds(), lane ? lane->GetName() : "", shape.IsNumberShown() ? shape.FormatNumber() : "",
                      shape.GetAttributeValue(Attribute::FillKind), shape.GetAttributeValue(Attribute::FillColor),
                      shape.GetAttributeValue(Attribute::LineWidth)});
    }
    return seen;
}

std::vector<std::string> ConnectorsSeen(const CChart& chart) {
    std::vector<std::string> seen;
    for (CDiagramObject* object : ObjectsOf(chart, ObjectType::Line)) {
        const CLine& line = *object->AsLine();
        const CDiagramObject* source = line.GetConnectedObject(LineEnd::Source);
        const CDiagramObject* destination = line.GetConnectedObject(LineEnd::Destination);
        seen.push_back((source ? source->GetText() : "?") + " -> " + (destination ? destination->GetText() : "?") +
                       ": " + line.GetAttachedTextString(0).value_or(""));
    }
    // Sorted, so that comparing two lists does not depend on the order of the lines in the chart.
    std::ranges::sort(seen);
    return seen;
}

std::vector<std::string> LanesSeen(const CChart& chart) {
    std::vector<std::string> seen;
    // Kept in the order of GetLanes, so a change in that order shows in a comparison.
    for (const CDepartment* lane : chart.GetDepartments().GetLanes())
        seen.push_back(lane->GetName() + " " + std::to_string(lane->GetSize().current));
    return seen;
}

// Searches depth first: an item, then all below it, then its next sibling, so the first match in
// that order wins. Nothing is expanded; only items already in the tree are found.
HTREEITEM FindTreeItem(HWND tree, const std::string& text, HTREEITEM under) {
    for (HTREEITEM item = under ? TreeView_GetChild(tree, under) : TreeView_GetRoot(tree); item;
         item = TreeView_GetNextSibling(tree, item)) {
        char buffer[128]{};
        TVITEMA data{.mask = TVIF_TEXT, .hItem = item, .pszText = buffer, .cchTextMax = sizeof buffer};
        // The control writes the text through the pointer in `data`, so the tree must belong to
        // this process. Texts are cut to 127 characters, and a longer `text` never matches.
        if (::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)) && text == buffer)
            return item;
        if (HTREEITEM found = FindTreeItem(tree, text, item))
            return found;
    }
    return nullptr;
}

}  // namespace ledgrove::test
