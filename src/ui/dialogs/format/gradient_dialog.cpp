// The gradient dialog's fields, its preview and the clicks that place the gradient.
#include "ui/dialogs/format/gradient_dialog.h"

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/controls/painting.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/xform.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

/// The preview: the edited gradient from white to black in a sunken frame.
class CGradientPreviewWnd final : public CWnd {
public:
    // Keeps a reference, not a copy: the dialog edits its fill in place and a repaint picks up the
    // new values. The fill must therefore outlive this window.
    explicit CGradientPreviewWnd(const CSymFill& fill) : m_fill(fill) {}

    bool OnWndMsg(Message& message) override {
        // Paint covers the whole client area, so erasing it first would only add flicker.
        if (message.id == WM_ERASEBKGND) {
            message.result = 1;
            return true;
        }
        if (message.id != WM_PAINT)
            return CWnd::OnWndMsg(message);
        // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
        PAINTSTRUCT paint{};
        HDC target = ::BeginPaint(m_hWnd, &paint);
        Paint(target);
        ::EndPaint(m_hWnd, &paint);
        return true;
    }

private:
    void Paint(HDC target) const {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        Rect rect{client.left, client.top, client.right, client.bottom};
        PaintCache cache{rect, target};
        HDC dc = cache.GetDC();
        SolidRect(dc, rect, GetSafeSysColor(COLOR_WINDOW));
        // Captures `rect` by reference and shrinks it by a pixel per side, so the second call
        // draws inside the first. The bottom and right lines come last and own the corners they
        // share with the others.
        const auto edge = [&](int topLeft, int bottomRight) {
            SolidRect(dc, {rect.left, rect.top, rect.right, rect.top + 1}, GetSafeSysColor(topLeft));
            SolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, GetSafeSysColor(topLeft));
            SolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, GetSafeSysColor(bottomRight));
            SolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, GetSafeSysColor(bottomRight));
            rect = rect.Inflated(-1, -1);
        };
        edge(COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        edge(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
        // Together with the two edges this takes 18 pixels from each side: a client of 100 by 50
        // leaves 64 by 14, and one of 36 or less in either direction shows the frame alone.
        rect = rect.Inflated(-16, -16);
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return;
        const Ref<CSymbol> sample = CreateRectangle(rect);
        sample->SetAttributes(CAttributeSet{{Attribute::LineColor, kBlack},
                                            {Attribute::FillColor, kWhite},
                                            {Attribute::SecondColor, kBlack},
                                            {Attribute::FillKind, FillKind::Gradient},
                                            {Attribute::Gradient, m_fill.gradient.ToAttr()}});
        CDrawInfo info{dc};
        sample->DrawInNativeCoordinateSpace(info);
    }

    const CSymFill& m_fill;
};

