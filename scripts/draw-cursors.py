#!/usr/bin/python3
"""Draws the cursor themes under assets/cursors. Run it after changing them; the results are committed.

    draw-cursors.py [CONTACT_SHEET.png]

Everything is drawn on the 40-unit grid of the hotspots, and stored at two pixels a unit.
"""
import json
import math
import sys
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

from PIL import Image, ImageChops, ImageDraw, ImageFilter

THEMES_FOLDER = Path(__file__).resolve().parent.parent / "assets" / "cursors"
GRID, PICTURE, UNIT = 40, 80, 12  # UNIT: pixels a unit while drawing.
CANVAS = (GRID * UNIT, GRID * UNIT)
WHITE, RED, BLUSH = "#FFFFFF", "#EE4B52", "#FF9FB0"

# The program turns a symbol around pixel (22, 22), over a base that both animated roles share. So the base has the
# spinner there and an arrow beside it: the working pointer shows all of it, and the busy one only this corner.
SPINNER, BUSY_PICTURE = (11, 11), 44


# Shapes are masks.

def mask(paint):
    image = Image.new("L", CANVAS)
    paint(ImageDraw.Draw(image))
    return image


def pixels(points):
    return [(x * UNIT, y * UNIT) for x, y in points]


def union(first, *others):
    for other in others:
        first = ImageChops.lighter(first, other)
    return first


def oval(x, y, radius, radius_y=None):
    tall = radius_y or radius
    return mask(lambda draw: draw.ellipse(pixels([(x - radius, y - tall), (x + radius, y + tall)]), fill=255))


def box(left, top, right, bottom, radius=0.0):
    return mask(lambda draw: draw.rounded_rectangle(pixels([(left, top), (right, bottom)]), radius * UNIT, fill=255))


def line(points, width):
    body = mask(lambda draw: draw.line(pixels(points), fill=255, width=round(width * UNIT)))
    return union(body, *(oval(x, y, width / 2) for x, y in points))


def polygon(points, rounding=0.0):
    body = mask(lambda draw: draw.polygon(pixels(points), fill=255))
    return union(body, line(points + points[:1], rounding * 2)) if rounding else body


def polar(centre, radius, degrees):
    """Clockwise from the top."""
    return centre[0] + radius * math.sin(math.radians(degrees)), centre[1] - radius * math.cos(math.radians(degrees))


def arc(centre, radius, start, end):
    return [polar(centre, radius, start + (end - start) * step / 16) for step in range(17)]


def turned(shape, degrees, centre=(20, 20)):
    return shape.rotate(-degrees, center=pixels([centre])[0])


def grown(shape, distance):
    steps = (polar((0, 0), distance * UNIT, degrees) for degrees in range(0, 360, 15))
    return union(shape, *(shape.rotate(0, translate=(round(x), round(y))) for x, y in steps))


