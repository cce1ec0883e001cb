// The font name and size boxes.
#include "ui/controls/font_boxes.h"

#include <vector>

#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// A face that is not listed is shown cut to this many characters.
constexpr std::size_t kLongestFace = 31;
/// The message of a font size out of range.
constexpr UINT kFontSizeRange = 2488;

/// The text of a list entry.
std::string EntryText(const CWnd& box, int index) {
    // The length excludes the terminator. CB_ERR is negative, so an index that the list does not
    // have gives an empty text, just as an empty entry does.
    const auto length = box.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length <= 0)
        return {};
    // CB_GETLBTEXT also writes a terminator, so the buffer has one character more, which the
    // resize drops again: "Arial" has length 5, is read into 6 and is returned as 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    box.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The lengths are passed, so neither text is measured by its terminator. CompareStringA returns 0
// on failure, which counts as different.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

/// Draws a text at the left of an entry, in a font of the interface font's size with another face.
void DrawEntryText(const DRAWITEMSTRUCT& item, const std::string& text, const std::string& face) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const Rect rect = FromWin32(item.rcItem);
    // The background is filled first, because the text is drawn transparently and would otherwise
    // lie over the entry's previous picture.
    SolidRect(item.hDC, rect, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const ScopedTextColor color{item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)};
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    const GdiFont interfaceFont = GetDefaultGUIFont();
    // The description starts as the interface font's, so an empty face keeps that font unchanged.
    // A given face replaces the name alone, cut by lstrcpynA to 31 characters and the terminator.
    LOGFONTA description{};
    GetObjectA(interfaceFont, sizeof(description), &description);
    if (!face.empty())
        lstrcpynA(description.lfFaceName, face.c_str(), LF_FACESIZE);
    const GdiFont font{description};
    // Declared after the font, so the selection ends before the font is destroyed; GDI does not
    // delete a font that is still selected.
    const ScopedSelect selectedFont{item.hDC, font};
    RECT area = ToWin32(rect);
    // An empty face marks an entry that is not a font name: it is indented by 2 units, a font name
    // by 18, both scaled to the screen.
    area.left += ScaleToScreen(face.empty() ? 2 : 18);
    area.top += 1;
    // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX keeps an ampersand in the
    // text from becoming an underline.
    DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0) {
        const RECT focus = ToWin32(rect);
        DrawFocusRect(item.hDC, &focus);
    }
}

/// The reference counting of the boxes' interfaces: they live as long as their box.
template <class Interface, const GUID& Id, class Box>
class BoxInterface : public Interface {
public:
    explicit BoxInterface(Box& box) : m_box(box) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        // The pointer goes out without AddRef, since the count is constant.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Id)) {
            *object = static_cast<Interface*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The constant count means that Release deletes nothing: a unique_ptr of the box owns the
    // object, so a client's pointer must not outlive the box.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

protected:
    Box& m_box;
};

template <class Made, class Box>
Made& MakeOnce(std::unique_ptr<Made>& slot, Box& box) {
    // Later calls return the same object, so pointers already handed out stay valid and a box has
    // one identity for its clients.
    if (!slot)
        slot = std::make_unique<Made>(box);
    return *slot;
}

/// Answers "GrovGetIUnknown" with the box's interface; true when the message was that one.
bool AnswerInterface(Message& message, IUnknown& object) {
    if (message.id != GetGrovIUnknownMessage())
        return false;
    // The result carries an IUnknown pointer, converted by the caller's argument, so the receiver
    // must read it as that type and query for the box's own interface.
    message.result = reinterpret_cast<LRESULT>(&object);
    return true;
}

/// Fills the box's list with the texts, with redrawing held back; false when the list refused one.
bool RefillList(const CWnd& box, const std::vector<std::string>& texts) {
    box.SendMessage(WM_SETREDRAW, FALSE);
    // This empties the edit field as well as the list, so the callers read the text they want to
    // keep beforehand and select it again afterwards.
    box.SendMessage(CB_RESETCONTENT);
    bool filled = true;
    for (const std::string& text : texts) {
        const auto added = box.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (added == CB_ERR || added == CB_ERRSPACE) {
            filled = false;
            // The entries added so far stay, and the loop is left rather than the function, so
            // that redrawing is switched on again.
            break;
        }
    }
    // Switching redrawing on does not paint what changed meanwhile; the invalidation does.
    box.SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(box.GetSafeHwnd(), nullptr, TRUE);
    return filled;
}

}  // namespace

// The font name box.

