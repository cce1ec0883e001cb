// Records a picture as both kinds of metafile, and hands out copies of them.
#include "core/editing/transfer/formats/metafile_picture.h"

#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"
#include "platform/graphics/drawing/gdi.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ledgrove {

namespace {

/// The recordings are handed out as copies: each receiver frees its own.
std::shared_ptr<const GdiMetafile> RecordOldMetafile(const std::function<void(HDC)>& draw) {
    // Closing the recorder ends the recording and yields the handle, so all drawing must be done
    // before it.
    MetafileDC recorder;
    draw(recorder);
    return std::make_shared<const GdiMetafile>(recorder.Close());
}

std::shared_ptr<const GdiEnhMetafile> RecordEnhancedMetafile(Size extent, const std::function<void(HDC)>& draw) {
    constexpr int kHimetricPerMillimetre = 100;
    // The frame of an enhanced metafile is given in hundredths of a millimetre, which is HIMETRIC,
    // so the extent needs no conversion.
    const RECT frame{0, 0, extent.cx, extent.cy};
    EnhMetafileDC recorder{nullptr, &frame};
    const HDC dc = recorder;
    const auto toPixels = [dc](int length, int pixels, int millimetres) {
        // The device gives its size in pixels and in whole millimetres. On one 1920 pixels and 508
        // mm wide, an extent of 2540 becomes 2540 * 1920 / 50800 = 96 pixels.
        const int scale = ::GetDeviceCaps(dc, millimetres) * kHimetricPerMillimetre;
        // The lower bound of 1 keeps a tiny or empty picture from a viewport extent of zero. It
        // also catches the -1 that MulDiv answers on failure.
        return std::max(::MulDiv(length, ::GetDeviceCaps(dc, pixels), scale), 1);
    };
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetViewportExtEx(dc, toPixels(extent.cx, HORZRES, HORZSIZE), toPixels(extent.cy, VERTRES, VERTSIZE), nullptr);
    // The mapping mode and viewport have to be set by now, since the callback sets only the window
    // that is mapped onto them.
    draw(dc);
    return std::make_shared<const GdiEnhMetafile>(recorder.Close());
}

}  // namespace

void OfferPicture(DataSource& source, Size extent, const std::function<void(HDC)>& draw) {
    // The recording is made while the capture is initialized, so later changes to the objects do
    // not show in it. The callback runs once for each of the two formats.
    source.Offer(CF_ENHMETAFILE, TYMED_ENHMF, [recording = RecordEnhancedMetafile(extent, draw)](STGMEDIUM& medium) {
        medium.hEnhMetaFile = ::CopyEnhMetaFileA(recording->Get(), nullptr);
        if (!medium.hEnhMetaFile)
            throw CMemoryException{};
    });
    source.Offer(CF_METAFILEPICT, TYMED_MFPICT, [extent, recording = RecordOldMetafile(draw)](STGMEDIUM& medium) {
        GlobalBlock block = GlobalBlock::Allocate(sizeof(METAFILEPICT));
        // With MM_ANISOTROPIC the two extents are the suggested size in HIMETRIC, which is the
        // unit they already have.
        const METAFILEPICT picture{MM_ANISOTROPIC, extent.cx, extent.cy, ::CopyMetaFileA(recording->Get(), nullptr)};
        if (!picture.hMF)
            throw CMemoryException{};
        std::memcpy(LockedGlobal{block.Get()}.GetBytes().data(), &picture, sizeof picture);
        // The block gives up its memory only here, after the last step that can throw.
        medium.hMetaFilePict = block.Detach();
    });
}

}  // namespace ledgrove
