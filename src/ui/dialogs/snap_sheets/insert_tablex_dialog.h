// Insert Tablex: the table formats of the grid component with their icons, names and descriptions. OK answers the
// chosen format, a title for the new sheet and the shape palette that goes with the format.
#pragma once

#include "platform/base/system/win32.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/com/grid_component.h"
#include "platform/controls/dialog_tools.h"
#include "platform/controls/image_controls.h"
#include "resources/embedded_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CInsertTablexDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_INSERT_TABLEX;
    /// The view commands of the list, the buttons of its bar.
    static constexpr CommandId kListView = IDC_TABLEX_LIST_VIEW;
    static constexpr CommandId kIconView = IDC_TABLEX_ICON_VIEW;

    explicit CInsertTablexDlg(CWnd* parent = nullptr);
    ~CInsertTablexDlg() override;

    /// After OK: whether a format was selected, and what of it.
    bool chosen = false;
    CLSID format{};
    std::string paletteSubject;
    std::string paletteCollection;
    std::string title;

    /// The formats listed, in the list's order.
    std::vector<std::string> GetListedNames() const;
    /// The bar of the view buttons; null before the dialog opens or when its resource is missing.
    HWND GetViewBar() const { return m_viewBar.GetHwnd(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct FormatItem {
        CLSID format;
        std::string name;
        int image;
        std::string collection;
        std::string subject;
        std::size_t description;
    };

    /// The items' data are their records.
    static int CALLBACK CompareNames(LPARAM a, LPARAM b, LPARAM);
    /// Asks the component about each format; lists those with an icon and all four texts, sorted by name.
    void FillFormats();
    void SetView(CommandId view);
    HWND List() const;
    const FormatItem* ItemAt(int index) const;
    void ShowDescription();

    std::vector<std::unique_ptr<FormatItem>> m_items;
    std::vector<std::string> m_descriptions;
    HIMAGELIST m_large = nullptr;
    HIMAGELIST m_small = nullptr;
    CGlueyToolBar m_viewBar;
    CPictureCtrl m_picture{IDB_TABLEX_PICTURE};
    /// The text of the tip the bar shows.
    std::string m_tip;
};

}  // namespace ledgrove
