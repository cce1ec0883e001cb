// The object text and the text frame: whole texts, insets, alignment, orientation, tabs and line spacing.
#include "automation/objectmodel/om_text.h"

#include <cmath>
#include <limits>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_text_area.h"
#include "automation/objectmodel/om_text_range.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/components/doc_component.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "resources/define_shape_ids.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// Both option sets keep the tabs and differ only in what stands for the end of a paragraph: a
// space here, a line break in the next one. ReadText chooses between them.
constexpr PlainTextOptions kTextWithSpaces =
    PlainTextOptions{PlainTextOption::ParagraphsAsSpaces} | PlainTextOption::KeepTabs;
constexpr PlainTextOptions kTextWithLineBreaks =
    PlainTextOptions{PlainTextOption::ParagraphsAsLineBreaks} | PlainTextOption::KeepTabs;

/// The integer part of a value that must fit 32 bits.
std::int32_t ToStoredInteger(double value) {
    // The fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. The test is written as a
    // negated "inside" because every comparison with NaN is false: NaN is refused too, and the
    // cast never meets a value outside its range.
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max()))
        ThrowOmError(IDE_OM_BAD_VALUE);
    return static_cast<std::int32_t>(whole);
}

/// The tallest laid-out line; a text without one has no spacing to read or convert.
int GetLineHeight(const CRichText& text) {
    // The result is used as a divisor when spacings are converted, so it must be above 0; throwing
    // here keeps that rule for all callers.
    const int height = text.GetMaxLineHeight();
    if (height <= 0)
        ThrowOmError(E_FAIL);
    return height;
}

/// The paragraphs that a spacing of the whole text covers: those with characters, or the one of an empty text.
TextRange SpacingParagraphs(const CRichText& text) {
    // The end is exclusive, as the loops over the range expect: three paragraphs with characters
    // give 0 to 3 and cover 0, 1 and 2. An empty text still has its paragraph 0, so a spacing can
    // be read and set before anything is typed.
    const int withChars = text.GetParagraphs().GetCountWithChars();
    return withChars > 0 ? TextRange{0, withChars} : TextRange{0, 1};
}

}  // namespace

// A fresh reference is built for each call from the stored owner pointer. That pointer carries no
// type, so the owner kind must match what was stored: FindOmTextOwner gives out kind and pointer
// as a pair, and a new kind needs a case in both.
CTextAreaRef COmTextLinkBase::MakeRef() const {
    switch (m_address.owner) {
    case OmTextOwner::ShapeClass:
        return CTextAreaRef{*static_cast<CShapeClass*>(GetOwnerObject())};
    case OmTextOwner::Header:
    case OmTextOwner::Footer: {
        auto* texts = static_cast<CPageHeaderFooter*>(GetOwnerObject());
        // Header and footer share one owner object, and only the kind tells which of the two texts
        // is meant.
        const PageBand band = m_address.owner == OmTextOwner::Header ? PageBand::Header : PageBand::Footer;
        return CTextAreaRef{CTextAreaRef::BandTexts{texts, band}, &texts->GetLayout().GetDocument()};
    }
    case OmTextOwner::Label: {
        auto& label = *static_cast<CShapeLabel*>(GetOwnerObject());
        const CDiagramObject* host = label.GetHost();
        // A label without a host, or whose host is on no chart, has no document; the reference
        // then gets null in its place.
        const CChart* chart = host ? host->GetChart() : nullptr;
        return CTextAreaRef{label, chart ? &chart->GetDocument() : nullptr};
    }
    case OmTextOwner::Object:
        break;
    }
    return CTextAreaRef{*static_cast<CDiagramObject*>(GetOwnerObject())};
}

CRichText* COmTextLinkBase::FindText(const CTextAreaRef& ref) const {
    // The note is one text for the whole owner, so the area number counts only when the address is
    // not a note.
    return m_address.note ? ref.GetNoteText() : ref.GetTextArea(m_address.area);
}

// Used where a text is required. Methods that change something call it before BeginChange, so a
// missing text fails before an undo step is opened.
CRichText& COmTextLinkBase::GetText(const CTextAreaRef& ref) const {
    CRichText* text = FindText(ref);
    if (!text)
        ThrowOmError(E_FAIL);
    return *text;
}

