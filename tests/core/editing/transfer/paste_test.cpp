// Copying objects and pasting them, and pasting what other programs offer.
#include "transfer_test.h"

#include "core/app/grov_app.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/format/contents_header.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/formats/object_descriptor.h"
#include "core/editing/transfer/object_transfer.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/group.h"
#include "core/model/objects/text_block.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/filter_port.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/editing/text_edit.h"
#include "core/text/fonts/older_font_forms.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/metafile.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/document_ids.h"
#include "resources/transfer_ids.h"
#include "support/core/test_server.h"
#include "support/processor_time.h"
#include "support/sandbox.h"

#include <shlobj.h>
#include <limits>

namespace ledgrove {
namespace {

using Paste = TransferTest;

// Copies objects between charts and pastes what other programs may offer, both as data objects
// built in the test and through the real clipboard. Most tests make a data object with Copy or
// DataOf, give it to PasteData, with a format or point if one is wanted, and look at the new
// selection through Pasted. With no data object, PasteData reads the clipboard. Records and the
// undo list show that a paste is one step and that refused data changes nothing. This helper
// supplies a 32-bit bitmap with each byte after its header set to 0xFF.
Bytes MakeWhiteDib(int width, int height) {
    const BITMAPINFOHEADER header{sizeof header, width, height, 1, 32};
    Bytes dib(sizeof header + 4 * width * height, 0xFF);
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

/// Stands for the main window while it lives, and notes each file that it is asked to open.
class FileOpener final : public ViewPort {
public:
    // Notes the path and reports success, so the paste takes the file as opened.
    bool OpenDocumentFile(std::string_view path) override { return opened.emplace_back(path), true; }

    std::vector<std::string> opened;

private:
    // Declared after the list, so it is destroyed first and the port is withdrawn before the list
    // goes.
    ScopedPort<ViewPort> m_installed{*this};
};

TEST_F(Paste, ConnectedShapesCrossTheClipboardWithFontsFieldsAndClass) {
    const test::ClipboardLock lock;
    CShape& first = AddShapeAt(0, 0, "First");
    CShape& second = AddShapeAt(1, 0, "Second");
    AddLine(first, second);
    SetFace(first, "Courier New");
    // The symbol is set on the class and not on the shape, so the copy shows an ellipse only if
    // its class came along.
    first.GetShapeClass()->SetSymbol(CreateEllipse({0, 0, 100, 100}));
    const FieldId cost = AddFieldTemplate(document.GetFieldTemplates(), {"Cost"});
    SetFieldValue(EnsureFieldValues(first), cost, FieldValue{FieldType::Text, "12"});
    // The other document has given those numbers to other things.
    CShape& resident = AddShape(target, {0, 0, 1000, 1000}, "Resident");
    SetFace(resident, "Times New Roman");
    AddFieldTemplate(other.GetFieldTemplates(), {"Owner"});
    const Bytes before = GetRecords(target);

    chart.ExecuteCommand(cmd::kSelectAll);
    // Cutting removes the originals before the paste, so the clipboard has to hold everything
    // itself.
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kCut));
    EXPECT_EQ(chart.GetObjectCount(), 0);
    ASSERT_TRUE(target.ExecuteCommand(cmd::kPaste));

    // Two shapes and their line; the checks below rely on the line coming last, at index 2.
    ASSERT_EQ(target.GetSelection().GetCount(), 3);
    EXPECT_EQ(Pasted(0).GetText(), "First");
    EXPECT_EQ(GetFace(Pasted(0)), "Courier New");
    EXPECT_EQ(GetFace(resident), "Times New Roman");
    EXPECT_GT(Pasted(0).GetId(), resident.GetId());
    EXPECT_EQ(Pasted(0).GetSymbol()->GetType(), SymbolType::Ellipse);
    // The class must belong to the destination's list, not point back into the document it came
    // from.
    EXPECT_EQ(Pasted(0).AsShape()->GetShapeClass()->GetOwner(), &target.GetShapeClassList());
    EXPECT_EQ(Pasted(0).GetFieldValues()->entries.at(0).id,
              FindFieldTemplateByName(other.GetFieldTemplates(), "Cost")->id);
    EXPECT_TRUE(IsHostOf(Pasted(2), Pasted(0)) && IsHostOf(Pasted(2), Pasted(1)));

