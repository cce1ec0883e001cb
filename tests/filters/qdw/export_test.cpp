// Exports documents, looks at the records, and imports them again.
#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <random>

#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/connections/connection.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/text/model/rich_text.h"
#include "drawing_builder.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "samples/charts/sample_charts.h"
#include "support/core/recording_ports.h"
#include "support/core/test_server.h"

namespace ledgrove::qdw {
namespace {

using testing::ElementsAre;

class QdwExport : public ChartTest {
protected:
    Bytes Export(CLegacyDrawingConverter::ExportOptions options = {}) {
        CMemFile file;
        EXPECT_TRUE(CLegacyDrawingConverter::Export(file, document, options));
        return file.TakeBytes();
    }

    CShape& AddSymbol(Ref<CSymbol> symbol, const CPosition2D& position) {
        CShape& shape = AddShape(chart, {0, 0, 100, 100});
        shape.SetSymbol(std::move(symbol));
        // Takes away what the shape sets for itself, so that its own attributes do not cover those
        // of the symbol.
        shape.ReplaceOwnAttributes({});
        // The box given to AddShape is only provisional. The real place, with its rotation or
        // negative width, is set once the symbol is in.
        PlaceObject(shape, position);
        return shape;
    }

    void AddLabel(CLine& line, std::string_view text) {
        line.AttachText(AddTextBlock(chart, {}, text), kTextOnFirstSegment);
    }

    /// Lines that pass every way of numbering: labels, further texts, groups, lanes and pages.
    void BuildProcess() {
        CShape& start = AddShapeAt(0, 0, "Start");
        // GetText gives the break back as a space, so DescribePage names this shape "Check order".
        CShape& check = AddShapeAt(1, 0, "Check\rorder");
        CLine& first = AddLine(start, check);
        AddLabel(first, "one");
        AddLabel(first, "two");
        AddTextBlock(chart, {500, 9000}, "Plain");
        AddTextBlock(chart, {3000, 9000}, "Filled").SetAttributes({{Attribute::FillKind, FillKind::Solid}});
        CShape& pack = AddShapeAt(0, 2, "Pack");
        CShape& ship = AddShapeAt(1, 2, "Ship");
        // The line inside the group joins two of its members, while the later line from Check
        // reaches a member from outside.
        AddGroup(chart, SetOf({&pack, &AddLine(pack, ship), &ship}));
        // A shape without text: DescribePage leaves it out, but it is still exported with the
        // rest.
        AddShapeAt(2, 2);
        AddLine(check, ship, Side::Bottom, Side::Top);
        AddLine(ship, AddShapeAt(2, 3, "End"), Side::Bottom);
        CChart& second = document.AddChart("Second");
        // The second page has lines of its own, so ends that were numbered across pages by mistake
        // would join the wrong shapes.
        AddLine(AddShape(second, {500, 500, 1500, 1000}, "A"), AddShape(second, {2500, 500, 3500, 1000}, "B"));
    }

    static std::vector<std::string> DescribePage(const CGrovDoc& source, int page) {
        std::vector<std::string> items;
        for (const CDiagramObject* object : ObjectsOf(source, page)) {
            // Called only for lines, as it uses AsLine unchecked. An end that is joined to nothing
            // gives a question mark, so a lost connection changes the description.
            const auto end = [&](LineEnd which) {
                const CDiagramObject* shape = object->AsLine()->GetConnectedObject(which);
                return shape ? shape->GetText() : "?";
            };
            if (object->AsLine())
                items.push_back(end(LineEnd::Source) + '>' + end(LineEnd::Destination));
            else if (!object->GetText().empty())
                items.push_back(object->GetText());
        }
        // Sorted, because the order of the objects may change on the way through the file and is
        // not what is compared.
        std::ranges::sort(items);
        return items;
    }

