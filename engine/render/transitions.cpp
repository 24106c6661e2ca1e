// Blend, dissolve and fade-out, and the screen commands' entry points to the
// transitions. Frame arithmetic works on scanLine() rows of surfaces.

#include "common/platform/clock.h"
#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/presenter.h"
#include "engine/render/transition_frames.h"
#include "engine/render/wide_kernels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vr {

// The byte arithmetic below takes a surface pixel as the bytes B, G, R, pad.
static_assert(std::endian::native == std::endian::little);

namespace fx {

namespace {

// orig + (next - orig) * t / steps for each byte, truncated toward zero, for
// 0 < t < steps. With d = |next - orig|, d * t / steps is computed as
// (d * scale) >> 16, scale = ceil(t * 65536 / steps): for d <= 255 and
// steps <= 255 the error of the scaled product stays below 1 / steps, so the
// floor is exact (the tests check every d, t and steps). In vector form: d
// from the two saturated differences, one 16-bit high multiply, and the
// quotient added toward next.
//
// The vector loops come in an AVX2 form as well (wide_kernels.h): the SSE2
// form measured five times slower after a QImage::fill.
std::size_t BlendScalar(std::uint8_t* out, const std::uint8_t* orig, const std::uint8_t* next, std::size_t from,
                        std::size_t count, std::uint16_t scale) {
    for (std::size_t i = from; i < count; ++i) {
        const int d = next[i] - orig[i];
        const auto q = static_cast<int>((static_cast<std::uint32_t>(d < 0 ? -d : d) * scale) >> 16);
        out[i] = static_cast<std::uint8_t>(d < 0 ? orig[i] - q : orig[i] + q);
    }
    return count;
}

std::size_t FadeScalar(std::uint8_t* out, const std::uint8_t* in, std::size_t from, std::size_t count,
                       std::uint32_t pattern) {
    for (std::size_t i = from; i < count; ++i) {
        const auto a = static_cast<std::uint8_t>(pattern >> (8 * (i % 4)));
        out[i] = static_cast<std::uint8_t>(in[i] > a ? in[i] - a : 0);
    }
    return count;
}

#if defined(__x86_64__) && defined(__GNUC__)

__attribute__((target("avx2"))) void BlendAvx2(std::uint8_t* out, const std::uint8_t* orig, const std::uint8_t* next,
                                               std::size_t count, std::uint16_t scale) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i factor = _mm256_set1_epi16(static_cast<short>(scale));
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(orig + i));
        const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next + i));
        const __m256i up = _mm256_subs_epu8(n, o);
        const __m256i down = _mm256_subs_epu8(o, n);
        const __m256i d = _mm256_or_si256(up, down);
        // Unpacking and packing work within each 128-bit lane, so the bytes
        // come back in their order.
        const __m256i low = _mm256_mulhi_epu16(_mm256_unpacklo_epi8(d, zero), factor);
        const __m256i high = _mm256_mulhi_epu16(_mm256_unpackhi_epi8(d, zero), factor);
        const __m256i q = _mm256_packus_epi16(low, high);
        const __m256i blended = _mm256_sub_epi8(_mm256_add_epi8(o, _mm256_min_epu8(q, up)), _mm256_min_epu8(q, down));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), blended);
    }
    BlendScalar(out, orig, next, i, count, scale);
}

__attribute__((target("avx2"))) void FadeAvx2(std::uint8_t* out, const std::uint8_t* in, std::size_t count,
                                              std::uint32_t pattern) {
    const __m256i subtrahend = _mm256_set1_epi32(static_cast<int>(pattern));
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_subs_epu8(v, subtrahend));
    }
    FadeScalar(out, in, i, count, pattern);
}

#else

void BlendAvx2(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t, std::uint16_t) {}
void FadeAvx2(std::uint8_t*, const std::uint8_t*, std::size_t, std::uint32_t) {}

#endif

void BlendBytes(std::uint8_t* out, const std::uint8_t* orig, const std::uint8_t* next, std::size_t count,
                std::uint16_t scale) {
    if (WideKernels()) return BlendAvx2(out, orig, next, count, scale);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(scale));
    for (; i + 16 <= count; i += 16) {
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(orig + i));
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next + i));
        const __m128i up = _mm_subs_epu8(n, o);
        const __m128i down = _mm_subs_epu8(o, n);
        const __m128i d = _mm_or_si128(up, down);
        const __m128i low = _mm_mulhi_epu16(_mm_unpacklo_epi8(d, zero), factor);
        const __m128i high = _mm_mulhi_epu16(_mm_unpackhi_epi8(d, zero), factor);
        const __m128i q = _mm_packus_epi16(low, high);
        const __m128i blended = _mm_sub_epi8(_mm_add_epi8(o, _mm_min_epu8(q, up)), _mm_min_epu8(q, down));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blended);
    }
