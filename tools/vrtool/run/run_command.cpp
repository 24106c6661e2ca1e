// vrtool run: plays a game headless with the real player windows, a virtual
// clock and a scripted user, and writes what happens as a transcript.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/system/message_box.h"
#include "common/system/message_box_qt.h"
#include "engine/media/virtual_audio.h"
#include "engine/media/virtual_movie.h"
#include "engine/pad/sdl_pad_reader.h"
#include "engine/ui/TFormDataSel.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/TFormSysSelect.h"
#include "tools/vrtool/commands.h"
#include "tools/vrtool/run/frame_files.h"
#include "tools/vrtool/run/input_actions.h"
#include "tools/vrtool/run/play_driver.h"
#include "tools/vrtool/run/run_options.h"
#include "tools/vrtool/run/transcript.h"
#include "tools/vrtool/run/virtual_pad.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace vrtool {

namespace {

// Where the virtual clock starts: any value works; this one is far from the wrap.
constexpr std::uint32_t kClockStart = 1000000;

// The offscreen platform notes each window feature it lacks (raising,
// grabbing the keyboard, size hints), and a compositor without a seat has
// no clipboard for the text hook (whose text the transcript shows); for a
// run these say nothing.
void FilterQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support")) ||
                                 message.startsWith(QLatin1String("Can't set clipboard contents with no wl_seats")))) {
        return;
    }
    std::cerr << message.toStdString() << '\n';
}

int BadArguments(const std::string& message) { return FailUsage("run", message); }

// The run's own registry and save folders, so that it never touches the
// user's settings and saves. A folder made here is removed at the end.
class RunHome {
public:
    bool Open(const std::optional<std::string>& given, std::string& error) {
        std::error_code ec;
        if (given) {
            path_ = fs::absolute(*given, ec);
        } else {
            std::string pattern = (fs::temp_directory_path(ec) / "vrtool-run-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                error = "cannot make a temporary folder";
                return false;
            }
            path_ = pattern;
            owned_ = true;
        }
        fs::create_directories(path_ / "registry", ec);
        fs::create_directories(path_ / "data", ec);
        fs::create_directories(path_ / "config", ec);
        fs::create_directories(path_ / "runtime", ec);
        fs::create_directories(path_ / "pictures", ec);
        fs::permissions(path_ / "runtime", fs::perms::owner_all, ec);
        if (ec) {
            error = "cannot use '" + path_.string() + "' as the home folder: " + ec.message();
            return false;
        }
        setenv("VARNELO_REGISTRY_DIR", (path_ / "registry").c_str(), 1);
        setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (path_ / "runtime").c_str(), 1);
        setenv("XDG_PICTURES_DIR", Pictures().c_str(), 1);
        return true;
    }
    // Where screenshots go.
    fs::path Pictures() const { return path_ / "pictures"; }
    ~RunHome() {
        std::error_code ec;
        if (owned_) fs::remove_all(path_, ec);
    }

private:
    fs::path path_;
    bool owned_ = false;
};

// The run keeps its own runtime folder, where a compositor's socket is not:
// a socket named relative to the caller's runtime folder is named in full.
void KeepWaylandSocket() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!display || !*display || display[0] == '/' || !runtime || !*runtime) return;
    setenv("WAYLAND_DISPLAY", (fs::path(runtime) / display).c_str(), 1);
}

