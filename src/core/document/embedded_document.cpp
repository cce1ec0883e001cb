// The document as an object inside another program's: the extent that it shows, its zoom, and the container's Undo.
#include "core/document/doc_data.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_edit.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

/// Around the objects, in logical units.
constexpr int kRoom = 12;
constexpr int kContainerPixelsPerInch = 96;

}  // namespace

Rect CGrovDoc::CalcObjectsRect() const {
    std::optional<Rect> bounds;
    if (!m_charts.empty()) {
        for (const CDiagramObject& object : CObjectIterator{GetChart(0), IteratorKind::AllLayers})
            bounds = bounds ? bounds->Hull(object.GetBounds()) : object.GetBounds();
    }
    return bounds.value_or(Rect{}).Inflated(kRoom);
}

Rect CGrovDoc::GetServerExtent() {
    if (m_options.serverExtent.IsEmpty())
        m_options.serverExtent = CDrawInfo::LPtoHIMETRIC(CalcObjectsRect());
    return CDrawInfo::HIMETRICtoLP(m_options.serverExtent);
}

double CGrovDoc::OnSetItemRects(const Rect& position) {
    // An empty rectangle tells no scale, and leaves the zoom to the next one.
    if (position.IsEmpty())
        return m_data->activationZoom.value_or(1.0);
    if (!m_data->activationZoom) {
        const Size extent = CDrawInfo::LPtoHIMETRIC(GetServerExtent().GetSize());
        const int himetricPerInch = std::max({::MulDiv(extent.cx, kContainerPixelsPerInch, position.Width()),
                                              ::MulDiv(extent.cy, kContainerPixelsPerInch, position.Height()), 1});
        m_data->activationZoom = double{CDrawInfo::kHimetricPerInch} / himetricPerInch;
    }
    return *m_data->activationZoom;
}

void CGrovDoc::OnDeactivateUI() {
    EndTextEdit();
    m_data->activationZoom.reset();
    FireDocumentEvent(*this, ChartEvent::OnServerItemClose);
}

bool CGrovDoc::OnReactivateAndUndo() {
    return UndoLastEdit(*this);
}

}  // namespace ledgrove
