/*
 * Builds one scrolling window of four cards, showing the kit's controls side by side in their
 * different states. Controls that tests or a driver need get a name, by which they can be found
 * under their parent. Their events pass through Reporter, which turns each into a line of text for
 * OnReport. The owner may set OnReport after construction, because it is looked up only when an
 * event fires.
 */
#include "GalleryForm.h"

#include "forms/Dialogs.h"
#include "platform/Format.h"
#include "settings/Hotkeys.h"
#include "uikit/V16Containers.h"
#include "uikit/V16Icons.h"
#include "uikit/V16Pages.h"
#include "uikit/V16ScrollBox.h"
#include "uikit/V16Segments.h"
#include "uikit/V16Slider.h"

namespace {

// Returns the control in its own type, so that a call can follow directly.
template <class T>
T& Named(T& control, const char* name)
{
    control.SetName(name);
    return control;
}

} // namespace

TGalleryForm::TGalleryForm() : TForm({.Border = TBorderStyle::Sizeable, .ShowInTaskBar = true})
{
    SetText("控件一览");
    SetColor(V16::Page);
    SetFontHeight(V16::FontHeight);
    SetClientSize({600, 560});
    auto& box = Named(Add<TV16ScrollBox>({}), "Box");
    box.SetAlign(TAlign::Client, {8, 8, 0, 0});
    // Each card starts 8 below the one before: 0 + 124 + 8 = 132, then 336 and 514. The last ends
    // at 714, beyond the window's 560, so the box has something to scroll.
    AddButtons(AddCard(box, Box(0, 0, 566, 124), "按钮"));
    AddChoices(AddCard(box, Box(0, 132, 566, 196), "选择"));
    AddInputs(AddCard(box, Box(0, 336, 566, 170), "输入"));
    AddLists(AddCard(box, Box(0, 514, 566, 200), "列表"));
    CenterOnScreen();
}

void TGalleryForm::AddButtons(TWinControl& card)
{
    // Places buttons on a grid, 84 wide in columns of 90. A click reports the button's name unless
    // OnClick is replaced below. The handler keeps only the pointer to the name, so pass a string
    // literal.
    const auto add = [&](const char* name, const char* caption, int column, int row) -> TV16Button& {
        return Named(
            AddPageButton(card, caption, 12 + 90 * column, 40 + 40 * row, 84, Reporter([name] { return name; })), name);
    };
    add("Normal", "普通", 0, 0).SetHint("一条提示");
    DefaultButton = &add("Primary", "保存", 1, 0);
    // DefaultButton has a base type, hence the cast.
    static_cast<TV16Button*>(DefaultButton)->SetPrimary(true);
    add("Selected", "选中", 2, 0).SetSelected(true);
    add("Disabled", "不可用", 3, 0).SetEnabled(false);
    add("Dark", "深色", 4, 0).Dark = true;
    auto& flat = add("Flat", "取消", 5, 0);
    flat.Flat = true;
    CancelButton = &flat;
    add("Minus", "最小化", 0, 1).SetGlyph(TButtonGlyph::Minus);
    add("Cross", "关闭", 1, 1).SetGlyph(TButtonGlyph::Cross);
    auto& swatch = add("Swatch", "", 2, 1);
    swatch.ColorSwatch = true;
    swatch.SetColor(Rgb(0x4CB967));
    // Reports "text none" when the dialog returns no value.
    add("Ask", "输入框…", 3, 1).OnClick =
        Reporter([] { return "text " + AskText("文字标注", "输入文字").value_or("none"); });
    add("Question", "提问…", 4, 1).OnClick =
        Reporter([] { return Format("answer {}", AskQuestion("删除文件", "确认删除？", "删除", "取消")); });
    // The exception leaves the handler, so no line is reported and the application has to deal
    // with it.
    add("Throw", "出错", 5, 1).OnClick = [] { throw EUserError("出错了"); };
}

