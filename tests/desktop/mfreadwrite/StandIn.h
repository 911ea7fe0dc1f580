// A stand-in for mfreadwrite.dll: a sink writer from RGB32 to a real H.264 MP4, and a source reader that measures one.
//
// While a file C:\fail-<name> exists, the function or method of that name answers E_FAIL; for example
// C:\fail-WriteSample. A writer made while C:\skip-encoding exists checks its samples and drops them, for benchmarks.
// BeginWriting and Finalize are recorded in C:\calls.log. MF_TRANSCODE_CONTAINERTYPE chooses a plain or a fragmented
// MP4, and MF_MT_MAX_KEYFRAME_SPACING of the output type how often a key frame comes.
#pragma once

#include "../ComObject.h"
#include "platform/Files.h"
#include "platform/MediaFoundation.h"

#include <mferror.h>

inline bool IsToldToFail(const std::string& name)
{
    return FileExists("C:\\fail-" + name);
}

// COM must have been started on this thread, and Media Foundation in this process.
inline HRESULT CheckPlatform()
{
    APTTYPE apartment;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&apartment, &qualifier)) || qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA)
        return CO_E_NOTINITIALIZED;
    DWORD queue;
    const HRESULT result = MFAllocateWorkQueue(&queue); // MF_E_SHUTDOWN without MFStartup.
    return SUCCEEDED(result) ? MFUnlockWorkQueue(queue) : result;
}

// Turns a failure of the file system into its HRESULT.
template <class TBody>
HRESULT Guarded(TBody&& body)
{
    try {
        return body();
    } catch (const ESystemError& error) {
        return HRESULT_FROM_WIN32(error.Code());
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}
