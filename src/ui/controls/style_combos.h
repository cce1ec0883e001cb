// The style boxes of the bars (text, shape and line styles): they offer the styles of the chart's list, show the
// current one, and paint each entry as its name and a sample.
#pragma once

#include "platform/controls/combo_control.h"

namespace ledgrove {

class CStyle;
class CStyleList;

class CStyleComboBox : public CComboCtl {
public:
    /// Takes a list (a different one forgets the chosen style) and shows the current style, when there is one.
    int SetStyleList(CStyleList* list, const CStyle* current);
    /// The style chosen, or null.
    CStyle* GetSelectedStyle() const;
    CStyleList* GetStyleList() const { return m_list; }
    int GetSelectedIndex() const { return m_selected; }

    /// Shows a style of the list as the box's entry: the equal one, or none.
    virtual void SelectStyle(const CStyle& current);

    bool OnCbnSelChange(HWND box, int id) override;
    bool OnCbnDropDown(HWND box, int id) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;
    bool OnWndMsg(Message& message) override;

protected:
    /// Paints one entry; `style` is the one shown in the edit area.
    virtual void DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) = 0;

private:
    /// One empty entry per style of the list.
    void FillList();

    CStyleList* m_list = nullptr;
    int m_selected = -1;
    std::unique_ptr<CStyle> m_shown;
};

class CTextStyleComboBox final : public CStyleComboBox {
public:
    static constexpr const char* kClassName = "VRNSF:TEXTSTYLECOMBOBOX";

protected:
    void DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) override;
};

class CShapeStyleComboBox final : public CStyleComboBox {
public:
    static constexpr const char* kClassName = "VRNSF:SHAPESTYLECOMBOBOX";

protected:
    void DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) override;
};

class CLineStyleComboBox final : public CStyleComboBox {
public:
    static constexpr const char* kClassName = "VRNSF:LINESTYLECOMBOBOX";

protected:
    void DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) override;
};

/// Paints an entry of a text style list: the name, then "AaBbYyZz" in the style's font and colour.
void DrawTextStyleItem(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle* style);
/// Paints an entry of a shape style list: the name, then a rectangle in the style, with room for its shadow.
void DrawShapeStyleItem(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle* style);
/// Paints an entry of a line style list: the name, then a level line in the style on the window colour, scaled down
/// when its width and ends are taller than the entry.
void DrawLineStyleItem(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle* style);

/// Makes the style boxes' classes known to the bars.
void RegisterStyleBoxClasses();

}  // namespace ledgrove
