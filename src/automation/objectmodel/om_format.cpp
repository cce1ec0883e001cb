// The format object: where each kind picks up its attributes, which of them it keeps, and how it applies them.
#include "automation/objectmodel/om_format.h"

#include "automation/com/query_interface.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_heap.h"
#include "automation/objectmodel/om_selection.h"
#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area.h"
#include "core/text/areas/text_areas.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// Presents an owner's attributes as a format that is read and written one value at a time. A read
// empties a set, fills it from the owner by owner kind and format kind, and reduces it by the
// group below; a write does the same, changes one value and hands the set to ApplyToOwner. An
// attached holder keeps nothing it picked up, so later changes of the owner show in the next read.
// Copying a format reads the source's holder, narrows the set to the assigned part and applies it
// through a second, short-lived holder.
enum class Group { Fill, Line, Shadow, ThreeD, Connector, Whole };

Group GroupOf(FormatKind kind) {
    switch (kind) {
    case FormatKind::ObjectFill:
    case FormatKind::LaneHeaderFill:
    case FormatKind::DepartmentHeaderFill:
    case FormatKind::DepartmentFill:
    case FormatKind::DefaultFill:
    case FormatKind::OffPageFill:
    case FormatKind::GraphicFill:
    case FormatKind::SelectionFill:
    case FormatKind::TextAreaFill:
        return Group::Fill;
    case FormatKind::ObjectLine:
    case FormatKind::LeaderLine:
    case FormatKind::LaneHeaderLine:
    case FormatKind::HeaderDivider:
    case FormatKind::LaneDivider:
    case FormatKind::DefaultLine:
    case FormatKind::OffPageLine:
    case FormatKind::GraphicLine:
    case FormatKind::SelectionLine:
    case FormatKind::TextAreaLine:
        return Group::Line;
    case FormatKind::ObjectShadow:
    case FormatKind::SelectionShadow:
        return Group::Shadow;
    case FormatKind::ObjectThreeD:
    case FormatKind::SelectionThreeD:
        return Group::ThreeD;
    case FormatKind::LeaderArrowheads:
    case FormatKind::DefaultArrowheads:
    case FormatKind::SelectionArrowheads:
        return Group::Connector;
    // The default shadow and 3-D kinds land in Whole beside a shape's whole format, so Reduce
    // leaves their sets as picked up, while an object's or a selection's shadow is cut down to the
    // shadow attributes.
    case FormatKind::ObjectWhole:
    case FormatKind::DefaultShadow:
    case FormatKind::DefaultThreeD:
    case FormatKind::Unattached:
        break;
    }
    return Group::Whole;
}

/// The attributes from `first` to `last`.
using AttributeRange = std::pair<Attribute, Attribute>;
// The ranges are compared by number with both ends included, so an attribute inserted between two
// ends in the enumeration joins that group without a change here.
constexpr AttributeRange kShadowAttributes{Attribute::ShadowKind, Attribute::ShadowColor};
constexpr AttributeRange kThreeDAttributes{Attribute::ThreeDKind, Attribute::ThreeDDepth};

/// Keeps only the attributes of the ranges.
void KeepOnly(CAttributeSet& set, std::initializer_list<AttributeRange> kept) {
    // The ranges form a union: an attribute survives when at least one of them holds it, and a
    // range with equal ends keeps exactly one attribute.
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(kAttributeCount); ++id) {
        const auto attribute = static_cast<Attribute>(id);
        const bool keep = std::ranges::any_of(kept, [&](const auto& range) {
            return id >= static_cast<std::int32_t>(range.first) && id <= static_cast<std::int32_t>(range.second);
        });
        if (!keep)
            set.RemoveAttribute(attribute);
    }
}

/// The bundle fills in what a fill or a line needs; what the objects disagree on stays ambiguous, so that it is
/// never applied.
template <class Complete>
void CompleteKeepingAmbiguity(CAttributeSet& set, Complete&& complete) {
    // The copy has to be taken before completion, which may overwrite an ambiguous entry with a
    // definite value. If two objects differ in line colour, the loop below puts that ambiguity
    // back.
    const CAttributeSet original = set;
    complete(set);
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(kAttributeCount); ++id) {
        if (original.IsAmbiguous(static_cast<Attribute>(id)))
            set.TakeAttribute(original, static_cast<Attribute>(id));
    }
}