class CFontNameComboBox::Interface final
    : public BoxInterface<IGrovFontNameBox, IID_IGrovFontNameBox, CFontNameComboBox> {
public:
    using BoxInterface::BoxInterface;

    HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override {
        if (!text)
            return E_POINTER;
        std::string name;
        m_box.GetFontName(name);
        // The first call measures, the second converts into the allocated string. An empty name
        // measures 0 and gives an empty BSTR, which the caller frees like any other.
        const int length = MultiByteToWideChar(CP_ACP, 0, name.c_str(), static_cast<int>(name.size()), nullptr, 0);
        *text = SysAllocStringLen(nullptr, static_cast<UINT>(length));
        MultiByteToWideChar(CP_ACP, 0, name.c_str(), static_cast<int>(name.size()), *text, length);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetText(BSTR text) override {
        // A null BSTR is a valid empty string, so it ends as an empty name, which SelectFontName
        // takes as a request to clear the box.
        const int wide = text ? static_cast<int>(SysStringLen(text)) : 0;
        const int length = WideCharToMultiByte(CP_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
        std::string name(static_cast<std::size_t>(length), '\0');
        WideCharToMultiByte(CP_ACP, 0, text, wide, name.data(), length, nullptr, nullptr);
        m_box.SelectFontName(name);
        return S_OK;
    }
};

CFontNameComboBox::CFontNameComboBox() = default;
// Defined here, where Interface is a complete type, as the unique_ptr that holds it needs this to
// delete it.
CFontNameComboBox::~CFontNameComboBox() = default;

IGrovFontNameBox& CFontNameComboBox::GetInterface() {
    return MakeOnce(m_interface, *this);
}

bool CFontNameComboBox::FillFontNames() {
    // No entry is selected when the text is not one of the list's; the edit text is kept in that
    // case.
    const auto selected = static_cast<int>(SendMessage(CB_GETCURSEL));
    const std::string keep = selected >= 0 ? EntryText(*this, selected) : GetWindowText();
    // The vertical faces, from the first whose name begins with "@", are left out.
    std::vector<std::string> faces;
    for (const CScreenFontInfo& font : GetScreenFonts().GetFonts()) {
        if (font.face.starts_with('@'))
            break;
        faces.push_back(font.face);
    }
    const bool filled = RefillList(*this, faces);
    // SelectFontName skips a face equal to m_shownFace. The refill has just emptied the box, so
    // without this reset the same face would not be shown again.
    m_shownFace.clear();
    SelectFontName(keep);
    return filled;
}

bool CFontNameComboBox::SelectFontName(const std::string& name) {
    // While IsTextChanged holds, the box keeps its text. The result is true on every path, so it
    // does not tell whether the name was applied.
    if (IsTextChanged())
        return true;
    if (name.empty()) {
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
        SetWindowText({});
        m_shownFace.clear();
        return true;
    }
    // The search starts at the top of the list, compares whole texts and ignores case.
    const auto index = static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())));
    if (index < 0 || !GetScreenFonts().FindFont(name)) {
        if (!EqualsNoCase(name, m_shownFace)) {
            // Deselecting clears the edit field, so the text has to be set after it.
            SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
            m_shownFace = name.substr(0, kLongestFace);
            SetWindowText(m_shownFace);
        }
        return true;
    }
    // The list's spelling is shown, not the caller's: "arial" finds the entry "Arial" and appears
    // as that.
    const std::string text = EntryText(*this, index);
    if (text != m_shownFace) {
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
        SetWindowText(text);
        m_shownFace = text;
    }
    return true;
}

int CFontNameComboBox::ShowFormatFont(const CFontDesc& format) {
    SelectFontName(format.face);
    return 0;
}

bool CFontNameComboBox::GetFontName(std::string& name) const {
    // The edit text is returned as it stands, so it may be a name that the list does not hold.
    name = GetWindowText();
    return true;
}

void CFontNameComboBox::DrawEntireItem(const DRAWITEMSTRUCT& item, int) {
    // Windows passes -1 when there is no entry to draw, as in an empty list.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const std::string face = EntryText(*this, static_cast<int>(item.itemID));
    DrawEntryText(item, face, face);
}

bool CFontNameComboBox::OnWndMsg(Message& message) {
    // GetInterface is evaluated for every message, so the interface object already exists from the
    // first one on.
    if (AnswerInterface(message, GetInterface()))
        return true;
    const bool handled = CComboCtl::OnWndMsg(message);
    // The list is filled after the base class has handled the creation and only if it succeeded; a
    // result of -1 would mean that the window is being destroyed.
    if (message.id == WM_CREATE && message.result == 0) {
        SetFont(GetComboFont(), false);
        FillFontNames();
    }
    return handled;
}

// The font size box.

