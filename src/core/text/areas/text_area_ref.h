// A handle on the texts and text areas of an object, a shape class, a header or footer, or a label.
#pragma once

#include "platform/graphics/geometry/position.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ledgrove {

class CDiagramObject;
class CFontStyle;
class CGrovDoc;
class CPageHeaderFooter;
class CRichText;
class CShape;
class CShapeClass;
class CShapeLabel;
class CTextAreas;
class CUndoTransaction;
enum class PageBand;

/// How much of a text an undo action keeps.
enum class TextSnapshot { Whole, LayoutOnly };

/// Made on the stack for one operation; it does not keep its owner alive. It also opens the undoable change in which
/// edits of that owner's texts and areas are recorded.
class CTextAreaRef {
public:
    /// Areas 0, 1 and 2 are the left, centre and right text.
    struct BandTexts {
        CPageHeaderFooter* texts = nullptr;
        PageBand band{};
    };
    using Owner = std::variant<CDiagramObject*, CShapeClass*, BandTexts, CShapeLabel*>;

    /// Converts, so that an object can be passed wherever its reference is asked for.
    CTextAreaRef(const CDiagramObject& object);
    /// A preview shows the class in a frame of its own.
    explicit CTextAreaRef(CShapeClass& shapeClass, CGrovDoc* document = nullptr,
                          std::optional<CPosition2D> previewFrame = std::nullopt);
    CTextAreaRef(CShapeLabel& label, CGrovDoc* document);
    CTextAreaRef(Owner owner, CGrovDoc* document);
    ~CTextAreaRef();
    CTextAreaRef(const CTextAreaRef&) = delete;
    CTextAreaRef& operator=(const CTextAreaRef&) = delete;

    const Owner& GetOwner() const { return m_owner; }
    /// Null for the other kinds of owner.
    CDiagramObject* GetObject() const;
    CShapeClass* GetShapeClass() const;
    CGrovDoc* GetDocument() const;

    /// With a positive size.
    CPosition2D GetOwnerPosition() const;
    /// Null where the owner has none.
    CTextAreas* GetTextAreas() const;
    CRichText* GetTextArea(int index) const;
    /// The note of a shape.
    CRichText* GetNoteText() const;

    std::string GetAreaText(int index) const;
    void SetAreaText(int index, std::string_view bytes) const;
    /// Brings one field of an area's text up to date, and answers that text.
    CRichText* RefreshField(int index, int field) const;

    bool IsQuarterTurned(int index) const;
    bool IsAutoFitAllowed() const;
    bool CanEditAreas() const;

    /// False when a change is open already, or when the history refuses one (during Undo and Redo). One that is not
    /// committed ends with the reference.
    bool BeginChange(unsigned descriptionId);
    void CommitChange();

    // The recorders are called before the edit that they record, and do nothing while no change is open.

    void RecordTextUndo(int index, TextSnapshot snapshot = TextSnapshot::Whole);
    void RecordFormatUndo(int index);
    /// Records the area's size, margin and background, and applies a style to the area's text in every owner.
    void RecordLayoutUndo(int index, const CFontStyle* style = nullptr);
    /// Also gives every owner a text, in the style, for the area that the caller is about to append.
    void RecordAreaAdded(const CFontStyle* style = nullptr);
    /// Also takes the area's text from every owner.
    void RecordAreaRemoved(int index);
    /// Records a shape's note.
    void RecordAreaUndo();
    /// Records the insets, and switches a shape between its own areas and those of its class.
    void SetUseDefinitionAreas(bool useDefinition);

    /// The object, or every shape of the class.
    std::vector<CDiagramObject*> CollectOwners() const;
    /// These have the owners repainted and, after the change, laid out again.
    void BeforeOwnersChange() const;
    void AfterOwnersChanged() const;

private:
    template <typename Action, typename... Args>
    void Record(Args&&... args) const;
    /// The owners that have a text for each of these areas: not the shapes of a class that have areas of their own.
    std::vector<CShape*> CollectAreaUsers() const;

    Owner m_owner;
    CGrovDoc* m_document = nullptr;  ///< Objects and shape classes know their own.
    std::optional<CPosition2D> m_previewFrame;
    std::unique_ptr<CUndoTransaction> m_change;
};

}  // namespace ledgrove
