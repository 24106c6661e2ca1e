#pragma once
// What keeps a game from starting, as one line for the person at the
// terminal (UTF-8, without the program's name): the error boxes say only
// that something is missing, these lines say what and where.

#include <string>

namespace vr::ui {

// Empty when a configuration file "<folder>\SYSCFG" with one of the script
// container extensions exists and can be read; otherwise why not.
std::string ConfigProblem(const std::string& sjisFolder);

// The start script `sjisName` that could not be loaded from `sjisFolder`
// (empty: the current folder), with the file names that were tried.
std::string MissingScript(const std::string& sjisFolder, const std::string& sjisName);

// The start section `sjisSection` that the script `sjisScript` lacks.
std::string MissingSection(const std::string& sjisSection, const std::string& sjisScript);

}  // namespace vr::ui
