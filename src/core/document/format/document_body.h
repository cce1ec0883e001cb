// The records of a current document that belong to none of its charts.
#pragma once

#include <cstdint>

namespace ledgrove {

class CGrovDoc;
class CMemoryArchive;
struct CDocData;

enum class DocumentRecord : std::uint32_t {
    Chart = 0x42B000,  ///< In a chart's own stream.
    Protection = 0x42B001,
    FontTable = 0x42B002,
    Simulation = 0x42B003,
    NextObjectId = 0x42B006,
    DefaultFormats = 0x42B007,
    StyleLists = 0x42B008,
    PropertyLists = 0x42B00A,
    CurrentControl = 0x42B00B,
    DepartmentAttributes = 0x42B00F,
    LaneBodyAttributes = 0x42B010,
    LaneLineAttributes = 0x42B011,
    ShapeAttributes = 0x42B012,
    ShapeFont = 0x42B013,
    FieldTemplates = 0x42B014,
    DepartmentFont = 0x42B016,
    EventHandlers = 0x42B017,
    ShapeLibrary = 0x42B018,  ///< Only written for copied objects: the library lies in its diagram class.
    DiagramType = 0x42B019,
    WindowLayout = 0x42B01B,
    VbaCodeName = 0x42B01C,
    CreationDate = 0x42B01E,
    SaveDate = 0x42B01F,
    LegendFont = 0x42B020,
    LineLabelFont = 0x42B021,
    PolygonAttributes = 0x42B022,
    NextTemplateNumber = 0x42B027,
    FigureAttributes = 0x42B028,
    ServerExtent = 0x42B02A,
    AlignToRulers = 0x42B02B,
    TemplateUpdateCheck = 0x42B02C,
    ShapeProjectCount = 0x42B02D,
    LineLabelAttributes = 0x42B02E,
    LineAttributes = 0x42B02F,
    DiagramClass = 0x42B030,  ///< Only in the copy of a chart.
    ShapeNumberFont = 0x42B031,
    Palettes = 0x42B032,
    SelectedPalette = 0x42B033,
    TextBlockFont = 0x42B034,
    End = 0x42BFFF,
};

class DocumentBody {
public:
    DocumentBody(CGrovDoc& document, CMemoryArchive& ar);

    void WriteBodyV8();
    /// The records may come in any order. What needs the charts is left to the archive's clean-ups.
    void ReadBodyV8();

private:
    void WriteDefaults();
    bool ReadDefault(DocumentRecord id);
    bool ReadOption(DocumentRecord id);
    bool ReadPart(DocumentRecord id);
    void WritePropertyListSection();
    void ReadPropertyListSection();
    void WritePalettes();
    void ReadPalettes();

    CGrovDoc& m_document;
    CDocData& m_data;
    CMemoryArchive& m_ar;
};

}  // namespace ledgrove
