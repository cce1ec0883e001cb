// The shape library of a diagram class: the entries that the user draws shapes from, in display order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/ref.h"
#include "platform/framework/dynamic_command.h"

namespace ledgrove {

class CDiagramClass;
class CDiagramObject;
class CShapeLibEntry;
class ShapeSource;

/// Without an owner it is only a list, as in clipboard data: it adopts neither entries nor classes.
class CShapeClassList {
public:
    explicit CShapeClassList(CDiagramClass* owner = nullptr);
    ~CShapeClassList();
    CShapeClassList(const CShapeClassList&) = delete;
    CShapeClassList& operator=(const CShapeClassList&) = delete;

    /// An owned library is never left empty by this: it gets the default entry.
    void SetOwner(CDiagramClass* owner);
    [[nodiscard]] CDiagramClass* GetOwner() const { return m_owner; }
    [[nodiscard]] CGrovDoc* GetDocument() const;

    [[nodiscard]] std::span<const Ref<CShapeLibEntry>> GetEntries() const { return m_entries; }
    /// The entries whose class fell out of use, kept so that undo can bring them back.
    [[nodiscard]] std::span<const Ref<CShapeLibEntry>> GetRetiredEntries() const { return m_retired; }
    [[nodiscard]] int GetShownCount() const;

    /// Appends the entry unless the library has an equal one; answers the one that it has afterwards.
    CShapeLibEntry& AddEntry(CShapeLibEntry& entry, CompareGuid compareGuid = CompareGuid::No,
                             ExactPoints exactPoints = ExactPoints::Yes);
    /// Appends the entry whether or not there is an equal one.
    void AppendEntry(CShapeLibEntry& entry);
    void AddDefaultEntry();
    bool RemoveEntry(CShapeLibEntry& entry);
    void RemoveAll();
    /// False while a shape of the entry's class is on a chart of the document.
    [[nodiscard]] bool CanRemove(const CShapeLibEntry& entry) const;
    bool MoveUp(const CShapeLibEntry& entry);
    bool MoveDown(const CShapeLibEntry& entry);

    /// Also looks among the retired entries.
    [[nodiscard]] CShapeClass* FindClassByGuid(const GUID& guid) const;
    [[nodiscard]] CShapeClass* FindEqualClass(const CShapeClass& shapeClass, CompareGuid compareGuid) const;
    /// The position of the first entry with that class, -1 when there is none.
    [[nodiscard]] int IndexOfClass(const CShapeClass& shapeClass) const;

    /// Has the macro host read the projects of the library's classes, as their document opens.
    void LoadProjects();
    /// Takes the entries of an unused class out of the list; answers whether there were any.
    bool RetireClass(CShapeClass& shapeClass);
    void RestoreClass(CShapeClass& shapeClass);
    void PurgeRetired(const GUID& guid);

    /// After an older document was read: retires the classes that no shape uses, and shows the first few entries.
    void InitAfterLoad();

    /// Gives shapes that were just read this library's class of the GUID they were stored with.
    void BindShape(CDiagramObject& object) const;
    void BindShapes(const CObjectSet& objects) const;
    void BindChartShapes(CChart& chart) const;

    /// What the shape tool draws: the first entry until another is chosen. Null only for an empty library.
    [[nodiscard]] ShapeSource* GetCurrentShape();
    void SetCurrentShape(std::unique_ptr<ShapeSource> source);
    void ClearCurrentShape();

    /// The Shapes bar command of an entry of the list, which the editor makes on first need; null for none.
    [[nodiscard]] CDynamicCommand* FindBarCommand(const CShapeLibEntry* entry) const;
    /// Makes the entry's command when it has none; null for an entry outside the list, or without an editor.
    CDynamicCommand* AddBarCommand(CShapeLibEntry& entry);
    /// The commands made so far, each with its entry.
    struct BarCommand {
        const CShapeLibEntry* entry;
        Ref<CDynamicCommand> command;
    };
    [[nodiscard]] std::span<const BarCommand> GetBarCommands() const { return m_barCommands; }

    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

    /// Whether a class of the library, retired or not, keeps its project under this name.
    [[nodiscard]] bool UsesProjectStorageName(std::string_view name) const;

    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

private:
    friend class CShapeClass;
    friend class CShapeLibEntry;

    using Entries = std::vector<Ref<CShapeLibEntry>>;

    void Adopt(CShapeClass& shapeClass);
    void Forget(CShapeClass& shapeClass);
    /// An entry leaves the list: what the list made for it goes.
    void ForgetCurrentShapeOf(const CShapeLibEntry& entry);
    void DropBarCommand(const CShapeLibEntry& entry);
    [[nodiscard]] Entries::iterator Find(const CShapeLibEntry& entry);

    CDiagramClass* m_owner = nullptr;
    Entries m_entries;
    Entries m_retired;
    /// Every class that names this library as its owner; shapes and undo actions can keep one beyond its entries.
    std::unordered_set<CShapeClass*> m_adopted;
    std::unique_ptr<ShapeSource> m_currentShape;
    /// At most one an entry, and only for entries of the list.
    std::vector<BarCommand> m_barCommands;
    std::uint32_t m_storedValue = 0;  ///< Has no meaning here, but is kept for the file.
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
