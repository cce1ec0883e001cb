// Makes shape classes from the entries of a Qor document's symbol table.
#include "filters/qor/convert/library/symbol_classes.h"

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/text_areas.h"
#include "filters/qor/convert/library/built_in_symbols.h"
#include "filters/qor/file/reader.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"

namespace ledgrove::qor {
namespace {

// Turns symbol codes into symbols and shape classes, and keeps one class for each code in
// `m_classes`. For a class, the code is first resolved against the document's table, so that
// unknown ones end up at 0. The symbol is a built-in figure or is converted from a stored picture,
// and the class takes its connect points, size and text areas from the table entry. When a shape
// is the first to need a code, the class kept is the one that the chart's library holds.
constexpr Rect kFallbackFigure{0, 0, 100, 100};

std::vector<Point> ReadConnectPoints(const QorRecord& entry) {
    using namespace symbol_entry;
    constexpr int kMiddle = kWholeFrame / 2;
    // The order is left, right, top, bottom. Each value is a distance inward from its own edge,
    // with 0 on the frame, so right and bottom are subtracted from the whole.
    return {{entry.Get(kConnectLeft), kMiddle},
            {kWholeFrame - entry.Get(kConnectRight), kMiddle},
            {kMiddle, entry.Get(kConnectTop)},
            {kMiddle, kWholeFrame - entry.Get(kConnectBottom)}};
}

CTextAreas ReadTextAreas(const QorRecord& entry) {
    using namespace symbol_entry;
    CTextAreas areas;
    // The shift moves the area without changing its size: an inset of 100 and a shift of 30 give
    // 130 on the left and 70 on the right.
    areas.SetInsets({.left = entry.Get(kHorizontalInset) + entry.Get(kHorizontalShift),
                     .top = entry.Get(kVerticalInset) + entry.Get(kVerticalShift),
                     .right = entry.Get(kHorizontalInset) - entry.Get(kHorizontalShift),
                     .bottom = entry.Get(kVerticalInset) - entry.Get(kVerticalShift),
                     .mode = LayoutMode::Relative});
    areas.GetMainArea().SetMargin(0);
    return areas;
}

Ref<CShapeClass> MakeClass(Ref<CSymbol> symbol, const std::optional<std::string>& name) {
    const Ref<CShapeClass> shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetSymbol(std::move(symbol));
    shapeClass->SetName(name ? *name : LoadResString(IDS_CONVERTED_SHAPE_NAME));
    return shapeClass;
}

}  // namespace

SymbolClasses::SymbolClasses(const QorDocEntry& document)
    : m_document{document}, m_entries{document.heap.Entries(document.GetInfo(), doc_info::kSymbols)} {}

SymbolClasses::~SymbolClasses() = default;

int SymbolClasses::Resolve(int code) const {
    return m_entries.Has(code) ? code : kRectangleSymbol;
}

QorRecord SymbolClasses::GetEntry(int code) const {
    // `Resolve` answers 0 even for an empty table, which has no entry 0 to read.
    return m_entries.empty() ? QorRecord::Zeroed(symbol_entry::kSize) : m_entries[Resolve(code)];
}

Size SymbolClasses::GetDefaultSize(int code) const {
    const QorRecord entry = GetEntry(code);
    return {entry.Get(symbol_entry::kWidth), entry.Get(symbol_entry::kHeight)};
}

ByteSpan SymbolClasses::GetPicture(const QorRecord& entry) const {
    // A block in the heap wins over an attachment. Attachment 0 means none, and one that cannot be
    // loaded also gives an empty span, for which `QorMakeSymbol` puts a rectangle.
    if (const std::optional<QorRecord> block = m_document.heap.Find(entry.Get(symbol_entry::kPicture)))
        return block->Slice(0, entry.Get(symbol_entry::kPictureSize)).GetBytes();
    const int attachment = entry.Get(symbol_entry::kAttachment);
    return attachment == 0 ? ByteSpan{} : QorLoadAttachment(m_document, attachment).value_or(ByteSpan{});
}

Ref<CSymbol> SymbolClasses::QorMakeSymbol(int code) const {
    // Built-in figures depend on the code alone; the table is not consulted for them.
    if (code <= kLastBuiltInSymbol)
        return MakeBuiltInSymbol(code);
    const ByteSpan picture = m_entries.Has(code) ? GetPicture(m_entries[code]) : ByteSpan{};
    if (picture.empty())
        return MakeBuiltInSymbol(kRectangleSymbol);
    // The picture's outlines that the entry lists take the item's format; none are listed where it has none.
    std::vector<std::int32_t> formatted;
    for (const QorRecord& number : m_document.heap.Entries(m_entries[code], symbol_entry::kFilledRecords))
        formatted.push_back(number.Get(symbol_entry::kFilledRecordEntry));
    return CreateFromMetafile(picture, GetDefaultSize(code), MetafileConversion::Figures, formatted);
}

Ref<CShapeClass> SymbolClasses::QorGetSymbolClass(int code, const std::optional<std::string>& name) {
    code = Resolve(code);
    const auto known = m_classes.find(code);
    if (known != m_classes.end() && (!name || *name == known->second->GetName()))
        return known->second;

    Ref<CSymbol> symbol = QorMakeSymbol(code);
    if (!symbol)
        return nullptr;
    const Ref<CShapeClass> shapeClass = MakeClass(std::move(symbol), name);
    shapeClass->SetConnectPoints(ReadConnectPoints(GetEntry(code)));
    shapeClass->SetSize(GetDefaultSize(code));
    shapeClass->SetTextAreas(ReadTextAreas(GetEntry(code)));
    // An earlier class stays: if a code was first made as "A" and now as "B", "B" is returned, but
    // "A" remains the one that shapes of this code share.
    m_classes.try_emplace(code, shapeClass);
    return shapeClass;
}

void SymbolClasses::QorSetShapeSymbol(CShape& shape, CChart& chart, int code) {
    code = Resolve(code);
    if (!m_classes.contains(code)) {
        Ref<CShapeClass> shapeClass = QorGetSymbolClass(code);
        // A damaged picture gives no class. The rectangle's class is then kept for the code, so
        // later shapes find it without another conversion.
        if (!shapeClass)
            shapeClass = MakeClass(CreateRectangle(kFallbackFigure), {});
        const Ref<CShapeLibEntry> entry = MakeRef<CShapeLibEntry>(shapeClass);
        entry->SetName(shapeClass->GetName());
        // The library may keep an equal class instead, and a class that is in no library is not saved.
        m_classes[code] = &chart.GetShapeClassList().AddEntry(*entry).GetShapeClass();
    }
    shape.SetShapeClass(m_classes.at(code).Get());
}

}  // namespace ledgrove::qor
