#include "recorder/FrameMenus.h"

#include "platform/Format.h"
#include "recorder/FrameGeometry.h"

namespace {

constexpr int OpacityStep = 10;
constexpr double RatioTolerance = 0.001;

struct TMenuBuilder {
    const TFrameMenuState& State;
    const TFrameActionEvent& Run;

    TMenuItem& Add(TMenuItem& menu, std::string caption, TFrameAction action, bool checked = false) const
    {
        auto& item = menu.Add(std::move(caption), [run = Run, action] { run(action); });
        item.ShortCut = FrameActionShortcut(action);
        item.Checked = checked;
        item.Enabled = State.Idle || !IsIdleOnly(action);
        return item;
    }

    TMenuItem& AddIdleSubmenu(TMenuItem& menu, std::string caption) const
    {
        auto& item = menu.Add(std::move(caption));
        item.Enabled = State.Idle;
        return item;
    }

    // Choosing the locked ratio again frees it.
    void AddRatio(TMenuItem& menu, std::string caption, TFrameAction action) const
    {
        const bool locked = std::abs(State.Settings.Ratio - RatioOf(action)) < RatioTolerance;
        Add(menu, std::move(caption), locked ? faFreeRatio : action, locked);
    }

    void FillSize(TMenuItem& menu) const
    {
        Add(menu, "选择录制区域", faReselect).Enabled = true;
        Add(menu, "全屏幕", faFullScreen);
        menu.AddSeparator();
        for (int index = 0; const TSize& preset : RegionPresets)
            Add(menu, Format("{}×{}", preset.Width, preset.Height), faPreset + index++);
        Add(menu, "自定义尺寸", faCustomSize);
        menu.AddSeparator();
        AddRatio(menu, "画面比例 4:3", faRatio4x3);
        AddRatio(menu, "画面比例 16:9", faRatio16x9);
    }

    void FillOpacity(TMenuItem& menu) const
    {
        for (int percent = FullOpacity; percent >= LowestOpacity; percent -= OpacityStep)
            Add(menu, Format("{}%", percent), faOpacity + percent, percent == State.Settings.Opacity).RadioItem = true;
    }

    void FillCountdown(TMenuItem& menu) const
    {
        for (int delay = 0; delay <= LongestDelay; ++delay)
            Add(menu, delay ? Format("{} 秒", delay) : "关闭", faDelay + delay, delay == State.Settings.Delay);
    }

    void FillAdjust(TMenuItem& menu) const
    {
        Add(menu, "左移", faMoveLeft);
        Add(menu, "右移", faMoveRight);
        Add(menu, "上移", faMoveUp);
        Add(menu, "下移", faMoveDown);
        menu.AddSeparator();
        Add(menu, "增加宽度", faWider);
        Add(menu, "减少宽度", faNarrower);
        Add(menu, "增加高度", faHigher);
        Add(menu, "减少高度", faLower);
    }

    void FillMain(TMenuItem& menu) const
    {
        Add(menu, "绘制模式", faDraw);
        menu.AddSeparator();
        Add(menu, "选择录制区域", faReselect);
        Add(menu, "复制到剪贴板", faCopyImage);
        menu.AddSeparator();
        Add(menu, "显示/隐藏", faDimToolbar);
        Add(menu, "置顶", faTopmost, State.Settings.Topmost);
        Add(menu, "在录制期间隐藏主窗口", faHideWorkspace, State.Settings.HideWorkspace);
        FillCountdown(AddIdleSubmenu(menu, "倒数计时器"));
        FillSize(AddIdleSubmenu(menu, "尺寸"));
        FillOpacity(menu.Add("不透明度"));
        FillAdjust(AddIdleSubmenu(menu, "调整"));
        menu.AddSeparator();
        if (State.Kind == TFrameKind::Live)
            Add(menu, "复制直播地址", faCopyLiveUrl).Enabled = State.HasLiveUrl;
        else
            Add(menu, "打开输出文件夹", faOpenOutputFolder);
        Add(menu, "输出文件列表", faOpenFileList);
        menu.AddSeparator();
        Add(menu, "关闭录屏框", faClose);
    }
};

} // namespace

TMenuItem BuildFrameMenu(TFrameMenu menu, const TFrameMenuState& state, const TFrameActionEvent& run)
{
    const TMenuBuilder builder{state, run};
    TMenuItem root;
    switch (menu) {
    case TFrameMenu::Main:
        builder.FillMain(root);
        break;
    case TFrameMenu::Size:
        builder.FillSize(root);
        break;
    case TFrameMenu::Opacity:
        builder.FillOpacity(root);
        break;
    }
    return root;
}

int FrameMenuWidth(TFrameMenu menu)
{
    constexpr int Narrow = 116, Wide = 300;
    return menu == TFrameMenu::Opacity ? Narrow : Wide;
}