// Fill and line sets go through a bundle and back, which can give them attributes that the owner
// lacks. Shadow, 3-D and connector sets are only cut down, so what the owner lacks stays missing
// there.
void Reduce(CAttributeSet& set, FormatKind kind) {
    switch (GroupOf(kind)) {
    case Group::Fill:
        CompleteKeepingAmbiguity(set, [](CAttributeSet& s) { AttrSetFromFillBundle(s, FillBundleFromAttrSet(s)); });
        break;
    case Group::Line:
        CompleteKeepingAmbiguity(set, [](CAttributeSet& s) { AttrSetFromLineBundle(s, LineBundleFromAttrSet(s)); });
        break;
    case Group::Shadow:
        KeepOnly(set, {kShadowAttributes});
        break;
    case Group::ThreeD:
        KeepOnly(set, {kThreeDAttributes});
        break;
    case Group::Connector:
        KeepOnly(set, {{Attribute::SourceArrowStyle, Attribute::SegmentArrows},
                       {Attribute::FilledLine, Attribute::CrossoverSize}});
        break;
    case Group::Whole:
        break;
    }
}

}  // namespace

bool IsSelectionKind(FormatKind kind) {
    // This relies on the selection kinds being numbered from 29 to 33 without a gap; TextAreaFill,
    // at 34, is already outside. A selection kind numbered elsewhere would be taken for an
    // ordinary one.
    return kind >= FormatKind::SelectionFill && kind <= FormatKind::SelectionThreeD;
}

bool IsDefaultKind(FormatKind kind) {
    // These kinds are listed singly because their numbers, 15 to 17 and 23 to 24, form no single
    // range.
    switch (kind) {
    case FormatKind::DefaultFill:
    case FormatKind::DefaultLine:
    case FormatKind::DefaultArrowheads:
    case FormatKind::DefaultShadow:
    case FormatKind::DefaultThreeD:
        return true;
    default:
        return false;
    }
}

CTextArea* FormatTextArea(CDiagramObject& object, int index) {
    // An object without text areas gives null; judging the index is left to GetAt.
    CTextAreas* areas = object.GetTextAreas();
    return areas ? areas->GetAt(index) : nullptr;
}

HRESULT COmAttributeHolder::Create(COmAttributeHolder** result) {
    if (!result)
        return E_POINTER;
    // The block comes from the object model's heap, so it must go back through the explicit
    // destructor call and OmHeapFree in Release, not through delete. The count starts at 0, and
    // the AddRef below makes it the caller's one reference.
    void* block = OmHeapAlloc(sizeof(COmAttributeHolder));
    *result = block ? new (block) COmAttributeHolder() : nullptr;
    if (!*result)
        return E_OUTOFMEMORY;
    (*result)->AddRef();
    return S_OK;
}

COmAttributeHolder::~COmAttributeHolder() {
    // The destructor's body runs before the members are destroyed, so the cache is still whole
    // while its wrappers are unlinked.
    m_wrappers.UnlinkAll();
}

STDMETHODIMP_(ULONG) COmAttributeHolder::Release() {
    // The count is copied to a local because the member must not be read once the block has been
    // freed.
    const std::uint32_t remaining = --m_refCount;
    if (remaining == 0) {
        // A count of 1 during destruction lets cleanup code take and drop a reference: it goes
        // from 1 to 2 and back to 1, never reaching zero and starting a second destruction.
        m_refCount = 1;
        this->~COmAttributeHolder();
        OmHeapFree(this);
    }
    return remaining;
}

STDMETHODIMP COmAttributeHolder::QueryInterface(REFIID id, void** result) {
    return AnswerInterface(id, result, [this](const GUID& wanted) -> void* {
        // Both identifiers get the same pointer, as COM identity requires for IUnknown. The cast
        // is needed because the result travels as void*, where no later conversion could adjust it
        // to the right base.
        return wanted == IID_IUnknown || wanted == __uuidof(IOmLink) ? static_cast<IOmLink*>(this) : nullptr;
    });
}

