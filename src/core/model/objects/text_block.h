// The free text object: one text in a frame, standing alone, in a lane, or attached to a host as its label.
#pragma once

#include <memory>
#include <optional>

#include "core/model/objects/diagram_object.h"
#include "core/model/shapes/shape_effects.h"
#include "core/text/areas/text_areas.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

class CTextBlock final : public CDiagramObject {
public:
    /// Without a symbol the frame is invisible and grows with the text; with one it keeps its size.
    CTextBlock();
    explicit CTextBlock(Ref<CSymbol> symbol);
    ~CTextBlock() override;

    bool HasCapability(Capability capability) const override;
    bool IsEmpty() const override;
    void SetChart(CChart& chart, bool loading) override;
    void OnDoubleClick(CView* view) override;

    /// A record label shows which of its source shape's named records a line stands for. Its text is not edited.
    bool IsRecordLabel() const { return m_isRecordLabel; }
    void SetRecordLabel(bool isRecordLabel) { m_isRecordLabel = isRecordLabel; }

    // Geometry

    CPosition2D GetPosition() const override;
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    CPosition2D GetRawPosition() const override { return m_position; }
    void Offset(int dx, int dy) override;
    std::optional<CPolyGeometry> GetGeometry() const override;
    std::vector<Point> GetSnapPoints() const override;
    HandleType GetHandleType(int index) const override;

    /// The lane with which the block moves, or null.
    CDepartment* GetDepartment() const;
    /// The stored position stays, and is from then on relative to the new lane.
    void SetDepartment(CDepartment* department);

    // Format

    CSymbol* GetSymbol() const override { return m_symbol.Get(); }
    void SetSymbol(Ref<CSymbol> symbol);
    bool HasVisibleFrame() const;
    void GetAttributes(CAttributeSet& attributes) const override;
    void SetAttributes(const CAttributeSet& attributes) override;
    const CAttributeSet& GetLeaderAttributes() const { return m_leaderAttributes; }
    void SetLeaderAttributes(const CAttributeSet& attributes);

    // Drawing

    void Draw(CDrawInfo& info) override;
    void DrawTrackingOutline(CDrawInfo& info, const CPosition2D& position) const override;
    Rect GetDrawBounds() const override;

    // Text (text_block_text.cpp). There is one text, whatever the index.

    int GetTextCount() const override { return 1; }
    CRichText* GetTextArea(int /*index*/) const override { return m_text.get(); }
    void SetTextArea(std::unique_ptr<CRichText> text, int index) override;
    void InitDefaultText(int index) override;
    CTextAreas* GetTextAreas() override { return &m_textAreas; }
    std::optional<int> HitTestTextArea(Point point) const override;
    void SetCharFormat(const CFontStyle& style, int area) override;
    void GetCharFormat(CFontStyle& style, int area) const override;
    /// Fits the frame to the text.
    void Recalc() override;

    // As a label (text_block_label.cpp)

    bool IsAttachKindSupported(AttachKind kind) const override;
    bool UpdateAttached() override;
    void OnConnectionAdded(CConnection& connection) override;
    void OnConnectionRemoved(CConnection& connection) override;
    /// A label that is attached at an offset is joined to its host by a line.
    bool HasLeaderLine() const { return GetLeaderConnection() != nullptr; }
    /// Null without a leader line.
    CDiagramObject* GetLabelHost() const;
    /// The two ends of the leader line. Without one, both are the corner of the block's position.
    Point GetHostAttachPoint() const;
    Point GetLeaderEnd() const;

    // Records (text_block_records.cpp)

    void Write(CMemoryArchive& ar) const override;
    void WriteOld(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override;

private:
    /// What the stored position is relative to.
    Point GetOrigin() const;
    CConnection* GetLeaderConnection() const;
    Ref<CSymbol> MakeLeaderSymbol() const;
    void AdjustAttachment(CConnection& connection);
    Size MeasureText(Size frame);
    void ResizeFrame(Size size, TextFlags alignment);
    void WriteTextFrame(CMemoryArchive& ar) const;

    CPosition2D m_position;
    CObjectRef m_department;
    Ref<CSymbol> m_symbol;
    CShapeEffects m_effects;
    CAttributeSet m_leaderAttributes;
    CTextAreas m_textAreas;
    std::unique_ptr<CRichText> m_text;
    /// Where the leader line met the host at the last update, so that it can be erased after the host has moved.
    std::optional<Point> m_lastHostPoint;
    std::optional<TextDirection> m_fittedDirection;  ///< Of the text, when the frame was last fitted to it.
    bool m_isFitting = false;
    bool m_isRecordLabel = false;
};

}  // namespace ledgrove
