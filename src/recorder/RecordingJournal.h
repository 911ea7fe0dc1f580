// Section "recordings-in-progress" lists each recording while it is being written, as the share lists its uploads, so
// that the next start finds what a run that died left behind. GUI thread only.
#pragma once

#include <string>
#include <vector>

void NoteRecordingStarted(const std::string& path);
void NoteRecordingEnded(const std::string& path);

// Makes plain files of what dead runs left, where it can, enters them into the media library and forgets them.
// Gives the files that were not listed yet.
std::vector<std::string> RecoverDeadRecordings();
