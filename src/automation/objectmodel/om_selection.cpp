// The selection's membership, enumeration, formats and clipboard.
#include "automation/objectmodel/om_selection.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_arrowhead_format.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_shadow_format.h"
#include "automation/objectmodel/om_variants.h"
#include "core/document/doc_defaults.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/editing/transfer/commands/ole_commands.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/layers/object_list.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/properties/property_lists.h"
#include "core/model/selection/selection.h"
#include "core/ports/view_port.h"

namespace ledgrove {
namespace {

/// Tells the views of a chart's own selection before and after its membership changes; a free-standing selection
/// changes unseen.
class RepaintBracket {
public:
    // Must be constructed before the first change to the membership, since the constructor sends
    // the first of the two hints. For a free-standing selection m_chart stays null and both hints
    // are skipped.
    explicit RepaintBracket(CSelection& selection)
        : m_chart(selection.IsChartSelection() ? &selection.GetChart() : nullptr) {
        if (m_chart)
            m_chart->UpdateAllViews(ViewHint::BeforeChange);
    }
    // A copy would send a second AfterChange for a single BeforeChange, so copying is ruled out.
    RepaintBracket(const RepaintBracket&) = delete;
    RepaintBracket& operator=(const RepaintBracket&) = delete;
    // Sending the second hint from the destructor keeps the pair complete on every way out of the
    // scope, including an early return, as in DoDeselectAll, or an exception.
    ~RepaintBracket() {
        if (m_chart)
            m_chart->UpdateAllViews(ViewHint::AfterChange);
    }

private:
    CChart* m_chart;
};

/// The kinds of objects that have a number of their own in SelectAll and DeselectAll.
bool IsNamedKind(const CDiagramObject& object) {
    // These six types are the ones with a case of their own in MatchesKind. A type that gets a
    // number there has to be added here too, or its objects would also match 6 and 8, which stand
    // for the rest.
    for (const ObjectType type : {ObjectType::Shape, ObjectType::Line, ObjectType::TextBlock, ObjectType::OleObject,
                                  ObjectType::Department, ObjectType::Legend}) {
        if (object.IsKindOf(type))
            return true;
    }
    return false;
}

/// Whether the object is of the kind that the argument names; -1 is every object.
bool MatchesKind(const CDiagramObject& object, std::int32_t kind) {
    // The number 2 has no case and matches nothing; DoSelectAll and DoDeselectAll refuse it before
    // they get here. A legend, for example, matches -1 and 7 but not 8, because IsNamedKind knows
    // it.
    switch (kind) {
    case -1:
        return true;
    case 0:
        return object.IsKindOf(ObjectType::Shape);
    case 1:
        return object.IsKindOf(ObjectType::Department);
    case 3:
        return object.IsKindOf(ObjectType::OleObject);
    case 4:
        return object.IsKindOf(ObjectType::Line);
    case 5:
        return object.IsKindOf(ObjectType::TextBlock);
    case 7:
        return object.IsKindOf(ObjectType::Legend);
    // 6 and 8 give the same answer here. What sets them apart is in DoSelectAll, which adds the
    // chart's group list for 6 alone.
    case 6:
    case 8:
        return !IsNamedKind(object);
    default:
        return false;
    }
}

/// Equal only when the two have the same type and the same value.
bool AreSameValues(const VARIANT& a, const VARIANT& b) {
    // Types are compared first because VarCmp would compare across numeric types: a long 5 and a
    // double 5.0 count as different here, though VarCmp calls them equal.
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    // Handled apart from VarCmp, which reports a comparison with VT_NULL as null and not as equal.
    // Two nulls have to match here, so that a search for a null value can find one.
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        // Objects are the same only when the pointers are; their contents are not looked at. Both
        // pointer types share the union's storage, so punkVal serves for VT_DISPATCH too.
        return a.punkVal == b.punkVal;
    default:
        // Strings follow the user's locale and, with no flags given, differ by case. A comparison
        // that fails returns something other than VARCMP_EQ and so counts as unequal.
        return ::VarCmp(const_cast<VARIANT*>(&a), const_cast<VARIANT*>(&b), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
    }
}

/// Whether a copy of the OLE object alone is that of its item, also while the item is open or active: an object that
/// carries data of its own, or shows as an icon, goes as a diagram's object, which keeps both, and so does one whose
/// item holds no object.
bool IsCopiedAsOwnItem(const COleObject& object) {
    // All the conditions must hold together. If one fails, DoCopy takes its other branch and
    // copies the object as part of a diagram.
    const CGrovCntrItem* item = object.GetItem();
    return item && item->GetItemState() != COleClientItem::State::Empty && !item->IsSpcChart() &&
           !object.HasFieldValues() && item->GetDrawAspect() == DVASPECT_CONTENT;
}

/// The model's wrapper behind an argument; null for anything else, or one whose object is gone.
COmLinkBase* WrapperOf(IDispatch* object) {
    // The result is borrowed: the reference taken by QueryInterface is released on return, so the
    // pointer is good only while the caller's own object is alive.
    ComPtr<IOmLink> link;
    if (!object || FAILED(object->QueryInterface(__uuidof(IOmLink), link.PutVoid())) || !link)
        return nullptr;
    // Answering to IOmLink is not enough; the cast also rejects an object that is not built on
    // COmLinkBase. The IsOwnerGone test matters because callers go on to use the native object
    // behind the wrapper.
    auto* wrapper = dynamic_cast<COmLinkBase*>(link.Get());
    return wrapper && !wrapper->IsOwnerGone() ? wrapper : nullptr;
}

/// The diagram object behind a model object of the chart; null for anything else.
CDiagramObject* ObjectOf(IDispatch* object, const CChart& chart) {
    const COmLinkBase* wrapper = WrapperOf(object);
    const std::optional<NativeObject> native = wrapper ? wrapper->DescribeNative() : std::nullopt;
    // An object on another chart, or on none, is refused as well, so DoAdd and DoRemove act only
    // on objects of the selection's own chart.
    if (!native || !native->object || native->object->GetChart() != &chart)
        return nullptr;
    return native->object;
}

}  // namespace

COmSelection::~COmSelection() {
    // The wrapper owns a free-standing selection; its link goes with the selection, before the selection itself.
    if (m_owned) {
        m_links.Unlink(m_owned.get());
        m_owned.reset();
    }
}

CSelection* COmSelection::OtherSelection(IDispatch* selection) const {
    // The cast of a null wrapper gives null, so a missing argument, a foreign object and a wrapper
    // of another kind all end in the one test below. This selection itself passes, which is why
    // the callers work on copies.
    auto* wrapper = dynamic_cast<COmSelection*>(WrapperOf(selection));
    if (!wrapper || &wrapper->Native().GetChart() != &Native().GetChart())
        return nullptr;
    return &wrapper->Native();
}

void COmSelection::DoDelete() {
    // The members are gathered into a set of their own, so DeleteObjects is not handed the live
    // membership.
    CObjectSet objects = MembersOnItsChart(Native());
    Native().GetChart().DeleteObjects(objects);
}

void COmSelection::DoDuplicate(std::int32_t dx, std::int32_t dy) {
    CSelection& selection = Native();
    CObjectSet objects = MembersOnItsChart(selection);
    if (objects.IsEmpty())
        return;
    // The same set is read again below to become the new membership, so whatever DuplicateObjects
    // leaves in it is what ends up selected. The early return above matters for the same reason:
    // with nothing to duplicate, the selection keeps its members.
    selection.GetChart().DuplicateObjects(objects, Size{dx, dy}, true);
    RepaintBracket bracket{selection};
    selection.RemoveAll();
    selection.AddSet(objects);
}

void COmSelection::DoCopy() {
    CSelection& selection = Native();
    const CObjectSet objects = MembersOnItsChart(selection);
    // Non-null only for exactly one member on the chart; two OLE objects together go as a diagram.
    // The count is that of the filtered set, which may be smaller than the selection's.
    const CDiagramObject* only = objects.GetCount() == 1 ? objects.GetAt(0) : nullptr;
    const COleObject* single = only ? only->AsOleObject() : nullptr;
    bool copied = false;
    if (single && IsCopiedAsOwnItem(*single)) {
        copied = GetItemClipboardData(*single->GetItem())->SetClipboard();
    } else {
        CGrovSrvrItem item{selection.GetChart()};
        item.SetObjects(objects);
        copied = item.CopyToClipboard();
    }
    if (!copied)
        ThrowOmError(E_FAIL);
}

void COmSelection::DoCut() {
    // DoCopy throws when the clipboard does not take the data, so DoDelete is not reached and the
    // objects stay.
    DoCopy();
    DoDelete();
}

void COmSelection::DoSelectAll(std::int32_t kind) {
    // Checked before the bracket is made, so a refused number sends no hints to the views. The
    // accepted numbers are -1, 0, 1 and 3 to 8.
    if (kind < -1 || kind > 8 || kind == 2)
        ThrowOmError(IDE_OM_BAD_VALUE);
    CSelection& selection = Native();
    CChart& chart = selection.GetChart();
    RepaintBracket bracket{selection};
    // Objects are added to what is already selected; nothing is cleared first. Calling with 0 and
    // then with 4 leaves both shapes and lines selected.
    for (CDiagramObject& object : CObjectIterator{chart, LayerMode::All, true}) {
        if (MatchesKind(object, kind))
            selection.Add(object);
    }
    if (kind == 6)
        selection.AddListObjects(chart.GetGroupList());
}

void COmSelection::DoDeselectAll(std::int32_t kind) {
    // 6 is refused here although DoSelectAll takes it, so the groups it adds cannot be taken out
    // again by that number.
    if (kind < -1 || kind > 8 || kind == 2 || kind == 6)
        ThrowOmError(IDE_OM_BAD_VALUE);
    CSelection& selection = Native();
    RepaintBracket bracket{selection};
    // Every object is meant, so the selection is emptied at once without asking about kinds.
    if (kind == -1) {
        selection.RemoveAll();
        return;
    }
    // A snapshot: one member may take its whole group out.
    const CObjectSet objects = selection.GetObjects();
    for (int index = objects.GetCount() - 1; index >= 0; --index) {
        if (MatchesKind(*objects.GetAt(index), kind))
            selection.Remove(*objects.GetAt(index));
    }
}

void COmSelection::DoAddSelection(IDispatch* other) {
    // A selection of another chart, or an argument that is no selection, is passed over in
    // silence, whereas DoAdd raises an error for an object it cannot use.
    CSelection* from = OtherSelection(other);
    if (!from)
        return;
    CSelection& selection = Native();
    RepaintBracket bracket{selection};
    // Walks a copy because the other selection may be this one, and adding to a set while walking
    // it would be unsound. The copy lives until the loop ends.
    for (CDiagramObject& object : CObjectSet{from->GetObjects()})
        selection.Add(object);
}

void COmSelection::DoRemoveSelection(IDispatch* other) {
    CSelection* from = OtherSelection(other);
    if (!from)
        return;
    CSelection& selection = Native();
    RepaintBracket bracket{selection};
    // Snapshots of both: the other may be this one, and a member may take its group out.
    for (CDiagramObject& object : CObjectSet{from->GetObjects()}) {
        // Asked of the live selection at each step: an earlier Remove may already have taken this
        // object out along with its group.
        if (selection.GetObjects().Contains(object))
            selection.Remove(object);
    }
}

void COmSelection::DoAdd(IDispatch* object) {
    CSelection& selection = Native();
    CDiagramObject* native = ObjectOf(object, selection.GetChart());
    // Thrown before the bracket exists, so an unusable argument causes no repaint.
    if (!native)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    RepaintBracket bracket{selection};
    selection.Add(*native);
}

void COmSelection::DoRemove(IDispatch* object) {
    CSelection& selection = Native();
    CDiagramObject* native = ObjectOf(object, selection.GetChart());
    if (!native)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    RepaintBracket bracket{selection};
    selection.Remove(*native);
}

void COmSelection::ChangeByProperty(const std::string& listName, const std::string& propertyName, const VARIANT& value,
                                    bool add) {
    CSelection& selection = Native();
    // One bracket spans the whole walk, so the views get a single pair of hints however many
    // objects match, and get it even when none does.
    RepaintBracket bracket{selection};
    // Looked up, not made: asking leaves no empty list behind on the objects.
    for (CDiagramObject& object : CObjectIterator{selection.GetChart(), LayerMode::All, false}) {
        const CPropertyLists* lists = object.FindPropertyLists();
        // An empty list name is never looked up, so it matches no object and the selection stays
        // as it is. An object without property lists is passed over the same way.
        const CPropertyList* list = lists && !listName.empty() ? lists->FindList(listName) : nullptr;
        const CPropertyValue* property = list ? list->FindProperty(propertyName) : nullptr;
        // The type has to match as well as the value: a property that holds the text "5" is not
        // found by the number 5.
        if (!property || !AreSameValues(property->GetValue(), value))
            continue;
        if (add)
            selection.Add(object);
        else
            selection.Remove(object);
    }
}

void COmSelection::SelectByProperty(const std::string& listName, const std::string& propertyName,
                                    const VARIANT& value) {
    ChangeByProperty(listName, propertyName, value, true);
}

void COmSelection::DeselectByProperty(const std::string& listName, const std::string& propertyName,
                                      const VARIANT& value) {
    ChangeByProperty(listName, propertyName, value, false);
}

void COmSelection::DoApplyDefaults() {
    // The defaults passed on are those for shapes, whatever kinds of objects are selected.
    OnItsChart([](CSelection& members) {
        members.GetCmdTarget().ApplyAttributes(members.GetChart().GetDefaultAttributes(DefaultAttributes::Shape));
    });
}

std::int32_t COmSelection::GetCount() const {
    return Native().GetCount();
}

ComPtr<IOmObject> COmSelection::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    // Scripts count from 1 and the selection from 0. With three members, 1 to 3 are accepted and 3
    // reads GetAt(2), while 0 and 4 raise the error.
    if (!VariantToLong(index, number) || number < 1 || number > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(Native().GetAt(number - 1), kOmModelVersion, object.Put()));
    return object;
}

