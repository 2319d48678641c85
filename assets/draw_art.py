#!/usr/bin/python3
"""Draws zantu's artwork: skin.bmp (three 260x170 mode panels), emblems.bmp
(ten 160x64 ID emblems), zantu.ico and icon.png, and icons/zantu-N.png, the
icon at each size an icon theme asks for (16 to 256 pixels), and the web page's
icon-192.png and icon-512.png.

Usage (from the repo root):  /usr/bin/python3 assets/draw_art.py [outdir]
Needs only Debian's python3-pil and fonts-dejavu-core.  Output is
byte-for-byte identical on every run: the only noise comes from a seeded RNG.
"""
import io, os, random, struct, sys
from PIL import Image, ImageDraw, ImageFilter, ImageFont, ImageOps

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
COND_BOLD = FONT_DIR + "DejaVuSansCondensed-Bold.ttf"
SS = 4                                     # supersampling factor for shapes

# ---- layout ---------------------------------------------------------------
PANEL_W, PANEL_H, MODES = 260, 170, 3
BAND_LINE = 23                             # lower line of the title band
INNER = (2, BAND_LINE, 257, 163)           # inner outline rectangle
CORNER = 11                                # window region: 11x11 corner ellipse
TITLE_XY = (11, -1)                        # "zantu" lands on x 12..60, y 3..17
SUBTITLE_XY = (12, 18)                     # subtitle crosses the band line
CLOSE_BOX = (240, 7, 250, 17)              # the close mark
NAME_FIELD = (58, 62, 250, 83)             # outline pixels, inclusive
CLASS_FIELD = (143, 37, 250, 58)
EMBLEM_SLOT = (52, 91, 211, 154)           # where the program pastes an emblem
SUBTITLES = [["forPSOeInII"], ["forPSOBB"], ["forPSOBB", "v1.13.3"]]
CLASS_FIELD_IN = [False, True, True]

# ---- colours --------------------------------------------------------------
RAMP_DARK, RAMP_LIGHT, RAMP_N = (34, 44, 68), (132, 148, 186), 56
BASE_LEVEL = 33                            # mean brushed-slate level
BAND_SHIFT = -8                            # title band is a few levels darker
OUTLINE = (18, 22, 32)
INNER_LINE = (30, 37, 54)
BEVEL_LIGHT = (150, 166, 200)
FIELD_FILL = (44, 54, 78)
TEXT = (246, 248, 252)
SHADOW = (10, 14, 24)

EMBLEM_W, EMBLEM_H = 160, 64
# (name, badge colour, ribbon top, ribbon bottom, letter outline)
IDS = [
    ("VIRIDIA",    (30, 132, 78),   (24, 104, 62),   (12, 70, 40),    (6, 40, 22)),
    ("GREENNILL",  (126, 206, 84),  (92, 168, 58),   (58, 122, 34),   (26, 64, 14)),
    ("SKYLY",      (92, 190, 240),  (56, 150, 214),  (30, 106, 170),  (10, 52, 92)),
    ("BLUEFULL",   (52, 96, 222),   (40, 72, 190),   (22, 42, 136),   (10, 18, 70)),
    ("PURPLENUM",  (150, 78, 206),  (118, 56, 174),  (80, 32, 128),   (40, 12, 70)),
    ("PINKAL",     (244, 126, 182), (220, 88, 150),  (172, 52, 110),  (92, 20, 56)),
    ("REDRIA",     (222, 50, 54),   (186, 34, 40),   (132, 18, 24),   (66, 6, 10)),
    ("ORAN",       (248, 146, 40),  (226, 112, 20),  (176, 76, 8),    (92, 38, 0)),
    ("YELLOWBOZE", (250, 214, 52),  (218, 168, 22),  (168, 118, 6),   (82, 54, 0)),
    ("WHITILL",    (244, 246, 250), (196, 204, 218), (146, 156, 176), (46, 54, 74)),
]
BADGE_R = 28.0                             # badge circle radius (56 px across)
RIBBON = (5, 21, 155, 44)                  # ribbon across the badge (x0,y0,x1,y1)
NAME_SIZE, NAME_TRACK = 12, 3              # spaced capitals


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


RAMP = [mix(RAMP_DARK, RAMP_LIGHT, i / (RAMP_N - 1)) for i in range(RAMP_N)]


