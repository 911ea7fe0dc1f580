#include "recorder/Mp4File.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "recorder/Mp4Fragments.h"

#include <cstring>

namespace {

constexpr UINT64 Pack(UINT32 high, UINT32 low)
{
    return UINT64{high} << 32 | low;
}

void DescribeVideoType(IMFMediaType& type, REFGUID subtype, TSize size, int fps)
{
    CheckHResult(type.SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video), "设置视频类型");
    CheckHResult(type.SetGUID(MF_MT_SUBTYPE, subtype), "设置视频格式");
    CheckHResult(type.SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive), "设置逐行扫描");
    CheckHResult(type.SetUINT64(MF_MT_FRAME_SIZE, Pack(size.Width, size.Height)), "设置视频尺寸");
    CheckHResult(type.SetUINT64(MF_MT_FRAME_RATE, Pack(fps, 1)), "设置视频帧率");
    CheckHResult(type.SetUINT64(MF_MT_PIXEL_ASPECT_RATIO, Pack(1, 1)), "设置像素比例");
}

} // namespace

TMFVideoWriter::TMFVideoWriter(const TMediaFoundation& mediaFoundation, const std::string& path, TSize size, int fps,
                               int bitrate)
    : m_mediaFoundation(mediaFoundation), m_path(path), m_size(size),
      m_samples(mediaFoundation, size.Width * size.Height * sizeof(TPixel))
{
    ComPtr<IMFAttributes> attributes;
    CheckHResult(mediaFoundation->CreateAttributes(&attributes, 2), "创建编码参数");
    CheckHResult(attributes->SetUINT32(MF_READWRITE_ENABLE_HARDWARE_TRANSFORMS, FALSE), "设置系统 H.264 编码");
    // A fragmented file is playable up to its last whole fragment at every moment, so a crash or a power cut keeps
    // what was recorded; Finish makes a plain file of it.
    CheckHResult(attributes->SetGUID(MF_TRANSCODE_CONTAINERTYPE, MFTranscodeContainerType_FMPEG4), "设置分段 MP4");
    CheckHResult(
        mediaFoundation->CreateSinkWriterFromURL(Widen(path).c_str(), nullptr, attributes.Get(), &m_sinkWriter),
        "创建 MP4 文件");

    ComPtr<IMFMediaType> output;
    CheckHResult(mediaFoundation->CreateMediaType(&output), "创建 H.264 类型");
    DescribeVideoType(*output.Get(), MFVideoFormat_H264, size, fps);
    CheckHResult(output->SetUINT32(MF_MT_AVG_BITRATE, bitrate), "设置视频码率");
    // A fragment ends at a key frame, so this is about how much of the recording a crash can cost.
    CheckHResult(output->SetUINT32(MF_MT_MAX_KEYFRAME_SPACING, fps), "设置关键帧间隔");
    CheckHResult(m_sinkWriter->AddStream(output.Get(), &m_streamIndex), "添加 H.264 视频轨");

    ComPtr<IMFMediaType> input;
    CheckHResult(mediaFoundation->CreateMediaType(&input), "创建 RGB 类型");
    DescribeVideoType(*input.Get(), MFVideoFormat_RGB32, size, fps);
    // Without a positive stride, RGB rows are taken to run from the bottom up.
    CheckHResult(input->SetUINT32(MF_MT_DEFAULT_STRIDE, size.Width * sizeof(TPixel)), "设置 RGB 行距");
    CheckHResult(m_sinkWriter->SetInputMediaType(m_streamIndex, input.Get(), nullptr), "设置系统颜色转换");
    CheckHResult(m_sinkWriter->BeginWriting(), "开始 MP4 录制");
}

void TMFVideoWriter::WriteFrame(std::span<const TPixel> pixels, TMediaTime time, TMediaTime duration)
{
    if (!m_sinkWriter)
        throw EUserError("录像文件已结束");
    if (std::ssize(pixels) != int64_t{m_size.Width} * m_size.Height)
        throw EUserError("录像帧尺寸错误");

    ComPtr<IMFSample> sample = m_samples.Take();
    ComPtr<IMFMediaBuffer> buffer;
    CheckHResult(sample->GetBufferByIndex(0, &buffer), "写入视频帧");
    BYTE* bytes = nullptr;
    CheckHResult(buffer->Lock(&bytes, nullptr, nullptr), "写入视频帧");
    std::memcpy(bytes, pixels.data(), pixels.size_bytes());
    buffer->Unlock();
    CheckHResult(sample->SetSampleTime(time.count()), "设置视频时间戳");
    CheckHResult(sample->SetSampleDuration(duration.count()), "设置帧时长");
    CheckHResult(m_sinkWriter->WriteSample(m_streamIndex, sample.Get()), "编码视频帧");
}

void TMFVideoWriter::Finish()
{
    if (!m_sinkWriter)
        return;
    CheckHResult(m_sinkWriter->Finalize(), "保存 MP4 录像");
    m_sinkWriter.Reset();
    // The sink writer does not notice when the file's folder is removed while it writes.
    if (!FileExists(m_path))
        throw EUserError("录屏文件已不存在，保存目录可能已被删除：" + m_path);
    try {
        JoinMp4Fragments(m_path);
    } catch (const ESystemError&) {
        // The fragmented file is sound and playable as it is, so it is kept as the sink writer made it.
    }
}

std::optional<TVideoInfo> ProbeMp4File(const TMediaFoundation& mediaFoundation, const std::string& path)
{
    ComPtr<IMFSourceReader> reader;
    ComPtr<IMFMediaType> type;
    UINT64 frameSize = 0;
    if (FAILED(mediaFoundation->CreateSourceReaderFromURL(Widen(path).c_str(), nullptr, &reader)) ||
        FAILED(reader->GetNativeMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, &type)) ||
        FAILED(type->GetUINT64(MF_MT_FRAME_SIZE, &frameSize)))
        return std::nullopt;
    TVideoInfo info{{static_cast<int>(frameSize >> 32), static_cast<int>(frameSize)}};
    if (info.Size.Width < 1 || info.Size.Height < 1)
        return std::nullopt;

    PROPVARIANT duration{};
    if (SUCCEEDED(reader->GetPresentationAttribute(MF_SOURCE_READER_MEDIASOURCE, MF_PD_DURATION, &duration))) {
        constexpr uint64_t TicksPerMillisecond = 10'000;
        if (duration.vt == VT_UI8)
            info.DurationMs = duration.uhVal.QuadPart / TicksPerMillisecond;
        PropVariantClear(&duration);
    }
    return info;
}
