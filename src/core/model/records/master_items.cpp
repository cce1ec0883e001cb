// The seven default master items that the older formats store with every page.
#include "core/model/records/master_items.h"

#include "core/data/textfields/field_date_time.h"
#include "core/data/textfields/field_insertion.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/text/areas/fit_to_text.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

namespace {

constexpr int kStep = kUnitsPerInch / 8;

struct MasterItemDesign {
    /// How many steps it stands below the top of the page.
    int row;
    std::optional<TextFieldKind> field = {};
    std::int32_t format = 0;
};

constexpr std::array<MasterItemDesign, kDefaultObjectKindCount> kDesigns{{
    {1, TextFieldKind::ChartName},
    {0, TextFieldKind::PageNumber},
    {3, TextFieldKind::SaveDate},
    {5, TextFieldKind::SaveDate, kTimeFormat},
    {7},
    {9},
    {11},
}};

}  // namespace

CObjectRef CreateMasterItem(CChart& chart, DefaultObjectKind kind) {
    if (static_cast<std::size_t>(kind) >= kDesigns.size()) {
        return nullptr;
    }
    const MasterItemDesign& design = kDesigns[static_cast<std::size_t>(kind)];
    const auto item = MakeRef<CTextBlock>();
    item->SetChart(chart, false);
    if (kind == DefaultObjectKind::Logo) {
        item->SetSymbol(CreateBitmapSymbol());
    } else {
        item->InitDefaultText(0);
    }
    // Writing a file is no edit, so nothing here may leave an undo step.
    if (design.field) {
        CreateAndInsertField(*item, 0, *design.field, design.format, 0, false);
    }
    chart.AssignObjectId(*item);

    const Size page = chart.GetPrintableSize();
    const Point corner =
        kind == DefaultObjectKind::PageNumber ? Point{page.cx / 2, page.cy - kStep} : Point{kStep, design.row * kStep};
    item->SetPosition({corner.x, corner.y, 0, 0}, PositionChange::Adjust);
    FitObjectToText(*item, FitMode::WidthAndHeight, false);
    return item;
}

CMasterItemTable CreateMasterItems(CChart& chart) {
    CMasterItemTable items;
    for (std::size_t kind = 0; kind < items.size(); ++kind) {
        items[kind] = CreateMasterItem(chart, static_cast<DefaultObjectKind>(kind));
    }
    return items;
}

}  // namespace ledgrove
