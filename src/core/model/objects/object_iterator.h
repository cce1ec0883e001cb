// Walks the objects of a chart layer by layer, in z-order.
#pragma once

#include "core/model/objects/diagram_object.h"

#include <functional>
#include <iterator>

namespace ledgrove {

class CLayer;

/// The usual walks. Those over the chart's layers take in its departments.
enum class IteratorKind : std::int32_t {
    AllLayers = 0,
    MasterOnly = 1,
    Editable = 2,
    MasterAndLayers = 3,
};

enum class LayerMode : std::int32_t {
    All = 0,
    Editable = 1,  ///< The current layer and, when all layers are editable, every visible unlocked one.
    Printable = 2,
    Visible = 3,
    Single = 4,
};

/// Use `First` and `Next`, `Last` and `Prev`, or a loop: `for (CDiagramObject& object : CObjectIterator{chart, kind})`.
///
/// In both directions the departments come before the other objects of their layer. Groups stand in no layer and are
/// not walked. The object that the iterator stands on must stay in its list until the next step.
class CObjectIterator {
public:
    using Filter = std::function<bool(const CDiagramObject&)>;

    CObjectIterator(const CChart& chart, IteratorKind kind);
    CObjectIterator(const CChart& chart, LayerMode mode, bool withDepartments);
    /// The objects of all layers that the filter accepts, without departments.
    CObjectIterator(const CChart& chart, Filter filter);
    /// What the user can edit in a view of the chart: the master layer while that is current, else the editable layers.
    [[nodiscard]] static CObjectIterator ForView(const CChart& chart);

    /// Confines the walk to one layer, which may be the master layer.
    void SetSingleLayer(int layer);

    // Each gives the object it comes to stand on, or null at the end.
    CDiagramObject* First() { return Start(Direction::Forward); }
    CDiagramObject* Next() { return Step(Direction::Forward); }
    CDiagramObject* Last() { return Start(Direction::Backward); }
    CDiagramObject* Prev() { return Step(Direction::Backward); }

    class Cursor {
    public:
        explicit Cursor(CObjectIterator& walk) : m_walk{&walk} {}
        CDiagramObject& operator*() const { return *m_walk->m_current; }
        void operator++() { m_walk->Next(); }
        bool operator==(std::default_sentinel_t /*end*/) const { return m_walk->m_current == nullptr; }

    private:
        CObjectIterator* m_walk;
    };

    [[nodiscard]] Cursor begin() {
        First();
        return Cursor{*this};
    }
    [[nodiscard]] static std::default_sentinel_t end() { return {}; }

private:
    enum class Direction : std::int8_t { Forward, Backward };

    CDiagramObject* Start(Direction direction);
    CDiagramObject* Step(Direction direction);
    void Advance(Direction direction);
    [[nodiscard]] int GetLastLayer() const;
    [[nodiscard]] bool IsWalked(const CLayer& layer) const;

    const CChart* m_chart;
    Filter m_filter;
    LayerMode m_mode;
    bool m_withDepartments;
    int m_firstLayer = 0;

    CDiagramObject* m_current = nullptr;
    int m_layer = 0;
    bool m_started = false;
    bool m_inDepartments = false;
};

}  // namespace ledgrove
