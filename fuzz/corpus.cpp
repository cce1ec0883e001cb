// Sound examples of each kind of input: documents of every version, metafiles, rich text and clipboard data.
#include <tuple>

#include "core/app/file_types.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/document/storage/compound_image.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/clip_info.h"
#include "core/editing/transfer/formats/metafile_picture.h"
#include "core/editing/transfer/formats/shape_data.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/readers/older_shape_data.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/records/memory_archive.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/clipboard/text_formats.h"
#include "fuzz/clipboard_bundle.h"
#include "fuzz/component_inputs.h"
#include "fuzz/editor_inputs.h"
#include "fuzz/macro_inputs.h"
#include "fuzz/script_inputs.h"
#include "fuzz/targets.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/small_record.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "samples/charts/diagram_builder.h"
#include "samples/charts/older_files.h"
#include "samples/charts/sample_charts.h"
#include "samples/charts/sample_files.h"
#include "samples/charts/specimens.h"

namespace ledgrove::fuzz {
namespace {

// Both recordings are drawn to this size, and MakePlaceable gives the same size as the picture's
// bounds, so the header agrees with the drawing. Each side has to fit in a signed 16-bit word
// there.
constexpr Size kSpecimenPixels{320, 240};
// Shared by every static object that WritePastedPictures adds, so they lie on top of one another
// in the chart.
constexpr Rect kStaticPictureRect{0, 0, 1440, 720};
/// Of a copied shape's picture, in HIMETRIC.
constexpr Size kShapePictureExtent{2000, 1000};
// The two raw strings join into one text. The number after \bin counts the raw bytes that follow
// its space: 4 for "abcd". Change one without the other and a reader takes the closing braces as
// picture data, or the picture data as text.
constexpr std::string_view kRichText =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}}{\colortbl;\red200\green0\blue0;})"
    R"({\*\generator x;}\pard\qc\f1\fs28\b Bold\b0  caf\'e9\tab{\i\cf1 red}\par\ul two\ulnone{\pict\bin4 abcd}\line end})";

