// JSON whose members keep their order, and reads that fall back instead of failing.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

using TJson = nlohmann::ordered_json;

// Nothing for invalid JSON, or for nesting so deep that copying it could exhaust the stack.
std::optional<TJson> ParseJson(std::string_view text);
// Compact unless an indent is given. Invalid UTF-8 becomes U+FFFD.
std::string DumpJson(const TJson& value, int indent = -1);

// The member of exactly that name, or the fallback when it is missing or of another type. An integer may be stored
// as any number; a fraction is rounded, and a number that does not fit gives the fallback.
std::string JsonString(const TJson& object, std::string_view name, std::string_view fallback = {});
bool JsonBool(const TJson& object, std::string_view name, bool fallback = false);
int JsonInt(const TJson& object, std::string_view name, int fallback = 0);
int64_t JsonInt64(const TJson& object, std::string_view name, int64_t fallback = 0);
double JsonDouble(const TJson& object, std::string_view name, double fallback = 0);
// The member of exactly that name, or null.
const TJson& JsonMember(const TJson& object, std::string_view name);

// These ignore the case of ASCII letters; the first match wins and keeps its name and place.
const TJson* FindJsonMember(const TJson& object, std::string_view name);
TJson& SetJsonMember(TJson& object, std::string_view name, TJson value);
// Replaces a member that is missing or not an object by an empty object.
TJson& EnsureJsonObjectMember(TJson& object, std::string_view name);
