// Integers of 1 to 8 bytes, as the network formats write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline std::string BigEndian(uint64_t value, size_t size)
{
    std::string bytes(size, '\0');
    for (; size > 0; value >>= 8)
        bytes[--size] = static_cast<char>(value);
    return bytes;
}

inline std::string LittleEndian(uint64_t value, size_t size)
{
    const auto bytes = BigEndian(value, size);
    return {bytes.rbegin(), bytes.rend()};
}

inline uint64_t ReadBigEndian(std::string_view bytes)
{
    uint64_t value = 0;
    for (const uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

inline uint64_t ReadLittleEndian(std::string_view bytes)
{
    return ReadBigEndian(std::string{bytes.rbegin(), bytes.rend()});
}