ComPtr<IUnknown> COmSelection::GetNewEnum() const {
    // Built from a copy of the membership, so a script that adds or removes members during its
    // loop does not alter the set being walked.
    return MakeObjectEnumerator(CObjectSet{Native().GetObjects()}, [&](CDiagramObject& object) {
        ComPtr<IOmObject> wrapper;
        ThrowIfFailed(GetOmObject(&object, kOmModelVersion, wrapper.Put()));
        return wrapper;
    });
}

ComPtr<IOmApplication> COmSelection::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmSelection::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&Native().GetChart(), kOmModelVersion, diagram.Put()));
    return diagram;
}

namespace {

// The first callback ties a holder to the selection, and the second wraps that holder in the
// interface asked for and fills `format`. A failure throws before `format` is returned. `wrap`
// takes the holder, the model version and the result, as the GetOm functions passed below do.
template <class Interface, class Wrap>
ComPtr<Interface> MakeSelectionFormat(CSelection& selection, FormatKind kind, Wrap&& wrap) {
    ComPtr<Interface> format;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToSelection(selection, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

/// A format assigned to one property brings that property alone, onto every object in one undo step.
void CopyToSelection(IDispatch* source, CSelection& selection, FormatKind kind, FormatPart part) {
    // The holder is first attached to the selection as the target; then the chosen part is read
    // from the source into it. Kind and part must name the same property, as the four setters
    // below pair them.
    AssignOmFormat([&](COmAttributeHolder& holder) { holder.AttachToSelection(selection, kind); },
                   [&](COmAttributeHolder& holder) { ApplyFormatPart(source, holder, part); });
}

}  // namespace

ComPtr<IOmFillFormat> COmSelection::GetFill() const {
    return MakeSelectionFormat<IOmFillFormat>(Native(), FormatKind::SelectionFill, GetOmFillFormat);
}

ComPtr<IOmLineFormat> COmSelection::GetLine() const {
    return MakeSelectionFormat<IOmLineFormat>(Native(), FormatKind::SelectionLine, GetOmLineFormat);
}

ComPtr<IOmShadowFormat> COmSelection::GetShadow() const {
    return MakeSelectionFormat<IOmShadowFormat>(Native(), FormatKind::SelectionShadow, GetOmShadowFormat);
}

ComPtr<IOmThreeDFormat> COmSelection::GetThreeD() const {
    return MakeSelectionFormat<IOmThreeDFormat>(Native(), FormatKind::SelectionThreeD, GetOmThreeDFormat);
}

void COmSelection::SetFill(IDispatch* fill) {
    CopyToSelection(fill, Native(), FormatKind::SelectionFill, FormatPart::Fill);
}

void COmSelection::SetLine(IDispatch* line) {
    CopyToSelection(line, Native(), FormatKind::SelectionLine, FormatPart::Line);
}

void COmSelection::SetShadow(IDispatch* shadow) {
    CopyToSelection(shadow, Native(), FormatKind::SelectionShadow, FormatPart::Shadow);
}

void COmSelection::SetThreeD(IDispatch* threeD) {
    CopyToSelection(threeD, Native(), FormatKind::SelectionThreeD, FormatPart::ThreeD);
}

ComPtr<IOmArrowheadFormat> COmSelection::GetSourceArrowhead() const {
    // Both ends share one format kind, so the end is chosen by the flag given to
    // GetOmArrowheadFormat. The lambda supplies that extra argument, which MakeSelectionFormat
    // does not pass.
    return MakeSelectionFormat<IOmArrowheadFormat>(
        Native(), FormatKind::SelectionArrowheads,
        [](COmAttributeHolder* holder, int version, IOmArrowheadFormat** result) {
            return GetOmArrowheadFormat(holder, true, version, result);
        });
}

namespace {

/// One end's arrowhead on every line, and nothing else of the source.
void CopyArrowheadToSelection(IDispatch* source, CSelection& selection, bool sourceEnd) {
    AssignOmFormat(
        [&](COmAttributeHolder& holder) { holder.AttachToSelection(selection, FormatKind::SelectionArrowheads); },
        [&](COmAttributeHolder& holder) { ApplyArrowheadFormat(source, holder, sourceEnd); });
}

}  // namespace

void COmSelection::SetSourceArrowhead(IDispatch* arrowhead) {
    CopyArrowheadToSelection(arrowhead, Native(), true);
}

ComPtr<IOmArrowheadFormat> COmSelection::GetDestArrowhead() const {
    return MakeSelectionFormat<IOmArrowheadFormat>(
        Native(), FormatKind::SelectionArrowheads,
        [](COmAttributeHolder* holder, int version, IOmArrowheadFormat** result) {
            // False picks the destination end, matching the flag that SetDestArrowhead passes.
            return GetOmArrowheadFormat(holder, false, version, result);
        });
}

void COmSelection::SetDestArrowhead(IDispatch* arrowhead) {
    CopyArrowheadToSelection(arrowhead, Native(), false);
}

CObjectSet MembersOnItsChart(const CSelection& selection) {
    CObjectSet objects;
    for (CDiagramObject& object : selection.GetObjects()) {
        // Members that are on no chart, or on another one, are left out, so the set may be smaller
        // than the selection or empty. The rest keep the selection's order.
        if (object.GetChart() == &selection.GetChart())
            objects.Append(object);
    }
    return objects;
}

HRESULT GetOmSelection(CSelection* selection, int version, IOmSelection** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmSelection>(result, {selection, selection ? &selection->GetWrapperCache() : nullptr});
}

HRESULT MakeOmSelection(std::unique_ptr<CSelection> selection, int version, IOmSelection** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The raw pointer is taken before the selection is moved, since both the link and the cache
    // need it. Ownership passes to the wrapper only in the callback; until then the parameter
    // still owns the selection and destroys it if the function returns early. Afterwards the
    // wrapper's destructor does so.
    CSelection* native = selection.get();
    return MakeOm<COmSelection>(result, {native, native ? &native->GetWrapperCache() : nullptr}, {},
                                [&](COmSelection& wrapper) { wrapper.m_owned = std::move(selection); });
}

}  // namespace ledgrove
