// Documents of every format, clipboard data, metafiles and RTF.
#include "fuzz/targets.h"

#include "core/document/grov_doc.h"
#include "core/editing/transfer/formats/clip_formats.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/text/rtf/rtf.h"
#include "filters/print/page_renderer.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "samples/charts/sample_charts.h"
#include "samples/charts/sample_files.h"
#include "samples/charts/specimens.h"

namespace ledgrove::fuzz {
namespace {

constexpr Size kPixels{320, 240};
constexpr int kPixelsPerInch = 28;
constexpr std::string_view kRichText =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}}{\colortbl;\red200\green0\blue0;})"
    R"({\*\generator x;}\pard\qc\f1\fs28\b Bold\b0  caf\'e9\tab{\i\cf1 red}\par\ul two\ulnone{\pict\bin4 abcd}\line end})";

Bytes RecordMetafile() {
    EnhMetafileDC dc;
    DrawSpecimens(dc, Rect::FromSize({}, kPixels));
    const GdiEnhMetafile metafile = dc.Close();
    Bytes bits(::GetEnhMetaFileBits(metafile, 0, nullptr));
    ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

struct ClipboardInput {
    const char* extension;
    CLIPFORMAT format;
    bool holdsOneShape;
};

std::vector<ClipboardInput> ListClipboardInputs() {
    const CShapeClipFormats& shape = CShapeClipFormats::Get();
    return {{"objects", GetNativeClipboardFormat(), false}, {"shape8", shape.shape8, true}};
}

Bytes CopyFromProcessMap(const ClipboardInput& input) {
    CGrovDoc document;
    document.OnNewDocument();
    samples::BuildOrderProcess(document);
    CChart& chart = document.GetChart(0);
    CObjectSet objects;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (!input.holdsOneShape || (objects.IsEmpty() && object.IsKindOf(ObjectType::Shape)))
            objects.Append(object);
    }
    CGrovSrvrItem item{chart};
    item.SetObjects(objects);
    return GetGlobalData(*item.OnGetClipboardData(), input.format).value();
}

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
    document.OnSaveDocument(path + ".saved.gro", SaveName::Keep);
}

void ExerciseDocument(const std::string& path) {
    if (CGrovDoc document; document.OnOpenDocument(path))
        DrawAndSave(document, path);
}

void ExerciseClipboardData(const std::string& path, CLIPFORMAT format) {
    const ComPtr<DataSource> data = MakeRef<DataSource>();
    data->CacheData(format, ReadWholeFile(path));
    CGrovDoc document;
    document.OnNewDocument();
    if (PasteData(document.AddChart("Pasted"), data.Get()))
        DrawAndSave(document, path);
}

void ExerciseMetafile(ByteSpan bytes) {
    const BitmapCanvas canvas{kPixels};
    CDrawInfo info{canvas};
    for (const MetafileConversion conversion : {MetafileConversion::Picture, MetafileConversion::Figures}) {
        if (const Ref<CSymbol> symbol = CreateFromMetafile(bytes, {}, conversion))
            symbol->Draw(info, {CPosition2D{Rect::FromSize({}, kPixels)}});
    }
}

}  // namespace

void WriteCorpus(const std::string& folder) {
    samples::WriteSampleDocuments(folder);
    WriteFileAtomically(JoinPath(folder, "specimens.emf"), RecordMetafile());
    WriteFileAtomically(JoinPath(folder, "formats.rtf"), AsBytes(kRichText));
    for (const ClipboardInput& input : ListClipboardInputs())
        WriteFileAtomically(JoinPath(folder, "copied.") + input.extension, CopyFromProcessMap(input));
}

void Exercise(const std::string& path) {
    for (const ClipboardInput& input : ListClipboardInputs()) {
        if (HasFileExtension(path, input.extension))
            return ExerciseClipboardData(path, input.format);
    }
    if (HasFileExtension(path, "emf")) {
        ExerciseMetafile(ReadWholeFile(path));
    } else if (HasFileExtension(path, "rtf")) {
        RTFReadDocument(AsText(ReadWholeFile(path)));
    } else {
        ExerciseDocument(path);
    }
}

}  // namespace ledgrove::fuzz
