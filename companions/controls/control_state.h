// What a form control holds, for each kind what of it the kind has, and its stored form.
#pragma once

#include <objbase.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/com/stand_in_controls.h"

namespace formcontrols {

using Kind = ledgrove::FormControlKind;

/// The state of one control. Each kind uses the fields that `Has...` name; the others keep their defaults.
struct ControlState {
    Kind kind = Kind::CheckBox;
    /// Check box, option button and toggle button.
    bool ticked = false;
    /// Spin button and scroll bar: the value, always within the range.
    std::int32_t number = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    /// The caption of a button or label; the text of a text box or combo box.
    std::wstring caption;
    /// List box and combo box: the items, and the one chosen (-1 for none).
    std::vector<std::wstring> items;
    std::int32_t chosen = -1;
    /// Image: its picture in the form that the system's pictures save themselves in; empty for none.
    std::vector<BYTE> picture;

    /// A new control of the kind, captioned with the kind's name where it has a caption.
    static ControlState New(Kind kind);

    /// Puts the number within the range; true when it changed.
    bool SetNumber(std::int64_t value);
    /// The list item that the text names, as a combo box takes it: -1 for none.
    [[nodiscard]] std::int32_t FindItem(const std::wstring& text) const;
    /// The chosen item of a list box, or the text of a combo box.
    [[nodiscard]] std::wstring ChosenText() const;
    /// Whether one more item of the length still fits in what a control keeps.
    [[nodiscard]] bool CanAddItem(std::size_t length) const;
};

bool HasTick(Kind kind);
bool HasCaption(Kind kind);
bool HasText(Kind kind);
bool HasItems(Kind kind);
bool HasNumber(Kind kind);
bool HasPicture(Kind kind);
/// Whether a click is all that the person does with it, so that it draws itself while it runs.
bool IsClickedOnly(Kind kind);

/// The kind's name, as the person knows it.
const wchar_t* KindName(Kind kind);
/// Its size when it is put in, in hundredths of a millimetre.
SIZEL DefaultExtent(Kind kind);

/// The longest text, the most items and the largest picture that a control keeps; more marks a damaged stream.
inline constexpr std::uint32_t kLongestText = 32767;
inline constexpr std::uint32_t kMostItems = 10000;
inline constexpr std::uint32_t kLargestPicture = 16 << 20;
/// The most bytes that a list's items, with its caption and value, take in the stored form: as many as the largest
/// picture.
inline constexpr std::uint32_t kLargestList = kLargestPicture;
/// The longest stored form: room for the largest picture, or for the largest list. Whatever a control takes in
/// stays within it, so that what it saved it reads again; a longer stream is damaged.
inline constexpr std::uint32_t kLargestState = kLargestPicture + (1 << 20);

/// The name of the stream that holds the state in the control's storage.
inline constexpr wchar_t kStateStream[] = L"Tick";

/// The stored form: the value word and the caption, as the check box has always written them, and after them
/// what the kind has besides (the range, the items or the picture).
std::vector<BYTE> SaveState(const ControlState& state);
/// Nothing when the bytes are not a whole state of the kind.
std::optional<ControlState> LoadState(Kind kind, std::span<const BYTE> bytes);

}  // namespace formcontrols
