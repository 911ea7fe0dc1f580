#include "livestream/Amf.h"

#include "livestream/ByteOrder.h"
#include "platform/Errors.h"

#include <bit>
#include <cmath>

namespace {

enum TMarker : char {
    Number = 0,
    Boolean = 1,
    String = 2,
    Object = 3,
    Null = 5,
    Undefined = 6,
    EcmaArray = 8,
    ObjectEnd = 9,
    StrictArray = 10,
    Date = 11,
    LongString = 12
};

constexpr size_t MaxCommandBytes = 1 << 20;
constexpr size_t MaxValues = 64;
constexpr size_t MaxElements = 4096;
constexpr int MaxDepth = 16;
constexpr size_t DateBytes = 10;

std::string EncodeText(const std::string& text)
{
    if (text.size() > UINT16_MAX)
        throw EUserError("RTMP 字符串过长");
    return BigEndian(text.size(), 2) + text;
}

std::string EncodeValue(const TJson& value)
{
    if (value.is_number())
        return char{Number} + BigEndian(std::bit_cast<uint64_t>(value.get<double>()), 8);
    if (value.is_boolean())
        return {Boolean, value.get<bool>()};
    if (value.is_string())
        return char{String} + EncodeText(value.get<std::string>());
    if (!value.is_object())
        return {Null};
    std::string bytes{Object};
    for (const auto& [name, member] : value.items())
        bytes += EncodeText(name) + EncodeValue(member);
    return bytes + EncodeText("") + char{ObjectEnd};
}

class TAmfReader {
public:
    explicit TAmfReader(std::string_view bytes) : m_rest(bytes) {}

    bool AtEnd() const { return m_rest.empty(); }

    TJson ReadAmfValue(int depth)
    {
        if (depth > MaxDepth)
            throw EUserError("RTMP AMF 嵌套过深");
        switch (Take(1).front()) {
        case Number:
            return ReadNumber();
        case Boolean:
            return TakeInteger(1) != 0;
        case String:
            return Take(TakeInteger(2));
        case LongString:
            return Take(TakeCount(MaxCommandBytes, "RTMP AMF 字符串过长"));
        case EcmaArray:
            Take(4); // Its count is only a hint.
            [[fallthrough]];
        case Object:
            return ReadProperties(depth + 1);
        case StrictArray:
            return ReadElements(depth + 1);
        case Date:
            Take(DateBytes);
            [[fallthrough]];
        case Null:
        case Undefined:
            return nullptr;
        default:
            throw EUserError("RTMP AMF 类型不支持");
        }
    }

private:
    std::string_view Take(size_t count)
    {
        if (count > m_rest.size())
            throw EUserError("RTMP AMF 数据不完整");
        return std::exchange(m_rest, m_rest.substr(count)).substr(0, count);
    }

    uint64_t TakeInteger(size_t size) { return ReadBigEndian(Take(size)); }

    size_t TakeCount(size_t limit, const char* tooLarge)
    {
        const size_t count = TakeInteger(4);
        if (count > limit)
            throw EUserError(tooLarge);
        return count;
    }

    double ReadNumber()
    {
        const auto number = std::bit_cast<double>(TakeInteger(8));
        if (!std::isfinite(number))
            throw EUserError("RTMP AMF 数字无效");
        return number;
    }

    TJson ReadProperties(int depth)
    {
        auto object = TJson::object();
        for (size_t count = 0;; ++count) {
            const std::string name{Take(TakeInteger(2))};
            if (name.empty() && m_rest.starts_with(ObjectEnd)) {
                Take(1);
                return object;
            }
            if (count == MaxElements)
                throw EUserError("RTMP AMF 对象过大");
            object[name] = ReadAmfValue(depth);
        }
    }

    TJson ReadElements(int depth)
    {
        auto array = TJson::array();
        for (size_t count = TakeCount(MaxElements, "RTMP AMF 数组过大"); count > 0; --count)
            array.push_back(ReadAmfValue(depth));
        return array;
    }

    std::string_view m_rest;
};

} // namespace

std::string EncodeAmfValues(const TJson& values)
{
    std::string bytes;
    for (const auto& value : values)
        bytes += EncodeValue(value);
    return bytes;
}

TJson DecodeAmfValues(std::string_view payload)
{
    if (payload.size() > MaxCommandBytes)
        throw EUserError("RTMP 命令过大");
    auto values = TJson::array();
    for (TAmfReader reader{payload}; !reader.AtEnd(); values.push_back(reader.ReadAmfValue(0))) {
        if (values.size() == MaxValues)
            throw EUserError("RTMP 命令参数过多");
    }
    return values;
}
