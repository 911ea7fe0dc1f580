/*
 * Imitates Media Foundation's sink writer: it takes RGB32 frames, encodes them as H.264 and stores
 * them through TMp4Writer. The stage in m_stage moves one way, from Created through HasStream,
 * HasInput and Writing to Finalized, and Admit refuses a call made at the wrong stage. A frame
 * passes from WriteSample through ToNv12 and the encoder to TMp4Writer::AddSample. BeginWriting
 * and Finalize also record what they were given. MFCreateSinkWriterFromURL decides whether the
 * file is plain or fragmented.
 */
#include "../imports/Imports.h"
#include "H264Writer.h"
#include "Mp4Boxes.h"
#include "StandIn.h"

#include "platform/Paths.h"
#include "platform/Scope.h"
#include "platform/Text.h"

namespace {

constexpr int BytesPerPixel = 4;
constexpr UINT32 DefaultKeyFrameSpacing = 120; // The encoder's own choice when the type leaves it open.

// The rate keeps its packed form, numerator in the upper half and denominator in the lower.
// Equality compares that form, so 60/2 does not match 30/1.
struct TVideoFormat {
    TSize Size;
    UINT64 FrameRate = 0;

    bool operator==(const TVideoFormat&) const = default;
};

// Nothing unless the type is complete, progressive, of this subtype and of a size that H.264 can hold.
std::optional<TVideoFormat> ReadFormat(IMFMediaType* type, REFGUID wantedSubtype)
{
    GUID major, subtype;
    UINT32 interlacing;
    UINT64 size, rate;
    // The values are read only after the whole chain has succeeded, so they need no starting
    // value.
    if (!type || FAILED(type->GetGUID(MF_MT_MAJOR_TYPE, &major)) || FAILED(type->GetGUID(MF_MT_SUBTYPE, &subtype)) ||
        FAILED(type->GetUINT32(MF_MT_INTERLACE_MODE, &interlacing)) ||
        FAILED(type->GetUINT64(MF_MT_FRAME_SIZE, &size)) || FAILED(type->GetUINT64(MF_MT_FRAME_RATE, &rate)))
        return std::nullopt;
    // The conversion to int keeps the low 32 bits, which are the height. A side of 2^31 or more
    // turns negative and fails the test below.
    const int width = size >> 32, height = size;
    const bool valid = major == MFMediaType_Video && subtype == wantedSubtype &&
                       interlacing == MFVideoInterlace_Progressive && width > 0 && height > 0 && width % 2 == 0 &&
                       height % 2 == 0 && rate >> 32 != 0 && UINT32(rate) != 0;
    return valid ? std::optional{TVideoFormat{{width, height}, rate}} : std::nullopt;
}

// BT.601, limited range; each block of 2 x 2 pixels takes the colour of its first.
std::vector<uint8_t> ToNv12(const BYTE* topRow, int stride, TSize size)
{
    // A full plane of luma is followed by a half-size plane of chroma pairs: a 4 x 2 picture takes
    // 8 + 4 = 12 bytes.
    std::vector<uint8_t> nv12(size.Width * size.Height * 3 / 2);
    uint8_t* luma = nv12.data();
    uint8_t* chroma = luma + size.Width * size.Height;
    for (int y = 0; y < size.Height; ++y) {
        // With a negative stride this walks backwards through memory, so topRow must be the top
        // row of the picture and not the start of the buffer.
        const BYTE* pixel = topRow + y * stride;
        for (int x = 0; x < size.Width; ++x, pixel += BytesPerPixel) {
            // Pixels are stored as blue, green, red and an unused byte. Adding 128 before the
            // shift rounds; white gives 16 + 219 = 235 and black 16.
            const int blue = pixel[0], green = pixel[1], red = pixel[2];
            *luma++ = 16 + ((66 * red + 129 * green + 25 * blue + 128) >> 8);
            // Taken once per block, blue difference first, as NV12 interleaves them. Even sides
            // make the pairs fill the plane exactly.
            if (x % 2 == 0 && y % 2 == 0) {
                *chroma++ = 128 + ((112 * blue - 38 * red - 74 * green + 128) >> 8);
                *chroma++ = 128 + ((112 * red - 94 * green - 18 * blue + 128) >> 8);
            }
        }
    }
    return nv12;
}

class TSinkWriter : public TComObject<IMFSinkWriter> {
public:
    // m_file is opened here, so the file exists before a stream has been added.
    TSinkWriter(const std::string& path, bool hardware, bool fragmented)
        : m_path(path), m_hardware(hardware), m_fragmented(fragmented), m_file(path, fragmented)
    {}

