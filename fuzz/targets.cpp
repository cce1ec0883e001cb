// What is done with each kind of input: documents are opened, clipboard data pasted in every way that it can be,
// metafiles played and rich text pasted. Whatever is read is then drawn and saved.
#include "fuzz/targets.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/app/file_types.h"
#include "core/data/links/launching.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "core/text/clipboard/text_formats.h"
#include "filters/older/metafile/metafile_player.h"
#include "filters/print/page_renderer.h"
#include "filters/web/web_exporter.h"
#include "fuzz/clipboard_bundle.h"
#include "fuzz/component_inputs.h"
#include "fuzz/editor_inputs.h"
#include "fuzz/script_inputs.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/app_ids.h"
#include "ui/documents/template_settings_dialog.h"

namespace ledgrove::fuzz {
namespace {

constexpr Size kPixels{320, 240};
constexpr int kPixelsPerInch = 28;
constexpr Point kDroppedShapeCentre{2880, 2880};

}  // namespace

void DrawAndSave(CGrovDoc& document, const std::string& path) {
    const BitmapCanvas canvas{kPixels};
    for (CChart& chart : document.GetCharts()) {
        const CPageLayout& layout = chart.GetPageLayout();
        CDrawInfo info{canvas};
        info.SetLogicalRect(layout.GetDrawingArea());
        info.SetOutputRect(Rect::FromSize({}, kPixels));
        chart.Draw(info);
        PageRenderer{canvas, PageDevice::OfBitmap(kPixels, kPixelsPerInch)}.RenderPage(chart, layout.GetPageRef(0));
    }
    document.SetFormatVersion(kCurrentFormatVersion);
    document.OnSaveDocument(SavedCopyPath(path), SaveName::Keep);
}

std::string SavedCopyPath(const std::string& path) {
    return path + ".saved.gro";
}

void DrawShapeOf(CChart& chart, IDataObject& data) {
    const Ref<CShapeLibEntry> entry = EntryFromDataObject(data);
    if (!entry)
        return;
    LibraryShapeSource source{entry};
    CObjectTransaction edit{chart, kNoUndoLabel};
    if (edit.Begin()) {
        chart.DrawShape(kDroppedShapeCentre, &source);
        edit.End();
    }
}

namespace {

/// Whether following the link must ask the person first: a program, a file that runs code, or a path on another
/// computer. Links to other files and addresses open their programs with no question, as a person expects.
bool AsksBeforeItOpens(const CLink& link) {
    if (link.GetType() != LinkType::File)
        return false;
    const std::string target = link.GetPath();
    return !GetAddressScheme(target) && (RunsCode(target) || FindRemoteComputer(target));
}

/// What a person does with what a document brings, each question answered no: activating its embedded objects and
/// following its links that ask. Nothing of theirs may load or start.
void UseObjectsAndLinks(CGrovDoc& document) {
    std::vector<CObjectRef> objects;
    for (CChart& chart : document.GetCharts()) {
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers})
            objects.emplace_back(&object);
    }
    for (const CObjectRef& object : objects) {
        if (COleObject* const embedded = object->AsOleObject(); embedded && embedded->GetItem())
            embedded->GetItem()->DoVerb(OLEIVERB_PRIMARY);
        if (const CLinkArray* const links = object->GetLinks()) {
            std::vector<CLink> asking;
            for (const CLink& link : links->GetAll()) {
                if (AsksBeforeItOpens(link))
                    asking.push_back(link);
            }
            for (CLink& link : asking)
                link.Follow(false);
        }
    }
}

/// Which messages the person was shown, each answered as nobody would.
class HeardMessages final : public UserPort {
public:
    Answer Show(const UserMessage& message) override {
        m_ids.push_back(message.id);
        return UserPort::Show(message);
    }
    bool Heard(ResourceId id) const { return std::ranges::find(m_ids, id) != m_ids.end(); }

private:
    std::vector<ResourceId> m_ids;
};

/// As Save As Web Page writes it, with the documents that its shapes link to; the first diagram only, and only while
/// its pages are few, so that the export stays within the time of an input: an image is written for every page.
void ExportFirstChart(CGrovDoc& document, const std::string& path) {
    constexpr int kMostPages = 16;
    if (document.GetChartCount() == 0 || document.GetChart(0).GetPageLayout().GetPageCount() > kMostPages)
        return;
    constexpr int kImageScale = 25;
    const std::vector<CComponentItem> items{CComponentItem{document.GetChart(0)}};
    ExportWebPages(document, items, path + ".web", {.scale = kImageScale, .saveLinkedDocuments = true});
}

std::string ExerciseDocument(const std::string& path, bool endsEarly) {
    HeardMessages heard;
    const ScopedPort<UserPort> listening{heard};
    CGrovDoc document;
    if (!document.OnOpenDocument(path))
        return {};
    // What was passed over is lost at the next save, so a person who works on the rest must know of it.
    if (document.HasReadDamage() && !heard.Heard(IDS_FILE_PARTLY_READ))
        return "The input was read only in part, and the person was not told";
    if (endsEarly && !heard.Heard(IDS_FILE_PARTLY_READ) && !heard.Heard(IDS_FILE_DAMAGED))
        return "The input ends early, and opened with no word that it is damaged";
    UseObjectsAndLinks(document);
    DrawAndSave(document, path);
    ExportFirstChart(document, path);
    return {};
}

