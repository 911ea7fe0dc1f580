// UTF-8 text: conversion for Windows, comparison, splitting and numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Invalid input becomes U+FFFD in both directions.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

bool IsValidUtf8(std::string_view text);
std::string_view WithoutLastCharacter(std::string_view text);

// Removes blanks and control characters from both ends.
std::string Trim(std::string_view text);
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// These ignore the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b);
bool StartsWithText(std::string_view text, std::string_view prefix);

// Keeps empty parts, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text must be a decimal integer, with an optional sign, that fits the type.
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

uint64_t Fnv1a64(std::string_view bytes);
