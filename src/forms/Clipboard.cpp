/*
 * Copies text and bitmaps to the clipboard and reads a picture back. Both writers hand
 * PutOnClipboard a size and a function that fills the memory; this happens before the clipboard is
 * opened, so other programs are kept out only briefly. TOpenClipboard closes it at the end of its
 * scope, also after an exception.
 */
#include "forms/Clipboard.h"

#include "forms/Application.h"
#include "platform/Errors.h"
#include "platform/Scope.h"
#include "platform/Text.h"

namespace {

class TOpenClipboard {
public:
    TOpenClipboard()
    {
        // Clipboard managers open it for a moment after every change.
        constexpr int Attempts = 5;
        constexpr DWORD PauseMs = 10;
        // Five attempts have four pauses between them, so it gives up after about 40 ms. The
        // window passed here becomes the owner when the clipboard is emptied.
        for (int attempt = 1; !OpenClipboard(Application().Handle()); ++attempt) {
            if (attempt == Attempts)
                throw EUserError("剪贴板正被其他程序占用，请稍后重试");
            Sleep(PauseMs);
        }
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    ~TOpenClipboard() { CloseClipboard(); }
};

void PutOnClipboard(UINT format, size_t size, const std::function<void(std::byte*)>& write)
{
    // SetClipboardData needs movable memory. Until the release below, a step that throws leaves
    // the block to this holder to free.
    TUniqueGlobal memory{CheckWin32(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size))};
    {
        auto* bytes = static_cast<std::byte*>(CheckWin32(GlobalLock(memory.get())));
        // Unlocks at the end of the inner block, as the memory must not be locked when the
        // clipboard takes it.
        const TScopeExit unlock{[&] { GlobalUnlock(memory.get()); }};
        write(bytes);
    }
    const TOpenClipboard clipboard;
    // Removes what was there in other formats too, which would otherwise be offered beside the new
    // data.
    CheckWin32(EmptyClipboard());
    CheckWin32(SetClipboardData(format, memory.get()));
    memory.release(); // The system owns it now.
}

} // namespace

void SetClipboardText(std::string_view text)
{
    const auto wide = Widen(text);
    // The format ends in a null character, counted here: "ab" takes 3 * 2 = 6 bytes.
    const size_t size = (wide.size() + 1) * sizeof(wchar_t);
    PutOnClipboard(CF_UNICODETEXT, size, [&](std::byte* bytes) { std::memcpy(bytes, wide.c_str(), size); });
}

void SetClipboardBitmap(const TBitmap& bitmap)
{
    // Bottom-up and opaque: many programs misread a top-down DIB, and some take the fourth byte as alpha.
    const auto pixels = bitmap.Pixels();
    BITMAPINFOHEADER header = TopDownBitmapInfo(bitmap.Size()).bmiHeader;
    header.biHeight = bitmap.Height();
    header.biSizeImage = static_cast<DWORD>(pixels.size_bytes());
    PutOnClipboard(CF_DIB, sizeof header + pixels.size_bytes(), [&](std::byte* bytes) {
        std::memcpy(bytes, &header, sizeof header);
        auto* output = reinterpret_cast<TPixel*>(bytes + sizeof header);
        // Writes the last row first: a height of 3 gives rows 2, 1, 0. The test comes before the
        // decrement takes effect, so the unsigned counter also stops correctly at height 0.
        for (size_t row = bitmap.Height(); row-- > 0;) {
            for (const TPixel pixel : pixels.subspan(row * bitmap.Width(), bitmap.Width()))
                *output++ = pixel | OpaqueAlpha;
        }
    });
}

std::optional<TBitmap> ClipboardBitmap()
{
    // Windows also offers a DIB as CF_BITMAP, so this finds both. Asking needs no open clipboard,
    // so without a picture there is no wait.
    if (!IsClipboardFormatAvailable(CF_BITMAP))
        return std::nullopt;
    const TOpenClipboard clipboard;
    const auto source = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP description;
    if (!source || !GetObjectW(source, sizeof description, &description))
        return std::nullopt;
    TBitmap bitmap{description.bmWidth, description.bmHeight};
    BITMAPINFO info = TopDownBitmapInfo(bitmap.Size());
    const TScreenDc screen;
    // The handle stays the clipboard's, so its pixels are copied out before the clipboard closes.
    CheckWin32(GetDIBits(screen.get(), source, 0, bitmap.Height(), bitmap.Pixels().data(), &info, DIB_RGB_COLORS));
    return bitmap;
}
