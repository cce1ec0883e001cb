// A shape's life on a chart, its class and graphic, its options and its attributes.
#include "core/model/shapes/shape.h"

#include "core/data/links/link_array.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/form_fit.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

CShape::CShape() : CDiagramObject{ObjectType::Shape} {
    SetTextSizing(TextSizing::Fixed);
}

CShape::~CShape() = default;

bool CShape::HasCapability(Capability capability) const {
    switch (capability) {
    case Capability::HasText:
    case Capability::RotatableText:
        return HasAnyText();
    case Capability::CanHaveLinks:
    case Capability::CanHaveNote:
    case Capability::EditableText:
    case Capability::RecomputesAttachPoints:
    case Capability::Rotatable:
    case Capability::Area:
    case Capability::Formattable:
        return true;
    case Capability::HasConnectPoints:
        return GetConnectPointCount() > 0;
    case Capability::AcceptsConnections:
        return GetConnectPointCount() > 0 ||
               m_connectionOptions.HasAny(
                   {ConnectPointKind::ClassPoints, ConnectPointKind::Outline, ConnectPointKind::Centre});
    case Capability::ClosedOutline:
        return GetSymbol() && GetSymbol()->QuerySymbol(SymbolQuery::EnclosesArea);
    case Capability::ConnectsAnywhere:
        return m_connectionOptions.Has(ConnectPointKind::Outline);
    case Capability::HasTextFields:
        return (m_labels && !m_labels->IsEmpty()) || HasAnyTextField();
    default:
        return CDiagramObject::HasCapability(capability);
    }
}

void CShape::SetChart(CChart& chart, bool loading) {
    if (m_shapeClass && !GetChart())
        m_shapeClass->AddUse();
    CDiagramObject::SetChart(chart, loading);
}

void CShape::RemoveFromChart(bool forGood) {
    if (m_shapeClass && GetChart())
        m_shapeClass->ReleaseUse();
    // The texts of labels are set in the fonts of the chart's document.
    if (m_labels)
        m_labels->FreeTexts();
    CDiagramObject::RemoveFromChart(forGood);
}

void CShape::SetShapeClass(CShapeClass* shapeClass) {
    if (m_shapeClass == shapeClass)
        return;
    const Ref<CShapeClass> previous = std::exchange(m_shapeClass, shapeClass);
    if (!GetChart())
        return;
    if (previous)
        previous->ReleaseUse();
    if (shapeClass)
        shapeClass->AddUse();
    NoteBoundsChanged();
}

CSymbol* CShape::GetSymbol() const {
    if (m_symbol)
        return m_symbol.Get();
    return m_shapeClass ? m_shapeClass->GetSymbol() : nullptr;
}

void CShape::SetSymbol(Ref<CSymbol> symbol) {
    m_symbol = std::move(symbol);
    NoteBoundsChanged();
}

void CShape::ReleaseSymbol() {
    SetSymbol(nullptr);
}

bool CShape::HasPolyGeometry() const {
    return GetSymbol() && GetSymbol()->HasGeometry();
}

void CShape::SetFormFit(const CFormFit& formFit) {
    m_formFit = formFit.IsDefault() ? nullptr : std::make_unique<CFormFit>(formFit);
    NoteBoundsChanged();
}

bool CShape::HasClassFlag(ShapeClassFlag flag) const {
    return m_shapeClass && m_shapeClass->GetFlags().Has(flag);
}

void CShape::SetClassFlag(ShapeClassFlag flag, bool on) {
    if (m_shapeClass)
        m_shapeClass->SetFlag(flag, on);
}

void CShape::SetOption1(bool on) {
    SetClassFlag(ShapeClassFlag::KeepAspectRatio, on);
    SetOption(ObjectOption::KeepAspectRatio, on);
}

bool CShape::GetUseLinkIndicator() const {
    return HasClassFlag(ShapeClassFlag::UseLinkIndicator);
}

void CShape::SetUseLinkIndicator(bool use) {
    SetClassFlag(ShapeClassFlag::UseLinkIndicator, use);
}

bool CShape::GetAllowNumber() const {
    return !HasClassFlag(ShapeClassFlag::NoNumber);
}

void CShape::SetAllowNumber(bool allow) {
    SetClassFlag(ShapeClassFlag::NoNumber, !allow);
}

bool CShape::GetAvoidMe() const {
    return !HasClassFlag(ShapeClassFlag::LinesPassThrough);
}

void CShape::SetAvoidMe(bool avoid) {
    SetClassFlag(ShapeClassFlag::LinesPassThrough, !avoid);
}

void CShape::GetAttributes(CAttributeSet& attributes) const {
    if (const CSymbol* symbol = GetSymbol())
        symbol->GetAttributes().ApplyTo(attributes);
    m_attributes.ApplyTo(attributes);
    m_effects.GetAttributes(attributes);
    attributes.SetAttribute(Attribute::NumberShown, IsNumberShown());
    attributes.RemoveAttributes(Attribute::SourceArrowStyle, Attribute::DestArrowColor);
}

void CShape::SetAttributes(const CAttributeSet& attributes) {
    attributes.ApplyTo(m_attributes);
    m_effects.SetFromAttributes(attributes);
    NoteBoundsChanged();
}

void CShape::ReplaceOwnAttributes(const CAttributeSet& attributes) {
    m_attributes = attributes;
    NoteBoundsChanged();
}

void CShape::CopyAttributesTo(CAttributeSet& attributes) const {
    attributes = m_attributes;
}

void CShape::SetOldFillPattern(std::int32_t pattern) {
    const auto kind = static_cast<FillKind>(pattern);
    const bool isPlain = kind == FillKind::None || kind == FillKind::Solid;
    SetAttributes({{Attribute::FillKind, isPlain ? kind : FillKind::Pattern}, {Attribute::Pattern, pattern}});
}

void CShape::SetEffects(const CShapeEffects& effects) {
    m_effects = effects;
    NoteBoundsChanged();
}

CLinkArray* CShape::GetLinks() {
    if (!m_links)
        m_links = std::make_unique<CLinkArray>(*this);
    return m_links.get();
}

CLink* CShape::GetDefaultLink() const {
    return m_links ? m_links->GetDefaultLink() : nullptr;
}

CObjectRecordList& CShape::GetRecordList() {
    if (!m_records)
        m_records = std::make_unique<CObjectRecordList>(*this);
    return *m_records;
}

bool CShape::HasRecords() const {
    return m_records && !m_records->IsEmpty();
}

CObjectRef CShape::Clone() const {
    // The records only name the class and the lanes.
    const auto copy = MakeRef<CShape>();
    copy->m_shapeClass = m_shapeClass;
    if (m_placement) {
        copy->EditPlacement().firstLane = m_placement->firstLane;
        copy->m_placement->secondLane = m_placement->secondLane;
    }
    CopyBodyTo(*copy);
    return copy;
}

}  // namespace ledgrove
