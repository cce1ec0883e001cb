// The font name and size boxes of the text formatting bar and the font page: their lists come from the screen font
// list, and scripts reach them through the interface that "GrovGetIUnknown" answers.
#pragma once

#include <memory>
#include <string>

#include "platform/base/system/win32.h"

#include <oleauto.h>

#include "platform/controls/combo_control.h"
#include "platform/framework/dialog.h"

namespace ledgrove {

struct CFontDesc;

/// The interfaces of the two boxes, which the toolbar code asks for by these identifiers.
// {6C1E3A52-3D4B-4C8A-9A51-2F0B7D3E9A11}
inline constexpr GUID IID_IGrovFontNameBox = {
    0x6c1e3a52, 0x3d4b, 0x4c8a, {0x9a, 0x51, 0x2f, 0x0b, 0x7d, 0x3e, 0x9a, 0x11}};
// {6C1E3A53-3D4B-4C8A-9A51-2F0B7D3E9A11}
inline constexpr GUID IID_IGrovFontSizeBox = {
    0x6c1e3a53, 0x3d4b, 0x4c8a, {0x9a, 0x51, 0x2f, 0x0b, 0x7d, 0x3e, 0x9a, 0x11}};

struct IGrovFontNameBox : IUnknown {
    /// The box's text, as a new string the caller frees.
    virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* text) = 0;
    /// Shows a face as if the user had chosen it.
    virtual HRESULT STDMETHODCALLTYPE SetText(BSTR text) = 0;
};

struct IGrovFontSizeBox : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSize(int* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(int size) = 0;
};

/// The faces of the screen font list; the face shown follows the text being formatted while the user does not type.
class CFontNameComboBox : public CComboCtl {
public:
    static constexpr const char* kClassName = "VRNSF:FONTNAMECOMBOBOX";

    CFontNameComboBox();
    ~CFontNameComboBox() override;

    /// Fills the list again, keeping the face shown; false when the list refused a name.
    bool FillFontNames();
    bool SelectFontName(const std::string& name);
    int ShowFormatFont(const CFontDesc& format);
    bool GetFontName(std::string& name) const;
    const std::string& GetShownFace() const { return m_shownFace; }

    /// The box's interface for scripts; it lives as long as the box.
    IGrovFontNameBox& GetInterface();

    void DrawEntireItem(const DRAWITEMSTRUCT& item, int inset) override;
    bool OnWndMsg(Message& message) override;

private:
    class Interface;
    std::unique_ptr<Interface> m_interface;
    std::string m_shownFace;
};

/// The sizes of the screen font list for the face of the text being formatted.
class CFontSizeComboBox : public CComboCtl {
public:
    static constexpr const char* kClassName = "VRNSF:FONTSIZECOMBOBOX";

    CFontSizeComboBox();
    ~CFontSizeComboBox() override;

    bool FillFontSizes();
    /// -1 shows nothing.
    bool SelectFontSize(int size);
    int ShowFormatSize(const CFontDesc& format);
    /// The size that the box's text gives, in the font list's units.
    int GetFontSize() const;
    const std::string& GetShownSize() const { return m_shownSize; }
    const std::string& GetFormatFace() const { return m_formatFace; }
    /// Whether a size lies between the list's smallest and largest.
    static bool IsValidFontSize(int size);
    /// While a dialog saves: a size out of that range shows its message and fails the exchange.
    static void ValidateFontSize(CDataExchange& dx, int size);

    IGrovFontSizeBox& GetInterface();

    void DrawEntireItem(const DRAWITEMSTRUCT& item, int inset) override;
    bool OnCbnDropDown(HWND box, int id) override;
    bool OnWndMsg(Message& message) override;

private:
    class Interface;
    std::unique_ptr<Interface> m_interface;
    std::string m_formatFace;
    std::string m_shownSize;
};

/// Draws one face of the screen font list in that face, at the size of the interface font: the item of a font list
/// whose item data is the index of the face.
void DrawFontListItem(const DRAWITEMSTRUCT& item);

/// Makes the two boxes' classes known to the bars.
void RegisterFontBoxClasses();

}  // namespace ledgrove
