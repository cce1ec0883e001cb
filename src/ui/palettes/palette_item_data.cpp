// The two commands of the palette host that rewrite the data of every palette item: the pictures recorded again by
// the engine's own player, and the shapes marked to take the chart's default format.
#include "ui/palettes/palette_host.h"

#include <functional>
#include <memory>

#include "core/data/fields/field_value_list.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/readers/shape_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "filters/older/metafile_copy.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/busy_cursor.h"
#include "platform/graphics/attributes/color.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

/// Each item of each palette, in list order; items without data are left out.
void ForEachItem(const std::vector<Ref<CShapePalette>>& palettes, const std::function<void(CShapeDataObject&)>& visit) {
    for (const Ref<CShapePalette>& palette : palettes) {
        ICatalogSubject* const subject = palette->GetSubjectInterface();
        for (int index = 0; subject && index < palette->GetItemCount(); ++index) {
            CShapeDataObject item{*subject, index};
            if (item.HasData())
                visit(item);
        }
    }
}

/// The shapes are read and written in a document that no window shows, so that their texts have fonts.
class ShapeRewriter {
public:
    ShapeRewriter() {
        if (m_document->OnNewDocument())
            m_chart = &m_document->AddChart(LoadResString(IDS_DEFAULT_COMPONENT_NAME) + "1");
    }

    /// Gives the item's shape of the release before to `change`, and stores it back. An item whose shape cannot be
    /// read keeps its data.
    void Rewrite(const CShapeDataObject& item, const std::function<void(CShape&)>& change) const {
        const CLIPFORMAT format = CShapeClipFormats::Get().shape7;
        if (!m_chart || !HasGlobalData(*item.GetDataObject(), format))
            return;
        try {
            CShape7DataReader reader{*item.GetDataObject()};
            const auto shape = MakeRef<CShape>();
            if (!reader.ReadStoredShape(*m_chart, *shape))
                return;
            shape->SetFieldValues(nullptr);
            change(*shape);
            item.SetGlobalData(format, WriteShapeRecordData(*shape));
        } catch (const CException&) {
        }
    }

private:
    const ScopedEventsOff m_eventsOff;
    const std::unique_ptr<CGrovDoc> m_document = std::make_unique<CGrovDoc>();
    CChart* m_chart = nullptr;
};

bool IsWindowTextOr(std::int32_t value, COLORREF other) {
    return static_cast<COLORREF>(value) == kWindowTextColor || static_cast<COLORREF>(value) == other;
}

/// A white solid shape with a black or window-text line is one that the chart's default format can stand for.
bool LooksLikeDefaultFormat(const CShape& shape) {
    CAttributeSet attributes;
    shape.GetAttributes(attributes);
    const std::optional<std::int32_t> fill = attributes.Find(Attribute::FillColor);
    const std::optional<std::int32_t> kind = attributes.Find(Attribute::FillKind);
    const std::optional<std::int32_t> line = attributes.Find(Attribute::LineColor);
    return fill && IsWindowTextOr(*fill, kWhite) && kind == static_cast<std::int32_t>(FillKind::Solid) && line &&
           IsWindowTextOr(*line, kBlack);
}

}  // namespace

void CShapePaletteHost::OnConvertPaletteShapes() {
    const BusyCursor busy;
    const ShapeRewriter shapes;
    ForEachItem(m_palettes, [&](CShapeDataObject& item) {
        if (std::optional<MetafilePicture> picture = GetMetafilePicture(*item.GetDataObject())) {
            if (std::optional<Bytes> recorded = RecordMetafileAgain(picture->bits, {picture->xExt, picture->yExt})) {
                item.SetMetafileData({MM_ANISOTROPIC, picture->xExt, picture->yExt, std::move(*recorded)});
            }
        }
        shapes.Rewrite(item, [](CShape&) {});
    });
}

void CShapePaletteHost::OnMarkDefaultAttributes() {
    const BusyCursor busy;
    const ShapeRewriter shapes;
    ForEachItem(m_palettes, [&](CShapeDataObject& item) {
        shapes.Rewrite(item, [](CShape& shape) {
            shape.SetOption(ObjectOption::KeepOwnAttributes, false);
            shape.SetOption(ObjectOption::KeepAspectRatio, false);
            shape.SetUseDefaultAttributes(LooksLikeDefaultFormat(shape));
            CShapeEffects effects = shape.GetEffects();
            effects.threeD.stockType = kNo3D;
            effects.shadow.kind = kNoShadow;
            shape.SetEffects(effects);
        });
    });
}

}  // namespace ledgrove
