// Reaches the texts and areas of each kind of owner, and records their changes.
#include "core/text/areas/text_area_ref.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label.h"
#include "core/model/page/header_footer.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "core/text/undo/area_layout_undo.h"
#include "core/text/undo/text_area_undo.h"

namespace ledgrove {
namespace {

// Gives one interface to the texts and areas of several kinds of owner, and wraps edits of them in
// an undo transaction. Reading goes through the accessors, which answer null or an empty value
// where a kind of owner lacks the thing asked for. For an edit, BeginChange opens the transaction,
// the recorders add their actions to it before the data changes, and CommitChange brings dependent
// objects up to date and closes it. For a shape class the work spreads to the shapes found in the
// charts of its document.
template <typename Kind>
Kind* OwnerAs(const CTextAreaRef::Owner& owner) {
    Kind* const* found = std::get_if<Kind*>(&owner);
    return found ? *found : nullptr;
}

CShape* FindShape(const CTextAreaRef& ref) {
    return ref.GetObject() ? ref.GetObject()->AsShape() : nullptr;
}

/// A lane's header shows its name: a change of the header's text renames the lane within the same step, as the end of
/// an edit of the header does (which renames it itself while the header is open in the editor).
void NameLaneAfterHeader(CDepartment& lane) {
    const CRichText* header = lane.GetTextArea(0);
    if (header && !header->IsBeingEdited()) {
        lane.Rename(header->GetText(PlainTextOption::KeepTabs), true, true);
    }
}

void ApplyStyle(CDiagramObject& object, int area, const CFontStyle& style) {
    if (CRichText* text = object.GetTextArea(area)) {
        CRTFormatter{*text}.ApplyFontStyle(style);
    }
}

}  // namespace

// A handle passes no constness on, like the object's own accessors of its texts.
CTextAreaRef::CTextAreaRef(const CDiagramObject& object) : m_owner(const_cast<CDiagramObject*>(&object)) {}

CTextAreaRef::CTextAreaRef(CShapeClass& shapeClass, CGrovDoc* document, std::optional<CPosition2D> previewFrame)
    : m_owner(&shapeClass), m_document(document), m_previewFrame(previewFrame) {}

CTextAreaRef::CTextAreaRef(CShapeLabel& label, CGrovDoc* document) : m_owner(&label), m_document(document) {}

CTextAreaRef::CTextAreaRef(Owner owner, CGrovDoc* document) : m_owner(owner), m_document(document) {}

// Defaulted here and not in the header, where CUndoTransaction is only declared and the unique_ptr
// could not delete it.
CTextAreaRef::~CTextAreaRef() = default;

CDiagramObject* CTextAreaRef::GetObject() const {
    return OwnerAs<CDiagramObject>(m_owner);
}

CShapeClass* CTextAreaRef::GetShapeClass() const {
    return OwnerAs<CShapeClass>(m_owner);
}

CGrovDoc* CTextAreaRef::GetDocument() const {
    if (const CDiagramObject* object = GetObject()) {
        return object->GetDocument();
    }
    // A document passed to the constructor takes precedence; only without one is a shape class
    // asked for its own.
    return !m_document && GetShapeClass() ? GetShapeClass()->GetOwnerDocument() : m_document;
}

// A preview frame overrides the owner's own position. A class has no place on a page, so its frame
// starts at the origin with the size of the class; header, footer and label owners get an empty
// position.
CPosition2D CTextAreaRef::GetOwnerPosition() const {
    if (m_previewFrame) {
        return m_previewFrame->GetNormalized();
    }
    if (const CShapeClass* shapeClass = GetShapeClass()) {
        return CPosition2D{Rect::FromSize({}, shapeClass->GetSize())}.GetNormalized();
    }
    return GetObject() ? GetObject()->GetPosition().GetNormalized() : CPosition2D{};
}

CTextAreas* CTextAreaRef::GetTextAreas() const {
    if (CDiagramObject* object = GetObject()) {
        return object->GetTextAreas();
    }
    return GetShapeClass() ? &GetShapeClass()->GetTextAreas() : nullptr;
}

CRichText* CTextAreaRef::GetTextArea(int index) const {
    if (const CDiagramObject* object = GetObject()) {
        return object->GetTextArea(index);
    }
    // From here on only a header or footer has texts to offer: the index selects the part of the
    // band. A shape class or a label answers null.
    const auto* band = std::get_if<BandTexts>(&m_owner);
    if (!band || index < 0 || index >= std::ssize(kBandParts)) {
        return nullptr;
    }
    return &band->texts->GetText(band->band, kBandParts[static_cast<std::size_t>(index)]);
}

CRichText* CTextAreaRef::GetNoteText() const {
    return GetObject() ? GetObject()->GetNote() : nullptr;
}

std::string CTextAreaRef::GetAreaText(int index) const {
    const CRichText* text = GetTextArea(index);
    return text ? text->GetText() : std::string{};
}

void CTextAreaRef::SetAreaText(int index, std::string_view bytes) const {
    if (CRichText* text = GetTextArea(index)) {
        text->SetText(bytes);
    }
}

CRichText* CTextAreaRef::RefreshField(int index, int field) const {
    CRichText* text = GetTextArea(index);
    if (text) {
        text->RefreshField(field);
    }
    return text;
}

bool CTextAreaRef::IsQuarterTurned(int index) const {
    // Qualified because the member of the same name would otherwise hide the free function.
    return ledgrove::IsQuarterTurned(GetAreaTextRotation(*this, index));
}

bool CTextAreaRef::IsAutoFitAllowed() const {
    return !GetObject() || GetObject()->IsAutoFitAllowed();
}

// An object must have areas of its own or of its class to edit; for the other kinds of owner this
// does not ask.
bool CTextAreaRef::CanEditAreas() const {
    return !GetObject() || GetTextAreas();
}

// An object yields itself. For a shape class, the charts of its document are searched anew on each
// call, so the result is empty when no document is known, and also for bands and labels.
std::vector<CDiagramObject*> CTextAreaRef::CollectOwners() const {
    std::vector<CDiagramObject*> owners;
    if (CDiagramObject* object = GetObject()) {
        owners.push_back(object);
    } else if (GetShapeClass() && GetDocument()) {
        for (CChart& chart : GetDocument()->GetCharts()) {
            for (CDiagramObject& shape : GetShapeClass()->FindShapes(chart)) {
                owners.push_back(&shape);
            }
        }
    }
    return owners;
}

void CTextAreaRef::BeforeOwnersChange() const {
    for (CDiagramObject* owner : CollectOwners()) {
        if (CChart* chart = owner->GetChart()) {
            chart->InvalidateObjectTree(*owner);
        }
    }
}

void CTextAreaRef::AfterOwnersChanged() const {
    for (CDiagramObject* owner : CollectOwners()) {
        if (CChart* chart = owner->GetChart()) {
            chart->InvalidateObjectAndChildren(*owner);
        }
    }
}

// Answers true without opening anything when the owner has neither a chart nor a document. The
// caller may then go on with its edit, and the recorders do nothing.
bool CTextAreaRef::BeginChange(unsigned descriptionId) {
    if (m_change) {
        return false;
    }
    // An object on a chart gets a transaction that knows which object is affected; everything else
    // falls back to one for the document as a whole.
    CDiagramObject* object = GetObject();
    if (object && object->GetChart()) {
        m_change = std::make_unique<CObjectTransaction>(*object->GetChart(), descriptionId, CObjectSet{*object});
    } else if (GetDocument()) {
        m_change = std::make_unique<CUndoTransaction>(*GetDocument(), descriptionId);
    }
    if (m_change && !m_change->Begin()) {
        // Refused, as during Undo and Redo: nothing may be changed.
        m_change.reset();
        return false;
    }
    // Runs only once the history has accepted the change. The owners of a class are invalidated
    // while they still have their old look, and a label's text is freed here and built again in
    // CommitChange.
    if (m_change && GetShapeClass()) {
        BeforeOwnersChange();
    } else if (CShapeLabel* label = m_change ? OwnerAs<CShapeLabel>(m_owner) : nullptr) {
        label->FreeText();
    }
    return true;
}

void CTextAreaRef::CommitChange() {
    // Taken out of the member first, so that the handle has no open change any more: its recorders
    // do nothing from here on, and BeginChange can be called again. The local pointer keeps the
    // transaction alive until the end of the method.
    const std::unique_ptr<CUndoTransaction> change = std::move(m_change);
    if (!change) {
        return;
    }
    if (GetShapeClass()) {
        AfterOwnersChanged();
    } else if (const CShapeLabel* label = OwnerAs<CShapeLabel>(m_owner)) {
        label->BuildText();
    } else if (CDepartment* lane = GetObject() ? GetObject()->AsDepartment() : nullptr) {
        // Must come before End, or the new name would not belong to the same undo step as the edit
        // of the header.
        NameLaneAfterHeader(*lane);
    }
    change->End();
}

// The one way into the undo manager for the recorders; the check here is what makes them harmless
// while no change is open.
template <typename Action, typename... Args>
void CTextAreaRef::Record(Args&&... args) const {
    if (m_change) {
        m_change->GetUndoManager().Record<Action>(std::forward<Args>(args)...);
    }
}

void CTextAreaRef::RecordTextUndo(int index, TextSnapshot snapshot) {
    if (CDiagramObject* object = GetObject()) {
        Record<CTextAreaUndo>(*object, index, snapshot);
    } else if (GetTextArea(index)) {
        // A header or footer fires no text events, and the snapshot of its formats is a copy of the whole text.
        RecordFormatUndo(index);
    }
}

void CTextAreaRef::RecordFormatUndo(int index) {
    Record<CFontStyleUndo>(*this, index);
}

void CTextAreaRef::RecordLayoutUndo(int index, const CFontStyle* style) {
    if (!m_change) {
        return;
    }
    Record<CTextAreaFrameUndo>(*this, index);
    if (style) {
        // Each owner's formats are recorded just before its text takes the style, so that undo
        // finds the old ones.
        for (CDiagramObject* owner : CollectOwners()) {
            Record<CFontStyleUndo>(*owner, index);
            ApplyStyle(*owner, index, *style);
        }
    }
}

void CTextAreaRef::RecordAreaAdded(const CFontStyle* style) {
    if (!m_change || !GetTextAreas()) {
        return;
    }
    // The new area will be appended, so its index is the present count: with areas 0 to 2, it is
    // 3. The call therefore has to come before the area is added.
    const int index = GetTextAreas()->GetCount();
    Record<CTextAreaPresenceUndo>(*this, index, AreaChange::Added);
    for (CShape* shape : CollectAreaUsers()) {
        Record<CTextAreaTextUndo>(*shape, index, AreaChange::Added);
        shape->InitDefaultText(index);
        if (style) {
            ApplyStyle(*shape, index, *style);
        }
    }
}

// Refuses the main area, index 0, and an index without an area. The area must still be in the list
// at this point, since the caller removes it afterwards; the texts of the shapes are removed here.
void CTextAreaRef::RecordAreaRemoved(int index) {
    if (!m_change || index == 0 || !GetTextAreas() || !GetTextAreas()->GetAt(index)) {
        return;
    }
    Record<CTextAreaPresenceUndo>(*this, index, AreaChange::Removed);
    for (CShape* shape : CollectAreaUsers()) {
        Record<CTextAreaTextUndo>(*shape, index, AreaChange::Removed);
        shape->RemoveTextArea(index);
    }
}

std::vector<CShape*> CTextAreaRef::CollectAreaUsers() const {
    std::vector<CShape*> shapes;
    for (CDiagramObject* owner : CollectOwners()) {
        // Compares addresses, not contents: a shape with areas of its own is left out even when
        // they equal those of the class, because a change to the class does not reach it.
        if (owner->AsShape() && owner->GetTextAreas() == GetTextAreas()) {
            shapes.push_back(owner->AsShape());
        }
    }
    return shapes;
}

void CTextAreaRef::RecordAreaUndo() {
    if (GetNoteText()) {
        Record<CNoteUndo>(*FindShape(*this));
    }
}

void CTextAreaRef::SetUseDefinitionAreas(bool useDefinition) {
    if (!m_change) {
        return;
    }
    // The two are equal just when the shape is in the wrong state: it has its own areas and should
    // use the definition's, or the reverse. If it is already as wanted, no switch is recorded.
    if (CShape* shape = FindShape(*this); shape && useDefinition == (shape->GetOwnTextAreas() != nullptr)) {
        Record<CTextAreaSourceUndo>(*shape);
        shape->SetOwnTextAreas(!useDefinition);
    }
    Record<CTextAreasInsetsUndo>(*this);
}

// Looks for this very text object, not for one with equal contents. A text that is none of the
// owner's areas, such as its note, gives no index.
std::optional<int> FindTextAreaIndex(CDiagramObject& owner, const CRichText& text) {
    for (int index = 0; index < owner.GetTextCount(); ++index) {
        if (owner.GetTextArea(index) == &text) {
            return index;
        }
    }
    return std::nullopt;
}

int GetBreakAllowance(CDiagramObject& owner, const CRichText& text) {
    // An object's note and labels have it as their owner too, but do not lie in its area.
    const CTextAreas* areas = owner.GetTextArea(0) == &text ? owner.GetTextAreas() : nullptr;
    return areas ? areas->GetBreakAllowance(text.GetDirection(), text.GetBoxWidth()) : 0;
}

}  // namespace ledgrove
