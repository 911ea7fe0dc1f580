// Reference counting for a stand-in's COM object with one interface.
#pragma once

#include "platform/Com.h"

#include <atomic>

// Made with new, holding one reference.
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

// Makes a TObject and hands out one of its interfaces.
template <class TObject>
HRESULT CreateComObject(REFIID id, void** object)
{
    return AdoptCom(new TObject)->QueryInterface(id, object);
}

template <class TObject>
class TClassFactory : public TComObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        return outer ? CLASS_E_NOAGGREGATION : CreateComObject<TObject>(id, object);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};