CDiagramObject* COmTextLinkBase::GetOwningObject() const {
    // The owner pointer is a diagram object only for this one kind; for a class, a header, a
    // footer or a label the cast would be wrong, so they answer null.
    return m_address.owner == OmTextOwner::Object ? static_cast<CDiagramObject*>(GetOwnerObject()) : nullptr;
}

ComPtr<IOmObject> COmTextLinkBase::GetOwnerWrapper() const {
    ComPtr<IOmObject> object;
    if (CDiagramObject* owner = GetOwningObject())
        ThrowIfFailed(GetOmObject(owner, kOmModelVersion, object.Put()));
    else
        ThrowIfFailed(MakeOm<COmObject>(object.Put(), {}));
    return object;
}

// Opens the change and records the state to return to. When it answers false nothing was recorded
// and the caller must leave the text alone; when it answers true the caller finishes with
// EndChange.
bool COmTextLinkBase::BeginChange(CTextAreaRef& ref, unsigned description) const {
    // An object off its chart is held by the history, which alone may change it.
    if (const CDiagramObject* object = ref.GetObject(); object && !object->GetChart())
        return false;
    if (!ref.BeginChange(description))
        return false;
    // The snapshot must be taken before the first edit, since it holds the old state. A note is
    // recorded with the areas, any other text as a whole text of its own area.
    if (m_address.note)
        ref.RecordAreaUndo();
    else
        ref.RecordTextUndo(m_address.area, TextSnapshot::Whole);
    return true;
}

void COmTextLinkBase::EndChange(CTextAreaRef& ref, CRichText* text, bool fit) const {
    // The new layout has to exist before the object is fitted, because the fit takes its height
    // from the text. A note is never fitted.
    if (text)
        text->Reformat();
    // Fitted inside the change, so that one undo takes back the text and the size that it gave.
    if (CDiagramObject* object = ref.GetObject(); fit && object && !m_address.note)
        FitObjectToText(*object, FitMode::Height, true);
    ref.CommitChange();
}

ComPtr<IOmTextRange> COmTextLinkBase::RangeOfText(std::int32_t start, std::int32_t end) const {
    const CTextAreaRef ref = MakeRef();
    // The count is needed before the bounds: they are checked against it, and a range that does
    // not fit comes back without a value and raises the error below.
    const int count = GetText(ref).GetCharCount();
    // An empty text answers an empty range, whatever was asked.
    const std::optional<TextBounds> bounds = count > 0 ? TextRangeBounds(count, start, end) : TextBounds{};
    if (!bounds)
        ThrowOmError(IDE_OM_BAD_TEXT_RANGE);
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(
        GetOmTextRange(ref, m_address.area, bounds->first, bounds->last, false, kOmModelVersion, range.Put()));
    return range;
}

// GetText passes false and reads paragraph ends as spaces, GetTextLF passes true and reads them as
// line breaks.
std::string COmTextLinkBase::ReadText(bool lineBreaks) const {
    const CTextAreaRef ref = MakeRef();
    return GetText(ref).GetText(lineBreaks ? kTextWithLineBreaks : kTextWithSpaces);
}

void COmTextLinkBase::ReplaceText(const std::string& text) const {
    CTextAreaRef ref = MakeRef();
    CRichText& target = GetText(ref);
    // A refused change returns quietly: the text stays as it was and the caller gets no error.
    if (!BeginChange(ref, IDS_UNDO_TEXT))
        return;
    target.SetText(text);
    EndChange(ref, &target);
}

