// The layers of a diagram in the dual model: the collection of one chart's layers, and one layer.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;
class CLayer;

/// `COmLayers`, linked to its chart: the chart's layers in their order, the master layer not among them.
class COmLayers final : public OmClass<COmLayers, IOmLayersGlue<COmLayers>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmLayers); }

    /// A new last layer, current when it is visible and unlocked; IDE_OM_NAME_IN_USE for the name of a layer, and
    /// E_UNEXPECTED while the master layer is edited. An empty name gets the chart's numbered default.
    ComPtr<IOmLayer> Add(const std::string& name, bool locked, bool visible, bool printable);
    std::int32_t GetCount() const;
    /// By exact name or by position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmLayer> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    bool GetEditAllLayers() const;
    /// Switches the mode as the person's command does, one undo step; the state it has already changes nothing.
    void SetEditAllLayers(bool editAll);

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// `COmLayer`, linked to its layer: gone, and answering E_UNEXPECTED, once the layer is deleted.
class COmLayer final : public OmClass<COmLayer, IOmLayerGlue<COmLayer>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmLayer); }

    /// Makes the layer current; IDE_OM_LAYER_CANNOT_BE_CURRENT for a hidden or locked one, or while the master
    /// layer is edited.
    void DoActivate();
    /// One undo step; a chart that keeps the layer (its handlers, or no other layer could become current) is no
    /// failure. E_UNEXPECTED while the master layer is edited.
    void DoDelete();
    /// One place back or forward, as one undo step, after which the layer is current. Already first (or last) is
    /// no failure; the master layer cannot move (E_FAIL).
    void DoMoveBack();
    void DoMoveForward();
    bool GetLocked() const;
    /// IDE_OM_NOT_ON_CURRENT_LAYER for the current layer.
    void SetLocked(bool locked);
    bool GetPrintable() const;
    void SetPrintable(bool printable);
    bool GetVisible() const;
    /// IDE_OM_NOT_ON_CURRENT_LAYER for the current layer.
    void SetVisible(bool visible);
    std::string GetName() const;
    void SetName(const std::string& name);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    /// The position from 1; 0 for the master layer.
    std::int16_t GetIndex() const;

    /// A new set of the layer's objects in their order, apart from the chart's selection.
    ComPtr<IOmSelection> GetObjects() const;

private:
    CLayer& Native() const { return *static_cast<CLayer*>(GetOwnerObject()); }
    void Move(int by);
    /// The layer's position for the chart's edits; E_FAIL for the master layer, whose position names no layer there.
    int Position() const;
};

HRESULT GetOmLayers(CChart* chart, int version, IOmLayers** result);
HRESULT GetOmLayer(CLayer* layer, int version, IOmLayer** result);
/// The wrapper for an event's argument and the like: null for no layer, or when none can be made.
ComPtr<IOmLayer> OmLayerOf(CLayer* layer);

}  // namespace ledgrove
