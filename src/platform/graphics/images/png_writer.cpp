// Encodes pictures as PNG with the system's codec.
#include "platform/graphics/images/png_writer.h"

#include "platform/base/com/com_ptr.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/graphics/drawing/gdi.h"

#include <wincodec.h>

namespace ledgrove {

// Wraps the canvas's pixels in a WIC bitmap, has the PNG encoder write them to a stream in memory
// and reads that stream back as bytes. COM must already be initialized on the calling thread.
std::vector<std::uint8_t> EncodePng(const BitmapCanvas& canvas) {
    ComPtr<IWICImagingFactory> factory;
    ThrowIfFailed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   factory.PutVoid()));

    const auto width = static_cast<UINT>(canvas.GetSize().cx);
    const auto height = static_cast<UINT>(canvas.GetSize().cy);
    const std::span<std::uint32_t> pixels = canvas.GetPixels();
    ComPtr<IWICBitmap> bitmap;
    // The stride counts four bytes to a pixel, so a row of 100 takes 400. The fourth byte carries
    // no alpha in this format.
    ThrowIfFailed(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGR,
                                                  width * sizeof(std::uint32_t), static_cast<UINT>(pixels.size_bytes()),
                                                  reinterpret_cast<BYTE*>(pixels.data()), bitmap.Put()));

    ComPtr<IStream> stream;
    // TRUE ties the memory to the stream, which frees it on its last release.
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
    ComPtr<IWICBitmapEncoder> encoder;
    ThrowIfFailed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Put()));
    ThrowIfFailed(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));

    ComPtr<IWICBitmapFrameEncode> frame;
    ThrowIfFailed(encoder->CreateNewFrame(frame.Put(), nullptr));
    ThrowIfFailed(frame->Initialize(nullptr));
    ThrowIfFailed(frame->SetSize(width, height));
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    ThrowIfFailed(frame->SetPixelFormat(&format));
    ThrowIfFailed(frame->WriteSource(bitmap.Get(), nullptr));
    // The frame has to be committed before the encoder, which finishes the file.
    ThrowIfFailed(frame->Commit());
    ThrowIfFailed(encoder->Commit());

    CStreamFile file{std::move(stream)};
    // Encoding moved the stream's position, so reading has to start over.
    file.SeekToBegin();
    return file.ReadToEnd();
}

}  // namespace ledgrove
