// The program's side of Castrelle.dll, which it loads for the first stream. For the GUI thread only.
#pragma once

#include "platform/Geometry.h"
#include "platform/Handles.h"
#include "platform/Json.h"
#include "platform/LiveLibrary.h"
#include "settings/SessionFolders.h"
#include "settings/ToolSettings.h"

#include <optional>

class TLiveController {
public:
    ~TLiveController() { Stop(); }

    void Start(const TRect& region, const TDesktopToolsConfig& config);
    void Stop();
    TLiveState Poll();
    // Starting or live, as last seen.
    bool IsRunning() const { return m_state > TLiveState::Stopped; }
    // The library's status document; an empty object until it is loaded.
    TJson GetInfo() const;

private:
    void EnsureLoaded();

    TUniqueModule m_module;
    std::optional<TSessionFolder> m_session; // The last one's: the library may still be using it.
    TLiveState m_state = TLiveState::Stopped;
    decltype(Live_Start)* m_start = nullptr;
    decltype(Live_Stop)* m_stop = nullptr;
    decltype(Live_Poll)* m_poll = nullptr;
    decltype(Live_GetInfo)* m_getInfo = nullptr;
};
