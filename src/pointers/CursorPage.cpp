/*
 * Lets the user pick a theme by category, adjust it, and try one role's cursor in a preview box.
 * Clicks and edits go into the manager's choice, and ShowSelection fills the tiles, the hotspot
 * fields and the preview from it. Only SaveSettings applies or disables the cursors, and it renews
 * the snapshot that RevertChanges returns to. Pictures or cursors that fail mark their theme
 * unavailable and add a line to the note under the themes. Controls are placed in design units,
 * while PaintPreview works in pixels.
 */
#include "pointers/CursorPage.h"

#include "forms/Application.h"

namespace {

constexpr int AreaTop = 39, AreaHeight = 363;
constexpr int GalleryWidth = 359;
constexpr int SideLeft = 367, NarrowestSide = 205;
constexpr int NarrowestCard = 160;
constexpr int Inset = 9;
constexpr int Columns = 3;

constexpr TTileLayout ThemeTile{.PictureTop = 5, .PictureSide = 55, .NameTop = 62, .FontHeight = 11};
constexpr TTileLayout RoleTile{.PictureTop = 3, .PictureSide = 32, .NameTop = 36, .FontHeight = 9};

} // namespace

TCursorPage::TCursorPage(TWinControl& parent, TCursorManager& manager)
    : TNativePage(parent), m_manager(manager), m_snapshot{manager.Choice(), manager.Enabled()},
      m_categories(Add<TV16Segments>(Box(0, 0, GalleryWidth, V16::InputHeight),
                                     std::vector<std::string>{"全部", "萌宠", "甜美自然", "像素与个性"})),
      m_themeArea(Add<TV16ScrollBox>(Box(0, AreaTop, GalleryWidth, AreaHeight))),
      m_sideArea(Add<TV16ScrollBox>(Box(SideLeft, AreaTop, NarrowestSide, AreaHeight)))
{
    m_categories.SetName("CursorCategories");
    m_categories.AccentSelection = true;
    m_categories.OnChange = [this] { PopulateThemes(); };
    m_themeArea.SetName("CursorThemes");
    m_sideArea.SetName("CursorDetails");
    // Both scroll, so they take up a page that is shorter than designed.
    m_themeArea.SetAnchors({.Bottom = true});
    m_sideArea.SetAnchors({.Bottom = true});
    // The cards fill in the pointers that Relayout follows, so all three must exist before the
    // handler is set and Relayout runs.
    AddPreviewCard();
    AddRolesCard();
    AddSettingsCard();
    m_sideArea.OnResize = [this] { Relayout(); };
    Relayout();
    if (!manager.Problem().empty())
        ShowProblem(manager.Problem()); // As the balloon at the start did.
    PopulateThemes();
    ShowSelection();
}

TCursorPage::~TCursorPage()
{
    m_preview->SetCursor(HCURSOR{}); // A cursor must not be destroyed while it is showing.
}

void TCursorPage::SaveSettings()
{
    if (m_enable->Checked())
        m_manager.Apply();
    else
        m_manager.Disable();
    // Not reached when Apply throws, so reverting then still leads back to the last saved state.
    m_snapshot = {m_manager.Choice(), m_enable->Checked()};
}

void TCursorPage::RevertChanges()
{
    // The choice goes back first, because ShowSelection reads it. The manager's enabled flag needs
    // no undoing: this page changes it only through SaveSettings.
    m_manager.SetChoice(m_snapshot.Choice);
    m_enable->SetChecked(m_snapshot.Enabled);
    m_size->SetValue(m_snapshot.Choice.Scale);
    m_animated->SetChecked(m_snapshot.Choice.Animated);
    ShowSelection();
}

// Relayout gives the cards their width, and places what depends on it.
TV16Card& TCursorPage::AddSideCard(int top, int height, const std::string& title)
{
    auto& card = AddCard(m_sideArea, Box(0, top, NarrowestCard, height));
    AddPageLabel(card, title, Inset, Inset, NarrowestCard - 2 * Inset).SetFontBold(true);
    return card;
}

