// The formats, settings and windows of an imported Qor document, and what its components are handed.
#include "core/data/textfields/field_component.h"
#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/page/header_footer.h"
#include "core/model/properties/property_lists.h"
#include "core/model/styles/font_style.h"
#include "filters/qor/convert/activities.h"
#include "filters/qor/convert/field_components.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/convert/settings/window_layout.h"
#include "import_fixture.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/framework/ole_client_item.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/test_server.h"

namespace ledgrove::qor {
namespace {

using QorImportSettings = ImportFixture;

// Checks what an import makes of formats, page settings, windows, embedded items and installed
// components. The first test calls the format conversions directly; the others fill the fixture's
// builder, import the file that it gives, and read the resulting document. Records must be
// complete before the import, because the builder is turned into a file at that moment. Where COM
// classes take part, they are registered for the length of a test, and the document is dropped
// before they go.
TEST(QorFormats, MapToAttributes) {
    using enum Attribute;
    const auto fill = [](const QorFormatRecord& format) {
        return MakeFillAttributes(format, WithShadowAndBorder::Yes);
    };
    const auto line = [](int crossover) { return MakeLineAttributes({}, {.crossover = crossover}); };
    // Some values depend on others. A transparent fill loses its shadow even when one is set, and
    // takes the window colour. Border style 4 is not given a width: its line is drawn in the
    // window colour instead, while style 2 becomes a width of 60.
    const std::tuple<CAttributeSet, Attribute, std::int32_t> cases[] = {
        {fill({.shadow = true, .transparent = true}), ShadowKind, kNoShadow},
        {fill({.transparent = true}), FillColor, kWindowColor},
        {fill({.fillPattern = 1}), Pattern, 8},
        {fill({.fillPattern = 31}), Pattern, 0},
        {fill({.borderStyle = 2}), LineWidth, 60},
        {fill({.borderStyle = 4}), LineWidth, CAttributeSet::kAbsent},
        {fill({.borderStyle = 4}), LineColor, kWindowColor},
        {MakeLineAttributes({.lineWidth = 3}), LineStyle, 2},
        {MakeLineAttributes({.endArrowhead = 3}, {.arrowheads = true}), DestArrowStyle, 50},
        {line(6), CrossoverStyle, 4},
        {line(4), CrossoverStyle, 2},
        {line(1), CrossoverStyle, 1},
    };
    // The difference of the addresses is the index of the case, which names it when it fails.
    for (const auto& each : cases)
        EXPECT_EQ(std::get<0>(each).GetAttribute(std::get<1>(each)), std::get<2>(each)) << &each - cases;
}

TEST_F(QorImportSettings, PagesLanesAndDefaultsAreCopied) {
    // The font belongs to the whole document but must arrive as the default of the chart, with its
    // size in hundredths: 14 becomes 1400.
    qor.document.GetInfo().Set(doc_info::kShapeStyle.font, qor.AddFont("Courier New", 14));
    qor.AddChart("Process").Set(chart_info::kMode, 2);
    qor.ChartInfo().Set(chart_info::kHeaderPlacement, 2);
    const QorRecord page = qor.PageSetup();
    page.Set(page_setup::kOrientation, 2);
    page.Set(page_setup::kScalePercent, 75);
    page.Set(page_setup::kScaleMode, 1);
    page.Set(page_setup::kHasMargins, 1);
    // Lengths of the page are scaled by 14.4, so 50 becomes 720. The three margins that are not
    // set must come out as 0, not as some default.
    page.Set(page_setup::kLeftMargin, 50);
    const QorRecord footer = qor.Heap().NewRecord(page, page_setup::kFooter, page_text::kSize);
    // The text of a footer part is a list of elements, and the import has to join them without a
    // gap.
    for (const char* word : {"Dra", "ft"})
        qor.SetText(AppendRecord(qor.Heap(), footer, page_text::kParts[2], 8), page_text::kElementText, word);

    const CChart& chart = ImportChart();
    const CPageLayout& layout = chart.GetPageLayout();
    EXPECT_TRUE(layout.IsLandscape());
    EXPECT_EQ(layout.GetSetup().scale, 0.75);
    EXPECT_EQ(layout.GetSetup().margins, (Margins{720, 0, 0, 0}));
    EXPECT_EQ(layout.GetHeaderFooter().GetPlainText(PageBand::Footer, BandPart::Right), "Draft");
    EXPECT_TRUE(chart.GetDepartments().HasHeadersAtEndOnly());
    EXPECT_EQ(chart.GetSettings().nodeStyle, NodeStyle::LargeSquare);
    EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Shape).size, 1400);
}

