// The text areas collection and one text area.
#include "automation/objectmodel/om_text_area.h"

#include <algorithm>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_text_range.h"
#include "automation/objectmodel/om_variants.h"
#include "core/model/objects/diagram_object.h"
#include "core/text/areas/text_area.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "resources/define_shape_ids.h"
#include "resources/object_model_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// Gives automation clients the areas that follow an owner's main text area, as a collection and as
// wrappers that hold an index instead of an area. Methods that touch the areas build a
// CTextAreaRef from the stored address, look the area up and then read or change it. Layout
// changes keep one order: BeginAreaLayoutChange opens the change and gives an object its own
// areas, an undo record is written, the list or area is altered, and CommitChange closes the step.
// Text changes go through the BeginChange and EndChange of the link base instead.
constexpr PlainTextOptions kAreaWithSpaces =
    PlainTextOptions{PlainTextOption::ParagraphsAsSpaces} | PlainTextOption::KeepTabs;
constexpr PlainTextOptions kAreaWithLineBreaks =
    PlainTextOptions{PlainTextOption::ParagraphsAsLineBreaks} | PlainTextOption::KeepTabs;

// The main area holds index 0 and is not counted. A list of three areas gives 2, and the added
// ones have the indexes 1 and 2. An owner without a list gives 0, so the range checks in GetItem
// and DoRemove refuse any index.
int AddedAreaCount(const CTextAreaRef& ref) {
    const CTextAreas* areas = ref.GetTextAreas();
    return areas ? areas->GetCount() - 1 : 0;
}

/// Opens a layout change of the owner's areas; for an object that shares its class's areas, it takes its own copy
/// first, so that the change stays with the object. False when nothing may be changed.
bool BeginAreaLayoutChange(CTextAreaRef& ref) {
    // An object off its chart is held by the history, which alone may change it.
    if (const CDiagramObject* object = ref.GetObject(); object && !object->GetChart())
        return false;
    // The switch to the object's own areas comes after this test, so a change that cannot be
    // opened leaves the object sharing its class's areas.
    if (!ref.BeginChange(IDS_UNDO_TEXT_AREAS))
        return false;
    if (ref.GetObject())
        ref.SetUseDefinitionAreas(false);
    // Asked for after the switch, which can change the list that the ref leads to. A true result
    // lets callers use GetTextAreas() without a null test of their own.
    return ref.GetTextAreas() != nullptr;
}

}  // namespace

// COmTextAreas

std::int32_t COmTextAreas::GetCount() const {
    return AddedAreaCount(MakeRef());
}

ComPtr<IOmTextArea> COmTextAreas::GetItem(const VARIANT& index) const {
    // Starts at 0, which lies outside the valid numbers, so a variant that leaves it unset meets
    // the same refusal as an index that is too large.
    std::int32_t number = 0;
    VariantToLong(index, number);
    const CTextAreaRef ref = MakeRef();
    if (number < 1 || number > AddedAreaCount(ref))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmTextArea> area;
    ThrowIfFailed(GetOmTextArea(ref, number, kOmModelVersion, area.Put()));
    return area;
}

ComPtr<IUnknown> COmTextAreas::GetNewEnum() const {
    const CTextAreaRef ref = MakeRef();
    // Starting at 1 leaves out the main area. The callback borrows the local ref, so it must not
    // be called after this method has returned.
    return MakeObjectEnumerator(1, AddedAreaCount(ref), [&](int index) {
        ComPtr<IOmTextArea> area;
        ThrowIfFailed(GetOmTextArea(ref, index, kOmModelVersion, area.Put()));
        return area;
    });
}

ComPtr<IOmApplication> COmTextAreas::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmTextAreas::GetParent() const {
    return GetOwnerWrapper();
}

