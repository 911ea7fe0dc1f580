// Stands in for Windows' H.264 encoder transform, and is as particular about the order of calls. It offers no sequence
// header ahead of the frames, and announces its first frame with a stream change.
#include "../ComObject.h"
#include "H264Writer.h"

#include <codecapi.h>
#include <mfapi.h>
#include <mferror.h>
#include <mftransform.h>
#include <strmif.h>
#include <wmcodecdsp.h>

// The toolchain's header leaves it out.
__CRT_UUID_DECL(ICodecAPI, 0x901db4c7, 0x31ce, 0x41a2, 0x85, 0xdc, 0x8f, 0xa0, 0xbf, 0x41, 0xb8, 0xda)

namespace {

// Keeps what a caller sets before encoding begins. TEncoder hands this object out for ICodecAPI
// and reads GopSize from it when it accepts its first output type.
class TCodecSettings : public TComObject<ICodecAPI> {
public:
    // Zero, the default, means no repeated key frames: the first frame is then the only one.
    ULONG GopSize = 0;

    STDMETHODIMP SetValue(const GUID* property, VARIANT* value) override
    {
        // The type is checked before the property, because ulVal holds a meaningful value only for
        // VT_UI4.
        if (value->vt != VT_UI4)
            return E_INVALIDARG;
        // A count of zero B-pictures is accepted without being stored. A count above zero gets
        // E_NOTIMPL, like an unknown property.
        if (*property == GUID{STATIC_CODECAPI_AVEncMPVGOPSize})
            GopSize = value->ulVal;
        else if (*property != GUID{STATIC_CODECAPI_AVEncMPVDefaultBPictureCount} || value->ulVal != 0)
            return E_NOTIMPL;
        return S_OK;
    }

