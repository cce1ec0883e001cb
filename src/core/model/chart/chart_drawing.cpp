// Drawing a chart, and having its views repaint.
#include "core/model/chart/chart.h"

#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/chart/chart_data.h"
#include "core/model/events/events.h"
#include "core/text/fonts/font_cache.h"
#include "core/text/fonts/font_table.h"
#include "platform/base/scope.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/palette.h"

#include <utility>

namespace ledgrove {

namespace {

/// Room around a group for the handles of its members.
constexpr int kGroupRepaintMargin = 58;

bool DrawsSelectedOnly(const CDrawInfo& info) {
    // The option counts for print and preview only; other output draws unselected objects too.
    const bool isPaper = info.GetOutputKind() == OutputKind::Print || info.GetOutputKind() == OutputKind::Preview;
    return isPaper && info.HasOption(DrawOption::SelectedOnly);
}

void DrawObject(CDiagramObject& object, CDrawInfo& info) {
    if (info.GetOutputKind() == OutputKind::Metafile && object.IsKindOf(ObjectType::SnapSheet)) {
        info.SetOutputKind(OutputKind::Screen);
        // Put back on leaving the block, even by an exception, so that the next object is drawn
        // for the metafile again.
        const ScopeExit restore{[&] { info.SetOutputKind(OutputKind::Metafile); }};
        object.Draw(info);
    } else {
        object.Draw(info);
    }
}

void DrawLayer(const CLayer& layer, CDrawInfo& info, const CObjectSet* onlyThese) {
    const bool selectedOnly = DrawsSelectedOnly(info);
    const auto draw = [&](CDiagramObject& object) {
        if (!object.HasCapability(Capability::Hidden) && (!onlyThese || onlyThese->Contains(object)) &&
            (!selectedOnly || object.IsSelected())) {
            DrawObject(object, info);
        }
    };
    // With a clip rectangle only the objects that the layer finds for it are tried, otherwise the
    // whole layer. Both ways pass the same filter, in which a null onlyThese excludes nothing.
    if (const std::optional<Rect> clip = info.GetClipRect()) {
        for (CDiagramObject* object : layer.FindDrawnObjects(*clip)) {
            draw(*object);
        }
    } else {
        for (CDiagramObject& object : layer) {
            draw(object);
        }
    }
}

}  // namespace

void CChart::Draw(CDrawInfo& info, const CObjectSet* onlyThese, bool masterOnly) {
    const ScopedFontHold fontHold{GetFontTable().GetCache(), info.GetDC()};
    // Declared outside the test so that the palette lasts until the layers are drawn; devices
    // without palettes leave it empty.
    std::optional<ScopedPalette> palette;
    if (GetDeviceCaps(info.GetDC(), RASTERCAPS) & RC_PALETTE) {
        palette.emplace(info.GetDC(), GetSymbolPalette());
    }
    // m_layers does not hold the master layer, so one call draws either that or the chart's other
    // layers, and a caller that wants both has to call twice.
    if (masterOnly) {
        DrawLayer(GetMasterLayer(), info, onlyThese);
        return;
    }
    for (const auto& layer : m_layers) {
        if (!layer->IsVisible()) {
            continue;
        }
        // Lanes lie beneath the objects of their layer and vanish with it when it is hidden. A
        // draw of chosen objects leaves them out.
        if (!onlyThese && IsDepartmentLayer(layer->GetLayerIndex())) {
            m_departments->Draw(info);
        }
        DrawLayer(*layer, info, onlyThese);
    }
}

void CChart::DrawEntities(CDrawInfo& info) const {
    if (const CRunplanData& simulation = GetSimulationData(); simulation.AreEntitiesShown()) {
        simulation.DrawEntitiesOfChart(*this, info);
    }
}

void CChart::DrawPageBreaks(CDrawInfo& info) const {
    if (GetOffPageConnectors().GetOptions().showPageBreaks) {
        GetPageLayout().DrawPageBreaks(info);
    }
}

void CChart::InvalidateRect(const Rect& rect) {
    std::vector<Rect>& invalid = m_data->invalidRects;
    // Inside a transaction rectangles wait for RepaintInvalidRects. Only the last one is compared:
    // after a square from 0 to 100, one from 20 to 40 is dropped, but it is kept if a distant one
    // came in between.
    if (!GetOpenTransaction()) {
        InvalidateRectNow(rect);
    } else if (invalid.empty() || !invalid.back().Contains(rect)) {
        invalid.push_back(rect);
    }
}

void CChart::InvalidateRectNow(const std::optional<Rect>& rect) {
    Port<ViewPort>::Get().Repaint(*this, rect);
}

void CChart::InvalidateGroup(CDiagramObject& group) {
    // The first call in a transaction adds the group's place at that time; later ones add nothing,
    // as RepaintInvalidRects adds the final place. With the margin, a group from 100 to 300
    // repaints 42 to 358.
    if (!GetOpenTransaction() || m_data->invalidGroups.AddUnique(group)) {
        InvalidateRect(group.GetDrawBounds().Inflated(kGroupRepaintMargin));
    }
}

void CChart::RepaintInvalidRects() {
    // Both lists are emptied before the views are called, so that what is invalidated meanwhile
    // waits for the next repaint.
    std::vector<Rect> invalid = std::exchange(m_data->invalidRects, {});
    for (const CDiagramObject& group : std::exchange(m_data->invalidGroups, {})) {
        // A group emptied by the edit has no final place to repaint; its earlier one was added
        // when it was first invalidated.
        if (!group.IsEmpty()) {
            invalid.push_back(group.GetDrawBounds().Inflated(kGroupRepaintMargin));
        }
    }
    if (!invalid.empty()) {
        Port<ViewPort>::Get().RepaintRects(*this, invalid);
    }
}

void CChart::UpdateAllViews(ViewHint hint) {
    Port<ViewPort>::Get().UpdateViews(*this, hint);
}

void CChart::NotifyPagesChanged() {
    UpdateAllViews(ViewHint::PagesChanged);
    FireChartEvent(*this, ChartEvent::OnPageSetupChanged);
}

Rect CChart::GetVisibleRect() const {
    return Port<ViewPort>::Get().GetVisibleRect(*this);
}

bool CChart::ShowInView(bool activateExisting) {
    return Port<ViewPort>::Get().ShowChart(*this, activateExisting);
}

void CChart::Activate() {
    ShowInView();
    Port<ViewPort>::Get().ActivateMainFrame();
}

}  // namespace ledgrove
