// The four exports of Castrelle.dll. One lock serialises them, and no exception leaves them.
#include "livestream/LiveHost.h"

#include "platform/LiveLibrary.h"
#include "platform/Text.h"

#include <mutex>

namespace {

std::mutex LiveExportLock;

struct TLibrary {
    // The session's threads run our code, so it must stay mapped whatever the caller unloads.
    TLibrary()
    {
        HMODULE self;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(&LiveExportLock), &self);
    }

    void StartWinsock()
    {
        try {
            if (!Winsock)
                Winsock.emplace();
        } catch (const ESystemError&) {
            throw EUserError("Winsock initialization failed");
        }
    }

    std::optional<TWinsock> Winsock;
    TLiveHost LiveHostInstance;
};

// Never destroyed: that would wait for threads under the loader lock. When the process ends during a stream, Windows
// closes the job object, which ends the servers.
TLibrary& Library()
{
    static auto& library = *new TLibrary;
    return library;
}

template <class TResult>
TResult RunOrFail(TResult failure, auto&& work)
{
    const std::scoped_lock guard{LiveExportLock};
    auto& library = Library();
    try {
        return work(library);
    } catch (const std::exception& error) {
        library.LiveHostInstance.Fail(error.what());
        return failure;
    }
}

} // namespace

int32_t Live_Start(const wchar_t* job)
{
    return RunOrFail(0, [job](TLibrary& library) {
        library.StartWinsock();
        if (!job)
            return 0;
        library.LiveHostInstance.Start(Narrow(job));
        return 1;
    });
}

void Live_Stop()
{
    const std::scoped_lock guard{LiveExportLock};
    Library().LiveHostInstance.Stop();
    Library().Winsock.reset();
}

TLiveState Live_Poll()
{
    return RunOrFail(TLiveState::Failed, [](TLibrary& library) { return library.LiveHostInstance.Poll(); });
}

int32_t Live_GetInfo(wchar_t* buffer, uint32_t size)
{
    return RunOrFail(0, [=](TLibrary& library) {
        const auto text = Widen(library.LiveHostInstance.BuildInfo());
        if (buffer && size > 0)
            buffer[text.copy(buffer, size - 1)] = L'\0';
        return static_cast<int32_t>(text.size() + 1);
    });
}