namespace {

struct FieldControls {
    int edit;
    int spin;
};
// In the order of Field's X, Y and Angle: ShowField and UpdateField index this table by the enum's
// value, and OnCommand and OnNotify turn an index back into a Field.
constexpr FieldControls kFields[] = {{IDC_GRADIENT_X, IDC_GRADIENT_X_SPIN},
                                     {IDC_GRADIENT_Y, IDC_GRADIENT_Y_SPIN},
                                     {IDC_GRADIENT_ANGLE, IDC_GRADIENT_ANGLE_SPIN}};

// Only the first character of the user's separator is used; a failed or empty answer gives a
// point.
char DecimalSeparator() {
    char separator[4]{};
    return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 0 && separator[0]
               ? separator[0]
               : '.';
}

std::string FormatNumber(double value) {
    char text[40];
    // The g format drops trailing zeros, so 45.0 becomes 45 and 22.5 becomes 22,5 where the
    // separator is a comma.
    std::snprintf(text, sizeof text, "%1.10g", value);
    std::string result = text;
    std::replace(result.begin(), result.end(), '.', DecimalSeparator());
    return result;
}

/// Text without a leading number reads as 0.
double ParseNumber(std::string text) {
    // Undoes FormatNumber's replacement, as strtod is to see a point. Reading stops at the first
    // character that does not belong to the number, so 12abc gives 12.
    std::replace(text.begin(), text.end(), DecimalSeparator(), '.');
    return std::strtod(text.c_str(), nullptr);
}

std::string FormatPercent(int value) {
    return std::to_string(value) + "%";
}

int RoundedDistance(Point a, Point b) {
    // Widened before subtracting, so that points far apart cannot overflow an int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
}

// The half is cut toward zero, so for neighbouring points the result is `lo`, whichever way the
// segment runs. DistanceToSegment relies on this to end its halving.
Point Midpoint(Point lo, Point hi) {
    return {lo.x + (hi.x - lo.x) / 2, lo.y + (hi.y - lo.y) / 2};
}

GradientKind KindOfRadio(int id) {
    return id == IDC_GRADIENT_RADIAL   ? GradientKind::Radial
           : id == IDC_GRADIENT_SQUARE ? GradientKind::Square
                                       : GradientKind::Linear;
}

}  // namespace

// A point farther than `limit` outside the segment's bounding box answers `limit` without a
// search. The comparisons run in 64 bits because OnClick passes INT_MAX, which would overflow when
// added to a coordinate.
int DistanceToSegment(Point point, int limit, Point a, Point b) {
    const Rect box = Rect::FromCorners(a, b);
    if (point.x < box.left - static_cast<long long>(limit) || point.x > box.right + static_cast<long long>(limit) ||
        point.y < box.top - static_cast<long long>(limit) || point.y > box.bottom + static_cast<long long>(limit))
        return limit;
    // On an upright or level segment the nearest point is found by clamping one coordinate. Equal
    // ends are handled here too, as a single point.
    if (a.x == b.x)
        return RoundedDistance(point, {a.x, std::clamp(point.y, box.top, box.bottom)});
    if (a.y == b.y)
        return RoundedDistance(point, {std::clamp(point.x, box.left, box.right), a.y});
    // Slanted segments are searched by halving. From (0,0) to (8,4) with the point (2,1), the
    // first middle (4,2) is 2 away and lies too far along, so the lower half is kept; its middle
    // (2,1) gives 0 and ends the search.
    Point lo = a;
    Point hi = b;
    Point middle = Midpoint(lo, hi);
    int best = INT_MAX;
    for (;;) {
        if (middle == lo || middle == hi)
            break;
        const int distance = RoundedDistance(point, middle);
        if (distance == best)
            break;
        best = distance;
        const long long along = static_cast<long long>(middle.x - point.x) * (b.x - a.x);
        const long long across = static_cast<long long>(point.y - middle.y) * (b.y - a.y);
        // Compares the two parts of the dot product of (middle - point) and (b - a). A positive
        // sum means the middle lies past the foot of the perpendicular from the point, so the
        // upper half is dropped.
        if (along > across) {
            hi = middle;
            middle = Midpoint(lo, middle);
        } else {
            lo = middle;
            middle = Midpoint(middle, hi);
        }
        if (distance == 0)
            break;
    }
    // INT_MAX remains when no middle was measured, as between (0,0) and (1,1), where the midpoint
    // is already an end.
    return best == INT_MAX ? RoundedDistance(point, middle) : best;
}

// The fill is copied, so the caller's stays as it was; null starts from a default gradient. The
// result index begins as the given one and changes only in Store.
CGradientDlg::CGradientDlg(CWnd* parent, const CSymFill* fill, int index, bool userEntry)
    : CDialog(kTemplateId, parent), m_startIndex(index), m_userEntry(userEntry), m_resultIndex(index) {
    if (fill)
        m_fill = *fill;
    else
        m_fill.SetGradient({});
}

