// The charts collection of the dispatch model: the first chart of each open document, as it was when the collection
// was made, and the application's ways of opening and adding documents.
#pragma once

#include <string>

#include "automation/dispatch/collection.h"

namespace ledgrove {

/// A snapshot: later openings and closings do not reach it, except the charts that its own methods add. A chart is
/// found by position from 1, or by its document's name, with or without its extension.
class CAutoCharts : public CAutoCollection {
public:
    /// Of the documents open now, in the application's order.
    CAutoCharts();

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    /// The application's New, NewFromTemplate and Open; the chart that results (or the one that stands for none) is
    /// added and answered.
    ComPtr<IDispatch> Add();
    ComPtr<IDispatch> AddFromTemplate(const std::string& templatePath);
    ComPtr<IDispatch> Open(const std::string& path, const VARIANT& readOnly);
    /// The application's CloseAll.
    void CloseAll();
    /// A chart that stands for none when nothing has that position or name.
    ComPtr<IDispatch> Item(const VARIANT& index) const;

protected:
    /// The chart's "Name".
    std::string GetItemName(IDispatch* element) const override;
    /// The name itself, its file title (before the first point), or the title with the last extension of the name.
    bool NameMatches(const std::string& elementName, const std::string& wanted) const override;

private:
    ComPtr<IDispatch> Append(ComPtr<IDispatch> chart);
};

}  // namespace ledgrove