/// Template Settings looks into it before it is opened as a document.
std::string ExerciseTemplate(const std::string& path, bool endsEarly) {
    IsTemplateFile(path);
    return ExerciseDocument(path, endsEarly);
}

/// Each choice of the Paste Special dialog that the data offers: the program's own objects, each picture, plain text,
/// an object that OLE can make, shown as an icon, and a link to where the data came from.
void PasteSpecially(CChart& chart, DataSource& data) {
    for (const auto& [format, medium] : {std::pair<CLIPFORMAT, TYMED>{GetNativeClipboardFormat(), TYMED_HGLOBAL},
                                         {CF_ENHMETAFILE, TYMED_ENHMF},
                                         {CF_DIB, TYMED_HGLOBAL},
                                         {CF_TEXT, TYMED_HGLOBAL}}) {
        if (HasData(data, format, medium))
            PasteData(chart, &data, {.format = format});
    }
    if (::OleQueryCreateFromData(&data) == S_OK)
        PasteData(chart, &data, {.asIcon = true});
    if (::OleQueryLinkFromData(&data) == S_OK)
        PasteData(chart, &data, {.link = true});
}

void ExerciseData(DataSource& data, const std::string& path) {
    CGrovDoc document;
    document.OnNewDocument();
    CChart& chart = document.AddChart("Pasted");
    PasteData(chart, &data);
    PasteSpecially(chart, data);
    DrawShapeOf(chart, data);
    PasteComponents(data, document);
    DrawAndSave(document, path);
}

void ExerciseClipboardData(const std::string& path) {
    ComPtr<DataSource> data;
    try {
        data = OfferBundle(ReadWholeFile(path));
    } catch (const CException&) {
        return;  // The damage is in the bundle, not in the data.
    }
    ExerciseData(*data, path);
    PasteIntoText(*data);
}

/// Pasted, so that the text that it makes is drawn and saved too.
void ExerciseRichText(const std::string& path) {
    const ComPtr<DataSource> data = MakeRef<DataSource>();
    data->CacheData(GetRTFClipboardFormat(), ReadWholeFile(path));
    ExerciseData(*data, path);
    PasteIntoText(*data);
}

void ExerciseMetafile(ByteSpan bytes) {
    const BitmapCanvas canvas{kPixels};
    CDrawInfo info{canvas};
    for (const MetafileConversion conversion : {MetafileConversion::Picture, MetafileConversion::Figures}) {
        if (const Ref<CSymbol> symbol = CreateFromMetafile(bytes, {}, conversion))
            symbol->Draw(info, {CPosition2D{Rect::FromSize({}, kPixels)}});
    }
}

/// The way in which the older documents play theirs, record by record.
void PlayOldMetafile(ByteSpan bits) {
    const BitmapCanvas canvas{kPixels};
    for (const auto& [options, turn] :
         {std::pair{Flags<PlayOption>{}, TurnCode::None},
          {Flags<PlayOption>{PlayOption::KeepAspect, PlayOption::ThinPens}, TurnCode::Quarter},
          {Flags<PlayOption>{PlayOption::NoColors, PlayOption::NoText}, TurnCode::MirrorLeftToRight}}) {
        Rect destination = Rect::FromSize({}, kPixels);
        PlayMetaFileScaled(canvas, bits, options, destination, {}, turn);
    }
}

void ExerciseEnhancedMetafile(const std::string& path) {
    ExerciseMetafile(ReadWholeFile(path));
}

void ExerciseOldMetafile(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    ExerciseMetafile(bytes);
    PlayOldMetafile(bytes);
}

}  // namespace

std::string Exercise(const std::string& path, bool endsEarly) {
    if (HasFileExtension(path, GetFileTypeExtension(FileType::Template)))
        return ExerciseTemplate(path, endsEarly);
    using Target = void (*)(const std::string&);
    static const std::pair<std::string, Target> kTargets[]{
        {GetFileTypeExtension(FileType::Workspace), ExerciseWorkspace},
        {kSettingsExtension, ExerciseSettings},
        {kDropExtension, ExerciseDrop},
        {kFileListExtension, ExerciseFileList},
        {kShapesExtension, ExerciseShapeFile},
        {kGridExtension, ExerciseGridTable},
        {kClipboardExtension, ExerciseClipboardData},
        {"emf", ExerciseEnhancedMetafile},
        {"wmf", ExerciseOldMetafile},
        {"rtf", ExerciseRichText},
    };
    if (IsScriptInput(path))
        return ExerciseScriptInChild(path);
    for (const auto& [extension, target] : kTargets) {
        if (HasFileExtension(path, extension)) {
            target(path);
            return {};
        }
    }
    return ExerciseDocument(path, endsEarly);
}

}  // namespace ledgrove::fuzz
