// The share's page in the settings window. It keeps no state of the service, but reads it anew after every action.
#pragma once

#include "fileshare/NativeShare.h"
#include "fileshare/ShareQR.h"
#include "uikit/V16Pages.h"

class TSharePage : public TNativePage {
public:
    TSharePage(TWinControl& parent, TNativeShare& share);

    // Moves the start/stop button into the window's bottom bar, where it is hidden at first.
    void DockServiceButton(TWinControl& bar);
    void ShowServiceButton(bool visible) { m_serviceButton->SetVisible(visible); }

    void SaveSettings() override;

private:
    // An address that was entered but is not in force yet. The later edit replaces the earlier one.
    enum class TPendingEdit { None, Url, AddressAndPort };

    void BuildSettingsCard(TWinControl& card, const TShareConfig& config);
    void BuildStatusCard(TWinControl& card, const TShareConfig& config);
    TV16CheckBox& AddSwitch(TWinControl& card, const TRect& bounds, const std::string& name, const std::string& caption,
                            void (TNativeShare::*apply)(bool));

    void RefreshState();
    void UpdateQR();
    void ShowAddressError(const std::string& message);
    void MarkEdited(TPendingEdit edit);
    // False, with the reason under the address, when the service refuses it.
    bool ApplyPendingEdits();
    TShareConfig EnteredConfig() const;

    void ChooseFolderClick();
    void StartStopClick();
    void CopyAddressClick();

    TNativeShare& m_share;
    TEdit *m_folder, *m_url;
    TV16Combo* m_address;
    TV16SpinEdit* m_port;
    TV16CheckBox *m_uploadSwitch, *m_chatSwitch;
    TLabel *m_statusText, *m_qrHint, *m_addressError;
    TV16Card* m_statusBadge;
    TV16Button *m_serviceButton, *m_chooseFolder;
    TPaintBox* m_qrBox;
    TShareQR m_qr;
    std::string m_qrText;
    TPendingEdit m_pendingEdit = TPendingEdit::None;
};