# ---- brushed slate --------------------------------------------------------
def brushed_levels(w, h, seed=1987, unit=1.0):
    """Ramp level per pixel: long horizontal streaks, a soft diagonal sheen and
    a gentle top-to-bottom falloff.  Levels snap to RAMP so the emblem strip,
    cut from the same field, pastes onto a panel without a seam.  `unit` is
    pixels per unit of the layout, so that an icon drawn larger gets the same
    sheen and streak lengths with finer grain."""
    rng = random.Random(seed)
    step = round(23 * unit)
    levels = []
    for y in range(h):
        row = rng.gauss(0, 0.9)
        knots = [rng.gauss(0, 1.4) for _ in range(w // step + 2)]
        line = []
        for x in range(w):
            k, f = divmod(x, step)
            f /= step
            streak = knots[k] * (1 - f) + knots[k + 1] * f
            d = (x / unit * 0.45 + y / unit - 70) / 55.0
            sheen = 3.2 / (1 + d * d)
            v = BASE_LEVEL + 2.5 - 5.0 * y / h + row + streak + sheen + rng.gauss(0, 0.35)
            line.append(max(0, min(RAMP_N - 1, round(v))))
        levels.append(line)
    return levels


def levels_image(levels, shift=0):
    img = Image.new("RGB", (len(levels[0]), len(levels)))
    img.putdata([RAMP[max(0, min(RAMP_N - 1, v + shift))] for row in levels for v in row])
    return img


def ss_mask(size, draw_fn):
    """Anti-aliased L mask: draw at SS x scale, box-average back down."""
    m = Image.new("L", (size[0] * SS, size[1] * SS), 0)
    draw_fn(ImageDraw.Draw(m), SS)
    return m.reduce(SS)


def shade(img, mask, colour, strength=1.0):
    """Composite a flat colour through a mask (optionally weakened)."""
    if strength != 1.0:
        mask = mask.point(lambda v: round(v * strength))
    img.paste(Image.new("RGB", img.size, colour), (0, 0), mask)


def spaced_text(draw, xy, text, font, fill, track=0, stroke=0, stroke_fill=None):
    """Per-letter drawing so capitals can be letter-spaced; outlines go down
    first so no outline ever bites into a neighbouring letter."""
    passes = [(stroke, stroke_fill)] if stroke else []
    for width, colour in passes + [(0, fill)]:
        x = xy[0]
        for ch in text:
            draw.text((round(x), xy[1]), ch, font=font, fill=colour,
                      stroke_width=width, stroke_fill=colour)
            x += font.getlength(ch) + track


def spaced_width(text, font, track):
    return sum(font.getlength(c) for c in text) + track * (len(text) - 1)


def soft_shadow(img, xy, text, font, track=0, blur=1.0, alpha=0.7):
    m = Image.new("L", img.size, 0)
    spaced_text(ImageDraw.Draw(m), xy, text, font, 255, track)
    shade(img, m.filter(ImageFilter.GaussianBlur(blur)), SHADOW, alpha)


# ---- panels ---------------------------------------------------------------
def draw_field(img, box):
    x0, y0, x1, y1 = box
    d = ImageDraw.Draw(img)
    d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=FIELD_FILL)
    d.line((x0 + 1, y0 + 1, x1 - 1, y0 + 1), fill=mix(FIELD_FILL, OUTLINE, 0.5))
    d.rectangle(box, outline=OUTLINE)
    d.line((x0, y1 + 1, x1 + 1, y1 + 1), fill=mix(RAMP[BASE_LEVEL], BEVEL_LIGHT, 0.55))
    d.line((x1 + 1, y0, x1 + 1, y1 + 1), fill=mix(RAMP[BASE_LEVEL], BEVEL_LIGHT, 0.55))


def draw_label(img, text, right, box):
    font = ImageFont.truetype(BOLD, 11)
    l, t, r, b = font.getbbox(text)
    xy = (right - r, (box[1] + box[3] + 1) // 2 - (t + b + 1) // 2)
    soft_shadow(img, (xy[0] + 1, xy[1] + 1), text, font, blur=0.8, alpha=0.8)
    ImageDraw.Draw(img).text(xy, text, font=font, fill=TEXT)


def draw_slot(img):
    """Empty emblem slot: an engraved frame plus a faint ghost of the badge."""
    x0, y0, x1, y1 = EMBLEM_SLOT
    d = ImageDraw.Draw(img)
    d.line((x0 - 1, y0 - 1, x1 + 1, y0 - 1), fill=mix(RAMP[BASE_LEVEL], OUTLINE, 0.45))
    d.line((x0 - 1, y0 - 1, x0 - 1, y1 + 1), fill=mix(RAMP[BASE_LEVEL], OUTLINE, 0.45))
    d.line((x0 - 1, y1 + 1, x1 + 1, y1 + 1), fill=mix(RAMP[BASE_LEVEL], BEVEL_LIGHT, 0.4))
    d.line((x1 + 1, y0 - 1, x1 + 1, y1 + 1), fill=mix(RAMP[BASE_LEVEL], BEVEL_LIGHT, 0.4))
    ghost = ss_mask(img.size, lambda g, s: badge_shape(g, s, x0, y0))
    edge = ghost.filter(ImageFilter.FIND_EDGES)
    shade(img, ghost, SHADOW, 0.10)
    shade(img, edge, BEVEL_LIGHT, 0.18)


def draw_panel(levels, mode):
    img = levels_image(levels)
    band = levels_image(levels, BAND_SHIFT).crop((0, 0, PANEL_W, BAND_LINE))
    img.paste(band, (0, 0))
    d = ImageDraw.Draw(img)
    # inner frame, engraved: dark line with a light line just inside it
    x0, y0, x1, y1 = INNER
    d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), outline=mix(RAMP[BASE_LEVEL], BEVEL_LIGHT, 0.35))
    d.rectangle(INNER, outline=INNER_LINE)
    d.line((1, 1, PANEL_W - 2, 1), fill=mix(RAMP[BASE_LEVEL + BAND_SHIFT], BEVEL_LIGHT, 0.45))
    # window edge, rounded like the 11x11 corner ellipse of the window region
    edge = ss_mask(img.size, lambda g, s: (
        g.rectangle((0, 0, PANEL_W * s, PANEL_H * s), fill=255),
        g.rounded_rectangle((s, s, (PANEL_W - 1) * s - 1, (PANEL_H - 1) * s - 1),
                            radius=(CORNER / 2 - 1) * s, fill=0)))
    shade(img, edge, OUTLINE)
    # title, subtitle and close mark
    title = ImageFont.truetype(COND_BOLD, 18)
    soft_shadow(img, (TITLE_XY[0] + 1, TITLE_XY[1] + 1), "zantu", title, blur=1.0, alpha=0.9)
    d.text(TITLE_XY, "zantu", font=title, fill=TEXT)
    small = ImageFont.truetype(BOLD, 8)
    x, y = SUBTITLE_XY
    # open a gap in the band line so the subtitle reads like a legend
    r = small.getbbox(SUBTITLES[mode][0])[2]
    for row in (BAND_LINE, BAND_LINE + 1):
        d.line((x - 3, row, x + r + 2, row), fill=RAMP[BASE_LEVEL])
    for line in SUBTITLES[mode]:
        soft_shadow(img, (x + 1, y + 1), line, small, blur=0.6, alpha=0.8)
        d.text((x, y), line, font=small, fill=TEXT)
        y += 9
    cx0, cy0, cx1, cy1 = CLOSE_BOX
    cross = ss_mask(img.size, lambda g, s: [g.line(p, fill=255, width=round(1.9 * s)) for p in (
        ((cx0 + .5) * s, (cy0 + .5) * s, (cx1 + .5) * s, (cy1 + .5) * s),
        ((cx0 + .5) * s, (cy1 + .5) * s, (cx1 + .5) * s, (cy0 + .5) * s))])
    shade(img, cross.filter(ImageFilter.GaussianBlur(1.0)).transform(
        img.size, Image.AFFINE, (1, 0, -1, 0, 1, -1)), SHADOW, 0.8)
    shade(img, cross, TEXT)
    # fields
    draw_field(img, NAME_FIELD)
    draw_label(img, "name", NAME_FIELD[0] - 7, NAME_FIELD)
    if CLASS_FIELD_IN[mode]:
        draw_field(img, CLASS_FIELD)
        draw_label(img, "class", CLASS_FIELD[0] - 7, CLASS_FIELD)
    draw_slot(img)
    return img


