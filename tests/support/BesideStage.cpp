// Test and benchmark programs write beside themselves: settings, data files, the stand-in runtimes. They run in a
// copy of the staged folder made for them, so started anywhere else, the checkout's own folders, they stop at once.
#include "platform/Files.h"
#include "platform/Paths.h"

#include <cstdio>
#include <cstdlib>

namespace {

const bool besideStage = [] {
    if (FileExists(JoinPath(ProgramFolder(), "fresh-copy")))
        return true;
    std::fprintf(stderr,
                 "%s writes beside itself, so it runs only from a copy of the staged folder: use ./dev test or ./dev "
                 "bench, or scripts/desktop.sh scripts/run-beside-stage.sh PROGRAM.exe [ARG...]\n",
                 ProgramPath().c_str());
    std::exit(2);
}();

} // namespace
