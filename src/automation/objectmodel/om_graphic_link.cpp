// The graphic link, its edit scope and the relative coordinates of the graphic wrappers.
#include "automation/objectmodel/om_graphic_link.h"

#include <cmath>
#include <limits>

#include "automation/com/query_interface.h"
#include "automation/objectmodel/events/om_object_events.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// What the automation hangs on a symbol: the cache of its wrappers.
class SymbolWrappers final : public SymbolLink {
public:
    // One cache per symbol, shared by every link over it, so that all of its wrappers are found in
    // one place.
    WrapperCache cache;
};

/// The rectangle of the outermost symbol's coordinate space.
Rect OuterSpace(CSymbol& symbol) {
    // A member deep inside nested groups is measured against the space of the outermost group, not
    // of the group that holds it.
    return symbol.GetOutermostSymbol().GetCoordinateSpace();
}

double Fraction(std::int64_t value, std::int64_t extent) {
    // A space without extent has no meaningful fraction; 0 is given in place of a division by
    // zero.
    return extent == 0 ? 0.0 : static_cast<double>(value) / static_cast<double>(extent);
}

std::int32_t Scaled(double fraction, std::int64_t extent) {
    return FractionToUnits(fraction * static_cast<double>(extent));
}

}  // namespace

WrapperCache& GetSymbolWrapperCache(CSymbol& symbol) {
    if (auto* wrappers = dynamic_cast<SymbolWrappers*>(symbol.GetLink()))
        return wrappers->cache;
    // Made on the first request. The reference to the cache is taken before ownership moves to the
    // symbol, as `made` is empty afterwards; the object itself stays where it is.
    auto made = std::make_unique<SymbolWrappers>();
    WrapperCache& cache = made->cache;
    symbol.SetLink(std::move(made));
    return cache;
}

// Element 0 is the symbol and element 1 the owner, and the rest of the class reads them by those
// places, so the two calls must stay in this order. A link with an owner does not keep its symbol
// alive; one without holds a reference, as nothing else might.
COmGraphicLink::COmGraphicLink(CSymbol* symbol, OwnerKind kind, void* owner, WrapperCache* ownerCache) : m_kind(kind) {
    LinkTo(symbol, symbol ? &GetSymbolWrapperCache(*symbol) : nullptr);
    if (kind != OwnerKind::None)
        LinkTo(owner, owner ? ownerCache : nullptr);
    else
        m_kept = Ref<CSymbol>{symbol};
}

std::unique_ptr<COmGraphicLink> COmGraphicLink::Create(CSymbol* symbol) {
    return std::unique_ptr<COmGraphicLink>(new COmGraphicLink(symbol, OwnerKind::None, nullptr, nullptr));
}

std::unique_ptr<COmGraphicLink> COmGraphicLink::CreateForObject(CSymbol* symbol, CDiagramObject* object) {
    return std::unique_ptr<COmGraphicLink>(
        new COmGraphicLink(symbol, OwnerKind::Object, object, object ? &object->GetWrapperCache() : nullptr));
}

std::unique_ptr<COmGraphicLink> COmGraphicLink::CreateForShapeClass(CSymbol* symbol, CShapeClass* shapeClass,
                                                                    CGrovDoc* document) {
    auto link = std::unique_ptr<COmGraphicLink>(
        new COmGraphicLink(symbol, OwnerKind::ShapeClass, document, document ? &document->GetWrapperCache() : nullptr));
    // The linked owner is the document, while the class is held by reference. With a class given,
    // `GetSymbol` answers with the class's current symbol, so the link survives a replacement of
    // the symbol it was made with.
    link->m_shapeClass = Ref<CShapeClass>{shapeClass};
    link->m_followsClass = shapeClass != nullptr;
    return link;
}

std::unique_ptr<COmGraphicLink> COmGraphicLink::Clone() const {
    // `GetSymbol` is asked for the symbol, not element 0, so a copy made after the class's symbol
    // was replaced stands over the new one.
    return CreateForMember(GetSymbol());
}

