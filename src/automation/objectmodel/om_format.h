// The format object behind every format wrapper: one owner's attributes of one kind, picked up for each read and
// applied back, with one value changed, for each write.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_link.h"
#include "core/model/objects/object_types.h"
#include "platform/base/ref.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class COmGraphicLink;
class CSelection;
class CShapeClass;
class CSymbol;
class CTextArea;

/// What the attributes of a format object stand for, and so where they come from and which of them remain.
enum class FormatKind : std::int32_t {
    ObjectFill = 0,  ///< of a text block or a legend; a text block's area 0 follows
    ObjectLine = 1,
    ObjectWhole = 2,  ///< a shape's or a connector's whole format
    ObjectShadow = 3,
    ObjectThreeD = 4,
    LeaderLine = 5,
    LeaderArrowheads = 7,
    LaneHeaderFill = 8,
    DepartmentHeaderFill = 9,  ///< of a department, its header box
    DepartmentFill = 10,       ///< of a department, its lane
    LaneHeaderLine = 11,
    HeaderDivider = 12,
    LaneDivider = 13,
    DefaultFill = 15,
    DefaultLine = 16,
    DefaultArrowheads = 17,
    DefaultShadow = 23,
    DefaultThreeD = 24,
    OffPageLine = 25,
    OffPageFill = 26,
    GraphicFill = 27,
    GraphicLine = 28,
    SelectionFill = 29,
    SelectionLine = 30,
    SelectionArrowheads = 31,
    SelectionShadow = 32,
    SelectionThreeD = 33,
    TextAreaFill = 34,
    TextAreaLine = 35,
    Unattached = -99,
};

/// `COmAttributeHolder`: attached once, right after it is made, to one owner. The owner's death makes every pick-up
/// and apply answer E_UNEXPECTED; an object owner and a graphic are kept alive by the format object itself. The
/// wrappers over it hold a reference to it.
class COmAttributeHolder final : public COmLinkBase {
public:
    /// A new, unattached format object with one reference; E_OUTOFMEMORY.
    static HRESULT Create(COmAttributeHolder** result);

    // IUnknown: IOmLink and IUnknown.
    STDMETHODIMP QueryInterface(REFIID id, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refCount; }
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP SetOwner(void*, void*) override { return E_FAIL; }
    STDMETHODIMP Relink() override { return E_FAIL; }

    void AttachToDocument(CGrovDoc& document, FormatKind kind);
    void AttachToObject(CDiagramObject& object, FormatKind kind);
    /// The symbol is the graphic's or one of its members; its changes are edits of the graphic's owner.
    void AttachToGraphic(const COmGraphicLink& graphic, CSymbol& symbol, FormatKind kind);
    void AttachToSelection(CSelection& selection, FormatKind kind);
    void AttachToDiagram(CChart& chart, FormatKind kind);
    /// One text area of an object's texts.
    void AttachToText(CDiagramObject& object, int areaIndex, FormatKind kind);

    FormatKind GetKind() const { return m_kind; }

    HRESULT PickUpFromOwner(CAttributeSet& out) const;
    HRESULT ApplyToOwner(const CAttributeSet& set);
    /// 99999999 and the failure when nothing can be picked up.
    HRESULT GetAttribute(Attribute id, std::int32_t& value) const;
    HRESULT SetAttribute(Attribute id, std::int32_t value);
    /// The attribute of each object that a selection's format stands for and that keeps it, in order (of every
    /// object when none keeps it); for any other format, or a selection without objects, the one value that a read
    /// gives. Fails as a pick-up does.
    HRESULT GetEachAttribute(Attribute id, std::vector<std::int32_t>& values) const;
    /// A write of one attribute whose value each object computes from its own: each of a selection's objects from
    /// the value it holds, all in one step; any other owner from the value that a read gives.
    HRESULT ChangeEachAttribute(Attribute id, const std::function<std::int32_t(std::int32_t)>& change);
    /// The wrapper of the owner, for every format's Parent.
    HRESULT GetOwnerWrapper(IDispatch** result) const;

    /// The wrappers over this format object.
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    /// What a failed read gives.
    static constexpr std::int32_t kUnreadable = 99999999;

private:
    enum class OwnerKind { None, Document, Object, Graphic, Selection, Diagram, Text };

    COmAttributeHolder() = default;
    ~COmAttributeHolder();

    void Attach(OwnerKind owner, void* native, WrapperCache* cache, FormatKind kind);
    bool OwnerLost() const { return m_owner != OwnerKind::None && !GetOwnerObject(); }
    CSymbol* GetObjectSymbol() const;
    /// Null once the graphic's symbol stands for nothing.
    CSymbol* GetGraphicSymbol() const;
    HRESULT PickUpRaw(CAttributeSet& out) const;
    HRESULT ApplyToObject(const CAttributeSet& set);
    /// What one object holds of the kind's attributes.
    CAttributeSet PickUpOwn(const CDiagramObject& object) const;
    /// `adjust` gives each object its own variant of the set.
    HRESULT ApplyToSelection(const CAttributeSet& set,
                             const std::function<void(const CDiagramObject&, CAttributeSet&)>& adjust = {});
    HRESULT ApplyToDiagram(const CAttributeSet& set);

