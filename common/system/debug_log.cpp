#include "debug_log.h"

#include "common/platform/sjis.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace vr::debuglog {

namespace {

struct State {
    bool on = false;
    std::filesystem::path path;
    std::ofstream file;
};

State& Log() {
    static State state;
    return state;
}

}  // namespace

bool On() { return Log().on; }

void Start(const std::string& title, const std::filesystem::path& folder) {
    State& log = Log();
    log.file.close();
    log.path = folder / (title + " デバッグ出力.TXT");
    log.file.open(log.path, std::ios::binary | std::ios::trunc);
    log.on = true;
}

std::filesystem::path FilePath() { return Log().path; }

void Write(std::string_view line) {
    State& log = Log();
    if (!log.on) return;
    std::cerr << line << '\n';
    if (log.file.is_open()) {
        log.file << line << '\n';
        log.file.flush();
    }
}

void WriteSjis(std::string_view prefix, std::string_view sjisText, std::string_view suffix) {
    if (!On()) return;
    std::string line(prefix);
    line += sjis::ToUtf8(sjisText);
    line += suffix;
    Write(line);
}

void Close() {
    State& log = Log();
    log.file.close();
    log.on = false;
    log.path.clear();
}

}  // namespace vr::debuglog