// The native pointer is kept untyped, and the owner kind is the record of its real type. Every
// cast of GetOwnerObject therefore has to stand behind a test of the matching owner kind; a wrong
// pair here would make those casts undefined.
void COmAttributeHolder::Attach(OwnerKind owner, void* native, WrapperCache* cache, FormatKind kind) {
    m_owner = owner;
    m_kind = kind;
    LinkTo(native, cache);
}

void COmAttributeHolder::AttachToDocument(CGrovDoc& document, FormatKind kind) {
    Attach(OwnerKind::Document, &document, &document.GetWrapperCache(), kind);
}

void COmAttributeHolder::AttachToObject(CDiagramObject& object, FormatKind kind) {
    m_object = CObjectRef{&object};
    Attach(OwnerKind::Object, &object, &object.GetWrapperCache(), kind);
}

void COmAttributeHolder::AttachToGraphic(const COmGraphicLink& graphic, CSymbol& symbol, FormatKind kind) {
    m_graphic = Ref<CSymbol>{&symbol};
    m_graphicLink = graphic.CreateForMember(&symbol);
    // No wrapper cache goes with a graphic, unlike the other owners; the reference taken in
    // m_graphic keeps this symbol pointer valid.
    Attach(OwnerKind::Graphic, &symbol, nullptr, kind);
}

void COmAttributeHolder::AttachToSelection(CSelection& selection, FormatKind kind) {
    Attach(OwnerKind::Selection, &selection, &selection.GetWrapperCache(), kind);
}

void COmAttributeHolder::AttachToDiagram(CChart& chart, FormatKind kind) {
    Attach(OwnerKind::Diagram, &chart, &chart.GetWrapperCache(), kind);
}

void COmAttributeHolder::AttachToText(CDiagramObject& object, int areaIndex, FormatKind kind) {
    m_object = CObjectRef{&object};
    m_areaIndex = areaIndex;
    Attach(OwnerKind::Text, &object, &object.GetWrapperCache(), kind);
}

CSymbol* COmAttributeHolder::GetObjectSymbol() const {
    CDiagramObject* object = m_object.Get();
    if (!object)
        return nullptr;
    // Other objects, such as connectors, give null here, so a graphic fill or line picked up from
    // them stays an empty set.
    if (object->IsKindOf(ObjectType::Shape) || object->IsKindOf(ObjectType::TextBlock))
        return object->GetSymbol();
    return nullptr;
}

CSymbol* COmAttributeHolder::GetGraphicSymbol() const {
    return m_graphicLink ? m_graphicLink->GetSymbol() : nullptr;
}

