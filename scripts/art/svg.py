"""A tiny SVG writer for the game's art.

The game rasterises its SVGs with the nanosvg parser inside SDL2_image, so everything written
here stays inside what nanosvg understands: paths and basic shapes, linear and radial gradients
(referenced by id), opacity and transforms. No filters, masks, text, <use> or CSS classes.
Numbers are rounded so that the output is small and identical from run to run.
"""

import math


def num(v):
    """Shortest stable text for a coordinate: at most two decimals, no trailing zeros."""
    r = round(float(v), 2)
    if r == 0:
        return "0"
    text = f"{r:.2f}".rstrip("0").rstrip(".")
    return text


def pct(v):
    """Bounding-box fractions are written as percentages: nanosvg reads bare numbers in
    gradient geometry as user units, not as fractions of the shape."""
    return num(v * 100) + "%"


def poly_path(points, close=True):
    """Path data through the given points with straight segments."""
    head = f"M{num(points[0][0])} {num(points[0][1])}"
    body = "".join(f"L{num(x)} {num(y)}" for x, y in points[1:])
    return head + body + ("Z" if close else "")


def smooth_path(points, close=True, tension=0.5):
    """A closed (or open) Catmull-Rom curve through the points, written as cubic Beziers."""
    n = len(points)
    if n < 3:
        return poly_path(points, close)
    d = [f"M{num(points[0][0])} {num(points[0][1])}"]
    count = n if close else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if close or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if close or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    if close:
        d.append("Z")
    return "".join(d)


def star_points(cx, cy, r_out, r_in, n, rot=-90.0):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


class Svg:
    """One SVG document. Elements are appended as text; gradients get ids unique to the file."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    # ---- paint servers -------------------------------------------------------------------
    def _new_id(self, kind):
        self._ids += 1
        return f"{kind}{self._ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            extra = "" if opacity == 1 else f' stop-opacity="{num(opacity)}"'
            out.append(f'<stop offset="{num(offset)}" stop-color="{color}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient in the shape's bounding box (0..1); returns a fill value."""
        gid = self._new_id("l")
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{pct(x1)}" y1="{pct(y1)}" '
            f'x2="{pct(x2)}" y2="{pct(y2)}">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        """Radial gradient in the shape's bounding box (0..1); returns a fill value."""
        gid = self._new_id("r")
        focus = ""
        if fx is not None:
            focus = f' fx="{pct(fx)}" fy="{pct(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{pct(cx)}" cy="{pct(cy)}" r="{pct(r)}"{focus}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    # ---- elements ------------------------------------------------------------------------
    @staticmethod
    def _style(fill="none", stroke=None, width=None, opacity=None, join="round", cap="round",
               fill_opacity=None, stroke_opacity=None):
        parts = [f'fill="{fill}"']
        if fill_opacity is not None:
            parts.append(f'fill-opacity="{num(fill_opacity)}"')
        if stroke:
            parts.append(f'stroke="{stroke}"')
            parts.append(f'stroke-width="{num(width if width is not None else 3)}"')
            parts.append(f'stroke-linejoin="{join}"')
            parts.append(f'stroke-linecap="{cap}"')
            if stroke_opacity is not None:
                parts.append(f'stroke-opacity="{num(stroke_opacity)}"')
        if opacity is not None and opacity != 1:
            parts.append(f'opacity="{num(opacity)}"')
        return " ".join(parts)

    def add(self, raw):
        self.body.append(raw)

    def path(self, d, **style):
        self.body.append(f'<path d="{d}" {self._style(**style)}/>')

    def circle(self, cx, cy, r, **style):
        self.body.append(
            f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {self._style(**style)}/>')

    def ellipse(self, cx, cy, rx, ry, **style):
        self.body.append(
            f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
            f'{self._style(**style)}/>')

    def rect(self, x, y, w, h, rx=0, **style):
        corner = f' rx="{num(rx)}"' if rx else ""
        self.body.append(
            f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{corner} '
            f'{self._style(**style)}/>')

    def line(self, x1, y1, x2, y2, stroke, width=3, opacity=None):
        self.path(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}", stroke=stroke, width=width,
                  opacity=opacity)

    def poly(self, points, close=True, **style):
        self.path(poly_path(points, close), **style)

    def smooth(self, points, close=True, tension=0.5, **style):
        self.path(smooth_path(points, close, tension), **style)

    def group(self, transform=None, opacity=None):
        """Open a group; close it with end()."""
        attrs = []
        if transform:
            attrs.append(f'transform="{transform}"')
        if opacity is not None:
            attrs.append(f'opacity="{num(opacity)}"')
        self.body.append("<g" + ("" if not attrs else " " + " ".join(attrs)) + ">")

    def end(self):
        self.body.append("</g>")

    # ---- output --------------------------------------------------------------------------
    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" '
                f'height="{num(self.height)}" viewBox="0 0 {num(self.width)} {num(self.height)}">')
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + defs + "\n".join([""] + self.body + [""]) + "</svg>\n"