# ---- emblems --------------------------------------------------------------
def badge_shape(g, s, ox=0, oy=0, grow=0.0):
    """The badge outline (circle + ribbon) in mask g at scale s, offset ox,oy."""
    cx, cy, r = ox + EMBLEM_W / 2, oy + EMBLEM_H / 2, BADGE_R + grow
    g.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), fill=255)
    x0, y0, x1, y1 = RIBBON
    g.rounded_rectangle(((ox + x0 - grow) * s, (oy + y0 - grow) * s,
                         (ox + x1 + grow) * s, (oy + y1 + grow) * s),
                        radius=((y1 - y0) / 2 + grow) * s, fill=255)


def gradient(size, top, bottom):
    """Vertical colour gradient, top -> bottom."""
    return ImageOps.colorize(Image.linear_gradient("L").resize(size, Image.BILINEAR), top, bottom)


def radial(size, centre, rad):
    """Round L gradient: 0 at centre, 255 from rad outwards."""
    g = Image.new("L", size, 255)
    g.paste(Image.radial_gradient("L").resize((2 * rad, 2 * rad), Image.BILINEAR),
            (centre[0] - rad, centre[1] - rad))
    return g


def draw_emblem(bg, ident):
    name, colour, rib_top, rib_bottom, dark = ident
    img = bg.copy()
    size = img.size
    cx, cy = EMBLEM_W / 2, EMBLEM_H / 2
    # cast shadow of the whole badge onto the slate
    sh = ss_mask(size, lambda g, s: badge_shape(g, s, 0.6, 1.2))
    shade(img, sh.filter(ImageFilter.GaussianBlur(1.3)), SHADOW, 0.55)
    # the disc: lit from the upper left, dark rim, thin bright inner ring
    disc = ss_mask(size, lambda g, s: g.ellipse(((cx - BADGE_R) * s, (cy - BADGE_R) * s,
                                                 (cx + BADGE_R) * s, (cy + BADGE_R) * s), fill=255))
    light = mix(colour, (255, 255, 255), 0.35)
    deep = mix(colour, (0, 0, 0), 0.3)
    lit = radial(size, (round(cx - 10), round(cy - 13)), 44)
    img.paste(ImageOps.colorize(lit, light, deep, mid=colour, midpoint=100), (0, 0), disc)
    rim = ss_mask(size, lambda g, s: g.ellipse(((cx - BADGE_R) * s, (cy - BADGE_R) * s,
                                                (cx + BADGE_R) * s, (cy + BADGE_R) * s),
                                               outline=255, width=round(1.2 * s)))
    shade(img, rim, mix(deep, (0, 0, 0), 0.35))
    r2 = BADGE_R - 4
    ring = ss_mask(size, lambda g, s: g.ellipse(((cx - r2) * s, (cy - r2) * s,
                                                 (cx + r2) * s, (cy + r2) * s),
                                                outline=255, width=round(0.9 * s)))
    shade(img, ring, (255, 255, 255), 0.55)
    # the ribbon across the disc, carrying the name
    x0, y0, x1, y1 = RIBBON
    rib = ss_mask(size, lambda g, s: g.rounded_rectangle(
        (x0 * s, y0 * s, x1 * s, y1 * s), radius=(y1 - y0) / 2 * s, fill=255))
    band = gradient((size[0], y1 - y0 + 1), rib_top, rib_bottom)
    full = Image.new("RGB", size)
    full.paste(band, (0, y0))
    img.paste(full, (0, 0), rib)
    rib_edge = ss_mask(size, lambda g, s: g.rounded_rectangle(
        (x0 * s, y0 * s, x1 * s, y1 * s), radius=(y1 - y0) / 2 * s,
        outline=255, width=round(1.1 * s)))
    shade(img, rib_edge, mix(rib_bottom, (0, 0, 0), 0.45))
    hi = ss_mask(size, lambda g, s: g.line(((x0 + 10) * s, (y0 + 2) * s, (x1 - 10) * s, (y0 + 2) * s),
                                           fill=255, width=round(0.8 * s)))
    shade(img, hi, (255, 255, 255), 0.35)
    # the name: white spaced capitals with a dark outline so it reads on any colour
    font = ImageFont.truetype(BOLD, NAME_SIZE)
    w = spaced_width(name, font, NAME_TRACK)
    l, t, r, b = font.getbbox("H")
    xy = (round(cx - w / 2), round((y0 + y1 + 1) / 2 - (t + b) / 2))
    soft_shadow(img, (xy[0] + 1, xy[1] + 1), name, font, NAME_TRACK, blur=0.9, alpha=0.8)
    spaced_text(ImageDraw.Draw(img), xy, name, font, TEXT, NAME_TRACK, stroke=1, stroke_fill=dark)
    # the outermost pixels stay bare slate (a shadow tail can reach them) so
    # the pasted emblem meets the panel without a seam
    keep = Image.new("L", size, 255)
    ImageDraw.Draw(keep).rectangle((1, 1, size[0] - 2, size[1] - 2), fill=0)
    img.paste(bg, (0, 0), keep)
    return img


