#!/usr/bin/python3
"""Draws the program's icon and the picture timer's hourglass. Run it after changing them; the results are committed."""
import math
from pathlib import Path

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parent.parent
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
BLUE, DEEP_BLUE, MINT, WHITE = "#4C8BF5", "#245FC9", "#9CE8C4", "#FFFFFF"


def stroke(draw, points, width, colour):
    draw.line(points, fill=colour, width=round(width))
    for x, y in points:
        draw.ellipse((x - width / 2, y - width / 2, x + width / 2, y + width / 2), fill=colour)


def draw_icon(size):
    """A clock whose ring has nearly run out; small sizes get heavier strokes."""
    side, centre = 1024, 512
    weight = 112 if size <= 24 else 84
    shade = Image.linear_gradient("L").resize((side, side))
    ground = Image.composite(Image.new("RGBA", shade.size, DEEP_BLUE), Image.new("RGBA", shade.size, BLUE), shade)
    outline = Image.new("L", ground.size)
    margin = 0 if size <= 24 else 32
    ImageDraw.Draw(outline).rounded_rectangle((margin, margin, side - margin, side - margin), 220, fill=255)
    ground.putalpha(outline)

    def on_ring(degrees):
        return centre + 310 * math.sin(math.radians(degrees)), centre - 310 * math.cos(math.radians(degrees))

    draw = ImageDraw.Draw(ground)
    stroke(draw, [on_ring(angle) for angle in range(0, 271)], weight, WHITE)
    stroke(draw, [on_ring(angle) for angle in range(302, 329)], weight, MINT)
    stroke(draw, [(centre, 350), (centre, centre), (630, 590)], weight, WHITE)
    return ground.resize((size, size), Image.BOX)


def draw_hourglass():
    scale, middle = 8, 48
    picture = Image.new("RGBA", (96 * scale, 116 * scale))
    draw = ImageDraw.Draw(picture)

    def half_width(y):
        return 4 + 29 * math.sin(min(1, abs(y - 58) / 40) * math.pi / 2) ** 1.5

    def glass(top, bottom, inset, colour, narrowest=lambda y: 99):
        rows = [top + step / 4 for step in range((bottom - top) * 4 + 1)]
        edge = [(max(0, min(half_width(y) - inset, narrowest(y))), y) for y in rows]
        outline = [(middle - x, y) for x, y in edge] + [(middle + x, y) for x, y in reversed(edge)]
        draw.polygon([(x * scale, y * scale) for x, y in outline], fill=colour)

    glass(10, 106, -3, "#7FA9D8")
    glass(10, 106, 1, "#E4F1FC")
    glass(32, 58, 2, "#F6B73C")
    glass(58, 104, 2, "#F6B73C", lambda y: max(1.5, (y - 78) * 1.7))
    for top in (1, 103):
        draw.rounded_rectangle([v * scale for v in (5, top, 91, top + 12)], 6 * scale, fill="#B9733E")
    return picture.resize((96, 116), Image.BOX)


icons = [draw_icon(size) for size in ICON_SIZES]
icons[-1].save(ROOT / "src/shell/resources/Vendrel.ico", sizes=[icon.size for icon in icons], append_images=icons[:-1])
draw_hourglass().save(ROOT / "src/clocks/CardImage.png", optimize=True)
