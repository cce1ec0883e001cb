// The text of an object or a shape class through the dual model, and the frame of one of its texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_accessors.h"

namespace ledgrove {

class CDiagramObject;
class CRichText;
class CShapeClass;
class CTextAreaRef;
class WrapperCache;
struct CRTParagraph;
struct TextInsets;

/// What a value of a text reads as when its characters or paragraphs differ.
inline constexpr std::int32_t kOmMixedValue = 99999999;

enum class FormatKind : std::int32_t;

/// What owns the texts that a text wrapper addresses; the owner is the wrapper's link 0. A page layout's header and
/// footer texts are owned by its header and footer, whose wrappers follow the layout's chart; a label owns its one
/// text.
enum class OmTextOwner : std::int32_t { Object, ShapeClass, Header, Footer, Label };

/// Which text of its owner a text wrapper stands for: an area, or the note of a shape.
struct OmTextAddress {
    OmTextOwner owner = OmTextOwner::Object;
    std::int32_t area = 0;
    bool note = false;
};

/// The base of the wrappers of texts, paragraphs and ranges. They keep no copy of the text: each call makes a handle
/// on the owner's texts and reads or changes the text that the address names at that moment.
class COmTextLinkBase : public COmLinkBase {
public:
    const OmTextAddress& GetAddress() const { return m_address; }
    void SetAddress(const OmTextAddress& address) { m_address = address; }

protected:
    COmTextLinkBase() = default;
    ~COmTextLinkBase() = default;

    /// A handle on the owner's texts, for this call.
    CTextAreaRef MakeRef() const;
    /// The addressed text: the note of the shape, or the area; null where there is none.
    CRichText* FindText(const CTextAreaRef& ref) const;
    /// E_FAIL where there is none.
    CRichText& GetText(const CTextAreaRef& ref) const;
    /// The object that owns the texts; null for a shape class.
    CDiagramObject* GetOwningObject() const;
    /// The object's wrapper; for a shape class one without an owner, whose members answer E_UNEXPECTED.
    ComPtr<IOmObject> GetOwnerWrapper() const;
    /// Opens a change of the owner's texts and records the addressed text as it is now, so that the change that follows
    /// is one undo step. False when nothing may be changed: the change is then left as it was and must not be ended.
    bool BeginChange(CTextAreaRef& ref, unsigned description) const;
    /// Lays the text out again and ends the change; an object that holds it is fitted to it when `fit` says so.
    void EndChange(CTextAreaRef& ref, CRichText* text, bool fit = false) const;

    /// A range of the addressed text by 1-based positions, an end of 0 being the text's end; IDE_OM_BAD_TEXT_RANGE
    /// outside the text. An empty text answers an empty range.
    ComPtr<IOmTextRange> RangeOfText(std::int32_t start, std::int32_t end) const;
    /// The addressed text with its paragraph ends as spaces, or as a carriage return and line feed.
    std::string ReadText(bool lineBreaks) const;
    /// Replaces the whole addressed text, one undo step.
    void ReplaceText(const std::string& text) const;

private:
    OmTextAddress m_address;
};

/// `COmObjectText`: the main text of an object or of a shape class, its areas' insets and layout mode. One wrapper an
/// owner, in the owner's wrapper cache.
class COmObjectText final : public OmClass<COmObjectText, IOmObjectTextGlue<COmObjectText>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmObjectText); }

    ComPtr<IOmTextFrame> GetFrame() const;
    ComPtr<IOmParagraphs> GetParagraphs() const;
    /// 1-based positions; an end of 0 is the end of the text. IDE_OM_BAD_TEXT_RANGE outside the text.
    ComPtr<IOmTextRange> Range(std::int32_t start, std::int32_t end) const;
    /// Paragraph ends as spaces, or as a carriage return and line feed.
    std::string GetText() const;
    std::string GetTextLF() const;
    /// Replaces the whole text, one undo step; a carriage return ends a paragraph and line feeds are dropped.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    /// The added areas of the owner, one collection an owner.
    ComPtr<IOmTextAreas> GetTextAreas() const;
    /// Thousandths of the frame as fractions in relative mode, logical units in absolute mode.
    double GetMarginLeft() const;
    double GetMarginTop() const;
    double GetMarginRight() const;
    double GetMarginBottom() const;
    /// IDE_OM_BAD_VALUE for a value whose stored inset would not fit 32 bits.
    void SetMarginLeft(double margin);
    void SetMarginTop(double margin);
    void SetMarginRight(double margin);
    void SetMarginBottom(double margin);
    /// 1 relative, 0 absolute.
    std::int32_t GetLayoutMode() const;
    /// Converts the insets to the other mode; IDE_OM_BAD_VALUE for a mode other than 0 and 1.
    void SetLayoutMode(std::int32_t mode);

private:
    double ReadInset(int TextInsets::*side) const;
    void WriteInset(int TextInsets::*side, double margin);
};