void TCursorPage::AddPreviewCard()
{
    // The cards are stacked with gaps of 8: the next starts at 141 + 8 = 149, and the last at 149
    // + 368 + 8 = 525. A new height must move the tops below it.
    auto& card = AddSideCard(0, 141, "实时体验");
    m_backgroundButton = &card.Add<TV16Button>({}, "换背景", [this] {
        m_darkBackground = !m_darkBackground;
        m_preview->Invalidate();
    });
    m_backgroundButton->SetFontHeight(10);
    m_preview = &card.Add<TPaintBox>({});
    m_preview->SetFontHeight(10);
    m_preview->OnPaint = [this](TCanvas& canvas) { PaintPreview(canvas); };
}

void TCursorPage::AddRolesCard()
{
    // 17 roles in 3 columns take 6 rows. The last row starts at 32 + 5 * 55 = 307 and ends at 359,
    // which leaves the inset of 9.
    auto& card = AddSideCard(149, 368, "光标状态 · 17种");
    for (int role = 0; role < RoleCount; ++role) {
        m_roleTiles[role] = &card.Add<TCursorTile>({}, m_pictures, RoleTile, CursorRoles[role].Name);
        m_roleTiles[role]->SetName("CursorRole" + std::to_string(role));
        m_roleTiles[role]->OnClick = [this, role] { RoleClick(role); };
    }
}

void TCursorPage::AddSettingsCard()
{
    constexpr int LabelWidth = 78, SpinWidth = 73;
    const TCursorChoice& choice = m_manager.Choice();
    const auto addSpin = [this](TV16Card& card, const std::string& name, int value, int minValue, int maxValue) {
        auto& spin = AddSpinCard(card, value, minValue, maxValue, 0, 0, SpinWidth);
        spin.SetName(name);
        spin.OnChange = [this] { ControlChanged(); };
        return &spin;
    };
    auto& card = AddSideCard(525, 245, "鼠标设置");

    AddPageLabel(card, "启用自定义", Inset, 39, LabelWidth);
    m_enable = &card.Add<TV16CheckBox>({}, "");
    m_enable->SetName("CursorEnabled");
    m_enable->SetChecked(m_manager.Enabled());

    AddPageLabel(card, "大小 %", Inset, 72, LabelWidth);
    m_size = addSpin(card, "CursorSize", choice.Scale, SmallestCursorScale, LargestCursorScale);

    m_animated = &AddPageCheckBox(card, "等待动画", Inset, 108, NarrowestCard - 2 * Inset);
    m_animated->SetName("CursorAnimated");
    m_animated->SetChecked(choice.Animated);
    // Set after the value, so that filling in the box cannot reach ControlChanged while the
    // hotspot fields are still null.
    m_animated->OnChange = [this] { ControlChanged(); };

    // This only clears the box; the system's cursors come back on saving.
    AddPageButton(card, "恢复默认", Inset, 145, 72, [this] { m_enable->SetChecked(false); }).SetName("CursorRestore");

    AddPageLabel(card, "热点 X / Y", Inset, 185, LabelWidth);
    m_hotspotX = addSpin(card, "CursorHotspotX", 0, 0, CursorGrid - 1);
    m_hotspotY = addSpin(card, "CursorHotspotY", 0, 0, CursorGrid - 1);
}

void TCursorPage::Resized()
{
    // Width gives pixels, but SetBounds takes design units. A page of 600 units leaves 233 for the
    // side area; one of 500 would leave 133, so the area keeps 205.
    const int width = MulDiv(Width(), DesignDpi, Dpi());
    m_sideArea.SetBounds(Box(SideLeft, AreaTop, std::max(width - SideLeft, NarrowestSide), AreaHeight));
}

