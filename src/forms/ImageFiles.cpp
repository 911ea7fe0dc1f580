#include "forms/ImageFiles.h"

#include "platform/Com.h"
#include "platform/Files.h"

#include <shlwapi.h>
#include <wincodec.h>

namespace {

ComPtr<IWICImagingFactory> CreateFactory()
{
    ComPtr<IWICImagingFactory> factory;
    CheckHResult(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
                 "加载图像组件");
    return factory;
}

ComPtr<IStream> CreateMemoryStream(std::string_view bytes)
{
    auto stream =
        AdoptCom(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream)
        throw std::bad_alloc();
    return stream;
}

void CheckReading(HRESULT result)
{
    CheckHResult(result, "读取图像");
}

void CheckWriting(HRESULT result)
{
    CheckHResult(result, "生成 PNG 图像");
}

std::string StreamBytes(IStream& stream)
{
    ULARGE_INTEGER size;
    CheckWriting(stream.Seek({}, STREAM_SEEK_END, &size));
    CheckWriting(stream.Seek({}, STREAM_SEEK_SET, nullptr));
    std::string bytes(size.QuadPart, '\0');
    ULONG count = 0;
    CheckWriting(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &count));
    return bytes;
}

} // namespace

TBitmap DecodeImage(std::string_view bytes, int longestSide)
{
    const auto factory = CreateFactory();
    ComPtr<IWICBitmapDecoder> decoder;
    CheckReading(factory->CreateDecoderFromStream(CreateMemoryStream(bytes).Get(), nullptr,
                                                  WICDecodeMetadataCacheOnDemand, &decoder));
    ComPtr<IWICBitmapFrameDecode> frame;
    CheckReading(decoder->GetFrame(0, &frame));
    UINT width = 0, height = 0;
    CheckReading(frame->GetSize(&width, &height));
    const bool tooManyBytes = uint64_t{width} * height * sizeof(TPixel) > INT_MAX;
    if (width == 0 || height == 0 || std::max(width, height) > static_cast<UINT>(longestSide) || tooManyBytes)
        throw EUserError("Invalid image size");

    ComPtr<IWICBitmapSource> converted;
    CheckReading(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &converted));
    TBitmap bitmap(width, height);
    const auto pixels = bitmap.Pixels();
    CheckReading(converted->CopyPixels(nullptr, width * sizeof(TPixel), static_cast<UINT>(pixels.size_bytes()),
                                       reinterpret_cast<BYTE*>(pixels.data())));
    return bitmap;
}

TBitmap LoadImageFile(std::string_view path, int longestSide)
{
    return DecodeImage(ReadFileBytes(path), longestSide);
}

std::string EncodePng(const TBitmap& bitmap, TPngAlpha alpha)
{
    const bool opaque = alpha == TPngAlpha::Ignored;
    const auto factory = CreateFactory();
    const auto pixels = bitmap.Pixels();
    ComPtr<IWICBitmap> source;
    CheckWriting(factory->CreateBitmapFromMemory(
        bitmap.Width(), bitmap.Height(), opaque ? GUID_WICPixelFormat32bppBGR : GUID_WICPixelFormat32bppBGRA,
        bitmap.Width() * sizeof(TPixel), static_cast<UINT>(pixels.size_bytes()),
        reinterpret_cast<BYTE*>(const_cast<TPixel*>(pixels.data())), &source));

    const auto stream = CreateMemoryStream({});
    ComPtr<IWICBitmapEncoder> encoder;
    CheckWriting(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    CheckWriting(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache));
    ComPtr<IWICBitmapFrameEncode> frame;
    CheckWriting(encoder->CreateNewFrame(&frame, nullptr));
    CheckWriting(frame->Initialize(nullptr));
    CheckWriting(frame->SetSize(bitmap.Width(), bitmap.Height()));
    WICPixelFormatGUID format = opaque ? GUID_WICPixelFormat24bppBGR : GUID_WICPixelFormat32bppBGRA;
    CheckWriting(frame->SetPixelFormat(&format));
    CheckWriting(frame->WriteSource(source.Get(), nullptr));
    CheckWriting(frame->Commit());
    CheckWriting(encoder->Commit());
    return StreamBytes(*stream.Get());
}

void SaveBitmapAsPng(const TBitmap& bitmap, std::string_view path)
{
    WriteFileBytes(path, EncodePng(bitmap));
}

void Premultiply(TBitmap& bitmap)
{
    for (TPixel& pixel : bitmap.Pixels())
        pixel = Premultiplied(pixel);
}