    // clang-format off
    STDMETHODIMP IsSupported(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsModifiable(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetParameterRange(const GUID*, VARIANT*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetParameterValues(const GUID*, VARIANT**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDefaultValue(const GUID*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetValue(const GUID*, VARIANT*) override { return E_NOTIMPL; }
    STDMETHODIMP RegisterForEvent(const GUID*, LONG_PTR) override { return E_NOTIMPL; }
    STDMETHODIMP UnregisterForEvent(const GUID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetAllDefaults() override { return E_NOTIMPL; }
    STDMETHODIMP SetValueWithNotify(const GUID*, VARIANT*, GUID**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP SetAllDefaultsWithNotify(GUID**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP GetAllSettings(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP SetAllSettings(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP SetAllSettingsWithNotify(IStream*, GUID**, ULONG*) override { return E_NOTIMPL; }
    // clang-format on
};

// The GUIDs start zeroed, so a type that lacks one of them fails the comparison. The rate is
// tested as one packed 64-bit number and must merely be non-zero.
bool IsVideoType(IMFMediaType* type, const GUID& subtype)
{
    GUID major{}, sub{};
    type->GetGUID(MF_MT_MAJOR_TYPE, &major);
    type->GetGUID(MF_MT_SUBTYPE, &sub);
    return major == MFMediaType_Video && sub == subtype && MFGetAttributeUINT64(type, MF_MT_FRAME_RATE, 0) &&
           MFGetAttributeUINT32(type, MF_MT_INTERLACE_MODE, 0) == MFVideoInterlace_Progressive;
}

class TEncoder : public TComObject<IMFTransform> {
public:
    TEncoder() { m_settings = AdoptCom(new TCodecSettings); }

    // Codec settings live in an object of their own, so a request for ICodecAPI is passed on to
    // it.
    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        return id == IID_ICodecAPI ? m_settings->QueryInterface(id, object) : TComObject::QueryInterface(id, object);
    }

    // The caller gets a new, empty store on each call, so nothing written to it reaches the
    // encoder.
    STDMETHODIMP GetAttributes(IMFAttributes** attributes) override { return MFCreateAttributes(attributes, 1); }

    // Must succeed before SetInputType, and once more after ProcessOutput has announced the stream
    // change. The sizes are combined with OR so that one odd side is enough for refusal: 1280 |
    // 721 is odd.
    STDMETHODIMP SetOutputType(DWORD, IMFMediaType* type, DWORD) override
    {
        MFGetAttributeSize(type, MF_MT_FRAME_SIZE, &m_width, &m_height);
        if (!IsVideoType(type, MFVideoFormat_H264) || !MFGetAttributeUINT32(type, MF_MT_AVG_BITRATE, 0) ||
            MFGetAttributeUINT32(type, MF_MT_MPEG2_PROFILE, 0) != eAVEncH264VProfile_Base || m_width * m_height == 0 ||
            (m_width | m_height) % 2)
            return MF_E_INVALIDMEDIATYPE;
        // m_outputType is empty only until the first type is accepted, so setting the type again
        // after the stream change leaves the GOP size alone.
        if (!m_outputType)
            m_gopSize = m_settings->GopSize; // What is set later comes too late.
        m_outputType = type;
        // A type set before the announcement leaves this false, which makes ProcessOutput ask for
        // a change; one set afterwards lets the frames out.
        m_typeIsCurrent = m_changeAnnounced;
        return S_OK;
    }

    STDMETHODIMP SetInputType(DWORD, IMFMediaType* type, DWORD) override
    {
        if (!m_outputType)
            return MF_E_TRANSFORM_TYPE_NOT_SET;
        // The frame size is packed with the width in the upper half. The width is widened first,
        // since a 32-bit number cannot be shifted by 32.
        if (!IsVideoType(type, MFVideoFormat_NV12) ||
            MFGetAttributeUINT64(type, MF_MT_FRAME_SIZE, 0) != (UINT64{m_width} << 32 | m_height))
            return MF_E_INVALIDMEDIATYPE;
        // From here on m_writer has a value, which ProcessMessage and ProcessInput take as the
        // sign that both types are set.
        m_writer.emplace(m_width, m_height);
        return S_OK;
    }

    STDMETHODIMP GetOutputCurrentType(DWORD, IMFMediaType** type) override
    {
        return m_outputType ? m_outputType.CopyTo(type) : MF_E_TRANSFORM_TYPE_NOT_SET;
    }

    // Offers the type that was set earlier, so a caller can fetch it after the stream change and
    // set it again.
    STDMETHODIMP GetOutputAvailableType(DWORD stream, DWORD index, IMFMediaType** type) override
    {
        return index == 0 ? GetOutputCurrentType(stream, type) : MF_E_NO_MORE_TYPES;
    }

    // The flags do not promise samples from the encoder, so the caller brings its own to
    // ProcessOutput. For 1280 x 720 it is told 1296 * 736 * 3 = 2,861,568 bytes.
    STDMETHODIMP GetOutputStreamInfo(DWORD, MFT_OUTPUT_STREAM_INFO* info) override
    {
        *info = {.dwFlags = MFT_OUTPUT_STREAM_WHOLE_SAMPLES, .cbSize = (m_width + 16) * (m_height + 16) * 3};
        return m_outputType ? S_OK : MF_E_TRANSFORM_TYPE_NOT_SET;
    }

    // Messages have no effect; they are merely refused until both types are set.
    STDMETHODIMP ProcessMessage(MFT_MESSAGE_TYPE, ULONG_PTR) override
    {
        return m_writer ? S_OK : MF_E_TRANSFORM_TYPE_NOT_SET;
    }

    // Encodes at once into m_frame, which holds a single frame. ProcessOutput must fetch it before
    // the next input is accepted.
    STDMETHODIMP ProcessInput(DWORD, IMFSample* sample, DWORD) override
    {
        LONGLONG duration;
        ComPtr<IMFMediaBuffer> buffer;
        BYTE* bytes;
        DWORD size;
        if (!m_writer)
            return MF_E_TRANSFORM_TYPE_NOT_SET;
        // Comes before m_time is written, so the waiting frame keeps its own time.
        if (!m_frame.empty())
            return MF_E_NOTACCEPTING;
        if (FAILED(sample->GetSampleTime(&m_time)))
            return MF_E_NO_SAMPLE_TIMESTAMP;
        // The duration is required but not used further.
        if (FAILED(sample->GetSampleDuration(&duration)))
            return MF_E_NO_SAMPLE_DURATION;
        // NV12 takes one and a half bytes per pixel: 1280 x 720 needs exactly 1,382,400.
        if (FAILED(sample->ConvertToContiguousBuffer(&buffer)) || FAILED(buffer->Lock(&bytes, nullptr, &size)) ||
            size != m_width * m_height * 3 / 2)
            return E_INVALIDARG;

        // The start code is given as a list of characters, because a string literal would end at
        // its first zero.
        const std::string code{0, 0, 0, 1};
        // With a GOP size of 30, frames 0, 30 and 60 are key frames. The test for zero also guards
        // the remainder.
        const bool key = m_frames == 0 || (m_gopSize && m_frames % m_gopSize == 0);
        ++m_frames;
        m_frame = code + "\x09\xF0"; // An access unit delimiter.
        // Parameter sets travel in the stream itself, ahead of each key frame, so a decoder can
        // start at any of them.
        if (key)
            m_frame += code + m_writer->Sps() + code + m_writer->Pps();
        m_frame += code + m_writer->Encode({bytes, size}, key);
        return buffer->Unlock();
    }

    STDMETHODIMP ProcessOutput(DWORD, DWORD count, MFT_OUTPUT_DATA_BUFFER* output, DWORD* status) override
    {
        ComPtr<IMFMediaBuffer> buffer;
        BYTE* bytes;
        DWORD capacity, used;
        if (count != 1 || !status || !output->pSample)
            return E_INVALIDARG;
        if (m_frame.empty())
            return MF_E_TRANSFORM_NEED_MORE_INPUT;
        // The first call reports the stream change and later ones report a missing type, until
        // SetOutputType is called again. The frame stays in m_frame meanwhile, so it is not lost.
        if (!m_typeIsCurrent)
            return std::exchange(m_changeAnnounced, true) ? MF_E_TRANSFORM_TYPE_NOT_SET : MF_E_TRANSFORM_STREAM_CHANGE;
        // The caller's buffer must arrive empty, with a current length of zero, and have room for
        // the whole frame.
        if (FAILED(output->pSample->GetBufferByIndex(0, &buffer)) || FAILED(buffer->Lock(&bytes, &capacity, &used)) ||
            used > 0 || capacity < m_frame.size())
            return MF_E_BUFFERTOOSMALL;
        std::ranges::copy(m_frame, bytes);
        buffer->Unlock();
        // Emptying m_frame is what lets ProcessInput accept the next frame; the length is taken
        // from the old content.
        buffer->SetCurrentLength(static_cast<DWORD>(std::exchange(m_frame, {}).size()));
        return output->pSample->SetSampleTime(m_time);
    }

    // clang-format off
    STDMETHODIMP GetStreamLimits(DWORD*, DWORD*, DWORD*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetStreamCount(DWORD*, DWORD*) override { return E_NOTIMPL; }
    // By Media Foundation's contract, E_NOTIMPL here means that streams are numbered from zero.
    STDMETHODIMP GetStreamIDs(DWORD, DWORD*, DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetInputStreamInfo(DWORD, MFT_INPUT_STREAM_INFO*) override { return E_NOTIMPL; }
    STDMETHODIMP GetInputStreamAttributes(DWORD, IMFAttributes**) override { return E_NOTIMPL; }
    STDMETHODIMP GetOutputStreamAttributes(DWORD, IMFAttributes**) override { return E_NOTIMPL; }
    STDMETHODIMP DeleteInputStream(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddInputStreams(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetInputAvailableType(DWORD, DWORD, IMFMediaType**) override { return E_NOTIMPL; }
    STDMETHODIMP GetInputCurrentType(DWORD, IMFMediaType**) override { return E_NOTIMPL; }
    STDMETHODIMP GetInputStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetOutputStatus(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP SetOutputBounds(LONGLONG, LONGLONG) override { return E_NOTIMPL; }
    STDMETHODIMP ProcessEvent(DWORD, IMFMediaEvent*) override { return E_NOTIMPL; }
    // clang-format on

private:
    ComPtr<TCodecSettings> m_settings;
    ComPtr<IMFMediaType> m_outputType;
    UINT32 m_width = 0, m_height = 0, m_gopSize = 0, m_frames = 0;
    // ProcessOutput sets the first of these; SetOutputType copies it into the second.
    bool m_changeAnnounced = false, m_typeIsCurrent = false;
    std::optional<TH264Writer> m_writer;
    std::string m_frame; // Encoded, and not yet fetched.
    LONGLONG m_time = 0;
};

} // namespace

// COM asks this export for the class factory once it has loaded the library.
STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object)
{
    return classId == CLSID_CMSH264EncoderMFT ? CreateComObject<TClassFactory<TEncoder>>(id, object)
                                              : CLASS_E_CLASSNOTAVAILABLE;
}
