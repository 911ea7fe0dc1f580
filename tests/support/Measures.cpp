#include "Measures.h"

#include <windows.h>

#include <psapi.h>

#include <vector>

int CountGdiObjects()
{
    // A handle's low word is its index in GDI's table; the upper word may be left out.
    int count = 0;
    for (UINT_PTR index = 1; index <= 0xFFFF; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

int CountWindows()
{
    static const WNDENUMPROC countOne = [](HWND, LPARAM count) { return ++*reinterpret_cast<int*>(count); };
    const auto countTree = [](HWND window, LPARAM count) {
        EnumChildWindows(window, countOne, count);
        return countOne(window, count);
    };
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countTree, reinterpret_cast<LPARAM>(&count));
    return count;
}

int CountKernelHandles()
{
    constexpr UINT_PTR HighestHandle = 0x4000;
    int count = 0;
    DWORD flags;
    for (UINT_PTR handle = 4; handle <= HighestHandle; handle += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) != 0;
    return count;
}

namespace {

// A checking heap keeps the blocks freed last, marked, to catch writes after the free, and its walk counts them in
// use. Wine's keeps 1024 per heap; as many frees of the smallest block push them out.
void PushOutDelayedFrees(HANDLE heap)
{
    constexpr int DelayedFrees = 1024;
    for (int block = 0; block < DelayedFrees; ++block) {
        if (void* byte = HeapAlloc(heap, 0, 1))
            HeapFree(heap, 0, byte);
    }
}

} // namespace

size_t HeapBytesInUse()
{
    std::vector<HANDLE> heaps(64);
    heaps.resize(std::min<size_t>(heaps.size(), GetProcessHeaps(heaps.size(), heaps.data())));
    size_t bytes = 0;
    for (HANDLE heap : heaps) {
        PushOutDelayedFrees(heap);
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        HeapUnlock(heap);
    }
    return bytes;
}

size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}
