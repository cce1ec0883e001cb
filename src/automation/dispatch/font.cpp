// The font of a drawing object's text, of a shape's note, of a chart's shape numbers and of its field values.
#include "automation/dispatch/font.h"

#include <cmath>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/object.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/editing/formatter.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// Takes into `into` the font fields that `from` sets.
void TakeFontFields(CFontStyle& into, const CFontStyle& from) {
    // Each field has its own mark for unset, such as an empty name or OnOff::Unset. A marked field
    // leaves `into` alone, while Off counts as set and overwrites On.
    if (!from.faceName.empty())
        into.faceName = from.faceName;
    if (from.size != kUnsetValue)
        into.size = from.size;
    for (OnOff FontStyleFields::*effect :
         {&FontStyleFields::bold, &FontStyleFields::italic, &FontStyleFields::underline, &FontStyleFields::strikeOut,
          &FontStyleFields::opaque}) {
        if (from.*effect != OnOff::Unset)
            into.*effect = from.*effect;
    }
    if (from.color != kUnsetColor)
        into.color = from.color;
    if (from.rotation != StyleRotation::Unset)
        into.rotation = from.rotation;
}

bool IsOn(OnOff value) {
    return value == OnOff::On;
}

}  // namespace

const DispatchTable& CAutoFont::ClassDispatchTable() {
    return dispatch_tables::IAutoFont<CAutoFont>();
}

// The copy is made unset before the null check, so a wrapper of no object keeps target None and
// answers an empty name, size 0 and false for each effect.
CAutoFont::CAutoFont(CAutoObject* object, FontTarget target) {
    m_font.MakeUnset();
    if (!object)
        return;
    m_objectWrapper = object->Share();
    m_target = target;
    Load();
}

CAutoFont::CAutoFont(CAutoChart* chart, FontTarget target) {
    m_font.MakeUnset();
    if (!chart)
        return;
    m_chartWrapper = chart->Share();
    m_target = target;
    Load();
}

CChart* CAutoFont::GetChart() const {
    if (const CAutoChart* chart = AutoChartFromDispatch(m_chartWrapper.Get()))
        return chart->GetChart();
    if (const auto* object = CDispatchTarget::FromDispatch<CAutoObject>(m_objectWrapper.Get()))
        return object->GetOwnerChart();
    return nullptr;
}

// Looked up afresh for each load and store. An object without a first text area gives null for its
// note as well, because that test comes first.
CRichText* CAutoFont::FindText() const {
    const CDiagramObject* object = AutoObjectFromDispatch(m_objectWrapper.Get());
    if (!object || !object->HasTextArea(0))
        return nullptr;
    if (m_target == FontTarget::ObjectText)
        return object->GetTextArea(0);
    const CShape* shape = m_target == FontTarget::Note ? object->AsShape() : nullptr;
    return shape ? shape->GetNote() : nullptr;
}

// Each branch merges into m_font instead of replacing it, so a field that the source leaves unset
// keeps its value from the load before. Setting the target to None is final: the None case returns
// at once from then on.
void CAutoFont::Load() {
    CChart* chart = GetChart();
    switch (m_target) {
    case FontTarget::None:
        return;
    case FontTarget::ObjectText:
    case FontTarget::Note: {
        if (!chart) {
            m_target = FontTarget::None;
            return;
        }
        // Built in layers: the chart's first font, then fixed black, not opaque and upright, then
        // what the text's own format sets. A shape without a note therefore still answers a font.
        CFontStyle loaded;
        loaded.MakeUnset();
        if (const CFontDesc* first = chart->GetFontTable().GetFontDesc(0)) {
            // What a text that is gone answers: the chart's first font, in black.
            loaded.faceName = first->face;
            loaded.size = first->size;
            loaded.bold = ToOnOff(first->style.Has(FontEffect::Bold));
            loaded.italic = ToOnOff(first->style.Has(FontEffect::Italic));
            loaded.underline = ToOnOff(first->style.Has(FontEffect::Underline));
            loaded.strikeOut = ToOnOff(first->style.Has(FontEffect::StrikeOut));
        }
        loaded.color = 0;
        loaded.opaque = OnOff::Off;
        loaded.rotation = StyleRotation::None;
        if (CRichText* text = FindText()) {
            // The format of the first character, or the text's own when it has none.
            CFontStyle read;
            read.MakeUnset();
            // An empty text has no range 0 to 1, hence the whole-text query. In a text "Ab" with
            // only the A bold, GetBold answers true, and a later set of another property hands
            // that bold on too, since Store passes the whole copy.
            CRTFormatter{*text}.GetFontStyle(read, text->IsEmpty() ? kWholeText : TextRange{0, 1});
            TakeFontFields(loaded, read);
        }
        TakeFontFields(m_font, loaded);
        return;
    }
    case FontTarget::NumberFont:
        if (!chart) {
            m_target = FontTarget::None;
            return;
        }
        TakeFontFields(m_font, chart->GetNumberFontStyle());
        m_font.opaque = OnOff::Off;
        return;
    case FontTarget::FieldFont: {
        if (!chart) {
            m_target = FontTarget::None;
            return;
        }
        CFontStyle fields;
        static_cast<FontStyleFields&>(fields) = chart->GetFieldFont(chart->GetNumberFontStyle());
        if (fields.opaque == OnOff::Unset)
            fields.opaque = OnOff::Off;
        TakeFontFields(m_font, fields);
        return;
    }
    }
}

