// The properties of one or several entities at once: symbol, name, colours and size, with a preview. What the
// entities share is shown; what differs is shown empty and stays as it is unless the user sets it.
#pragma once

#include <optional>
#include <string>

#include "platform/base/system/win32.h"
#include "resources/simulation_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {

class CEntity;
class CEntityList;

/// The preview pane: its parent paints it.
class CEntityPreviewWnd final : public CWnd {
public:
    LRESULT WindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;
};

class CEntityPropertiesDlg final : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_ENTITY_PROPERTIES;
    /// The rows of the symbol list before those of the other entities' symbols.
    enum Row { kEllipse = 0, kRectangle = 1, kDiamond = 2, kStar = 3, kPaletteShape = 4, kFirstEntityRow = 5 };
    /// The preview asks its parent to paint it: wParam is the context.
    static constexpr UINT kPaintPreview = 0x13FF;

    CEntityPropertiesDlg(EntityRefs entities, const CEntityList& allEntities, CWnd* parent);
    ~CEntityPropertiesDlg() override;

    // What the dialog shows, and applies on OK. Nothing where the entities differ.
    std::optional<COLORREF> GetBorderColor() const { return m_border; }
    std::optional<COLORREF> GetFillColor() const { return m_fill; }
    /// 0 where the sizes differ.
    int GetSizeIndex() const { return m_size; }
    int GetSymbolRow() const { return m_row; }
    const std::string& GetName() const { return m_name; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void FindCommonValues();
    void FillSymbolList();
    int FindSymbolRow(const std::string& name) const;
    void MakePreview();
    void PaintPreview(HDC dc);
    void RedrawPreview();
    void Apply();

    std::optional<COLORREF> m_border;
    std::optional<COLORREF> m_fill;
    int m_size = 0;
    int m_row = -1;
    bool m_colorsEdited = false;
    EntityRefs m_entities;
    const CEntityList& m_allEntities;
    CEntityPreviewWnd m_preview;
    /// Shows the symbol of the selected row as the entities will take it.
    Ref<CEntity> m_previewEntity;
    /// The entity of each row from the first entity row on.
    std::vector<Ref<CEntity>> m_symbolSources;
    std::string m_name;
};

}  // namespace ledgrove
