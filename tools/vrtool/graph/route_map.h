#pragma once
// A game's route map: its sections and the ways play goes from one to the
// next, as the lint's section walker reads them (the same lookups as the
// player's), for vrtool graph to draw. All text is UTF-8.

#include "tools/vrtool/lint/game_folder.h"

#include <string>
#include <vector>

namespace vrtool::graph {

struct RouteNode {
    std::string File;      // the script as shown, relative to the game folder; "" for a missing target
    std::string Name;      // the section's name, or the missing target's
    int Line = 0;          // 1-based line of its header; 0 for a missing target
    bool Missing = false;  // a name a line gives that no section answers
    bool Start = false;    // the start-up section
    bool Reached = false;  // some route from the start-up section leads here
    bool DeadEnd = false;  // its run leaves no section to run next: the player stops
    bool Ends = false;     // nothing leads on, by design ("end", "sys_exit")
};

struct RouteEdge {
    enum Kind {
        kNext,         // ">>", ">>nowait"
        kBranch,       // ">>name": a choice's branch, or simply the next section
        kJump,         // "jump"
        kClickPoint,   // a click point's target
        kDialog,       // the section after a save or load dialog
        kTimeout,      // a timed choice's own time-out section
        kClickInTime,  // a wait's section when the click comes before its time
        kScript,       // "changesec"
        kSavePoint,    // "svpoint": where a load resumes
    };
    int From = 0;  // node indexes
    int To = 0;
    Kind What = kNext;
    int Line = 0;               // the line that names the target
    std::string Caption;        // the choice's caption, for a branch of a choice
    bool TimedDefault = false;  // the branch a timed choice takes when time runs out
    std::string Condition;      // the "if" the line stands in, "" when none
    bool Otherwise = false;     // ... in its "else" part
};

struct RouteMap {
    std::vector<std::string> Files;  // in the order read
    std::vector<RouteNode> Nodes;    // sections grouped by file, in order; missing targets last
    std::vector<RouteEdge> Edges;
};

// Reads the game as vrtool lint does (every script of its script folder)
// and maps its routes.
RouteMap BuildRouteMap(const lint::GameFolder& game);

}  // namespace vrtool::graph
