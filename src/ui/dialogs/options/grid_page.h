// The Options sheet's grid page: the channels' alignment and spacing, the snap to the grid and the rulers' unit.
#pragma once

#include <vector>

#include "ui/dialogs/options/spacing_page.h"

namespace ledgrove {

class CGrovDoc;

class CGridOptionsPage : public CSpacingOptionsPage {
public:
    CGridOptionsPage();

    int channelAlignment = 0;
    int snapToGrid = 0;
    int rulerUnit = 0;

    /// Until then its values are the ones it was given.
    bool WasShown() const { return m_shown; }

    /// From the preferences, and the grid unit from the first of the documents.
    void Fill(const std::vector<CGrovDoc*>& documents);
    /// After OK; the grid unit reaches every document. True when the views must be drawn again.
    bool Apply(const std::vector<CGrovDoc*>& documents) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateEnabling();

    bool m_shown = false;
};

}  // namespace ledgrove