class CFontSizeComboBox::Interface final
    : public BoxInterface<IGrovFontSizeBox, IID_IGrovFontSizeBox, CFontSizeComboBox> {
public:
    using BoxInterface::BoxInterface;

    HRESULT STDMETHODCALLTYPE GetSize(int* size) override {
        if (!size)
            return E_POINTER;
        *size = m_box.GetFontSize();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSize(int size) override {
        // A size of -1 clears the box; a size that is not listed is still shown as text.
        m_box.SelectFontSize(size);
        return S_OK;
    }
};

CFontSizeComboBox::CFontSizeComboBox() = default;
CFontSizeComboBox::~CFontSizeComboBox() = default;

IGrovFontSizeBox& CFontSizeComboBox::GetInterface() {
    return MakeOnce(m_interface, *this);
}

bool CFontSizeComboBox::FillFontSizes() {
    const int keep = GetFontSize();
    std::vector<std::string> texts;
    for (const int size : GetScreenFonts().GetSizes())
        texts.push_back(CScreenFontList::FormatSize(size, false));
    const bool filled = RefillList(*this, texts);
    m_shownSize.clear();
    // A kept size of 0 becomes -1, so that the box is left empty instead of showing a zero.
    SelectFontSize(keep == 0 ? -1 : keep);
    return filled;
}

bool CFontSizeComboBox::SelectFontSize(int size) {
    if (size == -1) {
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
        SetWindowText({});
        m_shownSize.clear();
        return true;
    }
    const CScreenFontList& fonts = GetScreenFonts();
    const auto index = fonts.FindSize(size);
    // A size that is found is formatted from the list's own value, with the same arguments as in
    // FillFontSizes, so its text matches the entry that the exact search looks for.
    const std::string text = CScreenFontList::FormatSize(index ? fonts.GetSizes()[*index] : size, false);
    if (EqualsNoCase(text, m_shownSize))
        return true;
    const auto entry = index ? static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                            reinterpret_cast<LPARAM>(text.c_str())))
                             : -1;
    // An entry of -1 deselects, and the text set next then shows the unlisted size.
    SendMessage(CB_SETCURSEL, static_cast<WPARAM>(entry));
    SetWindowText(text);
    m_shownSize = text;
    return true;
}

int CFontSizeComboBox::ShowFormatSize(const CFontDesc& format) {
    SelectFontSize(format.size);
    // The list is not rebuilt here; the face is kept for OnCbnDropDown, which builds its sizes
    // when the list opens.
    m_formatFace = format.face;
    return 0;
}

int CFontSizeComboBox::GetFontSize() const {
    return CScreenFontList::SizeFromString(GetWindowText());
}

bool CFontSizeComboBox::IsValidFontSize(int size) {
    // The limits are given in points and converted to the unit of `size`; both ends are valid.
    return size >= PointsToSize(CScreenFontList::kSmallestPoints) &&
           size <= PointsToSize(CScreenFontList::kLargestPoints);
}

void CFontSizeComboBox::ValidateFontSize(CDataExchange& dx, int size) {
    // The check runs while the dialog's values are being saved, so an out-of-range size can still
    // be loaded into the box.
    if (dx.IsSaving() && !IsValidFontSize(size))
        dx.Fail(kFontSizeRange);
}

bool CFontSizeComboBox::OnCbnDropDown(HWND, int) {
    // The sizes of the face of the text being formatted.
    if (!m_formatFace.empty() && GetScreenFonts().BuildSizeList(m_formatFace))
        FillFontSizes();
    return true;
}

void CFontSizeComboBox::DrawEntireItem(const DRAWITEMSTRUCT& item, int) {
    // The empty face selects the interface font and the narrow indent.
    if (item.itemID != static_cast<UINT>(-1))
        DrawEntryText(item, EntryText(*this, static_cast<int>(item.itemID)), {});
}

bool CFontSizeComboBox::OnWndMsg(Message& message) {
    if (AnswerInterface(message, GetInterface()))
        return true;
    const bool handled = CComboCtl::OnWndMsg(message);
    if (message.id == WM_CREATE && message.result == 0) {
        SetFont(GetComboFont(), false);
        // Until a text is formatted, the sizes of the first face.
        if (CScreenFontList& fonts = GetScreenFonts(); fonts.GetSizes().empty())
            fonts.BuildSizeList({});
        FillFontSizes();
    }
    return handled;
}

void DrawFontListItem(const DRAWITEMSTRUCT& item) {
    // DrawFocusRect inverts, so a second call at the same place removes the rectangle. A mere
    // focus change therefore needs no redrawing of the entry.
    if (item.itemAction == ODA_FOCUS) {
        const RECT focus = item.rcItem;
        DrawFocusRect(item.hDC, &focus);
        return;
    }
    // The item number is used directly as an index into the screen fonts, so the list must hold
    // them in this order, vertical faces included. An itemID of -1 is the largest UINT and is
    // caught by the range check.
    const auto fonts = GetScreenFonts().GetFonts();
    if (item.itemID >= fonts.size())
        return;
    const std::string& face = fonts[item.itemID].face;
    DrawEntryText(item, face, face);
}

// Both classes build on the system's ComboBox; each factory call makes a new object and passes its
// ownership to the caller.
void RegisterFontBoxClasses() {
    RegisterObjectClass(CFontNameComboBox::kClassName, "ComboBox",
                        [] { return std::make_unique<CFontNameComboBox>(); });
    RegisterObjectClass(CFontSizeComboBox::kClassName, "ComboBox",
                        [] { return std::make_unique<CFontSizeComboBox>(); });
}

}  // namespace ledgrove
