#include "engine/render/sprite_draw_cache.h"

#include <algorithm>

namespace vr {

namespace {

// Keeping a single sprite copies as much as drawing it: below this many
// shared sprites nothing is kept, unless they are the whole scene.
constexpr int kFewestToKeep = 2;

bool SameGround(const SceneKey& a, const SceneKey& b) {
    return a.ListStamp == b.ListStamp && a.Width == b.Width && a.Height == b.Height;
}

// How many of the lowest places `a` and `b` share, in the same order.
int SharedBottom(const SceneKey& a, const SceneKey& b) {
    if (!SameGround(a, b)) return 0;
    int shared = 0;
    while (shared < a.Count && shared < b.Count &&
           a.Places[static_cast<std::size_t>(a.Count - 1 - shared)] ==
               b.Places[static_cast<std::size_t>(b.Count - 1 - shared)])
        ++shared;
    return shared;
}

}  // namespace

bool SceneKey::operator==(const SceneKey& other) const {
    return ListStamp == other.ListStamp && Width == other.Width && Height == other.Height && Count == other.Count &&
           std::equal(Places.begin(), Places.begin() + Count, other.Places.begin());
}

bool SpriteDrawCache::Kept() const {
    return noted_ && keptKey_.Count > 0 && keptKey_.Count == last_.Count &&
           SharedBottom(keptKey_, last_) == last_.Count;
}

void SpriteDrawCache::Draw(QImage& target, const SceneKey& key, const Layer* layers, int count) {
    count = std::clamp(count, 0, std::min(key.Count, SceneKey::kMaxPlaces));
    // The lowest sprites of this scene that the kept picture holds.
    int usable = keptKey_.Count > 0 && SharedBottom(keptKey_, key) == keptKey_.Count ? keptKey_.Count : 0;
    const int shared = noted_ ? std::min(SharedBottom(key, last_), count) : 0;
    if (shared > usable && (shared >= kFewestToKeep || shared == count)) {
        kept_.Compose(key.Width, key.Height, layers + (count - shared), shared);
        keptKey_ = key;
        keptKey_.Count = shared;
        std::copy(key.Places.begin() + (count - shared), key.Places.begin() + count, keptKey_.Places.begin());
        usable = shared;
    }
    last_ = key;
    noted_ = true;
    if (usable == 0 || target.width() != kept_.Width() || target.height() != kept_.Height()) {
        ComposeLayers(target, layers, count);
        return;
    }
    const int above = count - usable;
    if (above == 0) {
        kept_.DrawOn(target);
        return;
    }
    Layer drawn[SceneKey::kMaxPlaces + 1];
    std::copy(layers, layers + above, drawn);
    drawn[above] = kept_.AsLayer();
    ComposeLayers(target, drawn, above + 1);
}

}  // namespace vr