    STDMETHODIMP AddStream(IMFMediaType* type, DWORD* stream) override
    {
        if (const HRESULT result = Admit("AddStream", TStage::Created); FAILED(result))
            return result;
        const auto format = ReadFormat(type, MFVideoFormat_H264);
        if (!format || FAILED(type->GetUINT32(MF_MT_AVG_BITRATE, &m_bitrate)) || m_bitrate == 0)
            return MF_E_INVALIDMEDIATYPE;
        // A spacing of zero must be replaced, because WriteSample takes a remainder by it.
        if (SUCCEEDED(type->GetUINT32(MF_MT_MAX_KEYFRAME_SPACING, &m_keyFrameSpacing)) && m_keyFrameSpacing == 0)
            m_keyFrameSpacing = DefaultKeyFrameSpacing;
        m_format = *format;
        // Moves on only when the type is accepted, so a caller may try another after a refusal.
        m_stage = TStage::HasStream;
        *stream = 0;
        return S_OK;
    }

    STDMETHODIMP SetInputMediaType(DWORD stream, IMFMediaType* type, IMFAttributes*) override
    {
        if (const HRESULT result = Admit("SetInputMediaType", TStage::HasStream, stream); FAILED(result))
            return result;
        // The negative number wraps in the unsigned variable and comes back when it is assigned to
        // m_stride: a width of 1280 gives -5120.
        UINT32 stride = -m_format.Size.Width * BytesPerPixel; // RGB runs from the bottom up unless the type says so.
        // Size and rate must equal those of the output type; an unreadable type compares unequal
        // too.
        if (ReadFormat(type, MFVideoFormat_RGB32) != m_format)
            return MF_E_INVALIDMEDIATYPE;
        type->GetUINT32(MF_MT_DEFAULT_STRIDE, &stride);
        m_stride = stride;
        // Rows may be padded but not shorter than their pixels.
        if (std::abs(m_stride) < m_format.Size.Width * BytesPerPixel)
            return MF_E_INVALIDMEDIATYPE;
        m_stage = TStage::HasInput;
        return S_OK;
    }

    STDMETHODIMP BeginWriting() override
    {
        if (const HRESULT result = Admit("BeginWriting", TStage::HasInput); FAILED(result))
            return result;
        // Set before the work is done, so after a failure below a second call is refused.
        m_stage = TStage::Writing;
        return Guarded([&] {
            // When this file exists, m_encoder stays empty: frames are still checked and counted
            // and the calls recorded, but no video is written.
            if (!FileExists("C:\\skip-encoding")) {
                m_encoder.emplace(m_format.Size.Width, m_format.Size.Height);
                m_file.Begin(m_format.Size, m_encoder->Sps(), m_encoder->Pps());
            }
            // The rate is recorded as a fraction worked out, so 30000 over 1001 becomes about
            // 29.97.
            RecordCall("BeginWriting", {{"path", m_path},
                                        {"width", m_format.Size.Width},
                                        {"height", m_format.Size.Height},
                                        {"fps", double(m_format.FrameRate >> 32) / UINT32(m_format.FrameRate)},
                                        {"bitrate", m_bitrate},
                                        {"hardware", m_hardware},
                                        {"fragmented", m_fragmented},
                                        {"keyFrameSpacing", m_keyFrameSpacing}});
            return S_OK;
        });
    }

    STDMETHODIMP WriteSample(DWORD stream, IMFSample* sample) override
    {
        if (const HRESULT result = Admit("WriteSample", TStage::Writing, stream); FAILED(result))
            return result;
        LONGLONG time, duration;
        if (FAILED(sample->GetSampleTime(&time)))
            return MF_E_NO_SAMPLE_TIMESTAMP;
        if (FAILED(sample->GetSampleDuration(&duration)) || duration <= 0)
            return MF_E_NO_SAMPLE_DURATION;
        // Times must rise strictly. m_lastTime starts at -1, so zero is accepted for the first
        // sample and a negative time is not.
        if (time <= m_lastTime)
            return MF_E_INVALID_TIMESTAMP;
        ComPtr<IMFMediaBuffer> buffer;
        BYTE* bytes;
        DWORD length;
        if (FAILED(sample->ConvertToContiguousBuffer(&buffer)) || FAILED(buffer->Lock(&bytes, nullptr, &length)))
            return E_INVALIDARG;
        // Declared once the lock has succeeded, so it releases the buffer on each way out from
        // here.
        const TScopeExit unlock{[&] { buffer->Unlock(); }};
        // The length must include the padding of every row: a stride of 5120 and 720 rows make
        // 3,686,400 bytes.
        if (length != DWORD(std::abs(m_stride) * m_format.Size.Height))
            return E_INVALIDARG;

        // Time and count change after the last check, so a refused sample affects neither.
        m_lastTime = time;
        // With a spacing of 120, frames 0, 120 and 240 are key frames. The first one always is, so
        // a fragment never starts without one.
        const bool keyFrame = m_frames++ % m_keyFrameSpacing == 0;
        return Guarded([&] {
            // In a bottom-up picture the top row is the last in memory; adding the negative stride
            // to the end of the buffer finds it.
            const BYTE* topRow = m_stride > 0 ? bytes : bytes + length + m_stride;
            if (m_encoder)
                m_file.AddSample(m_encoder->Encode(ToNv12(topRow, m_stride, m_format.Size), keyFrame), time, duration,
                                 keyFrame);
            return S_OK;
        });
    }

