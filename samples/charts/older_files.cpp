// The older files, item by item: an item is a tag byte, a 16-bit length and a block of fixed layout; later versions
// nest items in records.
#include "samples/charts/older_files.h"

#include "core/data/fields/field_storage.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/text/records/older_text_forms.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/record_archive.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove::samples {
namespace {

/// A shape of the document's default class, in a chart of its own, holding the text.
CShape& AddTextedShape(CGrovDoc& scratch, std::string_view characters) {
    // The returned shape belongs to a chart of this document, so the document must outlive every
    // use of it.
    scratch.OnNewDocument();
    CChart& chart = scratch.AddChart("Chart");
    CObjectTransaction edit{chart, kNoUndoLabel};
    if (!edit.Begin())
        throw CException{"the scratch chart refused a shape"};
    constexpr Rect kBounds{0, 0, kUnitsPerInch, kUnitsPerInch / 2};
    CShape& shape = *chart.DrawShape(kBounds.Center(), nullptr, kBounds.GetSize());
    shape.SetText(0, characters, true);
    edit.GetObjects().Append(shape);
    edit.End();
    return shape;
}

// Records an ellipse that fills a window of 1000 by 1000 units, so the picture covers its whole
// frame. The bits are fetched in two calls: the first, with no buffer, only answers their size.
Bytes EllipseMetafile() {
    MetafileDC dc;
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    Ellipse(dc, 0, 0, 1000, 1000);
    const GdiMetafile metafile = dc.Close();
    Bytes bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

// Writes a file into memory in the order of the calls. The constructor writes the header, and the
// version given there later decides the form of the texts. Callers may also write to ar directly,
// and take the finished bytes from file.
class Builder {
public:
    // The header is item 0. The mark at its start depends on the version, so 2 and 4 get the first
    // one, 6 and 7 the second.
    explicit Builder(int version, int kind = 1, bool isProtected = false) : m_version{version} {
        Item(0, Block{24}
                    .Text(0, version < 5 ? "KXV" : "TAM")
                    .Text(4, "abc")
                    .Byte(14, version)
                    .Byte(16, kind)
                    .Byte(19, isProtected));
    }

    void Item(int tag, const Block& block) { Item(tag, block.bytes); }
    // Tag, length and content: a block of 4 bytes takes 7 in the file. The content must stay below
    // 65,536 bytes, or the cast to 16 bits cuts off its length.
    void Item(int tag, ByteSpan bytes) {
        ar.Write<std::uint8_t>(static_cast<std::uint8_t>(tag));
        ar.Write<std::uint16_t>(static_cast<std::uint16_t>(bytes.size()));
        ar.WriteBytes(bytes);
    }

    // The tags are character codes, so '0' is tag 48 and not the header's 0. The size is written
    // in '/' and is also the length of the '0' block after it: 644 for versions 2 and 4, 676 for 6
    // and 7.
    void Fonts(int size) {
        Item(';', Block{70});
        Item('-', Block{2}.Words(0, {10}));
        Item('.', Block{10}.Words(0, {1, 1, 1}));
        Item('/', Block{2}.Words(0, {size}));
        Item('0', Block{static_cast<std::size_t>(size)}.Text(0, "Arial").Words(32, {1000}));
    }

    /// One ellipse, as class 1000, whose graphic takes the right half of an item's frame.
    void Definitions() {
        const Bytes bits = EllipseMetafile();
        Item('#', Block{15}.Words(0, {1}));
        // The class number at offset 115 is the one that the shape items name, at 0x76 in version
        // 2 and at 0x7F in version 4.
        Item('$', Block{139}
                      .Text(0, "Oval")
                      .Words(77, {500, 0, 1000, 1000})
                      .Words(89, {500, 0, 1000, 1000})
                      .Words(109, {320, 160})
                      .Words(115, {1000}));
        // The length of the metafile goes ahead as 32 bits in an item of its own.
        Item(38, Block{4}.Long(0, std::ssize(bits)));
        Item(39, bits);
        Item(')', Block{5}.Words(0, {500, 0}));
        // Put keeps the low bytes of a value, so each -1 is stored as FF FF.
        Item(')', Block{5}.Words(0, {-1, -1}));
    }

    // Gets a rich text by setting the characters on a shape of a scratch document, then writes it
    // in the form that the version uses. The text is a reference into that document, which must
    // live until the writing is done.
    void Text(std::string_view characters) {
        CGrovDoc scratch;
        const CRichText& text = *AddTextedShape(scratch, characters).GetTextArea(0);
        if (m_version < 6)
            WriteInterchangeRichText(&text, ar);
        else
            WriteOldRichText(text, ar);
    }

    /// An item of the third generation, with its text and no field values.
    void TextItem(const Block& item, std::string_view text) {
        // The text and the field values are not wrapped by Item; they follow the item directly, in
        // this order.
        Item(5, item);
        Text(text);
        ArchiveFieldValues(nullptr, ar);
    }

    // Declared before ar, which is built on it: members are destroyed in reverse, so the archive
    // goes first.
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};

private:
    int m_version;
};

// Shared by versions 4 and 6. The lines of version 4 name its id, 10 at 0x3A, as their start.
Block ShapeItem() {
    return Block{202}
        .Words(0x31, {0, 320, 640, 640})
        .Long(0x3A, 10)
        .Long(0x56, kOlderGreen)
        .Byte(0x5A, 1)
        .Words(0x61, {9})
        .Byte(0x67, 6)
        .Words(0x7F, {1000});
}

/// Each style table with one entry beside the first.
Block Version4ChartBlock(int crossover) {
    Block block{1882};
    block.Byte(3, 2).Byte(0x16 + 4 * 7, 1).Words(0x17B, {160, 160, 160, 160, 2720, 3520}).Byte(0x757, crossover);
    // The second entry of a table starts one entry length after the first: 20 bytes here, 22 in
    // the table at 0x33A and 39 in the one at 0x4B2. This colour is thus at 0x1E4 + 20 = 0x1F8.
    // The first entries stay zero.
    block.Words(0x1E2, {1}).Long(0x1E4 + 20, kOlderGreen).Byte(0x1E4 + 20 + 4, 1).Long(0x1E4 + 20 + 12, kOlderRed);
    block.Words(0x338, {1}).Long(0x33A + 22, kOlderRed).Words(0x33A + 22 + 6, {40});
    block.Words(0x4B0, {1}).Text(0x4B2 + 39, "Courier New").Words(0x4B2 + 39 + 32, {1200}).Byte(0x4B2 + 39 + 34, 1);
    return block;
}

}  // namespace

