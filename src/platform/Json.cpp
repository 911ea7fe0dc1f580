#include "platform/Json.h"

#include "platform/Text.h"

#include <cmath>
#include <utility>

namespace {

bool NestsTooDeeply(std::string_view text)
{
    constexpr int DeepestNesting = 256;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size() && depth <= DeepestNesting; ++i) {
        const char c = text[i];
        if (c == '"')
            inString = !inString;
        else if (inString)
            i += c == '\\';
        else
            depth += (c == '[' || c == '{') - (c == ']' || c == '}');
    }
    return depth > DeepestNesting;
}

TJson* FindMutableMember(TJson& object, std::string_view name)
{
    return const_cast<TJson*>(FindJsonMember(object, name));
}

} // namespace

std::optional<TJson> ParseJson(std::string_view text)
{
    if (NestsTooDeeply(text))
        return std::nullopt;
    auto value = TJson::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return std::make_optional(std::move(value));
}

std::string DumpJson(const TJson& value, int indent)
{
    return value.dump(indent, ' ', false, TJson::error_handler_t::replace);
}

const TJson& JsonMember(const TJson& object, std::string_view name)
{
    static const TJson null;
    const auto member = object.find(name);
    return member == object.end() ? null : *member;
}

std::string JsonString(const TJson& object, std::string_view name, std::string_view fallback)
{
    const auto& value = JsonMember(object, name);
    return value.is_string() ? value.get<std::string>() : std::string{fallback};
}

bool JsonBool(const TJson& object, std::string_view name, bool fallback)
{
    const auto& value = JsonMember(object, name);
    return value.is_boolean() ? value.get<bool>() : fallback;
}

int JsonInt(const TJson& object, std::string_view name, int fallback)
{
    const int64_t value = JsonInt64(object, name, fallback);
    return std::in_range<int>(value) ? static_cast<int>(value) : fallback;
}

int64_t JsonInt64(const TJson& object, std::string_view name, int64_t fallback)
{
    const auto& value = JsonMember(object, name);
    if (value.is_number_unsigned())
        return std::in_range<int64_t>(value.get<uint64_t>()) ? value.get<int64_t>() : fallback;
    if (value.is_number_float())
        return std::abs(value.get<double>()) < 0x1p63 ? std::llrint(value.get<double>()) : fallback;
    return value.is_number() ? value.get<int64_t>() : fallback;
}

double JsonDouble(const TJson& object, std::string_view name, double fallback)
{
    const auto& value = JsonMember(object, name);
    return value.is_number() ? value.get<double>() : fallback;
}

const TJson* FindJsonMember(const TJson& object, std::string_view name)
{
    if (!object.is_object())
        return nullptr;
    for (const auto& [key, value] : object.get_ref<const TJson::object_t&>()) {
        if (SameText(key, name))
            return &value;
    }
    return nullptr;
}

TJson& SetJsonMember(TJson& object, std::string_view name, TJson value)
{
    auto* member = FindMutableMember(object, name);
    return (member ? *member : object[std::string{name}]) = std::move(value);
}

TJson& EnsureJsonObjectMember(TJson& object, std::string_view name)
{
    auto* member = FindMutableMember(object, name);
    return member && member->is_object() ? *member : SetJsonMember(object, name, TJson::object());
}
