// COM ownership and per-thread initialisation.
#pragma once

#include "platform/Errors.h"

#include <objbase.h>
#include <wrl/client.h>

#include <memory>

using Microsoft::WRL::ComPtr;

// Takes over the reference that the pointer carries. Use this, not ComPtr::Attach, which in MinGW-w64 adds another.
template <class T>
ComPtr<T> AdoptCom(T* object)
{
    ComPtr<T> owner;
    *owner.GetAddressOf() = object;
    return owner;
}

class TComApartment {
public:
    explicit TComApartment(DWORD model, std::string_view step = "初始化 COM")
    {
        CheckHResult(CoInitializeEx(nullptr, model), step);
    }
    TComApartment(const TComApartment&) = delete;
    ~TComApartment() { CoUninitialize(); }
};

struct TTaskMemoryDeleter {
    void operator()(void* memory) const { CoTaskMemFree(memory); }
};
template <class T>
using TTaskMemory = std::unique_ptr<T, TTaskMemoryDeleter>;
