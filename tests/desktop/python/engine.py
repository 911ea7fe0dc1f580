"""Stands in for the OCR engine. It reads the size of the picture, not its text.

A test can put behaviour.py beside this module: code that runs in the engine's place, and may change `rows`.
"""

import os
import struct
from pathlib import Path


def row(left, top, text):
    return [[[left, top], [left + 80.0, top], [left + 80.0, top + 20.0], [left, top + 20.0]], text, 0.98]


class RapidOCR:
    def __call__(self, image):
        signature, width, height = struct.unpack_from(">8s8xII", Path(image).read_bytes())
        assert signature == b"\x89PNG\r\n\x1a\n"
        rows = [row(0, 2, "图片尺寸"), row(100, 0, f"{width}×{height}"), row(0, 22, "第二行")]

        scope = {"rows": rows, "image": Path(image), "os": os}
        behaviour = Path(__file__).with_name("behaviour.py")
        if behaviour.exists():
            exec(behaviour.read_text(encoding="utf-8"), scope)
        return scope["rows"], scope["rows"] and [0.1, 0.1, 0.1]
