// The entity properties dialog: the values the entities share, the symbol list, the preview, and what OK applies.
#include "ui/simulation/entity_properties.h"

#include <algorithm>

#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_list.h"
#include "core/data/simulation/entity_undo.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/number_fields.h"

namespace ledgrove {
namespace {

// Position plus one is the value kept in m_size and cast to EntitySize: the medium button at index
// 1 stands for 2. Zero is left free to mean that the sizes differ.
constexpr int kSizeRadios[] = {IDC_ENTITY_SMALL, IDC_ENTITY_MEDIUM, IDC_ENTITY_LARGE};
// The order must match the rows of the dialog's Row enum, since a position here is used as a row
// number: the star text at index 3 is kStar. The five texts fill rows 0 to 4, which is why the
// entity symbols start at row 5.
constexpr UINT kStandardRowTexts[] = {IDS_ENTITY_ELLIPSE, IDS_ENTITY_RECTANGLE, IDS_ENTITY_DIAMOND, IDS_ENTITY_STAR,
                                      IDS_ENTITY_PALETTE_SHAPE};
/// The colour buttons show this where the entities' colours differ.
constexpr COLORREF kNoColor = CLR_INVALID;

}  // namespace

// Painting is handed to the parent, which holds the preview entity and the size. The message is
// sent, not posted, so the context is still valid while the parent draws with it.
LRESULT CEntityPreviewWnd::WindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        const HDC dc = ::BeginPaint(m_hWnd, &paint);
        ::SendMessageA(::GetParent(m_hWnd), CEntityPropertiesDlg::kPaintPreview, reinterpret_cast<WPARAM>(dc), 0);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    }
    if (id == WM_ERASEBKGND) {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_WINDOW));
        // Nonzero tells Windows that the background is already erased.
        return 1;
    }
    return CWnd::WindowProc(id, wParam, lParam);
}

// The entity list is kept by reference and must outlive the dialog. The symbol sources have to be
// complete before FindCommonValues runs, because that looks up the row of an entity's symbol among
// them.
CEntityPropertiesDlg::CEntityPropertiesDlg(EntityRefs entities, const CEntityList& allEntities, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_entities{std::move(entities)}, m_allEntities{allEntities} {
    RegisterColorButtonClass();
    // FindSymbolRow searches the sources gathered so far, so each symbol name gets one row and the
    // first entity that has it supplies the symbol. Custom symbols "Truck", "truck" and "Van" give
    // two rows, 5 for the first and 6 for "Van".
    for (const Ref<CEntity>& entity : m_allEntities) {
        if (entity->IsStandardSymbol() || FindSymbolRow(entity->GetSymbolName()) >= 0)
            continue;
        m_symbolSources.push_back(entity);
    }
    FindCommonValues();
}

CEntityPropertiesDlg::~CEntityPropertiesDlg() = default;

// Searches in row order, ignoring case, and answers -1 when no row has the name.
int CEntityPropertiesDlg::FindSymbolRow(const std::string& name) const {
    for (int row = 0; row < kFirstEntityRow; ++row) {
        if (EqualsNoCase(LoadResString(kStandardRowTexts[row]), name))
            return row;
    }
    for (std::size_t index = 0; index < m_symbolSources.size(); ++index) {
        if (EqualsNoCase(m_symbolSources[index]->GetSymbolName(), name))
            return kFirstEntityRow + static_cast<int>(index);
    }
    return -1;
}

// Folds the entities into one value for each property. The first entity sets it, a later one that
// departs clears it, and the flag keeps it cleared: sizes 2, 3, 2 end as 0, where without the flag
// the third entity would set 2 again.
void CEntityPropertiesDlg::FindCommonValues() {
    bool nameDiffers = false;
    bool fillDiffers = false;
    bool borderDiffers = false;
    bool sizeDiffers = false;
    bool symbolFound = false;
    bool first = true;
    for (const Ref<CEntity>& entity : m_entities) {
        if (!nameDiffers) {
            if (m_name.empty()) {
                m_name = entity->GetName();
            } else if (entity->GetName() != m_name) {
                nameDiffers = true;
                m_name.clear();
            }
        }
        if (first) {
            m_fill = entity->GetFillColor();
            m_border = entity->GetBorderColor();
        }
        // The flag is tested first, since after the reset m_fill is empty and there is nothing
        // left to compare with.
        if (!fillDiffers && entity->GetFillColor() != m_fill) {
            fillDiffers = true;
            m_fill.reset();
        }
        if (!borderDiffers && entity->GetBorderColor() != m_border) {
            borderDiffers = true;
            m_border.reset();
        }
        const int size = static_cast<int>(entity->GetSize());
        if (!sizeDiffers) {
            if (m_size == 0) {
                m_size = size;
            } else if (size != m_size) {
                sizeDiffers = true;
                m_size = 0;
            }
        }
        // The kind of a standard symbol is used directly as its row, so the StandardSymbol values
        // must stay equal to rows 0 to 3. Two ellipses followed by a star choose row 3 and end the
        // search.
        if (!symbolFound) {
            if (!entity->IsStandardSymbol()) {
                m_row = FindSymbolRow(entity->GetSymbolName());
                symbolFound = true;
            } else if (const int kind = static_cast<int>(entity->GetStandardKind()); m_row == -1) {
                m_row = kind;
            } else if (kind != m_row) {
                // The first entity that departs from the common symbol chooses the row, as one of another symbol
                // does.
                m_row = kind;
                symbolFound = true;
            }
        }
        first = false;
    }
}

bool CEntityPropertiesDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    FillSymbolList();
    // GetWindowRect answers in screen coordinates, while a child window is placed in the client
    // coordinates of its parent. The placeholder control only lends its rectangle.
    const Rect place = ScreenToClient(Rect{[&] {
        RECT rect;
        ::GetWindowRect(GetDlgItem(IDC_ENTITY_PREVIEW_PLACE), &rect);
        return Rect{rect.left, rect.top, rect.right, rect.bottom};
    }()});
    m_preview.CreateEx(WS_EX_CLIENTEDGE, RegisterWindowClass(0), "", WS_CHILD | WS_VISIBLE, place, m_hWnd,
                       IDC_ENTITY_PREVIEW);
    MakePreview();
    return result;
}

