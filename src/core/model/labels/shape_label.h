// A label: a small text at a shape that shows a text field, such as the shape's number or its data values.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/model/labels/label_position.h"
#include "core/model/styles/font_style.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/flags.h"

namespace ledgrove {

class CDiagramObject;
class CDrawInfo;
class CGrovDoc;
class CMemoryArchive;
class CRichText;
class CShapeLabelList;
class CTextField;
enum class TextFieldKind : std::int32_t;

enum class LabelFlag : std::uint32_t {
    Hidden = 0x1,
    Frozen = 0x2,  ///< Keeps its text when the fields are updated.
    ShowNames = 0x4,
};

/// The texts are a cache, built when a label whose host is on a chart is first measured or drawn.
class CShapeLabel {
public:
    static constexpr int kNoMaxWidth = -1;

    CShapeLabel();
    /// The copy is in no list.
    CShapeLabel(const CShapeLabel& other);
    CShapeLabel& operator=(const CShapeLabel&) = delete;
    ~CShapeLabel();

    /// Takes the settings of another label, and stays in its own list.
    void Assign(const CShapeLabel& other);
    /// Whether both show the same field and, when strict, do so in the same way.
    [[nodiscard]] bool IsSame(const CShapeLabel& other, bool strict) const;

    [[nodiscard]] CShapeLabelList* GetOwner() const { return m_owner; }
    /// The wrappers of the label and of its text; a copy starts without any.
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }
    [[nodiscard]] CDiagramObject* GetHost() const;

    [[nodiscard]] CTextField* GetField() const { return m_field.get(); }
    [[nodiscard]] bool Shows(TextFieldKind kind) const;
    /// With `takeDefaults` the field decides the maximum width and whether names are shown.
    void SetField(std::unique_ptr<CTextField> field, bool takeDefaults);
    [[nodiscard]] std::string GetFieldName() const;

    [[nodiscard]] const LabelPosition& GetLabelPosition() const { return m_position; }
    /// With `setAlignment` the text is aligned toward the anchor's side.
    void SetPosition(const LabelPosition& position, bool setAlignment);
    /// Moves the label by a distance on the page, as one undo step: the end of a drag.
    void MoveBy(Size distance);

    /// A label without a font of its own has the one for shape numbers of the given document, or of the host's.
    [[nodiscard]] CFontStyle GetFontStyle(const CGrovDoc* document = nullptr) const;
    void SetFontStyle(const CFontStyle& style);

    [[nodiscard]] int GetMaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int width);
    [[nodiscard]] bool IsHidden() const { return m_flags.Has(LabelFlag::Hidden); }
    void SetHidden(bool hidden);
    [[nodiscard]] bool IsFrozen() const { return m_flags.Has(LabelFlag::Frozen); }
    void SetFrozen(bool frozen) { m_flags.Set(LabelFlag::Frozen, frozen); }
    [[nodiscard]] bool ShowsNames() const { return m_flags.Has(LabelFlag::ShowNames); }
    void SetShowNames(bool show);

    /// Null for a label that has no field, or no host on a chart.
    [[nodiscard]] CRichText* GetText() const;
    void BuildText() const;
    void FreeText();
    /// Recomputes the field and has a change repainted; true when the text changed.
    bool Refresh();
    /// The texts that exist now, for the passes that collect and renumber the fonts of a document.
    [[nodiscard]] std::vector<CRichText*> GetBuiltTexts() const;

    // On the page; for a label with a host.
    [[nodiscard]] LabelPlacement GetPlacement() const;
    [[nodiscard]] CPosition2D GetPosition() const;
    [[nodiscard]] Rect GetBounds() const;
    void Draw(CDrawInfo& drawInfo) const;
    void Invalidate() const;

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

private:
    friend class CShapeLabelList;

    [[nodiscard]] bool IsTwoColumn() const;
    [[nodiscard]] Size GetTextSize() const;
    [[nodiscard]] std::unique_ptr<CRichText> CreateText() const;
    void AppendMarkerText() const;
    [[nodiscard]] bool HasStaleMarker() const;
    [[nodiscard]] std::string GetMarkerText() const;
    void Layout() const;
    bool ReadRecord(CMemoryArchive& ar);

    CShapeLabelList* m_owner = nullptr;
    std::unique_ptr<CTextField> m_field;
    LabelPosition m_position;
    CFontStyle m_fontStyle;
    int m_maxWidth = kNoMaxWidth;
    Flags<LabelFlag> m_flags;

    mutable std::unique_ptr<CRichText> m_text;
    mutable std::unique_ptr<CRichText> m_nameText;  ///< The left column of a label that lists data fields by name.
    mutable std::string m_markerText;               ///< The indicators that follow the number in the text.
    mutable Size m_textSize{};
    WrapperCache m_wrappers;
};

/// Paints a text at the place that `ComputeLabelRect` gave for it.
void DrawLabelText(const CRichText& text, CDrawInfo& drawInfo, const LabelPlacement& placement);

}  // namespace ledgrove
