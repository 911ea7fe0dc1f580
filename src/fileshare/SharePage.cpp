/*
 * Builds the share's settings page from two cards and keeps its controls in step with the service.
 * Changes to the address, port or access URL are only marked as pending, and ApplyPendingEdits
 * hands them over when the user presses Enter, copies, saves or starts. The two switches act on
 * the service at once, while the folder is read only when saving or starting. RefreshState then
 * reads the service again and redraws buttons, status, URL and QR code from what it finds.
 */
#include "fileshare/SharePage.h"

#include "fileshare/ShareAddresses.h"
#include "fileshare/ShareQRForm.h"
#include "forms/Clipboard.h"
#include "forms/Dialogs.h"
#include "platform/Text.h"
#include "uikit/V16ScrollBox.h"

namespace {

constexpr TColor RunningText = Rgb(0x25865E);
constexpr TColor RunningBadge = Rgb(0xECF7F1);
constexpr int SmallFontHeight = 11;

template <class T>
T& Named(T& control, const std::string& name)
{
    control.SetName(name);
    return control;
}

void MakeClickable(TControl& control, TNotifyEvent onClick)
{
    control.SetCursor(IDC_HAND);
    control.OnClick = std::move(onClick);
}

} // namespace

TSharePage::TSharePage(TWinControl& parent, TNativeShare& share) : TNativePage(parent), m_share(share)
{
    const auto config = share.Config();
    auto& content = Named(Add<TV16ScrollBox>(Box({}, DesignSize)), "ShareContent");
    content.SetAlign(TAlign::Client);
    content.SetBottomPadding(0);
    BuildSettingsCard(Named(AddCard(content, {0, 0, 555, 166}, "共享设置"), "ShareSettingsCard"), config);
    BuildStatusCard(Named(AddCard(content, {0, 174, 555, 403}, "服务状态"), "ShareServiceStatus"), config);
    m_serviceButton = &AddPageButton(*this, "", 472, 0, 72, [this] { StartStopClick(); });
    m_serviceButton->SetPrimary(true);
    // Comes last, because it writes to controls of both cards and to the service button, whose
    // pointers are set only by now.
    RefreshState();
}

void TSharePage::BuildSettingsCard(TWinControl& card, const TShareConfig& config)
{
    AddPageLabel(card, "共享目录", 13, 35);
    m_folder = &Named(AddEditCard(card, config.Root, 13, 58, 327), "ShareFolder");
    m_chooseFolder = &AddPageButton(card, "选择目录", 348, 58, 76, [this] { ChooseFolderClick(); });
    AddPageLabel(card, "服务端口", 432, 35, 110);
    m_port = &Named(AddSpinCard(card, config.Port, LowestSharePort, HighestSharePort, 432, 58, 110), "SharePort");
    m_port->OnChange = [this] { MarkEdited(TPendingEdit::AddressAndPort); };
    m_uploadSwitch =
        &Named(AddSwitch(card, {13, 105, 271, 151}, "ShareUpload", "允许上传", &TNativeShare::SetUploadAllowed),
               "ShareUploadAllowed");
    m_chatSwitch = &Named(AddSwitch(card, {283, 105, 542, 151}, "ShareChat", "开启聊天", &TNativeShare::SetChatEnabled),
                          "ShareChatEnabled");
}

TV16CheckBox& TSharePage::AddSwitch(TWinControl& card, const TRect& bounds, const std::string& name,
                                    const std::string& caption, void (TNativeShare::*apply)(bool))
{
    auto& panel = Named(AddCard(card, bounds), name + "Panel");
    panel.SetColor(V16::Page);
    auto& label = Named(AddPageLabel(panel, caption, 12, 13), name + "Label");
    // The box keeps its distance from the right edge: a panel from 13 to 271 is 258 wide, so the
    // box starts at 206, ends at 244 and leaves 14.
    auto& box = panel.Add<TV16CheckBox>(Box(bounds.Width() - 52, 10, 38, 26), caption);
    box.SwitchStyle = true;
    box.OnChange = [this, &box, apply] {
        try {
            (m_share.*apply)(box.Checked());
        } catch (const std::exception&) {
            RefreshState(); // The switch goes back to what is in force.
            throw;
        }
        RefreshState();
    };
    for (TControl* target : std::initializer_list<TControl*>{&panel, &label}) {
        // A click beside the box flips it and runs the same handler, so a refusal by the service
        // puts it back here too.
        MakeClickable(*target, [&box] {
            box.SetChecked(!box.Checked());
            Fire(box.OnChange);
        });
    }
    return box;
}

