// Combo boxes of the command bars and the format dialogs: the zoom box and the pen-style box.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/combo_control.h"
#include "platform/controls/control_class.h"

namespace ledgrove {

/// The five dash styles of a line, each entry a line drawn in its style; the selection is the pen style.
class CPenStyleCombo : public CComboCtl {
public:
    /// Adds the five entries, with their styles as item data.
    void Fill();
    void DrawEntireItem(const DRAWITEMSTRUCT& item, int inset) override;
};

/// What the zoom box tells its owner (WM_NOTIFY from the box's id): a zoom chosen or typed, with its percentage,
/// or a typed text that is no zoom.
struct ZoomBoxNotification {
    NMHDR header;
    int percent;
};
constexpr UINT kZoomBoxChanged = 1;
constexpr UINT kZoomBoxError = 2;

/// The zoom control of the bars: it shows the view's zoom and offers zoom levels and two commands.
class CZoomCombo : public CComboCtl {
public:
    static constexpr const char* kClassName = "VRNSF_ZoomCombo";
    /// The commands beside the percentages: zoom to the selection and zoom to fit.
    static constexpr CommandId kZoomToSelection = 36121;
    static constexpr CommandId kZoomToFit = 36122;
    /// The range of a typed zoom, in percent: that of the Zoom dialog, whose message about a zoom outside it the box
    /// shares.
    static constexpr int kMinTypedZoom = 5;
    static constexpr int kMaxTypedZoom = 1600;
    /// The zoom levels of the list, in percent.
    static const std::vector<int>& GetZoomLevels();

    /// Empties the extra commands and, when asked, offers the two.
    void ResetCommands(bool addCommands);
    const std::vector<CommandId>& GetCommands() const { return m_commands; }
    /// Shows a zoom in percent.
    void SetZoom(int percent);
    /// The zoom last shown or chosen.
    int GetZoom() const { return m_zoom; }
    /// A percentage typed or chosen, without the percent sign; nothing for a text that is not one. The view's own
    /// zoom, which fitting may take outside the typed range, reads with it too.
    static std::optional<int> ParseZoom(const std::string& text);
    /// The update of the zoom control: the view's zoom as its text ("150%"), shown unless it is shown already.
    void ShowUpdate(const std::string& text);

    bool CanCommitEdit() override;
    void OnEditCommitted() override;
    bool OnCbnSelChange(HWND box, int id) override;
    bool OnWndMsg(Message& message) override;

    /// Makes the class known to the bars.
    static void Register();

private:
    void FillList();
    void Notify(UINT code) const;

    int m_zoom = 100;
    std::vector<CommandId> m_commands;
};

}  // namespace ledgrove
