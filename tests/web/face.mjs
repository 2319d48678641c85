// Reads the face of zantu's window from a screenshot of the page and says
// what it shows, comparing every pixel with the program's own pictures, as
// tests/e2e/face.py does for the desktop programs:
//   panel     0, 1, 2 or 'none': the skin panel outside the controls and the
//             emblem area
//   emblem    -1 to 9, or '?': the emblem shown (-1: the bare panel)
//   classlist 'shown' or 'hidden'
//   corners   'ok' when the corners cut off by the rounded region show the
//             page behind and the pixels just inside them the panel's outline
//   rest      a digest of every pixel of the face but the name box's
import {createHash} from 'node:crypto';
import {readFileSync} from 'node:fs';
import {inflateSync} from 'node:zlib';

export const WIDTH = 260, HEIGHT = 170;
const EMBLEM_RECT = [52, 91, 212, 155];
const EMBLEM_HEIGHT = 64;
const NAME_BOX = [59, 63, 250, 83];
const CLASS_LIST = [144, 38, 250, 58];
// Left and right (exclusive) of the region's top rows; the bottom ones mirror
// them.
const REGION_TOP_ROWS = [[3, 257], [2, 258], [1, 259]];

// An image as {width, height, rgb(x, y)} with rgb a 0xRRGGBB number.
function image(width, height, pixel) {
  return {width, height, rgb: pixel};
}

// An uncompressed BMP of 8 bits per pixel, as assets/ holds.
export function readBmp(path) {
  const file = readFileSync(path);
  const bitsAt = file.readUInt32LE(10), headerSize = file.readUInt32LE(14);
  const width = file.readInt32LE(18), height = file.readInt32LE(22);
  if (file.readUInt16LE(28) !== 8 || height <= 0) throw new Error(`${path}: not an 8-bit BMP`);
  const stride = (width + 3) & ~3;
  const palette = [];
  for (let i = 0; i < 256 && 14 + headerSize + i * 4 < bitsAt; ++i) {
    palette.push(file.readUInt32LE(14 + headerSize + i * 4) & 0xffffff);
  }
  return image(width, height, (x, y) => palette[file[bitsAt + stride * (height - 1 - y) + x]]);
}

// A PNG of 8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are.
export function readPng(buffer) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), kind = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0), height = body.readUInt32BE(4), type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) {
        throw new Error('a PNG of a kind not read here');
      }
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[y * stride + i - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  return image(width, height, (x, y) => {
    const i = y * stride + x * channels;
    return (out[i] << 16) | (out[i + 1] << 8) | out[i + 2];
  });
}

const root = new URL('../../assets/', import.meta.url);
const SKIN = readBmp(new URL('skin.bmp', root));
const EMBLEMS = readBmp(new URL('emblems.bmp', root));

const inside = (rect, x, y) => rect[0] <= x && x < rect[2] && rect[1] <= y && y < rect[3];

const OUTSIDE = [], RIM = [];
REGION_TOP_ROWS.forEach(([left, right], row) => {
  for (const y of [row, HEIGHT - 1 - row]) {
    for (let x = 0; x < left; ++x) OUTSIDE.push([x, y]);
    for (let x = right; x < WIDTH; ++x) OUTSIDE.push([x, y]);
    RIM.push([left, y], [right - 1, y]);
  }
});
for (const y of [REGION_TOP_ROWS.length, HEIGHT - 1 - REGION_TOP_ROWS.length]) {
  RIM.push([0, y], [WIDTH - 1, y]);
}
const outsideSet = new Set(OUTSIDE.map(([x, y]) => y * WIDTH + x));
const SKIN_POINTS = [];
for (let y = 0; y < HEIGHT; ++y) {
  for (let x = 0; x < WIDTH; ++x) {
    if (inside(NAME_BOX, x, y) || inside(CLASS_LIST, x, y) || inside(EMBLEM_RECT, x, y)) continue;
    if (!outsideSet.has(y * WIDTH + x)) SKIN_POINTS.push([x, y]);
  }
}

function sameRect(face, rect, picture, top) {
  for (let y = rect[1]; y < rect[3]; ++y) {
    for (let x = rect[0]; x < rect[2]; ++x) {
      if (face.rgb(x, y) !== picture.rgb(x - (picture === EMBLEMS ? rect[0] : 0),
                                         y + top - (picture === EMBLEMS ? rect[1] : 0))) {
        return false;
      }
    }
  }
  return true;
}

// A screenshot taken at `scale` device pixels per CSS pixel, as the face at
// one pixel per CSS pixel, and whether every face pixel came out as a block
// of one colour (crisp) rather than blurred into its neighbours.
export function unscale(png, scale) {
  const shot = readPng(png);
  let crisp = shot.width === WIDTH * scale && shot.height === HEIGHT * scale;
  for (let y = 0; crisp && y < HEIGHT; ++y) {
    for (let x = 0; crisp && x < WIDTH; ++x) {
      const colour = shot.rgb(x * scale, y * scale);
      for (let dy = 0; dy < scale; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          // The controls are drawn by the browser at the finer scale.
          if (!inside(NAME_BOX, x, y) && !inside(CLASS_LIST, x, y) &&
              shot.rgb(x * scale + dx, y * scale + dy) !== colour) {
            crisp = false;
          }
        }
      }
    }
  }
  return {face: image(WIDTH, HEIGHT, (x, y) => shot.rgb(x * scale, y * scale)), crisp};
}

// What the face in `png` (a screenshot of exactly the window's 260 x 170, or
// the face unscale gives) shows; `pageColour` is the page's background,
// 0xRRGGBB.
export function look(png, pageColour) {
  const face = Buffer.isBuffer(png) ? readPng(png) : png;
  if (face.width !== WIDTH || face.height !== HEIGHT) throw new Error('not a face');
  let panel = 'none';
  for (let mode = 0; mode < 3 && panel === 'none'; ++mode) {
    if (SKIN_POINTS.every(([x, y]) => face.rgb(x, y) === SKIN.rgb(x, y + HEIGHT * mode))) {
      panel = mode;
    }
  }
  let emblem = '?';
  if (panel !== 'none' && sameRect(face, EMBLEM_RECT, SKIN, HEIGHT * panel)) emblem = -1;
  for (let number = 0; number < 10; ++number) {
    if (sameRect(face, EMBLEM_RECT, EMBLEMS, EMBLEM_HEIGHT * number)) emblem = number;
  }
  let hidden;
  if (panel !== 'none') {
    hidden = sameRect(face, CLASS_LIST, SKIN, HEIGHT * panel);
  } else {
    // No panel under it: a hidden list leaves one colour, a shown one its
    // frame and its text.
    const colours = new Set();
    for (let y = CLASS_LIST[1]; y < CLASS_LIST[3]; ++y) {
      for (let x = CLASS_LIST[0]; x < CLASS_LIST[2]; ++x) colours.add(face.rgb(x, y));
    }
    hidden = colours.size < 3;
  }
  const outline = SKIN.rgb(0, HEIGHT / 2);
  const outsideOk = OUTSIDE.every(([x, y]) => face.rgb(x, y) === pageColour);
  const rest = createHash('sha1');
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      rest.update(String(inside(NAME_BOX, x, y) ? 0 : face.rgb(x, y)) + ',');
    }
  }
  return {
    panel,
    emblem,
    classlist: hidden ? 'hidden' : 'shown',
    corners: outsideOk && RIM.every(([x, y]) => face.rgb(x, y) === outline) ? 'ok' : 'bad',
    rest: rest.digest('hex').slice(0, 12),
  };
}
