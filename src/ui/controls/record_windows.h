// What a person sees of the named records of a shape: the items of a connector's context menu that label it with a
// record, and the tip at the pointer that shows the record a new connector will get while it is dragged out.
#pragma once

#include <string>

#include "core/data/links/record_choice.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDiagramObject;
class CLine;
class CShape;

/// Puts the records of the connector's shape, or of its record label's, at the top of the menu, before a separator.
/// The items stay valid until the next such menu is made.
void InsertRecordMenu(HMENU menu, CDiagramObject& object);
/// Forgets the items of the last record menu.
void FreeRecordCommands();

/// A line of text in a small window that follows the pointer over its parent.
class CTipWnd : public CWnd {
public:
    CTipWnd();
    ~CTipWnd() override;

    bool Create(HWND parent);
    /// In client pixels of the parent: the tip stands just below and to the right of the point.
    void MoveTo(Point client);
    /// Empty hides the tip.
    void SetText(std::string text);
    const std::string& GetText() const { return m_text; }

    bool OnWndMsg(Message& message) override;

private:
    void OnPaint();
    void Paint(HDC dc) const;
    HGDIOBJ TipFont(HDC dc) const;

    std::string m_text;
    /// The status bar's font; null when the system does not say it, and then the context's own is kept.
    GdiFont m_font;
    Point m_position;
};

/// The record that a connector being dragged out of a shape will get.
class CRecordTipWnd final : public CTipWnd {
public:
    explicit CRecordTipWnd(CShape& shape) : m_tip{shape} {}

    bool Create(HWND parent);
    /// The connector starts at `start` of the shape; the pointer is at `pointer` (client pixels).
    void Track(Point start, Point pointer);
    /// Space: the next record, and after the last none.
    void NextRecord();
    void ApplyToLine(CLine& line) const { m_tip.ApplyToLine(line); }

private:
    void ShowCurrentRecord() { SetText(m_tip.GetText()); }

    CRecordTip m_tip;
};

}  // namespace ledgrove
