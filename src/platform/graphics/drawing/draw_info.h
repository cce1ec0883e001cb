// One pass of drawing: the device context, the mapping onto it, the options, and the tools made for it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/base/flags.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/primitives.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

class CDrawInfo;
class RefCounted;
class ToolCache;

enum class OutputKind : std::int32_t { Screen = 0, Preview = 1, Metafile = 2, Print = 3 };

enum class DrawOption : std::uint32_t {
    Picture = 0x01,  ///< for another program to show: no editing aids
    SelectedOnly = 0x04,
    NoText = 0x08,
    NoEditingAids = 0x10,
    NoSnapSheets = 0x40,
    ClipText = 0x80,
};

enum class DrawPhase { BeforeShape = 1, AfterShape = 2, BeforeLine = 3, AfterLine = 4 };

/// Is told about the objects of a pass as they are drawn.
class CDrawHook {
public:
    /// The phase tells the class of the object.
    virtual void OnDrawObject(CDrawInfo& info, DrawPhase phase, RefCounted& object) = 0;

protected:
    ~CDrawHook() = default;
};

/// Maps logical units to the context's coordinates ("device" below) and never changes the context's own mapping. Until
/// both a logical and an output rectangle are set, the mapping is the zoom alone: at 100, coordinates pass unchanged.
class CDrawInfo {
public:
    /// The output kind follows from the context. `clip` is the logical area that needs drawing.
    explicit CDrawInfo(HDC dc = nullptr, std::optional<Rect> clip = std::nullopt, int zoomPercent = 100);
    CDrawInfo(const CDrawInfo&) = delete;
    CDrawInfo& operator=(const CDrawInfo&) = delete;
    ~CDrawInfo();

    HDC GetDC() const { return m_dc; }
    /// Goes on in another context with the same mapping.
    void SetDC(HDC dc);

    OutputKind GetOutputKind() const { return m_outputKind; }
    void SetOutputKind(OutputKind kind) { m_outputKind = kind; }
    bool IsScreen() const { return m_outputKind == OutputKind::Screen; }

    Flags<DrawOption> GetOptions() const { return m_options; }
    void SetOptions(Flags<DrawOption> options) { m_options = options; }
    bool HasOption(DrawOption option) const { return m_options.Has(option); }

    const std::optional<Rect>& GetClipRect() const { return m_clip; }
    void SetClipRect(std::optional<Rect> clip) { m_clip = clip; }

    CDrawHook* GetHook() const { return m_hook; }
    void SetHook(CDrawHook* hook) { m_hook = hook; }
    void NotifyHook(DrawPhase phase, RefCounted& object) {
        if (m_hook)
            m_hook->OnDrawObject(*this, phase, object);
    }

    // The mapping.

    const Rect& GetLogicalRect() const { return m_logicalRect; }
    const Rect& GetOutputRect() const { return m_outputRect; }
    void SetLogicalRect(const Rect& rect);
    void SetOutputRect(const Rect& rect);

    const CXForm2D& GetMapping() const { return m_mapping; }
    /// Device units a logical unit, in x and in y; both positive.
    PointF GetScaling() const;
    /// A vertical length, such as a font's height, in device units. Only 0 gives 0.
    std::int32_t Scale(std::int32_t length) const;
    Size Scale(Size size) const;
    Point LPtoDP(Point point) const { return m_mapping.Transform(point); }
    Rect LPtoDP(const Rect& rect) const;
    Point DPtoLP(Point point) const;
    Rect DPtoLP(const Rect& rect) const;
    void MapPoints(std::span<Point> points) const { m_mapping.Transform(points); }
    void UnMapPoints(std::span<Point> points) const;
    void MapGeometry(CPolyGeometry& geometry) const;

    // Drawing. The pass owns the tools it hands out: select one for a scope, and do not keep it.

    /// A plain colour for this output.
    COLORREF ResolveColor(COLORREF color) const { return ResolveColor(color, !IsScreen()); }
    /// As ResolveSpecialColor; the system's colours are read once a pass.
    COLORREF ResolveColor(COLORREF color, bool forOutput) const;
    /// `width` is in device units; 0 is one pixel. The dashed styles are GDI's, for thin pens.
    HPEN GetPen(COLORREF color, int width = 0, int style = PS_SOLID);
    /// A solid pen with flat ends and mitred corners.
    HPEN GetSharpPen(COLORREF color, int width);
    /// A solid pen with flat ends and round corners.
    HPEN GetRoundJointPen(COLORREF color, int width);
    HBRUSH GetBrush(COLORREF color);
    /// One of the stock patterns.
    HBRUSH GetPatternBrush(std::int32_t pattern, COLORREF foreground, COLORREF background);
    /// Unlike a pen or a brush, a font lasts until the pass ends.
    HFONT GetFont(const LOGFONTA& description);
    /// The device units that one pixel covers: 1 unless the context has a mapping of its own.
    double GetPixelSize();
    /// Whether the context's own units are its pixels, unscaled and upright, in GDI's compatible mode.
    bool MapsUnitsToPixels();

