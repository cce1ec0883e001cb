// The undo actions of edits to shape libraries, their entries and their classes.
#pragma once

#include <string>
#include <vector>

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

class CDiagramClass;
class CGrovDoc;
class CSymbol;

/// Whether the buttons of the Shapes bar are made again afterwards.
enum class RefreshImages : bool { No, Yes };

/// For an entry that is added to a library or removed from it. It comes back at the end of the list.
class CShapeLibEntryUndo final : public CExchangeUndo {
public:
    CShapeLibEntryUndo(CShapeClassList& library, CShapeLibEntry& entry);
    ~CShapeLibEntryUndo() override;

private:
    void Exchange() override;

    Ref<CDiagramClass> m_libraryOwner;
    Ref<CShapeLibEntry> m_entry;
};

class CLibEntryNameAction final : public CExchangeUndo {
public:
    CLibEntryNameAction(CShapeLibEntry& entry, EntryName which, RefreshImages refresh)
        : m_entry{&entry}, m_which{which}, m_name{entry.GetName(which)}, m_refresh{refresh} {}

private:
    void Exchange() override;

    Ref<CShapeLibEntry> m_entry;
    EntryName m_which;
    std::string m_name;
    RefreshImages m_refresh;
};

class CLibEntryShownAction final : public CExchangeUndo {
public:
    explicit CLibEntryShownAction(CShapeLibEntry& entry) : m_entry{&entry}, m_shown{entry.IsShown()} {}

private:
    void Exchange() override;

    Ref<CShapeLibEntry> m_entry;
    bool m_shown;
};

class CShapeClassNameAction final : public CExchangeUndo {
public:
    explicit CShapeClassNameAction(CShapeClass& shapeClass) : m_class{&shapeClass}, m_name{shapeClass.GetName()} {}

private:
    void Exchange() override;

    Ref<CShapeClass> m_class;
    std::string m_name;
};

/// For a shape or an entry that is given another class.
class CShapeClassAction final : public CExchangeUndo {
public:
    explicit CShapeClassAction(CShape& shape);
    CShapeClassAction(CShapeLibEntry& entry, RefreshImages refresh);
    ~CShapeClassAction() override;

private:
    void Exchange() override;
    void ExchangeInShape();

    Ref<CShape> m_shape;
    Ref<CShapeLibEntry> m_entry;
    Ref<CShapeClass> m_class;
    RefreshImages m_refresh = RefreshImages::No;
};

/// What the Define Shape sheet edits of a shape class beside its text areas, which record their own undo.
struct ShapeClassDefinition {
    Ref<CSymbol> graphic;  ///< A copy, so that edits of the class's graphic do not reach it.
    Size size;
    std::vector<Point> connectPoints;
    bool connectPointSnap = false;

    static ShapeClassDefinition Of(const CShapeClass& shapeClass);
    bool IsEqual(const CShapeClass& shapeClass) const;
    /// Gives the class this definition; the shapes of the class in the document are laid out and repainted.
    void ApplyTo(CShapeClass& shapeClass, CGrovDoc* document) const;
};

/// For an edit of a class's graphic, size or connect points, which every shape of the class follows.
class CShapeClassDefinitionUndo final : public CExchangeUndo {
public:
    /// The definition as it was before the edit.
    CShapeClassDefinitionUndo(CShapeClass& shapeClass, CGrovDoc& document, ShapeClassDefinition before);
    ~CShapeClassDefinitionUndo() override;

private:
    void Exchange() override;

    Ref<CShapeClass> m_class;
    CGrovDoc& m_document;
    ShapeClassDefinition m_saved;
};

}  // namespace ledgrove
