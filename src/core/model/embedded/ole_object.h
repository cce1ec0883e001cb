// An embedded or linked OLE object, or an ActiveX control, on a chart.
#pragma once

#include "core/model/objects/diagram_object.h"

namespace ledgrove {

class CGrovCntrItem;

/// The rectangle is the truth: the item is scaled to it, or told its size.
class COleObject final : public CDiagramObject {
public:
    /// With an empty item.
    explicit COleObject(CGrovDoc* document);
    ~COleObject() override;

    /// Null after CloseItem.
    CGrovCntrItem* GetItem() const { return m_item.get(); }
    void SetItem(std::unique_ptr<CGrovCntrItem> item);
    /// Closes the object without saving it.
    void CloseItem();

    void SetRect(const Rect& rect);
    /// The system draws an object's picture at whatever size it is given, at a cost that grows with it: no object is
    /// larger than the drawing.
    [[nodiscard]] static bool FitsTheDrawing(Size size);
    /// Tells a control that an ambient property has changed.
    void NotifyAmbientChange(DISPID property) const;

    CPosition2D GetPosition() const override;
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    void SetChart(CChart& chart, bool loading) override;
    void RemoveFromChart(bool forGood) override;
    void Draw(CDrawInfo& drawInfo) override;
    /// It can hang on a host as a text does, and a text on it, at the points that any object's frame has.
    bool IsAttachKindSupported(AttachKind kind) const override;

    /// Runs the verb for the view, in place there when the server can, or in the server's window without one; false
    /// when the item could not carry it out. `tellFailure` tells the person why.
    bool RunVerb(LONG verb, CView* view, bool tellFailure);

    void OnDoubleClick(CView* view) override;
    void Launch(CView* view, unsigned keys, Point point) override;
    bool ReactivateAndUndo() override;

    void Write(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override { return ReadRecord(ar); }

private:
    /// In a view that shows the object, a server that can runs the verb in place there.
    void Open(LONG verb, CView* view = nullptr);
    /// Moves the object's window, while it is active in place, over where it now lies.
    void FollowInPlace() const;
    void ReadItem(CMemoryArchive& ar);

    Rect m_rect{0, 0, 1, 1};
    std::unique_ptr<CGrovCntrItem> m_item;
};

}  // namespace ledgrove
