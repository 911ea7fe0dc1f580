// Turns the fragmented MP4 files that recordings are written as into plain ones, which more players and editors take.
#pragma once

#include "platform/Handles.h"
#include "recorder/Mp4Join.h"

#include <string>

// JoinMp4Fragments and BeginsAsRecording of Mp4Join, for a file. Failures of the file system throw.
bool JoinMp4Fragments(const std::string& path);
// For a file opened for reading and writing.
bool JoinMp4Fragments(HANDLE file);
// For a file opened for reading.
bool BeginsAsRecording(HANDLE file);
