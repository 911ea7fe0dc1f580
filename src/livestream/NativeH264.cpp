#include "livestream/NativeH264.h"

#include "platform/Scope.h"

#include <codecapi.h>
#include <mferror.h>
#include <strmif.h>
#include <wmcodecdsp.h>

namespace {

constexpr int KeyFrameSeconds = 2;
constexpr UINT32 BaselineProfile = 66;
constexpr int64_t TicksPerSecond = 10'000'000;

UINT64 Pair(UINT32 high, UINT32 low)
{
    return UINT64{high} << 32 | low;
}

void SetCodecValue(ICodecAPI& codec, const GUID& property, ULONG number)
{
    VARIANT value{};
    value.vt = VT_UI4;
    value.ulVal = number;
    CheckHResult(codec.SetValue(&property, &value), "配置 Windows H.264 编码器");
}

} // namespace

TNativeH264Encoder::TNativeH264Encoder(const TMediaFoundation& media, TSize size, int fps, int bitrate,
                                       TSampleEvent onSample)
    : m_media(media), m_size(size), m_fps(fps), m_onSample(std::move(onSample))
{
    CheckHResult(
        CoCreateInstance(CLSID_CMSH264EncoderMFT, nullptr, CLSCTX_INPROC_SERVER, IID_IMFTransform, &m_transform),
        "创建 Windows H.264 编码器");
    ConfigureCodec();

    // This encoder wants its output type first.
    const auto output = CreateVideoType(MFVideoFormat_H264, "创建 H.264 输出类型");
    CheckHResult(output->SetUINT32(MF_MT_AVG_BITRATE, bitrate), "设置直播码率");
    CheckHResult(output->SetUINT32(MF_MT_MPEG2_PROFILE, BaselineProfile), "设置浏览器兼容编码");
    CheckHResult(m_transform->SetOutputType(0, output.Get(), 0), "设置 H.264 输出");
    const auto input = CreateVideoType(MFVideoFormat_NV12, "创建 NV12 输入类型");
    CheckHResult(m_transform->SetInputType(0, input.Get(), 0), "设置 NV12 输入");

    CheckHResult(m_transform->GetOutputStreamInfo(0, &m_outputInfo), "获取编码缓冲区");
    CheckHResult(m_transform->ProcessMessage(MFT_MESSAGE_NOTIFY_BEGIN_STREAMING, 0), "准备 H.264 编码");
    CheckHResult(m_transform->ProcessMessage(MFT_MESSAGE_NOTIFY_START_OF_STREAM, 0), "开始 H.264 编码");
    ReadHeader();
}

TNativeH264Encoder::~TNativeH264Encoder()
{
    m_transform->ProcessMessage(MFT_MESSAGE_NOTIFY_END_STREAMING, 0);
}

void TNativeH264Encoder::Encode(std::span<const uint8_t> nv12, int64_t time)
{
    CheckHResult(m_transform->ProcessInput(0, CreateInputSample(nv12, time).Get(), 0), "编码直播视频");
    DrainOutput();
}

void TNativeH264Encoder::ConfigureCodec()
{
    if (ComPtr<IMFAttributes> attributes; SUCCEEDED(m_transform->GetAttributes(&attributes)))
        attributes->SetUINT32(MF_LOW_LATENCY, TRUE);
    ComPtr<ICodecAPI> codec;
    CheckHResult(m_transform->QueryInterface(IID_ICodecAPI, &codec), "获取编码配置");
    SetCodecValue(*codec.Get(), {STATIC_CODECAPI_AVEncMPVGOPSize}, m_fps * KeyFrameSeconds);
    SetCodecValue(*codec.Get(), {STATIC_CODECAPI_AVEncMPVDefaultBPictureCount}, 0);
}

ComPtr<IMFMediaType> TNativeH264Encoder::CreateVideoType(const GUID& subtype, std::string_view step) const
{
    ComPtr<IMFMediaType> type;
    CheckHResult(m_media->CreateMediaType(&type), step);
    CheckHResult(type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video), "设置直播媒体类型");
    CheckHResult(type->SetGUID(MF_MT_SUBTYPE, subtype), "设置直播编码格式");
    CheckHResult(type->SetUINT64(MF_MT_FRAME_SIZE, Pair(m_size.Width, m_size.Height)), "设置直播尺寸");
    CheckHResult(type->SetUINT64(MF_MT_FRAME_RATE, Pair(m_fps, 1)), "设置直播帧率");
    CheckHResult(type->SetUINT64(MF_MT_PIXEL_ASPECT_RATIO, Pair(1, 1)), "设置直播像素比例");
    CheckHResult(type->SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive), "设置直播逐行扫描");
    return type;
}