// The reverse of MakeRef: it takes a reference apart into the owner kind, the untyped pointer and
// the wrapper cache. The results are set only on success, so after false they hold whatever the
// caller had in them.
bool FindOmTextOwner(const CTextAreaRef& owner, OmTextOwner& kind, void*& native, WrapperCache*& cache) {
    if (CDiagramObject* object = owner.GetObject()) {
        kind = OmTextOwner::Object;
        // The pointer is stored as a CDiagramObject, the type MakeRef casts it back to; stored as
        // a derived class it might not come back as the same address.
        native = object;
        cache = &object->GetWrapperCache();
        return true;
    }
    if (CShapeClass* shapeClass = owner.GetShapeClass()) {
        kind = OmTextOwner::ShapeClass;
        native = shapeClass;
        cache = &shapeClass->GetWrapperCache();
        return true;
    }
    if (const auto* band = std::get_if<CTextAreaRef::BandTexts>(&owner.GetOwner()); band && band->texts) {
        // The header and footer live as long as the layout, whose wrappers follow its chart or its component.
        const CPageLayout& layout = band->texts->GetLayout();
        // The chart is asked first and the component second. A layout with neither has no cache to
        // hold a wrapper, so its header and footer are no usable owner.
        if (CChart* chart = layout.GetChart())
            cache = &chart->GetWrapperCache();
        else if (auto* component = static_cast<CDocComponent*>(layout.GetComponent()))
            cache = &component->GetWrapperCache();
        else
            return false;
        kind = band->band == PageBand::Header ? OmTextOwner::Header : OmTextOwner::Footer;
        native = band->texts;
        return true;
    }
    // Both the kind of owner and the pointer inside it are tested, so a reference that holds a
    // null label falls through to false.
    if (CShapeLabel* const* label = std::get_if<CShapeLabel*>(&owner.GetOwner()); label && *label) {
        kind = OmTextOwner::Label;
        native = *label;
        cache = &(*label)->GetWrapperCache();
        return true;
    }
    return false;
}

// COmObjectText

ComPtr<IOmTextFrame> COmObjectText::GetFrame() const {
    ComPtr<IOmTextFrame> frame;
    // The frame and the paragraphs of an object text are those of its area 0, never of its note.
    ThrowIfFailed(GetOmTextFrame(MakeRef(), 0, false, kOmModelVersion, frame.Put()));
    return frame;
}

ComPtr<IOmParagraphs> COmObjectText::GetParagraphs() const {
    ComPtr<IOmParagraphs> paragraphs;
    ThrowIfFailed(GetOmParagraphs(MakeRef(), 0, false, kOmModelVersion, paragraphs.Put()));
    return paragraphs;
}

ComPtr<IOmTextRange> COmObjectText::Range(std::int32_t start, std::int32_t end) const {
    return RangeOfText(start, end);
}

std::string COmObjectText::GetText() const {
    return ReadText(false);
}

std::string COmObjectText::GetTextLF() const {
    return ReadText(true);
}

void COmObjectText::SetText(const std::string& text) {
    ReplaceText(text);
}

ComPtr<IOmApplication> COmObjectText::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmObjectText::GetParent() const {
    return GetOwnerWrapper();
}

ComPtr<IOmTextAreas> COmObjectText::GetTextAreas() const {
    ComPtr<IOmTextAreas> areas;
    ThrowIfFailed(GetOmTextAreas(MakeRef(), kOmModelVersion, areas.Put()));
    return areas;
}

// The side is a pointer to a member of TextInsets, so one function serves all four margins.
double COmObjectText::ReadInset(int TextInsets::*side) const {
    const CTextAreaRef ref = MakeRef();
    const CTextAreas* areas = ref.GetTextAreas();
    if (!areas)
        ThrowOmError(E_FAIL);
    const TextInsets& insets = areas->GetInsets();
    const double stored = insets.*side;
    // Relative insets are kept in thousandths, so a stored 250 reads as 0.25; in the other mode
    // the stored number is given as it is.
    return insets.mode == LayoutMode::Relative ? stored * 0.001 : stored;
}

void COmObjectText::WriteInset(int TextInsets::*side, double margin) {
    CTextAreaRef ref = MakeRef();
    if (!ref.GetTextAreas())
        ThrowOmError(E_FAIL);
    const bool relative = ref.GetTextAreas()->GetInsets().mode == LayoutMode::Relative;
    // The whole inset is stored: a value that does not fit is refused rather than wrapped.
    const std::int32_t stored = ToStoredInteger(relative ? margin * 1000.0 : margin);
    if (!ref.BeginChange(IDS_UNDO_TEXT_AREAS))
        return;
    // The shape must have areas of its own before an inset is written, or the change would reach
    // the areas of its class.
    ref.SetUseDefinitionAreas(false);
    // A shape that still shares its class's areas had its change refused; the class's areas stay as they are.
    if (const CShape* shape = ref.GetObject() ? ref.GetObject()->AsShape() : nullptr;
        shape && !shape->GetOwnTextAreas())
        return;
    // The areas are fetched again, because the switch to own areas may have put others in place of
    // those tested at the start.
    CTextAreas& areas = *ref.GetTextAreas();
    // The insets are copied, changed in one side and stored whole, so the other three sides and
    // the mode keep their values.
    TextInsets insets = areas.GetInsets();
    insets.*side = stored;
    areas.SetInsets(insets);
    ref.CommitChange();
}

