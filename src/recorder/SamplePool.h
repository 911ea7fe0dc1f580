// Frame samples that come back when the encoder lets go of them, so that a recording does not take new memory for
// every frame.
#pragma once

#include "platform/MediaFoundation.h"

#include <vector>

// Each sample holds one buffer of the pool's size. The sink writer may keep a sample it was given for as long as it
// likes; a sample returns to the pool only when its last reference has gone, which Media Foundation reports through
// the tracked sample's callback, on a thread of its own.
class TSamplePool {
public:
    TSamplePool(const TMediaFoundation& mediaFoundation, DWORD byteCount);
    TSamplePool(const TSamplePool&) = delete;
    // Waits a few seconds at most for the samples that are out to come back.
    ~TSamplePool();

    // A free sample, or a new one; its buffer's length is the pool's size. Its time and duration are to be set.
    ComPtr<IMFSample> Take();

private:
    class TShelf;

    ComPtr<IMFSample> MakeSample();

    const TMediaFoundation& m_mediaFoundation;
    DWORD m_byteCount;
    ComPtr<TShelf> m_shelf; // Empty where the system cannot track samples: then every frame gets a new one.
};