ComPtr<IOmTextArea> COmTextAreas::Add(std::int32_t side, std::int16_t size) {
    // The side is checked first, so that a refused one records nothing.
    if (side < static_cast<std::int32_t>(TextAreaSide::Left) || side > static_cast<std::int32_t>(TextAreaSide::Bottom))
        ThrowOmError(IDE_OM_NO_SUCH_TEXT_AREA);
    CTextAreaRef ref = MakeRef();
    if (!BeginAreaLayoutChange(ref))
        ThrowOmError(IDE_OM_NO_SUCH_TEXT_AREA);
    // The undo record is written before the list grows, as in DoRemove and ChangeLayout, where the
    // record also precedes the edit.
    ref.RecordAreaAdded();
    const CTextArea* added = ref.GetTextAreas()->AddArea(static_cast<TextAreaSide>(side), size);
    // The new area is taken to be the last in the list: with the main area and two added ones
    // before the call, the count is now 4 and the index 3. If AddArea gave null, this index names
    // an older area, and the test of `added` below keeps it from being returned.
    const int index = ref.GetTextAreas()->GetCount() - 1;
    if (CDiagramObject* object = ref.GetObject())
        object->InitDefaultText(0);
    // Committed before the result is tested, so the opened change is also closed when no area was
    // made.
    ref.CommitChange();
    if (!added)
        ThrowOmError(IDE_OM_NO_SUCH_TEXT_AREA);
    ComPtr<IOmTextArea> area;
    ThrowIfFailed(GetOmTextArea(ref, index, kOmModelVersion, area.Put()));
    return area;
}

void COmTextAreas::DoRemove(std::int16_t index) {
    CTextAreaRef ref = MakeRef();
    // Index 0 is refused here, which keeps the main area from being removed through the
    // collection.
    if (index < 1 || index > AddedAreaCount(ref))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    if (!BeginAreaLayoutChange(ref))
        return;
    // Must come before RemoveAt: the index still names the area that goes, while afterwards it
    // would name the one that moved down.
    ref.RecordAreaRemoved(index);
    ref.GetTextAreas()->RemoveAt(index);
    ref.CommitChange();
}

HRESULT GetOmTextAreas(const CTextAreaRef& owner, int version, IOmTextAreas** result) {
    return GetCachedOmText<COmTextAreas>(owner, version, result);
}

// COmTextArea

const CTextArea& COmTextArea::FindArea(const CTextAreaRef& ref) const {
    // The result refers into the ref's list and is good only while that list stays as it is.
    // ChangeLayout therefore drops it and looks the area up again once the change is open.
    const CTextAreas* areas = ref.GetTextAreas();
    const CTextArea* area = areas ? areas->GetAt(GetAddress().area) : nullptr;
    if (!area)
        ThrowOmError(IDE_OM_TEXT_AREA_GONE);
    return *area;
}

template <class Change>
void COmTextArea::ChangeLayout(Change&& change) {
    CTextAreaRef ref = MakeRef();
    // Called for its exception alone, so that an area that is gone is reported before an undo step
    // is opened.
    FindArea(ref);
    if (!BeginAreaLayoutChange(ref))
        return;
    const int index = GetAddress().area;
    // The object's own copy of its class's areas may lack the index that the class had.
    if (CTextArea* area = ref.GetTextAreas()->GetAt(index)) {
        // Has to run before `change`, while the area still holds the values that an undo brings
        // back.
        ref.RecordLayoutUndo(index);
        change(*area);
    }
    ref.CommitChange();
}

ComPtr<IOmApplication> COmTextArea::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmTextArea::GetParent() const {
    return GetOwnerWrapper();
}

std::int16_t COmTextArea::GetSize() const {
    const CTextAreaRef ref = MakeRef();
    return static_cast<std::int16_t>(FindArea(ref).GetSize());
}

