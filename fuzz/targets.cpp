// Documents of every format, metafiles and RTF.
#include "fuzz/targets.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/text/rtf/rtf.h"
#include "filters/print/page_renderer.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/paths.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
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

void ExerciseDocument(const std::string& path) {
    CGrovDoc document;
    if (!document.OnOpenDocument(path))
        return;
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
}

void Exercise(const std::string& path) {
    if (HasFileExtension(path, "emf")) {
        ExerciseMetafile(ReadWholeFile(path));
    } else if (HasFileExtension(path, "rtf")) {
        RTFReadDocument(AsText(ReadWholeFile(path)));
    } else {
        ExerciseDocument(path);
    }
}

}  // namespace ledgrove::fuzz
