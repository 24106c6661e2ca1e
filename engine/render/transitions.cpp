// Blend, dissolve and fade-out, and the screen commands' entry points to the
// transitions. Frame arithmetic works on scanLine() rows of surfaces.

#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/presenter.h"
#include "engine/render/transition_frames.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <numeric>
#include <random>
#include <vector>

namespace vr {

namespace fx {

namespace {

// orig + (next - orig) * t / steps for each byte, truncated toward zero.
// Written as |d| * t / steps = (|d| * scale) >> 16 with scale =
// ceil(t * 65536 / steps): for |d| <= 255 and steps <= 255 the error of the
// scaled product stays below 1 / steps, so the floor is exact (the tests
// check every d, t and steps), and the loop vectorises to 16-bit multiplies.
void BlendBytes(std::uint8_t* out, const std::uint8_t* orig, const std::uint8_t* next, std::size_t count,
                std::uint16_t scale) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::int16_t d = static_cast<std::int16_t>(next[i] - orig[i]);
        const std::uint16_t magnitude = static_cast<std::uint16_t>(d < 0 ? -d : d);
        const std::uint16_t q = static_cast<std::uint16_t>((std::uint32_t{magnitude} * scale) >> 16);
        out[i] = static_cast<std::uint8_t>(d < 0 ? orig[i] - q : orig[i] + q);
    }
}

void Show(Presenter* canvas, const Rect& rect, const QImage& current, bool stretch) {
    if (!canvas) return;
    if (stretch) {
        StretchImage(canvas->Canvas(), rect, current);
    } else {
        CopyImage(canvas->Canvas(), 0, 0, current);
    }
    canvas->Flush();
}

}  // namespace

void BlendFrame(QImage& current, const QImage& orig, const QImage& next, int w, int h, int t, int steps) {
    w = std::min({w, current.width(), orig.width(), next.width()});
    h = std::min({h, current.height(), orig.height(), next.height()});
    if (w <= 0 || h <= 0 || steps <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;  // the padding byte is 0xFF in both: d = 0
    if (t <= 0 || t >= steps) {
        const QImage& from = t <= 0 ? orig : next;
        for (int y = 0; y < h; ++y) std::memcpy(current.scanLine(y), from.constScanLine(y), bytes);
        return;
    }
    const auto scale = static_cast<std::uint16_t>((std::uint32_t(t) * 65536u + std::uint32_t(steps) - 1) / steps);
    for (int y = 0; y < h; ++y) BlendBytes(current.scanLine(y), orig.constScanLine(y), next.constScanLine(y), bytes, scale);
}

void DissolveCopy(QImage& current, const QImage& next, const std::uint32_t* positions, std::size_t count, int w) {
    if (count == 0 || w <= 0) return;
    auto* to = reinterpret_cast<QRgb*>(current.bits());
    const auto* from = reinterpret_cast<const QRgb*>(next.constBits());
    const std::size_t toStride = static_cast<std::size_t>(current.bytesPerLine()) / sizeof(QRgb);
    const std::size_t fromStride = static_cast<std::size_t>(next.bytesPerLine()) / sizeof(QRgb);
    const auto width = static_cast<std::uint32_t>(w);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t y = positions[i] / width;
        const std::uint32_t x = positions[i] % width;
        to[y * toStride + x] = from[y * fromStride + x];
    }
}

void FadeFrame(QImage& canvas, const QImage& image, int amount) {
    const int w = std::min(canvas.width(), image.width());
    const int h = std::min(canvas.height(), image.height());
    if (w <= 0 || h <= 0) return;
    const auto a = static_cast<std::uint8_t>(std::clamp(amount, 0, 255));
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = image.constScanLine(y);
        std::uint8_t* out = canvas.scanLine(y);
        for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] > a ? in[i] - a : 0);
        // The padding byte stays 0xFF.
        auto* pixels = reinterpret_cast<QRgb*>(out);
        for (int x = 0; x < w; ++x) pixels[x] |= 0xFF000000u;
    }
}

void PresentA(Presenter* canvas, const Rect& rect, const QImage& current) {
    const bool fits = current.width() == rect.Width() || current.height() == rect.Height();
    Show(canvas, rect, current, !fits);
}