#endif
    BlendScalar(out, orig, next, i, count, scale);
}

// Each colour byte less `amount`, stopping at 0; the padding byte stays.
void FadeBytes(std::uint8_t* out, const std::uint8_t* in, std::size_t count, std::uint8_t amount) {
    const std::uint32_t pattern = amount * 0x010101u;  // B, G, R; nothing off the padding byte
    if (WideKernels()) return FadeAvx2(out, in, count, pattern);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i subtrahend = _mm_set1_epi32(static_cast<int>(pattern));
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_subs_epu8(v, subtrahend));
    }
#endif
    FadeScalar(out, in, i, count, pattern);
}

// The top-left w x h area of `source` darkened by `amount` onto the canvas;
// `source` may be the canvas itself.
void FadeArea(QImage& canvas, const QImage& source, int w, int h, int amount) {
    w = std::min({w, canvas.width(), source.width()});
    h = std::min({h, canvas.height(), source.height()});
    if (w <= 0 || h <= 0) return;
    const auto a = static_cast<std::uint8_t>(std::clamp(amount, 0, 255));
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;
    // The canvas first: taking its pixels for writing may copy them, and
    // a source that is the canvas must then be read from that copy.
    std::uint8_t* const out = canvas.bits();
    const std::uint8_t* const in = source.constBits();
    const auto outStride = canvas.bytesPerLine(), inStride = source.bytesPerLine();
    for (int y = 0; y < h; ++y) FadeBytes(out + y * outStride, in + y * inStride, bytes, a);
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

void BlendFrame(QImage& current, const QImage& orig, const QImage& next, int w, int h, int t, int steps,
                QImage* mirror) {
    w = std::min({w, current.width(), orig.width(), next.width()});
    h = std::min({h, current.height(), orig.height(), next.height()});
    if (w <= 0 || h <= 0 || steps <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(w) * 4;  // the padding byte is 0xFF in both: d = 0
    const auto scale = static_cast<std::uint16_t>(
        t <= 0 || t >= steps ? 0 : (std::uint32_t(t) * 65536u + std::uint32_t(steps) - 1) / steps);
    const int mirrorRows = mirror ? std::min(h, mirror->height()) : 0;
    const std::size_t mirrorBytes = mirror ? std::min(bytes, static_cast<std::size_t>(mirror->width()) * 4) : 0;
    // Pointers taken once: scanLine on a shared image may copy it.
    std::uint8_t* const outBits = current.bits();
    const std::uint8_t* const origBits = orig.constBits();
    const std::uint8_t* const nextBits = next.constBits();
    std::uint8_t* const mirrorBits = mirror ? mirror->bits() : nullptr;
    const auto outStride = current.bytesPerLine(), origStride = orig.bytesPerLine(), nextStride = next.bytesPerLine();
    const auto mirrorStride = mirror ? mirror->bytesPerLine() : 0;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = outBits + y * outStride;
        if (t <= 0 || t >= steps) {
            std::memcpy(out, t <= 0 ? origBits + y * origStride : nextBits + y * nextStride, bytes);
        } else {
            BlendBytes(out, origBits + y * origStride, nextBits + y * nextStride, bytes, scale);
        }
        // The row is still in the cache: copying it now costs far less
        // than drawing the whole picture onto the canvas afterwards.
        if (y < mirrorRows) std::memcpy(mirrorBits + y * mirrorStride, out, mirrorBytes);
    }
}

void DissolveOnto(QImage& canvas, const QImage& next, const std::uint32_t* positions, std::size_t count, int w) {
    if (count == 0 || w <= 0) return;
    auto* to = reinterpret_cast<QRgb*>(canvas.bits());
    const auto* from = reinterpret_cast<const QRgb*>(next.constBits());
    const std::size_t toStride = static_cast<std::size_t>(canvas.bytesPerLine()) / sizeof(QRgb);
    const std::size_t fromStride = static_cast<std::size_t>(next.bytesPerLine()) / sizeof(QRgb);
    const auto width = static_cast<std::uint32_t>(w);
    if (toStride == width && fromStride == width && canvas.height() >= next.height()) {
        // Rows without padding, and every position of `next` on the canvas.
        for (std::size_t i = 0; i < count; ++i) to[positions[i]] = from[positions[i]];
        return;
    }
    const auto toWidth = static_cast<std::uint32_t>(canvas.width());
    const auto toHeight = static_cast<std::uint32_t>(canvas.height());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t y = positions[i] / width;
        const std::uint32_t x = positions[i] % width;
        if (x < toWidth && y < toHeight) to[y * toStride + x] = from[y * fromStride + x];
    }
}