    const Bytes after = GetRecords(target);
    // One Undo takes back the objects and also the field that came with them, while Owner, which
    // the destination had before, stays.
    UndoLastEdit(other);
    EXPECT_EQ(GetRecords(target), before);
    EXPECT_EQ(FindFieldTemplateByName(other.GetFieldTemplates(), "Cost"), nullptr) << "the field came with the paste";
    EXPECT_NE(FindFieldTemplateByName(other.GetFieldTemplates(), "Owner"), nullptr);
    RedoLastEdit(other);
    EXPECT_EQ(GetRecords(target), after);
    EXPECT_NE(FindFieldTemplateByName(other.GetFieldTemplates(), "Cost"), nullptr);
}

TEST_F(Paste, AGroupArrivesAtThePointWithItsMembers) {
    CGroup& group = AddGroup(chart, SetOf({&AddShapeAt(1, 1), &AddShapeAt(2, 2)}));
    // The point is where the top left corner of the group's bounds arrives; the size stays as it
    // was.
    ASSERT_TRUE(PasteData(target, Copy(CObjectSet{group}).Get(), {.point = Point{5000, 6000}}));
    // Checked first, because two shapes without a group would also pass the comparison below, null
    // with null.
    ASSERT_NE(Pasted(0).GetGroup(), nullptr);
    EXPECT_EQ(Pasted(0).GetGroup(), Pasted(1).GetGroup());
    EXPECT_EQ(Pasted(0).GetGroup()->GetBounds(), Rect::FromSize({5000, 6000}, group.GetBounds().GetSize()));
}

TEST_F(Paste, AShapeFindsItsLaneByName) {
    const auto addLanes = [](CChart& where, std::string_view first, std::string_view second) -> CDepartment& {
        CChartTransaction edit{where, kNoUndoLabel};
        EXPECT_TRUE(edit.Begin());
        where.GetDepartments().InsertDepartment(0, first);
        // The second lane is the one returned, so the point used below lies in Stock, at index 1
        // of the source.
        CDepartment& lane = where.GetDepartments().InsertDepartment(1, second);
        edit.End();
        return lane;
    };
    const Point middle = addLanes(chart, "Sales", "Stock").GetLaneRect().Center();
    // The lanes stand in the opposite order here, so a shape placed by lane index would land in
    // Sales; by name it finds Stock at index 0.
    addLanes(target, "Stock", "Sales");
    CShape& shape = AddShape(chart, Rect::FromSize(middle, {400, 200}));
    ASSERT_EQ(shape.GetDepartment(), chart.GetDepartments().GetAt(1));
    ASSERT_TRUE(PasteData(target, Copy(CObjectSet{shape}).Get()));
    EXPECT_EQ(Pasted().AsShape()->GetDepartment(), target.GetDepartments().GetAt(0));
}

TEST_F(Paste, AWholeMapWithLanesArrivesBesideItWithItsShapesInTheLanesThatCameWithThem) {
    {
        CChartTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        for (const char* name : {"Sales", "Stock", "Ship"})
            chart.GetDepartments().AppendDepartment(name);
        edit.End();
    }
    std::vector<CShape*> originals;
    // Each shape gets its lane's name as its text, so a copy can later be matched both to its
    // original and to the lane it belongs in.
    for (CDepartment* lane : chart.GetDepartments().GetLanes())
        originals.push_back(
            &AddShape(chart, Rect::FromSize(lane->GetLaneRect().Center(), {400, 200}), lane->GetName()));
    const Rect area = chart.GetDepartments().GetArea();
    // The title stands a quarter of an inch below the lanes, so it belongs to none of them and
    // still has to move with the map.
    CShape& title = AddShape(chart, Rect::FromSize({area.left, area.bottom + kUnitsPerInch / 4}, {900, 200}), "Map");
    const std::vector<CDepartment*> before = chart.GetDepartments().GetLanes();
    const Bytes records = GetRecords(chart);

    chart.ExecuteCommand(cmd::kSelectAll);
    // The set is kept by value, since the paste goes into the same chart and replaces the
    // selection it was read from.
    const CObjectSet all = chart.GetSelection().GetObjects();
    ASSERT_TRUE(PasteData(chart, Copy(all).Get()));

    // Three more lanes, after those that were there, each with the copy of its own shape.
    const std::vector<CDepartment*> lanes = chart.GetDepartments().GetLanes();
    ASSERT_EQ(lanes.size(), 6u);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), lanes.begin())) << "the lanes that were there stay first";
    // Holds how far the shapes have moved. The first shape sets it, as value_or compares that
    // shape with itself; each later shape has to match it.
    std::optional<Point> way;
    for (CDiagramObject& pasted : chart.GetSelection().GetObjects()) {
        CShape* const shape = pasted.AsShape();
        if (!shape)
            continue;
        const auto original =
            std::ranges::find_if(originals, [&](const CShape* one) { return one->GetText() == shape->GetText(); });
        // A text that belongs to none of the lane shapes can only be the title's.
        const CShape& source = original != originals.end() ? **original : title;
        const Point moved = shape->GetBounds().TopLeft() - source.GetBounds().TopLeft();
        EXPECT_EQ(moved, way.value_or(moved)) << shape->GetText() << ": the whole map moves as one";
        way = moved;
        EXPECT_FALSE(shape->GetBounds().Touches(source.GetBounds())) << shape->GetText();
        if (&source == &title)
            continue;
        ASSERT_NE(shape->GetDepartment(), nullptr) << shape->GetText();
        EXPECT_EQ(shape->GetDepartment()->GetName(), source.GetText());
        // Old and new lanes have the same names, so the check of the name above would also pass
        // for a shape that had landed in an original lane.
        EXPECT_EQ(std::ranges::find(before, shape->GetDepartment()), before.end())
            << shape->GetText() << " lies in a lane that came with it";
        EXPECT_EQ(source.GetDepartment()->GetName(), source.GetText()) << "the originals stay in their lanes";
    }
    // Fails if the loop met no shape at all, in which case none of its checks would have run.
    ASSERT_TRUE(way);

    // Lanes and shapes came in one step, so a single Undo has to bring back the exact records.
    UndoLastEdit(document);
    EXPECT_EQ(chart.GetDepartments().GetLaneCount(), 3);
    EXPECT_EQ(GetRecords(chart), records);
}

