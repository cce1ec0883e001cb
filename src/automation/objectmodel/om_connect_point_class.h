// The connect points of a shape class through the dual model: the definition that shapes made from the class offer.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CGrovDoc;
class CShapeClass;

/// `COmClassConnectPoints`, linked to its shape class with the class's wrapper cache: one wrapper a class. A change
/// takes effect at once, without an undo step, and leaves the shapes already placed as they are; it marks the
/// document modified.
class COmClassConnectPoints final
    : public OmClass<COmClassConnectPoints, IOmClassConnectPointsGlue<COmClassConnectPoints>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmClassConnectPoints); }

    std::int32_t GetCount() const;
    /// From 1; IDE_OM_ITEM_NOT_FOUND outside.
    ComPtr<IDispatch> GetItem(std::int16_t index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IDispatch> GetApplication() const;
    /// The Application answers also once the class has gone.
    STDMETHODIMP get_Application(IDispatch** application) override;
    ComPtr<IDispatch> GetParent() const;
    void DoRemoveAll();
    /// The points traced on the class's graphic: right, left, top and bottom, as far as the graphic reaches there.
    void DoGenerateDefault();
    /// Appends the point, in fractions of the frame; no range.
    ComPtr<IDispatch> Add(double x, double y);

    void SetDocument(CGrovDoc* document) { m_document = document; }

private:
    CShapeClass& Native() const { return *static_cast<CShapeClass*>(GetOwnerObject()); }

    CGrovDoc* m_document = nullptr;
};

/// `COmClassConnectPoint`: a place in the class's list, not a point. A place past the list's end answers
/// IDE_OM_ITEM_NOT_FOUND.
class COmClassConnectPoint final
    : public OmClass<COmClassConnectPoint, IOmClassConnectPointGlue<COmClassConnectPoint>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmClassConnectPoint); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;
    double GetX() const;
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    /// The points after it move up by one, and this wrapper then stands for the next.
    void DoDelete();

    void SetPlace(int index, CGrovDoc* document) {
        m_index = index;
        m_document = document;
    }

private:
    CShapeClass& Native() const { return *static_cast<CShapeClass*>(GetOwnerObject()); }
    int CheckedIndex() const;

    int m_index = 0;
    CGrovDoc* m_document = nullptr;
};

/// The class's one wrapper of its connect points; the document, which may be null, is that of the class.
HRESULT GetOmClassConnectPoints(CShapeClass* shapeClass, CGrovDoc* document, int version,
                                IOmClassConnectPoints** result);
/// A new wrapper on every call, for the 0-based place.
HRESULT GetOmClassConnectPoint(CShapeClass* shapeClass, CGrovDoc* document, int index, int version,
                               IOmClassConnectPoint** result);

}  // namespace ledgrove