void COmTextArea::SetSize(std::int16_t size) {
    // The lookup comes first, so a missing area is reported as gone even when the size is negative
    // too. A size of 0 passes the test.
    FindArea(MakeRef());
    if (size < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    ChangeLayout([&](CTextArea& area) { area.SetNeededSize(size); });
}

std::int32_t COmTextArea::GetPosition() const {
    const CTextAreaRef ref = MakeRef();
    // The side's enumerator is the number that clients see, and Add casts the same numbers back:
    // an area added with side 2 reports 2.
    return static_cast<std::int32_t>(FindArea(ref).GetSide());
}

ComPtr<IOmTextFrame> COmTextArea::GetTextFrame() const {
    const CTextAreaRef ref = MakeRef();
    FindArea(ref);
    ComPtr<IOmTextFrame> frame;
    ThrowIfFailed(GetOmTextFrame(ref, GetAddress().area, false, kOmModelVersion, frame.Put()));
    return frame;
}

std::int16_t COmTextArea::GetMargin() const {
    const CTextAreaRef ref = MakeRef();
    return static_cast<std::int16_t>(FindArea(ref).GetMargin());
}

void COmTextArea::SetMargin(std::int16_t margin) {
    FindArea(MakeRef());
    if (margin < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    ChangeLayout([&](CTextArea& area) { area.SetMargin(margin); });
}

ComPtr<IOmTextRange> COmTextArea::TextRange(std::int32_t start, std::int32_t end) const {
    const CTextAreaRef ref = MakeRef();
    FindArea(ref);
    const CRichText* text = FindText(ref);
    // An area without text counts as 0 characters, so the bounds test settles that case as well.
    // With 10 characters, a start of 3 and an end of 0 ask for positions 3 to 10.
    const int count = text ? text->GetCharCount() : 0;
    const std::optional<TextBounds> bounds = TextRangeBounds(count, start, end);
    // Bounds outside the text are refused without error information.
    if (!bounds)
        ThrowOmResultOnly(E_FAIL);
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(
        GetOmTextRange(ref, GetAddress().area, bounds->first, bounds->last, false, kOmModelVersion, range.Put()));
    return range;
}

std::string COmTextArea::GetText() const {
    const CTextAreaRef ref = MakeRef();
    FindArea(ref);
    const CRichText* text = FindText(ref);
    return text ? text->GetText(kAreaWithSpaces) : std::string{};
}

std::string COmTextArea::GetTextLF() const {
    const CTextAreaRef ref = MakeRef();
    FindArea(ref);
    const CRichText* text = FindText(ref);
    return text ? text->GetText(kAreaWithLineBreaks) : std::string{};
}

void COmTextArea::SetText(const std::string& text) {
    CTextAreaRef ref = MakeRef();
    FindArea(ref);
    // The base class must be named, because this class's own GetText() hides the base's overload
    // that takes a ref.
    CRichText& target = COmTextLinkBase::GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_TEXT))
        return;
    target.SetText(text);
    EndChange(ref, &target);
}

ComPtr<IOmParagraphs> COmTextArea::GetParagraphs() const {
    const CTextAreaRef ref = MakeRef();
    FindArea(ref);
    ComPtr<IOmParagraphs> paragraphs;
    ThrowIfFailed(GetOmParagraphs(ref, GetAddress().area, false, kOmModelVersion, paragraphs.Put()));
    return paragraphs;
}

std::int32_t COmTextArea::GetSizeMode() const {
    const CTextAreaRef ref = MakeRef();
    return static_cast<std::int32_t>(FindArea(ref).GetSizeMode());
}

void COmTextArea::SetSizeMode(std::int32_t mode) {
    FindArea(MakeRef());
    if (mode < 0)
        ThrowOmError(IDE_OM_BAD_VALUE);
    // Every mode but 0 reads the size as thousandths, and is kept as the one such mode that files hold.
    ChangeLayout([&](CTextArea& area) { area.SetSizeMode(mode == 0 ? LayoutMode::Absolute : LayoutMode::Relative); });
}

// The index is not tested in this function. GetItem and GetNewEnum pass indexes within the count,
// and FindArea tests the index again whenever the wrapper is used.
HRESULT GetOmTextArea(const CTextAreaRef& owner, int index, int version, IOmTextArea** result) {
    return MakeOmText<COmTextArea>(owner, {.area = index}, version, result);
}

}  // namespace ledgrove
