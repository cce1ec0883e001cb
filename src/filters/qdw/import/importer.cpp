// The import's main loop, and the records of single objects.
#include "filters/qdw/import/importer.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/page/page_layout.h"
#include "core/model/shapes/shape.h"
#include "platform/base/io/archive.h"
#include "resources/qdw_ids.h"

namespace ledgrove::qdw {

// The paper and margins start from a default PageSetup, so a page that comes before any page size
// record still has a paper to set.
Importer::Importer(const RecordReader& records, CChart& chart)
    : m_records{records}, m_chart{&chart}, m_paper{PageSetup{}.paper}, m_margins{PageSetup{}.margins} {}

void Importer::Run() {
    while (!m_records.AtEnd()) {
        // Page records are tried only here. Loops that read a group's members call
        // ReadObjectOrSkip directly, so a page record among them falls to its default branch.
        if (!ReadPageRecord())
            ReadObjectOrSkip(m_file);
    }
    // Connecting waits for the end of the records, because a table may name an object that gets
    // its slot only later. Groups have connected their own lines in CloseGroup by now.
    ConnectLines(m_file);
    // ReadLayerFlag can hide the layer being filled. Such a chart moves to its fallback layer, or
    // to layer 0 if it has none.
    for (CChart& chart : m_chart->GetDocument().GetCharts()) {
        if (!chart.GetEditLayer().IsVisible())
            chart.SetCurrentLayerIndex(chart.FindFallbackLayer(chart.GetCurrentLayerIndex()).value_or(0));
        chart.GetPageLayout().UpdateFromOwner();
    }
}

void Importer::ConnectLines(const Scope& scope) const {
    // An end and the edge that it lies on were each rounded to the file's units.
    scope.table.ConnectImportedLines(m_coordinates.Convert(2));
}

// The three kinds that answer true must stay the same three that HasConnections counts down, or
// its look-ahead and ReadMembers would disagree on where a group ends.
bool Importer::ReadObjectOrSkip(Scope& scope) {
    switch (m_records.Peek()) {
    case RecordId::Object:
        ReadObjectRecord(scope, true);
        return true;
    case RecordId::Group:
        // A group definition gets no slot, so connection tables cannot name it. Inside another
        // group it stays a group of its own instead of being dissolved.
        if (const CObjectRef group = AddGroup(ReadGroupDefinition()); group && &scope != &m_file)
            scope.members.push_back(group);
        return true;
    case RecordId::Component: {
        const CObjectArray members = ReadEmbeddedComponent();
        // The whole component takes one number, even when it gave no members; otherwise every
        // later number in the scope would be off by one.
        scope.table.AddSlot(members);
        AdoptMembers(scope, members);
        return true;
    }
    case RecordId::UnplacedObject:
        // An object that is not placed still goes through the numbering, but does not count as a
        // member.
        ReadObjectRecord(scope, false);
        break;
    case RecordId::Connections:
    case RecordId::GroupConnections:
        ReadConnectionTable(scope);
        break;
    case RecordId::Effect:
        // The record is read before the owner is checked, so the reader moves on even when there
        // is no object to take the effect.
        if (const Bytes effect = m_records.Read(); m_owners.current && !effect.empty())
            m_owners.current->SetAttributes(GetEffectAttributes(EffectRecord{effect}));
        break;
    case RecordId::Gradient:
        m_figures.DefineGradient(GradientRecord{m_records.Read()});
        break;
    case RecordId::Font:
        m_texts.ReadFont();
        break;
    case RecordId::TextFrameFlags:
        m_texts.ReadFrameFlags(m_owners);
        break;
    case RecordId::Text:
        ReadText(scope);
        break;
    case RecordId::OleObject:
    case RecordId::OleLink:
        ReadOleObject(scope);
        break;
    default:
        m_records.Skip();
    }
    return false;
}

// An object's number is the order of its slot, so each branch adds one slot, whether or not
// anything was drawn. The exception is a text frame that a connection table announced as a label.
void Importer::ReadObjectRecord(Scope& scope, bool placed) {
    const ObjectRecord record{m_records.Read()};
    const ObjectKind kind = record[ObjectRecord::kKind];
    if (kind == ObjectKind::TextFrame || kind == ObjectKind::LineTextFrame) {
        ReadTextFrame(scope, record);
    } else if (kind == ObjectKind::Group || kind == ObjectKind::LabelledComposite) {
        const CObjectArray members =
            kind == ObjectKind::Group ? ReadGroupObject(record) : ReadLabelledComposite(record);
        scope.table.AddSlot(members);
        AdoptMembers(scope, members);
    } else {
        const Graphic graphic = m_figures.Build(record);
        const CObjectRef object = placed ? Place(scope, graphic) : nullptr;
        // Place answers null for a figure that was gathered into the group's symbols, and its slot
        // is then empty.
        scope.table.AddSlot(object ? CObjectArray{object} : CObjectArray{});
    }
}

CObjectRef Importer::Place(Scope& scope, const Graphic& graphic) {
    // Cleared first, so that a text or effect behind a graphic that gives no object does not land
    // on the one before.
    m_owners.current = nullptr;
    if (const auto* connector = std::get_if<Connector>(&graphic)) {
        CLine& line = m_chart->CreateLine();
        line.SetRoutingStyle(connector->style);
        line.SetPoints(connector->points);
        line.SetAttributes(connector->attributes);
        // A shape that follows replaces only the current object. The last line stays known, and a
        // later text can still become its label.
        m_owners = {&line, &line};
    } else if (const auto* figure = std::get_if<Figure>(&graphic)) {
        // A bitmap becomes a shape of its own even where the group gathers symbols; a text symbol
        // is dropped there.
        if (!scope.symbols || figure->symbol->GetType() == SymbolType::Bitmap) {
            m_owners.current = m_shapes.MakeShapeFromSymbol(*m_chart, *figure);
        } else if (figure->symbol->GetType() != SymbolType::Text) {
            // The gathered symbols share one shape and its single angle, so each symbol must carry
            // its own turn.
            if (figure->angle != 0)
                figure->symbol->ApplyPosition(CPosition2D{figure->symbol->GetCoordinateSpace(), figure->angle});
            scope.symbols->push_back(figure->symbol);
        }
    }
    if (m_owners.current && &scope != &m_file)
        scope.members.push_back(m_owners.current);
    return m_owners.current;
}

void Importer::ReadTextFrame(Scope& scope, const ObjectRecord& record) {
    // A label keeps the current object and takes no number. If the table held two TextFollows
    // entries, the next two frames are labels and the third gets an empty slot.
    if (m_labelCountdown > 0) {
        --m_labelCountdown;
    } else {
        scope.table.AddSlot();
        m_owners.current = nullptr;
    }
    m_texts.SetFrame(record);
    // The path along which the text of a line runs.
    if (record[ObjectRecord::kKind] == ObjectKind::LineTextFrame)
        m_records.ReadIf(RecordId::Points);
    if (m_records.Peek() == RecordId::Text)
        ReadText(scope);
}

void Importer::ReadText(Scope& scope) {
    CTextBlock* block = m_texts.ReadText(*m_chart, m_owners);
    // An owner serves one text only; the next text must not overwrite it.
    m_owners.current = nullptr;
    if (!block || &scope == &m_file)
        return;
    // An attached label was placed by its line, which is already in chart coordinates. Only free
    // text needs the group's offset.
    if (!block->IsAttached())
        block->Offset(scope.textOffset.x, scope.textOffset.y);
    scope.members.emplace_back(block);
}

void Importer::ReadConnectionTable(Scope& scope) {
    const Bytes body = m_records.Read();
    // Each table starts the count anew, so labels that were announced but did not come are not
    // carried over to another object.
    m_labelCountdown = 0;
    ByteReader in{body};
    const auto hasEntry = [&] { return in.BytesLeft() >= ReferenceEntry::kSize; };
    while (m_owners.current && hasEntry()) {
        const ReferenceEntry entry{in.Take(ReferenceEntry::kSize)};
        if (entry[ReferenceEntry::kKind] == ReferenceKind::TextFollows) {
            ++m_labelCountdown;
        } else if (entry[ReferenceEntry::kKind] == ReferenceKind::LineEnd && hasEntry()) {
            // Line ends come in pairs, source first and destination second. A single one at the
            // end of the record is ignored.
            const ReferenceEntry other{in.Take(ReferenceEntry::kSize)};
            scope.table.AddConnection(*m_owners.current, entry[ReferenceEntry::kObject],
                                      other[ReferenceEntry::kObject]);
        }
    }
}

void Importer::ReadOleObject(Scope& scope) {
    const Bytes header = m_records.Read(sizeof(std::uint32_t));
    CMemFile blob;
    // The header gives the number of chunks, but reading stops early at a record of another kind,
    // which is left for the main loop.
    for (auto left = ByteReader{header}.Read<std::uint32_t>(); left > 0 && m_records.Peek() == RecordId::OleChunk;
         --left)
        blob.Write(m_records.Read());
    // Writing left the position behind the last chunk, and the archive has to load from the start.
    blob.SeekToBegin();

    const auto object = MakeRef<COleObject>(&m_chart->GetDocument());
    try {
        CArchive ar{blob, ArchiveMode::Load};
        object->GetItem()->Read(ar);
        const Rect place = ReadRect(ar);
        object->SetRect(
            Rect::FromCorners(m_coordinates.Convert(place.TopLeft()), m_coordinates.Convert(place.BottomRight())));
        object->GetItem()->UpdateExtent();
    } catch (const COleException&) {
        ShowMessageById(IDS_QDW_OLE_FAILED);
        return;
    }
    // The object joins the chart only after it has loaded whole. A COleException leaves nothing in
    // the chart, and the import goes on after the message.
    m_chart->AddObject(*object);
    object->Redraw();
    if (&scope != &m_file)
        scope.members.emplace_back(object);
}

}  // namespace ledgrove::qdw
