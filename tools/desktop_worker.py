"""Reads the text of a picture for Vendrel, with RapidOCR (rapidocr_onnxruntime 1.4.4).

    desktop_worker.py ocr --image PICTURE --result RESULT.json

The result is UTF-8 JSON: {"ok": true, "text": "..."} or {"ok": false, "error": "..."}.
"""

import argparse
import json
import sys
import traceback
from pathlib import Path


def vertical_span(corners):
    heights = [y for _, y in corners]
    return min(heights), max(heights)


def join_rows(rows):
    """The engine finds pieces of text, in reading order; those that stand side by side make one line."""
    lines = []
    previous_span = None
    for corners, text, _score in rows:
        top, bottom = vertical_span(corners)
        if previous_span and previous_span[0] <= (top + bottom) / 2 <= previous_span[1]:
            lines[-1] += " " + text
        else:
            lines.append(text)
        previous_span = top, bottom
    return "\n".join(lines)


def recognise(image):
    # Imported here, so that a broken installation is reported like any other failure.
    from rapidocr_onnxruntime import RapidOCR

    rows, _timings = RapidOCR()(image)
    return join_rows(rows or [])


def main():
    # The program shows our output as UTF-8 when there is no result, whatever the system's code page.
    for stream in (sys.stdout, sys.stderr):
        stream.reconfigure(encoding="utf-8", errors="replace")

    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("task", choices=["ocr"])
    parser.add_argument("--image", required=True)
    parser.add_argument("--result", required=True, type=Path)
    arguments = parser.parse_args()

    try:
        result = {"ok": True, "text": recognise(arguments.image)}
    except Exception as error:
        traceback.print_exc()
        result = {"ok": False, "error": str(error) or type(error).__name__}
    arguments.result.write_text(json.dumps(result, ensure_ascii=False), encoding="utf-8", errors="replace")
    return 0 if result["ok"] else 1


if __name__ == "__main__":
    sys.exit(main())
