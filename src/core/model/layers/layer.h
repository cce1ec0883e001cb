// A layer of a chart: its objects in z-order, its flags, and the index that finds objects by place.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/model/layers/object_list.h"
#include "core/ports/wrapper_link.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CArchive;
class CChart;
class LayerIndex;

/// How `CLayer::FindObstacles` gives its obstacles: in their objects' z-order, or in the index's own order, for a
/// caller that only unites, bounds and counts them.
enum class ObstacleOrder : bool { ZOrder, Any };

struct LayerProperties {
    std::string name;
    bool locked = false;
    bool visible = true;
    bool printable = true;

    bool operator==(const LayerProperties&) const = default;
};

class CLayer : public CObjectList {
public:
    CLayer(CChart& chart, LayerProperties properties);
    ~CLayer() override;

    /// The numbered default name, such as "Layer 2".
    static std::string FormatDefaultName(int number);

    CChart& GetChart() const { return m_chart; }
    /// The position among the chart's layers; `kMasterLayer` for the master layer.
    int GetLayerIndex() const override { return m_position; }
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    const LayerProperties& GetProperties() const { return m_properties; }
    const std::string& GetName() const { return m_properties.name; }
    bool IsLocked() const { return m_properties.locked; }
    bool IsVisible() const { return m_properties.visible; }
    bool IsPrintable() const { return m_properties.printable; }
    /// No undo and no events: edits go through the chart's layer operations.
    void SetProperties(LayerProperties properties) { m_properties = std::move(properties); }

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    // Finding objects by place.

    void NoteBoundsChanged(CDiagramObject& object) override;
    /// Every object whose bounds, draw bounds or field indicator meet or touch the area, bottom first.
    std::vector<CDiagramObject*> FindObjects(const Rect& area) const;
    /// The objects whose draw bounds overlap the area, bottom first.
    std::vector<CDiagramObject*> FindDrawnObjects(const Rect& area) const;
    /// The largest right and bottom edge of the objects' draw bounds, at least 0.
    Size GetExtent() const;

    // What routed lines avoid. The rectangles are those of the last `RebuildObstacles`, which the layout update calls.

    /// Takes the obstacles of the objects that changed, each enlarged by `kObstacleMargin`.
    void RebuildObstacles();
    /// Appends the obstacles that meet or touch the area.
    void FindObstacles(const Rect& area, std::vector<Rect>& found, ObstacleOrder order = ObstacleOrder::ZOrder) const;
    /// All obstacles, in their objects' z-order.
    std::vector<Rect> GetObstacles() const;
    static constexpr int kObstacleMargin = 8;

    // Where something changed since the last layout update.

    void AddChangedArea(const Rect& area) { m_changedAreas.push_back(area); }
    bool HasChangedAreas() const { return !m_changedAreas.empty(); }
    void ClearChangedAreas() { m_changedAreas.clear(); }
    /// The lines whose bounds overlap a changed area, bottom first.
    std::vector<CDiagramObject*> FindLinesInChangedAreas() const;

    // The work list of the crossover pass.

    /// A line of this layer asks for its crossings to be recomputed. A line that joins the layer is listed unasked.
    void NoteCrossingsStale(CDiagramObject& line);
    /// Empties the list; the lines come topmost first.
    std::vector<CDiagramObject*> TakeStaleCrossings();

private:
    friend class CChart;

    void OnAdded(CDiagramObject& object) override;
    void OnRemoving(CDiagramObject& object) override;
    /// The index, once it has heard of the objects that moved with their lanes.
    LayerIndex& GetIndex() const;

    CChart& m_chart;
    LayerProperties m_properties;
    int m_position = kMasterLayer;
    std::vector<Rect> m_changedAreas;
    std::unique_ptr<LayerIndex> m_index;
    WrapperCache m_wrappers;
};

/// The layer of the items that every page shows. It reserves no bands on the page.
class CMasterLayer final : public CLayer {
public:
    explicit CMasterLayer(CChart& chart) : CLayer(chart, {}) {}
};

}  // namespace ledgrove
