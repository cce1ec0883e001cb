// The document: one open diagram file with its charts, defaults, undo history and storage.
#pragma once

#include "core/data/database/db_settings.h"
#include "core/document/doc_defaults.h"
#include "core/document/doc_settings.h"
#include "platform/base/system/win32.h"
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
class CCommandGroup;
class CDepartmentNames;
class CDiagramClass;
class CDiagramClassList;
class CDiagramObject;
class CDiagramType;
class CDocComponents;
class CEventHandlerTable;
class CFontIndexMap;
class CFontStyle;
class CFontTable;
class CMemoryArchive;
class CNamedClasses;
class CObjectSet;
class CPropertyLists;
class CProtection;
class CRunplanData;
class CStyleList;
class CUndoManager;
class CUndoTransaction;
class CVbaHelper;
class CWindowLayout;
class WrapperCache;
enum class TextFieldKind : std::int32_t;
enum class ViewHint;
struct CDocData;
struct FieldTemplateTable;

/// Whether adding a chart tells the document's macros about it.
enum class AnnounceChart : bool { No, Yes };

/// Whether a save gives the document the name that it writes under.
enum class SaveName : bool { Keep, Replace };

/// Whether the views repaint the texts that were bound again. A document that is being read has no views yet.
enum class TextRepaint : bool { None, Views };

/// A simulation run, as far as its document needs to know it.
class SimulationRun {
public:
    virtual void RequestStop() = 0;

protected:
    ~SimulationRun() = default;
};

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
    CChart* GetChartById(std::uint32_t id) const;
    std::optional<int> GetChartIndex(const CChart& chart) const;
    CChart* FindChartByName(std::string_view name) const;
    /// The chart of the active view when that shows this document, else the first chart; null without charts.
    CChart* GetCurrentChart() const;
    CDiagramObject* FindObjectById(std::uint32_t id) const;
    /// Hands out the next object id, unique over all charts.
    std::uint32_t TakeObjectId() { return m_nextObjectId++; }
    std::uint32_t GetNextObjectId() const { return m_nextObjectId; }
    void SetNextObjectId(std::uint32_t id) { m_nextObjectId = id; }

    /// Brings the text fields of one kind, or all, up to date in every chart. True when a text changed.
    bool BroadcastToCharts(std::optional<TextFieldKind> kind);
    void UpdateViews(ViewHint hint);
    /// Makes the texts of the objects, or of the whole chart, use the document's fonts, and lays them out again.
    void RebindTexts(CChart& chart, const CObjectSet* objects = nullptr, const CFontIndexMap* fontMap = nullptr,
                     TextRepaint repaint = TextRepaint::Views);
    /// After a file of version 5 or 6: empties the objects' scripts that merely repeat the document's.
    void ClearCopiedEventScripts();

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
    /// What the person allowed of the classes that the document names.
    CNamedClasses& GetNamedClasses() const;
    CCommandGroup& GetCommandGroup() const;
    WrapperCache& GetWrapperCache() const;
    /// Empty when the file held none.
    CWindowLayout& GetWindowLayout() const;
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
    SimulationRun* GetCurrentRun() const { return m_currentRun; }
    void SetCurrentRun(SimulationRun* run) { m_currentRun = run; }

    // Diagram classes and types

    CDiagramClassList& GetDiagramClassList() const;
    CDiagramClass& GetFirstDiagramClass() const;
    /// The document's registered diagram type, or null.
    const CDiagramType* GetDiagramType() const;
    /// The base of new charts' names.
    std::string GetDefaultComponentName() const;
    std::string GetDiagramTypePluralName() const;

    // Shape palettes

    const std::vector<PaletteName>& GetPalettes() const;
    /// Does nothing for a palette that the document has.
    void AddPalette(const PaletteName& palette);
    bool RemovePalette(const PaletteName& palette);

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
    /// Lets go of the file that the document keeps open, and makes it read-only: its own name is no longer saved over.
    void ReleaseFileAsReadOnly();
    /// Makes a document read from a template a new one, without a title: it lets go of the file and forgets its path.
    void BecomeUntitled();
    /// The file that is being read ends early, or some of its records failed their checks and were passed over:
    /// the person is told once it has opened, and its own name is saved over only when the person confirms.
    void NoteReadDamage() { m_readDamage = true; }
    bool HasReadDamage() const { return m_readDamage; }
    /// The path of the file being opened or written, for messages.
    const std::string& GetOpenPath() const { return m_openPath; }
    /// While its file or storage is read the document is half made, and its storage in use: what its code does then
    /// (its fields are evaluated as they are read) may not save it, close it or replace that storage.
    bool IsBeingRead() const { return m_beingRead; }

    // Protection

    bool IsProtected() const;
    /// Protects the document with the password (which may be empty), or lifts the protection.
    void SetProtectionPassword(std::optional<std::string_view> password);
    bool CheckProtectionPassword(std::string_view password) const;
    CProtection& GetProtection() const;
    /// The Protect Document command: asks for a new password, or for the present one to lift the protection.
    void ProtectDocument();
    void OnProtectionChanged();

    // Macro projects

    /// Loads the stored macro project, or makes a new one, once.
    HRESULT LoadVbaProject();
    /// A storage name for a shape class's project that nothing in the document uses. Such storages lie in the root
    /// storage, and every save carries them into the new file.
    std::string NewShapeProjectStorageName();
    /// Gives a document that has no root storage an empty one.
    bool CreateTemporaryRootStorage();

    // Records that charts of older versions and transfers embed

    void WriteDefaultFormats(CMemoryArchive& ar) const;
    void WriteStyleLists(CMemoryArchive& ar) const;
    /// Reads what WriteDefaultFormats or WriteStyleLists wrote.
    void ReadStyleRecords(CMemoryArchive& ar);
    void WriteProtectionRecord(CMemoryArchive& ar) const;
    void ReadProtectionRecord(CMemoryArchive& ar);

    // Life cycle

    /// Makes this an empty document without charts.
    bool OnNewDocument() override;
    /// Reads the file into a document that was just constructed. Failures are reported to the user.
    bool OnOpenDocument(const std::string& path) override;
    /// Writes the file in the document's format version. Failures are reported to the user, and change nothing.
    bool OnSaveDocument(const std::string& path, SaveName name = SaveName::Replace);
    /// Save and Save As with their questions. Without a path the user chooses one.
    bool DoSave(const std::optional<std::string>& path, SaveName name = SaveName::Replace);
    /// Saves under the document's path, or asks for one when it has none that can be written.
    bool DoFileSave();
    /// Asks whether to save the changes. False when the document is to stay open.
    bool SaveModified() override;
    /// Runs the steps of closing. True when the owner is to destroy the document; a handler or a run can refuse.
    [[nodiscard]] bool OnCloseDocument() override;
    /// What a document that a workspace opened hears: its own open event, the application's notice, its macros' open
    /// event, its components', and each chart's and object's.
    void FireOpenEvents();
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    bool OnCmdMsg(const CommandMessage& message) override;
    /// Numbers the windows by the page that they show: two windows on one page are ":1" and ":2", a window alone on its
    /// page has no number.
    void UpdateFrameCounts() override;

    // Annotations: bytes of the host's own that are kept in the file

    /// Null when the document has none. It stays the document's.
    IStream* GetAnnotationStream() const;
    /// Replaces the annotations by an empty stream.
    IStream& CreateAnnotationStream();
    /// Writes the file as it was read or last saved, with the present annotations, and takes that path.
    bool SaveDrawingTo(const std::string& path);

    // As an object embedded in another program's document. Failures are exceptions.

    bool IsEmbedded() const { return m_embedded; }
    /// Reads the container's storage, and keeps it as the root storage.
    void OnLoadEmbedding(IStorage& storage);
    /// Always writes the current version.
    void OnSaveEmbedding(IStorage& storage);
    /// The part of the first chart that the container shows, in logical units.
    Rect GetServerExtent();
    /// The bounds of the first chart's objects, with a little room.
    Rect CalcObjectsRect() const;
    /// The zoom that fits the extent into the container's rectangle, in pixels. The first of an activation sets it.
    double OnSetItemRects(const Rect& position);
    void OnDeactivateUI();
    /// The container's Undo. True when an edit was undone.
    bool OnReactivateAndUndo();

