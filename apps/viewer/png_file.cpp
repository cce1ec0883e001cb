// Writes a canvas as a PNG file, through the Windows Imaging Component.
#include "png_file.h"

#include "canvas.h"

#include <wincodec.h>
#include <wrl/client.h>

namespace viewer {
namespace {

using Microsoft::WRL::ComPtr;

std::wstring Widen(const std::string& text) {
    const int length = static_cast<int>(text.size());
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), length));
    return wide;
}

}  // namespace

void WritePng(const Canvas& canvas, const std::string& path) {
    const auto check = [&](HRESULT result) {
        if (FAILED(result))
            throw std::runtime_error{"cannot write " + path};
    };
    const auto [width, height] = canvas.Size();
    const std::span<BYTE> pixels = canvas.Pixels();

    ComPtr<IWICImagingFactory> factory;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    ComPtr<IWICBitmap> bitmap;
    check(factory->CreateBitmapFromMemory(width, height, GUID_WICPixelFormat32bppBGR, width * Canvas::kBytesPerPixel,
                                          static_cast<UINT>(pixels.size()), pixels.data(), &bitmap));

    ComPtr<IWICStream> file;
    check(factory->CreateStream(&file));
    check(file->InitializeFromFilename(Widen(path).c_str(), GENERIC_WRITE));
    ComPtr<IWICBitmapEncoder> encoder;
    check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    check(encoder->Initialize(file.Get(), WICBitmapEncoderNoCache));

    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    check(encoder->CreateNewFrame(&frame, nullptr));
    check(frame->Initialize(nullptr));
    check(frame->SetSize(width, height));
    check(frame->SetPixelFormat(&format));
    check(frame->WriteSource(bitmap.Get(), nullptr));
    check(frame->Commit());
    check(encoder->Commit());
}

}  // namespace viewer