    std::uint32_t m_refCount = 0;
    WrapperCache m_wrappers;
    FormatKind m_kind = FormatKind::Unattached;
    OwnerKind m_owner = OwnerKind::None;
    CObjectRef m_object;
    /// Kept alive for as long as the format.
    Ref<CSymbol> m_graphic;
    /// The graphic's owner, which records and tells each change, and gives the symbol that the format changes: a shape
    /// class's graphic is the symbol that the class has now.
    std::unique_ptr<COmGraphicLink> m_graphicLink;
    int m_areaIndex = 0;
    CAttributeSet m_attrs;
};

/// The base of every format wrapper: its owner is its format object, which it keeps alive.
class COmFormatBase : public COmLinkBase {
public:
    COmAttributeHolder& GetHolder() const { return *static_cast<COmAttributeHolder*>(GetOwnerObject()); }
    /// The owner's wrapper, for every format's Parent.
    ComPtr<IDispatch> GetParent() const;

protected:
    COmFormatBase() = default;
    ~COmFormatBase() = default;

    /// The attribute as the format object reads it; its failure fails the method.
    std::int32_t Read(Attribute id) const;
    /// Writes the attribute; the format object's failure fails the method.
    void Write(Attribute id, std::int32_t value) const;

private:
    template <class Class, class Interface>
    friend HRESULT MakeOmFormatWrapper(COmAttributeHolder* holder, int version, Interface** result);

    Ref<COmAttributeHolder> m_holder;
};

/// A new format wrapper over the format object; E_FAIL for a model version other than 8.
template <class Class, class Interface>
HRESULT MakeOmFormatWrapper(COmAttributeHolder* holder, int version, Interface** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return MakeOm<Class>(result, {holder, holder ? &holder->GetWrapperCache() : nullptr}, {},
                         [&](Class& wrapper) { static_cast<COmFormatBase&>(wrapper).m_holder = Ref{holder}; });
}

/// Whether the kind formats the selection (each object of it at once) or the document's defaults for new objects.
bool IsSelectionKind(FormatKind kind);
bool IsDefaultKind(FormatKind kind);
/// The object's text area of that index, or none.
CTextArea* FormatTextArea(CDiagramObject& object, int index);

/// Fails the method running with a failure of the format object, which reports nothing itself: the code alone,
/// without error information.
void ThrowIfFormatFailed(HRESULT result);

/// The format object behind a format wrapper; null for anything else.
COmAttributeHolder* GetAttributeHolderOf(IUnknown* format);

/// The property that a format is assigned to: a format assigned to one property brings that property alone.
enum class FormatPart { Fill, Line, Shadow, ThreeD, Whole };

/// Keeps of the source format's attributes those of the part and applies them through the format object. A source
/// that gives no format object, or none that can be picked up, fails the method with IDE_OM_FORMAT_FAILED.
void ApplyFormatPart(IUnknown* source, COmAttributeHolder& target, FormatPart part);

/// Assigns the part of the source format to the target object through a new format object of the kind, in the
/// kind's one undo step; fails the method as ApplyFormatPart does.
void CopyOmFormatToObject(IUnknown* source, CDiagramObject& target, FormatKind kind, FormatPart part);
/// The same onto the defaults that a document's new objects take.
void CopyOmFormatToDocument(IUnknown* source, CGrovDoc& target, FormatKind kind, FormatPart part);
/// The same onto a format of the chart itself, such as its lanes'.
void CopyOmFormatToDiagram(IUnknown* source, CChart& target, FormatKind kind, FormatPart part);

/// Makes a format object attached by `attach` and a wrapper over it through `wrap`.
template <class Attach, class Wrap>
HRESULT MakeOmFormat(Attach&& attach, Wrap&& wrap) {
    COmAttributeHolder* holder = nullptr;
    if (const HRESULT made = COmAttributeHolder::Create(&holder); FAILED(made))
        return made;
    // Released also when `wrap` throws.
    const Ref<COmAttributeHolder> owned = Ref<COmAttributeHolder>::Adopt(holder);
    attach(*holder);
    return wrap(holder);
}

/// Makes a format object attached by `attach`, has `apply` give it what it takes of another format, and releases it.
template <class Attach, class Apply>
void AssignOmFormat(Attach&& attach, Apply&& apply) {
    ThrowIfFailed(MakeOmFormat(attach, [&](COmAttributeHolder* holder) {
        apply(*holder);
        return S_OK;
    }));
}

}  // namespace ledgrove
