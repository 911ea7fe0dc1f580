/*
 * Shows a window that decodes the QR codes of a bitmap and lets the user read, copy or open what
 * they say. The constructor builds the controls and starts a thread on a copy of the pixels; the
 * thread posts its outcome back through Application(), which leads to ShowResults() or
 * ShowOutcome(). From then on the list's selected index decides which text is shown and what the
 * two buttons act on. Both buttons start disabled and are enabled only by ShowSelectedCode().
 */
#include "capture/ScreenshotQRDialog.h"

#include "capture/QRDecoder.h"
#include "capture/PinForm.h"
#include "capture/QRText.h"
#include "forms/Clipboard.h"
#include "forms/Edits.h"
#include "forms/Lists.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "settings/ShellFileActions.h"
#include "uikit/V16Button.h"

#include <thread>

namespace {

constexpr TSize ClientSize{460, 320};
constexpr TSize SmallestSize{360, 240};
constexpr int Spacing = 12;
constexpr TRect SideMargins{Spacing, 0, Spacing, 0};

class TQRCodeResultForm : public TForm {
public:
    TQRCodeResultForm(TForm* owner, const TBitmap& bitmap);

private:
    void AddButtons();
    void StartDecoding(const TBitmap& bitmap);
    void ShowResults(TQRCodeResults results);
    void ShowOutcome(const std::string& status, const std::string& text);
    void ShowSelectedCode();
    // Needs a selected item: a negative index turns into a huge one, for which at() throws. The
    // buttons that call this stay disabled until a code has been selected.
    const std::string& SelectedText() const { return m_results.at(m_choices.ItemIndex()).Text; }

    TLabel& m_status = Add<TLabel>(Box(0, 0, 0, 22), "正在识别…");
    TListBox& m_choices = Add<TListBox>(Box(0, 0, 0, 56));
    TMemo& m_text = Add<TMemo>({});
    TV16Button* m_copy = nullptr;
    TV16Button* m_open = nullptr;
    TQRCodeResults m_results;
    // Declared last so that it is destroyed first: its destructor joins the thread while the other
    // members still exist. The decoding does not look at the stop request, so destroying the form
    // waits until it has finished.
    std::jthread m_decodeThread;
};

TQRCodeResultForm::TQRCodeResultForm(TForm* owner, const TBitmap& bitmap)
    : TForm({.Border = TBorderStyle::Sizeable, .StayOnTop = owner && owner->StayOnTop(), .Owner = owner})
{
    SetName("ScreenshotQRCodeResults");
    SetText("识别二维码 · Sorvique");
    SetColor(V16::Page);
    SetFontName(InterfaceFontName);
    SetFontHeight(12);
    SetClientSize(ClientSize);
    SetMinimumSize(SmallestSize);

    m_status.SetName("QRCodeStatus");
    m_status.SetFontColor(Rgb(0x7B8698));
    m_status.SetAlign(TAlign::Top, {Spacing, Spacing, Spacing, Spacing});
    m_choices.SetName("QRCodeChoices");
    m_choices.Hide();
    m_choices.SetAlign(TAlign::Top, SideMargins);
    m_choices.OnChange = [this] { ShowSelectedCode(); };
    m_text.SetName("QRCodeText");
    m_text.SetReadOnly(true);
    m_text.SetAlign(TAlign::Client, SideMargins);
    AddButtons();

    if (owner)
        CenterOn(owner->Bounds());
    else
        CenterOnScreen();
    KeepClearOfPinTools(*this, {Scale(SmallestSize.Width), Scale(SmallestSize.Height)});
    StartDecoding(bitmap);
}

void TQRCodeResultForm::AddButtons()
{
    auto& panel = Add<TPanel>(Box(0, 0, ClientSize.Width, 48));
    panel.SetAlign(TAlign::Bottom);
    m_copy = &panel.Add<TV16Button>(Box(12, 9, 88, 30), "复制", [this] { SetClipboardText(SelectedText()); });
    m_copy->SetName("QRCodeCopy");
    m_copy->SetEnabled(false);
    m_open = &panel.Add<TV16Button>(Box(108, 9, 96, 30), "打开链接",
                                    [this] { ShellLaunch(Handle(), LinkFromText(SelectedText())); });
    m_open->SetName("QRCodeOpenURL");
    m_open->SetEnabled(false);
    CancelButton = &panel.Add<TV16Button>(Box(360, 9, 88, 30), "关闭", [this] { Close(); });
    CancelButton->SetAnchors({.Left = false, .Right = true});
}

void TQRCodeResultForm::StartDecoding(const TBitmap& bitmap)
{
    const auto source = bitmap.Pixels();
    // The pixels are copied because the caller's bitmap may be gone before the thread is done. The
    // thread itself only captures the form's pointer; it is the posted report that uses it.
    m_decodeThread =
        std::jthread{[this, life = Watch(), size = bitmap.Size(), pixels = std::vector(source.begin(), source.end())] {
            TNotifyEvent report;
            // An exception that left the thread's function would end the whole program, so a
            // failure becomes a report like any other.
            try {
                const auto results = DecodeQRCodes(pixels.data(), size, size.Width * sizeof(TPixel));
                report = [this, results] { ShowResults(results); };
            } catch (const std::exception& error) {
                report = [this, message = std::string{error.what()}] { ShowOutcome("识别失败", message); };
            }
            Application().Post([life, report] {
                // The posted call can run after the form has been destroyed; the report holds a
                // bare pointer to it and must then be dropped.
                if (!life.expired())
                    report();
            });
        }};
}

void TQRCodeResultForm::ShowResults(TQRCodeResults results)
{
    if (results.empty())
        return ShowOutcome("未识别到二维码", "请确认选区包含清晰、完整的二维码。");
    m_results = std::move(results);
    m_status.SetText(Format("识别到 {} 个二维码", m_results.size()));
    for (size_t number = 1; number <= m_results.size(); ++number)
        m_choices.AddItem(Format("二维码 {}", number));
    // The list is filled and selected even for a single code, where it stays hidden, because
    // SelectedText() goes by its index.
    m_choices.SetVisible(m_results.size() > 1);
    m_choices.SetItemIndex(0);
    ShowSelectedCode();
}

void TQRCodeResultForm::ShowOutcome(const std::string& status, const std::string& text)
{
    m_status.SetText(status);
    m_text.SetText(text);
}

void TQRCodeResultForm::ShowSelectedCode()
{
    if (m_choices.ItemIndex() < 0)
        return;
    m_text.SetText(SelectedText());
    // Text of nothing but white space cannot be copied; other text is copied untrimmed. The link
    // button needs a text that LinkFromText() accepts as a whole.
    m_copy->SetEnabled(!Trim(SelectedText()).empty());
    m_open->SetEnabled(!LinkFromText(SelectedText()).empty());
}

} // namespace

TForm& ShowQRCodeResult(TForm* owner, const TBitmap& bitmap)
{
    // Checked before the form is created, so a refused picture leaves no window behind.
    if (bitmap.IsEmpty() || IsTooLargeToDecode(bitmap.Size()))
        throw EUserError("图片尺寸无效或过大。");
    auto& form = Application().CreateForm<TQRCodeResultForm>(owner, bitmap);
    form.Show();
    return form;
}
