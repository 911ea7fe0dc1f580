// What the program and Castrelle.dll agree on. Text crosses as NUL-terminated UTF-16 JSON, in the caller's buffers.
#pragma once

#include <cstdint>

enum class TLiveState : int32_t { Failed = -1, Stopped = 0, Starting = 1, Live = 2 };

extern "C" {
// 1 when the session was started; otherwise 0, with the reason in the status document.
int32_t Live_Start(const wchar_t* job);
void Live_Stop();
// Advances the session; call it about ten times a second.
TLiveState Live_Poll();
// Writes as much of the status document as fits, and gives the size that holds all of it, terminator included.
int32_t Live_GetInfo(wchar_t* buffer, uint32_t size);
}