HRESULT COmAttributeHolder::PickUpRaw(CAttributeSet& out) const {
    // This test must precede the switch, whose cases dereference the owner without checking it. An
    // unattached holder passes, since it has no owner to lose.
    if (OwnerLost())
        return E_UNEXPECTED;
    switch (m_owner) {
    case OwnerKind::Document:
        // Any other kind on a document succeeds and leaves the set empty, whereas selections,
        // diagrams and texts refuse a foreign kind with E_FAIL.
        if (IsDefaultKind(m_kind))
            out = static_cast<CGrovDoc*>(GetOwnerObject())->GetDefaultAttributes(DefaultAttributes::Shape);
        return S_OK;
    case OwnerKind::Object: {
        CDiagramObject& object = *m_object;
        switch (m_kind) {
        case FormatKind::ObjectFill:
        case FormatKind::ObjectLine:
        case FormatKind::ObjectWhole:
        case FormatKind::ObjectShadow:
        case FormatKind::ObjectThreeD:
            object.GetAttributes(out);
            break;
        case FormatKind::LeaderLine:
        case FormatKind::LeaderArrowheads:
            if (const auto* block = dynamic_cast<const CTextBlock*>(&object))
                out = block->GetLeaderAttributes();
            break;
        case FormatKind::DepartmentHeaderFill:
            // A department's own attributes are those of its header box.
            if (object.IsKindOf(ObjectType::Department))
                object.GetAttributes(out);
            break;
        case FormatKind::DepartmentFill:
            if (const auto* department = dynamic_cast<const CDepartment*>(&object))
                out = department->GetLaneFill();
            break;
        case FormatKind::GraphicFill:
        case FormatKind::GraphicLine:
            if (CSymbol* symbol = GetObjectSymbol())
                out = symbol->GetAttributes();
            break;
        // A kind that does not suit an object is no failure: as with the casts above that find
        // another type, the set stays empty and the pick-up succeeds.
        default:
            break;
        }
        return S_OK;
    }
    case OwnerKind::Graphic:
        if (const CSymbol* symbol = GetGraphicSymbol()) {
            out = symbol->GetAttributes();
            return S_OK;
        }
        // A graphic whose link no longer yields a symbol is reported like a lost owner.
        return E_UNEXPECTED;
    case OwnerKind::Selection: {
        if (!IsSelectionKind(m_kind))
            return E_FAIL;
        auto& selection = *static_cast<CSelection*>(GetOwnerObject());
        const CObjectSet objects = MembersOnItsChart(selection);
        bool first = true;
        for (CDiagramObject& object : objects) {
            CAttributeSet own;
            object.GetAttributes(own);
            // The first object's set is taken whole, so that the empty set passed in has no part
            // in the merge. A selection without objects leaves the set empty and still succeeds.
            if (first)
                out = own;
            else
                out.PickUpFrom(own);
            first = false;
        }
        return S_OK;
    }
    case OwnerKind::Diagram: {
        auto& chart = *static_cast<CChart*>(GetOwnerObject());
        switch (m_kind) {
        // The header's fill and line come from one stored set; what tells them apart is Reduce,
        // which completes one through the fill bundle and the other through the line bundle. The
        // off-page kinds below work the same way.
        case FormatKind::LaneHeaderFill:
        case FormatKind::LaneHeaderLine:
            out = chart.GetDepartments().GetFormats().areaAndFrame;
            return S_OK;
        case FormatKind::HeaderDivider:
            out = chart.GetDepartments().GetFormats().headerDivider;
            return S_OK;
        case FormatKind::LaneDivider:
            out = chart.GetDepartments().GetFormats().laneDivider;
            return S_OK;
        case FormatKind::OffPageLine:
        case FormatKind::OffPageFill:
            out = chart.GetOffPageConnectors().GetAttributes();
            return S_OK;
        default:
            return E_FAIL;
        }
    }
    case OwnerKind::Text:
        if (m_kind != FormatKind::TextAreaFill && m_kind != FormatKind::TextAreaLine)
            return E_FAIL;
        // An index without an area leaves the set empty and is no failure.
        if (const CTextArea* area = FormatTextArea(*m_object, m_areaIndex))
            out = area->GetAttributes();
        return S_OK;
    case OwnerKind::None:
        break;
    }
    // Control gets here only for a holder without an owner, because every other case returns. Its
    // kind must then be Unattached, and its own set is the source.
    if (m_kind != FormatKind::Unattached)
        return E_UNEXPECTED;
    out = m_attrs;
    return S_OK;
}

HRESULT COmAttributeHolder::PickUpFromOwner(CAttributeSet& out) const {
    // Several paths in PickUpRaw succeed without touching the set, so stale values from the caller
    // would pass for the owner's if it were not emptied first.
    out.Empty();
    const HRESULT result = PickUpRaw(out);
    if (SUCCEEDED(result))
        Reduce(out, m_kind);
    return result;
}

// The same reduction as in PickUpFromOwner, applied to one object, so that its value is comparable
// with what a read of the whole format gives.
CAttributeSet COmAttributeHolder::PickUpOwn(const CDiagramObject& object) const {
    CAttributeSet own;
    object.GetAttributes(own);
    Reduce(own, m_kind);
    return own;
}

HRESULT COmAttributeHolder::GetAttribute(Attribute id, std::int32_t& value) const {
    CAttributeSet set;
    if (const HRESULT picked = PickUpFromOwner(set); FAILED(picked)) {
        value = kUnreadable;
        return picked;
    }
    value = set.GetAttribute(id);
    return S_OK;
}

HRESULT COmAttributeHolder::SetAttribute(Attribute id, std::int32_t value) {
    CAttributeSet set;
    if (const HRESULT picked = PickUpFromOwner(set); FAILED(picked))
        return picked;
    // The set that is applied holds everything the pick-up kept, not just this attribute. Setting
    // the attribute gives a selection one value for all its objects, while other attributes they
    // disagree on remain ambiguous.
    set.SetAttribute(id, value);
    return ApplyToOwner(set);
}