double COmObjectText::GetMarginLeft() const {
    return ReadInset(&TextInsets::left);
}

double COmObjectText::GetMarginTop() const {
    return ReadInset(&TextInsets::top);
}

double COmObjectText::GetMarginRight() const {
    return ReadInset(&TextInsets::right);
}

double COmObjectText::GetMarginBottom() const {
    return ReadInset(&TextInsets::bottom);
}

void COmObjectText::SetMarginLeft(double margin) {
    WriteInset(&TextInsets::left, margin);
}

void COmObjectText::SetMarginTop(double margin) {
    WriteInset(&TextInsets::top, margin);
}

void COmObjectText::SetMarginRight(double margin) {
    WriteInset(&TextInsets::right, margin);
}

void COmObjectText::SetMarginBottom(double margin) {
    WriteInset(&TextInsets::bottom, margin);
}

std::int32_t COmObjectText::GetLayoutMode() const {
    const CTextAreaRef ref = MakeRef();
    const CTextAreas* areas = ref.GetTextAreas();
    if (!areas)
        ThrowOmError(E_FAIL);
    // The number is that of the LayoutMode value itself, and SetLayoutMode accepts the same
    // numbers.
    return static_cast<std::int32_t>(areas->GetInsets().mode);
}

void COmObjectText::SetLayoutMode(std::int32_t mode) {
    // Only the two known modes pass, which makes the cast to LayoutMode further down valid.
    if (mode != static_cast<std::int32_t>(LayoutMode::Absolute) &&
        mode != static_cast<std::int32_t>(LayoutMode::Relative))
        ThrowOmError(IDE_OM_BAD_VALUE);
    CTextAreaRef ref = MakeRef();
    if (!ref.GetTextAreas())
        ThrowOmError(E_FAIL);
    if (!ref.BeginChange(IDS_UNDO_TEXT_AREAS))
        return;
    ref.SetUseDefinitionAreas(false);
    // The same guard as in WriteInset: without own areas the mode would be set on the areas that
    // the class shares with its other shapes.
    if (const CShape* shape = ref.GetObject() ? ref.GetObject()->AsShape() : nullptr;
        shape && !shape->GetOwnTextAreas())
        return;
    ref.GetTextAreas()->SetInsetMode(ref, static_cast<LayoutMode>(mode));
    ref.CommitChange();
}

HRESULT GetOmObjectText(const CTextAreaRef& owner, int version, IOmObjectText** result) {
    return GetCachedOmText<COmObjectText>(owner, version, result);
}

// COmTextFrame

template <class Change>
void COmTextFrame::ChangeText(Change&& change) {
    CTextAreaRef ref = MakeRef();
    CRichText& text = GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_FONT))
        return;
    change(ref, text);
    EndChange(ref, &text);
}

std::optional<std::int32_t> COmTextFrame::FindHorizontalAlignment() const {
    const CTextAreaRef ref = MakeRef();
    // The namespace is written out because the member of the same name hides the free function.
    const HorizontalAlignment alignment = ledgrove::GetHorizontalAlignment(GetText(ref).GetFlags());
    // An alignment taken from the text has no number in the model. It is passed on as "no value",
    // so that the caller decides what to answer.
    if (alignment == HorizontalAlignment::AsText)
        return std::nullopt;
    return GetModelAlignment(alignment);
}

std::int32_t COmTextFrame::GetHorizontalAlignment() const {
    // This plain getter cannot say "none" and answers 0; get_HorizontalAlignment works from the
    // optional value and can tell the two apart.
    return FindHorizontalAlignment().value_or(0);
}

STDMETHODIMP COmTextFrame::get_HorizontalAlignment(LONG* alignment) {
    return ReadOrLeaveValue(*this, alignment, [this] { return FindHorizontalAlignment(); });
}

