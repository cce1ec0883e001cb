// A grid on a chart, whose regions carry the objects that are snapped into them.
#pragma once

#include <functional>
#include <map>

#include "core/model/embedded/grid_control.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/flags.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {

struct CLegacySheetData;

enum class SheetOption : std::uint32_t {
    FixedPosition = 1,  ///< Dragging the selection leaves the sheet in place.
    CustomLines = 2,    ///< The grid has the sheet's line colour and style, and is printed.
};

struct SheetFormat {
    Flags<SheetOption> options;
    COLORREF lineColor = kWindowTextColor;
    std::int32_t lineStyle = PS_SOLID;

    bool operator==(const SheetFormat&) const = default;
};

/// The sheet is the host of each object that it carries; the host's attach point holds the key of a region's anchor.
/// A sheet of a class that we do not have keeps its stored state, and leaves its objects where they are.
class CSnapSheet final : public CDiagramObject {
public:
    CSnapSheet();
    ~CSnapSheet() override;

    /// Answers whether there is such a class.
    bool CreateControl(const CLSID& classId);
    /// On failure the control is dropped.
    bool InitControl(const GridLayout& layout);
    void DropControl() { m_control.Reset(); }
    GridControl* GetControl() const { return m_control.Get(); }
    /// Null when the control cannot be edited in place.
    ComPtr<IGridEdit> GetEditInterface() const { return m_control ? m_control->GetEditInterface() : nullptr; }
    const CLSID& GetControlClass() const { return m_controlClass; }
    bool IsOlderSheetClass() const { return m_controlClass == kOlderSheetClass; }
    const CLegacySheetData* GetLegacyData() const { return m_legacyData.get(); }
    /// The name by which scripts know the sheet: the ProgID of its control.
    std::string GetControlTypeName() const;

    const SheetFormat& GetFormat() const { return m_format; }
    void SetFormat(const SheetFormat& format) { m_format = format; }
    /// Changes the format as one undo step, and announces it. Answers false while undo is busy.
    bool ApplyFormat(const SheetFormat& format);

    std::optional<GridSnap> Snap(const CPlacementRequest& request) const;
    bool AcceptsBounds(const Rect& bounds) const;
    /// Keeps the anchor under a new key, and answers the sheet's attach point for it.
    CAttachPoint AddAnchor(Ref<GridAnchor> anchor);
    GridAnchor* GetAnchor(const CAttachPoint& hostPoint) const;
    /// Where an object carried at that point belongs; nothing when the sheet has no place for it.
    std::optional<CPlacementResult> PlaceAtAnchor(const CPlacementRequest& request,
                                                  const CAttachPoint& hostPoint) const;
    std::optional<CPosition2D> PlaceCarried(const CConnection& connection, const CPosition2D& present) const;
    bool IsAttachKindSupported(AttachKind kind) const override;
    /// Adds the carried objects whose anchors the filter accepts.
    void CollectSnapped(const std::function<bool(const GridAnchor&)>& filter, CObjectSet& objects) const;

    bool HasCapability(Capability capability) const override;
    CPosition2D GetPosition() const override { return CPosition2D{m_rect}; }
    void SetPosition(const CPosition2D& position, PositionChange change) override;
    void Recalc() override;
    void Draw(CDrawInfo& drawInfo) override;
    void GetAttributes(CAttributeSet& attributes) const override;
    void SetAttributes(const CAttributeSet& attributes) override;

    void Write(CMemoryArchive& ar) const override;
    bool ReadRecord(CMemoryArchive& ar) override;
    bool ReadOldRecord(CMemoryArchive& ar) override { return ReadRecord(ar); }

private:
    /// The records of a control that could not be created, as they were read.
    struct ForeignState {
        Bytes control;
        std::map<std::int32_t, Bytes> anchors;
        Bytes picture;
    };

    static constexpr COLORREF kGuideColor = RGB(0xC0, 0xC0, 0xC0);

    void WriteControl(CMemoryArchive& ar) const;
    void ReadControl(CMemoryArchive& ar);
    void WriteAnchors(CMemoryArchive& ar) const;
    void ReadAnchor(CMemoryArchive& ar);
    Bytes MakePicture() const;

    CLSID m_controlClass{};
    Ref<GridControl> m_control;
    std::map<std::int32_t, Ref<GridAnchor>> m_anchors;
    std::int32_t m_nextAnchorKey = 1;
    Rect m_rect;
    SheetFormat m_format;
    std::unique_ptr<CLegacySheetData> m_legacyData;
    std::optional<ForeignState> m_foreign;
};

/// A new sheet with a grid of the format, named by the title and centred on the point, added to the chart as one
/// undo step and selected; null when the grid component has no such format or the chart refused the step.
Ref<CSnapSheet> InsertSnapSheet(CChart& chart, const CLSID& format, const std::string& title, Point centre);

}  // namespace ledgrove