HRESULT COmAttributeHolder::GetEachAttribute(Attribute id, std::vector<std::int32_t>& values) const {
    values.clear();
    // The owner is tested before the cast below. A lost owner or an unsuitable kind skips this
    // block and gets its proper failure code from GetAttribute.
    if (m_owner == OwnerKind::Selection && !OwnerLost() && IsSelectionKind(m_kind)) {
        // As in the merged read, an object that keeps no such attribute (a line's fill) takes no part: what the others
        // were given is what the selection reads.
        std::vector<std::int32_t> all;
        for (const CDiagramObject& object : MembersOnItsChart(*static_cast<CSelection*>(GetOwnerObject()))) {
            CAttributeSet own;
            object.GetAttributes(own);
            all.push_back(PickUpOwn(object).GetAttribute(id));
            // Membership is asked of the raw set, because the reduced one may hold a fill that
            // completion supplied. With a shape filled in colour 5 and a line that has no fill,
            // the full list gets two values but the result gets just the 5.
            if (own.IsMember(id))
                values.push_back(all.back());
        }
        // No object keeps the attribute, so the reduced values of all of them are given instead.
        if (values.empty())
            values = std::move(all);
        if (!values.empty())
            return S_OK;
    }
    // A selection without objects also arrives here and yields one value, so a successful call
    // never returns an empty list.
    std::int32_t value = 0;
    const HRESULT read = GetAttribute(id, value);
    if (SUCCEEDED(read))
        values.push_back(value);
    return read;
}

HRESULT COmAttributeHolder::ChangeEachAttribute(Attribute id, const std::function<std::int32_t(std::int32_t)>& change) {
    CAttributeSet set;
    // For a selection this pick-up also serves as the check that the owner is alive and the kind
    // fits, before any object is changed.
    if (const HRESULT picked = PickUpFromOwner(set); FAILED(picked))
        return picked;
    if (m_owner == OwnerKind::Selection) {
        return ApplyToSelection(set, [&](const CDiagramObject& object, CAttributeSet& own) {
            // The change starts from each object's own value, not from the merged one, which may
            // be ambiguous. Adding 2 to widths of 1 and 4 gives 3 and 6. The function may thus run
            // once for each object and should not depend on a single call.
            own.SetAttribute(id, change(PickUpOwn(object).GetAttribute(id)));
        });
    }
    set.SetAttribute(id, change(set.GetAttribute(id)));
    return ApplyToOwner(set);
}

HRESULT COmAttributeHolder::GetOwnerWrapper(IDispatch** result) const {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (OwnerLost())
        return E_UNEXPECTED;
    switch (m_owner) {
    case OwnerKind::Document: {
        // The typed pointer owns the reference until Detach hands it to the caller, so none is
        // added or lost; when the call leaves it null, the caller gets null together with the
        // failure code.
        ComPtr<IOmDocument> document;
        const HRESULT got = GetOmDocument(static_cast<CGrovDoc*>(GetOwnerObject()), kOmModelVersion, document.Put());
        *result = document.Detach();
        return got;
    }
    case OwnerKind::Object: {
        ComPtr<IOmObject> object;
        const HRESULT got = GetOmObject(m_object.Get(), kOmModelVersion, object.Put());
        *result = object.Detach();
        return got;
    }
    case OwnerKind::Graphic: {
        // The graphic of the same owner, whose changes are that owner's edits as this format's are.
        ComPtr<IOmGraphic> graphic;
        // The wrapper is given a clone, so this holder keeps its own link for later reads and
        // writes.
        const HRESULT got = GetOmGraphic(m_graphicLink->Clone(), 0, kOmModelVersion, graphic.Put());
        *result = graphic.Detach();
        return got;
    }
    case OwnerKind::Selection: {
        // A snapshot of the selection as it stands, which the new wrapper owns.
        ComPtr<IOmSelection> selection;
        const HRESULT got = MakeOmSelection(std::make_unique<CSelection>(*static_cast<CSelection*>(GetOwnerObject())),
                                            kOmModelVersion, selection.Put());
        *result = selection.Detach();
        return got;
    }
    // Formats of a diagram or of a text area have no case above, so asking for their parent fails,
    // as it does for an unattached holder.
    default:
        return E_UNEXPECTED;
    }
}

