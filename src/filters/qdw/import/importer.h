// One import: walks the records, and builds charts, layers and objects from them.
#pragma once

#include <string>

#include "core/model/page/page_bands.h"
#include "filters/qdw/import/figures.h"
#include "filters/qdw/import/object_table.h"
#include "filters/qdw/import/shape_maker.h"
#include "filters/qdw/import/text_reader.h"

namespace ledgrove {
struct LayerProperties;
}

namespace ledgrove::qdw {

std::string MakePageName(std::uint32_t index);

class Importer {
public:
    /// The chart takes what comes before the first page record.
    Importer(const RecordReader& records, CChart& chart);

    void Run();
    /// After the run: whether the records ended, or one was cut short, before the end record.
    bool EndedEarly() const { return m_records.EndedEarly(); }

private:
    /// The file, or a group whose members are being read.
    struct Scope {
        ObjectTable table;
        CObjectArray members;
        /// A group without connections gathers its figures here, to make one shape of them.
        std::optional<CSymbolArray> symbols;
        Point textOffset;  ///< Text frames know nothing of the group's coordinate space.
    };

    // Pages and layers (importer_pages.cpp)
    bool ReadPageRecord();
    void ReadPageSize();
    void ReadPage();
    void ReadLayerName();
    void ReadLayerFlag(bool LayerProperties::*flag);
    void SetPaper(Size paper);

    // Objects (importer.cpp)
    /// Takes the next record, whatever it is. True when it counts as a member of a group.
    bool ReadObjectOrSkip(Scope& scope);
    void ReadObjectRecord(Scope& scope, bool placed);
    void ReadTextFrame(Scope& scope, const ObjectRecord& record);
    void ReadText(Scope& scope);
    void ReadConnectionTable(Scope& scope);
    void ReadOleObject(Scope& scope);
    CObjectRef Place(Scope& scope, const Graphic& graphic);
    void ConnectLines(const Scope& scope) const;

    // Groups (importer_groups.cpp). Each answers the members.
    CObjectArray ReadGroupDefinition();
    CObjectArray ReadGroupObject(const ObjectRecord& record);
    CObjectArray ReadEmbeddedComponent();
    CObjectArray ReadLabelledComposite(const ObjectRecord& record);
    CObjectArray ReadMembers(Scope scope, std::uint32_t count);
    CObjectArray CloseGroup(Scope& scope);
    /// Inside a group, dissolves them into it; else makes them a group of the chart.
    void AdoptMembers(Scope& scope, const CObjectArray& members);
    CObjectRef AddGroup(const CObjectArray& members);

    RecordReader m_records;
    Coordinates m_coordinates;
    FigureBuilder m_figures{m_records, m_coordinates};
    TextReader m_texts{m_records, m_coordinates};
    ShapeMaker m_shapes;

    CChart* m_chart;
    Size m_paper;
    Margins m_margins;
    std::optional<std::uint16_t> m_foldMode;
    int m_layerNumber = 0;

    Scope m_file;
    TextOwners m_owners;
    int m_labelCountdown = 0;  ///< How many text frames the last connection table announced for the current object.
};

}  // namespace ledgrove::qdw