std::unique_ptr<COmGraphicLink> COmGraphicLink::CreateForMember(CSymbol* member) const {
    // An owner that has gone stays gone in the copy: its link is made to nothing.
    auto* owner = m_kind == OwnerKind::None ? nullptr : GetLinkedObject(1);
    WrapperCache* cache = nullptr;
    if (owner && m_kind == OwnerKind::Object)
        cache = &static_cast<CDiagramObject*>(owner)->GetWrapperCache();
    else if (owner)
        cache = &static_cast<CGrovDoc*>(owner)->GetWrapperCache();
    // For a link without an owner `IsOwnerLost` is false, so the member is taken and, through the
    // constructor, kept alive.
    CSymbol* symbol = IsOwnerLost() ? nullptr : member;
    auto link = std::unique_ptr<COmGraphicLink>(new COmGraphicLink(symbol, m_kind, owner, cache));
    link->m_shapeClass = m_shapeClass;
    // Only a copy over the class's own symbol goes on following the class. For a member of its
    // group this is false, or the copy would answer with the whole group instead of the member.
    link->m_followsClass = m_followsClass && symbol && symbol == GetSymbol();
    return link;
}

COmGraphicLink::~COmGraphicLink() {
    // An edit still open is ended first, while the symbol and the owner are still linked.
    if (m_edit) {
        m_edit->End();
        m_edit.reset();
    }
    m_wrappers.UnlinkAll();
    // The kept symbol may die with the link: its wrappers, this link among them, are to hear of it no more.
    if (m_kept)
        Unlink(m_kept.Get());
}

STDMETHODIMP COmGraphicLink::QueryInterface(REFIID id, void** result) {
    return AnswerInterface(id, result, [this](const GUID& wanted) -> void* {
        // The cast to `IOmLink` comes before the pointer turns into `void*`, so the caller gets
        // the address of that interface.
        return wanted == IID_IUnknown || wanted == __uuidof(IOmLink) ? static_cast<IOmLink*>(this) : nullptr;
    });
}

bool COmGraphicLink::IsOwnerLost() const {
    // `None` is tested first: such a link has no element 1 and would otherwise count as having
    // lost its owner.
    return m_kind != OwnerKind::None && !GetLinkedObject(1);
}

CSymbol* COmGraphicLink::GetSymbol() const {
    if (IsOwnerLost())
        return nullptr;
    // The linked symbol is passed over here, since it may be one that the class has since
    // replaced.
    if (m_followsClass)
        return m_shapeClass->GetSymbol();
    auto* symbol = static_cast<CSymbol*>(GetOwnerObject());
    // A member of a symbol that the class has given up belongs to the history, which alone may change it.
    if (symbol && m_kind == OwnerKind::ShapeClass && m_shapeClass &&
        &symbol->GetOutermostSymbol() != m_shapeClass->GetSymbol())
        return nullptr;
    return symbol;
}

CDiagramObject* COmGraphicLink::GetOwningObject() const {
    return m_kind == OwnerKind::Object ? static_cast<CDiagramObject*>(GetLinkedObject(1)) : nullptr;
}

CGrovDoc* COmGraphicLink::GetContext() const {
    switch (m_kind) {
    case OwnerKind::Object:
        // An object on no chart gives no document, just as one that is gone does.
        if (CDiagramObject* object = GetOwningObject())
            return object->GetChart() ? object->GetDocument() : nullptr;
        return nullptr;
    case OwnerKind::ShapeClass:
        return static_cast<CGrovDoc*>(GetLinkedObject(1));
    case OwnerKind::None:
        break;
    }
    return nullptr;
}