private:
    friend class DocumentBody;
    friend class DocumentReader;
    friend class DocumentWriter;

    /// Reads or writes the header and what follows it, in whichever version.
    void ReadContents(CMemoryArchive& ar);
    void WriteContents(CMemoryArchive& ar);
    /// False when a chart held an object that could not be created.
    bool ReadChartStreams(IStorage& storage);
    /// Also removes the streams of charts that the document no longer has.
    void WriteChartStreams(IStorage& storage);
    /// False when a handler refuses the save.
    bool FireBeforeSaveEvents();
    void FireSaveEvents();
    void FireCloseEvents();

    std::unique_ptr<CDocData> m_data;
    std::vector<std::unique_ptr<CChart>> m_charts;
    std::uint32_t m_nextChartId = 1;
    std::uint32_t m_nextObjectId = 1;
    CUndoTransaction* m_openTransaction = nullptr;
    SimulationRun* m_currentRun = nullptr;
    DocOptions m_options;
    std::optional<CDbSettings> m_dbSettings;
    std::optional<CDbLink> m_dbLink;
    int m_formatVersion = kCurrentFormatVersion;
    bool m_isTemplate = false;
    bool m_readOnly = false;
    bool m_readDamage = false;
    bool m_beingRead = false;
    bool m_embedded = false;
    std::string m_openPath;
};

/// The present time, as the document's dates have it.
double GetLocalOleDate();

/// The application's current document, or null.
CGrovDoc* GetActiveDocument();

}  // namespace ledgrove
