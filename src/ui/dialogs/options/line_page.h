// The Options sheet's lines page: the routing spacing, where a line's text goes, and which lines may be drawn.
#pragma once

#include "ui/dialogs/options/spacing_page.h"

namespace ledgrove {

class CLineOptionsPage : public CSpacingOptionsPage {
public:
    CLineOptionsPage();

    /// 0 on the line, 1 beside it.
    int textPlacement = 0;
    int linesToLines = 0;
    int unconnectedLines = 0;

    /// From the preferences and the routing spacing.
    void Fill();
    /// After OK; a spacing left as it was shown keeps its exact setting.
    void Apply() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

}  // namespace ledgrove