    STDMETHODIMP Finalize() override
    {
        if (const HRESULT result = Admit("Finalize", TStage::Writing); FAILED(result))
            return result;
        m_stage = TStage::Finalized;
        // Leaves before Finish, which needs a first sample in a plain file. The writer counts as
        // finalized all the same.
        if (m_frames == 0)
            return MF_E_SINK_NO_SAMPLES_PROCESSED;
        return Guarded([&] {
            constexpr int TicksPerMillisecond = 10'000;
            if (m_encoder)
                m_file.Finish();
            // lastFrameMs is when the last frame starts, not when it ends, cut to whole
            // milliseconds: 333,333 ticks give 33.
            RecordCall("Finalize",
                       {{"path", m_path}, {"frames", m_frames}, {"lastFrameMs", m_lastTime / TicksPerMillisecond}});
            return S_OK;
        });
    }

    STDMETHODIMP SendStreamTick(DWORD, LONGLONG) override { return E_NOTIMPL; }
    STDMETHODIMP PlaceMarker(DWORD, void*) override { return E_NOTIMPL; }
    STDMETHODIMP NotifyEndOfSegment(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP Flush(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetServiceForStream(DWORD, REFGUID, REFIID, void**) override { return E_NOTIMPL; }
    STDMETHODIMP GetStatistics(DWORD, MF_SINK_WRITER_STATISTICS*) override { return E_NOTIMPL; }

private:
    enum class TStage { Created, HasStream, HasInput, Writing, Finalized };

    // The order matters: a failure that was asked for shows up only in a call that has the right
    // stage and stream. The single stream is number 0.
    HRESULT Admit(const char* method, TStage stage, DWORD stream = 0) const
    {
        if (m_stage != stage)
            return MF_E_INVALIDREQUEST;
        if (stream != 0)
            return MF_E_INVALIDSTREAMNUMBER;
        return IsToldToFail(method) ? E_FAIL : S_OK;
    }

    std::string m_path;
    bool m_hardware;
    bool m_fragmented;
    TMp4Writer m_file;
    TStage m_stage = TStage::Created;
    TVideoFormat m_format;
    UINT32 m_bitrate = 0;
    UINT32 m_keyFrameSpacing = DefaultKeyFrameSpacing;
    int m_stride = 0;
    // Empty until BeginWriting, and afterwards too when encoding is skipped.
    std::optional<TH264Writer> m_encoder;
    int m_frames = 0;
    LONGLONG m_lastTime = -1;
};

} // namespace

STDAPI MFCreateSinkWriterFromURL(LPCWSTR url, IMFByteStream* stream, IMFAttributes* attributes, IMFSinkWriter** writer)
{
    return Guarded([&]() -> HRESULT {
        if (const HRESULT result = CheckPlatform(); FAILED(result))
            return result;
        if (IsToldToFail("MFCreateSinkWriterFromURL"))
            return E_FAIL;
        // The target must be a path; writing to a byte stream is not supported.
        if (!url || stream)
            return E_INVALIDARG;
        UINT32 hardware = FALSE;
        GUID container = GUID_NULL;
        // Attributes are optional. Without them hardware stays off and the container is left to
        // the extension.
        if (attributes) {
            attributes->GetUINT32(MF_READWRITE_ENABLE_HARDWARE_TRANSFORMS, &hardware);
            attributes->GetGUID(MF_TRANSCODE_CONTAINERTYPE, &container);
        }
        // The attribute chooses the sink; without it, the extension does. We can make only the two kinds of MP4.
        if (container == GUID_NULL && SameText(ExtensionOf(Narrow(url)), ".mp4"))
            container = MFTranscodeContainerType_MPEG4;
        if (container == GUID_NULL)
            return MF_E_NOT_FOUND;
        if (container != MFTranscodeContainerType_MPEG4 && container != MFTranscodeContainerType_FMPEG4)
            return E_NOTIMPL;
        *writer = new TSinkWriter{Narrow(url), hardware != FALSE, container == MFTranscodeContainerType_FMPEG4};
        return S_OK;
    });
}
