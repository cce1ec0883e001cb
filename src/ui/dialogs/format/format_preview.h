// What a format sheet's pages show their edited attributes on: a sample, and the preview window that paints it.
#pragma once

#include "platform/base/ref.h"
#include "platform/framework/window.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/primitives.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

class CDrawInfo;

/// One sample a sheet, shared by its pages: each page hands it the set it edits, and each page's preview paints it.
class CFormatSample {
public:
    virtual ~CFormatSample() = default;
    /// Draws into `target`, in device pixels.
    virtual void Draw(CDrawInfo& info, Rect target) = 0;
    /// Gives the set to the drawn object itself.
    virtual void ApplyToSymbol(const CAttributeSet& attributes) = 0;
    /// Replaces the set that `Draw` uses.
    virtual void SetAttributes(const CAttributeSet& attributes) = 0;
};

/// A symbol drawn with the sample's set, with its shadow or 3-D sides, fitted into the target with the aspect ratio of
/// the size it was made with.
class CPreviewSample final : public CFormatSample {
public:
    static constexpr int kWholeSymbol = -1;

    /// Only the aspect ratio of `size` counts.
    CPreviewSample(CSymbol* symbol, Size size);

    void SetSymbol(CSymbol* symbol);
    /// A member of a group symbol, drawn alone; kWholeSymbol for the whole.
    void SetMemberIndex(int index) { m_memberIndex = index; }
    const CAttributeSet& GetAttributes() const { return m_attributes; }

    void Draw(CDrawInfo& info, Rect target) override;
    void ApplyToSymbol(const CAttributeSet& attributes) override;
    void SetAttributes(const CAttributeSet& attributes) override { m_attributes = attributes; }

private:
    Ref<CSymbol> m_symbol;
    int m_memberIndex = kWholeSymbol;
    Rect m_size;
    CAttributeSet m_attributes;
};

/// Device pixels at the given resolution as logical units.
int PixelsToLogical(int pixels, int pixelsPerInch);
Rect PixelsToLogical(const Rect& pixels, int pixelsPerInch);

/// The rectangle in device pixels that a sample of `size` takes in `target`: a square at the target's top-left
/// corner, then narrowed to the size's aspect ratio. A size without area keeps the square.
Rect FitSampleRect(Rect target, Size size);
/// The output rectangle that leaves room for a shadow of `offset` (1 to 5) or for 3-D sides of `depth`, moved down and
/// to the right, toward the middle of a preview three times as wide as tall; `middle` is the x of the figure's middle
/// in pixels, which a narrower preview keeps.
Rect ShadowOutputRect(Rect output, int offset, int middle);
Rect ThreeDOutputRect(Rect output, int depth, int middle);

/// Fills the rectangle with the window colour inside a two-level sunken frame, and shrinks it to the inside.
void DrawPreviewFrame(HDC dc, Rect& rect);

/// The preview window of a format page: a sunken frame with the sample inside. It is subclassed onto the page's
/// place-holder control.
class CFormatPreviewCtrl final : public CWnd {
public:
    explicit CFormatPreviewCtrl(CFormatSample* sample) : m_sample(sample) {}

    bool OnWndMsg(Message& message) override;

private:
    void Paint(HDC dc) const;

    CFormatSample* m_sample;
};

}  // namespace ledgrove
