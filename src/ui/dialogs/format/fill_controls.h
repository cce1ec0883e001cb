// What the Fill page and the departments' fill dialog share: their fill types and the controls each shows, and the
// cells of their pattern and gradient lists.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/system/win32.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/format_ids.h"

namespace ledgrove {

class CPagePictures;
class CWnd;
struct Message;

inline constexpr std::int32_t kFillNone = static_cast<std::int32_t>(FillKind::None);
inline constexpr std::int32_t kFillSolid = static_cast<std::int32_t>(FillKind::Solid);
inline constexpr std::int32_t kFillPattern = static_cast<std::int32_t>(FillKind::Pattern);
inline constexpr std::int32_t kFillGradient = static_cast<std::int32_t>(FillKind::Gradient);

/// The fill type radio buttons, in the order of their group.
struct FillRadio {
    int control;
    std::int32_t fillType;
};
inline constexpr FillRadio kFillRadios[] = {{IDC_FILL_NONE, kFillNone},
                                            {IDC_FILL_SOLID, kFillSolid},
                                            {IDC_FILL_PATTERN, kFillPattern},
                                            {IDC_FILL_GRADIENT, kFillGradient}};

/// The radio button of a fill type; the first of the group for a type that has none.
const FillRadio& RadioOfFillType(std::int32_t fillType);
/// The fill type whose radio button a control's notification clicks; nothing for any other notification.
std::optional<std::int32_t> FillTypeClicked(int control, UINT code);

/// The selected cell of a list box of the dialog; LB_ERR without one or without the list.
int GetListSelection(HWND dialog, int id);

inline constexpr int kPatternChoices = 32;
inline constexpr int kPatternColumns = 5;
inline constexpr int kPatternRows = 5;
inline constexpr int kGradientColumns = 4;
inline constexpr int kGradientRows = 2;

/// A fill as its controls show it; a fill type of 0 differs among the objects.
struct FillValues {
    std::int32_t fillType = 0;
    COLORREF color1 = 0;
    COLORREF color2 = 0;
    int patternIndex = 0;
    int gradientIndex = 0;

    friend bool operator==(const FillValues&, const FillValues&) = default;
};
/// A gradient that the program's table lacks is added to it.
FillValues ReadFillValues(const CAttributeSet& attributes);

/// The pattern and gradient lists' selections into the values when saving (a list without one keeps its value), or
/// the values' into the lists.
void ExchangeFillLists(HWND dialog, FillValues& values, bool saving);

/// The pictures beside the fill types and the two colours, over those of their controls that the dialog has.
void AttachFillPictures(CPagePictures& pictures, CWnd& dialog);

/// Shows the colour buttons and the list that the fill type uses, with their labels, and hides the others.
void ShowFillTypeControls(HWND dialog, std::int32_t fillType);

/// Runs the gradient dialog on the table's entry at `index`, refills the gradient list and selects the entry that the
/// dialog answers, which is returned.
int EditGradient(CWnd* parent, HWND gradientList, int index);
/// After the person agrees, removes a gradient that the user added; answers whether it was removed, and then the list
/// follows the table and selects the first entry.
bool DeleteGradient(HWND gradientList, int index);

/// Draws a cell of the pattern list (a stock pattern) or of the gradient list (the table's gradient, white to black).
void DrawFillCell(const DRAWITEMSTRUCT& item, bool pattern);
/// Draws the cell when the message asks for one of the two lists', and answers whether it did.
bool DrawFillListItem(Message& message);

}  // namespace ledgrove