TEST_F(Paste, ADroppedDocumentIsOpened) {
    FileOpener opener;
    const std::string path = SaveCopy(document);
    // The list is absolute, counted from the desktop, which is why an empty list can serve as its
    // parent folder.
    const TaskMemory<ITEMIDLIST> item{ILCreateFromPathW(ToWide(path).c_str())};
    ByteWriter list;
    for (const std::uint32_t word : {1, 12, 14})  // one file, under the desktop, whose own list is empty
        list.Write<std::uint32_t>(word);
    // Three words of four bytes fill bytes 0 to 11, so the folder's list starts at 12. Being
    // empty, it is just this two-byte end mark, and the file's own list follows at 14.
    list.Write<std::uint16_t>(0);
    list.WriteBytes({reinterpret_cast<const std::uint8_t*>(item.get()), ILGetSize(item.get())});

    EXPECT_TRUE(PasteData(target, DataOf(SystemClipFormats::Get().shellItems, list.GetBytes()).Get()));
    EXPECT_TRUE(PasteData(target, DataOf(SystemClipFormats::Get().fileName, AsBytes(path)).Get()));
    EXPECT_EQ(opener.opened, (std::vector{path, path}));
    // The files are opened in the window; nothing is inserted into the chart they were dropped on.
    EXPECT_EQ(target.GetObjectCount(), 0);
}

TEST_F(Paste, ADroppedFileWhoseCompoundFormIsDamagedIsNoDocumentOfOurs) {
    FileOpener opener;
    // A file of another program's, by its name, whose directory's chain turns back on itself.
    const std::string path = test::TempPath("damaged.doc");
    {
        const ComPtr<IStorage> storage = CreateStorageFile(path);
        ASSERT_TRUE(storage);
        // The class id is ours, so a reader that gets as far as the class would take the file for
        // one of our documents.
        ASSERT_TRUE(SUCCEEDED(::WriteClassStg(storage.Get(), CGrovApp::GetAppClsid())));
    }
    Bytes damaged = ReadWholeFile(path);
    constexpr std::size_t kSectorSize = 512;
    // The header of a compound file gives the first sector of the directory at byte 48 and the
    // first sector of the allocation table at byte 76.
    const auto directory = ByteReader{damaged}.SeekTo(48).Read<std::uint32_t>();
    const auto table = ByteReader{damaged}.SeekTo(76).Read<std::uint32_t>();
    // Sector 0 begins after the header, hence the + 1, and the table has four bytes for each
    // sector. With the table in sector 0 and the directory in sector 1, the entry lies at 512 + 4
    // = 516.
    const std::size_t directoryLink = (table + 1) * kSectorSize + directory * sizeof(std::uint32_t);
    ASSERT_LT(directoryLink + sizeof(std::uint32_t), damaged.size());
    // The entry should name the sector after the directory's first one; now it names that same
    // sector, so following the chain never ends.
    std::memcpy(&damaged[directoryLink], &directory, sizeof directory);
    WriteFileAtomically(path, damaged);

    // The system's reader of compound files walks such a chain for a minute.
    const double started = test::ThreadProcessorSeconds();
    PasteData(target, DataOf(SystemClipFormats::Get().fileName, AsBytes(path)).Get());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_LT(test::ThreadProcessorSeconds() - started, 5.0);
}

