// Registers the clipboard formats, each at its first use.
#include "core/editing/transfer/formats/clip_formats.h"

#include "platform/base/com/data_source.h"

namespace ledgrove {

// Every program that registers the same name gets the same number, so the spelling is what makes
// data exchangeable. The static registers it once and keeps the number for later calls.
CLIPFORMAT GetNativeClipboardFormat() {
    static const CLIPFORMAT format = RegisterClipFormat("Orvane Capstan Data");
    return format;
}

// The number is assigned by the system at run time, so it cannot be a constant and must not be
// kept beyond the session.
CLIPFORMAT GetComponentsClipboardFormat() {
    static const CLIPFORMAT format = RegisterClipFormat("Ledgrove 8 Components");
    return format;
}

CLIPFORMAT GetOlderDrawingClipboardFormat() {
    static const CLIPFORMAT format = RegisterClipFormat("Quorvenlatch Drawing");
    return format;
}

const CShapeClipFormats& CShapeClipFormats::Get() {
    // The first call registers all eight together. Designated initializers must stay in the order
    // in which the header declares the members.
    static const CShapeClipFormats formats{
        .oldShape32 = RegisterClipFormat("TAM Ledgrove 32-bit Shape"),
        .oldShape16 = RegisterClipFormat("TAM Ledgrove 16-bit Shape"),
        .clipInfo = RegisterClipFormat("VRN Clip Info"),
        .clipFileData = RegisterClipFormat("VRN Clip File Data"),
        .shape8 = RegisterClipFormat("Ledgrove 8 Shape"),
        .shape7 = RegisterClipFormat("Ledgrove 7 Shape"),
        .shapeId = RegisterClipFormat("Ledgrove 7 32-bit Shape ID"),
        .guidInfo = RegisterClipFormat("VRN CV GUID Info"),
    };
    return formats;
}

const SystemClipFormats& SystemClipFormats::Get() {
    // OLE and the shell look for exactly these names. A changed letter would register a different
    // format without any error.
    static const SystemClipFormats formats{
        .embeddedObject = RegisterClipFormat("Embedded Object"),
        .embedSource = RegisterClipFormat("Embed Source"),
        .objectDescriptor = RegisterClipFormat("Object Descriptor"),
        .linkSource = RegisterClipFormat("Link Source"),
        .linkSourceDescriptor = RegisterClipFormat("Link Source Descriptor"),
        .fileName = RegisterClipFormat("FileName"),
        .wideFileName = RegisterClipFormat("FileNameW"),
        .shellItems = RegisterClipFormat("Shell IDList Array"),
    };
    return formats;
}

}  // namespace ledgrove
