// Section "recordings-in-progress" lists each recording while it is being written, as the share lists its uploads, so
// that the next start finds what a run that died left behind. GUI thread only.
#pragma once

#include <string>
#include <vector>

// The full path, as the recorder named the file.
void NoteRecordingStarted(const std::string& path);
// Once the recording is in the media library, or its file has been kept as incomplete or is gone.
void NoteRecordingEnded(const std::string& path);

struct TRecoveredRecording {
    std::string Path;
    bool Playable = false; // Entered into the media library; else renamed with ".incomplete", as a failed one is.
};

// Makes plain files of what dead runs left and enters them into the media library, or keeps a file that holds no
// whole second as incomplete; then forgets them. Gives the files that were not listed yet, each once, as the recorder
// names them.
// The section is a file that anyone may edit, so a record is acted on only when it names, by a full path, a file that
// the recorder made: one with the recorder's kind of name, directly in the recording folder, that begins as a
// recording does. Any other record is dropped and its file left as it is. A file that could not be renamed keeps its
// record, for the next start to try again.
std::vector<TRecoveredRecording> RecoverDeadRecordings(const std::string& recordingFolder);