// Fonts, guidelines and class definitions come before the objects, and each object is followed by
// what belongs to it: the shape by its text, the line by its points and its label.
Bytes BuildVersion2() {
    Builder out{2};
    out.Item(1, Block{1841}.Byte(3, 2).Words(0x153, {160, 160, 160, 160, 2720, 3520}).Byte(0x153 + 13, 1));
    out.Item(2, Block{227}.Text(0, "C:\\OLD\\PLAN.TG1").Words(0xA0, {2}).Text(0xA2, "7").Long(0xB3, 20));
    out.Fonts(644);
    CGuidelines{}.WriteOld3(out.ar);
    out.Definitions();

    out.Item(5, Block{153}
                    .Long(0x15, 1)
                    .Words(0x2C, {0, 320, 640, 640})
                    .Long(0x35, 10)
                    .Long(0x4D, kOlderGreen)
                    .Byte(0x51, 1)
                    .Words(0x76, {1000}));
    out.Text("Start");
    out.Item(5, Block{153}
                    .Byte(0, 1)
                    .Words(0x28, {640, 480})
                    .Long(0x35, 11)
                    .Long(0x3D, 10)
                    .Words(0x43, {1000, 500})
                    .Words(0x59, {3})
                    .Words(0x77, {1})
                    .Byte(0x7B, 9));
    // The line has three points, but only two follow: the first is in the line's own item.
    out.Item(7, Block{4}.Words(0, {960, 480}));
    out.Item(7, Block{4}.Words(0, {960, 960}));
    out.Item(0x3A, Block{23}.Words(0, {700, 400, 800, 460}));
    out.Text("No");
    return out.file.TakeBytes();
}

