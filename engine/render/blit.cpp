/*
 * Pixel work on QImage surfaces with 4 bytes a pixel; functions that draw first bring the target
 * to the surface format, so that rows can be handled as plain memory. CopyRect does the clipping
 * and row copies, and CopyImage and CopyImageCentred only work out a position and hand over to it.
 * FillArea clips by itself, while StretchImage leaves scaling and clipping to QPainter. Drawing on
 * or from a null image does nothing.
 */
#include "engine/render/blit.h"

#include "engine/images/surface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace vr {

QImage NewSurface(int width, int height, QRgb fill) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, kSurfaceFormat);
    image.fill(fill);
    return image;
}

QImage SolidSurface(int width, int height, QRgb fill) {
    constexpr int kScreenWidth = 640;
    constexpr int kScreenHeight = 480;
    constexpr QRgb kBlack = 0xFF000000u;
    constexpr QRgb kWhite = 0xFFFFFFFFu;
    if (width == kScreenWidth && height == kScreenHeight) {
        if (fill == kBlack) {
            // Built on the first request and kept; the static holds its own reference, so a
            // caller's first write detaches into a private copy and this one stays black.
            static const QImage black = NewSurface(kScreenWidth, kScreenHeight, kBlack);
            return black;
        }
        if (fill == kWhite) {
            static const QImage white = NewSurface(kScreenWidth, kScreenHeight, kWhite);
            return white;
        }
    }
    return NewSurface(width, height, fill);
}

void MakeSurface(QImage& image) {
    if (!image.isNull() && image.format() != kSurfaceFormat) image = ToSurface(image);
}

void CopyRect(QImage& target, int tx, int ty, const QImage& source, int sx, int sy, int width, int height) {
    if (target.isNull() || source.isNull()) return;
    MakeSurface(target);
    // A null `converted` means the source already has the right format and is read directly,
    // without a copy.
    const QImage converted = source.format() == kSurfaceFormat ? QImage() : ToSurface(source);
    const QImage& from = converted.isNull() ? source : converted;

    // Clip against the source, then against the target, moving both corners.
    auto clip = [](int& s, int& t, int& length, int sourceSize, int targetSize) {
        // A negative start shifts the other side by the same amount: s -20, t 0, length 640 become
        // 0, 20 and 620.
        if (s < 0) {
            t -= s;
            length += s;
            s = 0;
        }
        if (t < 0) {
            s -= t;
            length += t;
            t = 0;
        }
        length = std::min({length, sourceSize - s, targetSize - t});
    };
    clip(sx, tx, width, from.width(), target.width());
    clip(sy, ty, height, from.height(), target.height());
    // Areas that miss each other leave a length of 0 or less, which must not reach the unsigned
    // byte count below.
    if (width <= 0 || height <= 0) return;

    const std::size_t bytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const uchar* in = from.constScanLine(sy + row) + static_cast<std::size_t>(sx) * 4;
        uchar* out = target.scanLine(ty + row) + static_cast<std::size_t>(tx) * 4;
        std::memmove(out, in, bytes);
    }
}

void CopyImage(QImage& target, int x, int y, const QImage& source) {
    CopyRect(target, x, y, source, 0, 0, source.width(), source.height());
}

void CopyImageCentred(QImage& target, const QImage& source) {
    // 400 on 640 starts at 120; a larger source starts at 0.
    const int x = source.width() < target.width() ? (target.width() - source.width()) / 2 : 0;
    const int y = source.height() < target.height() ? (target.height() - source.height()) / 2 : 0;
    CopyImage(target, x, y, source);
}

void FillArea(QImage& target, const Rect& area, QRgb colour) {
    if (target.isNull()) return;
    MakeSurface(target);
    const int left = std::max(0, area.Left);
    const int top = std::max(0, area.Top);
    const int right = std::min(target.width(), area.Right);
    const int bottom = std::min(target.height(), area.Bottom);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        // With left 700 and right 640 the max gives an empty range, not a reversed one.
        std::fill(row + left, row + std::max(left, right), colour);
    }
}

void StretchImage(QImage& target, const Rect& area, const QImage& source) {
    if (target.isNull() || source.isNull() || area.Width() <= 0 || area.Height() <= 0) return;
    MakeSurface(target);
    QPainter painter(&target);
    // QPainter blends by the source's alpha here, whereas CopyRect replaces pixels whole.
    painter.drawImage(QRect(area.Left, area.Top, area.Width(), area.Height()), source);
}

}  // namespace vr
