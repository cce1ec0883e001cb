// The Page Setup sheet's headers and footers: the entries of the layout's bands, the built-in ones, and the page that
// chooses and edits them.
#include "ui/dialogs/page_setup.h"

#include <commctrl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data/textfields/page_fields.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout_undo.h"
#include "core/model/page/paper_sizes.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/number_fields.h"
#include "platform/controls/number_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/chart_ids.h"
#include "ui/dialogs/header_footer_dialog.h"
#include "ui/dialogs/header_footer_preview.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {

namespace {

// Fields are kept in entries as plain numbers for kind and format. This turns such a pair back
// into a field object tied to the layout, both for storing a text and for showing one. The kind is
// cast as it is, so its number must be that of a TextFieldKind value.
std::unique_ptr<CTextField> CreateField(const CPageLayout& layout, int kind, int format) {
    return CreatePageField(layout, static_cast<TextFieldKind>(kind), format);
}

// Two tabs split each text into left, centre and right. "$4+0\t\tPage $0+0" has a field on the
// left, nothing in the centre and "Page $0+0" on the right. OnInitDialog builds the presets in
// this order, and FillList adds them to both lists in the same order.
constexpr std::string_view kBuiltIn[] = {
    "\tPage $0+0\t",         "\tPage $0+0 of $1+0\t", "\t$3+0\t",          "\t$4+0\t",
    "\t$2+0\tPage $0+0",     "\t$3+0\tPage $0+0",     "\tPage $0+0\t$2+0", "\tPage $0+0\t$3+0",
    "$4+0\t$2+0\tPage $0+0", "$4+0\t$3+0\tPage $0+0", "$4+0\t\tPage $0+0",
};

}  // namespace

// Each code stays in the source and is recorded as a half-open range. "Page $0+0 of $1+0" yields 5
// to 9 with kind 0 and 13 to 17 with kind 1, both with format 0. The fields are appended without
// clearing, so a section must be parsed only once.
void CHeaderFooterSection::ParseFieldCodes() {
    constexpr std::string_view kCodeCharacters = "$0123456789+";
    std::size_t at = source.find('$');
    while (at != std::string::npos) {
        std::size_t end = at + 1;
        while (end < source.size() && kCodeCharacters.find(source[end]) != std::string_view::npos)
            ++end;
        int kind = 0;
        int format = 0;
        // Numbers that are not read keep their 0: "$3" gives kind 3 and format 0.
        std::sscanf(source.substr(at, end - at).c_str(), "$%d+%d", &kind, &format);
        fields.push_back({static_cast<int>(at), static_cast<int>(end), kind, format});
        at = source.find('$', end);
    }
}

// Without a tab the whole text goes to the right section; with one tab it is left and right, and
// the centre stays empty. With two, "\t$2+0\tPage $0+0" gives an empty left, "$2+0" in the centre
// and "Page $0+0" on the right. Further tabs stay in the right text.
CHeaderFooterEntry CHeaderFooterEntry::FromBuiltIn(std::string_view text) {
    CHeaderFooterEntry entry;
    const std::size_t first = text.find('\t');
    if (first == std::string_view::npos) {
        entry.sections[2].source = text;
    } else {
        entry.sections[0].source = text.substr(0, first);
        const std::string_view rest = text.substr(first + 1);
        const std::size_t second = rest.find('\t');
        if (second == std::string_view::npos) {
            entry.sections[2].source = rest;
        } else {
            entry.sections[1].source = rest.substr(0, second);
            entry.sections[2].source = rest.substr(second + 1);
        }
    }
    // Parsing waits until the text is split, because field ranges count from the start of their
    // own section and not of the whole line.
    for (CHeaderFooterSection& section : entry.sections)
        section.ParseFieldCodes();
    return entry;
}

// Takes the ranges from the layout's own field references instead of parsing codes, so a "$" that
// is plain text in the layout does not become a field here. The sections follow the order of
// kBandParts, as they do in StoreInto, so an entry read from a band goes back to the same places.
CHeaderFooterEntry CHeaderFooterEntry::FromLayout(const CPageLayout& layout, PageBand band) {
    CHeaderFooterEntry entry;
    for (std::size_t part = 0; part < kBandParts.size(); ++part) {
        const CRichText& text = layout.GetHeaderFooter().GetText(band, kBandParts[part]);
        CHeaderFooterSection& section = entry.sections[part];
        section.source = text.IsEmpty() ? std::string{} : text.GetText();
        for (const CTextFieldRef& ref : text.GetFields()) {
            // The kind is known for every field, but the parameter only for a CTextField; others
            // get format 0.
            const auto* const field = dynamic_cast<const CTextField*>(ref.field.get());
            section.fields.push_back({ref.range.first, ref.range.end, static_cast<int>(ref.field->GetKind()),
                                      field ? field->GetParameter() : 0});
        }
    }
    return entry;
}