    /// In logical coordinates, with the selected pen.
    void MoveTo(Point point) const;
    void LineTo(Point point) const;

    // Units. Conversions go to the nearest whole unit.

    static constexpr std::int32_t kPointsPerInch = 72;
    static constexpr std::int32_t kHimetricPerInch = 2540;
    static constexpr double kCentimetersPerInch = 2.54;

    /// For a length, a Point, a Size, a Rect or a CPosition2D.
    template <class T>
    static constexpr T LPtoOtherUnits(std::int32_t unitsPerInch, const T& value) {
        return Rescale(value, unitsPerInch, kUnitsPerInch);
    }
    template <class T>
    static constexpr T OtherUnitstoLP(std::int32_t unitsPerInch, const T& value) {
        return Rescale(value, kUnitsPerInch, unitsPerInch);
    }
    template <class T>
    static constexpr T LPtoHIMETRIC(const T& value) {
        return LPtoOtherUnits(kHimetricPerInch, value);
    }
    template <class T>
    static constexpr T HIMETRICtoLP(const T& value) {
        return OtherUnitstoLP(kHimetricPerInch, value);
    }
    template <class T>
    static constexpr T LPtoOlderUnits(const T& value) {
        return LPtoOtherUnits(kOldUnitsPerInch, value);
    }
    template <class T>
    static constexpr T OlderUnitstoLP(const T& value) {
        return OtherUnitstoLP(kOldUnitsPerInch, value);
    }
    static constexpr std::int32_t LPtoPointSize(std::int32_t length) {
        return Rescale(length, kPointsPerInch, kUnitsPerInch);
    }
    static constexpr std::int32_t PointSizetoLP(std::int32_t points) {
        return Rescale(points, kUnitsPerInch, kPointsPerInch);
    }
    static constexpr double LPtoInches(std::int32_t length) { return static_cast<double>(length) / kUnitsPerInch; }
    static constexpr double LPtoCentimeters(std::int32_t length) { return LPtoInches(length) * kCentimetersPerInch; }
    static constexpr std::int32_t InchestoLP(double inches) { return RoundToCoordinate(inches * kUnitsPerInch); }
    static constexpr std::int32_t CentimeterstoLP(double length) { return InchestoLP(length / kCentimetersPerInch); }
    static constexpr std::int32_t LogCentimeter() { return CentimeterstoLP(1); }

    static int ScreenLogPixelsX();
    static int ScreenLogPixelsY();
    /// Gives the context a mapping of its own, in which an inch has `unitsPerInch` units.
    static void SetDCLogInch(HDC dc, std::int32_t unitsPerInch = kUnitsPerInch);

private:
    static constexpr std::int32_t Rescale(std::int32_t value, std::int32_t to, std::int32_t from) {
        return from == 0 ? 0 : RoundToCoordinate(static_cast<double>(value) * to / from);
    }
    static constexpr Point Rescale(Point point, std::int32_t to, std::int32_t from) {
        return {Rescale(point.x, to, from), Rescale(point.y, to, from)};
    }
    static constexpr Size Rescale(Size size, std::int32_t to, std::int32_t from) {
        return {Rescale(size.cx, to, from), Rescale(size.cy, to, from)};
    }
    static constexpr Rect Rescale(const Rect& rect, std::int32_t to, std::int32_t from) {
        return {Rescale(rect.left, to, from), Rescale(rect.top, to, from), Rescale(rect.right, to, from),
                Rescale(rect.bottom, to, from)};
    }
    static constexpr CPosition2D Rescale(const CPosition2D& frame, std::int32_t to, std::int32_t from) {
        return {Rescale(frame.x, to, from), Rescale(frame.y, to, from), Rescale(frame.width, to, from),
                Rescale(frame.height, to, from), frame.angle};
    }

    void UpdateMapping();
    ToolCache& Tools() const;

    HDC m_dc = nullptr;
    OutputKind m_outputKind = OutputKind::Screen;
    Flags<DrawOption> m_options;
    std::optional<Rect> m_clip;
    CDrawHook* m_hook = nullptr;
    double m_zoom;
    Rect m_logicalRect{};
    Rect m_outputRect{};
    CXForm2D m_mapping;
    mutable std::unique_ptr<ToolCache> m_tools;  // made at first use
};

}  // namespace ledgrove
