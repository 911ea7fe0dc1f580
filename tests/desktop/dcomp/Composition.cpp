// A stand-in for dcomp.dll: one visual with one surface for each window. It refuses what Windows refuses, and answers
// E_NOTIMPL to what the program does not use. Compositor.h says how the frames become visible.
#include "../ComObject.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <d3d11.h>
#include <dcomp.h>

#include <set>

// MinGW's header leaves these without their ids.
__CRT_UUID_DECL(IDCompositionSurface, 0xbb8a4953, 0x2c99, 0x4f5a, 0x96, 0xf5, 0x48, 0x19, 0x02, 0x7f, 0xa3, 0xac)
__CRT_UUID_DECL(IDCompositionVisual, 0x4d93059d, 0x097b, 0x4651, 0x9a, 0x60, 0xf0, 0xf2, 0x51, 0x16, 0xe2, 0xf3)
__CRT_UUID_DECL(IDCompositionTarget, 0xeacdd04c, 0x117e, 0x4e17, 0x88, 0xf4, 0xd1, 0xb1, 0x2b, 0x0e, 0x3d, 0x89)

namespace {

// Answers a request for a second target on a window that has one.
constexpr auto WindowAlreadyComposed = static_cast<HRESULT>(0x88980800);
// Answers BeginDraw and Commit while some surface of the device is between BeginDraw and EndDraw.
constexpr auto SurfaceBeingRendered = static_cast<HRESULT>(0x88980801);
constexpr auto SurfaceNotBeingRendered = static_cast<HRESULT>(0x88980802);

// As on Windows, a frame lies somewhere in a larger texture, over old pixels and beside those of others.
constexpr TPoint AtlasOffset{7, 3};
// Also serves as a marker: ReadFrame recognises an untouched margin by this value.
constexpr TPixel AtlasFilling = 0xFFFF00FF;

class TSurface;
class TTarget;

// What the objects of one device share.
struct TDeviceState {
    // Creates the textures that are drawn on and the copies that are read back.
    ComPtr<ID3D11Device> Graphics;
    ComPtr<ID3D11DeviceContext> Context;
    // The surface between its BeginDraw and EndDraw, or null. One at most for each device. It is
    // not owned, so a dying surface clears it.
    TSurface* Drawing = nullptr;
};
using TSharedState = std::shared_ptr<TDeviceState>;

// The living targets of all devices, not owned: the constructor of TTarget enters each and its
// destructor removes it. Commit walks them, and CreateTargetForHwnd looks here for a window
// already taken.
std::set<TTarget*> targets;

// BeginDraw hands out a fresh texture with a margin around the frame, and EndDraw reads it back
// into Frame. Nothing becomes visible before the device's Commit, which takes Frame through target
// and visual.
class TSurface : public TComObject<IDCompositionSurface> {
public:
    TSurface(TSharedState state, TSize size) : State(std::move(state)), Size(size) {}
    // Without this, a surface released in the middle of drawing would leave a dangling pointer and
    // block the device for good.
    ~TSurface() override
    {
        if (State->Drawing == this)
            State->Drawing = nullptr;
    }

    STDMETHODIMP BeginDraw(const RECT* area, REFIID id, void** object, POINT* offset) override
    {
        if (!object || !offset)
            return E_INVALIDARG;
        // Only drawing the whole surface is supported, as each BeginDraw starts with a new texture
        // and keeps nothing of the previous frame.
        if (area)
            return E_NOTIMPL;
        // Also true for this very surface, so a second BeginDraw without an EndDraw is refused.
        if (State->Drawing)
            return SurfaceBeingRendered;
        // For a surface of 100 by 50 the atlas is 114 by 56, which makes 6384 pixels of filling.
        const std::vector<TPixel> filling(AtlasSize().Width * AtlasSize().Height, AtlasFilling);
        const D3D11_SUBRESOURCE_DATA content{filling.data(), static_cast<UINT>(AtlasSize().Width * sizeof(TPixel))};
        D3D11_TEXTURE2D_DESC description = AtlasDescription();
        // The caller renders into the texture, so it needs a bind flag that the staging copy in
        // EndDraw must not have. That is why AtlasDescription sets neither.
        description.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
        HRESULT result = State->Graphics->CreateTexture2D(&description, &content, m_atlas.ReleaseAndGetAddressOf());
        // The caller chooses the interface by which it sees the texture, and an unsupported one
        // fails here.
        if (SUCCEEDED(result))
            result = m_atlas->QueryInterface(id, object);
        // Set only on success: after a failed BeginDraw the device is free and no EndDraw is due.
        if (SUCCEEDED(result))
            State->Drawing = this;
        *offset = AtlasOffset;
        return result;
    }

