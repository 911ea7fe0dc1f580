// Section "mediaLibrary": the index of the screenshots and recordings. GUI thread only.
#pragma once

#include "platform/DateTime.h"
#include "platform/Json.h"

#include <span>
#include <vector>

enum class TMediaKind { Picture, Video };

// By the extension.
bool IsMediaFile(std::string_view path);
bool IsVideoFile(std::string_view path);

// What can be learnt from inside a file; zero stands for unknown.
struct TMediaMetadata {
    std::string Path;
    int64_t DurationMs = 0;
    int Width = 0;
    int Height = 0;
};

struct TRecordingEntry : TMediaMetadata {
    TMediaKind Kind = TMediaKind::Picture;
    // These two are not stored, so they are zero until a rescan.
    TUtcTime FileTime;
    uint64_t Size = 0;
};

// Any number may exist: a change starts from what the others have saved. It throws when it cannot be saved itself.
class TRecordingLibrary {
public:
    static constexpr size_t MostStoredEntries = 2000;

    TRecordingLibrary() { Load(); }

    // Newest first.
    const std::vector<TRecordingEntry>& Items() const { return m_entries; }

    // Paths are compared ignoring the case of ASCII letters. Adding passes over anything but an existing media file.
    void AddOrUpdate(const std::string& path, int64_t durationMs, int width, int height);
    void AddOrUpdate(std::span<const TMediaMetadata> files);
    // False when it was not listed. The file is not touched.
    bool Remove(std::string_view path);
    // Adds the folders' media files, drops the excluded file and those that are gone, and sorts.
    void Rescan(const std::vector<std::string>& folders, std::string_view excludePath);

private:
    void Load();
    void Save();

    std::vector<TRecordingEntry> m_entries;
    TJson m_stored; // As last read or written.
};