// Members are destroyed before the CDialog base, so a child window that still exists must stop
// sending its messages to the preview object first.
CGradientDlg::~CGradientDlg() {
    if (m_preview && m_preview->GetSafeHwnd())
        m_preview->UnsubclassWindow();
}

bool CGradientDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (GetDlgItem(kPreviewControl)) {
        m_preview = std::make_unique<CGradientPreviewWnd>(m_fill);
        m_preview->SubclassDlgItem(kPreviewControl, *this);
    }
    HWND preview = ::GetDlgItem(m_hWnd, kPreviewControl);
    HWND marginControl = ::GetDlgItem(m_hWnd, IDC_GRADIENT_MARGIN);
    if (preview) {
        RECT place{};
        ::GetWindowRect(preview, &place);
        int margin = 0;
        if (marginControl) {
            RECT mark{};
            ::GetWindowRect(marginControl, &mark);
            // The template's marker control sets the margin by how far it starts left of the
            // preview: marker at 104 and preview at 120 give 16 for every side. No marker means no
            // margin.
            margin = place.left - mark.left;
        }
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        // Kept in client coordinates, the ones in which button messages report the mouse.
        m_hit = {place.left + margin, place.top + margin, place.right - margin, place.bottom - margin};
    }
    // In the order of kFields. The lower limit is 0 and the upper the larger, so the up arrow
    // reports a positive change, unlike under the default range.
    const int maxima[] = {kMaxPercent, kMaxPercent, kMaxAngle};
    for (std::size_t field = 0; field < std::size(kFields); ++field)
        ::SendDlgItemMessageA(m_hWnd, kFields[field].spin, UDM_SETRANGE32, 0, maxima[field]);
    const int radio = m_fill.gradient.kind == GradientKind::Radial   ? IDC_GRADIENT_RADIAL
                      : m_fill.gradient.kind == GradientKind::Square ? IDC_GRADIENT_SQUARE
                                                                     : IDC_GRADIENT_LINEAR;
    ::CheckRadioButton(m_hWnd, IDC_GRADIENT_LINEAR, IDC_GRADIENT_SQUARE, radio);
    SetKind(m_fill.gradient.kind);
    for (const Field field : {Field::X, Field::Y, Field::Angle})
        ShowField(field);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GRADIENT_REPLACE), m_userEntry);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GRADIENT_ADD),
                   GetPredefinedGradients().GetCount() >= CGradientTable::kPredefinedCount);
    CenterWindow();
    return true;
}

// Linear uses Y and the angle, Radial X and Y, Square all three, so the Y controls need no
// switching. Values of disabled fields are kept and count again when the kind changes back.
void CGradientDlg::SetKind(GradientKind kind) {
    m_fill.gradient.kind = kind;
    const bool usesX = kind != GradientKind::Linear;
    const bool usesAngle = kind != GradientKind::Radial;
    for (const int id : {IDC_GRADIENT_X, IDC_GRADIENT_X_SPIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), usesX);
    for (const int id : {IDC_GRADIENT_ANGLE, IDC_GRADIENT_ANGLE_SPIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), usesAngle);
    RepaintPreview();
}

// The spin control gets the stored number, the edit field its readable form: an angle of 900 shows
// as 90, a percentage of 35 as 35%.
void CGradientDlg::ShowField(Field field) {
    const FieldControls& controls = kFields[static_cast<int>(field)];
    const GRADIENTDATA& gradient = m_fill.gradient;
    const int value = field == Field::X ? gradient.xPercent : field == Field::Y ? gradient.yPercent : gradient.angle;
    ::SendDlgItemMessageA(m_hWnd, controls.spin, UDM_SETPOS32, 0, value);
    const std::string text = field == Field::Angle ? FormatNumber(value / 10) : FormatPercent(value);
    ::SetDlgItemTextA(m_hWnd, controls.edit, text.c_str());
}