// The metafile can be read only once Close has ended the recording and handed over the handle.
Bytes RecordEnhancedMetafile() {
    EnhMetafileDC dc;
    DrawSpecimens(dc, Rect::FromSize({}, kSpecimenPixels));
    const GdiEnhMetafile metafile = dc.Close();
    // Asked with no buffer, the call returns the size it needs; the second call fills a buffer of
    // just that size.
    Bytes bits(::GetEnhMetaFileBits(metafile, 0, nullptr));
    ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

Bytes RecordOldMetafile() {
    // An old metafile has no bounds of its own, so the window extent is recorded ahead of the
    // drawing; a player that scales the picture to a frame needs it.
    MetafileDC dc;
    ::SetWindowExtEx(dc, kSpecimenPixels.cx, kSpecimenPixels.cy, nullptr);
    DrawSpecimens(dc, Rect::FromSize({}, kSpecimenPixels));
    const GdiMetafile metafile = dc.Close();
    Bytes bits(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

/// The header by which an old metafile on disk gives its size: ten words, the last of which checks the others.
Bytes MakePlaceable(ByteSpan bits) {
    // In the file the key is two little-endian words, 0xCDD7 and then 0x9AC6, and the check below
    // takes it in that form.
    constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
    // With this resolution 320 by 240 units come to about 3.33 by 2.5 inches.
    constexpr std::uint16_t kPlaceableUnitsPerInch = 96;
    ByteWriter header;
    header.Write<std::uint32_t>(kPlaceableKey);
    header.Write<std::uint16_t>(0);
    // The order is left, top, right, bottom, each as a signed word.
    for (const int side : {0, 0, kSpecimenPixels.cx, kSpecimenPixels.cy})
        header.Write<std::int16_t>(static_cast<std::int16_t>(side));
    header.Write<std::uint16_t>(kPlaceableUnitsPerInch);
    header.Write<std::uint32_t>(0);
    // The check is the exclusive or of the ten words written so far: 0xCDD7 ^ 0x9AC6 = 0x5711,
    // then 320 (0x0140) gives 0x5651, 240 (0x00F0) gives 0x56A1 and 96 (0x0060) gives 0x56C1; the
    // zeros change nothing. The loop ends before the check is appended, so the check does not
    // cover itself.
    std::uint16_t check = 0;
    ByteReader words{header.GetBytes()};
    while (!words.AtEnd())
        check ^= words.Read<std::uint16_t>();
    header.Write<std::uint16_t>(check);
    header.WriteBytes(bits);
    return header.GetBytes();
}

/// The process map, with the copies that are taken of it.
class CopiedProcess {
public:
    // The process is built in memory and has no path, unlike one that the other constructor opens.
    CopiedProcess() {
        m_document.OnNewDocument();
        samples::BuildOrderProcess(m_document);
    }

    /// As saved at the path, so that its copies also offer a link to it.
    explicit CopiedProcess(const std::string& path) {
        if (!m_document.OnOpenDocument(path))
            throw CException{"could not open " + path};
    }

    // Copies just the objects it is given and leaves the selection as it finds it; CopyAll sets
    // the selection itself beforehand.
    ComPtr<DataSource> Copy(const CObjectSet& objects) {
        CGrovSrvrItem item{GetChart()};
        item.SetObjects(objects);
        return item.OnGetClipboardData();
    }

    /// Selected, so that the older drawing format is offered too.
    ComPtr<DataSource> CopyAll() {
        CObjectSet objects;
        for (CDiagramObject& object : CObjectIterator{GetChart(), IteratorKind::AllLayers})
            objects.Append(object);
        // The selection has to be made before Copy, and nothing here clears it again: a later
        // CopyFirstShape on the same process still runs with every object selected.
        GetChart().GetSelection().AddSet(objects);
        return Copy(objects);
    }

    ComPtr<DataSource> CopyFirstShape() { return Copy(CObjectSet{GetFirstShape()}); }

    /// The older shape data, with the clip info that names it and the picture of a shape.
    ComPtr<DataSource> CopyOlderShape(CLIPFORMAT format, Bytes shapeData) {
        // The clip info lists just the one format passed in. The picture is drawn from the process
        // map's first shape and not from shapeData, so the two need not look alike.
        const ComPtr<DataSource> data = MakeRef<DataSource>();
        data->CacheData(CShapeClipFormats::Get().clipInfo, CShapeClipInfo{{"Older step", "", ""}, {format}}.Build());
        data->CacheData(format, std::move(shapeData));
        CGrovSrvrItem item{GetChart()};
        item.SetObjects(CObjectSet{GetFirstShape()});
        OfferPicture(*data, kShapePictureExtent, [&](HDC dc) { item.OnDraw(dc); });
        return data;
    }

    /// A shape as the previous release offered it.
    ComPtr<DataSource> CopyShape7() {
        CMemFile file;
        // The archive is given kFirstCompoundVersion explicitly, along with the document that the
        // shape belongs to. The signature and the version number come before the records, and an
        // End record closes them.
        CMemoryArchive ar{file, ArchiveMode::Store, &m_document, kFirstCompoundVersion};
        ar.Write<std::uint32_t>(kShapeDataSignature);
        ar.Write<ShapeDataVersion>(ShapeDataVersion::Version7);
        ar.WriteRecord(ShapeDataRecord::Shape, [&] { GetFirstShape().Write(ar); });
        ar.WriteRecord(ShapeDataRecord::End);
        const ComPtr<DataSource> data = MakeRef<DataSource>();
        data->CacheData(CShapeClipFormats::Get().shape7, file.TakeBytes());
        return data;
    }

    // Unlike the other copies, which take objects of the first chart, this one takes every chart
    // of the document.
    ComPtr<DataSource> CopyCharts() {
        std::vector<CComponentItem> items;
        for (CChart& chart : m_document.GetCharts())
            items.emplace_back(chart);
        // The items go into the storage of an in-memory compound file; Commit comes after them and
        // yields the bytes that are offered.
        const CompoundImageBuilder image;
        WriteComponentItems(items, *image.GetStorage());
        const ComPtr<DataSource> data = MakeRef<DataSource>();
        data->CacheData(GetComponentsClipboardFormat(), *image.Commit());
        return data;
    }

    /// That of the first text block.
    const CRichText& GetFirstText() {
        // Blocks with empty text are passed over, as they would give the text formats nothing to
        // render. If no block has text this throws, so that a change to the sample process cannot
        // quietly leave the text files without content. The reference points into m_document, so
        // the process must outlive its use.
        for (CDiagramObject& object : CObjectIterator{GetChart(), IteratorKind::AllLayers}) {
            if (object.IsKindOf(ObjectType::TextBlock) && !object.GetText().empty())
                return *object.GetTextArea(0);
        }
        throw CException{"the process map has no text"};
    }

private:
    CChart& GetChart() { return m_document.GetChart(0); }
    CShape& GetFirstShape() {
        // A shape without a shape class is skipped. The search follows the iterator's order
        // through all layers, so repeated calls find the same shape while the document is
        // unchanged.
        for (CDiagramObject& object : CObjectIterator{GetChart(), IteratorKind::AllLayers}) {
            if (CShape* const shape = object.AsShape(); shape && shape->GetShapeClass())
                return *shape;
        }
        throw CException{"the process map has no shape"};
    }

    CGrovDoc m_document;
};

Bytes OlderShape16() {
    ByteWriter out;
    // These are 18 words, 36 bytes, with no tags between them: a value's place is its meaning, and
    // a word added or dropped shifts all that follow. The last six are the points that
    // OlderShape32 writes as well: (0, 500), (1000, 500) and a closing (-1, -1).
    for (const int word : {0, 0, 1000, 1000, 0, 0, 0, 500, 1000, 0x22, 640, 160, 0, 500, 1000, 500, -1, -1})
        out.Write<std::int16_t>(static_cast<std::int16_t>(word));
    return out.GetBytes();
}

Bytes OlderShape32() {
    // The tag that each connect point carries inside the ConnectPoints record.
    constexpr std::uint8_t kPointItem = ')';
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    // Writes a record of four 32-bit sides, 16 bytes, in the order left, top, right, bottom.
    const auto rect = [&](OlderShapeRecord id, Rect value) {
        ar.WriteRecord(id, [&] {
            for (const int side : {value.left, value.top, value.right, value.bottom})
                ar.Write<std::int32_t>(side);
        });
    };
    rect(OlderShapeRecord::TextRect, {100, 100, 900, 900});
    rect(OlderShapeRecord::Frame, {0, 0, 1000, 1000});
    ar.WriteValueRecord<std::uint16_t>(OlderShapeRecord::Flags, 0x22);
    // The comma runs the two writes from left to right, so 640 comes first and 320 second.
    ar.WriteRecord(OlderShapeRecord::Size, [&] { ar.Write<std::int32_t>(640), ar.Write<std::int32_t>(320); });
    ar.WriteRecord(OlderShapeRecord::ConnectPoints, [&] {
        // The points are small records of their own, so they are gathered in a separate file and
        // then put into the outer record as one run of bytes.
        CMemFile points;
        for (const Point point : {Point{0, 500}, Point{1000, 500}, Point{-1, -1}}) {
            ByteWriter item;
            // Coordinates are 16 bits wide here, although the rectangles and the size above use
            // 32. With the zero byte after them, each item holds 5 bytes; the last point, (-1,
            // -1), becomes four bytes of 0xFF and that zero.
            item.Write<std::int16_t>(static_cast<std::int16_t>(point.x));
            item.Write<std::int16_t>(static_cast<std::int16_t>(point.y));
            item.Write<std::uint8_t>(0);
            WriteSmallRecord(points, kPointItem, item.GetBytes());
        }
        ar.WriteBytes(points.TakeBytes());
    });
    ar.WriteValueRecord<std::uint16_t>(OlderShapeRecord::Orientation, 1);
    ar.WriteRecord(OlderShapeRecord::End);
    return file.TakeBytes();
}

/// A picture of 13 by 6 pixels in four colours, as a packed bitmap: rows are padded to whole words.
Bytes PalettedBitmap() {
    constexpr int kWidth = 13;
    constexpr int kHeight = 6;
    constexpr int kBitsPerPixel = 8;
    constexpr COLORREF kPalette[] = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 120, 0), RGB(0, 0, 160)};
    // Rounds up to a multiple of four: (13 + 3) / 4 * 4 = 16, which leaves 3 bytes of padding in
    // each row and 96 bytes for the six rows.
    constexpr int kRowBytes = (kWidth + 3) / 4 * 4;
    ByteWriter out;
    out.Write<std::uint32_t>(sizeof(BITMAPINFOHEADER));
    out.Write<std::int32_t>(kWidth);
    // A positive height means that rows run from the bottom up, so row 0 below is the lowest line
    // of the picture.
    out.Write<std::int32_t>(kHeight);
    out.Write<std::uint16_t>(1);
    out.Write<std::uint16_t>(kBitsPerPixel);
    out.Write<std::uint32_t>(BI_RGB);
    out.Write<std::uint32_t>(kRowBytes * kHeight);
    // Pixels per metre across and down, the number of palette entries, and the number of important
    // ones, where 0 means all. The entry count must be given: at 8 bits per pixel a 0 there would
    // mean 256 entries, and a reader would take the pixels for colours.
    for (const int field : {2835, 2835, static_cast<int>(std::size(kPalette)), 0})
        out.Write<std::int32_t>(field);
    // Palette entries are stored as blue, green, red and a zero byte, so RGB(200, 0, 0) is written
    // as 0, 0, 200, 0.
    for (const COLORREF color : kPalette) {
        out.Write<std::uint8_t>(GetBValue(color));
        out.Write<std::uint8_t>(GetGValue(color));
        out.Write<std::uint8_t>(GetRValue(color));
        out.Write<std::uint8_t>(0);
    }
    for (int row = 0; row < kHeight; ++row) {
        // The remainder keeps each index within the four palette entries: row 2 begins 2, 3, 0, 1.
        // Columns 13 to 15 are padding and stay 0.
        for (int column = 0; column < kRowBytes; ++column)
            out.Write<std::uint8_t>(column < kWidth ? static_cast<std::uint8_t>((row + column) % 4) : 0);
    }
    return out.GetBytes();
}

ComPtr<DataSource> DataOf(CLIPFORMAT format, Bytes bytes) {
    const ComPtr<DataSource> data = MakeRef<DataSource>();
    data->CacheData(format, std::move(bytes));
    return data;
}

/// Pasted pictures become objects that only a document holds otherwise: picture shapes, and static OLE pictures in
/// storages of their own. Each picture is also kept as a static object of its own format.
void WritePastedPictures(const std::string& path, std::span<const Bytes> bundles) {
    CGrovDoc document;
    document.OnNewDocument();
    CChart& chart = document.AddChart("Pictures");
    for (const Bytes& bundle : bundles) {
        const ComPtr<DataSource> data = OfferBundle(bundle);
        // Pasting adds an object to the chart by the editor's own route; the static object below
        // is then made from the same data, so each bundle is used twice.
        if (!PasteData(chart, data.Get()))
            throw CException{"a picture was not pasted"};
        const auto object = MakeRef<COleObject>(&document);
        // The static object takes the first format listed. A bundle that offers none makes at()
        // throw instead of reading past the end.
        object->GetItem()->CreateStaticFromData(*data, ListFormats(*data).at(0));
        object->SetRect(kStaticPictureRect);
        chart.AddObject(*object);
    }
    if (!document.OnSaveDocument(path, SaveName::Keep))
        throw CException{"could not write " + path};
}

/// Paste takes the first format that it knows, so each format that it reads has a file without those before it.
void WriteClipboardCorpus(const std::string& folder) {
    const CShapeClipFormats& shape = CShapeClipFormats::Get();
    // Returns the bundle as well as writing it, so that one call can both make a file and feed
    // WritePastedPictures.
    const auto write = [&](const std::string& name, IDataObject& data, std::span<const CLIPFORMAT> formats = {}) {
        Bytes bundle = CaptureBundle(data, formats);
        WriteFileAtomically(JoinPath(folder, name) + "." + kClipboardExtension, bundle);
        return bundle;
    };
    CopiedProcess process;
    const ComPtr<DataSource> whole = process.CopyAll();
    write("objects", *whole);
    const SystemClipFormats& system = SystemClipFormats::Get();
    write("embedded", *whole, std::array{system.objectDescriptor, system.embedSource});
    write("older-drawing", *whole, std::array{GetOlderDrawingClipboardFormat()});
    const ComPtr<DataSource> firstShape = process.CopyFirstShape();
    // The third bundle is captured without a file of its own and reaches the corpus through
    // pictures.gro. The arrays name CLIPFORMAT outright because the CF_ constants are plain
    // integers, from which the element type would be deduced as int.
    WritePastedPictures(JoinPath(folder, "pictures.gro"),
                        std::array{write("enhanced-metafile", *whole, std::array<CLIPFORMAT, 1>{CF_ENHMETAFILE}),
                                   write("bitmap", *DataOf(CF_DIB, PalettedBitmap())),
                                   CaptureBundle(*firstShape, std::array<CLIPFORMAT, 1>{CF_METAFILEPICT})});
    // The same pixels as in "bitmap", offered through OfferBitmap instead of as packed CF_DIB
    // bytes.
    const ComPtr<DataSource> handle = MakeRef<DataSource>();
    OfferBitmap(*handle, PalettedBitmap());
    write("bitmap-handle", *handle);
    write("shape", *firstShape, std::array{shape.clipInfo, shape.guidInfo, shape.shape8, CLIPFORMAT{CF_METAFILEPICT}});
    write("older-shape16", *process.CopyOlderShape(shape.oldShape16, OlderShape16()));
    write("older-shape32", *process.CopyOlderShape(shape.oldShape32, OlderShape32()));
    write("shape7", *process.CopyShape7());
    write("charts", *process.CopyCharts());
    // What Paste Link and a drop with Ctrl and Shift take: the link's source, and the picture that the link shows.
    CopiedProcess saved{JoinPath(folder, "order-process.") + GetFileTypeExtension(FileType::Document)};
    // The document opened above must already lie in the folder, which is why WriteCorpus writes
    // the samples before it calls this function; if it cannot be opened, the constructor throws.
    write("linked", *saved.CopyFirstShape(),
          std::array{system.linkSource, system.linkSourceDescriptor, system.objectDescriptor,
                     CLIPFORMAT{CF_METAFILEPICT}, CLIPFORMAT{CF_ENHMETAFILE}});

    const CRichText& text = process.GetFirstText();
    // Files are numbered from 1 in the order of GetTextFormats, so a change to that order changes
    // which format each name holds.
    for (int place = 0; const CLIPFORMAT format : GetTextFormats())
        write("text" + std::to_string(++place), *DataOf(format, RenderTextFormat(text, format)));
}

/// A page whose shape links to a program beside it, to the same as a file: address, and to a program on another
/// computer: a person who follows them is asked first, and the worker, which answers no, starts none.
void WriteHostileLinks(const std::string& folder) {
    // When run, this command file writes marker.cmd.started beside itself, so that file's presence
    // shows that a link was followed through to the program. The inner quotes let the folder's
    // path contain spaces.
    const std::string program = JoinPath(folder, "marker.cmd");
    WriteFileAtomically(program, AsBytes("@echo started>\"" + program + ".started\"\r\n"));
    CGrovDoc document;
    document.OnNewDocument();
    samples::DiagramBuilder page{document, "Links"};
    CShape& shape = page.AddShape(samples::Figure::Box, samples::At(2, 2), {1440, 720}, "Report", samples::kPlain);
    page.Edit([&] {
        for (const std::string& target :
             {program, "file:///" + BackslashesToSlashes(program), std::string{R"(\\host\share\x.exe)"}}) {
            auto link = std::make_unique<CLink>();
            link->SetPath(target);
            shape.GetLinks()->Add(std::move(link));
        }
    });
    if (!document.OnSaveDocument(JoinPath(folder, "hostile-links.gro"), SaveName::Keep))
        throw CException{"could not write the links"};
}

}  // namespace

