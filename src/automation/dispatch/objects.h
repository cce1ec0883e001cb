// A list of drawing-object wrappers of one chart: a snapshot of the chart's objects or a list that a script builds,
// with counts and searches that go on from where the last search of the same kind stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "automation/dispatch/collection.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CChart;
class CDiagramObject;

/// The list does not follow the chart: objects added later are not in it, and the wrappers of deleted objects stay
/// but stand for nothing, so searches skip them and counts leave them out.
class CAutoObjects : public CAutoCollection, public WrapperLink {
public:
    enum class Fill { Empty, AllObjects };

    /// `parent` is what "Parent" answers (the chart's wrapper), held with a reference; `chart` the chart whose
    /// objects a snapshot takes, in drawing order from the master layer up through every layer.
    CAutoObjects(IDispatch* parent, CChart* chart, Fill fill);
    /// A new collection, with the caller's reference.
    static ComPtr<IDispatch> Make(IDispatch* parent, CChart* chart, Fill fill);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// Null once the chart is gone.
    CChart* GetChart() const;

    ComPtr<IDispatch> GetApplication() const { return CAutoCollection::GetApplication(); }
    std::int32_t GetCount() const { return CAutoCollection::GetCount(); }
    ComPtr<IDispatch> GetParent() const { return m_parent; }
    ComPtr<IUnknown> Get_NewEnum() const { return CAutoCollection::Get_NewEnum(); }
    /// By position; an empty wrapper when there is none.
    ComPtr<IDispatch> Item(const VARIANT& index) const;

    // Each search answers the next element whose object matches, or an empty wrapper past the end.
    ComPtr<IDispatch> ItemFromAll();
    ComPtr<IDispatch> ItemFromAttachments(IDispatch* object, const VARIANT& second);
    ComPtr<IDispatch> ItemFromLines();
    ComPtr<IDispatch> ItemFromShapes();
    ComPtr<IDispatch> ItemFromSelection();
    /// An object whose value of the field (found in its own document by the field's name and family) is the value,
    /// a text without regard to case; nothing matches a field that is gone.
    ComPtr<IDispatch> ItemFromFieldValue(IDispatch* field, const VARIANT& value);
    /// A shape whose number reads as the text, or as the number written out.
    ComPtr<IDispatch> ItemFromNumber(const VARIANT& number);
    /// An object whose first text holds the text.
    ComPtr<IDispatch> ItemFromText(const std::string& text);
    /// Always over the whole list.
    ComPtr<IDispatch> ItemFromUniqueID(std::int32_t id);
    ComPtr<IDispatch> ItemFromExternalID(std::int32_t id);
    /// By a kind's number (0 shape, 1 line, 2 text block, 3 bitmap, 4 OLE object, 5 master item) or its name, which
    /// the object's `IsA` tests.
    ComPtr<IDispatch> ItemFromType(const VARIANT& type);
    void ResetSearch();

    ComPtr<IDispatch> FirstItemFromAll();
    ComPtr<IDispatch> FirstItemFromAttachments(IDispatch* object, const VARIANT& second);
    ComPtr<IDispatch> FirstItemFromLines();
    ComPtr<IDispatch> FirstItemFromShapes();
    ComPtr<IDispatch> FirstItemFromSelection();
    ComPtr<IDispatch> FirstItemFromFieldValue(IDispatch* field, const VARIANT& value);
    ComPtr<IDispatch> FirstItemFromNumber(const VARIANT& number);
    ComPtr<IDispatch> FirstItemFromText(const std::string& text);
    ComPtr<IDispatch> FirstItemFromExternalID(std::int32_t id);
    ComPtr<IDispatch> FirstItemFromType(const VARIANT& type);

    /// False for no object, or one whose object is in the list already.
    bool Add(IDispatch* object);
    /// Takes out that very element; false when it is not there.
    bool Remove(IDispatch* object);
    /// Whether some element stands for the same diagram object.
    bool HasObject(IDispatch* object) const;
    /// Groups the objects of the list and answers the group; null for an empty list.
    ComPtr<IDispatch> Group();
    /// Makes one shape of the drawn figures of the list and answers it.
    ComPtr<IDispatch> MakeNewShape();

    std::int32_t GetShapeCount() const;
    std::int32_t GetLineCount() const;
    std::int32_t CountOfType(const VARIANT& type) const;

private:
    /// Which search ran last: a new kind starts from the first element.
    enum class Search {
        None,
        All,
        Attachments,
        FieldValue,
        Lines,
        Shapes,
        Selection,
        Number,
        Text,
        UniqueID,
        ExternalID,
        Type
    };
    using Predicate = std::function<bool(CDiagramObject&)>;

    ComPtr<IDispatch> Next(Search search, const Predicate& accepts);
    ComPtr<IDispatch> Empty() const;
    /// The objects behind the elements, in order; null for an element that stands for none.
    std::vector<CDiagramObject*> GetObjects() const;

    ComPtr<IDispatch> m_parent;
    /// The element that the next search looks at first; -1 once a search has passed the end.
    std::int32_t m_position = 1;
    Search m_lastSearch = Search::None;
};

}  // namespace ledgrove
