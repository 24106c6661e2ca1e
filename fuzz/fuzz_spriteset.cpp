// Sprite set files from untrusted games, loaded by one interpreter as
// "ldset" loads them; the images they name are two small pictures in the
// graphics folder (or missing).

#include "engine/script/TVrScript.h"
#include "engine/script/core/script_error.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static vr::TVrScript* script = [] {
        auto* s = new vr::TVrScript;
        const auto graphics = fuzzing::ScratchFolder() / "graphics";
        std::filesystem::create_directories(graphics);
        QImage image(4, 3, QImage::Format_RGB888);
        image.fill(Qt::red);
        image.save(QString::fromStdString((graphics / "a.bmp").string()), "BMP");
        image.save(QString::fromStdString((graphics / "b.png").string()), "PNG");
        s->GameConfig.GraphicsPath = graphics.string();
        return s;
    }();
    fuzzing::WriteInput("graphics/set.txt", data, size);
    try {
        script->LoadSpriteSet("set.txt");
    } catch (const vr::ScriptError&) {
        // A position that is no integer: the game loop shows it in an error box.
    }
    script->Sprite.Clear();
    return 0;
}
