#include "livestream/AvcVideo.h"

#include "livestream/ByteOrder.h"
#include "platform/Errors.h"

namespace {

enum TNalType { Slice = 1, IdrSlice = 5, SequenceParameters = 7, PictureParameters = 8, Delimiter = 9 };

constexpr std::string_view StartCode{"\0\0\1", 3};
constexpr size_t LengthBytes = 4;
constexpr size_t MaxPayloadBytes = 0xFFFFFF;
constexpr char KeyFrame = 0x17, InterFrame = 0x27; // The frame type, and codec 7.
constexpr char SequenceHeaderPacket = 0, NalUnitsPacket = 1;

int NalTypeOf(std::string_view unit)
{
    return unit.front() & 0x1F;
}

bool IsUsableSps(std::string_view unit)
{
    return unit.size() >= 4 && unit.size() <= UINT16_MAX && NalTypeOf(unit) == SequenceParameters;
}

bool IsUsablePps(std::string_view unit)
{
    return !unit.empty() && unit.size() <= UINT16_MAX && NalTypeOf(unit) == PictureParameters;
}

std::vector<std::string_view> SplitAtLengths(std::string_view data)
{
    std::vector<std::string_view> units;
    while (!data.empty()) {
        if (data.size() < LengthBytes)
            throw EUserError("H.264 NAL 长度不完整");
        const size_t length = ReadBigEndian(data.substr(0, LengthBytes));
        if (length == 0 || length > data.size() - LengthBytes)
            throw EUserError("H.264 NAL 长度无效");
        units.push_back(data.substr(LengthBytes, length));
        data.remove_prefix(LengthBytes + length);
    }
    return units;
}

std::vector<std::string_view> SplitAtStartCodes(std::string_view data)
{
    std::vector<std::string_view> units;
    for (size_t code = data.find(StartCode); code != data.npos;) {
        data.remove_prefix(code + StartCode.size());
        code = data.find(StartCode);
        // Trailing zeros are padding, or the first byte of a four-byte code.
        if (const size_t last = data.substr(0, code).find_last_not_of('\0'); last != data.npos)
            units.push_back(data.substr(0, last + 1));
    }
    return units;
}

// The last three bytes are the composition time, which is 0 without B frames.
std::string VideoTag(char frameType, char packetType)
{
    return {frameType, packetType, 0, 0, 0};
}

} // namespace

std::vector<std::string_view> SplitNalUnits(std::string_view data, TNalFraming framing)
{
    if (framing == TNalFraming::Lengths)
        return SplitAtLengths(data);
    if (!data.empty() && data.find(StartCode) == data.npos)
        throw EUserError("H.264 NAL 起始码缺失");
    return SplitAtStartCodes(data);
}

bool TParameterSets::AreValid() const
{
    return IsUsableSps(Sps) && IsUsablePps(Pps);
}

void ExtractParameterSets(std::string_view data, TNalFraming framing, TParameterSets& sets)
{
    for (const auto unit : SplitNalUnits(data, framing)) {
        if (NalTypeOf(unit) == SequenceParameters)
            sets.Sps = unit;
        else if (NalTypeOf(unit) == PictureParameters)
            sets.Pps = unit;
    }
}

std::string AvcSequenceHeader(const TParameterSets& sets)
{
    constexpr char Version = 1, FourByteLengths = '\xFF', OneSps = '\xE1', OnePps = 1;
    const auto profileAndLevel = sets.Sps.substr(1, 3);
    return VideoTag(KeyFrame, SequenceHeaderPacket) + Version + profileAndLevel + FourByteLengths + OneSps +
           BigEndian(sets.Sps.size(), 2) + sets.Sps + OnePps + BigEndian(sets.Pps.size(), 2) + sets.Pps;
}

std::string AvcFrame(std::string_view data, TNalFraming framing, TParameterSets& sets)
{
    auto payload = VideoTag(InterFrame, NalUnitsPacket);
    bool hasPicture = false;
    for (const auto unit : SplitNalUnits(data, framing)) {
        const int type = NalTypeOf(unit);
        if (IsUsableSps(unit))
            sets.Sps = unit;
        if (IsUsablePps(unit))
            sets.Pps = unit;
        if (type == SequenceParameters || type == PictureParameters || type == Delimiter)
            continue;
        if (payload.size() + LengthBytes + unit.size() > MaxPayloadBytes)
            throw EUserError("H.264 视频帧过大");
        payload.append(BigEndian(unit.size(), LengthBytes)).append(unit);
        hasPicture |= type >= Slice && type <= IdrSlice;
        if (type == IdrSlice)
            payload.front() = KeyFrame;
    }
    if (!hasPicture)
        payload.clear();
    return payload;
}
