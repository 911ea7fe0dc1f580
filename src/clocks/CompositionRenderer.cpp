/*
 * Draws finished pictures into a DirectComposition surface that is bound to a window.
 * TSharedGraphics hands out one set of devices, and each renderer keeps a share of it for as long
 * as it lives. The constructor links target, visual and surface; PresentAlpha fills the surface
 * and commits, as nothing set up before shows until a commit.
 */
#include "clocks/CompositionRenderer.h"

#include "platform/Scope.h"

#include <d3d11.h>
#include <dcomp.h>

struct TSharedGraphics::TDevices {
    TDevices()
    {
        const auto create = [this](D3D_DRIVER_TYPE driver) {
            return D3D11CreateDevice(nullptr, driver, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, nullptr, 0,
                                     D3D11_SDK_VERSION, &Graphics, nullptr, nullptr);
        };
        // WARP renders in software, so a machine without a usable graphics driver still gets a
        // device. Only a failure of both is reported.
        if (FAILED(create(D3D_DRIVER_TYPE_HARDWARE)))
            CheckHResult(create(D3D_DRIVER_TYPE_WARP), "创建图形设备");
        ComPtr<IDXGIDevice> dxgiDevice;
        CheckHResult(Graphics.As(&dxgiDevice), "获取 DXGI 设备");
        CheckHResult(DCompositionCreateDevice(dxgiDevice.Get(), IID_PPV_ARGS(&Composition)), "创建桌面合成设备");
    }

    ComPtr<ID3D11Device> Graphics;
    ComPtr<IDCompositionDevice> Composition;
    TAlphaPixelUpload Upload;
};

std::shared_ptr<TSharedGraphics::TDevices> TSharedGraphics::Devices()
{
    // Renderers made earlier keep the old devices through their own shared pointer; only those
    // created afterwards get the new set.
    if (!m_devices || FAILED(m_devices->Graphics->GetDeviceRemovedReason()))
        m_devices = std::make_shared<TDevices>();
    return m_devices;
}

TCompositionRenderer::TCompositionRenderer(TSharedGraphics& graphics, HWND window, TSize size)
    : m_devices(graphics.Devices()), m_size(size)
{
    IDCompositionDevice& device = *m_devices->Composition.Get();
    CheckHResult(device.CreateTargetForHwnd(window, TRUE, &m_target), "绑定桌面合成窗口");
    CheckHResult(device.CreateVisual(&m_visual), "创建合成画面");
    CheckHResult(device.CreateSurface(size.Width, size.Height, DXGI_FORMAT_B8G8R8A8_UNORM,
                                      DXGI_ALPHA_MODE_PREMULTIPLIED, &m_surface),
                 "创建透明画布");
    CheckHResult(m_visual->SetContent(m_surface.Get()), "设置卡片画面");
    CheckHResult(m_target->SetRoot(m_visual.Get()), "设置合成根节点");
}

TCompositionRenderer::~TCompositionRenderer()
{
    // Detaching the picture takes effect only with the commit that follows.
    m_target->SetRoot(nullptr);
    m_devices->Composition->Commit();
}

void TCompositionRenderer::PresentAlpha(const TBitmap& picture)
{
    if (picture.Size() != m_size)
        throw EUserError("Invalid alpha frame");

    ComPtr<IDXGISurface> frame;
    POINT offset{}; // The frame may be a part of a larger texture.
    CheckHResult(m_surface->BeginDraw(nullptr, IID_PPV_ARGS(&frame), &offset), "Begin transparent frame");
    HRESULT ended = S_OK;
    {
        // An open frame would keep every other window from drawing.
        const TScopeExit end{[&] {
            // The frame must be released before EndDraw. The result is kept and checked after the
            // scope, because this may run while an exception from the upload is passing through,
            // when a second one would end the program.
            frame.Reset();
            ended = m_surface->EndDraw();
        }};
        m_devices->Upload.DrawAlphaToSurface(*frame.Get(), picture, TPoint::From(offset));
    }
    CheckHResult(ended, "End transparent frame");
    CheckHResult(m_devices->Composition->Commit(), "Commit transparent frame");
    if (m_framesPresented == 0)
        CheckHResult(m_devices->Composition->WaitForCommitCompletion(), "Wait for transparent frame");
    ++m_framesPresented;
}
