/*
 * Shows the share's QR code enlarged in a modal dialog, with the address below it to read or copy.
 */
#include "fileshare/ShareQRForm.h"

#include "fileshare/ShareQR.h"
#include "forms/Clipboard.h"
#include "uikit/V16Pages.h"

namespace {

class TShareQRForm : public TForm {
public:
    // The code is made before the window is set up, so an address that cannot be encoded throws to
    // the caller and no dialog appears.
    TShareQRForm(TForm* owner, const std::string& url)
        : TForm({.Border = TBorderStyle::Dialog, .Owner = owner}), m_qr(MakeShareQR(url))
    {
        SetName("ShareQRCodeDialog");
        SetText("扫码打开 · Sorvique");
        SetColor(V16::Page);
        SetFontHeight(V16::FontHeight);
        SetClientSize({400, 430});

        AddPageLabel(*this, "手机连接同一内网，扫码打开共享页面", 16, 14, 368).Alignment = TTextAlignment::Center;
        auto& image = Add<TPaintBox>(Box(50, 45, 300, 300));
        image.SetName("ShareQRCodeImage");
        image.OnPaint = [this, &image](TCanvas& canvas) { PaintShareQR(canvas, image.ClientRect(), m_qr, 1); };
        auto& address = AddEditCard(*this, url, 16, 350, 368);
        address.SetName("ShareQRCodeURL");
        address.SetReadOnly(true);
        // The address is captured by value, since the handler runs after the constructor's
        // parameter may be gone.
        Add<TV16Button>(Box(216, 386, 88, 28), "复制地址", [url] { SetClipboardText(url); });
        CancelButton = &Add<TV16Button>(Box(312, 386, 72, 28), "关闭", [this] { EndModal(TModalResult::Cancel); });

        if (owner)
            CenterOn(owner->Bounds());
        else
            CenterOnScreen();
    }

private:
    TShareQR m_qr;
};

} // namespace

void ShowShareQRDialog(TForm* owner, const std::string& url)
{
    // The temporary form lives until ShowModal returns, so its handlers can use it throughout.
    TShareQRForm{owner, url}.ShowModal();
}
