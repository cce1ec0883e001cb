// Number labels with their formats, and labels whose text comes from the sibling application's field components.
#include "filters/qor/convert/labels.h"

#include "core/data/textfields/component_field.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/styles/font_style.h"
#include "filters/qor/convert/field_components.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/handover/components.h"
#include "platform/base/com/variant.h"

namespace ledgrove::qor {
namespace {

// Goes through label items and makes labels of them according to their kind. An item of kind -1
// supplies the format of the list's own number, while the others get a text field, either one of
// ours or one that wraps a component of the sibling application. An item for which no field can be
// made leaves no label. Position, visibility, width and font are then set in the same way for both
// sorts.
constexpr int kNumberLabel = -1;
constexpr int kDataFieldLabel = 1;
constexpr int kShapeNumberField = 14;

/// The `LabelPreset` of each position code.
constexpr std::array kPresets{3, 20, 21, 22, 26, 27, 28, 0,  1,  2,  3,  4,  5,
                              6, 7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 19, 24};

std::string_view QorSeparatorText(int code) {
    constexpr std::array<std::string_view, 4> kSeparatorTexts{"-", ".", " ", ""};
    // Codes 0 to 3 have a text. For others `at` throws std::out_of_range, negative ones included,
    // as the cast makes them huge.
    return kSeparatorTexts.at(static_cast<std::size_t>(code));
}

// Segments lie around the levels: segment 0 before the first level, segment n before level n, and
// the last one after them all. Prefix "A", two levels parted by "." and suffix ")" thus give the
// segments "A", "." and ")".
CShapeNumber ReadNumberFormat(const QorDocEntry& document, int index) {
    using namespace number_format;
    CShapeNumber number;
    number.Clear();
    const std::optional<QorRecord> format = document.heap.FindIn(document.GetInfo(), doc_info::kNumberFormats, index);
    if (!format)
        return number;

    const auto appendLevel = [&](int level) {
        number.AppendLevel(format->Get(kLevelFormats[level]) ? LevelStyle::UpperCase : LevelStyle::Digits, 1);
    };
    if (format->Get(kHasPrefix))
        number.SetSegment(0, document.heap.Text(format->Get(kPrefix)));
    if (format->Get(kHasLevels)) {
        appendLevel(0);
        // Level 0 has no separator and was appended above, so a count of 0 or 1 still gives one
        // level. The bound keeps a larger count from reading past `kLevelFormats`.
        for (int level = 1; level < std::min<int>(format->Get(kLevelCount), std::ssize(kLevelFormats)); ++level) {
            number.SetSegment(level, QorSeparatorText(format->Get(kSeparators[level - 1])));
            appendLevel(level);
        }
    }
    if (format->Get(kHasSuffix)) {
        // Without levels there is only one segment, which the prefix may have taken.
        const int last = number.GetLevelCount();
        number.SetSegment(last, number.GetSegment(last) + document.heap.Text(format->Get(kSuffix)));
    }
    number.SetDisplayStyle(format->Get(kDisplayStyle));
    return number;
}

std::unique_ptr<CTextField> WrapComponent(IUnknown* component) {
    ComPtr<IFieldComponent> field = QueryAs<IFieldComponent>(component);
    return field ? std::make_unique<CComponentTextField>(std::move(field)) : nullptr;
}

std::unique_ptr<CTextField> MakeDataField(const QorDocEntry& document, int index) {
    using namespace data_field;
    const auto component = CreateSiblingComponent(kDataFieldClass).As<IQorDataField>();
    const QorArray fields = document.heap.Entries(document.GetInfo(), doc_info::kDataFields);
    // An index without an entry leaves the component as it was created, and it is still wrapped
    // below.
    if (component && fields.Has(index)) {
        const QorRecord field = fields[index];
        const auto readText = [&](HandleField text) {
            return field.Get(text) == QorHandle::Null ? UniqueBstr{} : MakeBstr(document.heap.Text(field.Get(text)));
        };
        // The strings are temporaries that live until the call has returned, so their bare
        // pointers hold during it. A null handle passes a null BSTR.
        component->SetField(readText(kFirstText).get(), readText(kSecondText).get(), field.Get(kValue),
                            field.Get(kFirstOption), field.Get(kSecondOption));
    }
    return WrapComponent(component.Get());
}

std::unique_ptr<CTextField> MakeStandardField(int id) {
    const auto component = CreateSiblingComponent(kStandardFieldClass).As<IQorStandardField>();
    if (component)
        component->SetField(id);
    return WrapComponent(component.Get());
}

/// Null for a field whose component is missing.
std::unique_ptr<CTextField> MakeField(const DocumentImport& import, int kind, int subject) {
    // This field is our own and needs no component, hence the test before `hasComponents`. The
    // kind is checked too, since the subject of a data field is an index, where 14 is just another
    // entry.
    if (kind != kDataFieldLabel && subject == kShapeNumberField)
        return CreateTextField(TextFieldKind::ShapeNumber);
    if (!import.hasComponents)
        return nullptr;
    return kind == kDataFieldLabel ? MakeDataField(import.source, subject) : MakeStandardField(subject);
}

void FormatLabel(const DocumentImport& import, CShapeLabel& label, const QorRecord& item, int numberWidth) {
    using namespace label_item;
    LabelPosition position;
    // Code 7 gives preset 0, and code 10 gives preset 3. A code past the table, or a negative one,
    // which the cast turns into a huge number, leaves the position as constructed.
    if (const auto code = static_cast<std::size_t>(item.Get(kPosition)); code < kPresets.size())
        position.SetPresetPosition(static_cast<LabelPreset>(kPresets[code]));
    label.SetPosition(position, true);
    label.SetFrozen(item.Get(kOption1));
    label.SetHidden(item.Get(kHidden));
    label.SetShowNames(item.Get(kOption2));

    if (item.Get(kWidth) != 0)
        label.SetMaxWidth(item.Get(kWidth));
    else if (numberWidth != 0 && item.Get(kSubject) == kShapeNumberField)
        label.SetMaxWidth(numberWidth);

    // Starts from the label's present style, so that what the two records do not set stays as it
    // was.
    CFontStyle style = label.GetFontStyle(&import.target);
    QorApplyFontRecord(style, import.ReadFont(item.Get(kFont)), import.ReadFormat(item.Get(kFormat)), WithOpaque::Yes);
    label.SetFontStyle(style);
}

}  // namespace

void QorImportLabelItems(const DocumentImport& import, CShapeLabelList& list, const QorArray& items, int numberWidth) {
    for (const QorRecord& item : items) {
        const int kind = item.Get(label_item::kKind);
        const int subject = item.Get(label_item::kSubject);
        if (kind == kNumberLabel) {
            // The number's format lives in the number label's field, so storing it gives a list without one its
            // label.
            list.SetNumberValue(ReadNumberFormat(import.source, subject));
            if (CShapeLabel* const label = list.GetCurrentItem())
                FormatLabel(import, *label, item, numberWidth);
        } else if (std::unique_ptr<CTextField> field = MakeField(import, kind, subject)) {
            auto label = std::make_unique<CShapeLabel>();
            label->SetField(std::move(field), false);
            FormatLabel(import, *label, item, numberWidth);
            list.Add(std::move(label));
        }
    }
}

}  // namespace ledgrove::qor
