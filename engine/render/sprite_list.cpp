// Building the image list from the sprite table and drawing from it.

#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vr {

namespace {

constexpr std::int32_t kZeroWidthCell = 320;
constexpr std::int32_t kZeroHeightCell = 480;

// The cell size rule: a larger side wins; a side of 0 sets the default.
void Grow(std::int32_t& running, std::int32_t side, std::int32_t zeroDefault) {
    if (side > running) {
        running = side;
    } else if (side == 0) {
        running = zeroDefault;
    }
}

// A visible sprite: its cell and where it is drawn.
struct Layer {
    int Cell;
    std::int64_t X, Y;
};

// Painting the layers bottom up gives each pixel the colour of the highest
// layer that is opaque there. The same picture comes from going down from
// the highest layer (layers[0]) and writing only pixels no higher layer has
// covered yet, so that every pixel is written at most once however many
// sprites overlap.
void DrawLayers(QImage& bitmap, const MaskedImageList& list, const Layer* layers, int count) {
    const std::int64_t width = bitmap.width();
    std::vector<std::pair<std::int64_t, std::int64_t>> covered;  // sorted, disjoint [start, end) of this row
    covered.reserve(2 * TVrSprite::kSpriteCount);
    for (int y = 0; y < bitmap.height(); ++y) {
        covered.clear();
        QRgb* out = nullptr;
        for (int l = 0; l < count; ++l) {
            const Layer& layer = layers[l];
            const std::int64_t row = y - layer.Y;
            if (row < 0 || row >= list.Height()) continue;
            const MaskedImageList::RowRuns runs = list.Row(layer.Cell, static_cast<int>(row));
            for (const auto* run = runs.Begin; run != runs.End; ++run) {
                const std::int64_t a = std::max<std::int64_t>(0, layer.X + run->Start);
                const std::int64_t b = std::min(width, layer.X + run->Start + run->Length);
                if (a >= b) continue;
                if (!out) out = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
                // Copy the gaps between the covered parts of [a, b).
                std::size_t i = 0;
                while (i < covered.size() && covered[i].second <= a) ++i;
                const std::size_t first = i;
                for (std::int64_t pos = a; pos < b;) {
                    if (i < covered.size() && covered[i].first <= pos) {
                        pos = std::max(pos, covered[i].second);
                        ++i;
                        continue;
                    }
                    const std::int64_t end = i < covered.size() ? std::min(b, covered[i].first) : b;
                    std::memcpy(out + pos, runs.Pixels + (pos - layer.X), static_cast<std::size_t>(end - pos) * sizeof(QRgb));
                    pos = end;
                }
                // Add [a, b), joining the covered parts it touches.
                std::size_t last = first;
                while (last < covered.size() && covered[last].first <= b) ++last;
                std::size_t lo = first;
                if (lo > 0 && covered[lo - 1].second == a) --lo;
                if (lo == last) {
                    covered.insert(covered.begin() + static_cast<std::ptrdiff_t>(lo), {a, b});
                } else {
                    covered[lo] = {std::min(a, covered[lo].first), std::max(b, covered[last - 1].second)};
                    covered.erase(covered.begin() + static_cast<std::ptrdiff_t>(lo) + 1,
                                  covered.begin() + static_cast<std::ptrdiff_t>(last));
                }
            }
            if (covered.size() == 1 && covered[0].first == 0 && covered[0].second == width) break;
        }
    }
}

}  // namespace

void TVrSprite::MakeList() {
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const auto& slot : Sprites) {
        if (slot.Empty) continue;
        Grow(width, slot.Width, kZeroWidthCell);
        Grow(height, slot.Height, kZeroHeightCell);
    }
    ImageList.SetSize(width, height);

    for (auto& slot : Sprites) {
        if (slot.Empty) continue;
        slot.IndexListCount = ImageList.Count();
        const QImage* source = slot.Bitmap && !slot.Bitmap->isNull() ? slot.Bitmap : nullptr;
        // An image with no pixels has no top-left colour: its cell is all key.
        QRgb key = 0xFF000000u;
        if (UseBkColor) {
            key = ColorToRgb(BkColor);
        } else if (source) {
            key = source->pixel(0, 0) | 0xFF000000u;
        }
        QImage cell = NewSurface(width, height, key);
        if (source) CopyImage(cell, 0, 0, *source);
        ImageList.Add(cell, key);
    }
}

void TVrSprite::Draw(QImage& bitmap) const {
    if (ImageList.Count() == 0 || bitmap.isNull()) return;
    MakeSurface(bitmap);
    Layer layers[kSpriteCount];
    int count = 0;
    for (std::int32_t i = kSpriteCount - 1; i >= 0; --i) {
        const tagSPRITEDATA* slot = Used(i);
        if (slot && slot->Exist) layers[count++] = {slot->IndexListCount, slot->X, slot->Y};
    }
    if (count > 0) DrawLayers(bitmap, ImageList, layers, count);
}

void TVrSprite::DrawSprite(QImage& bitmap, std::int32_t index) const {
    const tagSPRITEDATA* slot = Used(index);
    if (!slot || !slot->Exist) return;
    ImageList.Draw(bitmap, slot->IndexListCount, slot->X, slot->Y);
}

}  // namespace vr