void PresentB(Presenter* canvas, const Rect& rect, const QImage& current) {
    const bool smaller = current.width() < rect.Width() && current.height() < rect.Height();
    Show(canvas, rect, current, smaller);
}

}  // namespace fx

void TVrSprite::CheckFXSize(std::int32_t& w, std::int32_t& h, QImage& current, QImage& next) {
    MakeSurface(current);
    MakeSurface(next);
    constexpr QRgb kWhite = 0xFFFFFFFFu;
    if (current.isNull() && !next.isNull()) {
        w = next.width();
        h = next.height();
        current = NewSurface(w, h, kWhite);
    } else if (!current.isNull() && next.isNull()) {
        w = current.width();
        h = current.height();
        next = NewSurface(w, h, kWhite);
    } else if (current.isNull()) {
        w = h = 0;
    } else {
        w = std::min(current.width(), next.width());
        h = std::min(current.height(), next.height());
    }
}

void TVrSprite::Blend(const Rect& rect, Presenter* canvas, QImage& current, QImage& next, std::int32_t steps) {
    std::int32_t w = 0, h = 0;
    CheckFXSize(w, h, current, next);
    if (w <= 0 || h <= 0) return;
    steps = std::clamp(steps, 1, 255);
    const QImage orig = current.copy();
    for (std::int32_t t = 0; t <= steps; ++t) {
        fx::BlendFrame(current, orig, next, w, h, t, steps);
        fx::PresentA(canvas, rect, current);
    }
}

void TVrSprite::Dissolve(const Rect& rect, Presenter* canvas, QImage& current, QImage& next, std::int32_t count) {
    std::int32_t w = 0, h = 0;
    CheckFXSize(w, h, current, next);
    const std::size_t n = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    if (n == 0) return;
    std::size_t rounds = static_cast<std::size_t>(std::max(count, 10));
    rounds = std::min(rounds, n);

    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // Seeded with the second: dissolves started within one second replace
    // the pixels in the same order.
    std::mt19937 random(static_cast<std::uint32_t>(std::time(nullptr)));
    for (std::size_t i = 0; i < n; ++i) std::swap(order[i], order[(random() >> 1) % n]);

    const std::size_t chunk = n / rounds;
    rounds = n / chunk;
    for (std::size_t k = 0; k < rounds; ++k) {
        fx::DissolveCopy(current, next, order.data() + k * chunk, chunk, w);
        fx::PresentB(canvas, rect, current);
    }
    fx::DissolveCopy(current, next, order.data() + rounds * chunk, n - rounds * chunk, w);
    fx::PresentA(canvas, rect, current);
}

void TVrSprite::FadeoutScreen(std::uint8_t speed, Presenter* canvas, const QImage& image) {
    if (speed == 0 || !canvas || image.isNull()) return;
    const QImage picture = ToSurface(image);
    const int frames = 256 / speed;
    for (int k = 1; k <= frames; ++k) {
        fx::FadeFrame(canvas->Canvas(), picture, std::min(255, k * speed));
        canvas->Flush();
    }
}

void TVrSprite::FadeSprite(const Rect& rect, Presenter* canvas, QImage& current, const QImage& next,
                           std::int32_t steps) {
    QImage a = ToSurface(current).copy();
    QImage b = ToSurface(next).copy();
    Blend(rect, canvas, a, b, steps);
    CopyImage(current, 0, 0, next);
}

void TVrSprite::DissolveSprite(const Rect& rect, Presenter* canvas, QImage& current, const QImage& next,
                               std::int32_t count) {
    QImage a = ToSurface(current).copy();
    QImage b = ToSurface(next).copy();
    Dissolve(rect, canvas, a, b, count);
    CopyImage(current, 0, 0, next);
}

void TVrSprite::HBlindSprite(const Rect&, Presenter* canvas, QImage& current, const QImage& next) {
    HBlind(canvas, next);
    CopyImage(current, 0, 0, next);
}

void TVrSprite::VBlindSprite(const Rect&, Presenter* canvas, QImage& current, const QImage& next) {
    VBlind(canvas, next);
    CopyImage(current, 0, 0, next);
}

}  // namespace vr