void TSharePage::BuildStatusCard(TWinControl& card, const TShareConfig& config)
{
    m_statusBadge = &Named(AddCard(card, {445, 8, 542, 34}), "ShareStatusBadge");
    m_statusBadge->Radius = 12;
    m_statusText = &Named(AddPageNote(*m_statusBadge, "", 0, 3, 97), "ShareStatusText");
    m_statusText->Alignment = TTextAlignment::Center;
    m_statusText->CenterVertically = true;

    AddPageLabel(card, "监听地址", 13, 47);
    m_address =
        &Named(card.Add<TV16Combo>(Box(13, 72, 354, V16::InputHeight), ListLocalIPv4Addresses()), "ShareListenAddress");
    m_address->SelectOrAdd(config.Address);
    // Attached after the first selection, so that filling in the configured address cannot count
    // as an edit or reach RefreshState while m_url is still unset.
    m_address->OnChange = [this] { MarkEdited(TPendingEdit::AddressAndPort); };

    AddPageLabel(card, "访问地址", 13, 112);
    m_url = &Named(AddEditCard(card, "", 13, 137, 354), "ShareAccessURL");
    m_url->OnChange = [this] { MarkEdited(TPendingEdit::Url); };
    m_url->OnKeyDown = [this](TKeyEvent& event) {
        if (event.Key == VK_RETURN) {
            event.Handled = true;
            ApplyPendingEdits();
        }
    };
    Named(AddPageButton(card, "复制", 295, 180, 72, [this] { CopyAddressClick(); }), "ShareCopyAddress");
    m_addressError = &Named(card.Add<TLabel>(Box(13, 180, 200, 36), ""), "ShareAddressError");
    m_addressError->WordWrap = true;
    m_addressError->SetFontHeight(SmallFontHeight);
    m_addressError->SetFontColor(V16::FailureText);
    m_addressError->Hide();

    m_qrBox = &Named(card.Add<TPaintBox>(Box(388, 40, 154, 154)), "ShareQRCode");
    m_qrBox->OnPaint = [this](TCanvas& canvas) { PaintShareQR(canvas, m_qrBox->ClientRect(), m_qr); };
    m_qrHint = &Named(AddPageNote(card, "", 388, 196, 154), "ShareQRHint");
    m_qrHint->Alignment = TTextAlignment::Center;
    // The text is read at the click, so the dialog shows the address the code stands for, not one
    // still being typed.
    for (TControl* target : std::initializer_list<TControl*>{m_qrBox, m_qrHint})
        MakeClickable(*target, [this] { ShowShareQRDialog(&Form(), m_qrText); });
}

void TSharePage::DockServiceButton(TWinControl& bar)
{
    // Hidden before it moves, the button stays so until ShowServiceButton is called.
    m_serviceButton->Hide();
    m_serviceButton->SetParent(bar);
    m_serviceButton->SetBounds(Box(510, 9, 72, V16::InputHeight));
}

void TSharePage::SaveSettings()
{
    // Must come before EnteredConfig, which takes address and port from the service. A refusal is
    // thrown on with the text already shown under the address.
    if (!ApplyPendingEdits())
        throw EUserError(m_addressError->Text());
    m_share.ApplyConfig(EnteredConfig());
    RefreshState();
}

void TSharePage::RefreshState()
{
    const bool running = m_share.IsRunning();
    for (TControl* control : std::initializer_list<TControl*>{m_folder, m_chooseFolder, m_port, m_address})
        control->SetEnabled(!running);
    m_uploadSwitch->SetChecked(m_share.GetUploadAllowed());
    m_chatSwitch->SetChecked(m_share.GetChatEnabled());
    // A URL being typed is left alone. With an address or port pending, the field previews the URL
    // they would give, though the service still uses the old one.
    if (m_pendingEdit != TPendingEdit::Url) {
        const auto url = m_pendingEdit == TPendingEdit::None ? m_share.CurrentUrl()
                                                             : ShareUrlFor(Trim(m_address->Text()), m_port->Value());
        if (url != m_url->Text()) // The caret stays where it is.
            m_url->SetText(url);
    }

    m_serviceButton->SetText(running ? "停止服务" : "开启服务");
    m_statusText->SetText(running ? "● 共享中" : "● 未运行");
    m_statusText->SetFontColor(running ? RunningText : V16::SecondaryText);
    m_statusBadge->SetColor(running ? RunningBadge : V16::Page);
    UpdateQR();
}

