// A diagram class: what the charts of one diagram type share within a document.
#pragma once

#include "core/diagramtypes/class_cmd_target.h"
#include "core/document/file_ref.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/ref.h"
#include "platform/base/system/win32.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CDiagramClassList;
class CDiagramType;
class CEventHandlerTable;
class CGrovDoc;
class CMemoryArchive;
class CShapeClassList;

/// Held by the document's class list and by every chart of the class.
class CDiagramClass : public RefCounted {
public:
    CDiagramClass(CDiagramClassList& owner, const GUID& typeGuid);
    ~CDiagramClass() override;

    CGrovDoc& GetDocument() const;
    CShapeClassList& GetShapeClassList() const { return *m_shapeClasses; }
    CEventHandlerTable& GetEventHandlers() const { return *m_eventHandlers; }
    /// Takes the commands of the class's library, which its charts offer it after their own.
    CChartClassCmdTarget GetCommandTarget() { return CChartClassCmdTarget{*this}; }

    /// The identity of the class, by which a pasted chart finds it.
    const GUID& GetGuid() const { return m_guid; }
    const GUID& GetTypeGuid() const { return m_typeGuid; }
    /// The registered type, or null.
    const CDiagramType* GetDiagramType() const;
    /// The plural name of the registered type, else the stored name.
    std::string GetName() const;

    /// The number by which charts refer to the class. The class takes one when first asked.
    std::int32_t GetTemplateNumber();
    /// The name of the storage that holds the class's macro project.
    std::string GetTemplateName();

    /// The file that the class's macro project came from.
    const CFileRef& GetTemplateFileRef() const { return m_templateFile; }
    const std::string& GetTemplateStorageName() const { return m_templateStorageName; }
    /// A relative path is taken from the document's folder.
    void SetTemplateFile(const std::string& path, std::string_view storageName);
    /// Offers to reload the macro project when the template file has changed.
    void CheckTemplateFile();
    void ReloadTemplateProject();

    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }
    /// The wrapper that the class keeps for itself once one was asked for: the one on which its events are fired.
    [[nodiscard]] const ComPtr<IUnknown>& GetAutomationObject() const { return m_automationObject; }
    void SetAutomationObject(ComPtr<IUnknown> wrapper) { m_automationObject = std::move(wrapper); }

    /// Writes, or reads, the class stream with that index. Reading answers false when a damaged record ended it
    /// early, so that the rest of the class was passed over.
    void Save(int index, IStorage& storage);
    [[nodiscard]] bool Load(int index, IStorage& storage);
    void WriteRecords(CMemoryArchive& ar);
    void ReadRecords(CMemoryArchive& ar);

private:
    friend class CDiagramClassList;

    /// Copies the storage of that name, when `source` has it, into the document as this class's project.
    void TakeTemplateProject(IStorage& source, std::string_view name);

    CDiagramClassList& m_owner;
    GUID m_typeGuid;
    GUID m_guid{};
    std::string m_name;
    std::optional<std::int32_t> m_templateNumber;
    std::unique_ptr<CEventHandlerTable> m_eventHandlers;
    std::unique_ptr<CShapeClassList> m_shapeClasses;
    CFileRef m_templateFile;
    std::string m_templateStorageName;
    // The kept wrapper is let go after the cache has told every wrapper that the class is gone.
    ComPtr<IUnknown> m_automationObject;
    WrapperCache m_wrappers;
};

/// The classes of one document, in the order of their creation. The first is the class of new charts.
class CDiagramClassList {
public:
    /// With the class's index, the name of its stream.
    static constexpr std::string_view kStreamPrefix = "DiagClass";

    explicit CDiagramClassList(CGrovDoc& document);
    ~CDiagramClassList();

    CGrovDoc& GetDocument() const { return m_document; }
    const std::vector<Ref<CDiagramClass>>& GetClasses() const { return m_classes; }

    CDiagramClass& AddDiagramClass(const GUID& typeGuid = GUID{});
    CDiagramClass& FindOrAddDiagramClass(const GUID& typeGuid);
    /// Appends a copy of `source`, with its shape library and macro project, that has another type: what a chart
    /// moves to when its type changes.
    CDiagramClass& AddCopyWithType(CDiagramClass& source, const GUID& typeGuid);
    /// Appends the class that a pasted chart brings as class stream 0 of `transfer`, with its macro project.
    CDiagramClass& AddFromTransfer(IStorage& transfer);

    CDiagramClass* FindByGuid(const GUID& guid) const;
    CDiagramClass* FindByTypeGuid(const GUID& typeGuid) const;
    CDiagramClass* FindByTemplateNumber(std::int32_t number) const;

    std::uint32_t GetNextTemplateNumber() const { return m_nextTemplateNumber; }
    void SetNextTemplateNumber(std::uint32_t number) { m_nextTemplateNumber = number; }

    void SaveAll(IStorage& storage) const;
    /// Replaces the classes by the stored ones, or by one of the built-in type when there are none.
    void LoadAll(IStorage& storage);
    void CheckTemplateFiles() const;

private:
    friend class CDiagramClass;

    CDiagramClass* FindIf(const std::function<bool(CDiagramClass&)>& matches) const;
    std::int32_t TakeTemplateNumber();

    CGrovDoc& m_document;
    std::vector<Ref<CDiagramClass>> m_classes;
    std::uint32_t m_nextTemplateNumber = 0;
};

}  // namespace ledgrove