TEST_F(Paste, TheSelectionAlsoTravelsAsAnOlderDrawing) {
    struct Filter : FilterPort {
        // Writes three recognisable bytes; what it returns says whether the drawing could be
        // expressed in the older form.
        bool CopyLegacyDrawing(CFile& file, CGrovDoc&) override { return file.Write(Bytes{1, 2, 3}), fits; }
        bool PasteLegacyDrawing(CFile& file, CChart&) override { return pasted = file.ReadToEnd(), true; }
        bool fits = true;
        Bytes pasted;
    } filter;
    const ScopedPort<FilterPort> installed{filter};
    const CLIPFORMAT format = GetOlderDrawingClipboardFormat();
    CShape& shape = AddShapeAt(0);
    Select({&shape, &AddShapeAt(1)});
    // Two shapes are selected but only one is copied. The older drawing is offered only when the
    // copied objects are the selection, as the next copy shows.
    EXPECT_FALSE(HasGlobalData(*Copy(CObjectSet{shape}), format));

    Select({&shape});
    EXPECT_TRUE(PasteData(target, Copy(CObjectSet{shape}).Get(), {.format = format}));
    EXPECT_EQ(filter.pasted, (Bytes{1, 2, 3}));
    // The selection still matches, so now it is the filter's refusal alone that keeps the format
    // out.
    filter.fits = false;
    EXPECT_FALSE(HasGlobalData(*Copy(CObjectSet{shape}), format));
}

TEST_F(Paste, ADepartmentOfTheSecondKindTravelsWithTheLanes) {
    {
        CChartTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        chart.GetDepartments().AppendDepartment("Sales");
        chart.GetDepartments().AppendDepartment("Phase", DepartmentKind::Second);
        edit.End();
    }
    CObjectSet departments;
    // One department of each kind goes into the set, so the count of 2 after the paste shows that
    // neither was dropped.
    departments.Append(*chart.GetDepartments().GetFirstLane());
    departments.Append(*chart.GetDepartments().GetDepartmentsOfKind(DepartmentKind::Second).at(0));
    const GlobalBlock block = CopyObjectsToGlobal(chart, departments);
    CChartTransaction edit{target, kNoUndoLabel};
    ASSERT_TRUE(edit.Begin());
    EXPECT_EQ(PasteObjectsFromGlobal(target, block.Get()).GetCount(), 2);
    edit.End();
    const std::vector<CDepartment*>& second = target.GetDepartments().GetDepartmentsOfKind(DepartmentKind::Second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->GetName(), "Phase");
}

TEST_F(Paste, GlobalMemoryCarriesObjectsUnderTheOlderHeader) {
    const GlobalBlock block = CopyObjectsToGlobal(chart, CObjectSet{AddShapeAt(1, 1, "Moved")});
    const CNoUndoTransaction edit{other};
    EXPECT_EQ(PasteObjectsFromGlobal(target, block.Get()).GetAt(0)->GetText(), "Moved");
}

TEST_F(Paste, TheContentOfVersion7BringsItsFontsClassesAndConnections) {
    CShape& shape = AddShapeAt(0, 0, "Old");
    CLine& line = AddLine(shape, AddShapeAt(1));
    SetFace(shape, "Courier New");
    // The destination gives a font number to another face first, so the old data's number cannot
    // simply be kept.
    SetFace(AddShape(target, {0, 0, 900, 900}, "Resident"), "Times New Roman");

    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &document, 7};
    // The stream is put together in the order in which it is read: the old header, the fonts, the
    // objects and an empty record at the end.
    WriteOldContentsHeader(ar, {7});
    ar.WriteRecord(0x10003, [&] { WriteFonts(ar, document.GetFontTable(), FontRecordForm::Bits32); });
    // The line's second shape is left out, so only the connection to the first can be restored,
    // which is what the last check looks for.
    chart.WriteObjects(ar, SetOf({&shape, &line}), true);
    ar.WriteRecord(0x10FFF);

    ASSERT_TRUE(PasteData(target, DataOf(GetNativeClipboardFormat(), file.GetBytes()).Get()));
    EXPECT_EQ(Pasted().GetText(), "Old");
    EXPECT_EQ(GetFace(Pasted()), "Courier New");
    EXPECT_TRUE(Pasted().GetSymbol());
    EXPECT_EQ(Pasted().AsShape()->GetShapeClass()->GetOwner(), &target.GetShapeClassList());
    EXPECT_TRUE(IsHostOf(Pasted(1), Pasted(0)));
}

