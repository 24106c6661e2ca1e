#pragma once
// An update medium, an installed game and a user's folders in a temporary
// folder, with the registry entry of the player pointing at the game, and
// the message boxes and the document viewer recorded instead of shown.

#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/app_paths.h"
#include "common/system/document_viewer.h"
#include "common/system/message_box.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt_app.h"
#include "updater/TFormMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vrtest {

struct Box {
    vr::MessageKind kind;
    std::string utf8;
    bool operator==(const Box&) const = default;
};

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        std::filesystem::create_directories(media / "DATA");
        std::filesystem::create_directories(media / "SCN");
        std::filesystem::create_directories(game);
        std::filesystem::create_directories(dir / "xdg/applications/Orvendal");
        Register(game.string());
        vr::TVrSystem::SetProgramFolder(media.string());
        vr::InstallMessageBoxShower([this](vr::MessageKind kind, const std::string& text) {
            boxes.push_back({kind, vr::sjis::ToUtf8(text)});
            return false;
        });
        vr::InstallDocumentViewer([this](const std::filesystem::path& file, const std::filesystem::path&) {
            opened.push_back(file);
            return true;
        });
    }
    void TearDown() override {
        vr::InstallMessageBoxShower(nullptr);
        vr::InstallDocumentViewer(nullptr);
    }

    // The player's registry entry, as the player writes it (Shift_JIS).
    void Register(const std::string& folder) const {
        vr::TVrSystem().SetRegAppPath(vr::kPlayerAppPathKey, vr::sjis::FromUtf8(folder).c_str());
    }

    // Runs the dialog to its end; its result is the exit status.
    int Run(vr::updater::UpdateOptions options = NonInteractive()) {
        options.Log = &log;
        vr::updater::TFormMain form(options);
        const int status = form.exec();
        report = form.Report();
        return status;
    }

    static vr::updater::UpdateOptions NonInteractive() {
        vr::updater::UpdateOptions options;
        options.NonInteractive = true;
        return options;
    }

    static Box Info(const char* utf8) { return {vr::MessageKind::Information, utf8}; }
    static Box Error(const char* utf8) { return {vr::MessageKind::Error, utf8}; }

    TempDir dir;
    std::filesystem::path media = dir / "update";
    std::filesystem::path game = dir / "My Game";
    ScopedEnv registry{"VARNELO_REGISTRY_DIR", (dir / "registry").string()};
    ScopedEnv data{"XDG_DATA_HOME", (dir / "xdg").string()};
    std::vector<Box> boxes;
    std::vector<std::filesystem::path> opened;
    std::ostringstream log;
    vr::updater::CopyReport report;
};

}  // namespace vrtest