    static std::vector<std::uint32_t> Paint(CChart& page) {
        const BitmapCanvas canvas{{600, 300}};
        CDrawInfo info{canvas, std::nullopt, 5};
        page.Draw(info);
        // The pixels are copied out, since the canvas is gone when the function returns.
        return {canvas.GetPixels().begin(), canvas.GetPixels().end()};
    }
};

TEST_F(QdwExport, WritesItsRecordsInOrder) {
    CShape& shape = AddShapeAt(0, 0, "a\r\rb");
    shape.SetAttributes({{Attribute::FillKind, FillKind::Gradient}, {Attribute::ShadowKind, 1}});
    CShape& other = AddShapeAt(1);
    other.SetAttributes({{Attribute::FillKind, FillKind::Gradient}});
    // Without its text area the second shape adds no text, so the text records all come from the
    // first.
    other.SetTextArea(nullptr, 0);
    AddLine(shape, other)
        .SetAttributes({{Attribute::SourceArrowStyle, 56}, {Attribute::DestArrowStyle, 4}, {Attribute::LineWidth, 40}});

    const Bytes file = Export();
    std::vector<int> ids;
    // A later record replaces an earlier one of the same kind, so after the loop each entry is the
    // last of its kind in the file.
    std::map<RecordId, Bytes> last;
    for (auto records = *RecordReader::Open(file); !records.AtEnd();) {
        // Peek leaves the reader where it is and Read moves on, so the kind has to be asked for
        // first.
        const RecordId id = records.Peek();
        ids.push_back(static_cast<int>(id));
        last[id] = records.Read();
    }
    EXPECT_THAT(ids, ElementsAre(3, 33, 19, 1, 10, 16, 25, 24, 27, 49, 71, 21, 67, 5, 23, 17, 29, 56,  //
                                 30, 7, 100, 50, 54, 7, 31, 34, 34, 36,                                //
                                 7, 50, 7, 6, 50, 67));
    EXPECT_THAT(ToBytes(ByteSpan{file}.last(2)), ElementsAre(0, 254));
    // The second and fifth numbers are the shapes at the ends, 0 and 1, in the order in which they
    // were added.
    EXPECT_EQ(last[RecordId::Connections], (Pack<Long, Long, Long, Long, Long, Long>(2, 0, 0x20002, 2, 1, 0x40004)));
    // The line was added after both shapes, so the last object record is its own.
    const Bytes& line = last[RecordId::Object];
    EXPECT_EQ(line.size(), 85u);
    EXPECT_THAT((Bytes{line[0], line[55], line[60], line[62]}), ElementsAre(8, 0x80, 40, 0x17));
}

TEST_F(QdwExport, PagesTextsAndConnectionsComeBackInEitherUnits) {
    BuildProcess();
    for (const int unitsPerInch : {1440, 480}) {
        if (unitsPerInch == 480)
            AddShape(document.GetChart(1), {40000, 500, 41000, 1000}, "Far");
        const Bytes file = Export();
        const auto read = ImportBytes(file);
        ASSERT_EQ(read->GetChartCount(), 2);
        for (const int page : {0, 1}) {
            // The source is described again in each round, because the second round has added a
            // shape to it.
            EXPECT_EQ(DescribePage(*read, page), DescribePage(document, page));
            EXPECT_EQ(read->GetChart(page).GetPrintableSize(), chart.GetPrintableSize());
        }
        // In the coarse units 40000 becomes 13333, and three times that is 39999. In the first
        // round the last object is the line, which starts at the right side of A, at 1500.
        EXPECT_EQ(ObjectsOf(*read, 1).back()->GetBounds().left, unitsPerInch == 480 ? 39999 : 1500);
    }
}

TEST_F(QdwExport, ALineComesBackWithItsColourAndWidth) {
    // The record carries both; the line read back left them for the chart's black hairline.
    CLine& line = AddLine(AddShapeAt(0, 0, "Cause"), AddShapeAt(1, 0, "Effect"));
    line.SetAttributes({{Attribute::LineColor, RGB(200, 30, 0)}, {Attribute::LineWidth, CDrawInfo::PointSizetoLP(3)}});
    // Held in a variable, because the line found below belongs to it.
    const auto read = ImportBytes(Export());
    const CLine* back = nullptr;
    // Keeps the last line found and stays null when none came back, which the assertion then
    // reports.
    for (const CDiagramObject* object : ObjectsOf(*read, 0))
        back = object->AsLine() ? object->AsLine() : back;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAttributeValue(Attribute::LineColor), RGB(200, 30, 0));
    EXPECT_EQ(back->GetAttributeValue(Attribute::LineWidth), CDrawInfo::PointSizetoLP(3));
}

TEST_F(QdwExport, ACauseAndEffectPageKeepsWhereItsTextsStandAndHowTheyBreak) {
    CGrovDoc source;
    samples::BuildCauseAndEffect(source);
    CMemFile file;
    ASSERT_TRUE(CLegacyDrawingConverter::Export(file, source, {}));
    const auto read = ImportBytes(file.TakeBytes());
    ASSERT_NE(read, nullptr);
    std::map<std::string, const CDiagramObject*> texts;
    // Keyed by text alone, so of several objects with the same text only the last one is found
    // again.
    for (const CDiagramObject* object : ObjectsOf(*read, 0))
        texts[object->GetText()] = object;
    int compared = 0;
    for (const CDiagramObject* object : ObjectsOf(source, 0)) {
        if (!object->AsTextBlock())
            continue;
        // A text that is missing gives null here, as the map adds an empty entry for it, and the
        // assertion below stops the test before it is used.
        const CDiagramObject* back = texts[object->GetText()];
        ASSERT_NE(back, nullptr) << object->GetText();
        const Rect was = object->GetBounds();
        const Rect is = back->GetBounds();
        // The distance is the sum of both directions. 40 units are 1/36 inch, about 13 steps of
        // the format's 480ths, which leaves room for rounding.
        EXPECT_LT(std::abs(is.Center().x - was.Center().x) + std::abs(is.Center().y - was.Center().y), 40)
            << object->GetText() << " stood at " << was.Center().x << ", " << was.Center().y << " and is at "
            << is.Center().x << ", " << is.Center().y;
        EXPECT_EQ(back->GetTextArea(0)->GetLines().GetCount(), object->GetTextArea(0)->GetLines().GetCount())
            << object->GetText() << " breaks where it did not";
        // A label hangs where it did, so that it stays there as its line moves.
        const CConnection* const host = object->AsTextBlock()->GetHostConnection();
        // A text may come back as something other than a text block. It then has no host, which is
        // right only if it had none before.
        const CConnection* const hostBack = back->AsTextBlock() ? back->AsTextBlock()->GetHostConnection() : nullptr;
        ASSERT_EQ(hostBack != nullptr, host != nullptr) << object->GetText();
        if (host) {
            EXPECT_EQ(hostBack->GetHostPoint().GetKind(), host->GetHostPoint().GetKind()) << object->GetText();
        }
        ++compared;
    }
    // The loop skips whatever is not a text block, so without this a page that had lost its texts
    // at the source would pass with nothing compared.
    EXPECT_GT(compared, 20);
}

TEST_F(QdwExport, AHiddenAndLockedLayerKeepsItsContent) {
    BuildProcess();
    // The second layer is empty. Everything from BuildProcess lies on layer 0, which is hidden and
    // locked only after it has been filled.
    chart.AddLayer({"Top"});
    LayerProperties properties{"Below"};
    properties.visible = false;
    properties.locked = true;
    chart.ApplyLayerProperties(0, properties);

    const auto read = ImportBytes(Export());
    EXPECT_EQ(read->GetChart(0).GetLayer(0)->GetProperties(), properties);
    // Takes one of each sort: a line that enters the group, a line within it, a free text and a
    // label.
    EXPECT_THAT(DescribePage(*read, 0), testing::IsSupersetOf({"Check order>Ship", "Pack>Ship", "Plain", "one"}));
}

TEST_F(QdwExport, FiguresLookTheSameAfterwards) {
    const auto filled = [](Ref<CSymbol> symbol, COLORREF color = RGB(200, 0, 0)) {
        symbol->SetAttributes({{Attribute::FillColor, color}});
        return symbol;
    };
    const Rect box{0, 0, 100, 100};
    const CPtsArray wedge{{0, 0}, {100, 30}, {0, 100}};
    CPolyGeometry ring = CreateEllipse(box)->GetNativeGeometry();
    // The rectangle joins the ellipse in one geometry, so this symbol has two outlines under a
    // single fill.
    ring.Add(CreateRectangle({30, 30, 70, 70})->GetNativeGeometry());
    const auto bitmap = [](Word bits, const Bytes& rest) {
        // The start of a bitmap header: its size of 40 bytes, 2 by 2 pixels, one plane and the
        // depth. The resize fills the rest with zeros, which also means that the pixels are not
        // compressed.
        Bytes dib = Pack<Long, Long, Long, Word, Word>(40, 2, 2, 1, bits);
        dib.resize(40);
        dib.insert(dib.end(), rest.begin(), rest.end());
        return CreateBitmapSymbol(dib);
    };
    const Ref<CSymbol> symbols[] = {
        filled(CreateRectangle(box)),
        filled(CreateRectangle(box, 20)),
        filled(CreateEllipse(box)),
        filled(CreatePolygon(wedge, true)),
        filled(CreatePie(box, {100, 50}, {0, 0})),
        filled(CreatePolyShape(ring)),
        CreateGroup({filled(CreateEllipse({0, 0, 50, 50})), filled(CreatePolygon(wedge, true), RGB(0, 0, 200))}),
        bitmap(1, {0, 0, 0, 0, 255, 255, 255, 0, 0x80, 0, 0, 0, 0, 0, 0, 0}),
        bitmap(16, {0, 0x7C, 0, 0, 0x1F, 0, 0xE0, 0x03}),
    };
    for (const Ref<CSymbol>& symbol : symbols) {
        // The loop variable refers into the array, so the difference is the symbol's index, which
        // a failure then names.
        SCOPED_TRACE(&symbol - symbols);
        chart.DeleteAllLayers(true);
        int left = 500;
        // The sum is stored as it is used, so the three copies stand at 2900, 5300 and 7700, one
        // for each angle.
        for (const int angle : {0, 300, 900})
            AddSymbol(symbol, {left += 2400, 2000, 1800, 1200, angle});
        if (symbol->HasGeometry())
            AddSymbol(symbol, {11000, 2000, -1800, 1200});

        const auto before = Paint(chart);
        // The imported document lasts until the end of this statement, which is enough because
        // Paint returns a copy of the pixels.
        const auto after = Paint(ImportBytes(Export())->GetChart(0));
        const auto inked =
            std::ranges::count_if(before, [](std::uint32_t pixel) { return (pixel & kWhite) != kWhite; });
        const auto differing =
            std::inner_product(before.begin(), before.end(), after.begin(), 0, std::plus{}, std::not_equal_to{});
        // Makes sure that something was drawn at all, as two blank pictures would also be equal.
        EXPECT_GT(inked, 4000);
        // The limit grows with the ink: of 4800 inked pixels fewer than 400 may differ.
        EXPECT_LT(differing, inked / 12);
    }
}

TEST_F(QdwExport, AnEmbeddedObjectKeepsItsDataAndPlace) {
    // Stays registered to the end of the test, as the object is both made and read back while it
    // is in place.
    const ScopedComClass server = Swatch::Register();
    const Rect bounds{1000, 2000, 2440, 2720};
    Swatch::Of(AddSwatch(chart, bounds)).color = RGB(1, 2, 3);

    const auto read = ImportBytes(Export());
    ASSERT_EQ(ObjectsOf(*read, 0).size(), 1u);
    const auto* object = dynamic_cast<const COleObject*>(ObjectsOf(*read, 0).front());
    ASSERT_NE(object, nullptr);
    // The edges must come back exactly. 1000 is not a multiple of 3, so a trip through 480ths of
    // an inch would have moved it to 999.
    EXPECT_EQ(object->GetBounds(), bounds);
    EXPECT_EQ(Swatch::Of(*object).color, RGB(1, 2, 3));
}

TEST_F(QdwExport, LanesBecomeDrawnObjectsWithTheirNames) {
    chart.GetDepartments().InsertDepartment(0, "Sales");
    chart.GetDepartments().InsertDepartment(1, "Stores");
    AddLine(AddShapeAt(1, 0, "Order"), AddShapeAt(2, 0, "Pack"));
    // Only a superset is asked for, since the lanes come back as drawn objects and may bring
    // others besides their names.
    EXPECT_THAT(DescribePage(*ImportBytes(Export()), 0),
                testing::IsSupersetOf({"Order", "Order>Pack", "Pack", "Sales", "Stores"}));
}

TEST_F(QdwExport, TheSelectionTravelsToTheCurrentChart) {
    AddShapeAt(0, 0, "Left behind");
    // Cleared first, so that "Taken" is all that is selected and "Left behind" has to stay out of
    // the copy.
    chart.GetSelection().RemoveAll();
    chart.GetSelection().Add(AddShapeAt(1, 0, "Taken"));
    CMemFile copy;
    ASSERT_TRUE(CLegacyDrawingConverter::ExportSelection(copy, document));
    const Bytes transfer = copy.TakeBytes();
    const Size paper = chart.GetPageLayout().GetSetup().paper;
    // The transfer form starts with four 32-bit numbers, the size of the paper and two zeros. A
    // file starts with its header record instead, which is why the import as a file gives null
    // next.
    EXPECT_THAT(ByteReader{transfer}.ReadArray<std::int32_t>(4), ElementsAre(paper.cx, paper.cy, 0, 0));
    EXPECT_EQ(ImportBytes(transfer), nullptr);

    CMemFile file{transfer};
    // The import runs inside one transaction, so a single Undo below takes back all that was
    // pasted.
    CChartTransaction paste{chart, kNoUndoLabel};
    ASSERT_TRUE(paste.Begin());
    EXPECT_TRUE(CLegacyDrawingConverter::Import(file, document, CLegacyDrawingConverter::Form::Transfer));
    paste.End();
    // The paste adds to the chart that is already there, so the copied shape now stands beside its
    // original.
    EXPECT_THAT(DescribePage(document, 0), ElementsAre("Left behind", "Taken", "Taken"));
    Undo();
    EXPECT_THAT(DescribePage(document, 0), ElementsAre("Left behind", "Taken"));
}

TEST_F(QdwExport, WhatIsTooLargeIsRefusedWithNothingWritten) {
    ScriptedUser user;
    const auto isRefused = [&](bool quiet) {
        CMemFile file;
        // Refusal means both a false result and an empty file, so nothing half written is left for
        // the caller.
        return !CLegacyDrawingConverter::Export(file, document, {.quiet = quiet}) && file.GetLength() == 0;
    };
    // Even in 480ths of an inch the right edge is 33333, beyond the 32767 of a signed 16-bit
    // number, so neither unit can hold it.
    CShape& distant = AddShape(document.AddChart("Large"), {99000, 0, 100000, 500});
    EXPECT_TRUE(isRefused(true));
    EXPECT_TRUE(user.messages.empty());
    // The page has to go before the next case, or it would be the cause of that refusal as well.
    // The reference to its shape is of no use after this.
    document.RemoveChart(*document.GetChartIndex(*distant.GetChart()));

    CPtsArray zigzag;
    for (int i = 0; i < 8200; ++i)
        zigzag.push_back({i, i % 2 * 100});
    // At 8200 by 100 the figure itself is small enough, so what is refused here is its number of
    // points.
    AddSymbol(CreatePolygon(zigzag, true), {0, 0, 8200, 100});
    EXPECT_TRUE(isRefused(false));
    // The same list was empty after the quiet refusal, so this one message comes from the export
    // that was not quiet.
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(QdwExport, NoCutOrDamagedFileHangsOrCrashes) {
    BuildProcess();
    const Bytes whole = Export();
    const auto tryImport = [](ByteSpan bytes) {
        try {
            // A damaged file may be turned down with a CException. Any other exception leaves the
            // lambda and fails the test.
            ImportBytes(bytes);
        } catch (const CException&) {
        }
    };
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_NO_THROW(ImportBytes(ByteSpan{whole}.first(length))) << length;
    // Without a seed of its own the generator gives the same numbers in each run, so a failure can
    // be repeated.
    std::mt19937 random;
    for (int round = 0; round < 500; ++round) {
        // Each round damages a fresh copy, so the hits of earlier rounds do not pile up.
        Bytes damaged = whole;
        for (int hit = 0; hit < 8; ++hit)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        tryImport(damaged);
    }
}

}  // namespace
}  // namespace ledgrove::qdw