void TSharePage::UpdateQR()
{
    if (auto url = m_share.CurrentUrl(); url != m_qrText) {
        // Encoded before m_qrText changes: if this throws, the old code and its text still match,
        // and the next refresh tries again.
        m_qr = MakeShareQR(url);
        m_qrText = std::move(url);
        m_qrBox->SetHint("点击放大二维码\r\n" + m_qrText);
        m_qrBox->Invalidate();
    }
    m_qrHint->SetText(m_pendingEdit == TPendingEdit::None ? "手机扫码访问" : "二维码为已应用地址");
}

void TSharePage::ShowAddressError(const std::string& message)
{
    m_addressError->SetText(message);
    m_addressError->SetVisible(!message.empty());
}

void TSharePage::MarkEdited(TPendingEdit edit)
{
    // Set before the refresh, which decides by it whether to rewrite the URL field. Picking an
    // address after typing a URL therefore discards the typed text.
    m_pendingEdit = edit;
    ShowAddressError("");
    RefreshState();
}

// The mark itself is the result: it is cleared only once the service has accepted the edit, so
// after a failure the input stays pending and can be corrected or tried again.
bool TSharePage::ApplyPendingEdits()
{
    if (m_pendingEdit == TPendingEdit::None)
        return true;
    try {
        if (m_pendingEdit == TPendingEdit::Url) {
            m_share.ApplyShareUrl(m_url->Text());
        } else {
            // Starts from the service's own settings, so a folder that was entered but not saved
            // is not applied along with the address.
            auto config = m_share.Config();
            config.Address = Trim(m_address->Text());
            config.Port = m_port->Value();
            m_share.ApplyConfig(config);
        }
        // Read back from the service, because a URL edit changes the address and port without
        // passing through their controls.
        const auto applied = m_share.Config();
        m_address->SelectOrAdd(applied.Address);
        m_port->SetValue(applied.Port);
        // Cleared after the controls are filled, so that a change event raised by filling them
        // could not leave an edit pending.
        m_pendingEdit = TPendingEdit::None;
        ShowAddressError("");
    } catch (const std::exception& error) {
        ShowAddressError(error.what());
    }
    RefreshState(); // Also after a failure, which can have stopped the share.
    return m_pendingEdit == TPendingEdit::None;
}

// Takes just the folder and the upload switch from the page. Address and port are the service's,
// so pending edits have to be applied first.
TShareConfig TSharePage::EnteredConfig() const
{
    auto config = m_share.Config();
    config.Root = Trim(m_folder->Text());
    config.Upload = m_uploadSwitch->Checked();
    return config;
}

void TSharePage::ChooseFolderClick()
{
    if (const auto folder = AskFolder("共享文件夹", ""))
        m_folder->SetText(*folder);
}

// When ApplyPendingEdits refuses the address, nothing starts and the reason stands under the
// field. Other failures get a dialog, shown after the refresh so that the page behind it is up to
// date.
void TSharePage::StartStopClick()
{
    try {
        if (m_share.IsRunning()) {
            m_share.Stop();
            m_share.ApplyConfig(m_share.Config()); // Written as stopped, so it does not start with the program.
        } else if (ApplyPendingEdits()) {
            m_share.Start(EnteredConfig());
        }
        RefreshState();
    } catch (const std::exception& error) {
        RefreshState();
        ShowErrorMessage(error.what());
    }
}

void TSharePage::CopyAddressClick()
{
    // Applied first, so that the copied address is the one in force; after a refusal the clipboard
    // keeps what it had.
    if (ApplyPendingEdits())
        SetClipboardText(m_share.CurrentUrl());
}
