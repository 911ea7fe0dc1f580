// COM ownership and per-thread initialisation.
#pragma once

#include "platform/Errors.h"

#include <objbase.h>
#include <wrl/client.h>

#include <atomic>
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

// Reference counting for a COM object of ours with one interface. Made with new, holding one reference.
template <class TInterface>
class TComObject : public TInterface {
public:
    virtual ~TComObject() = default;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        *object = id == __uuidof(IUnknown) || id == __uuidof(TInterface) ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::atomic<ULONG> m_references = 1;
};
