// One run of the outside program that reads the text of a picture.
#pragma once

#include "platform/Bitmap.h"
#include "platform/ChildProcess.h"
#include "settings/SessionFolders.h"

// Destroying it ends the process and removes its files.
class TOcrWorker {
public:
    explicit TOcrWorker(const TBitmap& picture);
    ~TOcrWorker();

    // Nothing while it is working; then what to show: the text, or why there is none. Never blocks.
    std::optional<std::string> Poll(std::chrono::milliseconds tickCount);

private:
    struct TWorkFiles {
        TWorkFiles();
        TWorkFiles(const TWorkFiles&) = delete;
        ~TWorkFiles();
        TSessionFolder Folder;
        const std::string Image, Result;
    };

    TChildProcess Start(const TBitmap& picture) const;
    void CollectOutput();
    std::string ReadResult() const;

    TWorkFiles m_files;
    TUniqueHandle m_job = CreateKillOnCloseJob();
    TChildProcess m_process;
    std::chrono::milliseconds m_startTick;
    std::string m_output; // Only its end.
};