// Objects take 202 bytes here instead of version 2's 153. Field templates come before the
// definitions, and field values after each object.
Bytes BuildVersion4(int kind, int crossover) {
    Builder out{4, kind, true};
    out.Item(1, Version4ChartBlock(crossover));
    out.Item(2, Block{251}.Words(0xA4, {6}).Long(0xB7, 20).Byte(0xEF, 1));
    out.Fonts(644);
    CGuidelines{}.WriteOld3(out.ar);
    WriteFieldTemplatesToArchive({}, out.ar);
    if (kind == 1)
        out.Definitions();

    out.TextItem(ShapeItem(), "Start");
    // This text and the next differ in the word at 0x4E: 4 for the shown one, 5 for the hidden
    // one.
    out.TextItem(Block{202}.Words(0x4E, {4}).Words(0x7F, {1}), "Shown");
    out.TextItem(Block{202}.Words(0x4E, {5}).Words(0x7F, {1}), "Hidden");
    out.Item(
        5, Block{202}.Byte(0, 1).Long(0x3A, 11).Long(0x42, 10).Words(0x48, {1000, 500}).Words(0x5A, {2}).Byte(0x80, 7));
    // The line writes no text, yet its field values still come, ahead of its points.
    ArchiveFieldValues(nullptr, out.ar);
    // Unlike in version 2, both points follow as items. The first is again the middle of the right
    // side of shape 10.
    out.Item(7, Block{4}.Words(0, {640, 480}));
    out.Item(7, Block{4}.Words(0, {960, 480}));
    out.TextItem(Block{202}.Words(0x31, {1600, 1600, 2240, 1920}).Long(0x3A, 12).Byte(0x7D, 1), "Key");
    // From the first connect point of the shape.
    out.Item(5, Block{202}.Byte(0, 1).Long(0x3A, 13).Long(0x42, 10).Byte(0x46, 1).Words(0x5A, {2}));
    ArchiveFieldValues(nullptr, out.ar);
    out.Item(7, Block{4}.Words(0, {480, 160}));
    out.Item(7, Block{4}.Words(0, {480, 0}));
    return out.file.TakeBytes();
}

// Records hold the whole content after the header, but items live on inside them: the fonts and
// the first shape are still written by the same helpers as in version 4.
Bytes BuildVersion6() {
    Builder out{6};
    // This is the builder's own archive, so whatever out.Fonts, out.Text or out.TextItem writes
    // lands in the record that is open at that moment.
    CArchiveEx& ar = out.ar;
    const auto record = [&](int id, const Block& block) { ar.WriteRecord(id, [&] { ar.WriteBytes(block.bytes); }); };
    ar.WriteRecord(0x10003, [&] { out.Fonts(676); });
    record(0x10000, Block{1976}.Words(405, {160, 160, 160, 160, 2720, 3520}).Byte(1960, 7).Text(1962, "FLOW"));
    record(0x100123, Block{3});
    // Writes 0 over the id 10 that ShapeItem has put there.
    ar.WriteRecord(0x10007, [&] { out.TextItem(ShapeItem().Long(0x3A, 0), "Start"); });
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(2, [&] {
            ar.WriteRecord(0x2009, [&] {
                ar.Write<std::int32_t>(0);
                record(0x13005, Block{8}.Long(0, 640).Long(4, 320));
                ar.WriteRecord(0x1300C, [&] { ar.WriteArray<std::uint8_t>(EllipseMetafile()); });
                record(0x1300B, Block{2}.Words(0, {1}));
                // An empty record whose id ends in FFF closes a list of records: 0x13FFF that of
                // the class, 0x1FFF that of the object, 0x10FFF that of the file.
                ar.WriteRecord(0x13FFF);
            });
            // The class is 640 wide and 320 high, but this frame is 1280 - 960 = 320 wide and 1600
            // - 960 = 640 high: the sides change places because the class is turned.
            record(0x1003, Block{16}.Put(0, 4, {960, 960, 1280, 1600}));
            record(0x1002, Block{4}.Long(0, 1));
            ar.WriteRecord(0x1FFF);
        });
    });
    // A class whose graphic is a bitmap, two by two green pixels.
    Block dib{40 + 2 * 8};
    // A 24-bit bitmap with a header of 40 bytes. Rows are padded to a multiple of 4, so two pixels
    // of 3 bytes take 8, and both rows 16.
    dib.Long(0, 40).Long(4, 2).Long(8, 2).Words(12, {1, 24}).Long(20, 16);
    // The second row starts at 40 + 8 = 48. A pixel is stored as blue, green, red, so the byte
    // after its first is the green one.
    for (const std::size_t pixel : {40, 43, 48, 51})
        dib.Byte(pixel + 1, 200);
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(2, [&] {
            ar.WriteRecord(0x2009, [&] {
                ar.Write<std::int32_t>(1);
                record(0x13005, Block{8}.Long(0, 320).Long(4, 320));
                record(0x13007, dib);
                ar.WriteRecord(0x13FFF);
            });
            record(0x1003, Block{16}.Put(0, 4, {1600, 320, 1920, 640}));
            ar.WriteRecord(0x1FFF);
        });
    });
    ar.WriteRecord(0x10FFF);
    return out.file.TakeBytes();
}