bool COmGraphicLink::BeginEdit(UndoLabel label) {
    // Cleared at the start, so that each way out that opens no transaction leaves the link without
    // one.
    m_edit.reset();
    // An owning object on no chart was deleted or undone: it belongs to the history, which alone may change it.
    if (const CDiagramObject* object = GetOwningObject(); object && !object->GetChart())
        return false;
    CGrovDoc* document = GetContext();
    // Without a document there is no undo to record: the edit is allowed and simply changes the
    // symbol.
    if (!document)
        return true;
    if (CDiagramObject* object = GetOwningObject()) {
        auto edit =
            std::make_unique<CObjectTransaction>(*object->GetChart(), label, CObjectSet{*object}, Record::Symbol);
        // The transaction is still local here, so when it refuses to begin it dies with this
        // return and `m_edit` stays empty.
        if (!edit->Begin())
            return false;
        // The object transaction keeps a text block's frame; a shape's own graphic is kept here.
        if (!object->IsKindOf(ObjectType::TextBlock))
            edit->GetUndoManager().Record<CSymbolUndo>(*object);
        // The link takes the transaction over only after it has begun and its records are made.
        // The caller's change comes later still, so the records hold the state before it.
        m_edit = std::move(edit);
        return true;
    }
    auto edit = std::make_unique<CUndoTransaction>(*document, label);
    if (!edit->Begin())
        return false;
    if (m_shapeClass)
        edit->GetUndoManager().Record<CClassSymbolUndo>(*m_shapeClass, *document);
    m_edit = std::move(edit);
    // Called before the change, so that the area which the shapes cover with the old symbol is
    // repainted too; `EndEdit` does the same for the new one.
    RepaintClassShapes(true);
    return true;
}

void COmGraphicLink::RepaintClassShapes(bool whole) const {
    CGrovDoc* document = GetContext();
    // Links of the other kinds carry no class and leave here, so both callers may call without
    // asking for the kind.
    if (!m_shapeClass || !document)
        return;
    // A class may have shapes on several charts, so the whole document is walked and not just the
    // chart in view.
    for (int index = 0; index < document->GetChartCount(); ++index) {
        CChart& chart = document->GetChart(index);
        for (CDiagramObject& shape : m_shapeClass->FindShapes(chart)) {
            if (whole)
                chart.InvalidateObjectTree(shape);
            else
                chart.InvalidateObjectAndChildren(shape);
        }
    }
}

void COmGraphicLink::EndEdit(bool closes) {
    // The object is looked up again, as the change may have taken it off its chart or deleted it.
    // The event is sent while the transaction is still open.
    if (CDiagramObject* object = GetOwningObject(); object && object->GetChart())
        TellObjectEvent(*object, ObjectEvent::OnFormatChanged);
    RepaintClassShapes(false);
    // A nested scope passes false: its event and repaint happen, but the transaction stays open
    // for the outer scope to end.
    if (closes && m_edit) {
        m_edit->End();
        m_edit.reset();
    }
}

CGraphicEditScope::~CGraphicEditScope() {
    // Runs also while an exception unwinds, which is how a change that throws still gets its end.
    // A scope whose `Begin` failed does nothing.
    if (m_begun)
        m_link.EndEdit(!m_nested);
}

bool CGraphicEditScope::Begin() {
    // A scope begins once; a second call reports failure and leaves the running edit as it is.
    if (m_begun)
        return false;
    // An edit already open on this link is joined, so changes made within one another share a
    // single undo step.
    if (m_link.HasOpenEdit()) {
        m_begun = m_nested = true;
        return true;
    }
    m_begun = m_link.BeginEdit(kLabel);
    return m_begun;
}

