// The record archive of diagrams: what one pass of reading or writing needs beside the records themselves.
#pragma once

#include "core/document/doc_settings.h"
#include "core/model/objects/object_set.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/text/resource_strings.h"

#include <array>
#include <optional>

namespace ledgrove {

class CShapeLibEntry;
struct StoredConnection;

/// The master items of files before version 7, which store them as ordinary objects with a mark.
enum class DefaultObjectKind : std::int32_t { ChartName, PageNumber, Date, Time, FirstText, SecondText, Logo };
inline constexpr std::size_t kDefaultObjectKindCount = 7;

/// How such a file wants its master items.
struct DefaultObjectOptions {
    bool shortDate = true;
    bool onMasterLayer = false;
};

/// Documents, clipboard data, undo snapshots and copies all pass through one. It lives for one pass.
class CMemoryArchive : public CArchiveEx {
public:
    CMemoryArchive(CFile& file, ArchiveMode mode, CGrovDoc* document = nullptr, int version = kCurrentVersion);
    /// Goes on in the file and the open record of `outer`, which runs the clean-ups of both.
    CMemoryArchive(CArchiveEx& outer, CGrovDoc* document, int version = kCurrentVersion);
    ~CMemoryArchive() override;

    /// The document that is written, or read into.
    [[nodiscard]] CGrovDoc* GetDocument() const { return m_document; }
    void SetDocument(CGrovDoc* document) { m_document = document; }
    /// The chart whose objects are being read.
    [[nodiscard]] CChart* GetChart() const { return m_chart; }
    void SetChart(CChart* chart) { m_chart = chart; }

    /// The data leaves its document or joins another: a duplicate, clipboard or drag data, an imported file.
    [[nodiscard]] bool IsCopy() const { return m_isCopy; }
    void SetCopy(bool isCopy = true) { m_isCopy = isCopy; }
    /// A whole chart is being read as a copied component.
    [[nodiscard]] bool IsComponentCopy() const { return m_isComponentCopy; }
    void SetComponentCopy(bool isComponentCopy = true) { m_isComponentCopy = isComponentCopy; }
    /// The copy is that of a library shape. Objects held in properties are told so when they are saved.
    [[nodiscard]] bool GetPropertySaveFlag() const { return m_propertySaveFlag; }
    void SetPropertySaveFlag(bool flag = true) { m_propertySaveFlag = flag; }

    /// An embedded COM object could not be created or loaded, so that saving would lose it.
    [[nodiscard]] bool FoundUncreatableObject() const { return m_foundUncreatableObject; }
    void NoteUncreatableObject() { m_foundUncreatableObject = true; }

    /// Something that is being written does not fit its stored form as it is. The last message noted is the one asked.
    void NoteWarning(ResourceId message) { m_warning = message; }
    /// Asks whether to go on despite the warning noted, the document's path in place of its "%s"; throws the user
    /// exception when the answer is No. Without a warning, nothing.
    void ConfirmWarning() const;

    /// Tells the user that the file cannot be read, and throws the archive exception.
    [[noreturn]] void OnFatalError() override;
    /// From now on the main window's message bar shows how much has been read; false when it shows nothing, for an
    /// empty file or without a main window. The bar is painted at once at each new percentage, which under a window
    /// system that draws on another machine costs a round trip: it is told at most 25 times a second.
    bool ShowProgress();
    /// The same, told as often as `pace` allows.
    bool ShowProgress(ProgressPace pace);

    /// State that the readers of one area share during the pass, made on first use and found again by its type.
    template <typename Table>
    [[nodiscard]] Table& GetTable() {
        return GetAttachment<Table>(this);
    }

    /// The library entry that describes a shape being read; a new, empty one when it has none yet.
    [[nodiscard]] CShapeLibEntry& GetShapeLibEntry(CDiagramObject& shape);
    /// Null when it has none.
    [[nodiscard]] CShapeLibEntry* FindShapeLibEntry(const CDiagramObject& shape);
    void SetShapeLibEntry(CDiagramObject& shape, CShapeLibEntry& entry);

    // Older versions

    /// Takes the version from the header of a file before version 8, if it has one. The position stays.
    bool DetectOldHeader();
    /// In a version 3 file, goes on to the next tagged item with that tag. Never throws.
    bool SeekTaggedItem(std::uint8_t tag);

    void AddUnresolvedConnection(const StoredConnection& connection);
    /// Hands the connections collected so far to the document's first chart.
    void ResolveConnections();

    /// A kind outside the enumeration registers nothing. A later object takes the kind from an earlier one.
    void RegisterDefaultObject(CDiagramObject& object, DefaultObjectKind kind);
    [[nodiscard]] std::optional<DefaultObjectKind> GetDefaultObjectKind(const CDiagramObject& object) const;
    [[nodiscard]] bool IsDefaultObject(const CDiagramObject& object) const { return m_defaultObjects.Contains(object); }
    [[nodiscard]] const CObjectSet& GetDefaultObjects() const { return m_defaultObjects; }
    [[nodiscard]] DefaultObjectOptions& GetDefaultObjectOptions() { return m_defaultObjectOptions; }
    /// Turns the registered objects of the wanted kinds into master items of the chart.
    void PlaceDefaultObjects(CChart& chart, const std::array<bool, kDefaultObjectKindCount>& wanted);

private:
    CGrovDoc* m_document;
    CChart* m_chart = nullptr;
    bool m_isCopy = false;
    bool m_isComponentCopy = false;
    bool m_propertySaveFlag = false;
    bool m_foundUncreatableObject = false;
    ResourceId m_warning = 0;

    CObjectSet m_defaultObjects;
    std::array<const CDiagramObject*, kDefaultObjectKindCount> m_defaultObjectSlots{};
    DefaultObjectOptions m_defaultObjectOptions;
};

/// A 32-bit length, then the characters.
void WriteLengthPrefixedString(CArchive& ar, std::string_view text);
[[nodiscard]] std::string ReadLengthPrefixedString(CArchive& ar);

}  // namespace ledgrove
