#!/usr/bin/env python3
"""Scale.py: how the page scales the playfield, at whole and fractional display scales.

usage: Scale.py PAGE_DIR

For each window size and device pixel ratio in the table: the scale the playfield is
shown at, whether the canvas holds the picture's own pixels (enlarged by the browser
without smoothing) or blocks enlarged to the next whole number (brought down smoothly),
and that every picture pixel is an even block there."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from EndToEnd import CANVAS, Run  # noqa: E402

# Window size, device pixel ratio; then the device pixels shown for each picture pixel
# (to two places), the canvas's block size and its rendering.
CASES = [
    ((1000, 800), 1, 1.0, 1, "pixelated"),  # room for 900 x 600: the picture's own pixels
    ((1000, 800), 2, 2.0, 1, "pixelated"),  # a whole display scale stays whole
    ((1000, 800), 1.5, 1.67, 2, "auto"),    # 1.5: blocks of 2, brought down smoothly
    ((1000, 800), 1.25, 1.39, 2, "auto"),
    ((1000, 800), 1.75, 1.94, 2, "auto"),   # 1.75 x 1.11 is nearer 2 than a whole 1
    ((1920, 1080), 1, None, 2, "auto"),     # a whole 1 would leave 40% of the screen
    ((1920, 1400), 1, 2.0, 1, "pixelated"),
    ((600, 500), 1, None, 1, "auto"),       # smaller than the picture: it shrinks
]

LAYOUT = f"""(() => {{
  const c = {CANVAS}, r = c.getBoundingClientRect(), field = document.getElementById('playfield');
  return [c.width, c.height, r.width * devicePixelRatio, r.height * devicePixelRatio, c.style.imageRendering,
          field.clientWidth * devicePixelRatio, field.clientHeight * devicePixelRatio,
          r.x * devicePixelRatio, r.y * devicePixelRatio];
}})()"""

# Whether every block x block square of the canvas's top-left 60 x 40 picture pixels is
# one colour.
EVEN_BLOCKS = f"""(block => {{
  const d = {CANVAS}.getContext('2d').getImageData(0, 0, 60 * block, 40 * block).data;
  const at = (x, y) => ((y * 60 * block + x) * 4);
  for (let y = 0; y < 40 * block; y++)
    for (let x = 0; x < 60 * block; x++) {{
      const a = at(x, y), b = at(x - x % block, y - y % block);
      if (d[a] !== d[b] || d[a + 1] !== d[b + 1] || d[a + 2] !== d[b + 2]) return false;
    }}
  return true;
}})"""


def main():
    server = cdp.PageServer(sys.argv[1])
    browser = cdp.Browser(1000, 800)
    run = Run(browser)

    def checks():
        for (width, height), ratio, scale, block, rendering in CASES:
            name = f"{width} x {height} at {ratio}x"
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=False)
            browser.navigate(server.url)
            browser.wait_for(f"{CANVAS} !== null && corvanePage.timing.some(t => t[0] === 1)", 30)
            (canvas_w, canvas_h, shown_w, shown_h, shown_rendering,
             field_w, field_h, x, y) = browser.evaluate(LAYOUT)
            fits = min(field_w / 900, field_h / 600)
            expected = fits if scale is None else scale
            run.check(f"{name}: shown at {expected:.2f} device pixels a pixel",
                      abs(shown_w / 900 - expected) < 0.01 and abs(shown_h / 600 - expected) < 0.01,
                      (shown_w, shown_h))
            run.check(f"{name}: the canvas holds blocks of {block}, rendered {rendering}",
                      (canvas_w, canvas_h, shown_rendering) == (900 * block, 600 * block, rendering),
                      (canvas_w, canvas_h, shown_rendering))
            # Layout keeps positions in 64ths of a CSS pixel; painting snaps them to the
            # device pixel they round to.
            run.check(f"{name}: at whole device pixels",
                      abs(x - round(x)) < 0.05 and abs(y - round(y)) < 0.05, (x, y))
            if block > 1:
                run.check(f"{name}: every picture pixel is an even block",
                          browser.evaluate(f"{EVEN_BLOCKS}({block})"))

    return run.play(server, checks)


if __name__ == "__main__":
    sys.exit(main())