    STDMETHODIMP EndDraw() override
    {
        if (State->Drawing != this)
            return SurfaceNotBeingRendered;
        // Cleared before anything below can fail, so that a failed EndDraw does not leave the
        // device locked.
        State->Drawing = nullptr;
        // A texture for rendering cannot be mapped for reading, so its content goes through a
        // staging texture. CopyResource demands equal sizes and formats, which the shared
        // description ensures.
        D3D11_TEXTURE2D_DESC description = AtlasDescription();
        description.Usage = D3D11_USAGE_STAGING;
        description.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ComPtr<ID3D11Texture2D> copy;
        D3D11_MAPPED_SUBRESOURCE mapped;
        if (const HRESULT result = State->Graphics->CreateTexture2D(&description, nullptr, &copy); FAILED(result))
            return result;
        State->Context->CopyResource(copy.Get(), m_atlas.Get());
        // Without further flags Map waits until the graphics device has finished the drawing and
        // the copy.
        if (const HRESULT result = State->Context->Map(copy.Get(), 0, D3D11_MAP_READ, 0, &mapped); FAILED(result))
            return result;
        // Kept in a variable because the texture must be unmapped whatever the outcome.
        const bool sound = ReadFrame(mapped);
        State->Context->Unmap(copy.Get(), 0);
        return sound ? S_OK : E_FAIL;
    }

    STDMETHODIMP SuspendDraw() override { return E_NOTIMPL; }
    STDMETHODIMP ResumeDraw() override { return E_NOTIMPL; }
    STDMETHODIMP Scroll(const RECT*, const RECT*, int, int) override { return E_NOTIMPL; }

    const TSharedState State;
    const TSize Size;
    // The last frame read back, row by row from the top without padding. Empty until the first
    // EndDraw, which makes a commit show nothing.
    std::vector<TPixel> Frame;

private:
    // The offset counts twice, so the margin is as wide on the right and at the bottom as on the
    // left and at the top.
    TSize AtlasSize() const { return {Size.Width + 2 * AtlasOffset.X, Size.Height + 2 * AtlasOffset.Y}; }

    D3D11_TEXTURE2D_DESC AtlasDescription() const
    {
        return {.Width = static_cast<UINT>(AtlasSize().Width),
                .Height = static_cast<UINT>(AtlasSize().Height),
                .MipLevels = 1,
                .ArraySize = 1,
                .Format = DXGI_FORMAT_B8G8R8A8_UNORM,
                .SampleDesc = {1, 0}};
    }

    // False when something was drawn outside the frame, which on Windows would spoil another surface.
    bool ReadFrame(const D3D11_MAPPED_SUBRESOURCE& atlas)
    {
        // A stray pixel does not end the loop, so Frame is filled completely even when the answer
        // is false.
        bool sound = true;
        Frame.clear();
        for (int y = 0; y < AtlasSize().Height; ++y) {
            // The rows of a mapped texture may be padded, so each is found by RowPitch in bytes
            // rather than by the width in pixels.
            const auto* row = reinterpret_cast<const TPixel*>(static_cast<char*>(atlas.pData) + y * atlas.RowPitch);
            for (int x = 0; x < AtlasSize().Width; ++x) {
                // With 100 by 50 pixels, columns 7 to 106 and rows 3 to 52 belong to the frame.
                // The rest must still hold the filling.
                if (Box(AtlasOffset, Size).Contains({x, y}))
                    Frame.push_back(row[x]);
                else
                    sound &= row[x] == AtlasFilling;
            }
        }
        return sound;
    }

    ComPtr<ID3D11Texture2D> m_atlas;
};

// Links one surface to a target. A change of content shows at the device's next Commit.
class TVisual : public TComObject<IDCompositionVisual> {
public:
    explicit TVisual(TSharedState state) : State(std::move(state)) {}

    STDMETHODIMP SetContent(IUnknown* content) override
    {
        // The cast tells our own surfaces from foreign objects. It turns null into null, which
        // passes the check below and removes the content.
        auto* surface = dynamic_cast<TSurface*>(content);
        // Comparing the shared states refuses a surface that another device made.
        if (content && (!surface || surface->State != State))
            return E_INVALIDARG;
        Content = surface;
        return S_OK;
    }

