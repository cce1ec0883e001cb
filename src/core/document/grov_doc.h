// The document: one open diagram file with its charts, defaults, undo history and storage.
#pragma once

#include "core/data/database/db_settings.h"
#include "core/document/doc_defaults.h"
#include "core/document/doc_settings.h"
#include "platform/base/win32.h"
#include "platform/framework/document.h"
#include "platform/graphics/geometry/primitives.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CAttributeSet;
class CChart;
class CDepartmentNames;
class CDiagramClass;
class CDiagramClassList;
class CDiagramObject;
class CDiagramType;
class CDocComponents;
class CEventHandlerTable;
class CFontStyle;
class CFontTable;
class CMemoryArchive;
class CObjectSet;
class CPropertyLists;
class CRunControl;
class CRunplanData;
class CStyleList;
class CUndoManager;
class CUndoTransaction;
class CVbaHelper;
class FieldTemplateTable;
struct CDocData;

/// Whether adding a chart tells the document's macros about it.
enum class AnnounceChart : bool { No, Yes };

/// A document is complete without a main window or a view. Fill it with OnNewDocument or OnOpenDocument.
class CGrovDoc : public CDocument {
public:
    CGrovDoc();
    ~CGrovDoc() override;

    // Charts

    /// Appends a chart of the given class, or of the document's first class.
    CChart& AddChart(std::string_view name, CDiagramClass* diagramClass = nullptr,
                     AnnounceChart announce = AnnounceChart::No);
    /// Destroys the chart at `index`; an index out of range does nothing.
    void RemoveChart(int index);
    void RemoveAllCharts();
    int GetChartCount() const { return static_cast<int>(m_charts.size()); }
    CChart& GetChart(int index) const { return *m_charts.at(static_cast<std::size_t>(index)); }
    /// The charts in page order, as references.
    auto GetCharts() const {
        return m_charts | std::views::transform([](const auto& chart) -> CChart& { return *chart; });
    }
    /// The chart with that sequence number, or null.
    CChart* GetChartById(std::int32_t id) const;
    std::optional<int> GetChartIndex(const CChart& chart) const;
    CChart* FindChartByName(std::string_view name) const;
    /// The chart of the active view when that shows this document, else the first chart; null without charts.
    CChart* GetCurrentChart() const;
    CDiagramObject* FindObjectById(std::uint32_t id) const;
    /// Hands out the next object id, unique over all charts.
    std::uint32_t TakeObjectId() { return m_nextObjectId++; }
    std::uint32_t GetNextObjectId() const { return m_nextObjectId; }
    void SetNextObjectId(std::uint32_t id) { m_nextObjectId = id; }

    // Defaults and named styles

    /// Fills the defaults and style lists that are empty, and rebuilds the derived ones.
    void InitDefaultStyles();
    CFontStyle& GetDefaultFontStyle(DefaultFont role) const;
    CAttributeSet& GetDefaultAttributes(DefaultAttributes role) const;
    CStyleList& GetTextStyles() const;
    CStyleList& GetShapeStyles() const;
    CStyleList& GetLineStyles() const;

    // What the document owns for other areas

    CFontTable& GetFontTable() const;
    CUndoManager& GetUndoManager() const;
    CPropertyLists& GetPropertyLists() const;
    CDepartmentNames& GetDepartmentNames() const;
    CRunplanData& GetSimulationData() const;
    CEventHandlerTable& GetEventHandlers() const;
    CVbaHelper& GetVbaHelper() const;
    CDocComponents& GetComponents() const;
    /// The custom data field definitions. Assign to the table to replace them.
    FieldTemplateTable& GetFieldTemplates() const;
    /// A new or opened document has neither.
    std::optional<CDbSettings>& GetDbSettings() { return m_dbSettings; }
    std::optional<CDbLink>& GetDbLink() { return m_dbLink; }
    /// Sets the field values of the current chart's objects from the database. On failure nothing has changed.
    /// A quiet update shows no gauge, and lets the driver ask nothing.
    bool UpdateDataFromDatabase(bool quiet);