// Takes the edit's text, steps it by the sign of `delta`, checks it and stores it, then rewrites
// both controls. A `delta` of 0 only checks what was typed.
bool CGradientDlg::UpdateField(Field field, int delta) {
    const FieldControls& controls = kFields[static_cast<int>(field)];
    char buffer[21]{};
    ::GetDlgItemTextA(m_hWnd, controls.edit, buffer, sizeof buffer);
    std::string text = buffer;
    // Cuts the sign that FormatPercent added. The search starts at the second character, which is
    // allowed on an empty text as well and finds nothing there.
    if (const auto percent = text.find('%', 1); percent != std::string::npos)
        text.resize(percent);
    double value = ParseNumber(text);
    // A whole number moves by one, a fraction to the next whole: 22 goes down to 21 and up to 23,
    // 22.5 to 22 and 23. The size of `delta` is ignored, so accelerated spinning also moves by
    // one.
    if (delta < 0)
        value = value == std::floor(value) ? value - 1 : std::floor(value);
    else if (delta > 0)
        value = value == std::floor(value) ? value + 1 : std::ceil(value);
    const bool angle = field == Field::Angle;
    // The gradient stores angles in tenths of a degree, so 45.5 is checked as 455.
    const double candidate = angle ? value * 10 : value;
    const double maximum = angle ? kMaxAngle : kMaxPercent;
    // Written so that a text read as no number at all ("nan") is refused too.
    if (!(candidate >= 0 && candidate <= maximum)) {
        // Puts the stored value back in the field and leaves a mark for Store. Stepping down from
        // 0 ends here too.
        ShowField(field);
        ::MessageBeep(MB_OK);
        m_rejected = true;
        return false;
    }
    // Converted only after the range check, because a double outside int's range, or no number,
    // has no defined conversion. A percentage loses its fraction: 12.7 is stored as 12 and shown
    // as 12%.
    const int stored = static_cast<int>(candidate);
    GRADIENTDATA& gradient = m_fill.gradient;
    if (field == Field::X)
        gradient.xPercent = static_cast<std::uint8_t>(stored);
    else if (field == Field::Y)
        gradient.yPercent = static_cast<std::uint8_t>(stored);
    else
        gradient.angle = stored;
    ::SendDlgItemMessageA(m_hWnd, controls.spin, UDM_SETPOS32, 0, stored);
    const std::string shown = angle ? FormatNumber(value) : FormatPercent(static_cast<int>(value));
    ::SetDlgItemTextA(m_hWnd, controls.edit, shown.c_str());
    // Y counts for every kind; a field the current kind ignores is stored without a repaint.
    const bool inUse = field == Field::Y || (field == Field::X && gradient.kind != GradientKind::Linear) ||
                       (field == Field::Angle && gradient.kind != GradientKind::Radial);
    if (inUse)
        RepaintPreview();
    m_rejected = false;
    return true;
}

// Focus moves to the button first: an edit field that still has it loses it, and its EN_KILLFOCUS
// runs UpdateField before the fill goes into the table.
void CGradientDlg::Store(bool replace) {
    ::SetFocus(::GetDlgItem(m_hWnd, replace ? IDC_GRADIENT_REPLACE : IDC_GRADIENT_ADD));
    // A click can move the focus, and so refuse the text, before Store is called; hence a member
    // rather than a return value. The dialog stays open once, and clearing the mark lets the next
    // press store the restored value.
    if (m_rejected) {
        m_rejected = false;
        return;
    }
    CGradientTable& table = GetPredefinedGradients();
    if (replace) {
        // Changes the predefined table at once; the caller learns the entry from the index, the
        // given one here or the one Add returns.
        table.Replace(m_startIndex, m_fill);
        m_resultIndex = m_startIndex;
    } else {
        m_resultIndex = table.Add(m_fill);
    }
    EndDialog(IDOK);
}

