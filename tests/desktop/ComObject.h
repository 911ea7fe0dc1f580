// Making a stand-in's COM object.
#pragma once

#include "platform/Com.h"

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
