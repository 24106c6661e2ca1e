// The blinds and the pixel-by-pixel cross-fade: transitions that draw parts
// of the new picture straight over what the canvas shows.

#include "common/platform/clock.h"
#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/presenter.h"

namespace vr {

namespace {

constexpr std::uint32_t kBlindPauseMs = 1;
constexpr std::int64_t kCrossFadeStride = 73;

// Fills `table` with the stripes (2i, 2i + 2) covering `size` rows or columns.
void MakeStripes(std::vector<std::pair<std::int32_t, std::int32_t>>& table, std::int32_t size) {
    const std::int32_t n = size / 2 + size % 2;
    table.clear();
    table.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) table.emplace_back(2 * i, 2 * i + 2);
}

// The even stripes from the first on, then the odd ones from the last back.
template <typename DrawStripe>
void RunBlind(std::vector<std::pair<std::int32_t, std::int32_t>>& table, Presenter& canvas, DrawStripe draw) {
    const auto n = static_cast<std::int32_t>(table.size());
    auto show = [&](std::int32_t i) {
        draw(table[static_cast<std::size_t>(i)]);
        canvas.Flush();
        Clock().Sleep(kBlindPauseMs);
    };
    for (std::int32_t i = 0; i < n; i += 2) show(i);
    for (std::int32_t i = (n - 1) % 2 == 1 ? n - 1 : n - 2; i >= 1; i -= 2) show(i);
    table.clear();
    table.shrink_to_fit();
}

}  // namespace

void TVrSprite::HBlind(Presenter* canvas, const QImage& next) {
    if (!canvas || next.isNull()) return;
    const QImage picture = ToSurface(next);
    MakeStripes(BlindTable, picture.height());
    RunBlind(BlindTable, *canvas, [&](const std::pair<std::int32_t, std::int32_t>& stripe) {
        CopyRect(canvas->Canvas(), 0, stripe.first, picture, 0, stripe.first, picture.width(),
                 stripe.second - stripe.first);
    });
}

void TVrSprite::VBlind(Presenter* canvas, const QImage& next) {
    if (!canvas || next.isNull()) return;
    const QImage picture = ToSurface(next);
    MakeStripes(BlindTable, picture.width());
    RunBlind(BlindTable, *canvas, [&](const std::pair<std::int32_t, std::int32_t>& stripe) {
        CopyRect(canvas->Canvas(), stripe.first, 0, picture, stripe.first, 0, stripe.second - stripe.first,
                 picture.height());
    });
}

void TVrSprite::CrossFade(Presenter* canvas, const QImage& next) {
    if (!canvas || next.isNull()) return;
    const QImage picture = ToSurface(next);
    QImage& screen = canvas->Canvas();
    MakeSurface(screen);
    const std::int64_t width = picture.width();
    const std::int64_t n = width * picture.height();
    std::int64_t p = 0;
    // One pixel at a time would mean one frame per pixel; a frame per row's
    // worth of pixels shows the same order at a watchable pace.
    for (std::int64_t k = 1; k <= n; ++k) {
        p = (p + kCrossFadeStride) % n;
        const int x = static_cast<int>(p % width);
        const int y = static_cast<int>(p / width);
        if (x < screen.width() && y < screen.height())
            reinterpret_cast<QRgb*>(screen.scanLine(y))[x] = reinterpret_cast<const QRgb*>(picture.constScanLine(y))[x];
        if (k % width == 0 || k == n) canvas->Flush();
    }
}

}  // namespace vr
