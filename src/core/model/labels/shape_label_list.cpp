// Keeping a list of labels, and the two labels with a role of their own: the number's and the data values'.
#include "core/model/labels/shape_label_list.h"

#include <algorithm>

#include "core/model/labels/label_undo.h"
#include "core/model/numbering/numbering_scheme.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/records/memory_archive.h"
#include "core/text/fonts/font_table.h"

namespace ledgrove {
namespace {

using enum LabelPreset;

// The first match wins, so among several matching labels the one with the lowest index is found.
template <class Predicate>
std::optional<int> FindLabel(const CShapeLabelList& list, Predicate matches) {
    for (int index = 0; index < list.GetCount(); ++index) {
        if (matches(list.GetAt(index)))
            return index;
    }
    return std::nullopt;
}

std::unique_ptr<CShapeLabel> MakeLabel(TextFieldKind kind, LabelPreset preset) {
    auto label = std::make_unique<CShapeLabel>();
    label->SetField(CreateTextField(kind), false);
    label->SetPosition(LabelPosition::FromPreset(preset), true);
    return label;
}

// The cast is unchecked: the label has to hold a ShapeNumber field, as those from GetCurrentItem
// and GetOrCreate do.
NumberingScheme& SchemeOf(const CShapeLabel& numberLabel) {
    return static_cast<NumberingScheme&>(*numberLabel.GetField());
}

}  // namespace

// The low four bits of the code choose the placement and two higher bits are flags. Code 0x23
// gives entry 3, AboveLeft, with names shown because 0x10 is clear, and underlined because 0x20 is
// set. Placements 7 to 15 are past the table and leave the format's initial preset.
StoredLabelFormat MakeLabelFontStyle(std::uint16_t code, int size, int fontIndex, const CFontTable& fonts) {
    constexpr std::uint16_t kPlacementMask = 0x0F;
    constexpr std::uint16_t kNamesHidden = 0x10;
    constexpr std::uint16_t kUnderlined = 0x20;
    constexpr std::array kPlacements{BelowLeft, LeftTop, RightTop, AboveLeft, BelowLeft, InsideTopLeft, InsideCentre};

    StoredLabelFormat format;
    if (const std::size_t placement = code & kPlacementMask; placement < kPlacements.size())
        format.preset = kPlacements[placement];
    format.showNames = (code & kNamesHidden) == 0;
    if (const CFontDesc* font = fonts.GetFontDesc(static_cast<FontNumber>(fontIndex)))
        format.style.SetFromTextFormat(*font);
    format.style.size = size;
    format.style.underline = ToOnOff((code & kUnderlined) != 0);
    return format;
}

// Tries eight places clockwise from the top centre and returns the first that no list has taken.
// When all are taken the answer is AboveCentre, although a label is already there.
LabelPosition ChooseFreePreset(std::span<const CShapeLabelList* const> lists, const CShapeLabel* placed) {
    for (const LabelPreset preset :
         {AboveCentre, RightTop, RightMiddle, RightBottom, BelowCentre, LeftBottom, LeftMiddle, LeftTop}) {
        const LabelPosition position = LabelPosition::FromPreset(preset);
        const auto hasTakenIt = [&](const CShapeLabelList* list) {
            // A list that already holds a label with the same field as the placed one does not
            // block a place. Positions are compared whole, offset and rotation included, so a
            // label dragged away from its preset leaves that place free.
            return list->FindPosition(position) && !(placed && list->FindSame(*placed));
        };
        if (std::ranges::none_of(lists, hasTakenIt))
            return position;
    }
    return LabelPosition::FromPreset(AboveCentre);
}

CShapeLabelList::CShapeLabelList(const CShapeLabelList& other) : m_host{nullptr} {
    CopyFrom(other);
}

CShapeLabelList::~CShapeLabelList() = default;

void CShapeLabelList::SetHost(CDiagramObject* host) {
    m_host = host;
    FreeTexts();
}

// An index beyond the ends is clamped: 5 in a list of two labels appends at 2. The vector holds
// pointers, so the returned reference stays valid when the vector grows.
CShapeLabel& CShapeLabelList::InsertAt(int index, std::unique_ptr<CShapeLabel> label) {
    CShapeLabel& inserted = **m_labels.insert(m_labels.begin() + std::clamp(index, 0, GetCount()), std::move(label));
    inserted.m_owner = this;
    inserted.FreeText();
    return inserted;
}

std::unique_ptr<CShapeLabel> CShapeLabelList::Detach(int index) {
    if (index < 0 || index >= GetCount())
        return nullptr;
    std::unique_ptr<CShapeLabel> label = std::move(m_labels[index]);
    m_labels.erase(m_labels.begin() + index);
    // The text is freed while the owner is still set, so that GetHost can still answer during the
    // call.
    label->FreeText();
    label->m_owner = nullptr;
    return label;
}

void CShapeLabelList::RemoveAll() {
    FreeTexts();
    m_labels.clear();
}

void CShapeLabelList::CopyFrom(const CShapeLabelList& other) {
    // Without this, RemoveAll would empty the source before it was copied.
    if (&other == this)
        return;
    RemoveAll();
    for (const CShapeLabel& label : other.GetLabels())
        Add(std::make_unique<CShapeLabel>(label));
}

bool CShapeLabelList::AddCopyIfMissing(const CShapeLabel& label) {
    if (FindSame(label))
        return false;
    Add(std::make_unique<CShapeLabel>(label));
    return true;
}

bool CShapeLabelList::MergeFrom(const CShapeLabelList& other) {
    bool added = false;
    // The call stands before the "or", so that the remaining labels are still tried after one was
    // added.
    for (const CShapeLabel& label : other.GetLabels())
        added = AddCopyIfMissing(label) || added;
    return added;
}

// Works label by label and records each step before making it. Labels match by field alone, so a
// data label in both lists stays where it is and takes the other's settings only if they differ.
// Kept labels keep their order, and new ones go to the end.
void CShapeLabelList::ApplyFrom(const CShapeLabelList& other) {
    // Runs from the end, so that a removal does not shift the indices still to be visited.
    for (int index = GetCount() - 1; index >= 0; --index) {
        if (!other.FindSame(GetAt(index))) {
            RecordLabelRemoval(GetAt(index));
            RemoveAt(index);
        }
    }
    for (const CShapeLabel& wanted : other.GetLabels()) {
        const auto index = FindSame(wanted);
        if (!index) {
            RecordLabelAddition(*this);
            Add(std::make_unique<CShapeLabel>(wanted));
        } else if (CShapeLabel& label = GetAt(*index); !label.IsSame(wanted, true)) {
            RecordLabelChange(label);
            label.Assign(wanted);
        }
    }
}

// Compares addresses, not contents. RecordLabelChange uses the result unchecked, which holds
// because it asks the label's own owner.
std::optional<int> CShapeLabelList::IndexOf(const CShapeLabel& label) const {
    return FindLabel(*this, [&](const CShapeLabel& held) { return &held == &label; });
}

std::optional<int> CShapeLabelList::FindSame(const CShapeLabel& label) const {
    return FindLabel(*this, [&](const CShapeLabel& held) { return held.IsSame(label, false); });
}

std::optional<int> CShapeLabelList::FindPosition(const LabelPosition& position) const {
    return FindLabel(*this, [&](const CShapeLabel& held) { return held.GetLabelPosition() == position; });
}

CShapeLabel* CShapeLabelList::FindByFieldKind(TextFieldKind kind) const {
    const auto index = FindLabel(*this, [&](const CShapeLabel& held) { return held.Shows(kind); });
    return index ? &GetAt(*index) : nullptr;
}

void CShapeLabelList::Draw(CDrawInfo& drawInfo) const {
    for (const CShapeLabel& label : GetLabels()) {
        if (m_host && !label.IsHidden())
            label.Draw(drawInfo);
    }
}

Rect CShapeLabelList::UnionBounds(Rect bounds) const {
    for (const CShapeLabel& label : GetLabels()) {
        if (m_host && !label.IsHidden())
            bounds = bounds.Union(label.GetBounds());
    }
    return bounds;
}

std::optional<int> CShapeLabelList::HitTest(Point point) const {
    return FindLabel(*this, [&](const CShapeLabel& label) {
        // GetText is null for a label without a host on a chart, so testing it first keeps
        // GetPosition, which needs a host, from being reached without one.
        return !label.IsHidden() && label.GetText() && label.GetPosition().HitTest(point);
    });
}

bool CShapeLabelList::UpdateFields(std::optional<TextFieldKind> kind) {
    bool changed = false;
    for (CShapeLabel& label : GetLabels()) {
        if (!label.IsFrozen() && (!kind || label.Shows(*kind)))
            changed = label.Refresh() || changed;
    }
    return changed;
}

void CShapeLabelList::FreeTexts() {
    for (CShapeLabel& label : GetLabels())
        label.FreeText();
}

// Searches from the end, so the last number label counts if there are several, whether hidden or
// not.
CShapeLabel* CShapeLabelList::GetCurrentItem() const {
    for (CShapeLabel& label : GetLabels() | std::views::reverse) {
        if (label.Shows(TextFieldKind::ShapeNumber))
            return &label;
    }
    return nullptr;
}

CShapeLabel& CShapeLabelList::GetOrCreate() {
    CShapeLabel* label = GetCurrentItem();
    return label ? *label : Add(MakeLabel(TextFieldKind::ShapeNumber, InsideTopCentre));
}

bool CShapeLabelList::IsNumberShown() const {
    const CShapeLabel* label = GetCurrentItem();
    return label && !label->IsHidden();
}

void CShapeLabelList::ShowNumber(RecordUndo recordUndo) {
    if (IsNumberShown())
        return;
    // The record has to match what GetOrCreate does below: reuse the hidden label, or append one
    // at the index that RecordLabelAddition takes from the present count.
    if (recordUndo == RecordUndo::Yes) {
        if (const CShapeLabel* hidden = GetCurrentItem())
            RecordLabelChange(*hidden);
        else
            RecordLabelAddition(*this);
    }
    GetOrCreate().SetHidden(false);
}

void CShapeLabelList::HideNumber(bool remove, RecordUndo recordUndo) {
    CShapeLabel* label = GetCurrentItem();
    if (!label)
        return;
    // A shown label is only hidden, unless removal is asked for; one that is already hidden is
    // taken out of the list even without it.
    if (remove || label->IsHidden()) {
        if (recordUndo == RecordUndo::Yes)
            RecordLabelRemoval(*label);
        RemoveAt(*IndexOf(*label));
    } else {
        if (recordUndo == RecordUndo::Yes)
            RecordLabelChange(*label);
        label->SetHidden(true);
    }
}

CShapeNumber CShapeLabelList::GetNumberFormat() const {
    const CShapeLabel* label = GetCurrentItem();
    return label ? SchemeOf(*label).GetNumberFormat() : CShapeNumber{};
}

void CShapeLabelList::SetNumberValue(const CShapeNumber& format) {
    CShapeLabel& label = GetOrCreate();
    SchemeOf(label).SetNumberFormat(format);
    // The format was changed through the field, past the label's own setters, so the built text
    // has to be freed here.
    label.FreeText();
}

NumberCounters CShapeLabelList::SetNumber(std::string_view text, bool show) {
    StoredShapeNumber number = ParseStoredShapeNumber(text);
    // An initial format needs no label to hold it. For another format a label may be added here,
    // and it starts visible, so without show HideNumber only hides it and the format is kept.
    if (!number.format.IsInitial(1))
        SetNumberValue(number.format);
    if (show)
        ShowNumber(RecordUndo::No);
    else
        HideNumber(false, RecordUndo::No);
    return std::move(number.counters);
}

void CShapeLabelList::SetDataLabel(LabelPreset preset, bool showNames, const CFontStyle* style) {
    CShapeLabel* found = FindByFieldKind(TextFieldKind::DataValues);
    CShapeLabel& label = found ? *found : Add(MakeLabel(TextFieldKind::DataValues, preset));
    // A label that already exists is moved as well, and its whole position is replaced, so an
    // offset from dragging is lost.
    label.SetPosition(LabelPosition::FromPreset(preset), true);
    label.SetShowNames(showNames);
    // The style comes last: its alignment and direction hold over the preset's.
    if (style)
        label.SetFontStyle(*style);
}

void CShapeLabelList::ApplyNumberFormat(const StoredLabelFormat& format) {
    SetDataLabel(format.preset, format.showNames, format.style.IsUnset() ? nullptr : &format.style);
}

void CShapeLabelList::Write(CMemoryArchive& ar) const {
    ar.Write<std::int32_t>(GetCount());
    for (const CShapeLabel& label : GetLabels())
        label.Write(ar);
}

void CShapeLabelList::Read(CMemoryArchive& ar) {
    RemoveAll();
    // The label joins the list before it is filled, so that it has its owner while it reads.
    for (std::size_t count = ar.ReadCheckedCount(CArchiveEx::kRecordHeaderSize); count > 0; --count)
        Add(std::make_unique<CShapeLabel>()).Read(ar);
}

}  // namespace ledgrove