void TCursorPage::Relayout()
{
    // The client area ends at the scroll bar, which would cover the edge of a wider card.
    const int width = std::max(m_sideArea.ClientRect().Width() * DesignDpi / Dpi(), NarrowestCard);
    for (const auto& card : m_sideArea.Controls())
        card->SetBounds({0, card->DesignBounds().Top, width, card->DesignBounds().Bottom});

    constexpr int ContentTop = 32, TileGap = 4;
    const int inner = width - 2 * Inset;
    m_backgroundButton->SetBounds(Box(width - 49, Inset, 40, 20));
    m_preview->SetBounds(Box(Inset, ContentTop, inner, 100));
    // Dividing the running total, not a rounded column width, makes the last column end exactly at
    // the inset. At a width of 205 the columns start at 9, 72 and 136, and the last ends at 200 -
    // 4 = 196.
    const auto columnLeft = [inner](int column) { return Inset + column * (inner + TileGap) / Columns; };
    for (int role = 0; role < RoleCount; ++role) {
        const int column = role % Columns, top = ContentTop + role / Columns * 55;
        m_roleTiles[role]->SetBounds({columnLeft(column), top, columnLeft(column + 1) - TileGap, top + 52});
    }

    m_enable->SetBounds(Box(width - 25, 36, 16, 24));
    // Each spin field sits in a small card of its own, so the place goes to the parent and the
    // field only gets its margins inside it.
    const auto placeSpin = [](TV16SpinEdit& spin, int left, int top, int cardWidth) {
        spin.SetBounds(Box(8, 5, std::max(cardWidth - 16, 1), 21));
        spin.Parent()->SetBounds(Box(left, top, cardWidth, V16::InputHeight));
    };
    // 28 is both insets and a gap of 10. The second field takes what the halving drops: at a width
    // of 205 they are 88 and 89 wide.
    const int half = (width - 28) / 2;
    placeSpin(*m_size, width - 82, 66, 73);
    placeSpin(*m_hotspotX, Inset, 208, half);
    placeSpin(*m_hotspotY, 19 + half, 208, width - 28 - half);
}

void TCursorPage::PopulateThemes()
{
    // The map is emptied before the tiles go, so it does not point at a removed one, and its size
    // counts from 0 again below. The note stays, since it is not in the map.
    for (const auto& [index, tile] : std::exchange(m_themeTiles, {}))
        m_themeArea.Remove(*tile);
    const auto& themes = m_manager.Themes();
    for (int index = 0; index < std::ssize(themes); ++index) {
        // The position of the segment is cast, so the captions in the constructor must keep the
        // order of TCursorCategory.
        if (!themes[index].IsIn(static_cast<TCursorCategory>(m_categories.Selected())))
            continue;
        // Counts only the tiles shown, so filtered themes leave no gaps: place 4 is the second
        // tile of the second row, at 116, 87.
        const int place = static_cast<int>(m_themeTiles.size());
        auto& tile = m_themeArea.Add<TCursorTile>(Box(place % Columns * 116, place / Columns * 87, 111, 82), m_pictures,
                                                  ThemeTile, themes[index].Name);
        tile.SetPicture(themes[index].ImagePath(0));
        tile.SetHighlighted(index == m_manager.Choice().Selected);
        tile.OnClick = [this, index] { ThemeClick(index); };
        // The tile must be in the map before CheckPictures runs, because MarkUnavailable looks for
        // it there.
        m_themeTiles[index] = &tile;
        // Brings back what was found while no tile showed the theme, or through the picture of
        // another role.
        tile.SetUnavailable(m_unavailable.contains(index));
        CheckPictures(index, {themes[index].ImagePath(0)});
    }
    PlaceProblemNote();
}

void TCursorPage::PlaceProblemNote()
{
    if (m_problemNote) {
        // Rounded up: 4 tiles make 2 rows and put the note at 178; without tiles it is at 4.
        const int rows = (static_cast<int>(m_themeTiles.size()) + Columns - 1) / Columns;
        m_problemNote->SetBounds(Box(8, rows * 87 + 4, GalleryWidth - 16, 80));
    }
}

void TCursorPage::ThemeClick(int theme)
{
    // An unavailable theme cannot be newly picked, but a click on the selected one still ticks the
    // box.
    if (m_unavailable.contains(theme) && theme != m_manager.Choice().Selected)
        return;
    // Selecting the same theme again would replace the user's hotspots with the theme's own.
    if (theme != m_manager.Choice().Selected)
        m_manager.SelectTheme(theme);
    m_enable->SetChecked(true);
    ShowSelection();
}

void TCursorPage::RoleClick(int role)
{
    m_role = role;
    ShowSelection();
}

void TCursorPage::ControlChanged()
{
    m_enable->SetChecked(true);
    // Starts from the current choice, because the fields hold the hotspot of one role only; the
    // theme and the other roles' hotspots must stay.
    TCursorChoice choice = m_manager.Choice();
    choice.Scale = m_size->Value();
    choice.Animated = m_animated->Checked();
    choice.Hotspots[m_role] = {m_hotspotX->Value(), m_hotspotY->Value()};
    m_manager.SetChoice(choice);
    UpdatePreviewCursor();
}

