// The undo actions of edits to shape libraries, their entries and their classes.
#pragma once

#include <string>

#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

class CDiagramClass;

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

}  // namespace ledgrove