void CGradientDlg::OnClick(Point point) {
    RECT preview{};
    if (HWND window = ::GetDlgItem(m_hWnd, kPreviewControl)) {
        ::GetWindowRect(window, &preview);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&preview), 2);
    }
    const POINT at{point.x, point.y};
    const int width = m_hit.right - m_hit.left;
    const int height = m_hit.bottom - m_hit.top;
    // Any place in the preview window counts, the frame and margin included, while the shares are
    // measured in m_hit. The size test guards the divisions below.
    if (::PtInRect(&preview, at) && width > 0 && height > 0) {
        GRADIENTDATA& gradient = m_fill.gradient;
        // Clamping makes a click in the margin 0 or 100 and keeps the value within a byte; the
        // fraction is cut, so a share of 0.456 gives 45.
        const auto percent = [](double share) { return static_cast<std::uint8_t>(std::clamp(share, 0.0, 1.0) * 100); };
        if (gradient.kind == GradientKind::Linear) {
            const PointF centre{(m_hit.left + m_hit.right) * 0.5, (m_hit.top + m_hit.bottom) * 0.5};
            CXForm2D turn;
            // The factor is pi / 1800, from tenths of a degree to radians: 900 becomes about
            // 1.5708, a quarter turn.
            turn.Rotate(centre, -gradient.angle * 0.0017453292519944445);
            const Point a = turn.Transform(Point{m_hit.left, m_hit.top});
            const Point b = turn.Transform(Point{m_hit.right, m_hit.top});
            // Y is the click's distance from the turned top edge as a share of the height. At
            // angle 0 a click 30 pixels below the top of a 120 pixel area gives 25. INT_MAX
            // switches the early answer off.
            gradient.yPercent = percent(static_cast<double>(DistanceToSegment(point, INT_MAX, a, b)) / height);
        } else {
            gradient.xPercent = percent(static_cast<double>(point.x - m_hit.left) / width);
            gradient.yPercent = percent(static_cast<double>(point.y - m_hit.top) / height);
        }
        // Only X and Y can change by a click, so the angle's text is left alone.
        ShowField(Field::X);
        ShowField(Field::Y);
    }
    RepaintPreview();
}

void CGradientDlg::RepaintPreview() const {
    // SetKind comes here during OnInitDialog as well, and a template without the preview control
    // has no m_preview. Invalidating only queues the paint, so repeated calls merge.
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

bool CGradientDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IDC_GRADIENT_ADD || id == IDC_GRADIENT_REPLACE)) {
        Store(id == IDC_GRADIENT_REPLACE);
        return true;
    }
    if (code == BN_CLICKED && (id == IDC_GRADIENT_LINEAR || id == IDC_GRADIENT_RADIAL || id == IDC_GRADIENT_SQUARE)) {
        SetKind(KindOfRadio(id));
        return true;
    }
    // Typed text is taken when a field loses the focus, not at each keystroke, so half-typed
    // numbers are not refused.
    if (code == EN_KILLFOCUS) {
        for (std::size_t field = 0; field < std::size(kFields); ++field) {
            if (kFields[field].edit == id) {
                UpdateField(static_cast<Field>(field), 0);
                return true;
            }
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// UpdateField already sets the spin's position, so the control must be told to drop its own
// change; otherwise it would add the step again. Other notifications go to the base.
bool CGradientDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (std::size_t field = 0; field < std::size(kFields); ++field) {
        if (const auto step = ReadSpinStep(lParam, kFields[field].spin)) {
            // The range runs upward here: a positive change is a step up.
            UpdateField(static_cast<Field>(field), step->delta);
            result = 1;  // the fields show the value themselves
            return true;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// The signed coordinate macros matter: with the mouse captured, positions left of or above the
// client area are negative. The message still reaches CDialog afterwards.
bool CGradientDlg::OnWndMsg(Message& message) {
    if (message.id == WM_LBUTTONUP)
        OnClick({GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)});
    return CDialog::OnWndMsg(message);
}

}  // namespace ledgrove
