// The labels of a shape, or the labels that a chart or a library entry gives to new shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <vector>

#include "core/model/labels/shape_label.h"
#include "core/model/numbering/shape_number.h"

namespace ledgrove {

class CFontTable;

enum class RecordUndo : bool { No, Yes };

/// How older documents and shape definitions describe the label that shows a shape's data values.
struct StoredLabelFormat {
    LabelPreset preset = LabelPreset::BelowLeft;
    bool showNames = false;
    CFontStyle style;
};

/// The format that an older 16-bit label code stands for, with a font of the table.
[[nodiscard]] StoredLabelFormat MakeLabelFontStyle(std::uint16_t code, int size, int fontIndex,
                                                   const CFontTable& fonts);

class CShapeLabelList {
public:
    explicit CShapeLabelList(CDiagramObject* host = nullptr) : m_host{host} {}
    /// The copy has no host.
    CShapeLabelList(const CShapeLabelList& other);
    CShapeLabelList& operator=(const CShapeLabelList&) = delete;
    ~CShapeLabelList();

    [[nodiscard]] CDiagramObject* GetHost() const { return m_host; }
    void SetHost(CDiagramObject* host);
    /// The wrappers of the list; a copy starts without any.
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_labels.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_labels.empty(); }
    [[nodiscard]] CShapeLabel& GetAt(int index) const { return *m_labels.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] auto GetLabels() const {
        return m_labels | std::views::transform([](const auto& label) -> CShapeLabel& { return *label; });
    }

    CShapeLabel& Add(std::unique_ptr<CShapeLabel> label) { return InsertAt(GetCount(), std::move(label)); }
    CShapeLabel& InsertAt(int index, std::unique_ptr<CShapeLabel> label);
    std::unique_ptr<CShapeLabel> Detach(int index);
    void RemoveAt(int index) { Detach(index); }
    void RemoveAll();

    /// Replaces the labels by copies of the other list's; the host stays.
    void CopyFrom(const CShapeLabelList& other);
    /// Add copies of the labels whose fields this list does not show yet; true when any was added.
    bool AddCopyIfMissing(const CShapeLabel& label);
    bool MergeFrom(const CShapeLabelList& other);
    /// Makes this list like the other with the fewest changes, each undoable while a transaction is open.
    void ApplyFrom(const CShapeLabelList& other);

    [[nodiscard]] std::optional<int> IndexOf(const CShapeLabel& label) const;
    /// The label that shows the same field.
    [[nodiscard]] std::optional<int> FindSame(const CShapeLabel& label) const;
    [[nodiscard]] std::optional<int> FindPosition(const LabelPosition& position) const;
    [[nodiscard]] CShapeLabel* FindByFieldKind(TextFieldKind kind) const;

    void Draw(CDrawInfo& drawInfo) const;
    /// The rectangle grown to hold the labels that are shown.
    [[nodiscard]] Rect UnionBounds(Rect bounds) const;
    [[nodiscard]] std::optional<int> HitTest(Point point) const;
    /// Refreshes the labels of one kind of field, or all; true when any changed.
    bool UpdateFields(std::optional<TextFieldKind> kind);
    /// Drops the texts, which are built again when needed.
    void FreeTexts();

    // The number label

    [[nodiscard]] CShapeLabel* GetCurrentItem() const;
    CShapeLabel& GetOrCreate();
    [[nodiscard]] bool IsNumberShown() const;
    void ShowNumber(RecordUndo recordUndo);
    /// Removes the label when asked to, and when it is hidden already.
    void HideNumber(bool remove, RecordUndo recordUndo);
    [[nodiscard]] CShapeNumber GetNumberFormat() const;
    void SetNumberValue(const CShapeNumber& format);
    /// Takes the format from the number text of an older document, and returns its counters.
    NumberCounters SetNumber(std::string_view text, bool show);

    // The label of the data values

    void SetDataLabel(LabelPreset preset, bool showNames, const CFontStyle* style);
    void ApplyNumberFormat(const StoredLabelFormat& format);

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

private:
    std::vector<std::unique_ptr<CShapeLabel>> m_labels;
    CDiagramObject* m_host;
    WrapperCache m_wrappers;
};

/// A place for a new label that none of the lists has taken. A list that already shows the field of `placed` does not
/// count.
[[nodiscard]] LabelPosition ChooseFreePreset(std::span<const CShapeLabelList* const> lists, const CShapeLabel* placed);

}  // namespace ledgrove
