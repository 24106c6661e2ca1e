#pragma once
// Raw copies between surfaces (surface.h), clipped to both images. Drawing
// code works on scanLine() rows; these are the few shapes it needs.

#include "engine/render/rect.h"

#include <QImage>

namespace vr {

// A surface of `width` x `height` filled with `fill` (0xFFRRGGBB); a null
// image when a side is 0 or less.
QImage NewSurface(int width, int height, QRgb fill = 0xFF000000u);

// The same as NewSurface, except that a black or white 640 x 480 surface is
// one picture shared by every caller (QImage copies it at the first write):
// the blank screen costs no memory and no time until something draws on it.
QImage SolidSurface(int width, int height, QRgb fill = 0xFF000000u);

// Turns `image` into the surface format in place (a no-op for a surface).
void MakeSurface(QImage& image);

// Copies the `width` x `height` area of `source` at (sx, sy) onto `target`
// at (tx, ty). Whatever lies outside either image is left out.
void CopyRect(QImage& target, int tx, int ty, const QImage& source, int sx, int sy, int width, int height);

// Copies the whole of `source` onto `target` with its top-left corner at (x, y).
void CopyImage(QImage& target, int x, int y, const QImage& source);

// Copies `source` onto `target`, centred where it is smaller and cut at the
// right and bottom where it is larger.
void CopyImageCentred(QImage& target, const QImage& source);

// Fills the part of `area` that lies inside `target`.
void FillArea(QImage& target, const Rect& area, QRgb colour);

// Draws `source` scaled to cover `area` of `target`.
void StretchImage(QImage& target, const Rect& area, const QImage& source);

}  // namespace vr
