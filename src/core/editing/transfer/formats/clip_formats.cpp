// Registers the clipboard formats, each at its first use.
#include "core/editing/transfer/formats/clip_formats.h"

namespace ledgrove {

namespace {

CLIPFORMAT RegisterFormat(const char* name) {
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name));
}

}  // namespace

CLIPFORMAT GetNativeClipboardFormat() {
    static const CLIPFORMAT format = RegisterFormat("Orvane Capstan Data");
    return format;
}

CLIPFORMAT GetComponentsClipboardFormat() {
    static const CLIPFORMAT format = RegisterFormat("Ledgrove 8 Components");
    return format;
}

CLIPFORMAT GetOlderDrawingClipboardFormat() {
    static const CLIPFORMAT format = RegisterFormat("Quorvenlatch Drawing");
    return format;
}

const CShapeClipFormats& CShapeClipFormats::Get() {
    static const CShapeClipFormats formats{
        .oldShape32 = RegisterFormat("TAM Ledgrove 32-bit Shape"),
        .oldShape16 = RegisterFormat("TAM Ledgrove 16-bit Shape"),
        .clipInfo = RegisterFormat("VRN Clip Info"),
        .clipFileData = RegisterFormat("VRN Clip File Data"),
        .shape8 = RegisterFormat("Ledgrove 8 Shape"),
        .shape7 = RegisterFormat("Ledgrove 7 Shape"),
        .shapeId = RegisterFormat("Ledgrove 7 32-bit Shape ID"),
        .guidInfo = RegisterFormat("VRN CV GUID Info"),
    };
    return formats;
}

const SystemClipFormats& SystemClipFormats::Get() {
    static const SystemClipFormats formats{
        .embeddedObject = RegisterFormat("Embedded Object"),
        .embedSource = RegisterFormat("Embed Source"),
        .objectDescriptor = RegisterFormat("Object Descriptor"),
        .linkSource = RegisterFormat("Link Source"),
        .linkSourceDescriptor = RegisterFormat("Link Source Descriptor"),
        .fileName = RegisterFormat("FileName"),
        .wideFileName = RegisterFormat("FileNameW"),
        .shellItems = RegisterFormat("Shell IDList Array"),
    };
    return formats;
}

}  // namespace ledgrove
