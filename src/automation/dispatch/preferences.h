// The program-wide drawing preferences as scripts see them: the unit of every length of the dispatch model, the
// alignment of new objects to the rulers, line and grid spacing, the rulers and channel alignment.
#pragma once

#include <cstdint>

#include "automation/dispatch/dispatch_target.h"

namespace ledgrove {

/// Holds nothing of its own: every property reads or writes the program's setting, so all such objects agree. A new
/// one is made for every request.
class CAutoPreferences : public CDispatchTarget {
public:
    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// 0 while snapping to the grid is off; else from the first open document: 1 for its setting 0 or 3, else 2.
    std::int16_t GetAlignToRulers() const;
    /// 0 turns snapping off; 2 turns it on and sets every open document to 2; any other value turns it on and sets
    /// them to 0.
    void SetAlignToRulers(std::int16_t value);
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    bool GetChannelAlignment() const;
    void SetChannelAlignment(bool value);
    double GetLineSpacingX() const;
    void SetLineSpacingX(double value);
    double GetLineSpacingY() const;
    void SetLineSpacingY(double value);
    /// Always 2; a set changes nothing.
    std::int16_t GetShapeSizing() const { return 2; }
    void SetShapeSizing(std::int16_t /*value*/) {}
    bool GetShowRulers() const;
    void SetShowRulers(bool value);
    bool GetSmartShapeSpacing() const { return false; }
    void SetSmartShapeSpacing(bool /*value*/) {}
    double GetSSSHorizontal() const;
    void SetSSSHorizontal(double value);
    double GetSSSVertical() const;
    void SetSSSVertical(double value);
    bool GetTouchAlignment() const { return false; }
    void SetTouchAlignment(bool /*value*/) {}
    /// 1 for centimetres, 0 for inches; a set takes 1 as centimetres and any other value as inches.
    std::int16_t GetUnits() const;
    void SetUnits(std::int16_t value);
};

/// Whether the lengths of the dispatch model are in centimetres rather than inches.
bool AutoIsMetric();

}  // namespace ledgrove
