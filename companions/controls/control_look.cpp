// How each kind of form control looks, drawn with the system's colours in whatever units the context maps.
#include "control_look.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/drawing/gdi.h"

namespace formcontrols {
namespace {

using ledgrove::GdiBrush;
using ledgrove::GdiPen;
using ledgrove::ScopedSelect;

RECT Normalised(const RECT& area) {
    return {std::min(area.left, area.right), std::min(area.top, area.bottom), std::max(area.left, area.right),
            std::max(area.top, area.bottom)};
}

int Width(const RECT& area) {
    return area.right - area.left;
}

int Height(const RECT& area) {
    return area.bottom - area.top;
}

COLORREF System(int index) {
    return ::GetSysColor(index);
}

void Fill(HDC dc, const RECT& area, COLORREF color) {
    const GdiBrush brush{color};
    ::FillRect(dc, &area, brush.Get());
}

void Frame(HDC dc, const RECT& area, COLORREF color) {
    const GdiBrush brush{color};
    ::FrameRect(dc, &area, brush.Get());
}

void Line(HDC dc, POINT from, POINT to, COLORREF color) {
    const GdiPen pen{color};
    const ScopedSelect selected{dc, pen.Get()};
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, to.x, to.y);
}

/// A button's face, standing out or pressed in.
void Bevel(HDC dc, const RECT& area, bool raised) {
    Fill(dc, area, System(COLOR_BTNFACE));
    const COLORREF light = System(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    const COLORREF dark = System(raised ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
    const POINT topLeft{area.left, area.top};
    const POINT topRight{area.right - 1, area.top};
    const POINT bottomLeft{area.left, area.bottom - 1};
    const POINT bottomRight{area.right - 1, area.bottom - 1};
    Line(dc, bottomLeft, topLeft, light);
    Line(dc, topLeft, topRight, light);
    Line(dc, topRight, bottomRight, dark);
    Line(dc, bottomRight, {bottomLeft.x - 1, bottomLeft.y}, dark);
}

enum class Towards { Up, Down, Left, Right };

/// A line of the system's dialog font on a screen of 96 pixels an inch.
constexpr int kDialogLineHeight = 13;

/// The height of a line of the text in the font chosen into the context: the size of the kinds' small marks.
int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    return ::GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0 ? metrics.tmHeight : kDialogLineHeight;
}

/// A filled triangle in the middle of the area, as small as the system's beside a line of text.
void Arrow(HDC dc, const RECT& area, Towards towards) {
    const int side = std::max(std::min({Width(area), Height(area), LineHeight(dc)}) / 3, 1);
    const POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const int half = side / 2;
    POINT corners[3]{};
    switch (towards) {
    case Towards::Up:
        corners[0] = {centre.x - side, centre.y + half};
        corners[1] = {centre.x + side, centre.y + half};
        corners[2] = {centre.x, centre.y - half};
        break;
    case Towards::Down:
        corners[0] = {centre.x - side, centre.y - half};
        corners[1] = {centre.x + side, centre.y - half};
        corners[2] = {centre.x, centre.y + half};
        break;
    case Towards::Left:
        corners[0] = {centre.x + half, centre.y - side};
        corners[1] = {centre.x + half, centre.y + side};
        corners[2] = {centre.x - half, centre.y};
        break;
    case Towards::Right:
        corners[0] = {centre.x - half, centre.y - side};
        corners[1] = {centre.x - half, centre.y + side};
        corners[2] = {centre.x + half, centre.y};
        break;
    }
    const GdiBrush brush{System(COLOR_BTNTEXT)};
    const GdiPen pen{System(COLOR_BTNTEXT)};
    const ScopedSelect brushSelected{dc, brush.Get()};
    const ScopedSelect penSelected{dc, pen.Get()};
    ::Polygon(dc, corners, 3);
}

void ArrowButton(HDC dc, const RECT& area, Towards towards) {
    Bevel(dc, area, true);
    Arrow(dc, area, towards);
}

void Text(HDC dc, RECT area, const std::wstring& text, UINT format, COLORREF color) {
    const ledgrove::ScopedBkMode transparent{dc, TRANSPARENT};
    const ledgrove::ScopedTextColor colored{dc, color};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
}

/// The box or circle at the start of the area, as high as a line of the caption and in the middle of the height, and
/// the caption beside it.
void PaintTicked(HDC dc, const RECT& area, const ControlState& state, bool round) {
    const int side = std::min({Height(area), Width(area), LineHeight(dc)});
    const int top = area.top + (Height(area) - side) / 2;
    const RECT box{area.left, top, area.left + side, top + side};
    const GdiBrush white{System(COLOR_WINDOW)};
    const GdiPen outline{System(COLOR_WINDOWTEXT)};
    const ScopedSelect brushSelected{dc, white.Get()};
    const ScopedSelect penSelected{dc, outline.Get()};
    if (round) {
        ::Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (state.ticked) {
            const GdiBrush dot{System(COLOR_WINDOWTEXT)};
            const ScopedSelect dotSelected{dc, dot.Get()};
            const int inset = side / 4;
            ::Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
        }
    } else {
        ::Rectangle(dc, box.left, box.top, box.right, box.bottom);
        if (state.ticked) {
            const POINT mark[] = {{box.left + side / 5, box.top + side / 2},
                                  {box.left + 2 * side / 5, box.top + 4 * side / 5},
                                  {box.left + 4 * side / 5, box.top + side / 5}};
            ::Polyline(dc, mark, 3);
        }
    }
    const RECT caption{box.right + side / 3, area.top, area.right, area.bottom};
    Text(dc, caption, state.caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT, System(COLOR_WINDOWTEXT));
}

/// A white field with a frame, as text is typed into.
RECT Field(HDC dc, const RECT& area) {
    Fill(dc, area, System(COLOR_WINDOW));
    Frame(dc, area, System(COLOR_WINDOWFRAME));
    const int inset = std::max(Height(area) / 10, 1);
    return {area.left + inset, area.top, area.right - inset, area.bottom};
}

void PaintList(HDC dc, const RECT& area, const ControlState& state) {
    const RECT inside = Field(dc, area);
    SIZE row{};
    ::GetTextExtentPoint32W(dc, L"Ag", 2, &row);
    const int height = std::max<int>(row.cy, 1);
    int top = area.top + 1;
    for (std::size_t i = 0; i < state.items.size() && top + height <= area.bottom; ++i, top += height) {
        const RECT line{inside.left, top, inside.right, top + height};
        const bool chosen = static_cast<std::int32_t>(i) == state.chosen;
        if (chosen)
            Fill(dc, {area.left + 1, top, area.right - 1, top + height}, System(COLOR_HIGHLIGHT));
        Text(dc, line, state.items[i], DT_SINGLELINE | DT_VCENTER | DT_LEFT,
             System(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
}

void PaintCombo(HDC dc, const RECT& area, const ControlState& state) {
    const int button = std::min({Height(area), Width(area) / 2, LineHeight(dc) * 4 / 3});
    RECT inside = Field(dc, area);
    inside.right = area.right - button;
    Text(dc, inside, state.caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT, System(COLOR_WINDOWTEXT));
    ArrowButton(dc, {area.right - button, area.top, area.right, area.bottom}, Towards::Down);
}

bool Upright(const RECT& area) {
    return Height(area) > Width(area);
}

void PaintSpin(HDC dc, const RECT& area) {
    if (Upright(area)) {
        const int middle = area.top + Height(area) / 2;
        ArrowButton(dc, {area.left, area.top, area.right, middle}, Towards::Up);
        ArrowButton(dc, {area.left, middle, area.right, area.bottom}, Towards::Down);
    } else {
        const int middle = area.left + Width(area) / 2;
        ArrowButton(dc, {area.left, area.top, middle, area.bottom}, Towards::Left);
        ArrowButton(dc, {middle, area.top, area.right, area.bottom}, Towards::Right);
    }
}

/// Two arrows at the ends, the track between them and the thumb where the value stands in the range.
void PaintScrollBar(HDC dc, const RECT& area, const ControlState& state) {
    const bool upright = Upright(area);
    const int length = upright ? Height(area) : Width(area);
    const int side = std::min(upright ? Width(area) : Height(area), length / 3);
    // A range may run either way, as the running bar takes it: from its least to its most, whichever is given first.
    const std::int64_t low = std::min(state.minimum, state.maximum);
    const std::int64_t span = std::int64_t{std::max(state.minimum, state.maximum)} - low;
    const int track = length - 3 * side;
    const int offset = span > 0 ? static_cast<int>((state.number - low) * track / span) : 0;
    const auto along = [&](int from, int to) {
        return upright ? RECT{area.left, area.top + from, area.right, area.top + to}
                       : RECT{area.left + from, area.top, area.left + to, area.bottom};
    };
    Fill(dc, along(side, length - side), System(COLOR_SCROLLBAR));
    ArrowButton(dc, along(0, side), upright ? Towards::Up : Towards::Left);
    ArrowButton(dc, along(length - side, length), upright ? Towards::Down : Towards::Right);
    Bevel(dc, along(side + offset, 2 * side + offset), true);
}

/// The system's dialog font, at the size that it has on the screen in the units that the context maps.
ledgrove::GdiFont OutputFont(HDC dc) {
    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    POINT span[2]{{0, 0}, {0, std::abs(font.lfHeight)}};
    ::DPtoLP(dc, span, 2);
    font.lfHeight = -std::max<LONG>(std::abs(span[1].y - span[0].y), 1);
    return ledgrove::GdiFont{::CreateFontIndirectW(&font)};
}

void PaintKind(HDC dc, const RECT& area, const ControlState& state) {
    switch (state.kind) {
    case Kind::CheckBox:
        return PaintTicked(dc, area, state, false);
    case Kind::OptionButton:
        return PaintTicked(dc, area, state, true);
    case Kind::CommandButton:
    case Kind::ToggleButton:
        Bevel(dc, area, !(state.kind == Kind::ToggleButton && state.ticked));
        return Text(dc, area, state.caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, System(COLOR_BTNTEXT));
    case Kind::Label:
        return Text(dc, area, state.caption, DT_WORDBREAK | DT_LEFT, System(COLOR_WINDOWTEXT));
    case Kind::Image:
        Fill(dc, area, System(COLOR_BTNFACE));
        return Frame(dc, area, System(COLOR_BTNSHADOW));
    case Kind::TextBox:
        return Text(dc, Field(dc, area), state.caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT, System(COLOR_WINDOWTEXT));
    case Kind::ListBox:
        return PaintList(dc, area, state);
    case Kind::ComboBox:
        return PaintCombo(dc, area, state);
    case Kind::SpinButton:
        return PaintSpin(dc, area);
    case Kind::ScrollBar:
        return PaintScrollBar(dc, area, state);
    }
}

/// How far inside a button's face the system draws its focus, in pixels.
constexpr int kButtonFocusInset = 3;

}  // namespace

void PaintControl(HDC dc, const RECT& given, const ControlState& state) {
    const RECT area = Normalised(given);
    if (Width(area) <= 0 || Height(area) <= 0)
        return;
    const ledgrove::GdiFont font = OutputFont(dc);
    const ScopedSelect selected{dc, font.Get()};
    PaintKind(dc, area, state);
}

std::optional<RECT> FocusPlace(HDC dc, const RECT& given, const ControlState& state) {
    const RECT area = Normalised(given);
    switch (state.kind) {
    case Kind::CommandButton:
    case Kind::ToggleButton:
        return RECT{area.left + kButtonFocusInset, area.top + kButtonFocusInset, area.right - kButtonFocusInset,
                    area.bottom - kButtonFocusInset};
    case Kind::CheckBox:
    case Kind::OptionButton: {
        const ledgrove::GdiFont font = OutputFont(dc);
        const ScopedSelect selected{dc, font.Get()};
        const int line = LineHeight(dc);
        const int side = std::min({Height(area), Width(area), line});
        SIZE text{};
        ::GetTextExtentPoint32W(dc, state.caption.c_str(), static_cast<int>(state.caption.size()), &text);
        const int left = area.left + side + side / 3 - 1;
        const int middle = area.top + Height(area) / 2;
        return RECT{left, middle - line / 2 - 1, std::min<LONG>(left + text.cx + 2, area.right),
                    middle + (line + 1) / 2 + 1};
    }
    default:
        return std::nullopt;
    }
}

void PaintPicture(HDC dc, const RECT& given, IPicture& picture) {
    const RECT area = Normalised(given);
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture.get_Width(&width);
    picture.get_Height(&height);
    if (Width(area) > 2 && Height(area) > 2)
        picture.Render(dc, area.left + 1, area.top + 1, Width(area) - 2, Height(area) - 2, 0, height, width, -height,
                       nullptr);
}

int SpinStep(const RECT& given, POINT at) {
    const RECT area = Normalised(given);
    if (Upright(area))
        return at.y < area.top + Height(area) / 2 ? 1 : -1;
    return at.x >= area.left + Width(area) / 2 ? 1 : -1;
}

}  // namespace formcontrols
