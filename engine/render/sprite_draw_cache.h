#pragma once
// What TVrSprite::Draw keeps from one call to the next. A scene is often
// drawn again unchanged ("draw" with the same sprites over a new
// background, "out" of the background alone); working out afresh which
// columns of which sprite show on each row costs more than the copying.
//
// The scene is told by what drawing reads, compared whole on every call:
// the image list's stamp, the target's size and, top first, the cell and
// position of every visible sprite. The sprite table's fields are public
// and written directly by callers, so a stamp kept by the setters would
// miss changes; comparing at most 128 places costs next to nothing.
//
// The first Draw of a scene only notes it; the second, if nothing changed,
// composes and keeps the result (kept_scene.h); later ones copy it. A scene
// drawn once (an animation's frames, each showing other sprites) so costs
// nothing extra.

#include "engine/render/compose_layers.h"
#include "engine/render/kept_scene.h"

#include <QImage>

#include <array>
#include <cstdint>

namespace vr {

struct SceneKey {
    static constexpr int kMaxPlaces = 128;  // the sprite table's slots
    struct Place {
        std::int32_t Cell;
        std::int32_t X;
        std::int32_t Y;
        bool operator==(const Place&) const = default;
    };
    std::uint64_t ListStamp = 0;
    int Width = 0;
    int Height = 0;
    int Count = 0;  // places used, top first
    std::array<Place, kMaxPlaces> Places{};

    bool operator==(const SceneKey& other) const;
};

class SpriteDrawCache {
public:
    // Draws `layers` (described by `key`) onto `target`, a surface of the
    // key's size, by copying what was kept when the scene is unchanged.
    void Draw(QImage& target, const SceneKey& key, const Layer* layers, int count);
    // Whether the next Draw of the same scene would copy (for tests).
    bool Kept() const { return kept_; }

private:
    SceneKey last_;
    bool noted_ = false;
    bool kept_ = false;
    KeptScene scene_;
};

}  // namespace vr