CSymbol* GetSymbolOfGraphic(IUnknown* graphic) {
    if (!graphic)
        return nullptr;
    ComPtr<IOmLink> link;
    if (FAILED(graphic->QueryInterface(__uuidof(IOmLink), reinterpret_cast<void**>(link.Put()))) || !link)
        return nullptr;
    // Only a graphic wrapper's owner is a link object: a wrapper of another kind has none of these interfaces.
    static const GUID* const kGraphicInterfaces[] = {&__uuidof(IOmGraphic),
                                                     &__uuidof(IOmGraphicRect),
                                                     &__uuidof(IOmGraphicRoundedRect),
                                                     &__uuidof(IOmGraphicPoly),
                                                     &__uuidof(IOmGroupGraphic),
                                                     &__uuidof(IOmGroupGraphicItems),
                                                     &__uuidof(IOmArcGraphic),
                                                     &__uuidof(IOmConvertibleGraphic),
                                                     &__uuidof(IOmPolyGeometry),
                                                     &__uuidof(IOmGeometryPath),
                                                     &__uuidof(IOmVertex),
                                                     &__uuidof(IOmVertexCurve),
                                                     &__uuidof(IOmGraphicType9)};
    bool isGraphic = false;
    for (const GUID* id : kGraphicInterfaces) {
        ComPtr<IUnknown> view;
        if (SUCCEEDED(graphic->QueryInterface(*id, reinterpret_cast<void**>(view.Put()))) && view) {
            isGraphic = true;
            break;
        }
    }
    void* owner = nullptr;
    // `GetOwner` hands out an untyped pointer, so the cast below is right only for a graphic
    // wrapper; `isGraphic` must be tested before it. The result may still be null when the link
    // has lost its symbol.
    if (!isGraphic || FAILED(link->GetOwner(&owner)) || !owner)
        return nullptr;
    return static_cast<COmGraphicLink*>(owner)->GetSymbol();
}

std::int32_t TruncateToInt32(double value) {
    // NaN and values beyond the range are settled before the cast, whose result is undefined for
    // them: 3e9 gives 2147483647, and -7.9 gives -7.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::int32_t FractionToUnits(double value) {
    constexpr double kSlack = 1e-6;
    const double nearest = std::round(value);
    // The slack makes up for rounding in the product: 0.29 * 100 comes out just below 29 and would
    // be cut to 28, but gives 29 here. A true 28.9 still gives 28. For NaN the comparison is
    // false, and the value goes on to become 0.
    return TruncateToInt32(std::abs(value - nearest) < kSlack ? nearest : value);
}

double ToRelativeX(CSymbol& symbol, std::int32_t x) {
    const Rect space = OuterSpace(symbol);
    // In a space from 100 to 300, an x of 150 gives 50 / 200 = 0.25. Positions outside the space
    // give fractions below 0 or above 1.
    return Fraction(std::int64_t{x} - space.left, std::int64_t{space.right} - space.left);
}

std::int32_t FromRelativeX(CSymbol& symbol, double fraction) {
    const Rect space = OuterSpace(symbol);
    // The distance is cut before the start is added, while `SymbolSpace::X` adds first. In a space
    // from -100 to 1, 0.5 gives -100 + 50 = -50 here and -49 there. The sum stops at the 32-bit
    // limits instead of wrapping.
    return SaturatedSum(space.left, Scaled(fraction, std::int64_t{space.right} - space.left));
}

double ToRelativeY(CSymbol& symbol, std::int32_t y) {
    const Rect space = OuterSpace(symbol);
    return Fraction(std::int64_t{y} - space.top, std::int64_t{space.bottom} - space.top);
}

std::int32_t FromRelativeY(CSymbol& symbol, double fraction) {
    const Rect space = OuterSpace(symbol);
    return SaturatedSum(space.top, Scaled(fraction, std::int64_t{space.bottom} - space.top));
}

double ToRelativeWidth(CSymbol& symbol, std::int32_t width) {
    const Rect space = OuterSpace(symbol);
    // A width is a distance, so the space's start is left out: 50 in a space from 100 to 300 is
    // 0.25.
    return Fraction(width, std::int64_t{space.right} - space.left);
}

std::int32_t FromRelativeWidth(CSymbol& symbol, double fraction) {
    const Rect space = OuterSpace(symbol);
    return Scaled(fraction, std::int64_t{space.right} - space.left);
}

double ToRelativeHeight(CSymbol& symbol, std::int32_t height) {
    const Rect space = OuterSpace(symbol);
    return Fraction(height, std::int64_t{space.bottom} - space.top);
}

std::int32_t FromRelativeHeight(CSymbol& symbol, double fraction) {
    const Rect space = OuterSpace(symbol);
    // The counterpart of `ToRelativeHeight`: no start is added, and a negative fraction gives a
    // negative height.
    return Scaled(fraction, std::int64_t{space.bottom} - space.top);
}

}  // namespace ledgrove
