// The Shapes bar's buttons: what a press does, when a button is checked, and the picture of its shape.
#include "ui/palettes/shape_bar_command.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <commctrl.h>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/ports/palette_port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/palettes_ids.h"
#include "ui/palettes/shape_entry_list.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {
namespace {

/// The picture's centre, and the room that its longer side takes across and down.
constexpr Point kIconCentre{8, 7};
constexpr double kIconWidth = 14.0;
constexpr double kIconHeight = 13.0;

CToolManager* MainToolManager() {
    return MainWindowTools();
}

/// The pixels of a bitmap of the button's size, row after row, as 32-bit values.
std::vector<std::uint32_t> ReadPixels(HDC dc, HBITMAP bitmap) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(CShapeBarCommand::kImageSize.cx) *
                                      CShapeBarCommand::kImageSize.cy);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER),
                      CShapeBarCommand::kImageSize.cx,
                      -CShapeBarCommand::kImageSize.cy,
                      1,
                      32,
                      BI_RGB,
                      0,
                      0,
                      0,
                      0,
                      0};
    ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(CShapeBarCommand::kImageSize.cy), pixels.data(), &info,
                DIB_RGB_COLORS);
    return pixels;
}

/// The pictures of the Shapes bar's buttons in every window, each kept once and found by its pixels and mask. A
/// picture drawn anew takes another index unless it is one already kept, so that what menus made from an index (they
/// keep their bitmaps by list and index) still shows that picture. The list lives as long as the process, as those
/// menus' bitmaps do; it grows only by pictures that differ.
class SharedPictures {
public:
    static SharedPictures& Get() {
        static SharedPictures pictures;
        return pictures;
    }

    HIMAGELIST GetList() const { return m_list; }

    /// The index of the picture, added unless the list has it; -1 when it cannot be added.
    int Find(HDC dc, HBITMAP image, HBITMAP mask) {
        std::vector<std::uint32_t> key = ReadPixels(dc, image);
        const std::vector<std::uint32_t> maskPixels = ReadPixels(dc, mask);
        key.insert(key.end(), maskPixels.begin(), maskPixels.end());
        if (const auto found = m_indexes.find(key); found != m_indexes.end())
            return found->second;
        const int index = m_list ? ImageList_Add(m_list, image, mask) : -1;
        if (index >= 0)
            m_indexes.emplace(std::move(key), index);
        return index;
    }

private:
    SharedPictures()
        : m_list{ImageList_Create(CShapeBarCommand::kImageSize.cx, CShapeBarCommand::kImageSize.cy,
                                  ILC_COLOR24 | ILC_MASK, 16, 16)} {}

    HIMAGELIST m_list;
    std::map<std::vector<std::uint32_t>, int> m_indexes;
};

}  // namespace

Rect ShapeIconPlace(Size box) {
    // A file may give a class no extent; it is drawn as one unit each way.
    const int across = std::max(1, box.cx);
    const int down = std::max(1, box.cy);
    Size size;
    if (across > down)
        size = {static_cast<int>(kIconWidth), std::max(1, static_cast<int>((kIconWidth / across) * down))};
    else
        size = {std::max(1, static_cast<int>((kIconHeight / down) * across)), static_cast<int>(kIconHeight)};
    return Rect::FromSize({kIconCentre.x - size.cx / 2, kIconCentre.y - size.cy / 2}, size);
}

CShapeBarCommand::CShapeBarCommand(CShapeLibEntry& entry) : m_entry{entry} {
    RenderImage();
    CCommandGroup::GetDefault().AddCommand(*this);
}

void CShapeBarCommand::Execute() {
    CToolManager* tools = MainToolManager();
    CShapeClassList* library = m_entry.GetOwner();
    if (!tools || !library)
        return;
    // The palettes' pick is settled first, so that it does not take this entry's place when the tool starts.
    Port<PalettePort>::Get().GetCurrentPaletteShape();
    library->SetCurrentShape(std::make_unique<LibraryShapeSource>(Ref<CShapeLibEntry>{&m_entry}));
    tools->ResetTool(SelectorMode::Shape, CBarWnd::IsDoubleClickRun());
}

void CShapeBarCommand::Update(CCmdUI& ui) {
    const CGrovDoc* document = GetActiveDocument();
    ui.Enable(document && !document->IsProtected());
    const CToolManager* tools = MainToolManager();
    ShapeSource* current = nullptr;
    if (tools && IsToolOfKind(tools->GetCurrentTool(), ToolKind::SelectorShape)) {
        if (CChart* chart = Port<ViewPort>::Get().GetActiveChart())
            current = chart->GetCurrentShapeClass();
        else
            current = Port<PalettePort>::Get().GetCurrentPaletteShape();
    }
    ui.SetCheck(current && &current->GetShapeDefinition() == &m_entry);
}

std::string CShapeBarCommand::GetCaption() const {
    return m_entry.GetName();
}

std::string CShapeBarCommand::GetDescription() const {
    return FormatResString(IDS_SHAPE_BAR_PROMPT, m_entry.GetShapeClass().GetName());
}

std::optional<CommandImage> CShapeBarCommand::GetImage() const {
    if (m_image < 0)
        return std::nullopt;
    return CommandImage{SharedPictures::Get().GetList(), m_image};
}

void CShapeBarCommand::RenderImage() {
    const Rect place = ShapeIconPlace(GetEntryBox(m_entry).GetSize());
    const Rect whole = Rect::FromSize({0, 0}, kImageSize);
    const CAttributeSet& attributes = m_entry.GetAttributes();
    const WindowDC screen;
    const GdiBitmap image{::CreateCompatibleBitmap(screen, kImageSize.cx, kImageSize.cy)};
    {
        const MemoryDC dc{screen};
        const ScopedSelect selected{dc, image};
        SolidRect(dc, whole, GetSafeSysColor(COLOR_BTNFACE));
        DrawEntryGraphic(dc, m_entry, place, attributes);
    }
    // The same drawing on black and on white: a pixel that both keep as they were is one that the shape leaves
    // alone, and only those end as 1 once the two are combined.
    const GdiBitmap mask{::CreateBitmap(kImageSize.cx, kImageSize.cy, 1, 1, nullptr)};
    const GdiBitmap ones{::CreateBitmap(kImageSize.cx, kImageSize.cy, 1, 1, nullptr)};
    {
        const MemoryDC maskDc;
        const MemoryDC onesDc;
        const ScopedSelect maskSelected{maskDc, mask};
        const ScopedSelect onesSelected{onesDc, ones};
        ::PatBlt(maskDc, 0, 0, kImageSize.cx, kImageSize.cy, BLACKNESS);
        ::PatBlt(onesDc, 0, 0, kImageSize.cx, kImageSize.cy, WHITENESS);
        DrawEntryGraphic(maskDc, m_entry, place, attributes);
        DrawEntryGraphic(onesDc, m_entry, place, attributes);
        ::BitBlt(maskDc, 0, 0, kImageSize.cx, kImageSize.cy, onesDc, 0, 0, SRCINVERT);
    }
    m_image = SharedPictures::Get().Find(screen, image, mask);
}

}  // namespace ledgrove
