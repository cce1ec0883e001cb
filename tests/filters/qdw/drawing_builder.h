// Builds files of the older drawing format by hand, and takes written ones apart.
#pragma once

#include <memory>

#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "filters/qdw/converter.h"
#include "filters/qdw/format/layouts.h"
#include "filters/qdw/format/records.h"
#include "platform/base/io/file.h"
#include "support/core/chart_test.h"

namespace ledgrove::qdw {

using R = ObjectRecord;
using Word = std::uint16_t;
using Long = std::uint32_t;

/// Its coordinates are in 480ths of an inch, a third of ours.
class DrawingBuilder {
public:
    // The header record with the version goes in first, so even a builder that nothing was added
    // to holds the beginning of a file.
    DrawingBuilder() { Add(RecordId::Header, Pack(kCurrentVersion)); }

    // A reference to the builder's own bytes: it must not outlive the builder, and its content
    // grows with each later Add.
    const Bytes& GetBytes() const { return m_out.GetBytes(); }
    void Add(RecordId id, ByteSpan body = {}) { WriteRecord(m_out, id, body); }
    void Add(const ObjectRecord& record) { Add(RecordId::Object, record.GetBytes()); }

    static ObjectRecord Object(ObjectKind kind, const Rect& box, std::int16_t rotation = 0) {
        ObjectRecord record;
        record.Set(R::kKind, kind);
        record.Set(R::kOrigin, box.TopLeft());
        record.Set(R::kBox, box);
        record.Set(R::kRotation, rotation);
        return record;
    }

    static ObjectRecord Box(const Rect& box, ObjectKind kind = ObjectKind::Rectangle, std::int16_t rotation = 0) {
        ObjectRecord record = Object(kind, box, rotation);
        // The figure has the size of the box but starts at zero: a box of {100, 200, 400, 300}
        // gives {0, 0, 300, 100}.
        record.Set(R::kFigureRect, Rect::FromSize({}, box.GetSize()));
        record.Set(R::kFillStyle, 0x40);
        return record;
    }

    /// The points are on the page.
    void AddPath(ObjectKind kind, std::initializer_list<Point> points, std::uint8_t arrowheads = 0) {
        ObjectRecord record = Object(kind, {});
        // The count stands in the object record and the points in a record of their own, so the
        // two are written together here and always agree.
        record.Set(R::kPointCount, static_cast<Word>(points.size()));
        record.Set(R::kArrowheads, arrowheads);
        Add(record);
        ByteWriter body;
        for (const Point point : points)
            body.WriteBytes(Pack<std::int16_t, std::int16_t>(point.x, point.y));
        Add(RecordId::Points, body.GetBytes());
    }

    void AddGroup(Word members, const Rect& box = {}, Point extra = {}) {
        // Only the group's own record is written; its members come from separate calls, and
        // nothing here checks their number against the count.
        ObjectRecord record = Object(ObjectKind::Group, box);
        record.Set(R::kMemberCount, members);
        record.Set(R::kExtraSize, extra);
        Add(record);
    }

    void AddEnds(Long source, Long destination) {
        // Three numbers an end, source before destination, with the object's number in the middle
        // of each three.
        Add(RecordId::Connections, Pack<Long, Long, Long, Long, Long, Long>(2, source, 0, 2, destination, 0));
    }

    void AnnounceLabel() {
        Add(RecordId::Connections, Pack<Long, Long, Long>(3, kNoObjectNumber, 0));
        Add(RecordId::TextFrameFlags, Pack<Long, Long, Long>(1, 0, 0));
    }

    static Bytes Characters(std::string_view text) {
        ByteWriter item;
        // The length counts what follows it: 12 zeros, a two-byte count and the text. For "ab" it
        // is 16, and the whole item takes 19 bytes.
        item.WriteBytes(Pack<std::uint8_t, Word>(4, text.size() + 14));
        item.WriteZeros(12);
        item.Write<Word>(static_cast<Word>(text.size()));
        item.WriteChars(text);
        return item.TakeBytes();
    }

    /// In 12 points of font 1.
    void AddText(const Rect& frame, std::initializer_list<Bytes> paragraphs, std::uint8_t alignment = kAlignCenter,
                 std::uint8_t vertical = kAlignMiddle) {
        // The order is the frame, one table for all paragraphs, then a record for each paragraph
        // in the order of its table entry.
        Add(Object(ObjectKind::TextFrame, frame));
        ByteWriter table;
        table.WriteBytes(
            Bytes{1, vertical, 0, 0, 0, 0, 1, 0, 0, 0, 80, 0, static_cast<std::uint8_t>(paragraphs.size()), 0});
        for (const Bytes& paragraph : paragraphs) {
            // Parentheses make 31 zero bytes; braces would make a single byte of value 31.
            Bytes entry(31);
            entry[6] = alignment;
            // Only one byte is filled in, so a paragraph may have at most 255 bytes. Characters
            // adds 17 to its text, which leaves 238 for a paragraph of one item.
            entry[25] = static_cast<std::uint8_t>(paragraph.size());
            table.WriteBytes(entry);
        }
        Add(RecordId::Text, table.GetBytes());
        for (const Bytes& paragraph : paragraphs)
            Add(RecordId::Paragraph, paragraph);
    }

private:
    ByteWriter m_out;
};

/// Null when the bytes are not of the format.
inline std::unique_ptr<CGrovDoc> ImportBytes(ByteSpan bytes) {
    auto document = std::make_unique<CGrovDoc>();
    // The document is set up as a new one before the import adds to it. If Import throws, the
    // unique pointer still frees it.
    document->OnNewDocument();
    CMemFile file{bytes};
    return CLegacyDrawingConverter::Import(file, *document, CLegacyDrawingConverter::Form::File) ? std::move(document)
                                                                                                 : nullptr;
}

inline std::vector<CDiagramObject*> ObjectsOf(const CGrovDoc& document, int page = 0) {
    // The pointers belong to the document, so it has to be kept in a variable for as long as they
    // are used.
    return ListOf(CObjectIterator{document.GetChart(page), IteratorKind::AllLayers});
}

}  // namespace ledgrove::qdw
