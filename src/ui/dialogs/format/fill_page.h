// The Fill page: how an area is covered (nothing, a colour, a pattern or a gradient) and with which two colours.
#pragma once

#include "resources/format_ids.h"
#include "ui/dialogs/format/fill_controls.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

class CFillPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = IDD_FORMAT_FILL;

    /// A fill of a gradient that the program's table lacks is added to the table.
    CFillPage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier);

    using Values = FillValues;
    Values& GetValues() { return m_values; }

    /// The page's values into the set: only those that differ from what the page first showed.
    void WriteAttributes();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    void OnCancel() override;

private:
    void SelectFillType(std::int32_t fillType);
    void ShowFillType(std::int32_t fillType);
    void EnsureSelection(int listId, int& index);
    void EditGradient();
    void DeleteGradient();

    Values m_values;
    Values m_shown;
    bool m_initialised = false;
    CPagePictures m_pictures;
};

}  // namespace ledgrove