// The strings must keep the order in which they are added, because the position in the list is
// stored as m_row. A row of -1 leaves the list without a selection.
void CEntityPropertiesDlg::FillSymbolList() {
    const HWND list = GetDlgItem(IDC_ENTITY_SYMBOL);
    ::SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const UINT text : kStandardRowTexts)
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(text).c_str()));
    for (const Ref<CEntity>& source : m_symbolSources)
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(source->GetSymbolName().c_str()));
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(m_row), 0);
}

// Loading fills the controls from the members; saving reads name, size and symbol back and then
// changes the entities. The colours are not read here, as OnCommand stores each one when its
// button reports a change.
void CEntityPropertiesDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_ENTITY_NAME, m_name);
    if (!dx.IsSaving()) {
        // Local copies carry the "no colour" value to the buttons, so that m_border and m_fill
        // stay empty where the entities differ.
        COLORREF border = m_border.value_or(kNoColor);
        COLORREF fill = m_fill.value_or(kNoColor);
        DDX_ComboBtn(dx, IDC_ENTITY_BORDER, border);
        DDX_ComboBtn(dx, IDC_ENTITY_FILL, fill);
        for (int index = 0; index < 3; ++index)
            ::CheckDlgButton(m_hWnd, kSizeRadios[index], m_size == index + 1 ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // With no button checked m_size keeps its value, so sizes that differ stay 0 and Apply leaves
    // them alone.
    for (int index = 0; index < 3; ++index) {
        if (::IsDlgButtonChecked(m_hWnd, kSizeRadios[index]) == BST_CHECKED)
            m_size = index + 1;
    }
    // CB_GETCURSEL answers -1 when nothing is selected, which Apply takes as "leave the symbol".
    m_row = static_cast<int>(::SendMessageA(GetDlgItem(IDC_ENTITY_SYMBOL), CB_GETCURSEL, 0, 0));
    if (m_entities.empty())
        return;
    // The first entity's chart is used for the whole change; when it has none, nothing is applied.
    if (CChart* chart = m_entities.front()->GetChart())
        ChangeEntities(*chart, IDS_UNDO_ENTITY_PROPERTIES, m_entities, [this] { Apply(); });
}

void CEntityPropertiesDlg::Apply() {
    for (const Ref<CEntity>& entity : m_entities) {
        // Read before the symbol is set, because setting it can replace the colours that serve as
        // the fallback below.
        const COLORREF ownFill = entity->GetFillColor();
        const COLORREF ownBorder = entity->GetBorderColor();
        bool applyColors = true;
        // Rows 0 to 3 are standard symbols, 4 is the palette shape, and from 5 on the row minus 5
        // indexes the sources: row 6 takes m_symbolSources[1].
        if (m_row >= kEllipse && m_row <= kStar) {
            entity->SetStandardSymbol(static_cast<StandardSymbol>(m_row));
        } else if (m_row == kPaletteShape) {
            entity->SetSymbolByName(std::nullopt, false);
            applyColors = false;
        } else if (m_row >= kFirstEntityRow && m_row - kFirstEntityRow < static_cast<int>(m_symbolSources.size())) {
            entity->SetSymbolFromObject(*m_symbolSources[m_row - kFirstEntityRow]);
            applyColors = false;
        }
        if (!m_name.empty())
            entity->SetName(m_name);
        // Palette and copied symbols keep the colours they bring unless the user picked one. If
        // the fills differ and only a black border is picked, each entity gets the black border
        // and its own former fill.
        if (applyColors || m_colorsEdited) {
            // A standard symbol comes in the standard colours: each entity keeps its own where none was chosen.
            entity->SetBorderColor(m_border.value_or(ownBorder));
            entity->SetFillColor(m_fill.value_or(ownFill), std::nullopt, FillKind::Solid);
        }
        if (m_size != 0)
            entity->SetSize(static_cast<EntitySize>(m_size));
    }
}

// Builds a separate entity for the pane, so trying out symbols and colours leaves the real ones
// untouched until OK. The old preview is dropped first and the new one stored last, so each early
// return leaves the pane empty.
void CEntityPropertiesDlg::MakePreview() {
    m_previewEntity = nullptr;
    if (m_row < 0 || m_entities.empty())
        return;
    auto preview = MakeRef<CEntity>();
    const CEntity& first = *m_entities.front();
    if (m_row <= kStar) {
        preview->SetStandardSymbol(static_cast<StandardSymbol>(m_row));
        if (m_border)
            preview->SetBorderColor(*m_border);
        if (m_fill)
            preview->SetFillColor(*m_fill, std::nullopt, FillKind::Solid);
    } else if (m_row == kPaletteShape) {
        if (!first.GetChart())
            return;
        // The preview entity belongs to no chart of its own, so it is given the first entity's
        // before the palette symbol is requested.
        preview->SetChart(*first.GetChart(), false);
        if (!preview->SetSymbolByName(std::nullopt, false))
            return;
    } else if (m_row - kFirstEntityRow < static_cast<int>(m_symbolSources.size())) {
        preview->SetSymbolFromObject(*m_symbolSources[m_row - kFirstEntityRow]);
    }
    m_previewEntity = preview;
}

void CEntityPropertiesDlg::PaintPreview(HDC dc) {
    RECT client;
    ::GetClientRect(m_preview.GetSafeHwnd(), &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    if (!m_previewEntity || m_size == 0)
        return;
    // A small entity takes a quarter of the pane, a medium one half and a large one all of it.
    const int divisor = m_size == 1 ? 4 : m_size == 3 ? 1 : 2;
    constexpr int kMargin = 8;
    // The clamp matters in a small pane. With a shorter side of 100 a medium entity gets 100 / 2 -
    // 16 = 34 pixels; with 60 a small one would get 15 - 16 = -1 and is drawn with side 0.
    const int side = std::max(0, static_cast<int>(std::min(client.right, client.bottom)) / divisor - 2 * kMargin);
    POINT origin;
    ::SetViewportOrgEx(dc, kMargin, kMargin, &origin);
    m_previewEntity->RenderSymbolBitmap(dc, ::GetSysColor(COLOR_WINDOW), {side, side});
    ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// RDW_UPDATENOW paints before the call returns, so the pane follows each click at once.
void CEntityPropertiesDlg::RedrawPreview() {
    ::RedrawWindow(m_preview.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// These handlers change only the dialog's members and the preview entity; the entities themselves
// wait for the saving pass of DoDataExchange.
bool CEntityPropertiesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_ENTITY_BORDER || id == IDC_ENTITY_FILL) && code == kColorButtonChanged) {
        const auto color = static_cast<COLORREF>(::SendMessageA(GetDlgItem(id), kColorButtonGetColor, 0, 0));
        (id == IDC_ENTITY_BORDER ? m_border : m_fill) = color;
        m_colorsEdited = true;
        if (m_previewEntity) {
            if (m_border)
                m_previewEntity->SetBorderColor(*m_border);
            if (m_fill)
                m_previewEntity->SetFillColor(*m_fill, std::nullopt, FillKind::Solid);
        }
        RedrawPreview();
        return true;
    }
    // The size only scales the drawing in PaintPreview, so a redraw is enough and the preview
    // entity is kept.
    if (std::ranges::find(kSizeRadios, id) != std::end(kSizeRadios) && code == BN_CLICKED) {
        m_size = static_cast<int>(std::ranges::find(kSizeRadios, id) - std::begin(kSizeRadios)) + 1;
        RedrawPreview();
        return true;
    }
    if (id == IDC_ENTITY_SYMBOL && code == CBN_SELCHANGE) {
        // By the time of CBN_SELCHANGE the list already answers the new selection. Another symbol
        // needs a new preview entity, not just a redraw.
        m_row = static_cast<int>(::SendMessageA(GetDlgItem(IDC_ENTITY_SYMBOL), CB_GETCURSEL, 0, 0));
        MakePreview();
        RedrawPreview();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CEntityPropertiesDlg::OnWndMsg(Message& message) {
    if (message.id == kPaintPreview) {
        PaintPreview(reinterpret_cast<HDC>(message.wParam));
        message.result = 0;
        return true;
    }
    return CDlgEx::OnWndMsg(message);
}

}  // namespace ledgrove