TEST_F(Paste, AnotherProgramTakesTheCopyAsAPicture) {
    const test::ClipboardLock lock;
    Select({&AddShape(chart, {1440, 1440, 4320, 2880}, "Seen")});
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kCopy));

    ASSERT_TRUE(OpenClipboard(nullptr));
    // The handle belongs to the clipboard: it is not deleted here, and it is played before the
    // clipboard is closed.
    const auto picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), 200, -100, 1, 32}};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    const RECT whole{0, 0, 200, 100};
    FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(PlayEnhMetaFile(dc, picture, &whole));
    CloseClipboard();
    // The right and bottom edges of the area do not count as part of it, and the search ends at
    // the first pixel that is not white.
    const auto isInked = [dc](const Rect& area) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (GetPixel(dc, x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    };
    // The shape is 2880 by 1440, in the same proportion as the bitmap, so its outline should reach
    // both sides with the text in the middle.
    EXPECT_TRUE(isInked({0, 40, 8, 60})) << "left edge";
    EXPECT_TRUE(isInked({192, 40, 200, 60})) << "right edge";
    EXPECT_TRUE(isInked({80, 40, 120, 60})) << "text";
    // The space between outline and text stays white, so a picture that merely filled the bitmap
    // with ink would fail here.
    EXPECT_FALSE(isInked({20, 15, 60, 85}));
    DeleteDC(dc);
    DeleteObject(bitmap);

    // Either kind of metafile, as a person picks it with Paste Special.
    for (const CLIPFORMAT format : {CLIPFORMAT{CF_METAFILEPICT}, CLIPFORMAT{CF_ENHMETAFILE}}) {
        ASSERT_TRUE(PasteData(target, nullptr, {.format = format})) << format;
        EXPECT_NEAR(Pasted().GetBounds().Width(), 2880, 100) << format;
        EXPECT_NEAR(Pasted().GetBounds().Height(), 1440, 100) << format;
        EXPECT_EQ(Pasted().GetSymbol()->GetType(), SymbolType::Metafile);
    }
}

TEST_F(Paste, AnEnhancedMetafileWhoseFrameSpansMoreThanALengthTakesItsOwnSize) {
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    // Frames are in hundredths of a millimetre, 2540 to the inch. From kLeast to kMost is 2^32 -
    // 1, more than a signed 32-bit length holds, so those cases fall back on the picture's own
    // size. The last frame lies at the very ends of the range but measures 2540 by 1270, which
    // gives 1440 by 720.
    const struct {
        RECTL frame;
        std::optional<Size> size;  // none: the picture's own
    } cases[] = {
        {{kLeast, kLeast, kMost, kMost}, std::nullopt},
        {{kLeast, 0, kMost, 2540}, std::nullopt},
        {{0, kLeast, 2540, kMost}, std::nullopt},
        // Far out, yet its width and height are lengths.
        {{kLeast, kMost - 1270, kLeast + 2540, kMost}, Size{1440, 720}},
    };
    Bytes sound;
    {
        const RECT frame{0, 0, 2540, 1270};
        EnhMetafileDC dc{nullptr, &frame};
        ::Rectangle(dc, 0, 0, 100, 50);
        const GdiEnhMetafile made = dc.Close();
        // The first call only asks for the size, the second fills the buffer.
        sound.resize(::GetEnhMetaFileBits(made.Get(), 0, nullptr));
        ::GetEnhMetaFileBits(made.Get(), static_cast<UINT>(sound.size()), sound.data());
    }
    for (const auto& [frame, size] : cases) {
        Bytes bits = sound;
        // Only the frame in the header changes; the rest of each copy stays a sound metafile.
        std::memcpy(&bits[offsetof(ENHMETAHEADER, rclFrame)], &frame, sizeof frame);
        const auto enhanced = MakeRef<DataSource>();
        // The offer keeps its own copy of the bytes and makes a new metafile for each request,
        // which then belongs to the receiver.
        enhanced->Offer(CF_ENHMETAFILE, TYMED_ENHMF, [bits](STGMEDIUM& medium) {
            medium.hEnhMetaFile = ::SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
        });
        const std::string name = std::to_string(frame.left) + "," + std::to_string(frame.top) + " " +
                                 std::to_string(frame.right) + "," + std::to_string(frame.bottom);
        ASSERT_TRUE(PasteData(target, enhanced.Get(), {.format = CF_ENHMETAFILE})) << name;
        ASSERT_EQ(Pasted().GetSymbol()->GetType(), SymbolType::Metafile) << name;
        const Size own = Metafile::FromBytes(bits)->GetSize();
        EXPECT_EQ(Pasted().GetBounds().GetSize(), size.value_or(own)) << name;
        // Makes sure that the size fallen back on is a real one, so the comparison above cannot
        // pass with two empty sizes.
        EXPECT_TRUE(own.cx > 0 && own.cy > 0) << name;
    }
}