    STDMETHODIMP SetOffsetX(IDCompositionAnimation*) override { return E_NOTIMPL; }
    STDMETHODIMP SetOffsetX(float) override { return E_NOTIMPL; }
    STDMETHODIMP SetOffsetY(IDCompositionAnimation*) override { return E_NOTIMPL; }
    STDMETHODIMP SetOffsetY(float) override { return E_NOTIMPL; }
    STDMETHODIMP SetTransform(IDCompositionTransform*) override { return E_NOTIMPL; }
    STDMETHODIMP SetTransform(const D2D_MATRIX_3X2_F&) override { return E_NOTIMPL; }
    STDMETHODIMP SetTransformParent(IDCompositionVisual*) override { return E_NOTIMPL; }
    STDMETHODIMP SetEffect(IDCompositionEffect*) override { return E_NOTIMPL; }
    STDMETHODIMP SetBitmapInterpolationMode(DCOMPOSITION_BITMAP_INTERPOLATION_MODE) override { return E_NOTIMPL; }
    STDMETHODIMP SetBorderMode(DCOMPOSITION_BORDER_MODE) override { return E_NOTIMPL; }
    STDMETHODIMP SetClip(IDCompositionClip*) override { return E_NOTIMPL; }
    STDMETHODIMP SetClip(const D2D_RECT_F&) override { return E_NOTIMPL; }
    STDMETHODIMP AddVisual(IDCompositionVisual*, BOOL, IDCompositionVisual*) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveVisual(IDCompositionVisual*) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveAllVisuals() override { return E_NOTIMPL; }
    STDMETHODIMP SetCompositeMode(DCOMPOSITION_COMPOSITE_MODE) override { return E_NOTIMPL; }

    const TSharedState State;
    ComPtr<TSurface> Content;
};

// Ties a window to a root visual and sends that visual's frame to the window's top-level ancestor.
class TTarget : public TComObject<IDCompositionTarget> {
public:
    TTarget(TSharedState state, HWND window) : State(std::move(state)), Window(window) { targets.insert(this); }
    ~TTarget() override
    {
        // Leaves the set before sending, so that the set holds no target that is being destroyed.
        // The empty frame then takes the picture off the screen.
        targets.erase(this);
        Show({}, 0);
    }

    STDMETHODIMP SetRoot(IDCompositionVisual* root) override
    {
        auto* visual = dynamic_cast<TVisual*>(root);
        // The same rule as for a visual's content: null detaches, and objects of other devices are
        // refused.
        if (root && (!visual || visual->State != State))
            return E_INVALIDARG;
        m_root = visual;
        return S_OK;
    }

    void Commit()
    {
        // A missing root and a missing surface both count as an empty frame, so detaching either
        // clears the window at the next commit.
        if (const TSurface* surface = m_root ? m_root->Content.Get() : nullptr)
            Show(surface->Frame, surface->Size.Width);
        else
            Show({}, 0);
    }

    const TSharedState State;
    const HWND Window;

private:
    void Show(const std::vector<TPixel>& frame, int width)
    {
        constexpr UINT TimeoutMs = 10'000;
        // A commit covers all targets of the device, and those whose pixels did not change cost no
        // message.
        if (frame == m_shown)
            return;
        // The message needs a pointer to mutable data, which this copy provides and the constant
        // frame does not.
        m_shown = frame;
        // Must match what TCompositor::Accept expects. A frame of 100 by 50 gives a width of 100
        // and 20000 bytes, from which the receiver works out the height of 50.
        const COPYDATASTRUCT data{static_cast<ULONG_PTR>(width), static_cast<DWORD>(frame.size() * sizeof(TPixel)),
                                  m_shown.data()};
        // A target that is itself top-level has no host to draw it, so nothing is sent. The
        // message has to be sent rather than posted, as the data is valid for the receiver only
        // during the call. The time limit keeps a hung host from blocking the program forever.
        if (HWND host = GetAncestor(Window, GA_ROOT); host && host != Window)
            SendMessageTimeoutW(host, WM_COPYDATA, reinterpret_cast<WPARAM>(Window), reinterpret_cast<LPARAM>(&data),
                                SMTO_BLOCK, TimeoutMs, nullptr);
    }

    ComPtr<TVisual> m_root;
    // The frame given to Show last, for the comparison there.
    std::vector<TPixel> m_shown;
};

// Makes the other objects and gives each the same shared state, by which they later recognise one
// another.
class TDevice : public TComObject<IDCompositionDevice> {
public:
    explicit TDevice(TSharedState state) : m_state(std::move(state)) {}

    STDMETHODIMP Commit() override
    {
        // Checked before any target is touched, so a refused commit changes nothing on the screen.
        if (m_state->Drawing)
            return SurfaceBeingRendered;
        for (TTarget* target : targets) {
            // The set spans all devices, and a commit may publish only the targets of its own.
            if (target->State == m_state)
                target->Commit();
        }
        return S_OK;
    }