bool ReadActions(const std::string& file, std::vector<Action>& actions, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the input file '" + file + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseActions(text.str(), actions, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

int RunPlay(const Args& args) {
    RunOptions options;
    std::string error;
    if (!ParseRunOptions(args, options, error)) return BadArguments(error);
    if (options.Help) return PrintUsage("run");
    std::error_code ec;
    if (!fs::is_directory(options.Game, ec)) return BadArguments("no game folder '" + options.Game + "'");
    std::vector<Action> actions;
    if (options.Input && !ReadActions(*options.Input, actions, error)) return BadArguments(error);
    if (options.Frames) {
        fs::create_directories(*options.Frames, ec);
        if (ec || !fs::is_directory(*options.Frames))
            return BadArguments("cannot make the frames folder '" + *options.Frames + "'");
    }
    if (options.Platform == "wayland") KeepWaylandSocket();
    RunHome home;
    if (!home.Open(options.Home, error)) return BadArguments(error);

    // The real windows, on no screen; sound through the audio double, whose
    // music time follows the virtual clock, and movies through the movie
    // double, which shows their pictures on it.
    qputenv("QT_QPA_PLATFORM", options.Platform.c_str());
    qInstallMessageHandler(FilterQtMessages);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Save dates in one zone wherever the run is made.
    setenv("TZ", "UTC", 1);
    tzset();
    int argc = 1;
    char name[] = "vrtool";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varnelo");
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string gameFolder = fs::absolute(options.Game).lexically_normal().string();
    vr::TVrSystem::SetProgramFolder(gameFolder);
    vr::ManualTickClock clock(kClockStart, options.Seed);
    vr::InstallClock(&clock);
    vr::VirtualAudio audio;
    vr::InstallAudio(&audio);
    vr::VirtualMovie movie;
    vr::InstallMovie(&movie);
    Transcript transcript(std::cout);
    transcript.SetGameFolder(gameFolder);
    transcript.SetPicturesFolder(home.Pictures().string());
    const PlayDriver* running = nullptr;
    vr::InstallMessageBoxShower([&](vr::MessageKind kind, const std::string& text) {
        if (running && running->Finished()) return false;
        transcript.MessageBoxOpened(kind, text);
        // Before the driver runs (the windows are being made) no one could
        // answer a box: it counts as closed, a question as answered no.
        if (!running) return false;
        return vr::ShowQtMessageBox(kind, text);
    });

    vr::ui::StartOptions start;
    start.Driver = vr::ui::LoopDriver::Manual;
    start.StartScript = vr::sjis::FromUtf8(options.StartScript);
    start.StartSection = vr::sjis::FromUtf8(options.StartSection);
    start.Observer = &transcript;
    start.Autosave = options.Autosave;
    start.Language = options.Language;
    if (options.Original) transcript.ShowOriginal();
    {
        vr::ui::TFormMain main(start);
        std::optional<FrameRecorder> frames;
        if (options.Frames) {
            frames.emplace(*options.Frames);
            main.View().onFrame = [&](const QImage& frame) {
                if (!frames->Record(frame))
                    std::cerr << "vrtool run: cannot write a frame into " << *options.Frames << '\n';
            };
        }
        vr::ui::TFormSysSelect sysSelect(&main);
        vr::ui::TFormDataSel dataSel(&main);
        main.SetDialogs(&sysSelect, &dataSel);

        // A controller is plugged in when the input uses one.
        std::optional<VirtualPad> pad;
        const bool usesPad = std::any_of(actions.begin(), actions.end(), [](const Action& a) {
            return a.Kind == ActionKind::Pad || a.Kind == ActionKind::Stick;
        });
        if (usesPad) {
            auto reader = std::make_unique<vr::SdlPadReader>(vr::ui::PadInput::MappingFile());
            std::string attachError;
            pad.emplace();
            if (!reader->Started()) {
                std::cerr << "vrtool run: no game controllers: " << reader->StartError() << '\n';
            } else if (!pad->Attach(attachError)) {
                std::cerr << "vrtool run: cannot attach the virtual controller: " << attachError << '\n';
            }
            if (reader->Started()) main.StartPads(std::move(reader));
            pad->SetLook([&main] { main.Pads().Poll(); });
        }
        PlayDriver driver({main, sysSelect, dataSel}, clock, transcript, std::move(actions), options.MaxTicks,
                          pad ? &*pad : nullptr);
        running = &driver;
        driver.OnEnd = [&] {
            if (options.Flags) transcript.Flags(main.Script.Flags);
        };
        // The first step is queued before the window shows: showing it starts
        // the game, which may already open a message box.
        driver.Start();
        main.show();
        QApplication::exec();
        if (!driver.Finished()) {
            transcript.End("code 5");
            if (options.Flags) transcript.Flags(main.Script.Flags);
        }
        main.Script.Observer = nullptr;
        main.View().onFrame = nullptr;
        main.ExitConfirmed = true;
        main.close();
    }
    vr::InstallMessageBoxShower(nullptr);
    vr::InstallMovie(nullptr);
    vr::InstallAudio(nullptr);
    vr::InstallClock(nullptr);
    return options.Strict && transcript.Warnings() > 0 ? kRunWarned : 0;
}

}  // namespace vrtool