// Everything that follows from the selected theme and role.
void TCursorPage::ShowSelection()
{
    const TCursorChoice& choice = m_manager.Choice();
    for (const auto& [index, tile] : m_themeTiles)
        tile->SetHighlighted(index == choice.Selected);
    std::vector<std::string> pictures;
    for (int role = 0; role < RoleCount; ++role) {
        m_roleTiles[role]->SetPicture(RolePicturePath(role));
        m_roleTiles[role]->SetHighlighted(role == m_role);
        pictures.push_back(RolePicturePath(role));
    }
    // Without themes the paths are empty, and checking them would report a theme 0 that does not
    // exist.
    if (!m_manager.Themes().empty())
        CheckPictures(choice.Selected, pictures);
    m_hotspotX->SetValue(choice.Hotspots[m_role].X);
    m_hotspotY->SetValue(choice.Hotspots[m_role].Y);
    m_preview->Invalidate();
    UpdatePreviewCursor();
}

void TCursorPage::UpdatePreviewCursor()
{
    TUniqueCursor cursor;
    try {
        cursor = m_manager.MakePreviewCursor(m_role);
    } catch (const EUserError& error) {
        MarkUnavailable(m_manager.Choice().Selected, error.what()); // The preview keeps the system's cursor.
    }
    // The box gets the new cursor before the assignment below destroys the one it was showing.
    // After a failure the new one is empty.
    m_preview->SetCursor(cursor.get());
    m_previewCursor = std::move(cursor);
}

void TCursorPage::PaintPreview(TCanvas& canvas)
{
    const int width = m_preview->Width();
    canvas.SmoothRoundRect(m_preview->ClientRect(), Scale(10), m_darkBackground ? Rgb(0x253247) : Rgb(0xEDF1F7));
    const TRect pictureArea{0, Scale(10), width, Scale(65)};
    // An empty path means that there is no theme, and the area stays blank; the text is for a
    // picture that cannot be read.
    if (const auto path = RolePicturePath(m_role); !path.empty() && !m_pictures.Draw(canvas, pictureArea, path))
        DrawControlText(canvas, "不可用", pictureArea, m_darkBackground ? White : Rgb(0x556C80),
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawControlText(canvas, CursorRoles[m_role].Name + std::string{" · 移入体验"}, {0, Scale(75), width, Scale(95)},
                    m_darkBackground ? White : Rgb(0x556C80), DT_CENTER);
}

void TCursorPage::CheckPictures(int theme, const std::vector<std::string>& paths)
{
    for (const auto& path : paths) {
        if (const auto problem = m_pictures.Problem(path))
            MarkUnavailable(theme, *problem);
    }
}

void TCursorPage::MarkUnavailable(int theme, const std::string& problem)
{
    // A theme stays in this set for the life of the page. Its tile may be absent because the
    // category hides it; PopulateThemes then marks it when it is shown.
    m_unavailable.insert(theme);
    if (const auto tile = m_themeTiles.find(theme); tile != m_themeTiles.end())
        tile->second->SetUnavailable(true);
    ShowProblem(problem);
}

void TCursorPage::ShowProblem(const std::string& problem)
{
    const std::string text = std::string{CursorThemesUnavailable} + problem;
    // ShowSelection checks the same pictures again at each click, so known problems come back here
    // often.
    if (std::ranges::find(m_problems, text) != m_problems.end())
        return;
    m_problems.push_back(text);
    std::string lines;
    for (const auto& line : m_problems)
        lines += (lines.empty() ? "" : "\r\n") + line;
    if (!m_problemNote) {
        m_problemNote = &AddPageNote(m_themeArea, "", 8, 8, GalleryWidth - 16);
        m_problemNote->WordWrap = true;
        m_problemNote->SetName("CursorProblem");
        PlaceProblemNote();
    }
    m_problemNote->SetText(lines);
}

std::string TCursorPage::RolePicturePath(int role) const
{
    const auto& themes = m_manager.Themes();
    // The manager clamps Selected, so it is a valid index whenever there are themes.
    return themes.empty() ? std::string{} : themes[m_manager.Choice().Selected].ImagePath(role);
}
