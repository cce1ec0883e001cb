// The body of version 3, which is made of tagged items.
#include "core/data/fields/field_storage.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/fonts/older_font_forms.h"
#include "filters/older/blocks/chart_parts.h"
#include "filters/older/blocks/style_tables.h"
#include "filters/older/items/item_writer.h"
#include "filters/older/writing/chart_writers.h"
#include "filters/older/writing/compacted_fonts.h"
#include "filters/older/writing/stored_master_items.h"
#include "platform/base/text/strings.h"

namespace ledgrove::older {
namespace {

constexpr COLORREF kStoredPalette[]{0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0xC0C0C0,
                                    0x000000, 0x000080, 0x008080, 0x008000, 0x800000, 0x808000, 0x800080, 0x808080};

/// In the order of writing: an attached text comes after all that it could rest on.
CObjectSet GetItemObjects(const CChart& chart) {
    CObjectSet objects;
    CObjectSet attachedTexts;
    // Objects that are neither text, shape, line nor OLE object are left out of the file.
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.AsTextBlock())
            (object.IsAttached() ? attachedTexts : objects).Append(object);
        else if (object.AsShape() || object.AsLine() || object.AsOleObject())
            objects.Append(object);
    }
    // Attached texts go to the end, after every shape and line, and keep their order among
    // themselves.
    objects.AddAll(attachedTexts);
    return objects;
}

FixedBlock BuildVersion3Marks(const CChart& chart) {
    FixedBlock block = EncodeMarks(chart);
    // The switch comes from the default attributes of shapes, and is off when these do not set it.
    block.Set(marks::kShowNumber,
              chart.GetDefaultAttributes(DefaultAttributes::Shape).GetAttribute(Attribute::NumberShown, false));
    // The two colours are read back from the encoded block, resolved and stored again, so
    // EncodeMarks has to run first.
    for (const LongField color : {marks::kNumberColor, marks::kFieldColor})
        block.Set(color, ResolveSpecialColor(block.Get(color), true));
    return block;
}

FixedBlock BuildVersion3Block(const CChart& chart) {
    FixedBlock block{chart3::kSize};
    EncodePreamble<std::int16_t>(block, chart.GetDocument().GetOptions().saveDate);
    for (const ByteField field : chart3::kAlwaysOn)
        block.Set(field, true);
    // Entries count from 1 while slots count from 0: slot 0 stores 1 and slot 6 stores 7.
    for (std::size_t slot = 0; slot < kDefaultObjectKindCount; ++slot) {
        FixedBlock entry{master_entry::kSize};
        entry.Set(master_entry::kObjectNumber, slot + 1);
        block.Set(chart3::kMasterItems[slot], entry);
    }
    EncodeStyleTables(block, chart.GetDocument());
    block.Set(chart3::kMarks, BuildVersion3Marks(chart));
    block.Set(chart3::kGuidelinesOn, chart.GetGuidelinesOn());
    block.Set(chart3::kPage, EncodePage(chart));
    // The grid is laid out here for the paper size, whereas versions 5 and 7 pass the extent of
    // the drawing.
    block.Set(chart3::kPageGrid, EncodePageGrid(chart, chart.GetPageLayout().GetSetup().paper));
    for (std::size_t index = 0; index < std::size(kStoredPalette); ++index)
        block.Set(LongField{chart3::kPalette[index].offset}, kStoredPalette[index]);
    block.Set(chart3::kWork, EncodeWork(chart));
    return block;
}

/// The file being written, which a reader names the page after: not the one that the document had before a Save As.
/// Empty when it does not fit its field.
std::string GetStoredPath(const CGrovDoc& document) {
    std::string path(document3::kPath.size, '\0');
    const DWORD length = GetShortPathNameA(document.GetOpenPath().c_str(), path.data(), document3::kPath.size);
    // The call returns 0 on failure, the length without the terminator on success, and the size
    // needed with the terminator when the buffer is too small. For a field of 100 bytes, a path of
    // 99 characters returns 99 and is kept; one of 100 returns 101 and is emptied.
    path.resize(length < path.size() ? length : 0);
    return ToUpper(path);
}

FixedBlock BuildDocumentBlock(CChart& chart, int itemCount) {
    const CGrovDoc& document = chart.GetDocument();
    FixedBlock counts{counters::kSize};
    counts.SetWhole(counters::kObjectCount, itemCount);
    // The next number is stored as text, in the chart's own number format.
    counts.Set(counters::kNextNumber, chart.GetNumberTextItems().GetNumberFormat().Format(chart.GetNextNumber()));
    counts.Set(counters::kNextObjectId, document.GetNextObjectId());

    // Stays an empty rectangle when there is no main window.
    RECT window{};
    if (const HWND mainWindow = Port<ViewPort>::Get().GetMainWindow())
        GetClientRect(mainWindow, &window);

    FixedBlock block{document3::kSize};
    block.Set(document3::kPath, GetStoredPath(document));
    block.Set(document3::kAlwaysOn, true);
    block.Set(document3::kCounters, counts);
    block.Set(document3::kUnitsPerInch, {kOldUnitsPerInch, kOldUnitsPerInch});
    block.Set(document3::kWindow, FromWin32(window));
    block.Set(document3::kSkipBlankPages, document.GetOptions().skipBlankPages);
    block.Set(document3::kFormatByte, document.GetOptions().olderFormatByte);
    return block;
}

}  // namespace

void WriteVersion3(CChart& chart, CMemoryArchive& ar) {
    const CObjectSet objects = GetItemObjects(chart);
    // The set belongs to the archive, so the reference is good only while the archive lives.
    const CObjectSet& masterItems = RegisterMasterItems(chart, ar);
    chart.NumberObjectsInOrder();
    CObjectSet items;
    // Master items are numbered after the chart's objects but written before them, last slot
    // first. With 10 objects and seven items, slot 6 gets number 16 and is written first, and slot
    // 0 gets 10 and is written seventh.
    for (int slot = masterItems.GetCount() - 1; slot >= 0; --slot) {
        masterItems.GetAt(slot)->SetLegacyNumber(objects.GetCount() + slot);
        items.Append(*masterItems.GetAt(slot));
    }
    items.AddAll(objects);

    // Covers the texts of the master items too. It must exist before the font list and the items
    // are written, as both use the compact numbers.
    CompactedFonts fonts{chart.GetFontTable(), items};
    WriteTaggedItem(ar, Tag::ChartBlock, BuildVersion3Block(chart));
    // The count includes the master items, so it can be taken only now that the list is complete.
    WriteTaggedItem(ar, Tag::DocumentBlock, BuildDocumentBlock(chart, items.GetCount()));
    WriteFonts(ar, fonts.GetTable(), FontRecordForm::Bits16);
    chart.GetGuidelines().WriteOld3(ar);
    WriteFieldTemplatesToArchive(chart.GetFieldTemplates(), ar);
    // Writing the library yields the class numbers that the items refer to, so it has to come
    // before them.
    const ClassNumbers classes = WriteOldLibrary(ar, chart.GetShapeClassList());
    for (CDiagramObject& item : items)
        WriteTagged(ar, item, classes, fonts.GetTable());
    // Asked once, after the last item, when all that had to be adjusted is known.
    ar.ConfirmWarning();
}

}  // namespace ledgrove::older