TEST_F(QorImportSettings, WindowsBecomeFramesWithTheActiveOneLast) {
    using namespace window_record;
    qor.AddChart("Process");
    // The active window is added first on purpose: it must end up at index 2, and the one added
    // last at index 0.
    const QorRecord active = qor.AddWindow();
    active.Set(kActive, true);
    active.Set(kMaximized, true);
    active.Set(kZoomNumerator, 1);
    active.Set(kZoomDenominator, 2);
    // The split is a length and becomes pixels: one inch gives the pixels of one screen inch,
    // whatever the zoom. The scroll position goes the other way, from pixels to a place on the
    // chart. At a zoom of 1/2 one screen inch shows two inches of chart, hence 2 * kUnitsPerInch.
    active.Set(kColumnSplit, kUnitsPerInch);
    active.Set(kScrollRightColumn, CDrawInfo::ScreenLogPixelsX());
    qor.AddWindow().Set(kType, kActivityViewType);
    // The zoom that cannot be divided becomes 1.0, and the huge row stays at INT32_MAX instead of
    // overflowing when it is converted.
    qor.AddWindow().Set(kScrollBottomRow, INT32_MAX);  // and a zoom of 0 / 0

    const std::uint32_t id = ImportChart().GetSequenceNumber();
    const std::vector<WindowRecord>& windows = document->GetWindowLayout().windows;
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(std::get<DiagramFrame>(windows[0].frame), (DiagramFrame{id, 0, 0, {{{0, INT32_MAX}, 1.0}}}));
    // No component is there to show activities, yet the window keeps its place in the list as an
    // empty record.
    EXPECT_EQ(windows[1], WindowRecord{});
    EXPECT_EQ(windows[2].placement.showCommand, SW_SHOWMAXIMIZED);
    EXPECT_EQ(std::get<DiagramFrame>(windows[2].frame),
              (DiagramFrame{id, 0, CDrawInfo::ScreenLogPixelsX(), {{{0, 0}, 0.5}, {{2 * kUnitsPerInch, 0}, 0.5}}}));
}

/// An enhanced metafile is cached as an old one is, under another format number.
ComPtr<IStorage> MakeEnhancedPictureStorage() {
    constexpr std::string_view kCache = "\2OlePres000";
    constexpr std::size_t kFormatOffset = 4;
    const ComPtr<IStorage> storage = OpenMemoryStorage(MakeStaticPictureImage(RGB(0, 128, 0)));
    Bytes cache = ReadStream(*storage, kCache).value();
    // Changing one byte is enough: CF_ENHMETAFILE is 14, and the number is stored with its low
    // byte first.
    cache[kFormatOffset] = CF_ENHMETAFILE;
    WriteStream(*storage, kCache, cache);
    // The class has to agree with the new format, since it is what tells the kind of picture that
    // the storage holds.
    ThrowIfFailed(storage->SetClass(CLSID_Picture_EnhMetafile));
    return storage;
}