class Picture:
    """Smooth shapes with a dark outline and, for dark backgrounds, a light rim."""

    def __init__(self, theme):
        self.theme = theme
        self.image = Image.new("RGBA", CANVAS)

    def fill(self, shape, colour):
        self.image.paste(colour, mask=shape)

    def outlined(self, shape, colour=None):
        self.fill(grown(shape, 1), self.theme.ink)
        if colour:
            return self.fill(shape, colour)
        _, top, _, bottom = shape.getbbox()
        shade = Image.new("L", CANVAS)
        shade.paste(Image.linear_gradient("L").resize((CANVAS[0], bottom - top)), (0, top))
        self.fill(shape, self.theme.light)
        self.fill(ImageChops.darker(shape, shade), self.theme.deep)

    def add_rim(self, result):
        halo = grown(self.image.getchannel("A"), 0.6)
        shadow = halo.rotate(0, translate=(UNIT // 3, UNIT * 2 // 3)).filter(ImageFilter.GaussianBlur(UNIT / 2))
        result.putalpha(shadow.point(lambda alpha: alpha // 5))
        result.paste(WHITE, mask=halo)

    def finished(self, rim=True):
        result = Image.new("RGBA", CANVAS)
        if rim:
            self.add_rim(result)
        result.alpha_composite(self.image)
        return result.resize((PICTURE, PICTURE), Image.Resampling.BOX)


class PixelPicture(Picture):
    """The same shapes in hard pixels of one unit, in flat colours with a bevel."""

    @staticmethod
    def blocks(shape):
        coarse = shape.resize((GRID, GRID), Image.Resampling.BOX).point(lambda level: 255 * (level > 120))
        return coarse.resize(CANVAS, Image.Resampling.NEAREST)

    @staticmethod
    def moved(shape, across, down):
        return shape.rotate(0, translate=(across * UNIT, down * UNIT))

    def neighbours(self, shape):
        return union(*(self.moved(shape, *by) for by in ((1, 0), (-1, 0), (0, 1), (0, -1))))

    def fill(self, shape, colour):
        super().fill(self.blocks(shape), colour)

    def outlined(self, shape, colour=None):
        shape = self.blocks(shape)
        self.fill(self.neighbours(shape), self.theme.ink)
        self.fill(shape, colour or self.theme.deep)
        if not colour:
            self.fill(ImageChops.darker(shape, self.moved(shape, -2, -2)), self.theme.light)

    def add_rim(self, result):
        result.paste(WHITE, mask=self.neighbours(self.image.getchannel("A")))


# The charms that hang beside the arrow, each about 15 units wide around (x, y).

def face(picture, x, y, eyes=None):
    for side in (-1, 1):
        picture.fill(oval(x + side * 4.7, y + 2.2, 1.3, 0.9), BLUSH)
        picture.fill(oval(x + side * 2.9, y, 0.85, 1.05), eyes or picture.theme.ink)
    picture.fill(oval(x, y + 1.9, 0.9, 0.65), picture.theme.ink)


def cat(picture, x, y):
    ears = [polygon([(x + s * 6, y - 1), (x + s * 5.6, y - 7), (x + s * 1.5, y - 4)], 0.6) for s in (-1, 1)]
    picture.outlined(union(oval(x, y, 7.2, 5.8), *ears), "#FFC878")
    picture.fill(oval(x, y + 3, 3.4, 2.4), "#FFF6E6")
    for stripe in (-1.7, 0, 1.7):
        picture.fill(line([(x + stripe, y - 5), (x + stripe, y - 3.2)], 0.9), "#E8842A")
    face(picture, x, y + 0.2)


def panda(picture, x, y):
    for side in (-1, 1):
        picture.outlined(oval(x + side * 5.2, y - 4.8, 1.8), picture.theme.ink)
    picture.outlined(oval(x, y, 7, 6), WHITE)
    for side in (-1, 1):
        picture.fill(turned(oval(x + side * 3, y, 1.8, 2.3), -side * 25, (x + side * 3, y)), picture.theme.ink)
    face(picture, x, y - 0.1, eyes=WHITE)


def rabbit(picture, x, y):
    def ears(width, height):
        return union(*(turned(oval(x + s * 2.4, y - 7, width, height), s * 10, (x, y)) for s in (-1, 1)))

    picture.outlined(union(oval(x, y + 0.8, 6.6, 5.3), ears(2, 4.8)), WHITE)
    picture.fill(ears(0.9, 3.2), BLUSH)
    face(picture, x, y + 0.6)


def blossom(picture, x, y):
    petal = ImageChops.subtract(oval(x, y - 4.2, 2.8, 3.6), polygon([(x - 1.2, y - 8), (x + 1.2, y - 8), (x, y - 6.2)]))
    picture.outlined(union(oval(x, y, 2), *(turned(petal, 72 * n + 10, (x, y)) for n in range(5))), "#FFE3EC")
    for n in range(5):
        picture.fill(line([(x, y), polar((x, y), 3.6, 72 * n + 10)], 0.8), "#F27BA0")
    picture.fill(oval(x, y, 1.5), "#FFD45E")


def clover(picture, x, y):
    leaf = union(oval(x - 1.6, y - 4.9, 2.1), oval(x + 1.6, y - 4.9, 2.1), polygon([(x - 3.2, y - 3.6), (x + 3.2, y - 3.6), (x, y)]))
    picture.outlined(union(*(turned(leaf, 90 * n + 30, (x, y)) for n in range(4))), "#7ED47A")
    for n in range(4):
        picture.fill(line([(x, y), polar((x, y), 5, 90 * n + 75)], 0.7), picture.theme.ink)
        picture.fill(line([polar((x, y), reach, 90 * n + 30) for reach in (2.2, 4.4)], 0.8), "#E4FBD5")


def strawberry(picture, x, y):
    berry = union(oval(x, y - 1, 6.2, 4.2), polygon([(x - 3.9, y), (x + 3.9, y), (x, y + 5)], 2.1))
    picture.outlined(berry, "#F4566A")
    for across, down in ((-3.6, -0.4), (0, 0.2), (3.6, -0.4), (-1.8, 2.6), (1.8, 2.6), (0, 5)):
        picture.fill(oval(x + across, y + down, 0.5, 0.7), "#FFF1B8")
    leaves = (line([(x, y - 5), polar((x, y - 5), 2.8, degrees)], 1.5) for degrees in (-100, 180, 100, 10))
    picture.outlined(union(*leaves), "#6CCB6E")


def heart(picture, x, y):
    rows = [".XX.XX.", "XoXXXXX", "XXXXXXX", ".XXXXX.", "..XXX..", "...X..."]

    def cells(marks):
        corners = [(x - 7 + 2 * column, y - 5 + 2 * row) for row, text in enumerate(rows) for column, mark in enumerate(text) if mark in marks]
        return union(*(box(left, top, left + 2, top + 2) for left, top in corners))

    picture.outlined(cells("Xo"), RED)
    picture.fill(cells("o"), WHITE)


def star(picture, x, y):
    points = [polar((x, y), 3.6 if n % 2 else 7, 36 * n + 12) for n in range(10)]
    picture.outlined(polygon(points, 0.8), "#FFDD66")
    picture.fill(oval(x - 1.2, y - 1.6, 1.1), WHITE)


def lightning(picture, x, y):
    points = [(2.5, -8), (-5, 1.2), (-0.6, 1.2), (-2.5, 7.5), (5, -1.8), (0.6, -1.8)]
    picture.outlined(polygon([(x + across, y + down) for across, down in points], 0.4), "#FF5FD2")


# The roles. Each draws itself and gives its hotspot.

def arrow(picture, x=4, y=4, scale=1.0):
    points = [(0, 0), (0, 20), (4.8, 15.8), (8.2, 23), (11.4, 21.5), (8.1, 14.6), (14.4, 14.4)]
    picture.outlined(polygon([(x + 0.3 + across * scale, y + 0.3 + down * scale) for across, down in points], 0.5))
    return x - 1, y - 1


def normal(picture):
    picture.theme.charm(picture, 27, 29)
    return arrow(picture)


def help_select(picture):
    mark = line(arc((28, 19), 4, -80, 150) + [(28, 24), (28, 25.6)], 2.8)
    picture.outlined(union(mark, oval(28.6, 31, 1.7)), picture.theme.accent)
    return arrow(picture)


def spinner_base(picture):
    picture.outlined(oval(*SPINNER, 6.8), picture.theme.dial)
    return arrow(picture, 25, 6, 0.86)


def spinner_symbol(theme, dots):
    """A tail of dots, smooth in every theme: blocks would flicker as they turn."""
    picture = Picture(theme)
    for dot in range(dots):
        colour = theme.deep if dot else theme.accent
        picture.fill(oval(*polar(SPINNER, 4.4, 60 - 43 * dot), 1.6 - 0.9 * dot / dots), colour)
    return picture.finished(rim=False)


def precision(picture):
    arm = box(19, 8, 22, 16, 0.8)
    picture.outlined(union(*(turned(arm, 90 * n, (20.5, 20.5)) for n in range(4))))
    picture.fill(oval(20.5, 20.5, 1.3), picture.theme.ink)
    return 20, 20


def text(picture):
    picture.outlined(union(box(20, 11, 22, 29), box(16, 10, 26, 12, 1), box(16, 28, 26, 30, 1)))
    return 20, 20


def pen(picture):
    def tilted(shape):
        return turned(shape, 45, (7, 33))

    picture.outlined(tilted(union(polygon([(7, 33), (3.6, 25), (10.4, 25)]), box(3.6, 1, 10.4, 25, 1.5), box(3.6, 20, 10.4, 25))))
    picture.fill(tilted(polygon([(7, 33), (3.6, 25), (10.4, 25)])), "#FFF1D6")
    picture.fill(tilted(union(polygon([(7, 33.5), (5.4, 29.5), (8.6, 29.5)]), box(3.4, 5, 10.6, 5.9))), picture.theme.ink)
    picture.fill(tilted(box(3.6, 1, 10.4, 5, 1.4)), picture.theme.accent)
    return 6, 33


def unavailable(picture):
    ring = ImageChops.subtract(oval(20, 20, 10), oval(20, 20, 7))
    picture.outlined(union(ring, line([(14, 14), (26, 26)], 3)), RED)
    return 20, 20


def arrows(*directions, reach=13, head=5.6, stem=1.6):
    def draw(picture):
        back = 20 - reach + head * 1.15
        one = union(polygon([(20, 20 - reach), (20 - head, back), (20 + head, back)], 0.4), box(20 - stem, back, 20 + stem, 20.5))
        picture.outlined(union(*(turned(one, degrees) for degrees in directions)))
        return 20, 20

    return draw


def alternate(picture):
    picture.outlined(union(polygon([(20, 5), (12.6, 15), (27.4, 15)], 0.5), box(18, 14, 22, 30, 1)))
    return 20, 4


def hand(picture):
    knuckles = [box(left, top, left + 4, 24, 2) for left, top in ((12, 4), (16, 12), (20, 13.2), (24, 15))]
    picture.outlined(union(*knuckles, box(12, 18, 28, 30, 5), line([(7.6, 18.6), (14.5, 27)], 4)))
    for x, top in ((16, 14), (20, 14), (24, 15.6)):
        picture.fill(line([(x, top), (x, 18.6)], 0.8), picture.theme.ink)
    picture.outlined(box(14, 30, 26, 32.4, 0.8), picture.theme.accent)
    return 14, 3


def location(picture):
    picture.outlined(union(oval(29, 23, 5.8), polygon([(24.4, 26.4), (33.6, 26.4), (29, 34)], 0.3)), picture.theme.accent)
    picture.fill(oval(29, 23, 2.3), picture.theme.ink)
    return arrow(picture)


def person(picture):
    picture.outlined(ImageChops.darker(oval(29, 34, 7, 6.4), box(0, 0, GRID, 34)), picture.theme.accent)
    picture.outlined(oval(29, 22.6, 3.8), picture.theme.accent)
    return arrow(picture)


WORKING, BUSY = 2, 3
ROLES = [
    normal, help_select, spinner_base, spinner_base, precision, text, pen, unavailable,
    arrows(0, 180), arrows(90, 270), arrows(135, 315), arrows(45, 225),
    arrows(0, 90, 180, 270, reach=14.5, head=4.2, stem=1.3), alternate, hand, location, person,
]


@dataclass
class Theme:
    id: int  # Up to 9: pets; 10 to 17: sweet and natural; from 18: pixels and character.
    name: str
    charm: Callable
    light: str
    deep: str
    ink: str
    accent: str
    dial: str = WHITE
    style: type = Picture


THEMES = [
    Theme(0, "橘子猫", cat, "#FFF0D2", "#FFA63F", "#5A3418", "#FF8A5C"),
    Theme(1, "竹林熊猫", panda, WHITE, "#A9B6BF", "#23282E", "#6CC47A"),
    Theme(2, "云朵兔", rabbit, "#F4FAFF", "#84BDF5", "#35507A", "#FF9FB8"),
    Theme(10, "春日樱花", blossom, "#FFF3F7", "#FF94B6", "#7A3350", "#FFCB57"),
    Theme(11, "四叶草", clover, "#F1FDDF", "#5FC46B", "#22502F", "#FFCB57"),
    Theme(12, "草莓奶昔", strawberry, "#FFF8EE", "#F8697B", "#6B222E", "#6CCB6E"),
    Theme(18, "像素冒险", heart, "#A8DCFF", "#3D86F0", "#1C2240", "#FFC933", style=PixelPicture),
    Theme(19, "星夜漫游", star, "#C9B8FF", "#6A55E0", "#211A4D", "#FFDD66", dial="#F3EEFF"),
    Theme(20, "霓虹闪电", lightning, "#8CFFF0", "#12B8E0", "#101426", "#FF5FD2", dial="#1D2440"),
]


def draw_theme(theme):
    """Writes its folder, and gives its entry of the manifest."""
    folder = THEMES_FOLDER / str(theme.id)
    folder.mkdir(parents=True, exist_ok=True)
    roles = []
    for role, draw in enumerate(ROLES):
        picture = theme.style(theme)
        hotspot = draw(picture)
        image = picture.finished()
        if role in (WORKING, BUSY):
            symbol = spinner_symbol(theme, 4 if role == WORKING else 7)
            symbol.save(folder / f"{role:02}-symbol.png", optimize=True)
            image.save(folder / "role-base.png", optimize=True)
            image.alpha_composite(symbol)
        if role == BUSY:
            image, hotspot = image.crop((0, 0, BUSY_PICTURE, BUSY_PICTURE)), (20, 20)
        image.save(folder / f"{role:02}.png", optimize=True)
        roles.append({"hotspot": hotspot})
    return {"id": theme.id, "name": theme.name, "roles": roles}


def draw_contact_sheet(manifest, path):
    """Every role large, with its hotspot, and at its real size on a light and a dark ground."""
    row_height = PICTURE + GRID
    sheet = Image.new("RGBA", (PICTURE * len(ROLES), row_height * len(manifest)), WHITE)
    for row, theme in enumerate(manifest):
        for role, entry in enumerate(theme["roles"]):
            image = Image.open(THEMES_FOLDER / str(theme["id"]) / f"{role:02}.png")
            left, top = role * PICTURE, row * row_height
            sheet.paste("#20242C", (left + GRID, top + PICTURE, left + PICTURE, top + row_height))
            for side, place in ((PICTURE, (left, top)), (GRID, (left, top + PICTURE)), (GRID, (left + GRID, top + PICTURE))):
                sheet.alpha_composite(image.resize((side, side), Image.Resampling.BOX), place)
            x, y = left + 2 * entry["hotspot"][0], top + 2 * entry["hotspot"][1]
            sheet.paste("#FF0000", (x, y, x + 2, y + 2))
    sheet.save(path)


if __name__ == "__main__":
    entries = [draw_theme(theme) for theme in THEMES]
    lines = ",\n".join("  " + json.dumps(entry, ensure_ascii=False) for entry in entries)
    (THEMES_FOLDER / "manifest.json").write_text(f"[\n{lines}\n]\n", encoding="utf-8")
    if len(sys.argv) > 1:
        draw_contact_sheet(entries, sys.argv[1])