    /// The innermost open transaction, or null. While one is open, charts collect their repaints.
    CUndoTransaction* GetOpenTransaction() const { return m_openTransaction; }
    void SetOpenTransaction(CUndoTransaction* transaction) { m_openTransaction = transaction; }
    /// The simulation run in progress, or null.
    CRunControl* GetCurrentRun() const { return m_currentRun; }
    void SetCurrentRun(CRunControl* run) { m_currentRun = run; }

    // Diagram classes and types

    CDiagramClassList& GetDiagramClassList() const;
    CDiagramClass& GetFirstDiagramClass() const;
    /// The document's registered diagram type, or null.
    const CDiagramType* GetDiagramType() const;
    /// The base of new charts' names.
    std::string GetDefaultComponentName() const;
    std::string GetDiagramTypePluralName() const;

    // Settings

    /// The plain values that other areas read and write.
    DocOptions& GetOptions() { return m_options; }
    const DocOptions& GetOptions() const { return m_options; }
    /// The version in which the next save writes the document.
    int GetFormatVersion() const { return m_formatVersion; }
    void SetFormatVersion(int version) { m_formatVersion = version; }
    /// Whether the document is being saved, or is being read, as a template.
    bool IsTemplate() const { return m_isTemplate; }
    void SetTemplate(bool isTemplate) { m_isTemplate = isTemplate; }
    /// Whether the file could not be opened for writing, or was not read completely.
    bool IsReadOnly() const { return m_readOnly; }
    /// The path of the file being opened or written, for messages.
    const std::string& GetOpenPath() const { return m_openPath; }

    // Protection

    bool IsProtected() const;
    /// Protects the document with the password (which may be empty), or lifts the protection.
    void SetProtectionPassword(std::optional<std::string_view> password);
    bool CheckProtectionPassword(std::string_view password) const;
    void OnProtectionChanged();

    // Macro projects

    /// Loads the stored macro project, or makes a new one, once.
    HRESULT LoadVbaProject();
    /// A storage name for a shape class's project that nothing in the document uses. Such storages lie in the root
    /// storage, and every save carries them into the new file.
    std::string NewShapeProjectStorageName();
    /// Gives a document that has no root storage an empty one.
    bool EnsureRootStorage();

    // Records that charts of older versions and transfers embed

    void WriteDefaultFormats(CMemoryArchive& ar) const;
    void WriteStyleLists(CMemoryArchive& ar) const;
    /// Reads what WriteDefaultFormats or WriteStyleLists wrote.
    void ReadStyleRecords(CMemoryArchive& ar);
    void WriteProtectionRecord(CMemoryArchive& ar) const;
    void ReadProtectionRecord(CMemoryArchive& ar);

    // Life cycle

    /// Makes this an empty document without charts.
    bool OnNewDocument();
    /// Reads the file. Failures are reported to the user.
    bool OnOpenDocument(const std::string& path);
    /// Writes the file in the document's format version. Failures are reported to the user.
    bool OnSaveDocument(const std::string& path);
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;

private:
    std::unique_ptr<CDocData> m_data;
    std::vector<std::unique_ptr<CChart>> m_charts;
    std::int32_t m_nextChartId = 1;
    std::uint32_t m_nextObjectId = 1;
    CUndoTransaction* m_openTransaction = nullptr;
    CRunControl* m_currentRun = nullptr;
    DocOptions m_options;
    std::optional<CDbSettings> m_dbSettings;
    std::optional<CDbLink> m_dbLink;
    int m_formatVersion = kCurrentFormatVersion;
    bool m_isTemplate = false;
    bool m_readOnly = false;
    std::string m_openPath;
};

/// The application's current document, or null.
CGrovDoc* GetActiveDocument();

}  // namespace ledgrove