TEST_F(Paste, TheOlderPictureOfACopyBeyondItsSixteenBitCoordinatesShowsItWhole) {
    // 40 inches across: beyond what a coordinate of the older picture holds in the chart's own units.
    const ComPtr<DataSource> copy = Copy(SetOf(
        {&AddShape(chart, {1440, 1440, 4320, 2880}, "West"), &AddShape(chart, {54720, 1440, 57600, 2880}, "East")}));
    FORMATETC wanted{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    ASSERT_EQ(copy->GetData(&wanted, &medium), S_OK);
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    ASSERT_NE(picture, nullptr);
    // The shapes span 57600 - 1440 = 56160 units, well above the 32767 of a signed 16-bit
    // coordinate. The extent is in hundredths of a millimetre, and 56184 units come to about
    // 99102.
    EXPECT_NEAR(picture->xExt, 56184 * 2540 / 1440, 200);
    const BitmapCanvas played{{800, 40}};
    // The picture brings its own window extents, and this mode scales them freely to the viewport
    // of 800 by 40 pixels.
    SetMapMode(played, MM_ANISOTROPIC);
    SetViewportExtEx(played, 800, 40, nullptr);
    EXPECT_TRUE(PlayMetaFile(played, picture->hMF));
    // The block is unlocked before the medium is released, since releasing frees both the block
    // and the metafile in it.
    GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);
    const auto inked = [&](int left, int right) {
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = left; x < right; ++x)
                count += played.GetPixel({x, y}) != kWhite;
        return count;
    };
    // Each shape is 2880 of some 56160 units wide, about 41 of the 800 pixels. So the outer 50
    // columns on either side hold the shapes, and the middle has to stay empty.
    EXPECT_GT(inked(0, 50), 20) << "the west shape";
    EXPECT_GT(inked(750, 800), 20) << "the east shape";
    EXPECT_EQ(inked(80, 720), 0);
}

TEST_F(Paste, TheCopyNamesItsKindAndWhereItCameFrom) {
    document.SetPathName("C:\\maps\\Orders.gro", false);
    const std::optional<ObjectDescriptor> described = ObjectDescriptor::Of(*Copy(SetOf({&AddShapeAt(0, 0)})));
    ASSERT_TRUE(described);
    EXPECT_EQ(described->classId, CGrovApp::GetAppClsid());
    EXPECT_EQ(described->typeName, LoadResString(IDS_TYPE_CURRENT));
    EXPECT_EQ(described->source, "C:\\maps\\Orders.gro");

    // Names that run past the block, or have no end, are left out; the rest of the block still reads.
    Bytes block = ObjectDescriptor{.typeName = "Ab", .source = "Cd"}.Build();
    // Byte 44 begins the offset of the type name in an OBJECTDESCRIPTOR. With 0xF0 there it points
    // to byte 240, past the end of this short block.
    block[44] = 0xF0;
    // This cuts off the null that ends the source's name, so that name runs to the end of the
    // block without a stop.
    block.resize(block.size() - 2);
    const std::optional<ObjectDescriptor> damaged =
        ObjectDescriptor::Of(*DataOf(SystemClipFormats::Get().objectDescriptor, block));
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->typeName, "");
    EXPECT_EQ(damaged->source, "");
}

TEST_F(Paste, ABitmapThatClaimsMoreThanItHoldsBecomesNoObject) {
    Bytes damaged = MakeWhiteDib(32, 16);
    // The field is little-endian, so 40, or 0x28, becomes 0x0A0028, which is 655400, while the
    // block has 40 + 4 * 32 * 16 = 2088 bytes.
    damaged[2] = 0x0A;  // the header's own size, now far beyond the block
    EXPECT_FALSE(PasteData(target, DataOf(CF_DIB, damaged).Get()));
    EXPECT_EQ(target.GetObjectCount(), 0u);
}

TEST_F(Paste, TextRichTextAndBitmapsBecomeObjects) {
    ASSERT_TRUE(PasteData(target, DataOf(CF_TEXT, AsBytes("Plain")).Get(), {.point = Point{300, 400}}));
    EXPECT_EQ(Pasted().AsTextBlock()->GetText(), "Plain");
    EXPECT_EQ(Pasted().GetBounds().TopLeft(), (Point{300, 400}));

    const auto rtf = AsBytes(R"({\rtf1{\fonttbl{\f0 Courier New;}}\f0 Rich})");
    ASSERT_TRUE(PasteData(target, DataOf(GetRTFClipboardFormat(), rtf).Get()));
    EXPECT_EQ(Pasted().GetText(), "Rich");
    // The face comes from the rich text's own font table, in which \f0 is Courier New.
    EXPECT_EQ(GetFace(Pasted()), "Courier New");

    ASSERT_TRUE(PasteData(target, DataOf(CF_DIB, MakeWhiteDib(32, 16)).Get()));
    // Bitmaps arrive at 4.5 units a pixel: 32 by 16 gives 144 by 72, and the 64 by 32 bitmap below
    // gives 288 by 144.
    EXPECT_EQ(Pasted().GetBounds().GetSize(), (Size{144, 72}));

    const auto bitmap = MakeRef<DataSource>();
    bitmap->Offer(CF_BITMAP, TYMED_GDI,
                  [](STGMEDIUM& medium) { medium.hBitmap = CreateBitmap(64, 32, 1, 1, nullptr); });
    ASSERT_TRUE(PasteData(target, bitmap.Get()));
    EXPECT_EQ(Pasted().GetBounds().GetSize(), (Size{288, 144}));

    // No reader takes an enhanced metafile alone: OLE keeps it as a picture object.
    const auto enhanced = MakeRef<DataSource>();
    enhanced->Offer(CF_ENHMETAFILE, TYMED_ENHMF, [](STGMEDIUM& medium) {
        const RECT frame{0, 0, 2540, 1270};
        EnhMetafileDC dc{nullptr, &frame};
        ::Rectangle(dc, 0, 0, 100, 50);
        medium.hEnhMetaFile = dc.Close().Detach();
    });
    ASSERT_TRUE(PasteData(target, enhanced.Get()));
    ASSERT_TRUE(Pasted().AsOleObject());
    EXPECT_EQ(Pasted().AsOleObject()->GetItem()->GetKind(), COleClientItem::Kind::Static);

    // There were five pastes, each of one object and one undo step, so the count falls by one with
    // each Undo until nothing is left to take back.
    for (int left = 5; left > 0; --left) {
        EXPECT_EQ(target.GetObjectCount(), left);
        UndoLastEdit(other);
    }
    EXPECT_FALSE(other.GetUndoManager().CanUndo());
}

