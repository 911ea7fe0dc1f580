// Stands in for srs.exe or lighttpd.exe, whichever it is named, by running server.js.
#include "../LinuxProgram.h"

#include "ServerCommand.h"
#include "platform/Paths.h"

#include <cstdio>

int main()
try {
    RunLinuxProgram(NodePath, {ScriptPath, WithoutExtension(FileNameOf(ProgramPath()))}, CommandLineParameters());
    return 1; // A server never ends of its own free will.
} catch (const std::exception& error) {
    std::fputs(error.what(), stderr);
    return 2;
}