void ThrowIfFormatFailed(HRESULT result) {
    if (FAILED(result))
        ThrowOmResultOnly(result);
}

COmAttributeHolder* GetAttributeHolderOf(IUnknown* format) {
    if (!format)
        return nullptr;
    ComPtr<IOmLink> link;
    if (FAILED(format->QueryInterface(__uuidof(IOmLink), reinterpret_cast<void**>(link.Put()))) || !link)
        return nullptr;
    // Answering IOmLink is not proof of a format wrapper, since the holder itself answers it too;
    // the cast decides.
    auto* wrapper = dynamic_cast<COmFormatBase*>(link.Get());
    // GetHolder dereferences the owner pointer, hence the test before it. The result carries no
    // reference of its own, so the caller must keep the format wrapper alive while using it.
    return wrapper && !wrapper->IsOwnerGone() ? &wrapper->GetHolder() : nullptr;
}

ComPtr<IDispatch> COmFormatBase::GetParent() const {
    ComPtr<IDispatch> parent;
    ThrowIfFormatFailed(GetHolder().GetOwnerWrapper(parent.Put()));
    return parent;
}

std::int32_t COmFormatBase::Read(Attribute id) const {
    std::int32_t value = 0;
    ThrowIfFormatFailed(GetHolder().GetAttribute(id, value));
    return value;
}

void COmFormatBase::Write(Attribute id, std::int32_t value) const {
    ThrowIfFormatFailed(GetHolder().SetAttribute(id, value));
}

void ApplyFormatPart(IUnknown* source, COmAttributeHolder& target, FormatPart part) {
    COmAttributeHolder* from = GetAttributeHolderOf(source);
    CAttributeSet set;
    // The source is read completely into a local set before the target is touched, so assigning a
    // format to its own owner works from a stable copy.
    if (!from || FAILED(from->PickUpFromOwner(set)))
        ThrowOmError(IDE_OM_FORMAT_FAILED);
    switch (part) {
    case FormatPart::Fill:
        // Reduce completes a fill without removing other attributes, and the source may be a whole
        // format, so the narrowing to the assigned property happens here.
        KeepOnly(set, {{Attribute::FillColor, Attribute::FillKind}});
        break;
    case FormatPart::Line:
        // The corner radius is named as a range of its own because the span from line colour to
        // line width does not take it in.
        KeepOnly(set,
                 {{Attribute::LineColor, Attribute::LineWidth}, {Attribute::CornerRadius, Attribute::CornerRadius}});
        break;
    case FormatPart::Shadow:
        KeepOnly(set, {kShadowAttributes});
        break;
    case FormatPart::ThreeD:
        KeepOnly(set, {kThreeDAttributes});
        break;
    case FormatPart::Whole:
        break;
    }
    // Unlike SetAttribute, this does not pick up the target's attributes first: the set holds what
    // came from the source and nothing of the target's. A failure here passes on the target's
    // code, not IDE_OM_FORMAT_FAILED.
    ThrowIfFormatFailed(target.ApplyToOwner(set));
}

void CopyOmFormatToObject(IUnknown* source, CDiagramObject& target, FormatKind kind, FormatPart part) {
    // Capturing by reference is sound because both functions run before AssignOmFormat returns:
    // first the attachment, then the copy, then the release of the temporary holder. The two
    // functions below differ in the owner they attach.
    AssignOmFormat([&](COmAttributeHolder& holder) { holder.AttachToObject(target, kind); },
                   [&](COmAttributeHolder& holder) { ApplyFormatPart(source, holder, part); });
}

void CopyOmFormatToDocument(IUnknown* source, CGrovDoc& target, FormatKind kind, FormatPart part) {
    AssignOmFormat([&](COmAttributeHolder& holder) { holder.AttachToDocument(target, kind); },
                   [&](COmAttributeHolder& holder) { ApplyFormatPart(source, holder, part); });
}

void CopyOmFormatToDiagram(IUnknown* source, CChart& target, FormatKind kind, FormatPart part) {
    AssignOmFormat([&](COmAttributeHolder& holder) { holder.AttachToDiagram(target, kind); },
                   [&](COmAttributeHolder& holder) { ApplyFormatPart(source, holder, part); });
}

}  // namespace ledgrove
