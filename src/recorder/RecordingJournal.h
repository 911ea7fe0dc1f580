// Section "recordings-in-progress" lists each recording while it is being written, as the share lists its uploads, so
// that the next start finds what a run that died left behind. GUI thread only.
#pragma once

#include <string>
#include <vector>

void NoteRecordingStarted(const std::string& path);
void NoteRecordingEnded(const std::string& path);

struct TRecoveredRecording {
    std::string Path;
    bool Playable = false; // Entered into the media library; else renamed with ".incomplete", as a failed one is.
};

// Makes plain files of what dead runs left and enters them into the media library, or keeps a file that holds no
// whole second as incomplete; then forgets them. Gives the files that were not listed yet.
std::vector<TRecoveredRecording> RecoverDeadRecordings();
