// Media Foundation, bound at run time because the N editions of Windows come without it.
#pragma once

#include "platform/Com.h"

#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

struct IMFTrackedSample;

// Any thread may ask.
bool IsMediaFoundationAvailable();

// Starts COM and Media Foundation on this thread, and stops them when it goes. Declare it before any object made
// through it.
class TMediaFoundation {
public:
    struct TFunctions {
        decltype(MFStartup)* Startup;
        decltype(MFShutdown)* Shutdown;
        decltype(MFCreateMediaType)* CreateMediaType;
        decltype(MFCreateAttributes)* CreateAttributes;
        decltype(MFCreateMemoryBuffer)* CreateMemoryBuffer;
        decltype(MFCreateSample)* CreateSample;
        decltype(MFCreateSinkWriterFromURL)* CreateSinkWriterFromURL;
        decltype(MFCreateSourceReaderFromURL)* CreateSourceReaderFromURL;
        // Not needed to record, so null where the system lacks it.
        HRESULT(STDAPICALLTYPE* CreateTrackedSample)(IMFTrackedSample** sample) = nullptr;
    };

    TMediaFoundation();
    ~TMediaFoundation();

    const TFunctions* operator->() const { return &m_functions; }

private:
    TFunctions m_functions;
    TComApartment m_apartment;
};