// Replaces all three texts of the band, so an entry with empty sections clears it. The fields are
// created anew for this layout and the entry stays unchanged, which lets one preset serve both
// bands and be chosen repeatedly.
void CHeaderFooterEntry::StoreInto(CPageLayout& layout, PageBand band) const {
    for (std::size_t part = 0; part < kBandParts.size(); ++part) {
        CRichText& text = layout.GetHeaderFooter().GetText(band, kBandParts[part]);
        const CHeaderFooterSection& section = sections[part];
        // The old fields go before the text they refer to is replaced. The new ones are added only
        // after SetText, since their ranges count into the section's source, and UpdateFields runs
        // once all of them are in place.
        text.GetFields().RemoveAll();
        text.SetText(section.source);
        text.ClearSelection();
        for (const CHeaderFooterSection::Field& field : section.fields)
            text.GetFields().Add({{field.first, field.end}, CreateField(layout, field.kind, field.format)});
        text.UpdateFields();
    }
}

// Copies the source between the fields and puts each field's present text in place of its range.
// For "Page $0+0 of $1+0" it copies "Page ", adds the first field, continues at 9 with " of ", and
// adds the second. The fields must be in ascending order.
std::string CHeaderFooterEntry::GetCombinedText(const CPageLayout& layout, const std::string& separator) const {
    std::array<std::string, 3> shown;
    for (std::size_t part = 0; part < shown.size(); ++part) {
        const CHeaderFooterSection& section = sections[part];
        std::size_t position = 0;
        for (const CHeaderFooterSection::Field& field : section.fields) {
            const auto first = static_cast<std::size_t>(std::max(field.first, 0));
            if (first >= position)
                shown[part] += section.source.substr(position, first - position);
            const auto created = CreateField(layout, field.kind, field.format);
            shown[part] += layout.GetChart() ? created->GetChartText(layout.GetChart(), {}) : created->GetText(nullptr);
            // The position never moves back, so source text already covered by a field is not
            // copied again when ranges overlap.
            position = std::max(position, static_cast<std::size_t>(std::max(field.end, 0)));
        }
        if (position < section.source.size())
            shown[part] += section.source.substr(position);
    }
    std::string combined;
    // Each side that is not empty brings its own separator, even next to an empty centre: with ";"
    // the texts "A", "" and "C" give "A;;C", and "A" alone gives "A;". Only when all three are
    // empty is the result empty, which AddCurrent relies on.
    if (!shown[0].empty())
        combined += shown[0] + separator;
    combined += shown[1];
    if (!shown[2].empty())
        combined += separator + shown[2];
    return combined;
}

std::span<const std::string_view> GetBuiltInHeaderFooters() {
    return kBuiltIn;
}

CHeaderFooterPage::CHeaderFooterPage(CGrovPageSetupDialog& sheet)
    : CPropertyPageGrovEx(IDD_PAGE_HEADER_FOOTER),
      m_sheet{sheet},
      m_bands{Band{IDC_HEADER_LIST, PageBand::Header, nullptr, IDC_HEADER_PREVIEW, nullptr, IDC_EDIT_HEADER},
              Band{IDC_FOOTER_LIST, PageBand::Footer, nullptr, IDC_FOOTER_PREVIEW, nullptr, IDC_EDIT_FOOTER}} {
    // If the call fails, the separator stays empty and the parts are joined directly.
    std::array<char, 8> separator{};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, separator.data(), static_cast<int>(separator.size())) > 0)
        m_separator = separator.data();
}

// Defined here because the header only declares CHeaderFooterPreview, and the unique_ptr needs the
// complete type to delete it.
CHeaderFooterPage::~CHeaderFooterPage() = default;

CHeaderFooterPreview* CHeaderFooterPage::GetPreview(PageBand band) const {
    for (const Band& shown : m_bands) {
        if (shown.band == band)
            return shown.previewWindow.get();
    }
    return nullptr;
}

