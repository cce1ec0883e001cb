// The page setup of one chart as scripts change it: paper, margins, orientation, page grid and order, blank pages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "automation/dispatch/event_source.h"

namespace ledgrove {

class CAutoChart;
class CPageLayout;
struct Margins;
struct PageSetup;

/// Works on the chart's live page layout, found afresh through the chart's wrapper at every call, so that it answers
/// its defaults once the chart is gone. Lengths are in the user's unit, inches or centimetres. Every change is asked
/// of the document's handlers first (a handler that clears the value stops it), marks the document modified, is not
/// undoable and is announced afterwards.
class CAutoPageLayout : public CEventSource {
public:
    explicit CAutoPageLayout(CAutoChart& chart);
    ~CAutoPageLayout() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;

    /// The page less its top and bottom margins.
    double GetHeight() const;
    /// The page width in logical units, unlike every other length here.
    double GetWidth() const;
    double GetMarginBottom() const;
    void SetMarginBottom(double value);
    double GetMarginLeft() const;
    void SetMarginLeft(double value);
    double GetMarginRight() const;
    void SetMarginRight(double value);
    double GetMarginTop() const;
    void SetMarginTop(double value);
    /// 1 landscape, 0 portrait. A change turns the paper with its margins.
    std::int16_t GetOrientation() const;
    void SetOrientation(std::int16_t value);
    /// The paper as it lies. A set is refused below the two margins across it plus an inch (2.54 cm) and above 100
    /// inches (254 cm).
    double GetPageHeight() const;
    void SetPageHeight(double value);
    double GetPageWidth() const;
    void SetPageWidth(double value);
    /// 1 down then across, 0 across then down.
    std::int16_t GetPageOrder() const;
    void SetPageOrder(std::int16_t value);
    /// The name of the listed paper within 100 logical units of the page each way, turned upright; empty for none.
    /// A set takes the first paper whose name is the text without regard to case, or else holds it.
    std::string GetPaperSize() const;
    void SetPaperSize(const std::string& value);
    bool GetPrintBlankPages() const;
    void SetPrintBlankPages(bool value);
    /// At least 1. Set, the page counts are kept and the scale follows them.
    std::int16_t GetPagesAcross() const;
    void SetPagesAcross(std::int16_t value);
    std::int16_t GetPagesDown() const;
    void SetPagesDown(std::int16_t value);

private:
    /// What a change did: something, nothing that it was asked (which is still announced), or it refused the value.
    enum class Outcome { Changed, Kept, Refused };

    CPageLayout* GetLayout() const;
    /// The change that every setter makes: asked first, made, the document marked modified and the views told, then
    /// announced.
    void Change(const std::function<Outcome(CPageLayout&, PageSetup&)>& change);
    /// A margin; a length beyond the drawing is refused.
    void SetMargin(int Margins::*side, double value);
    /// The paper's length across one axis, within the margins' limits.
    void SetPaperLength(bool height, double value);

    Ref<CAutoChart> m_chart;
};

}  // namespace ledgrove
