// What the readers of all older versions keep while they read, and the steps with which they close.
#pragma once

#include "core/data/fields/field_templates.h"
#include "core/data/values/field_settings.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/records/object_id_map.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_table.h"
#include "filters/older/blocks/chart_parts.h"
#include "filters/older/reading/chart_readers.h"

namespace ledgrove::older {

class ChartReader : NonCopyable {
protected:
    ChartReader(CChart& chart, CMemoryArchive& ar, ReadMode mode);
    ~ChartReader() = default;

    bool IsImport() const { return m_mode == ReadMode::Import; }

    // The tables. Those of an import are kept apart until `MergeTables`.

    /// Emptied, for the reader to fill.
    CFontTable& StartFonts();
    void SetFieldTemplates(FieldTemplateTable templates);
    /// Field values are read by the work time that the chart has by now.
    void InstallWorkTime();
    /// The number of the next shape, as text.
    void SetNextNumber(std::string_view text, bool shown);
    /// As the marks describe it; only a colour when they name no font of the file.
    CFontStyle GetNumberFontStyle() const;

    // The objects

    void Insert(CDiagramObject& object, int layer);
    /// For versions 2 to 6: drops what is empty, leaves master items to the archive, and notes the stacking order.
    void AcceptNumbered(const CObjectRef& object, int layer);

    // The closing steps, in their order

    /// Makes the objects of an import use the document's fonts and fields.
    void MergeTables();
    /// Gives an id to each object that came without one, and makes the connections and the groups.
    void ResolveReferences();
    void PlaceMasterItems();
    void FormatLabels(bool withDataLabels);
    void FinishLayout();

    CChart& m_chart;
    CGrovDoc& m_document;
    CMemoryArchive& m_ar;
    FixedBlock m_marks{marks::kSize};
    ShownMasterItems m_shownMasterItems{};
    /// All that were inserted.
    CObjectSet m_objects;
    std::vector<StoredConnection> m_connections;

private:
    const CFontTable& GetFileFonts() const;

    ReadMode m_mode;
    ScopedWorkTime m_workTime{WorkTime{}};
    CFontTable m_importedFonts;
    FieldTemplateTable m_importedTemplates;
    ObjectIdMap m_stackingOrder;
};

}  // namespace ledgrove::older