void TGalleryForm::AddChoices(TWinControl& card)
{
    auto& check = Named(AddPageCheckBox(card, "未选", 12, 40, 70), "Check");
    check.OnChange = Reporter([&check] { return Format("check {}", check.Checked()); });
    // Position 0 is the named box above. Odd ones are checked, 2, 3 and 6 are disabled, and 4 to 6
    // are drawn as switches: 5 is a switch that is on, 6 one that is off and disabled.
    for (int i = 1; i < 7; ++i) {
        auto& box = AddPageCheckBox(card, i % 2 ? "已选" : "未选", 12 + 78 * i, 40, 70);
        box.SetChecked(i % 2);
        box.SetEnabled(i != 2 && i != 3 && i != 6);
        box.SwitchStyle = i > 3;
    }
    auto& segments =
        Named(card.Add<TV16Segments>(Box(12, 74, 240, 29), std::vector<std::string>{"常规", "工作与收入", "文字"}),
              "Segments");
    segments.OnChange = Reporter([&segments] { return Format("segment {}", segments.Selected()); });
    card.Add<TV16Segments>(Box(280, 74, 270, 29), std::vector<std::string>{"全部", "简约", "可爱风格", "动态指针"})
        .AccentSelection = true;
    card.Add<TCheckGroup>(Box(12, 112, 540, 72), "工作日", std::vector<std::string>{"周一", "周二", "周三"}, 3)
        .SetCheckedMask(0b101);
}

void TGalleryForm::AddInputs(TWinControl& card)
{
    Named(AddEditCard(card, "", 12, 40, 170), "Edit").SetTextHint("搜索文件名");
    Named(AddNumberCard(card, 8080, 1024, 65535, 192, 40, 110), "Number");
    auto& spin = Named(AddSpinCard(card, 100, 60, 200, 312, 40, 90), "Spin");
    spin.OnChange = Reporter([&spin] { return Format("spin {}", spin.Value()); });
    auto& combo = Named(card.Add<TV16Combo>(Box(412, 40, 140, 28), HotkeyChoices()), "Combo");
    combo.OnChange = Reporter([&combo] { return "combo " + combo.Text(); });
    AddDivider(card, 80, 566);
    AddPageLabel(card, "不透明度", 12, 92);
    AddPageNote(card, "拖动或使用方向键", 12, 112);
    auto& slider = Named(card.Add<TV16Slider>(Box(192, 92, 212, 24)), "Slider");
    slider.OnChange = Reporter([&slider] { return Format("slider {}", slider.Value()); });
    AddPageCombo(card, "不可用", 412, 88, 140).SetEnabled(false);
    // Shows ten icons twice, first quiet and then selected: i = 13 is icon 3 in the selected
    // colour. The 20 cells of 26 take 520 of the 540 width.
    auto& icons = card.Add<TPaintBox>(Box(12, 138, 540, 24));
    icons.OnPaint = [&icons](TCanvas& canvas) {
        for (int i = 0; i < 20; ++i)
            DrawV16Icon(canvas, ScaleForDpi(Box(26 * i, 0, 17, 17), icons.Dpi()), TV16Icon(i % 10),
                        i < 10 ? V16::QuietText : V16::SelectedText);
    };
}

void TGalleryForm::AddLists(TWinControl& card)
{
    Named(card.Add<TListBox>(Box(12, 40, 120, 146)), "ListBox").SetItems({"第一项", "第二项"});
    Named(card.Add<TMemo>(Box(142, 40, 160, 146)), "Memo").SetText("第一行\n第二行");
    auto& list = Named(card.Add<TV16ListView>(Box(312, 40, 240, 146)), "ListView");
    list.SetRowHeight(34);
    // The handler paints the whole row, background included, as the selection shows only in the
    // fill.
    list.OnDrawRow = [](TCanvas& canvas, int row, const TRect& rect, bool selected) {
        canvas.FillRect(rect, selected ? V16::HoverFill : White);
        DrawControlText(canvas, Format("文件 {}", row), rect, V16::Text, DT_CENTER);
    };
    list.OnChange = Reporter([&list] { return Format("row {}", list.SelectedRow()); });
    // 20 rows of 34 need 680 in a list 146 high, so about four show and the rest must be scrolled
    // to.
    list.SetRowCount(20);
    list.SetSelectedRow(1);
}

TNotifyEvent TGalleryForm::Reporter(std::function<std::string()> line)
{
    // The text is made when the event fires, so it holds the control's value at that moment. The
    // handler keeps a pointer to the form and must not outlive it.
    return [this, line] { Fire(OnReport, line()); };
}
