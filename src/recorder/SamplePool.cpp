#include "recorder/SamplePool.h"

#include <evr.h>

// The shelf outlives the pool while samples are still out: each tracked sample holds a reference to it until it
// has been handed back.
class TSamplePool::TShelf final : public TComObject<IMFAsyncCallback> {
public:
    STDMETHODIMP GetParameters(DWORD*, DWORD*) override { return E_NOTIMPL; } // The standard work queue serves.
    STDMETHODIMP Invoke(IMFAsyncResult* result) override
    {
        ComPtr<IUnknown> object;
        ComPtr<IMFSample> sample;
        if (SUCCEEDED(result->GetObject(&object)))
            object.As(&sample);
        const TExclusive guard{m_lock};
        if (sample && !m_closed && m_free.size() < MostKept)
            m_free.push_back(std::move(sample));
        --m_out;
        WakeAllConditionVariable(&m_returned);
        return S_OK;
    }

    ComPtr<IMFSample> TakeFree()
    {
        const TExclusive guard{m_lock};
        if (m_free.empty())
            return nullptr;
        auto sample = std::move(m_free.back());
        m_free.pop_back();
        return sample;
    }

    // Before the sample is handed out: it is on its way back from then on.
    void Lend()
    {
        const TExclusive guard{m_lock};
        ++m_out;
    }

    // Waits for the samples that are out, since their return runs on Media Foundation's threads, which must be done
    // with it before Media Foundation is shut down; those that come back are let go.
    void Close()
    {
        std::vector<ComPtr<IMFSample>> free;
        const TExclusive guard{m_lock};
        m_closed = true;
        free.swap(m_free);
        const ULONGLONG deadline = GetTickCount64() + ReturnTimeoutMs;
        for (ULONGLONG now; m_out > 0 && (now = GetTickCount64()) < deadline;)
            SleepConditionVariableSRW(&m_returned, &m_lock, DWORD(deadline - now), 0);
    }

private:
    // More than the encoder's queue ever holds; beyond it, a burst's samples are freed.
    static constexpr size_t MostKept = 16;
    static constexpr DWORD ReturnTimeoutMs = 5000; // A sink writer lets go of its samples when it is released.

    // Media Foundation's threads are not the C++ library's, so the lock is Windows' own.
    struct TExclusive {
        explicit TExclusive(SRWLOCK& lock) : Lock(lock) { AcquireSRWLockExclusive(&Lock); }
        TExclusive(const TExclusive&) = delete;
        ~TExclusive() { ReleaseSRWLockExclusive(&Lock); }
        SRWLOCK& Lock;
    };

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<ComPtr<IMFSample>> m_free;
    bool m_closed = false;
    int m_out = 0; // Handed out and not yet back.
    CONDITION_VARIABLE m_returned = CONDITION_VARIABLE_INIT;
};

TSamplePool::TSamplePool(const TMediaFoundation& mediaFoundation, DWORD byteCount)
    : m_mediaFoundation(mediaFoundation), m_byteCount(byteCount)
{
    if (mediaFoundation->CreateTrackedSample)
        m_shelf = AdoptCom(new TShelf);
}

TSamplePool::~TSamplePool()
{
    if (m_shelf)
        m_shelf->Close();
}

ComPtr<IMFSample> TSamplePool::Take()
{
    ComPtr<IMFSample> sample = m_shelf ? m_shelf->TakeFree() : nullptr;
    if (!sample)
        sample = MakeSample();
    if (m_shelf) {
        // Tracking ends each time the sample comes back, so it is asked for again on every use.
        ComPtr<IMFTrackedSample> tracked;
        CheckHResult(sample.As(&tracked), "创建视频帧");
        CheckHResult(tracked->SetAllocator(m_shelf.Get(), nullptr), "创建视频帧");
        m_shelf->Lend();
    }
    return sample;
}

ComPtr<IMFSample> TSamplePool::MakeSample()
{
    ComPtr<IMFSample> sample;
    if (m_shelf) {
        ComPtr<IMFTrackedSample> tracked;
        CheckHResult(m_mediaFoundation->CreateTrackedSample(&tracked), "创建视频帧");
        CheckHResult(tracked.As(&sample), "创建视频帧");
    } else {
        CheckHResult(m_mediaFoundation->CreateSample(&sample), "创建视频帧");
    }
    ComPtr<IMFMediaBuffer> buffer;
    CheckHResult(m_mediaFoundation->CreateMemoryBuffer(m_byteCount, &buffer), "分配视频帧");
    CheckHResult(buffer->SetCurrentLength(m_byteCount), "设置帧长度");
    CheckHResult(sample->AddBuffer(buffer.Get()), "添加视频帧");
    return sample;
}
