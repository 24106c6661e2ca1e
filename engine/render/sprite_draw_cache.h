#pragma once
// What TVrSprite::Draw keeps from one call to the next. A scene is often
// drawn again unchanged ("draw" with the same sprites over a new
// background, "out" of the background alone), and an animation tick mostly
// changes one sprite over others that stay; working out afresh which
// columns of which sprite show on each row costs more than the copying.
//
// The scene is told by what drawing reads, compared whole on every call:
// the image list's stamp, the target's size and, top first, the cell and
// position of every visible sprite. The sprite table's fields are public
// and written directly by callers, so a stamp kept by the setters would
// miss changes; comparing at most 128 places costs next to nothing.
//
// What is kept is the lowest sprites a Draw shared with the Draw before
// it, composed on a picture of their own (kept_scene.h): a Draw whose
// lowest sprites are those draws the sprites above them and then the kept
// picture as one more layer. The first Draw of a scene only notes it; the
// next one that shares its lowest sprites keeps them (composing them
// twice, once on their own and once under the others); later ones use
// them. A scene that changes at the bottom on every Draw so costs nothing
// extra, and one drawn again unchanged is one copy of the kept picture.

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
    bool Kept() const;

private:
    SceneKey last_;
    bool noted_ = false;
    // The lowest keptKey_.Count places (top first) of the scene kept_
    // holds, with the list stamp and target size; Count 0 when none.
    SceneKey keptKey_;
    KeptScene kept_;
};

}  // namespace vr