    // Nothing is left to wait for: Commit sends its frames synchronously.
    STDMETHODIMP WaitForCommitCompletion() override { return S_OK; }

    STDMETHODIMP CreateTargetForHwnd(HWND window, BOOL topmost, IDCompositionTarget** target) override
    {
        DWORD process = 0;
        // The thread id is 0 for a handle that is no window, which makes this the validity check
        // as well as the source of the process id.
        if (!target || !GetWindowThreadProcessId(window, &process))
            return E_INVALIDARG;
        if (process != GetCurrentProcessId())
            return E_ACCESSDENIED;
        if (!topmost)
            return E_NOTIMPL;
        // The search covers the targets of every device in the process, so a second device cannot
        // take the window either. It becomes available again when its target is destroyed.
        if (std::ranges::count(targets, window, &TTarget::Window))
            return WindowAlreadyComposed;
        *target = new TTarget{m_state, window};
        return S_OK;
    }

    STDMETHODIMP CreateVisual(IDCompositionVisual** visual) override
    {
        if (!visual)
            return E_INVALIDARG;
        *visual = new TVisual{m_state};
        return S_OK;
    }

    STDMETHODIMP CreateSurface(UINT width, UINT height, DXGI_FORMAT format, DXGI_ALPHA_MODE alphaMode,
                               IDCompositionSurface** surface) override
    {
        // The smaller side catches an empty surface, the larger one a size beyond what Direct3D 11
        // allows for a texture.
        if (!surface || std::min(width, height) == 0 || std::max(width, height) > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION)
            return E_INVALIDARG;
        // The one combination that the rest handles: AtlasDescription uses this format, and the
        // compositor blends premultiplied pixels.
        if (format != DXGI_FORMAT_B8G8R8A8_UNORM || alphaMode != DXGI_ALPHA_MODE_PREMULTIPLIED)
            return E_NOTIMPL;
        *surface = new TSurface{m_state, {static_cast<int>(width), static_cast<int>(height)}};
        return S_OK;
    }

    // clang-format off
    STDMETHODIMP GetFrameStatistics(DCOMPOSITION_FRAME_STATISTICS*) override { return E_NOTIMPL; }
    STDMETHODIMP CreateVirtualSurface(UINT, UINT, DXGI_FORMAT, DXGI_ALPHA_MODE, IDCompositionVirtualSurface**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateSurfaceFromHandle(HANDLE, IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateSurfaceFromHwnd(HWND, IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateTranslateTransform(IDCompositionTranslateTransform**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateScaleTransform(IDCompositionScaleTransform**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateRotateTransform(IDCompositionRotateTransform**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateSkewTransform(IDCompositionSkewTransform**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateMatrixTransform(IDCompositionMatrixTransform**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateTransformGroup(IDCompositionTransform**, UINT, IDCompositionTransform**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateTranslateTransform3D(IDCompositionTranslateTransform3D**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateScaleTransform3D(IDCompositionScaleTransform3D**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateRotateTransform3D(IDCompositionRotateTransform3D**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateMatrixTransform3D(IDCompositionMatrixTransform3D**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateTransform3DGroup(IDCompositionTransform3D**, UINT, IDCompositionTransform3D**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateEffectGroup(IDCompositionEffectGroup**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateRectangleClip(IDCompositionRectangleClip**) override { return E_NOTIMPL; }
    STDMETHODIMP CreateAnimation(IDCompositionAnimation**) override { return E_NOTIMPL; }
    STDMETHODIMP CheckDeviceState(BOOL*) override { return E_NOTIMPL; }
    // clang-format on

private:
    TSharedState m_state;
};

} // namespace

STDAPI DCompositionCreateDevice(IDXGIDevice* dxgiDevice, REFIID id, void** device)
{
    // Made before the checks because the query writes the graphics device straight into it. On
    // failure it is simply freed.
    auto state = std::make_shared<TDeviceState>();
    // The order matters: the query runs only once both pointers are known not to be null.
    if (!device || !dxgiDevice || FAILED(dxgiDevice->QueryInterface(IID_PPV_ARGS(&state->Graphics))))
        return E_INVALIDARG;
    if (id != __uuidof(IDCompositionDevice))
        return E_NOINTERFACE;
    // EndDraw uses this context to copy and map the finished texture.
    state->Graphics->GetImmediateContext(&state->Context);
    *device = static_cast<IDCompositionDevice*>(new TDevice{std::move(state)});
    return S_OK;
}