Bytes BuildVersion7() {
    Builder out{7};
    CArchiveEx& ar = out.ar;
    const auto record = [&](int id, const Block& block) { ar.WriteRecord(id, [&] { ar.WriteBytes(block.bytes); }); };
    // Writes one whole object with its closing record, so the same call serves for a member nested
    // in a group and for an object of its own. Type 2 alone carries a class with a graphic.
    const auto object = [&](int type, int id, std::initializer_list<std::int64_t> bounds) {
        ar.WriteRecord(type, [&] {
            if (type == 2) {
                ar.WriteRecord(0x2009, [&] {
                    ar.Write<std::int32_t>(0);
                    ar.WriteRecord(0x1300C, [&] { ar.WriteArray<std::uint8_t>(EllipseMetafile()); });
                    ar.WriteRecord(0x13FFF);
                });
            }
            record(0x1003, Block{16}.Put(0, 4, bounds));
            record(0x1001, Block{4}.Long(0, id));
            ar.WriteRecord(0x1005, [&] { out.Text("Member"); });
            ar.WriteRecord(0x1FFF);
        });
    };
    ar.WriteRecord(0x10003, [&] { out.Fonts(676); });
    record(0x1001A, Block{118}.Words(69, {160, 160, 160, 160, 2720, 3520}));
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(9, [&] {
            record(0x1001, Block{4}.Long(0, 30));
            ar.WriteRecord(0x1013, [&] { object(4, 31, {320, 320, 640, 480}); });
            ar.WriteRecord(0x1013, [&] { object(4, 32, {960, 320, 1280, 480}); });
            ar.WriteRecord(0x1FFF);
        });
    });
    ar.WriteRecord(0x10007, [&] {
        ar.WriteRecord(11, [&] {
            // The 16 bytes have the layout of a GUID: one 32-bit value, two words and eight single
            // bytes.
            record(0x1201, Block{16}
                               .Long(0, 0x6B1F5C22)
                               .Words(4, {0x8D47, 0x4E3A})
                               .Put(8, 1, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}));
            ar.WriteRecord(0x1200, [&] {
                const std::int64_t settings[]{1, 32, 640, 320, 0};
                // The place in the array gives the record id, so 640, at index 2, goes into
                // 0x100003. Reordering the array would change what is stored where.
                for (int index = 0; index < 5; ++index)
                    record(0x100001 + index, Block{4}.Long(0, settings[index]));
                ar.WriteRecord(0x10000E, [&] {
                    // The number of lanes, which must match the list below.
                    ar.Write<std::int32_t>(2);
                    for (const auto& [name, size] : {std::pair{"Sales", 960}, std::pair{"Ship", 640}}) {
                        ar.WriteString(name);
                        ar.WriteBytes(Block{16}.Long(8, size).bytes);
                    }
                    ar.Write<std::int32_t>(0);
                });
                ar.WriteRecord(0x100FFF);
            });
            ar.WriteRecord(0x1202, [&] {
                ar.Write<std::int32_t>(5);
                record(0x200000, Block{4});
                record(0x200002, Block{8}.Long(0, 2));
                ar.WriteRecord(0x200FFF);
            });
            record(0x1001, Block{4}.Long(0, 40));
            ar.WriteRecord(0x1FFF);
        });
    });
    // With no bounds, Put writes nothing and the 16 bytes of record 0x1003 stay zero.
    ar.WriteRecord(0x10007, [&] { object(2, 50, {}); });
    ar.WriteRecord(0x10009, [&] {
        // The ids of the sheet and of the shape written above; they must change together with
        // them.
        ar.WriteBytes(Block{8}.Long(0, 40).Long(4, 50).bytes);
        ar.WriteBytes(Block{32}.Long(0, 5).Long(4, 5).Long(16, 7).bytes);
    });
    ar.WriteRecord(0x10FFF);
    return out.file.TakeBytes();
}

}  // namespace ledgrove::samples