TEST_F(Paste, RichTextWithAPictureGivesWayUnlessItIsAskedFor) {
    const auto data = DataOf(GetRTFClipboardFormat(), AsBytes(R"({\rtf1 Caption{\pict 00}})"));
    // With a bitmap beside it, rich text that contains a picture loses its turn, and the paste
    // makes a shape. Naming the format, as below, brings the text back into play.
    data->CacheData(CF_DIB, MakeWhiteDib(8, 8));
    ASSERT_TRUE(PasteData(target, data.Get()));
    EXPECT_TRUE(Pasted().AsShape());
    EXPECT_EQ(target.GetObjectCount(), 1);
    ASSERT_TRUE(PasteData(target, data.Get(), {.format = GetRTFClipboardFormat()}));
    EXPECT_EQ(Pasted().GetText(), "Caption");
}

TEST_F(Paste, GoesIntoTheTextThatIsBeingEdited) {
    CShape& shape = AddShapeAt(0, 0, "Old");
    Select({&shape});
    ASSERT_TRUE(BeginTextEdit(chart));
    // While text is being edited, this selects the text and not the chart's objects, so the paste
    // replaces "Old" instead of adding to it.
    chart.ExecuteCommand(cmd::kSelectAll);
    EXPECT_TRUE(PasteData(chart, DataOf(CF_TEXT, AsBytes("New")).Get()));
    EndTextEdit();
    EXPECT_EQ(shape.GetText(), "New");
    // The text went into the shape; no text block was made for it.
    EXPECT_EQ(chart.GetObjectCount(), 1);
}

TEST_F(Paste, DamagedDataIsRefusedAndChangesNothing) {
    CShape& first = AddShapeAt(0, 0, "First");
    CShape& second = AddShapeAt(1);
    const CLIPFORMAT native = GetNativeClipboardFormat();
    const Bytes whole = *GetGlobalData(*Copy(SetOf({&first, &second, &AddLine(first, second)})), native);
    const Bytes before = GetRecords(target);
    // Cuts the data at lengths 1, 14, 27 and so on, always short of the whole, so that the end
    // falls in many different places.
    for (std::size_t size = 1; size < whole.size(); size += 13)
        ASSERT_FALSE(PasteData(target, DataOf(native, ByteSpan{whole}.first(size)).Get())) << size;
    EXPECT_FALSE(PasteData(target, DataOf(CF_DIB, AsBytes("no bitmap")).Get(), {.format = CF_DIB}));
    // Two bytes are too few even for the count of files that such a list begins with.
    EXPECT_FALSE(PasteData(target, DataOf(SystemClipFormats::Get().shellItems, AsBytes("\xFF\xFF")).Get()));
    EXPECT_EQ(TakeMessages().back(), IDS_NOTHING_PASTED);
    EXPECT_EQ(GetRecords(target), before);
    // A refused paste must not leave an empty step in the undo list either.
    EXPECT_FALSE(other.GetUndoManager().CanUndo());

    // A changed byte may well give sound data; then the paste is an ordinary one.
    for (std::size_t at = 0; at < whole.size(); at += 7) {
        Bytes changed = whole;
        // Exclusive or with a value other than zero always changes the byte, so no round tests the
        // sound data again.
        changed[at] ^= 0xA5;
        if (PasteData(target, DataOf(native, changed).Get()))
            UndoLastEdit(other);
        // The target is empty after every round: an accepted paste has just been undone, and a
        // refused one must have added nothing.
        ASSERT_EQ(target.GetObjectCount(), 0) << at;
    }
}