TEST_F(QorImportSettings, EmbeddedItemsBecomeOleObjectsUnlessTheyArePictures) {
    // Registered first, because creating the new item below needs the class.
    const ScopedComClass server = Swatch::Register();
    COleClientItem swatch{nullptr};
    swatch.CreateNewItem(Swatch::kClass);
    COleClientItem picture{nullptr};
    picture.LoadFromStorage(*MakeEnhancedPictureStorage());
    qor.AddChart("Process");
    const ItemKey step = qor.AddItem(kExtraLane, "Step", {5000, 0, 6000, 1000});
    std::vector<QorRecord> graphics;
    // The order gives the graphics their indices: 0 and 2 are swatches, 1 is the picture.
    for (COleClientItem* item : {&swatch, &picture, &swatch}) {
        CMemFile stored;
        CArchive ar{stored, ArchiveMode::Store};
        item->Write(ar, true);
        graphics.push_back(qor.AddGraphic({500, 500, 2500, 1500}));
        graphics.back().Set(graphic_record::kKind, 2);
        graphics.back().Set(graphic_record::kAttachment, qor.AddAttachment(stored.GetBytes(), true));
    }
    // The third is an icon, centred in its frame, that hangs on the step and has a text hanging on it.
    graphics[2].Set(graphic_record::kDisplay, 2);
    graphics[2].Set(graphic_record::kHostKind, 2);
    SetKey(graphics[2], graphic_record::kHostItem, step);
    const QorRecord tag = qor.AddGraphic({3000, 500, 4000, 1000}, "Tag");
    tag.Set(graphic_record::kHostKind, 4);
    // Host kind 4 counts graphics, so 2 is the icon. Host kind 2, used for the icon itself, names
    // an item by its key.
    tag.Set(graphic_record::kHostIndex, 2);

    CChart& chart = ImportChart();
    const std::vector<CDiagramObject*> objects = ObjectsOf(chart, ObjectType::OleObject);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->GetBounds(), (Rect{500, 500, 2500, 1500}));
    // The picture has no server to run, so it becomes a text block that shows a metafile.
    EXPECT_EQ(ObjectsOf(chart, ObjectType::TextBlock).at(0)->GetSymbol()->GetType(), SymbolType::Metafile);
    COleObject& icon = *objects[1]->AsOleObject();
    EXPECT_EQ(icon.GetItem()->GetDrawAspect(), DVASPECT_ICON);
    // Its server does not run to tell the icon's size, and its file caches no icon: it keeps its frame.
    EXPECT_EQ(icon.GetBounds(), (Rect{500, 500, 2500, 1500}));

    CDiagramObject& text = FindByText(chart, "Tag", ObjectType::TextBlock);
    // Only the step is moved. The icon hangs on it and the text on the icon, so both must follow
    // by 1000 and 200: the icon's left edge goes from 500 to 1500, the text's from 3000 to 4000.
    MoveObject(FindByText(chart, "Step"), 1000, 200);
    EXPECT_EQ(icon.GetBounds(), (Rect{1500, 700, 3500, 1700}));
    EXPECT_EQ(text.GetBounds(), (Rect{4000, 700, 5000, 1200}));
    EXPECT_TRUE(ObjectsOf(SaveAndReopen(*document)->GetChart(0), ObjectType::OleObject).at(1)->IsAttached());
    // The document is a member of the fixture and would outlive `server`, a local of this body.
    // Its OLE objects must go while the class is still registered.
    document.reset();
}

/// Also an IFieldComponent, as the field components are, whose text is the last field that it was given.
class RecordingSibling final : public ComObject<IQorActivity, IQorDataField, IQorStandardField, IFieldComponent> {
public:
    explicit RecordingSibling(std::vector<std::string>& calls) : m_calls{calls} {}

    STDMETHODIMP SetRecord(QorHandle record) override { return Note(record == QorHandle::Null ? "probe" : "record"); }
    // The arguments do not come in the order of their letters: b is first. The note keeps the
    // order of the call, so option A, 200, shows up second.
    STDMETHODIMP SetOptions(LONG b, LONG a, LONG kind, LONG c) override {
        return Note("options " + testing::PrintToString(std::tuple{b, a, kind, c}));
    }
    // A field without a second text must hand over a null pointer, not an empty string.
    STDMETHODIMP SetField(LPCOLESTR first, LPCOLESTR second, LONG, SHORT, SHORT) override {
        return Note(first == std::wstring_view{L"Cost"} && !second ? "cost field" : "wrong field");
    }
    STDMETHODIMP SetField(LONG id) override { return Note("field " + std::to_string(id)); }

