// The registered clipboard formats that the engine offers or understands, other than those of text.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// A set of objects, as `WriteTransferContent` writes it.
CLIPFORMAT GetNativeClipboardFormat();
/// Whole charts and components, in a compound file.
CLIPFORMAT GetComponentsClipboardFormat();
CLIPFORMAT GetOlderDrawingClipboardFormat();

/// The formats in which one shape travels.
struct CShapeClipFormats {
    static const CShapeClipFormats& Get();

    CLIPFORMAT oldShape32;
    CLIPFORMAT oldShape16;
    CLIPFORMAT clipInfo;
    CLIPFORMAT clipFileData;
    CLIPFORMAT shape8;
    CLIPFORMAT shape7;
    CLIPFORMAT shapeId;
    CLIPFORMAT guidInfo;
};

/// Those that OLE and the shell define.
struct SystemClipFormats {
    static const SystemClipFormats& Get();

    bool EmbedsOrLinks(CLIPFORMAT format) const {
        return format == embeddedObject || format == embedSource || format == linkSource ||
               format == linkSourceDescriptor;
    }

    CLIPFORMAT embeddedObject;
    CLIPFORMAT embedSource;
    CLIPFORMAT objectDescriptor;
    CLIPFORMAT linkSource;
    CLIPFORMAT linkSourceDescriptor;
    CLIPFORMAT fileName;
    CLIPFORMAT wideFileName;
    CLIPFORMAT shellItems;
};

}  // namespace ledgrove
