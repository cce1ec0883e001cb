// The Shadow and 3-D page: a drop shadow, 3-D sides, or neither, with the shadow's offset and colour or the depth of
// the sides.
#pragma once

#include <string>

#include "resources/format_ids.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

class CShadow3DPage : public CFormatPage {
public:
    static constexpr UINT kTemplateId = IDD_FORMAT_SHADOW_3D;
    static constexpr int kShadowChoices = 20;
    static constexpr int kShadowColumns = 5;
    static constexpr int k3DChoices = 16;
    static constexpr int k3DColumns = 4;
    static constexpr int kGalleryRows = 3;
    static constexpr int kMinOffset = 1;
    static constexpr int kMaxOffset = 5;

    enum class Effect { None = 0, Shadow = 1, ThreeD = 2 };

    CShadow3DPage(CAttributeSet* attributes, CAttributeApplier* applier, CFormatSample* sample);

    struct Values {
        Effect effect = Effect::None;
        int shadowIndex = 0;  ///< the shadow kind less one
        int threeDKind = -1;
        int offset = kMinOffset;  ///< the shadow's offset or the sides' depth; -1 for an empty field
        COLORREF color = 0;
    };
    Values& GetValues() { return m_values; }

    void WriteAttributes();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void ChooseEffect(Effect effect);
    void ShowEffect(Effect effect) const;
    void DrawCell(const DRAWITEMSTRUCT& item) const;

    Values m_values;
    Values m_shown;
    CPagePictures m_pictures;
    CPageImageLabels m_signs;
    std::string m_offsetText;
    bool m_initialising = true;
};

/// Draws a cell of an effect list: a small square with the shadow (`index` 0 to 19: kinds 1 to 20) or the 3-D sides
/// (`index` 0 to 15) of that kind; a negative index draws the square alone.
enum class EffectCell { Shadow, ThreeD };
void DrawEffectCell(const DRAWITEMSTRUCT& item, EffectCell effect, int index);

}  // namespace ledgrove
