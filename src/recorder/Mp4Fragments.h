// Turns the fragmented MP4 files that recordings are written as into plain ones, which more players and editors take.
#pragma once

#include <string>

// Rewrites the file in place as a plain MP4 of its first track: the samples stay where they are, the fragments'
// headers become free space and one index at the end lists every sample. A fragment that a crash cut short is dropped.
// Each step leaves a playable file, and a second call finishes what an interrupted one began.
// False, with the file unchanged, when it is neither fragmented nor plain or holds no whole fragment; failures of the
// file system throw.
bool JoinMp4Fragments(const std::string& path);
