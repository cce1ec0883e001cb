// The Rotate By Angle dialog: an angle from 0 to 3600 degrees, with a spin control, and one of two directions.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/controls/image_controls.h"
#include "platform/framework/common_controls.h"
#include "resources/arrange_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CRotateByAngleDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_ROTATE_BY_ANGLE;
    static constexpr double kMinAngle = 0.0;
    static constexpr double kMaxAngle = 3600.0;
    static constexpr double kInitialAngle = 15.0;

    /// A null parent is the main window; the dialog is centred on it.
    explicit CRotateByAngleDlg(CWnd* parent = nullptr);

    double GetAngle() const { return m_angle; }
    /// True for the first direction, clockwise.
    bool GetDirection() const { return m_direction; }
    /// The picture beside the directions: 0 for clockwise, 1 for counterclockwise.
    int GetDirectionPicture() const { return m_directionPicture ? m_directionPicture->GetImage() : -1; }

    /// How a spin step sees the typed text: a number with nothing but blanks around it, finite, and a zero only when
    /// the text begins with the digit 0. Nothing otherwise.
    static std::optional<double> ParseAngle(const std::string& text);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    /// Closes whatever the edit holds.
    void OnCancel() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    /// The edit shows the angle; the spin its integer part.
    void ShowAngle();
    void SetSpinPosition();
    /// Answers whether the step is swallowed.
    bool OnSpinStep(int delta);

    CSpinButtonCtrl m_spin;
    CImageList m_pictures;
    std::unique_ptr<CImageLabelCtrl> m_directionPicture;
    std::unique_ptr<CImageLabelCtrl> m_shapePicture;
    double m_angle = kInitialAngle;
    bool m_direction = true;
    bool m_closing = false;
};

}  // namespace ledgrove
