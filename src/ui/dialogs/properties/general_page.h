// The General page of the Shape Properties sheet: the shape's name, two of its options, its id and its links, edited
// on copies that reach the shape when the sheet applies.
#pragma once

#include <string>

#include "core/data/links/link_array.h"
#include "core/model/objects/diagram_object.h"
#include "platform/framework/common_controls.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CShapePropertiesSheet;

class CPropertyGeneralPage final : public CPropertyPageGrovEx {
public:
    explicit CPropertyGeneralPage(CShapePropertiesSheet& sheet);
    ~CPropertyGeneralPage() override;

    /// Shows the sheet's shape anew; what was typed for the shape shown before is dropped.
    void Refresh();

    const std::string& GetName() const { return m_name; }
    const CLinkArray& GetLinks() const { return m_links; }
    int GetSelectedLink() const { return m_selectedLink; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnSetActive() override;
    bool OnApply() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnWndMsg(Message& message) override;

private:
    void OnAddLink();
    void OnEditLink();
    void OnDeleteLink();
    void FollowSelectedLink();
    void OnDefaultLinkChange();
    void OnControlChanged();
    /// Answers the number of links.
    int FillLinkList();
    void UpdateEnabling();
    /// The link dialog on the link, or on a new one; true for OK, with the result in `result`.
    bool RunLinkDialog(const CLink* link, std::unique_ptr<CLink>& result);
    CShape* GetPageShape() const;

    static constexpr int IDC_LINK_LIST = 1001;

    CShapePropertiesSheet& m_sheet;
    std::string m_name;
    int m_keepAspect = 0;
    int m_fitAllowed = 0;
    int m_objectId = 0;
    CLinkArray m_links;
    int m_selectedLink = -1;
    CObjectRef m_shape;
    CListCtrl m_list;
    CComboBox m_defaultLink;
    CImageList m_images;
    /// What the user changed since the last refresh; only that is written.
    bool m_nameEdited = false;
    bool m_optionsEdited = false;
    bool m_linksEdited = false;
    bool m_refreshing = false;
};

}  // namespace ledgrove
