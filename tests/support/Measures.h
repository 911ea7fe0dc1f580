// What the process is holding, for tests and benchmarks of leaks.
#pragma once

#include <cstddef>

// Counted by asking about every possible handle, because Wine's GetGuiResources always answers 0.
int CountGdiObjects();
// The thread's windows, children included.
int CountWindows();
int CountKernelHandles();
// The bytes in use on the process's heaps.
size_t HeapBytesInUse();
// All the memory the process has committed for itself, bitmaps included.
size_t PrivateBytes();