    // In these short methods the assignment comes first, and the comma then makes S_OK the result.
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kStandardFieldClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream*) override { return S_OK; }
    STDMETHODIMP Save(IStream*, BOOL) override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    // Needs at least one noted call, since back() of an empty vector is undefined.
    STDMETHODIMP GetText(IDispatch*, BSTR* text) override { return *text = MakeBstr(m_calls.back()).release(), S_OK; }
    STDMETHODIMP IsSame(IFieldComponent* other, BOOL) override { return other == this ? S_OK : S_FALSE; }
    STDMETHODIMP GetName(LONG, BSTR* name) override { return *name = MakeBstr("Sibling").release(), S_OK; }
    STDMETHODIMP CanEdit() override { return S_FALSE; }
    STDMETHODIMP Edit(IFieldComponent**, LONG, HWND) override { return S_FALSE; }
    STDMETHODIMP HasSettingsPanel() override { return S_FALSE; }
    STDMETHODIMP CreateSettingsPanel(HWND, LONG, LONG, IDispatch*, HWND*) override { return E_NOTIMPL; }
    // The copy is the object itself with one more reference, which the caller has to release.
    STDMETHODIMP Clone(IFieldComponent** copy) override { return *copy = this, AddRef(), S_OK; }
    STDMETHODIMP GetDefaultLabelOption(LONG, LONG* value) override { return *value = 0, S_OK; }

private:
    HRESULT Note(std::string call) {
        m_calls.push_back(std::move(call));
        return S_OK;
    }

    // Shared by all siblings of a test, so the list also shows the order of calls between objects.
    // It must outlive them.
    std::vector<std::string>& m_calls;
};

TEST_F(QorImportSettings, InstalledComponentsGetTheActivitiesAndTheOtherCharts) {
    const QorRecord info = qor.document.GetInfo();
    qor.document.heap.Append(info, doc_info::kDataFields)
        .Set(data_field::kFirstText, qor.document.heap.StoreText("Cost"));
    info.Set(doc_info::kActiveSetup, 1);
    const QorRecord entry = qor.AddTemplate("Activity", 0);
    entry.Set(template_entry::kOptionA, 200);
    entry.Set(template_entry::kOptionC, -3);
    qor.AddChart("Process");
    const QorRecord item = qor.Item(qor.AddItem(qor.AddLane("Lane", 2000), "Step", {100, 100, 1100, 600}));
    // A label of kind 1 shows a data field, here the first one, "Cost". The next label keeps kind
    // 0 and shows the standard field whose number is its subject, 7.
    qor.Heap().Append(item, lane_item::kLabels).Set(label_item::kKind, 1);
    qor.Heap().Append(item, lane_item::kLabels).Set(label_item::kSubject, 7);
    qor.AddChart("Setup", ChartKind::Setup);
    qor.AddChart("Report", ChartKind::Report);
    qor.AddWindow();
    ImportChart();
    // With none of the classes registered, the same file still imports, but no components are
    // made.
    EXPECT_TRUE(document->GetComponents().GetAll().empty());

    std::vector<std::string> calls;
    const auto create = [&] { return ComPtr<IUnknown>{MakeRef<RecordingSibling>(calls)->GetUnknown()}; };
    const ScopedComClass classes[] = {
        {kActivityClass, create}, {kDataFieldClass, create}, {kStandardFieldClass, create}};
    // The first import still holds the file, which the next one writes again under the same name.
    document.reset();
    CDiagramObject& shape = FindByText(ImportChart(), "Step");
    EXPECT_THAT(calls, testing::ElementsAre("probe", "options (0, 200, 0, -3)", "cost field", "field 7", "record"));
    EXPECT_TRUE(GetSiblingProperties(shape.GetPropertyLists()).FindProperty(kActivityProperty));
    std::vector<std::string> labels;
    for (const CShapeLabel& label : shape.AsShape()->GetNumberTextItems().GetLabels())
        labels.push_back(label.GetField()->GetName(FieldNameVariant::Description, nullptr));
    EXPECT_THAT(labels, testing::ElementsAre("Sibling", "Sibling"));

    const auto& components = document->GetComponents().GetAll();
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0]->GetName(), "CQorDoc");
    const auto contents = [&](std::size_t index) { return ReadStream(*components[index]->GetStorage(), "Contents"); };
    // The first number, low byte first, matches the chart's place in the file: "Process" is 0,
    // "Setup" 1 and "Report" 2.
    EXPECT_EQ(contents(1), (Bytes{1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(contents(2), (Bytes{2, 0, 0, 0}));
    const auto& frame = std::get<ComponentFrame>(document->GetWindowLayout().windows.at(0).frame);
    EXPECT_EQ(frame.viewClass, kReportViewClass);
    EXPECT_EQ(frame.targetId, components[0]->GetNumber());
    // Releases the siblings while `calls`, which they refer to, and their classes still exist.
    document.reset();
}

}  // namespace
}  // namespace ledgrove::qor
