# Options shared by everything that is compiled here.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_C_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" ccache)

add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN WINVER=0x0A00 _WIN32_WINNT=0x0A00
                        NTDDI_VERSION=0x0A000008 FMT_HEADER_ONLY)
include_directories(SYSTEM "${VENDREL_DEPENDENCIES}/include")
add_link_options(-static LINKER:--dynamicbase,--nxcompat,--high-entropy-va,--no-insert-timestamp)

# Designated initialisers leave the other members at their defaults on purpose.
set(VENDREL_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)

file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/Precompiled.cpp" CONTENT "")
add_library(precompiled OBJECT "${CMAKE_BINARY_DIR}/Precompiled.cpp")
target_compile_options(precompiled PRIVATE ${VENDREL_WARNINGS})
target_precompile_headers(precompiled PRIVATE <algorithm> <array> <chrono> <functional> <map> <memory> <optional> <span>
                          <string> <thread> <vector> <fmt/format.h> <nlohmann/json.hpp> <windows.h>)
