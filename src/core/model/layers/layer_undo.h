// The transaction in which layers are edited, and the undo actions of those edits.
#pragma once

#include "core/model/layers/layer.h"
#include "core/model/undo/transactions.h"

#include <string>
#include <vector>

namespace ledgrove {

enum class LayerEdit { Add, Delete, Rename, Visible, Printable, Locked };

/// Fires the layer events around the edit, and records a change of the layer's properties.
class CLayerTransaction final : public CChartTransaction {
public:
    /// The index of a layer that is to be added is the one it will have.
    CLayerTransaction(CChart& chart, LayerEdit edit, int index, std::string newName = {});

    /// False also when the event is vetoed.
    [[nodiscard]] bool Begin() override;
    void End() override;

private:
    bool Announce();

    LayerEdit m_edit;
    int m_index;
    std::string m_newName;
};

/// A change of the current layer.
class CLayerUndo final : public CUndoAction {
public:
    CLayerUndo(CChart& chart, int before, int after) : m_chart{chart}, m_before{before}, m_after{after} {}
    void Undo() override;
    void Redo() override;

private:
    CChart& m_chart;
    int m_before;
    int m_after;
};

class CLayerPropertiesUndo final : public CExchangeUndo {
public:
    CLayerPropertiesUndo(CChart& chart, int index);

private:
    void Exchange() override;

    CChart& m_chart;
    int m_index;
    LayerProperties m_saved;
};

/// The base of the two actions below. Both are made while the layer exists and is empty.
class CLayerExistenceUndo : public CUndoAction {
public:
    CLayerExistenceUndo(CChart& chart, int index);

protected:
    void CreateLayer();
    void DeleteLayer();

private:
    CChart& m_chart;
    int m_index;
    LayerProperties m_properties;
};

class CLayerAddUndo final : public CLayerExistenceUndo {
public:
    using CLayerExistenceUndo::CLayerExistenceUndo;
    void Undo() override { DeleteLayer(); }
    void Redo() override { CreateLayer(); }
};

class CLayerDeleteUndo final : public CLayerExistenceUndo {
public:
    using CLayerExistenceUndo::CLayerExistenceUndo;
    void Undo() override { CreateLayer(); }
    void Redo() override { DeleteLayer(); }
};

/// A change of whether all layers are editable.
class CEditAllLayersUndo final : public CExchangeUndo {
public:
    explicit CEditAllLayersUndo(CChart& chart);

private:
    void Exchange() override;

    CChart& m_chart;
    bool m_saved;
};

/// A call of `CChart::ReorderLayers` with that order.
class CLayerOrderUndo final : public CUndoAction {
public:
    CLayerOrderUndo(CChart& chart, std::vector<int> order) : m_chart{chart}, m_order{std::move(order)} {}
    void Undo() override;
    void Redo() override;

private:
    CChart& m_chart;
    std::vector<int> m_order;
};

}  // namespace ledgrove
