// The link and note indicators of a diagram: how shapes with links or notes are marked.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;

/// `COmLinkIndicator`: the link marking and its text; each change is made in place and lays the indicators out
/// again, with no undo step.
class COmLinkIndicator final : public OmClass<COmLinkIndicator, IOmLinkIndicatorGlue<COmLinkIndicator>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmLinkIndicator); }

    /// 0 text, 1 shadow, 2 icon.
    std::int32_t GetStyle() const;
    /// Answered here: a style outside 0 to 2 answers E_NOTIMPL without error information.
    STDMETHODIMP put_Style(LONG style) override;
    void SetStyle(std::int32_t style);
    std::string GetIndicator() const;
    /// At most three characters, never one cut in half.
    void SetIndicator(const std::string& text);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// `COmNoteIndicator`: the note text and whether a shape with a note casts the indicator shadow.
class COmNoteIndicator final : public OmClass<COmNoteIndicator, IOmNoteIndicatorGlue<COmNoteIndicator>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmNoteIndicator); }

    std::string GetIndicator() const;
    void SetIndicator(const std::string& text);
    /// True while the chart's flag is off, as the diagram's format dialog shows it.
    bool GetShadow() const;
    void SetShadow(bool shadow);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// The one wrapper of each a chart.
HRESULT GetOmLinkIndicator(CChart* chart, int version, IOmLinkIndicator** result);
HRESULT GetOmNoteIndicator(CChart* chart, int version, IOmNoteIndicator** result);

/// The first three characters of a text in the program's character set; a double-byte character that would not fit
/// whole is left out.
std::string FirstThreeCharacters(const std::string& text);

}  // namespace ledgrove