bool CHeaderFooterPage::OnInitDialog() {
    const bool result = CPropertyPageGrovEx::OnInitDialog();
    for (Band& band : m_bands) {
        band.choices.SubclassDlgItem(static_cast<UINT>(band.list), *this);
        band.previewWindow = std::make_unique<CHeaderFooterPreview>(band.band, m_sheet.GetWorkingLayout());
        // A preview that cannot attach is dropped, so users of previewWindow must expect null even
        // after the page is shown.
        if (!band.previewWindow->Attach(static_cast<UINT>(band.preview), *this))
            band.previewWindow.reset();
    }
    // All presets must be in the vector before the lists are filled: the items hold pointers to
    // its elements, and a later push_back could move them.
    m_presets.clear();
    for (const std::string_view text : kBuiltIn)
        m_presets.push_back(CHeaderFooterEntry::FromBuiltIn(text));
    // The first item is selected beforehand, so a band without texts shows that there is none;
    // AddCurrent then moves the selection for a band that has some. Selecting by code sends no
    // CBN_SELCHANGE, so opening the page does not alter the layout.
    for (Band& band : m_bands) {
        FillList(band);
        band.choices.SetCurSel(0);
    }
    for (Band& band : m_bands)
        AddCurrent(band);
    return result;
}

void CHeaderFooterPage::FillList(Band& band) {
    CComboBox& list = band.choices;
    list.ResetContent();
    list.SetItemData(list.AddString(LoadResString(IDS_NO_HEADER_FOOTER)), 0);
    for (CHeaderFooterEntry& preset : m_presets) {
        const std::string text = preset.GetCombinedText(m_sheet.GetWorkingLayout(), m_separator);
        list.SetItemData(list.AddString(text), reinterpret_cast<LPARAM>(&preset));
    }
}

// Assigning band.current frees the former entry, so an item still pointing to it must be deleted
// first, as OnEdit does. For empty texts the entry is kept but gets no item.
void CHeaderFooterPage::AddCurrent(Band& band) {
    band.current =
        std::make_unique<CHeaderFooterEntry>(CHeaderFooterEntry::FromLayout(m_sheet.GetWorkingLayout(), band.band));
    const std::string text = band.current->GetCombinedText(m_sheet.GetWorkingLayout(), m_separator);
    if (text.empty())
        return;
    const int item = band.choices.AddString(text);
    band.choices.SetItemData(item, reinterpret_cast<LPARAM>(band.current.get()));
    band.choices.SetCurSel(item);
}

void CHeaderFooterPage::OnChoice(const Band& band) {
    const int item = band.choices.GetCurSel();
    if (item < 0)
        return;
    CPageLayout& layout = m_sheet.GetWorkingLayout();
    const auto* const entry = reinterpret_cast<const CHeaderFooterEntry*>(band.choices.GetItemData(item));
    // The band's own entry still holds the texts from opening or the last edit, so choosing it
    // again after a preset brings them back.
    if (item == 0 || !entry)
        CHeaderFooterEntry{}.StoreInto(layout, band.band);
    else
        entry->StoreInto(layout, band.band);
    RepaintPreviews();
}

void CHeaderFooterPage::RepaintPreviews() {
    // Both bands: the body between them may have grown or shrunk.
    for (const Band& shown : m_bands) {
        if (shown.previewWindow)
            shown.previewWindow->Invalidate(false);
    }
}

void CHeaderFooterPage::OnEdit(Band& band) {
    if (!EditHeaderFooter(this, m_sheet.GetWorkingLayout(), band.band))
        return;
    CComboBox& list = band.choices;
    if (band.current) {
        const int last = list.GetCount() - 1;
        // Compared by pointer, because a band without texts has no item of its own and the last
        // one is then a preset. With 11 presets the own item is 12; without it, item 11 does not
        // match and stays.
        if (last > 0 && list.GetItemData(last) == reinterpret_cast<LPARAM>(band.current.get()))
            list.DeleteString(last);
        band.current.reset();
    }
    AddCurrent(band);
    // Emptied texts leave no entry of their own: the list shows that there is none.
    if (list.GetCurSel() < 0)
        list.SetCurSel(0);
    RepaintPreviews();
    UpdateWindow();
}

bool CHeaderFooterPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        for (Band& band : m_bands) {
            if (band.editButton == LOWORD(wParam)) {
                OnEdit(band);
                return true;
            }
        }
    }
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        for (const Band& band : m_bands) {
            if (band.list == LOWORD(wParam)) {
                OnChoice(band);
                return true;
            }
        }
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

}  // namespace ledgrove