void COmTextFrame::SetHorizontalAlignment(std::int32_t alignment) {
    // A number without a matching alignment is no error: it sets the alignment back to that of the
    // text.
    const HorizontalAlignment wanted = GetAlignmentOfModel(alignment).value_or(HorizontalAlignment::AsText);
    ChangeText([&](CTextAreaRef&, CRichText& text) {
        // The present width and height are passed back in, so only the alignment flags change.
        text.SetLayout(WithAlignment(text.GetFlags(), wanted), text.GetBoxWidth(), text.GetHeight());
    });
}

bool COmTextFrame::GetOpaque() const {
    const CTextAreaRef ref = MakeRef();
    return GetText(ref).GetFlags().Has(TextFlag::Opaque);
}

void COmTextFrame::SetOpaque(bool opaque) {
    ChangeText([&](CTextAreaRef&, CRichText& text) {
        TextFlags flags = text.GetFlags();
        flags.Set(TextFlag::Opaque, opaque);
        text.SetFlags(flags);
    });
}

std::int32_t COmTextFrame::GetOrientation() const {
    const CTextAreaRef ref = MakeRef();
    // The text itself is not used; the call is there for its E_FAIL when the address leads to no
    // text.
    GetText(ref);
    return GetQuarterTurns(GetAreaTextRotation(ref, GetAddress().area));
}

void COmTextFrame::SetOrientation(std::int32_t orientation) {
    // Other values are ignored without an error and without an undo step. The accepted 0 to 3 are
    // quarter turns, the same measure that GetOrientation answers.
    if (orientation < 0 || orientation > 3)
        return;
    ChangeText([&](CTextAreaRef& ref, CRichText&) {
        SetAreaTextRotation(ref, GetAddress().area, DirectionFromQuarterTurns(orientation));
    });
}

std::int32_t COmTextFrame::GetTabWidth() const {
    const CTextAreaRef ref = MakeRef();
    return GetText(ref).GetIndentStep();
}

void COmTextFrame::SetTabWidth(std::int32_t width) {
    if (width <= 0)
        ThrowOmError(IDE_OM_NOT_POSITIVE);
    // Stored in hundredths of an inch: a width below one of them would make tabs of no width.
    const int hundredths = ::MulDiv(width, 100, kUnitsPerInch);
    if (hundredths <= 0)
        ThrowOmError(IDE_OM_NOT_POSITIVE);
    // The hundredths must fit 16 bits, so 65535 is the largest accepted. They serve only for these
    // tests: SetIndentStep gets the width as the caller gave it.
    if (hundredths > 0xFFFF)
        ThrowOmError(IDE_OM_BAD_VALUE);
    ChangeText([&](CTextAreaRef&, CRichText& text) { text.SetIndentStep(width); });
}

std::optional<std::int32_t> COmTextFrame::FindVerticalAlignment() const {
    const CTextAreaRef ref = MakeRef();
    // The numbers 0, 1 and 2 are the positions in the table of SetVerticalAlignment; the two must
    // be kept in the same order.
    switch (ledgrove::GetVerticalAlignment(GetText(ref).GetFlags())) {
    case VerticalAlignment::Top:
        return 0;
    case VerticalAlignment::Middle:
        return 1;
    case VerticalAlignment::Bottom:
        return 2;
    default:
        return std::nullopt;
    }
}

std::int32_t COmTextFrame::GetVerticalAlignment() const {
    return FindVerticalAlignment().value_or(0);
}

STDMETHODIMP COmTextFrame::get_VerticalAlignment(LONG* alignment) {
    return ReadOrLeaveValue(*this, alignment, [this] { return FindVerticalAlignment(); });
}

void COmTextFrame::SetVerticalAlignment(std::int32_t alignment) {
    static constexpr VerticalAlignment kAlignments[] = {VerticalAlignment::Top, VerticalAlignment::Middle,
                                                        VerticalAlignment::Bottom};
    // The range is tested before the table is read. Any other number sets None, for which
    // FindVerticalAlignment gives no value and the plain getter 0.
    const VerticalAlignment wanted =
        alignment >= 0 && alignment <= 2 ? kAlignments[alignment] : VerticalAlignment::None;
    ChangeText([&](CTextAreaRef&, CRichText& text) {
        text.SetLayout(WithAlignment(text.GetFlags(), wanted), text.GetBoxWidth(), text.GetHeight());
    });
}

