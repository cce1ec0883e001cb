// The items that stand on every page of a chart, as the dispatch model shows them: a facade that reads as empty.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"

namespace ledgrove {

class CAutoChart;

/// Scripts may query it without error, but no master item is read or changed through it: each item is a new wrapper
/// of no object on the chart, every switch reads off and ignores writes, and the methods do nothing. It holds its
/// chart's wrapper, or none.
class CAutoMasterItems : public CEventSource {
public:
    explicit CAutoMasterItems(CAutoChart* chart);
    ~CAutoMasterItems() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    /// The chart's wrapper; null without one.
    ComPtr<IDispatch> GetParent() const;

    ComPtr<IDispatch> GetChartName() const { return NewItem(); }
    ComPtr<IDispatch> GetDate() const { return NewItem(); }
    ComPtr<IDispatch> GetLogo() const { return NewItem(); }
    ComPtr<IDispatch> GetPageNumber() const { return NewItem(); }
    ComPtr<IDispatch> GetText1() const { return NewItem(); }
    ComPtr<IDispatch> GetText2() const { return NewItem(); }
    ComPtr<IDispatch> GetTime() const { return NewItem(); }

    bool GetChartNameShown() const { return false; }
    void SetChartNameShown(bool /*value*/) {}
    bool GetDateShown() const { return false; }
    void SetDateShown(bool /*value*/) {}
    std::int16_t GetDateStyle() const { return 1; }
    void SetDateStyle(std::int16_t /*value*/) {}
    bool GetLogoShown() const { return false; }
    void SetLogoShown(bool /*value*/) {}
    bool GetPageNumberShown() const { return false; }
    void SetPageNumberShown(bool /*value*/) {}
    std::int16_t GetRange() const { return 0; }
    void SetRange(std::int16_t /*value*/) {}
    bool GetText1Shown() const { return false; }
    void SetText1Shown(bool /*value*/) {}
    bool GetText2Shown() const { return false; }
    void SetText2Shown(bool /*value*/) {}
    bool GetTimeShown() const { return false; }
    void SetTimeShown(bool /*value*/) {}
    std::string GetLogoPathname() const { return {}; }
    void SetLogoPathname(const std::string& /*value*/) {}
    void HideAll() {}
    void ShowAll() {}
    void UpdateDateAndTime(const VARIANT& /*date*/, const VARIANT& /*time*/) {}

private:
    /// A new wrapper of no object, bound to the chart.
    ComPtr<IDispatch> NewItem() const;

    Ref<CAutoChart> m_chart;
};

}  // namespace ledgrove