# ---- icon -----------------------------------------------------------------
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def draw_icon(size=32):
    """A white, slightly slanted 'z' on a rounded slate tile, RGBA, size x size.
    The shapes are laid out on a 32-unit grid and drawn for each size at eight
    times that size, so every size gets edges of its own rather than a resize
    of another size's pixels."""
    s = 8
    u = s * size / 32                      # supersampled pixels per grid unit
    tile = levels_image(brushed_levels(size, size, seed=7, unit=size / 32)).resize(
        (size * s, size * s), Image.NEAREST)
    shape = Image.new("L", tile.size, 0)
    g = ImageDraw.Draw(shape)
    g.rounded_rectangle((0, 0, size * s - 1, size * s - 1), radius=6 * u, fill=255)
    glyph = Image.new("L", tile.size, 0)
    g = ImageDraw.Draw(glyph)
    zig = [(8, 7), (25, 7), (25, 11), (14, 21), (25, 21), (25, 25), (7, 25), (7, 21), (18, 11), (8, 11)]
    g.polygon([((x + 0.22 * (16 - y)) * u, y * u) for x, y in zig], fill=255)   # a slight italic lean
    img = tile
    sh = glyph.transform(tile.size, Image.AFFINE, (1, 0, -u, 0, 1, -u)).filter(ImageFilter.GaussianBlur(u))
    shade(img, sh, SHADOW, 0.7)
    shade(img, glyph, TEXT)
    # The outline stays one pixel wide up to 64 pixels, then grows slowly.
    border = Image.new("L", tile.size, 0)
    ImageDraw.Draw(border).rounded_rectangle((0, 0, size * s - 1, size * s - 1), radius=6 * u,
                                             outline=255, width=s * max(1, size // 64))
    shade(img, border, OUTLINE)
    out = img.resize((size, size), Image.BOX)
    out.putalpha(shape.resize((size, size), Image.BOX))
    return out


# ---- palette and file writers ---------------------------------------------
def to_palette(img, count, tiles=1):
    """Slate ramp colours first (so the brushed background keeps exact colours
    in every file), then median cut over the remaining pixels, one share per
    horizontal tile so each emblem keeps colours of its own hue; every pixel is
    then mapped to its nearest entry."""
    present = {c for _, c in img.getcolors(1 << 24)}
    pal = [c for c in RAMP if c in present]
    h = img.height // tiles
    shares = [(img.crop((0, t * h, img.width, (t + 1) * h)), (count - len(pal)) // tiles)
              for t in range(tiles)]
    for part, n in shares + [(img, count)]:
        others = [p for p in part.getdata() if p not in RAMP]
        n = min(n, count - len(pal))
        if not others or n <= 0:
            continue
        strip = Image.new("RGB", (len(others), 1))
        strip.putdata(others)
        q = strip.quantize(n, method=Image.MEDIANCUT)
        flat = q.getpalette()
        for _, i in sorted(q.getcolors(), key=lambda ci: ci[1]):
            c = tuple(flat[3 * i:3 * i + 3])
            if c not in pal and len(pal) < count:
                pal.append(c)
    pal += [OUTLINE] * (count - len(pal))
    lut = {}
    for c in present:
        lut[c] = min(range(count), key=lambda i: (pal[i][0] - c[0]) ** 2 * 3
                     + (pal[i][1] - c[1]) ** 2 * 4 + (pal[i][2] - c[2]) ** 2 * 2)
    return pal, bytes(lut[p] for p in img.getdata())


def dib(w, h, pal, idx, mask=None):
    """BITMAPINFOHEADER + palette + bottom-up 8 bpp rows (+ AND mask for icons)."""
    rows = b"".join(idx[y * w:(y + 1) * w] + b"\0" * (-w % 4) for y in reversed(range(h)))
    height = h * 2 if mask is not None else h
    head = struct.pack("<IiiHHIIiiII", 40, w, height, 1, 8, 0, len(rows) + (len(mask) if mask else 0),
                       2835, 2835, len(pal) if mask is None else 0, 0)
    return head + b"".join(bytes((b, g, r, 0)) for r, g, b in pal) + rows + (mask or b"")


def write_bmp(path, img, count, tiles=1):
    pal, idx = to_palette(img, count, tiles)
    body = dib(img.width, img.height, pal, idx)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, 14 + 40 + 4 * count) + body)


def and_mask(alpha, size):
    """An icon's AND mask: one bit a pixel, set where the picture is clear,
    bottom-up rows padded to four bytes."""
    mask = b""
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            bits = bits << 1 | (alpha[y * size + x] < 128)
        row = bits << (-size % 8)
        mask += row.to_bytes((size + 7) // 8, "big") + b"\0" * (-((size + 7) // 8) % 4)
    return mask


def icon_image_256_colours(rgba):
    """The 32 x 32 image every Windows can show: 256 colours and a mask."""
    rgb = Image.new("RGB", rgba.size, (0, 0, 0))
    rgb.paste(rgba, (0, 0), rgba)
    pal, idx = to_palette(rgb, 256)
    return dib(rgba.width, rgba.height, pal, idx, and_mask(rgba.getchannel("A").tobytes(), rgba.width))


def icon_image_true_colour(rgba):
    """A 32-bit image with its soft edges in the alpha channel, and the mask
    for whatever ignores that."""
    size = rgba.width
    r, g, b, a = rgba.split()
    rows = Image.merge("RGBA", (b, g, r, a)).transpose(Image.FLIP_TOP_BOTTOM).tobytes()
    mask = and_mask(a.tobytes(), size)
    head = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(rows) + len(mask), 0, 0, 0, 0)
    return head + rows + mask


def icon_image_png(rgba):
    """The 256-pixel image as Windows Vista and later take it: a PNG."""
    out = io.BytesIO()
    rgba.save(out, "PNG", optimize=False)
    return out.getvalue()


def write_ico(path, images):
    """An icon file of (size, colour count, bits a pixel, image bytes), in
    that order; a size of 256 is written as 0."""
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries = b""
    for size, colours, bits, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(head + entries + b"".join(data for _, _, _, data in images))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out, exist_ok=True)
    levels = brushed_levels(PANEL_W, PANEL_H)
    skin = Image.new("RGB", (PANEL_W, PANEL_H * MODES))
    for m in range(MODES):
        skin.paste(draw_panel(levels, m), (0, PANEL_H * m))
    write_bmp(os.path.join(out, "skin.bmp"), skin, 256)
    x0, y0, x1, y1 = EMBLEM_SLOT
    bg = levels_image([row[x0:x1 + 1] for row in levels[y0:y1 + 1]])
    strip = Image.new("RGB", (EMBLEM_W, EMBLEM_H * len(IDS)))
    for i, ident in enumerate(IDS):
        strip.paste(draw_emblem(bg, ident), (0, EMBLEM_H * i))
    write_bmp(os.path.join(out, "emblems.bmp"), strip, 255, len(IDS))
    icon = draw_icon()
    icon.save(os.path.join(out, "icon.png"), optimize=False)
    # The Windows program's icon: the 256-colour 32 x 32 image, and each size
    # Windows shows (title bar, taskbar, Alt+Tab, Explorer's large views)
    # drawn at its own size.
    write_ico(os.path.join(out, "zantu.ico"), [
        (16, 0, 32, icon_image_true_colour(draw_icon(16))),
        (24, 0, 32, icon_image_true_colour(draw_icon(24))),
        (32, 0, 8, icon_image_256_colours(icon)),
        (48, 0, 32, icon_image_true_colour(draw_icon(48))),
        (256, 0, 32, icon_image_png(draw_icon(256))),
    ])
    # The installed Linux program's icon theme sizes, each drawn at its size.
    os.makedirs(os.path.join(out, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        draw_icon(size).save(os.path.join(out, "icons", "zantu-%d.png" % size), optimize=False)
    # The web page's manifest offers phones' home screens these sizes. The
    # page is downloaded, so they keep 256 colours (with their soft corners),
    # which takes the larger one from 130 KB to 20 KB.
    for size in (192, 512):
        draw_icon(size).quantize(256, method=Image.FASTOCTREE).save(
            os.path.join(out, "icon-%d.png" % size), optimize=True)


if __name__ == "__main__":
    main()
