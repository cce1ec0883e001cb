// The master items of older files: kept aside while the file is read, then given their fields and placed.
#include "core/data/textfields/field_date_time.h"
#include "core/data/textfields/field_insertion.h"
#include "core/data/textfields/text_field.h"
#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove {
namespace {

// Stands for the number in the text of a page number item.
constexpr CharCode kPageNumberMark = '#';

void ReplaceByField(CDiagramObject& object, TextRange range, TextFieldKind kind, std::int32_t format = 0) {
    CRichText* text = object.GetTextArea(0);
    if (!text)
        return;
    // Also cuts kWholeText down to the characters that exist. The deletion comes before the caret
    // is set, so that the field lands where the old text began.
    range = range.ClampedTo(text->GetCharCount());
    text->DeleteChars(range);
    text->MoveCaret(range.first);
    CreateAndInsertField(object, 0, kind, format, 0, false);
}

// Only the first mark is replaced, and the text around it stays: in "Page #" the range is 5 to 6.
// A text without a mark gets no field.
void InsertPageNumber(CDiagramObject& object) {
    const CRichText* text = object.GetTextArea(0);
    for (int position = 0; text && position < text->GetCharCount(); ++position) {
        if (text->GetCharAt(position) == kPageNumberMark) {
            ReplaceByField(object, {position, position + 1}, TextFieldKind::PageNumber);
            return;
        }
    }
}

void InsertField(CDiagramObject& object, DefaultObjectKind kind, const DefaultObjectOptions& options) {
    switch (kind) {
    case DefaultObjectKind::ChartName:
        return ReplaceByField(object, kWholeText, TextFieldKind::FileName);
    case DefaultObjectKind::PageNumber:
        return InsertPageNumber(object);
    case DefaultObjectKind::Date:
        // Date and time use the same kind of field and differ only in the format.
        return ReplaceByField(object, kWholeText, TextFieldKind::SaveDate,
                              options.shortDate ? kShortDateFormat : kLongDateFormat);
    case DefaultObjectKind::Time:
        return ReplaceByField(object, kWholeText, TextFieldKind::SaveDate, kTimeFormat);
    default:
        return;
    }
}

// The type is tested before the cast. A bitmap symbol without an image counts as no bitmap.
bool HoldsBitmap(const CSymbol* symbol) {
    return symbol && symbol->GetType() == SymbolType::Bitmap && static_cast<const CSymBitmap*>(symbol)->GetImage();
}

bool HasContent(const CDiagramObject& object, DefaultObjectKind kind) {
    switch (kind) {
    case DefaultObjectKind::FirstText:
    case DefaultObjectKind::SecondText:
        return !object.GetText().empty();
    case DefaultObjectKind::Logo:
        return HoldsBitmap(object.GetSymbol());
    // The other kinds get their content from a field, so they count as filled even when their text
    // is empty.
    default:
        return true;
    }
}

}  // namespace

void CMemoryArchive::RegisterDefaultObject(CDiagramObject& object, DefaultObjectKind kind) {
    // A negative kind turns into a very large number here, so the one comparison below refuses
    // values on both sides of the range.
    const auto slot = static_cast<std::size_t>(kind);
    if (slot >= kDefaultObjectKindCount)
        return;
    m_defaultObjects.AddUnique(object);
    // An object displaced from its slot stays in the set but no longer has a kind, and
    // PlaceDefaultObjects passes over it.
    m_defaultObjectSlots[slot] = &object;
}

std::optional<DefaultObjectKind> CMemoryArchive::GetDefaultObjectKind(const CDiagramObject& object) const {
    const auto slot = std::ranges::find(m_defaultObjectSlots, &object);
    if (slot == m_defaultObjectSlots.end())
        return std::nullopt;
    // The slot's position is the kind, so the third slot gives Date.
    return static_cast<DefaultObjectKind>(slot - m_defaultObjectSlots.begin());
}

void CMemoryArchive::PlaceDefaultObjects(CChart& chart, const std::array<bool, kDefaultObjectKindCount>& wanted) {
    for (CDiagramObject& object : m_defaultObjects) {
        const std::optional<DefaultObjectKind> kind = GetDefaultObjectKind(object);
        // An object that already lies in a layer is left where it is, so a second call does not
        // insert it again.
        if (!kind || !wanted[static_cast<std::size_t>(*kind)] || !HasContent(object, *kind) || object.GetOwnerList())
            continue;
        chart.AssignObjectId(object);
        chart.InsertObject(object, m_defaultObjectOptions.onMasterLayer ? kMasterLayer : 0, true);
        // Master items belong behind the other objects. As each is sent to the back in turn, a
        // later one ends up below an earlier one.
        if (CObjectList* layer = object.GetOwnerList())
            layer->SendToBack(object);
        InsertField(object, *kind, m_defaultObjectOptions);
        // Comes last, because the field changes the text that the size depends on.
        FitObjectToText(object, FitMode::WidthAndHeight, false);
    }
}

}  // namespace ledgrove
