/*
 * Steps a scene through noted, composed and kept, then copied, going back to noted when its key
 * changes.
 */
#include "engine/render/sprite_draw_cache.h"

#include <algorithm>

namespace vr {

bool SceneKey::operator==(const SceneKey& other) const {
    return ListStamp == other.ListStamp && Width == other.Width && Height == other.Height && Count == other.Count &&
           std::equal(Places.begin(), Places.begin() + Count, other.Places.begin());
}

void SpriteDrawCache::Draw(QImage& target, const SceneKey& key, const Layer* layers, int count) {
    if (noted_ && key == last_) {
        if (kept_) {
            scene_.DrawOn(target);
        } else {
            ComposeLayers(target, layers, count, &scene_);
            kept_ = true;
        }
        return;
    }
    last_ = key;
    noted_ = true;
    // Without this reset the next Draw of the new scene would copy the old scene's kept result.
    kept_ = false;
    ComposeLayers(target, layers, count);
}

}  // namespace vr