// A new one for each frame, because the encoder may keep it.
ComPtr<IMFSample> TNativeH264Encoder::CreateInputSample(std::span<const uint8_t> nv12, int64_t time) const
{
    const auto size = static_cast<DWORD>(nv12.size());
    ComPtr<IMFSample> sample;
    ComPtr<IMFMediaBuffer> buffer;
    BYTE* bytes = nullptr;
    CheckHResult(m_media->CreateSample(&sample), "创建原始视频帧");
    CheckHResult(m_media->CreateMemoryBuffer(size, &buffer), "创建原始视频缓冲");
    CheckHResult(buffer->Lock(&bytes, nullptr, nullptr), "访问原始视频缓冲");
    std::ranges::copy(nv12, bytes);
    buffer->Unlock();
    CheckHResult(buffer->SetCurrentLength(size), "设置原始视频长度");
    CheckHResult(sample->AddBuffer(buffer.Get()), "绑定原始视频缓冲");
    CheckHResult(sample->SetSampleTime(time), "设置直播时间戳");
    CheckHResult(sample->SetSampleDuration(TicksPerSecond / m_fps), "设置直播帧时长");
    return sample;
}

ComPtr<IMFSample> TNativeH264Encoder::CreateOutputSample() const
{
    const DWORD size = std::max<DWORD>(m_size.Width * m_size.Height * 2, m_outputInfo.cbSize);
    ComPtr<IMFSample> sample;
    ComPtr<IMFMediaBuffer> buffer;
    CheckHResult(m_media->CreateSample(&sample), "创建编码输出样本");
    CheckHResult(m_media->CreateMemoryBuffer(size, &buffer), "创建编码输出缓冲");
    CheckHResult(sample->AddBuffer(buffer.Get()), "绑定编码输出缓冲");
    return sample;
}

void TNativeH264Encoder::DrainOutput()
{
    for (;;) {
        if (!m_unusedOutput && !(m_outputInfo.dwFlags & MFT_OUTPUT_STREAM_PROVIDES_SAMPLES))
            m_unusedOutput = CreateOutputSample();
        auto sample = std::exchange(m_unusedOutput, nullptr);
        MFT_OUTPUT_DATA_BUFFER output{.pSample = sample.Get()};
        DWORD status = 0;
        const HRESULT result = m_transform->ProcessOutput(0, 1, &output, &status);
        if (output.pEvents)
            output.pEvents->Release();

        if (result == MF_E_TRANSFORM_NEED_MORE_INPUT) {
            m_unusedOutput = sample;
            return;
        }
        if (!sample)
            sample = AdoptCom(output.pSample);
        if (result == MF_E_TRANSFORM_STREAM_CHANGE) {
            FollowStreamChange();
            continue;
        }
        CheckHResult(result, "获取 H.264 视频帧");
        if (sample)
            Deliver(*sample.Get());
    }
}

void TNativeH264Encoder::Deliver(IMFSample& sample)
{
    ComPtr<IMFMediaBuffer> buffer;
    BYTE* bytes = nullptr;
    DWORD size = 0;
    CheckHResult(sample.ConvertToContiguousBuffer(&buffer), "读取 H.264 视频帧");
    CheckHResult(buffer->Lock(&bytes, nullptr, &size), "访问 H.264 视频帧");
    const TScopeExit unlock{[&] { buffer->Unlock(); }};
    LONGLONG time = 0;
    if (FAILED(sample.GetSampleTime(&time)))
        time = 0;
    if (size > 0)
        m_onSample({reinterpret_cast<const char*>(bytes), size}, time);
}

void TNativeH264Encoder::FollowStreamChange()
{
    ComPtr<IMFMediaType> type;
    CheckHResult(m_transform->GetOutputAvailableType(0, 0, &type), "更新直播编码类型");
    GUID subtype{};
    if (FAILED(type->GetGUID(MF_MT_SUBTYPE, &subtype)) || subtype != MFVideoFormat_H264)
        throw EUserError("Windows 编码器改用了其他输出格式");
    CheckHResult(m_transform->SetOutputType(0, type.Get(), 0), "更新直播编码格式");
    CheckHResult(m_transform->GetOutputStreamInfo(0, &m_outputInfo), "更新编码缓冲区");
    ReadHeader();
}

void TNativeH264Encoder::ReadHeader()
{
    m_header.clear();
    ComPtr<IMFMediaType> type;
    UINT32 size = 0;
    if (FAILED(m_transform->GetOutputCurrentType(0, &type)) ||
        FAILED(type->GetBlobSize(MF_MT_MPEG_SEQUENCE_HEADER, &size)) || size == 0)
        return;
    m_header.resize(size);
    CheckHResult(type->GetBlob(MF_MT_MPEG_SEQUENCE_HEADER, reinterpret_cast<UINT8*>(m_header.data()), size, nullptr),
                 "读取编码头");
}
