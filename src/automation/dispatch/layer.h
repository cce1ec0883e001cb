// A chart's layers as scripts see them: one layer's name and flags, and the collection of a chart's layers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CAutoChart;
class CChart;
class CLayer;

/// A layer has one wrapper, made on the first request (`GetLayerDispatch`) and kept by the layer with a reference of
/// its own until the layer is destroyed; the wrapper then lives on while scripts hold it, stands for nothing
/// (`Deleted`), answers its defaults and changes nothing. An empty wrapper stands for no layer from the start.
/// Every change goes through the chart's undoable layer edits.
class CAutoLayer : public CEventSource, public WrapperLink {
public:
    /// The wrapper of the layer, bound to its chart.
    explicit CAutoLayer(CLayer& layer);
    /// An empty wrapper of the chart, or of none.
    explicit CAutoLayer(CChart* chart);
    ~CAutoLayer() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// Null for an empty wrapper and once the layer is gone.
    CLayer* GetLayer() const { return static_cast<CLayer*>(GetOwner()); }
    /// The layer's chart, or the empty wrapper's; null once it is gone.
    CChart* GetOwnerChart() const;

    ComPtr<IDispatch> GetApplication() const;
    /// The chart's wrapper; null without a chart.
    ComPtr<IDispatch> GetParent() const;
    ComPtr<IDispatch> GetChart() const { return GetParent(); }
    bool GetValid() const { return GetLayer() != nullptr; }
    bool GetDeleted() const { return GetLayer() == nullptr; }
    bool GetLocked() const;
    void SetLocked(bool value);
    /// The chart's current layer stays visible.
    bool GetVisible() const;
    void SetVisible(bool value);
    bool GetPrintable() const;
    void SetPrintable(bool value);
    std::string GetName() const;
    void SetName(const std::string& value);
    /// The layer's place among the chart's layers, from 1; 0 without a layer (and for the master layer).
    std::int32_t GetIndex() const;
    /// Makes the layer current, which empties the chart's selection; nothing for the master layer or without one.
    void Activate();

private:
    void OnOwnerGone() noexcept override;
};

/// The layer's one wrapper with a reference for the caller, made now when it has none; null for no layer.
ComPtr<IDispatch> GetLayerDispatch(CLayer* layer);
/// The layer that a wrapper of this model stands for; null for anything else and for a wrapper without a layer.
CLayer* LayerFromDispatch(IDispatch* object);

/// Reads the chart's layers at every call, so that it follows later changes; it holds the chart's wrapper.
class CAutoLayers : public CEventSource {
public:
    explicit CAutoLayers(CAutoChart& chart);
    ~CAutoLayers() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;
    /// The chart's layers, without the master layer; 0 once the chart is gone.
    std::int32_t GetCount() const;
    /// By name (without regard to case, then the first name that holds the text or is held in it), by number (1 the
    /// first layer, 0 the master layer, -1 the current one), or, with no argument, the next layer of a running
    /// search that gives one empty wrapper past the last layer and then starts again. An empty wrapper when nothing
    /// is found; null when the chart had no layers when the collection was made.
    ComPtr<IDispatch> Item(const VARIANT& index);
    bool GetValid() const { return m_valid; }

private:
    CChart* GetOwnerChart() const;

    Ref<CAutoChart> m_chart;
    std::int32_t m_position = 0;
    bool m_valid = false;
};

/// The index of the chart's layer that a text names, as the layer lookups of the model find it: the first name equal
/// to it without regard to case, else the first whose upper-cased name holds the upper-cased text or is held in it.
/// Nothing for an empty text or when no layer matches.
std::optional<int> FindLayerByText(const CChart& chart, const std::string& text);

}  // namespace ledgrove