TEST_F(Paste, OwnDataThatGivesNoObjectLeavesTheChoiceToTheNextFormat) {
    CShape& shape = AddShapeAt(0, 0, "First");
    const CLIPFORMAT native = GetNativeClipboardFormat();
    const Bytes whole = *GetGlobalData(*Copy(CObjectSet{shape}), native);
    // Half of the native data is recognised as our format but yields no object, and the text added
    // below is there to take over.
    const auto data = DataOf(native, ByteSpan{whole}.first(whole.size() / 2));
    data->CacheData(CF_TEXT, ToBytes(AsBytes("Instead")));
    ASSERT_TRUE(PasteData(target, data.Get()));
    EXPECT_EQ(Pasted().AsTextBlock()->GetText(), "Instead");
    EXPECT_EQ(target.GetObjectCount(), 1);
    // Named, the format is the only one tried.
    EXPECT_FALSE(PasteData(target, data.Get(), {.format = native}));
    EXPECT_EQ(target.GetObjectCount(), 1);
}

TEST_F(Paste, IsRefusedSilentlyByAHandlerAndByProtection) {
    // The data is sound, so the two refusals can only come from the protection and the handler.
    const auto data = Copy(CObjectSet{AddShapeAt(0)});
    target.SetProtected(true);
    EXPECT_FALSE(PasteData(target, data.Get()));
    target.SetProtected(false);
    EventLog events;
    events.Veto({ChartEvent::OnPaste});
    EXPECT_FALSE(PasteData(target, data.Get()));
    EXPECT_EQ(target.GetObjectCount(), 0);
    // Unlike damaged data, which is reported with IDS_NOTHING_PASTED, these refusals give the user
    // no message.
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Paste, ASingleOleObjectTravelsAsItself) {
    const test::ClipboardLock lock;
    const ScopedComClass server = Swatch::Register();
    COleObject& swatch = AddSwatch(chart, {0, 0, 1440, 720});
    // The colour belongs to the embedded object's own state, so finding it in the copy shows that
    // the object itself travelled and not just its picture.
    Swatch::Of(swatch).color = RGB(1, 2, 3);
    Select({&swatch});
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kCopy));
    // A lone OLE object is not offered in our native format, so the paste below has to recreate it
    // from its own data.
    EXPECT_FALSE(IsClipboardFormatAvailable(GetNativeClipboardFormat()));
    ASSERT_TRUE(PasteData(target));
    ASSERT_TRUE(Pasted().AsOleObject());
    EXPECT_EQ(Swatch::Of(*Pasted().AsOleObject()).color, RGB(1, 2, 3));
}

TEST_F(Paste, TimeGrowsInStepWithTheNumberOfObjects) {
    const auto timeFor = [this](int count) {
        // Every run gets two charts of its own, so objects from earlier runs are not in the charts
        // being timed.
        CChart& source = document.AddChart("Source");
        CChart& destination = other.AddChart("Destination");
        CObjectSet shapes;
        {
            const CNoUndoTransaction bulk{document};
            // Places the shapes in rows of 100, 1400 units apart: number 250 goes to column 50 of
            // row 2, at (71000, 3800).
            for (int i = 0; i < count; ++i)
                shapes.Append(*source.DrawShape({1000 + i % 100 * 1400, 1000 + i / 100 * 1400}));
        }
        // The clock starts after the shapes are drawn, so only the copying and the pasting are
        // measured.
        const double start = test::ThreadProcessorSeconds();
        CGrovSrvrItem item{source};
        item.SetObjects(shapes);
        EXPECT_TRUE(PasteData(destination, item.OnGetClipboardData().Get()));
        EXPECT_EQ(destination.GetSelection().GetCount(), count);
        return test::ThreadProcessorSeconds() - start;
    };
    // The thread's time on the processor, which other programs that run meanwhile do not lengthen as they lengthen the
    // clock's; they still share the caches, so the shortest of a few for each size is the one to compare, and the
    // sizes take turns, so that a busy spell slows both.
    constexpr int kRuns = 3;
    // Starting from infinity, the first run always sets the shortest time.
    double few = std::numeric_limits<double>::infinity();
    double many = few;
    for (int run = 0; run < kRuns; ++run) {
        few = std::min(few, timeFor(250));
        many = std::min(many, timeFor(5000));
    }
    // Growth in step gives a ratio near 5000 / 250 = 20 and quadratic growth one near 400; the
    // limit of 150 leaves room for noise and still tells them apart.
    EXPECT_LT(many, few * 150) << "twenty times the objects; quadratic would take 400 times as long";
}

}  // namespace
}  // namespace ledgrove