ComPtr<IOmApplication> COmTextFrame::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmTextFrame::GetParent() const {
    return GetOwnerWrapper();
}

// Builds the fill or line format of this text area. The kind says what the holder is attached to,
// and the callable wraps the holder in the wanted interface.
template <class Interface, class Wrap>
ComPtr<Interface> COmTextFrame::MakeAreaFormat(FormatKind kind, Wrap&& wrap) const {
    CDiagramObject* object = GetOwningObject();
    // Only the areas of a diagram object have these formats; a note, a label, a class, a header or
    // a footer fails. The object must be known to exist before its type is asked for below.
    if (!object || GetAddress().note)
        ThrowOmError(E_FAIL);
    if (object->IsKindOf(ObjectType::Department))
        ThrowOmError(IDE_OM_NOT_FOR_DEPARTMENT_TEXT);
    ComPtr<Interface> format;
    // The first callable ties the holder to the object and area, the second makes the interface
    // from it; a failure of either step must not leave a format for the caller, hence the check
    // around both.
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToText(*object, GetAddress().area, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

ComPtr<IOmFillFormat> COmTextFrame::GetFill() const {
    return MakeAreaFormat<IOmFillFormat>(FormatKind::TextAreaFill, GetOmFillFormat);
}

ComPtr<IOmLineFormat> COmTextFrame::GetLine() const {
    return MakeAreaFormat<IOmLineFormat>(FormatKind::TextAreaLine, GetOmLineFormat);
}

// Answers S_OK when all covered paragraphs have one spacing, S_FALSE when they differ and E_FAIL
// without a text. S_FALSE counts as a success code, so callers must compare with S_OK and not use
// FAILED. The pointer leads into the text's own paragraph array and is to be used before the text
// changes.
HRESULT COmTextFrame::CollectSpacing(const CRTParagraph** first) const {
    const CTextAreaRef ref = MakeRef();
    const CRichText* text = FindText(ref);
    if (!text)
        return E_FAIL;
    const TextRange covered = SpacingParagraphs(*text);
    const CRTParagraphArray& paragraphs = text->GetParagraphs();
    *first = &paragraphs[covered.first];
    // The first paragraph is the measure and the others are compared with it, so a single
    // paragraph is always uniform.
    for (int index = covered.first + 1; index < covered.end; ++index) {
        if (!(paragraphs[index].spacing == (*first)->spacing))
            return S_FALSE;
    }
    return S_OK;
}

// The path of the interface getters, which must return a code and may still fill the value. The
// SharedSpacing below does the same reading for the typed getters but can only throw.
template <class Value, class Read>
HRESULT COmTextFrame::ReadSharedSpacing(Value* value, Read read) {
    if (!value)
        return E_POINTER;
    *value = 0;
    // The owner is tested before anything else touches it, because MakeRef would dereference it.
    if (IsOwnerGone())
        return E_UNEXPECTED;
    return Guard([&]() -> HRESULT {
        const CRTParagraph* first = nullptr;
        const HRESULT collected = CollectSpacing(&first);
        // Mixed spacings give the caller both signs: the value is kOmMixedValue and the code is
        // still E_FAIL. Without a text the value stays 0.
        if (collected == S_FALSE)
            *value = kOmMixedValue;
        // No text, or paragraphs spaced apart: the failure alone, without error information.
        if (collected != S_OK)
            ThrowOmResultOnly(E_FAIL);
        const CTextAreaRef ref = MakeRef();
        *value = read(GetText(ref), *first);
        return S_OK;
    });
}

// The return type is deduced from the reader, so this definition must stand before the getters
// that use it.
template <class Read>
auto COmTextFrame::SharedSpacing(Read read) const {
    const CRTParagraph* first = nullptr;
    if (CollectSpacing(&first) != S_OK)
        ThrowOmResultOnly(E_FAIL);
    const CTextAreaRef ref = MakeRef();
    return read(GetText(ref), *first);
}

STDMETHODIMP COmTextFrame::get_LineSpacing(LONG* points) {
    return ReadSharedSpacing(points, ReadSpacingPoints);
}

STDMETHODIMP COmTextFrame::get_LineSpacingLines(double* lines) {
    return ReadSharedSpacing(lines, ReadSpacingLines);
}

std::int32_t COmTextFrame::GetLineSpacing() const {
    return SharedSpacing(ReadSpacingPoints);
}

double COmTextFrame::GetLineSpacingLines() const {
    return SharedSpacing(ReadSpacingLines);
}

void COmTextFrame::SetAllSpacing(double value, bool lines) {
    if (value < 0)
        ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
    CTextAreaRef ref = MakeRef();
    CRichText& text = GetText(ref);
    // The height that converts the values is taken before anything changes.
    GetLineHeight(text);
    if (!BeginChange(ref, IDS_UNDO_FONT))
        ThrowOmResultOnly(E_FAIL);
    const TextRange covered = SpacingParagraphs(text);
    for (int index = covered.first; index < covered.end; ++index)
        SetParagraphSpacing(text, index, value, lines);
    // A new spacing changes the height of the text, so the object is fitted within the same undo
    // step.
    EndChange(ref, &text, true);
}

void COmTextFrame::SetLineSpacing(std::int32_t points) {
    SetAllSpacing(points, false);
}

void COmTextFrame::SetLineSpacingLines(double lines) {
    SetAllSpacing(lines, true);
}

HRESULT GetOmTextFrame(const CTextAreaRef& owner, int area, bool note, int version, IOmTextFrame** result) {
    return MakeOmText<COmTextFrame>(owner, {.area = area, .note = note}, version, result);
}

// The spacing of a paragraph

std::int32_t ReadSpacingPoints(const CRichText& text, const CRTParagraph& paragraph) {
    // A spacing not held in percent is held in points and needs no conversion. For percent the
    // line height is the base: 150 percent of a height of 200 units is 300 units, which are then
    // turned into points.
    if (paragraph.spacing.unit != SpacingUnit::Percent)
        return paragraph.spacing.value;
    const double units = paragraph.spacing.value * 0.01 * GetLineHeight(text);
    return CRichText::UnitsToPoints(static_cast<int>(units));
}

double ReadSpacingLines(const CRichText& text, const CRTParagraph& paragraph) {
    // 150 percent reads as 1.5 lines without the line height being needed, so this case works even
    // for a text that has no laid-out line.
    if (paragraph.spacing.unit == SpacingUnit::Percent)
        return paragraph.spacing.value * 0.01;
    const double lines = static_cast<double>(CRichText::PointsToUnits(paragraph.spacing.value)) / GetLineHeight(text);
    // Points that convert to 300 units over a line height of 200 read as 1.5 lines. A result below
    // 0.1, such as 10 units over 200, is answered as a single line, 1.0.
    return lines < 0.1 ? 1.0 : lines;
}

// Changes one paragraph and keeps no undo state itself: the caller must have recorded the text, as
// BeginChange does. A paragraph number outside the text is ignored.
void SetParagraphSpacing(CRichText& text, int paragraph, double value, bool lines) {
    const CRTParagraph* settings = text.GetParagraphs().GetAt(paragraph);
    if (!settings)
        return;
    // The paragraph keeps the unit it has, and the value is converted to it. Two units and two
    // kinds of value make four cases, and paragraphs of one text may take different ones.
    const bool percent = settings->spacing.unit == SpacingUnit::Percent;
    double stored = 0;
    // With a line height of 200, points worth 300 units are stored as 150 percent, and so are 1.5
    // lines in the next case. For a spacing held in points, 1.5 lines become 300 units and then
    // points.
    if (percent && !lines)
        stored = std::trunc(static_cast<double>(CRichText::PointsToUnits(ToStoredInteger(value))) /
                            GetLineHeight(text) * 100.0);
    else if (percent)
        stored = std::trunc(value * 100.0);
    else if (!lines)
        stored = std::trunc(value);
    else
        stored = CRichText::UnitsToPoints(ToStoredInteger(GetLineHeight(text) * value));
    // The range is tested once more on the final number, since the conversion can push a valid
    // input beyond 32 bits.
    text.SetParagraphSpacing(paragraph, std::nullopt, ToStoredInteger(stored), TextUndo::Skip);
}

}  // namespace ledgrove