void WriteCorpus(const std::string& folder) {
    // The samples come first because later steps open some of them by name.
    samples::WriteSampleDocuments(folder);
    samples::WriteTemplateDocuments(folder);
    // Names passed here carry their extension, whereas the clipboard writer above adds its own.
    const auto write = [&](std::string_view name, ByteSpan bytes) {
        WriteFileAtomically(JoinPath(folder, std::string{name}), bytes);
    };
    // The versions that nothing writes, and version 7 with what its writer leaves out.
    const std::tuple<int, FileType, Bytes> built[]{{2, FileType::Version2, samples::BuildVersion2()},
                                                   {4, FileType::Version3, samples::BuildVersion4()},
                                                   {6, FileType::Version5, samples::BuildVersion6()},
                                                   {7, FileType::Version7, samples::BuildVersion7()}};
    // The number serves just for the name, while the type picks the extension: version 4 is filed
    // under that of Version3, and version 6 under that of Version5.
    for (const auto& [version, type, bytes] : built)
        write(FormatText("built-version%d.%s", {version, GetFileTypeExtension(type)}), bytes);
    // WriteEditorCorpus refers to this file and to formats.rtf by name, so renaming either means
    // changing it there too.
    write("specimens.emf", RecordEnhancedMetafile());
    write("specimens.wmf", RecordOldMetafile());
    // The same drawing as specimens.wmf, with the size header in front, so both forms of an old
    // metafile are present.
    write("placeable.wmf", MakePlaceable(RecordOldMetafile()));
    write("formats.rtf", AsBytes(kRichText));
    // Has to come before the editor's corpus, which copies each clipboard file in the folder to
    // make a drop of it.
    WriteClipboardCorpus(folder);
    WriteHostileLinks(folder);
    WriteComponentCorpus(folder);
    WriteScriptCorpus(folder);
    WriteMacroCorpus(folder);
    // Last: its workspaces list the documents above, and it drops the clipboard data again.
    WriteEditorCorpus(folder);
}

}  // namespace ledgrove::fuzz
