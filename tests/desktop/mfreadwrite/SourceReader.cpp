/*
 * Answers two questions about an MP4 file: its video type and its duration.
 * MFCreateSourceReaderFromURL reads the file once through ReadMp4Summary, and TSourceReader
 * replies from that summary alone. Samples cannot be read.
 */
#include "Mp4Boxes.h"
#include "StandIn.h"

#include "platform/Text.h"

namespace {

class TSourceReader : public TComObject<IMFSourceReader> {
public:
    explicit TSourceReader(const TMp4Summary& summary) : m_summary(summary) {}

    STDMETHODIMP GetNativeMediaType(DWORD stream, DWORD index, IMFMediaType** type) override
    {
        // The video stream can be named by its number or by the constant for the first one.
        // Without a known frame size there is no stream to describe.
        if (!m_summary.VideoSize || (stream != 0 && stream != DWORD(MF_SOURCE_READER_FIRST_VIDEO_STREAM)))
            return MF_E_INVALIDSTREAMNUMBER;
        // One type is offered; this result ends a caller's enumeration.
        if (index != 0)
            return MF_E_NO_MORE_TYPES;
        if (const HRESULT result = MFCreateMediaType(type); FAILED(result))
            return result;
        (*type)->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
        (*type)->SetGUID(MF_MT_SUBTYPE, MFVideoFormat_H264);
        return (*type)->SetUINT64(MF_MT_FRAME_SIZE,
                                  UINT64(m_summary.VideoSize->Width) << 32 | m_summary.VideoSize->Height);
    }

    STDMETHODIMP GetPresentationAttribute(DWORD stream, REFGUID name, PROPVARIANT* value) override
    {
        if (IsToldToFail("GetPresentationAttribute"))
            return E_FAIL;
        // The duration belongs to the file as a whole, so it is asked of the media source and not
        // of a stream.
        if (stream != DWORD(MF_SOURCE_READER_MEDIASOURCE) || name != MF_PD_DURATION)
            return MF_E_ATTRIBUTENOTFOUND;
        value->vt = VT_UI8;
        // In units of 100 ns. It is zero for a fragmented file from TMp4Writer, whose header is
        // written before the length is known.
        value->uhVal.QuadPart = m_summary.Duration;
        return S_OK;
    }

    STDMETHODIMP GetStreamSelection(DWORD, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP SetStreamSelection(DWORD, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurrentMediaType(DWORD, IMFMediaType**) override { return E_NOTIMPL; }
    STDMETHODIMP SetCurrentMediaType(DWORD, DWORD*, IMFMediaType*) override { return E_NOTIMPL; }
    STDMETHODIMP SetCurrentPosition(REFGUID, REFPROPVARIANT) override { return E_NOTIMPL; }
    STDMETHODIMP ReadSample(DWORD, DWORD, DWORD*, DWORD*, LONGLONG*, IMFSample**) override { return E_NOTIMPL; }
    STDMETHODIMP Flush(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetServiceForStream(DWORD, REFGUID, REFIID, void**) override { return E_NOTIMPL; }

private:
    TMp4Summary m_summary;
};

} // namespace

STDAPI MFCreateSourceReaderFromURL(LPCWSTR url, IMFAttributes*, IMFSourceReader** reader)
{
    return Guarded([&]() -> HRESULT {
        if (const HRESULT result = CheckPlatform(); FAILED(result))
            return result;
        // The summary holds plain numbers, so the file's bytes may go once this line is done.
        const auto summary = ReadMp4Summary(ReadFileBytes(Narrow(url)));
        if (!summary)
            return MF_E_UNSUPPORTED_BYTESTREAM_TYPE;
        *reader = new TSourceReader{*summary};
        return S_OK;
    });
}