/// `COmTextFrame`: the alignment, orientation, background, tab width and line spacing of one text. New on every call.
class COmTextFrame final : public OmClass<COmTextFrame, IOmTextFrameGlue<COmTextFrame>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextFrame); }

    /// 0 left, 1 right, 2 center. A text that leaves the alignment to its paragraphs leaves the caller's value as it
    /// was.
    STDMETHODIMP get_HorizontalAlignment(LONG* alignment) override;
    std::int32_t GetHorizontalAlignment() const;
    /// Any other value clears the alignment.
    void SetHorizontalAlignment(std::int32_t alignment);
    bool GetOpaque() const;
    void SetOpaque(bool opaque);
    /// Quarter turns, 0 to 3.
    std::int32_t GetOrientation() const;
    /// Any other value keeps the orientation.
    void SetOrientation(std::int32_t orientation);
    /// Logical units.
    std::int32_t GetTabWidth() const;
    /// IDE_OM_NOT_POSITIVE for a width that stores as no hundredths of an inch; IDE_OM_BAD_VALUE above the stored
    /// range.
    void SetTabWidth(std::int32_t width);
    /// 0 top, 1 middle, 2 bottom. A text without a vertical alignment leaves the caller's value as it was.
    STDMETHODIMP get_VerticalAlignment(LONG* alignment) override;
    std::int32_t GetVerticalAlignment() const;
    void SetVerticalAlignment(std::int32_t alignment);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    /// New format objects over the fill and the border of the text's area; IDE_OM_NOT_FOR_DEPARTMENT_TEXT for a lane's
    /// text, E_FAIL for a text that no object owns.
    ComPtr<IOmFillFormat> GetFill() const;
    ComPtr<IOmLineFormat> GetLine() const;
    /// E_FAIL without text, and with 99999999 when the paragraphs differ.
    STDMETHODIMP get_LineSpacing(LONG* points) override;
    STDMETHODIMP get_LineSpacingLines(double* lines) override;
    std::int32_t GetLineSpacing() const;
    double GetLineSpacingLines() const;
    /// IDE_OM_NEGATIVE_NUMBER below 0. Every paragraph takes it, and the object is fitted to its text.
    void SetLineSpacing(std::int32_t points);
    void SetLineSpacingLines(double lines);

private:
    /// The simple setters' change of the text: recorded, changed, laid out and ended.
    template <class Change>
    void ChangeText(Change&& change);
    /// The first paragraph's spacing when all are alike; E_FAIL without text, S_FALSE when they differ.
    HRESULT CollectSpacing(const CRTParagraph** first) const;
    /// The spacing that the paragraphs share, as `read` reads it from the first: for the getters that answer the
    /// mixed value with E_FAIL where the paragraphs differ.
    template <class Value, class Read>
    HRESULT ReadSharedSpacing(Value* value, Read read);
    /// The same for the model's getters, which throw E_FAIL without text and where the paragraphs differ.
    template <class Read>
    auto SharedSpacing(Read read) const;
    /// A new format object over the text's area, of the kind, and its wrapper made by `wrap`.
    template <class Interface, class Wrap>
    ComPtr<Interface> MakeAreaFormat(FormatKind kind, Wrap&& wrap) const;
    void SetAllSpacing(double value, bool lines);
    /// The alignments as the getters read them; none where the text has no bit of that alignment set.
    std::optional<std::int32_t> FindHorizontalAlignment() const;
    std::optional<std::int32_t> FindVerticalAlignment() const;
};

/// A getter of a text's wrapper that leaves the caller's value as it was where `find` finds none; a failure clears
/// it.
template <class Wrapper, class Lookup>
HRESULT ReadOrLeaveValue(const Wrapper& wrapper, LONG* value, Lookup&& find) {
    if (!value)
        return Wrapper::Guard([] { return E_POINTER; });
    if (wrapper.IsOwnerGone()) {
        *value = 0;
        return E_UNEXPECTED;
    }
    LONG read = *value;
    const HRESULT answer = Wrapper::Guard([&] {
        if (const std::optional<std::int32_t> found = find())
            read = *found;
    });
    *value = FAILED(answer) ? 0 : read;
    return answer;
}

/// The spacing of a paragraph in points or in lines, over the tallest line of its text. E_FAIL for a text that has
/// no line height yet.
std::int32_t ReadSpacingPoints(const CRichText& text, const CRTParagraph& paragraph);
double ReadSpacingLines(const CRichText& text, const CRTParagraph& paragraph);
/// Gives a paragraph a spacing in points or in lines, in the unit that it has; not recorded on its own.
void SetParagraphSpacing(CRichText& text, int paragraph, double value, bool lines);

/// The text of an object or of a shape class, one wrapper an owner; E_FAIL for another owner or model version.
HRESULT GetOmObjectText(const CTextAreaRef& owner, int version, IOmObjectText** result);
/// A new frame of a text of the owner; E_FAIL for another owner or model version.
HRESULT GetOmTextFrame(const CTextAreaRef& owner, int area, bool note, int version, IOmTextFrame** result);

/// The owner's kind and object as a link target; false for an owner that the text wrappers do not address.
bool FindOmTextOwner(const CTextAreaRef& owner, OmTextOwner& kind, void*& native, WrapperCache*& cache);

/// A new text wrapper of `Class` over the owner's text at the address; `setUp` stores what the wrapper keeps beside it.
template <class Class, class Interface, class SetUp>
HRESULT MakeOmText(const CTextAreaRef& owner, OmTextAddress address, int version, Interface** result, SetUp&& setUp) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    void* native = nullptr;
    WrapperCache* cache = nullptr;
    if (!FindOmTextOwner(owner, address.owner, native, cache))
        return E_FAIL;
    return MakeOm<Class>(result, {native, cache}, {}, [&](Class& made) {
        made.SetAddress(address);
        setUp(made);
    });
}

template <class Class, class Interface>
HRESULT MakeOmText(const CTextAreaRef& owner, OmTextAddress address, int version, Interface** result) {
    return MakeOmText<Class>(owner, address, version, result, [](Class&) {});
}

/// The one text wrapper of `Class` that the owner keeps in its wrapper cache, made on the first request.
template <class Class, class Interface>
HRESULT GetCachedOmText(const CTextAreaRef& owner, int version, Interface** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    OmTextAddress address;
    void* native = nullptr;
    WrapperCache* cache = nullptr;
    if (!FindOmTextOwner(owner, address.owner, native, cache))
        return E_FAIL;
    return GetCachedOm<Class>(result, {native, cache}, {}, [&](Class& made) { made.SetAddress(address); });
}

}  // namespace ledgrove