void CAutoFont::Store() {
    CChart* chart = GetChart();
    if (m_target == FontTarget::None)
        return;
    if (!chart) {
        m_target = FontTarget::None;
        return;
    }
    CFontStyle style;
    style.MakeUnset();
    TakeFontFields(style, m_font);
    // Without this, setting the name or size would also write the rotation that Load read.
    // SetOrientation raises the flag just for its own store.
    if (!m_orientationSet)
        style.rotation = StyleRotation::Unset;
    if (m_target == FontTarget::NumberFont) {
        CFontStyle& numbers = chart->GetNumberFontStyle();
        // `numbers` refers to the chart's own style, so the old values must be copied before the
        // merge. A set that changes none of these fields compares equal and touches neither the
        // shapes nor the modified flag.
        const FontStyleFields before = numbers;
        TakeFontFields(numbers, style);
        if (static_cast<const FontStyleFields&>(numbers) != before) {
            chart->ApplyNumberFontToAllShapes();
            chart->SetModifiedFlag();
        }
        return;
    }
    if (m_target == FontTarget::FieldFont) {
        CFontStyle fields;
        // Starts from the stored field font, not from the GetFieldFont answer that Load shows, so
        // a field that the copy leaves unset keeps its stored setting.
        static_cast<FontStyleFields&>(fields) = chart->GetSettings().fieldFont;
        TakeFontFields(fields, style);
        chart->SetFieldFont(fields);
        return;
    }
    CDiagramObject* object = AutoObjectFromDispatch(m_objectWrapper.Get());
    CRichText* text = FindText();
    if (!object || !text)
        return;
    if (m_target == FontTarget::ObjectText) {
        CFontTransaction edit{*chart, IDS_UNDO_FONT, CObjectSet{*object}};
        if (!edit.Begin())
            return;
        object->SetCharFormat(style, 0);
        edit.End();
        return;
    }
    CTextAreaRef note{*object};
    if (!note.BeginChange(IDS_UNDO_FONT))
        return;
    // Recorded before the style is applied, so that undo has the old state. Reformat comes after
    // it and before the commit, because a new face or size changes the layout.
    note.RecordAreaUndo();
    CRTFormatter{*text}.ApplyFontStyle(style);
    text->Reformat();
    note.CommitChange();
}

ComPtr<IDispatch> CAutoFont::GetApplication() const {
    return GetApplicationDispatch();
}

// The order matters: loading last would wipe out the new value, and not loading would write back
// stale fields, for example a size changed since the last call. On a font of target None the copy
// still takes the value, and later reads return it.
void CAutoFont::SetEffect(OnOff FontStyleFields::*effect, bool value) {
    Load();
    m_font.*effect = ToOnOff(value);
    Store();
}

bool CAutoFont::GetBold() {
    Load();
    return IsOn(m_font.bold);
}

void CAutoFont::SetBold(bool value) {
    SetEffect(&FontStyleFields::bold, value);
}

std::int32_t CAutoFont::GetColor() {
    Load();
    return static_cast<std::int32_t>(ResolveSpecialColor(m_font.color == kUnsetColor ? 0 : m_font.color, true));
}

// A value with the bits of kUnsetColor counts as unset in Store, so the text keeps its colour.
void CAutoFont::SetColor(std::int32_t value) {
    Load();
    m_font.color = static_cast<COLORREF>(value);
    Store();
}

bool CAutoFont::GetItalic() {
    Load();
    return IsOn(m_font.italic);
}

void CAutoFont::SetItalic(bool value) {
    SetEffect(&FontStyleFields::italic, value);
}

std::string CAutoFont::GetName() {
    Load();
    return m_font.faceName;
}

// An empty name is the unset mark, so Store leaves the face as it is.
void CAutoFont::SetName(const std::string& value) {
    Load();
    m_font.faceName = value;
    Store();
}

bool CAutoFont::GetOpaque() {
    Load();
    return IsOn(m_font.opaque);
}

void CAutoFont::SetOpaque(bool value) {
    SetEffect(&FontStyleFields::opaque, value);
}

ComPtr<IDispatch> CAutoFont::GetParent() const {
    return m_objectWrapper ? m_objectWrapper : m_chartWrapper;
}

double CAutoFont::GetSize() {
    Load();
    return m_font.size == kUnsetValue ? 0.0 : static_cast<double>(SizeToPoints(m_font.size));
}

// The negated test also refuses a NaN, which compares false with every number. The upper bound
// keeps the cast to int in range: 12.9 is stored as 12 points, 10000.5 is ignored.
void CAutoFont::SetSize(double value) {
    Load();
    // A size of no points would match every font.
    if (!(value >= 1.0) || value > 10000.0)
        return;
    m_font.size = PointsToSize(static_cast<int>(std::trunc(value)));
    Store();
}

bool CAutoFont::GetStrikethrough() {
    Load();
    return IsOn(m_font.strikeOut);
}

void CAutoFont::SetStrikethrough(bool value) {
    SetEffect(&FontStyleFields::strikeOut, value);
}

bool CAutoFont::GetUnderline() {
    Load();
    return IsOn(m_font.underline);
}

void CAutoFont::SetUnderline(bool value) {
    SetEffect(&FontStyleFields::underline, value);
}

std::int32_t CAutoFont::GetOrientation() {
    Load();
    switch (m_font.rotation) {
    case StyleRotation::Quarter:
        return 1;
    case StyleRotation::Half:
        return 2;
    case StyleRotation::ThreeQuarters:
        return 3;
    default:
        return 0;
    }
}

// The flag is lowered after the store, or the next SetBold would write the rotation too. With a
// value of 2 the loaded fields are stored and the rotation is left out.
void CAutoFont::SetOrientation(std::int32_t value) {
    Load();
    if (value == 0 || value == 1) {
        m_font.rotation = value == 0 ? StyleRotation::None : StyleRotation::Quarter;
        m_orientationSet = true;
    }
    Store();
    m_orientationSet = false;
}

}  // namespace ledgrove
