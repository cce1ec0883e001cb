// A shape class's connect points: reading, adding, moving and deleting them, emptying the list and tracing the
// default ones on the class's graphic.
#include "automation/objectmodel/om_connect_point_class.h"

#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_connect_point.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_shape_class.h"
#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"

namespace ledgrove {
namespace {

// Gives automation access to the connect points defined by a shape class. Each change builds a
// complete new list and passes it to StoreClassPoints, which sets it on the class and marks the
// document; no transaction is opened. Coordinates go through the same FractionToThousandths as
// those of a placed shape. The collection and its points carry the document pointer along, handing
// it to the wrappers they create, so that a change made through a point can mark the document too.
constexpr double kClassScale = 1000.0;

// Clients of the class model get IDispatch, while the functions that make wrappers fill typed
// pointers; this bridges the two for points, collections, the shape class and the Application.
template <class Interface>
ComPtr<IDispatch> ClassPointDispatch(const ComPtr<Interface>& wrapper) {
    return ComPtr<IDispatch>{wrapper.Get()};
}

/// Writes the whole list back; the class is saved with its document, which must not be closed without asking.
void StoreClassPoints(CShapeClass& shapeClass, CGrovDoc* document, std::vector<Point> points) {
    // The list is set first and the document marked afterwards. Without a document the change
    // still takes effect, but nothing is marked.
    shapeClass.SetConnectPoints(std::move(points));
    if (document)
        document->SetModifiedFlag(true);
}

// Expects an index from 0 and leaves the range to its callers; the document goes with it so that
// the new point can mark it on a change.
ComPtr<IDispatch> ClassPointAt(CShapeClass& shapeClass, CGrovDoc* document, int index) {
    ComPtr<IOmClassConnectPoint> point;
    ThrowIfFailed(GetOmClassConnectPoint(&shapeClass, document, index, kOmModelVersion, point.Put()));
    return ClassPointDispatch(point);
}

}  // namespace

std::int32_t COmClassConnectPoints::GetCount() const {
    return static_cast<std::int32_t>(Native().GetConnectPoints().size());
}

// Clients count from 1 and the wrappers from 0: with three points, 3 leads to index 2, and 0 or 4
// is refused.
ComPtr<IDispatch> COmClassConnectPoints::GetItem(std::int16_t index) const {
    if (index < 1 || index > GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return ClassPointAt(Native(), m_document, index - 1);
}

// The enumerator already counts from 0, so its index is passed on without the shift that GetItem
// makes. An empty list gives 0 to -1, a range without any index.
ComPtr<IUnknown> COmClassConnectPoints::GetNewEnum() const {
    return MakeObjectEnumerator(0, GetCount() - 1,
                                [&](int index) { return ClassPointAt(Native(), m_document, index); });
}

ComPtr<IDispatch> COmClassConnectPoints::GetApplication() const {
    return ClassPointDispatch(GetOmApplicationInterface());
}

// Works without Native(), which would dereference the owner. The result is cleared before the
// guarded part, so a failure leaves null there and not an old pointer.
STDMETHODIMP COmClassConnectPoints::get_Application(IDispatch** application) {
    if (!application)
        return Guard([] { return E_POINTER; });
    *application = nullptr;
    // Detach passes the reference on to the caller, who must release it.
    return Guard([&] { *application = GetApplication().Detach(); });
}

// Passes the collection's own document on, so the shape class wrapper is asked for with the same
// one.
ComPtr<IDispatch> COmClassConnectPoints::GetParent() const {
    ComPtr<IOmShapeClass> shapeClass;
    ThrowIfFailed(GetOmShapeClass(&Native(), m_document, kOmModelVersion, shapeClass.Put()));
    return ClassPointDispatch(shapeClass);
}

// Stores an empty list; the document is marked even if there was no point to remove.
void COmClassConnectPoints::DoRemoveAll() {
    StoreClassPoints(Native(), m_document, {});
}

// Replaces the list, so points added by hand are lost; the new ones are worked out in full before
// the old are overwritten.
void COmClassConnectPoints::DoGenerateDefault() {
    StoreClassPoints(Native(), m_document, GenerateConnectPoints(Native().GetSymbol()));
}

ComPtr<IDispatch> COmClassConnectPoints::Add(double x, double y) {
    std::vector<Point> points = Native().GetConnectPoints();
    points.push_back({FractionToThousandths(x), FractionToThousandths(y)});
    // Taken before the list is moved away, since its size can't be relied on afterwards. With four
    // points present the new one gets index 4, which is item 5 for GetItem.
    const int index = static_cast<int>(points.size()) - 1;
    StoreClassPoints(Native(), m_document, std::move(points));
    return ClassPointAt(Native(), m_document, index);
}

// The list may have been emptied or shortened since this wrapper was made, so the place is
// compared with the current size on each use.
int COmClassConnectPoint::CheckedIndex() const {
    if (m_index < 0 || m_index >= static_cast<int>(Native().GetConnectPoints().size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return m_index;
}

ComPtr<IDispatch> COmClassConnectPoint::GetApplication() const {
    return ClassPointDispatch(GetOmApplicationInterface());
}

// Answers the collection, whereas the parent of a placed shape's connect point is the Application.
ComPtr<IDispatch> COmClassConnectPoint::GetParent() const {
    ComPtr<IOmClassConnectPoints> points;
    ThrowIfFailed(GetOmClassConnectPoints(&Native(), m_document, kOmModelVersion, points.Put()));
    return ClassPointDispatch(points);
}

// A stored 250 reads as 0.25; the scale is a double, so the division keeps the fraction.
double COmClassConnectPoint::GetX() const {
    return Native().GetConnectPoints()[CheckedIndex()].x / kClassScale;
}

double COmClassConnectPoint::GetY() const {
    return Native().GetConnectPoints()[CheckedIndex()].y / kClassScale;
}

// The index is checked before the list is fetched and subscripted. Only x is replaced and y keeps
// its stored thousandths. The value is stored as converted, with no handle drag that could correct
// it: 0.3339 is kept as 333 and reads back as 0.333.
void COmClassConnectPoint::SetX(double x) {
    const int index = CheckedIndex();
    std::vector<Point> points = Native().GetConnectPoints();
    points[index].x = FractionToThousandths(x);
    StoreClassPoints(Native(), m_document, std::move(points));
}

// As SetX, with x left as stored.
void COmClassConnectPoint::SetY(double y) {
    const int index = CheckedIndex();
    std::vector<Point> points = Native().GetConnectPoints();
    points[index].y = FractionToThousandths(y);
    StoreClassPoints(Native(), m_document, std::move(points));
}

// Deleting index 0 of three points turns the old 1 and 2 into 0 and 1. After the last place is
// deleted, this wrapper has no point and its next use answers not found.
void COmClassConnectPoint::DoDelete() {
    const int index = CheckedIndex();
    std::vector<Point> points = Native().GetConnectPoints();
    points.erase(points.begin() + index);
    StoreClassPoints(Native(), m_document, std::move(points));
}

HRESULT GetOmClassConnectPoints(CShapeClass* shapeClass, CGrovDoc* document, int version,
                                IOmClassConnectPoints** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null class is passed on with a null cache, so its wrapper cache is never reached through a
    // null pointer.
    return GetCachedOm<COmClassConnectPoints>(result,
                                              {shapeClass, shapeClass ? &shapeClass->GetWrapperCache() : nullptr}, {},
                                              [&](COmClassConnectPoints& made) { made.SetDocument(document); });
}

HRESULT GetOmClassConnectPoint(CShapeClass* shapeClass, CGrovDoc* document, int index, int version,
                               IOmClassConnectPoint** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // Place and document are set together while the wrapper is made; the index is not compared
    // with the list here, but in CheckedIndex on use.
    return MakeOm<COmClassConnectPoint>(result, {shapeClass, shapeClass ? &shapeClass->GetWrapperCache() : nullptr}, {},
                                        [&](COmClassConnectPoint& made) { made.SetPlace(index, document); });
}

}  // namespace ledgrove