std::vector<std::uint32_t> DissolveOrder(std::size_t n, std::size_t chunk, std::uint32_t seed) {
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < n; ++i) std::swap(order[i], order[(random() >> 1) % n]);
    // Within a round the order does not show; copying it in memory order
    // keeps the round's reads and writes moving forward.
    if (chunk > 0) {
        for (std::size_t k = 0; k + chunk <= n; k += chunk)
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(k),
                      order.begin() + static_cast<std::ptrdiff_t>(k + chunk));
    }
    return order;
}

void FadeFrame(QImage& canvas, const QImage& image, int amount) {
    FadeArea(canvas, image, image.width(), image.height(), amount);
}

void FadeFurther(QImage& canvas, int w, int h, int amount) { FadeArea(canvas, canvas, w, h, amount); }

void PresentStretchedUnlessASideFits(Presenter* canvas, const Rect& rect, const QImage& current) {
    const bool fits = current.width() == rect.Width() || current.height() == rect.Height();
    Show(canvas, rect, current, !fits);
}

void PresentStretchedWhenSmaller(Presenter* canvas, const Rect& rect, const QImage& current) {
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
    // Drawn unstretched, a frame differs from the one before only in the
    // blended area: after the first, frames are written straight onto the
    // canvas, and the picture itself only takes the last one (no frame reads
    // the one before it).
    const bool direct = canvas && (current.width() == rect.Width() || current.height() == rect.Height());
    for (std::int32_t t = 0; t <= steps; ++t) {
        if (direct && t > 0 && t < steps) {
            fx::BlendFrame(canvas->Canvas(), orig, next, w, h, t, steps);
            canvas->Flush();
        } else if (direct && t > 0) {
            fx::BlendFrame(current, orig, next, w, h, t, steps, &canvas->Canvas());
            canvas->Flush();
        } else {
            fx::BlendFrame(current, orig, next, w, h, t, steps);
            fx::PresentStretchedUnlessASideFits(canvas, rect, current);
        }
    }
}

void TVrSprite::Dissolve(const Rect& rect, Presenter* canvas, QImage& current, QImage& next, std::int32_t count) {
    std::int32_t w = 0, h = 0;
    CheckFXSize(w, h, current, next);
    const std::size_t n = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    if (n == 0) return;
    std::size_t rounds = static_cast<std::size_t>(std::max(count, 10));
    rounds = std::min(rounds, n);

    const std::size_t chunk = n / rounds;
    rounds = n / chunk;
    // Seeded with the second: dissolves started within one second replace
    // the pixels in the same order.
    const std::vector<std::uint32_t> order =
        fx::DissolveOrder(n, chunk, static_cast<std::uint32_t>(Clock().WallSeconds()));
    // Unstretched, the canvas holds the picture after the first round, so
    // later rounds only copy their pixels onto the canvas. `current` is left
    // behind meanwhile: by the end all of its shared area is `next`'s, which
    // one copy gives it before the last frame.
    const bool direct = canvas && !(current.width() < rect.Width() && current.height() < rect.Height());
    for (std::size_t k = 0; k < rounds; ++k) {
        if (direct && k > 0) {
            fx::DissolveOnto(canvas->Canvas(), next, order.data() + k * chunk, chunk, w);
            canvas->Flush();
        } else {
            fx::DissolveOnto(current, next, order.data() + k * chunk, chunk, w);
            fx::PresentStretchedWhenSmaller(canvas, rect, current);
        }
    }
    if (direct && rounds > 1) {
        CopyRect(current, 0, 0, next, 0, 0, w, h);
    } else {
        fx::DissolveOnto(current, next, order.data() + rounds * chunk, n - rounds * chunk, w);
    }
    fx::PresentStretchedUnlessASideFits(canvas, rect, current);
}

void TVrSprite::FadeoutScreen(std::uint8_t speed, Presenter* canvas, const QImage& image) {
    if (speed == 0 || !canvas || image.isNull()) return;
    const QImage picture = ToSurface(image);
    const int frames = 256 / speed;
    // Only the first frame reads the picture: each later one darkens the
    // canvas, which holds the frame before, by the step (one buffer read and
    // written instead of two).
    int shown = 0;
    for (int k = 1; k <= frames; ++k) {
        const int amount = std::min(255, k * speed);
        if (k == 1) {
            fx::FadeFrame(canvas->Canvas(), picture, amount);
        } else {
            fx::FadeFurther(canvas->Canvas(), picture.width(), picture.height(), amount - shown);
        }
        shown = amount;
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
