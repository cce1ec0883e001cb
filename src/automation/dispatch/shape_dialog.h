// The data-entry and decision dialog that scripts may ask a shape for. No dialog is ever shown here: every property
// reads as empty, zero or false and every setter and method does nothing, so that scripts written for it run and see
// a dialog that closed at once without a choice.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"

namespace ledgrove {

class CAuto7ShapeDialog : public CEventSource {
public:
    CAuto7ShapeDialog();

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    bool GetShowStopButton() const { return false; }
    void SetShowStopButton(bool /*value*/) {}
    bool GetDisplayShape() const { return false; }
    void SetDisplayShape(bool /*value*/) {}
    bool GetOnlyDisplayFields() const { return false; }
    void SetOnlyDisplayFields(bool /*value*/) {}
    std::int16_t GetLayout() const { return 0; }
    void SetLayout(std::int16_t /*value*/) {}
    std::int32_t GetReturn() const { return 0; }
    std::int32_t GetSelection() const { return 0; }
    std::int32_t GetStop() const { return 0; }
    std::int32_t GetOK() const { return 0; }
    std::int32_t GetCancel() const { return 0; }
    void SetDataSource(IDispatch* /*source*/) {}
    bool DataField(const std::string& /*name*/, std::int16_t /*kind*/) { return false; }
    void Show() {}
    void SetupPathButtons() {}
    void HideButton(std::int16_t /*button*/) {}
    void LabelButton(std::int16_t /*button*/, const std::string& /*label*/) {}
    void OrderButton(std::int16_t /*button*/, std::int16_t /*place*/) {}
    std::string GetCaption() const { return {}; }
    void SetCaption(const std::string& /*value*/) {}
    std::string GetText() const { return {}; }
    void SetText(const std::string& /*value*/) {}
};

}  // namespace ledgrove
