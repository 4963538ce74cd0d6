#!/usr/bin/python3
"""Makes src/assets/backdrop.bmp, the pink-tinted photograph behind Form1.

The photograph is scikit-image's "camera" sample (a man with a camera on a
tripod, CC0 by Lav Varshney), read from Debian's python3-skimage package. The
man is cut out of his surroundings, kept at his own size at the bottom left of
a 600 x 601 picture, and tinted pink; everything else becomes a flat pink
ground with a faint one-level grain.

Run with Debian's python3 (it has skimage and numpy):
    /usr/bin/python3 tools/make_backdrop.py [output.bmp]
The output is deterministic, so rerunning it reproduces the committed file.
"""

import struct
import sys
from pathlib import Path

import numpy as np
from skimage import data, draw, filters, measure, morphology, segmentation

WIDTH, HEIGHT = 600, 601
GROUND = (223, 120, 224)

# The tint is posterised: red and blue keep to 16 k - 1 or 16 k, green to
# 8 k - 1 or 8 k.
RED_BLUE_LEVELS = np.array(sorted({v for k in range(7, 17) for v in (16 * k - 1, 16 * k)} - {256}))
GREEN_LEVELS = np.array([v for k in range(1, 19) for v in (8 * k - 1, 8 * k)])


def cut_out_man(photo):
    """A mask of the man and his camera, from a marker-based watershed."""
    h, w = photo.shape
    yy, xx = np.mgrid[:h, :w]
    markers = np.zeros(photo.shape, int)
    # The coat and hair: the largest really dark region.
    dark = measure.label(photo < 50)
    coat = max(measure.regionprops(dark), key=lambda p: p.area).label
    markers[morphology.binary_erosion(dark == coat, morphology.disk(3))] = 2
    # Surroundings: bright sky above the horizon, and the lawn to the right.
    sky = (photo > 175) & (yy < 200)
    markers[morphology.binary_erosion(sky, morphology.disk(4))] = 1
    markers[(yy > 300) & (xx > 380)] = 1
    markers[(yy > 250) & (yy < 300) & (xx > 340)] = 1
    # The camera body is as bright as the sky behind it, so it is traced by hand.
    cam_r, cam_c = draw.polygon([146, 139, 139, 143, 170, 186, 188, 180],
                                [252, 262, 322, 325, 325, 318, 262, 252], photo.shape)
    markers[cam_r, cam_c] = 0
    regions = segmentation.watershed(filters.sobel(photo / 255.0), markers)
    mask = regions == 2
    mask[cam_r, cam_c] = True
    mask = morphology.binary_opening(mask, morphology.disk(2))
    return morphology.remove_small_holes(mask, 500)


def nearest(levels, values):
    idx = np.abs(values[..., None] - levels).argmin(axis=-1)
    return levels[idx]


def tint(rng, photo, mask):
    """Pink tones from the photograph's grey levels, darkest (112, 7, 111).

    A little noise before the rounding to the coarse levels keeps the tones
    from banding into a few flat patches."""
    grey = photo.astype(float)
    lo, hi = grey[mask].min(), grey[mask].max()
    t = ((grey - lo) / (hi - lo)) ** 0.6  # lift the dark coat a little

    def channel(low, high, levels):
        noise = rng.uniform(-3, 3, size=t.shape)
        return nearest(levels, np.clip(low + (high - low) * t + noise, low, high))

    red = channel(112, 255, RED_BLUE_LEVELS)
    green = channel(7, 144, GREEN_LEVELS)
    blue = channel(111, 255, RED_BLUE_LEVELS)
    return np.stack([red, green, blue], axis=-1).astype(np.uint8)


def ground(rng, shape):
    """The flat ground, each channel off by one level now and then."""
    variants = np.array([(r, g, b) for r in (223, 224) for g in (119, 120) for b in (223, 224)],
                        dtype=np.uint8)
    exact = [i for i, v in enumerate(variants) if tuple(v) == GROUND][0]
    weights = np.full(len(variants), (1 - 0.41) / (len(variants) - 1))
    weights[exact] = 0.41
    return variants[rng.choice(len(variants), size=shape, p=weights)]


def write_bmp(path, rgb):
    """An uncompressed 24-bit Windows bitmap, bottom row first, 0 pixels per metre."""
    h, w, _ = rgb.shape
    row_bytes = w * 3
    assert row_bytes % 4 == 0, "rows need no fill bytes at this width"
    pixels = rgb[::-1, :, ::-1].tobytes()  # bottom-up, blue-green-red
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    Path(path).write_bytes(file_header + info_header + pixels)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent
                                                     / "src/assets/backdrop.bmp")
    photo = data.camera()
    mask = cut_out_man(photo)

    rng = np.random.default_rng(1998)
    picture = ground(rng, (HEIGHT, WIDTH))
    ph, pw = photo.shape
    top = HEIGHT - ph  # the man stands on the bottom edge, at the left
    region = picture[top:top + ph, 0:pw]
    region[mask] = tint(rng, photo, mask)[mask]
    write_bmp(out, picture)

    p = picture.astype(int)
    r, g, b = p[..., 0], p[..., 1], p[..., 2]
    is_ground = (np.abs(p - GROUND) <= 1).all(axis=-1)
    print(f"{out}: {WIDTH} x {HEIGHT}")
    print(f"  colours {len(np.unique(p.reshape(-1, 3), axis=0))}")
    print(f"  red {r.min()}-{r.max()} mean {r.mean():.1f}, green {g.min()}-{g.max()} mean {g.mean():.1f},"
          f" blue {b.min()}-{b.max()} mean {b.mean():.1f}")
    print(f"  ground {is_ground.mean():.3f} ({is_ground.sum()}),"
          f" exact {(p == GROUND).all(axis=-1).sum()}")
    print(f"  non-ground in columns 0-319: {(~is_ground[:, :320]).sum() / (~is_ground).sum():.3f}")
    print(f"  |red - blue| <= 16: {(np.abs(r - b) <= 16).mean():.3f}")


if __name__ == "__main__":
    main()
