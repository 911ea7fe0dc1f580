// The comments give the syntax elements' names in ITU-T H.264, section 7.3.
#include "H264Writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>

namespace {

enum TNalType { Slice = 1, IdrSlice = 5, SequenceParameters = 7, PictureParameters = 8 };

constexpr int MacroblockSide = 16;
// The width of frame_num. Sps announces it and BeginSlice writes it, so both must use this
// constant. Bits keeps the low bits only, so the number wraps from 255 to 0.
constexpr int FrameNumberBits = 8;

using TMacroblock = std::array<uint8_t, MacroblockSide * MacroblockSide * 3 / 2>;

// Collects bits into bytes, the highest bit first, and escapes them on the way out. The result has
// neither a start code nor a length before it.
class TNalUnit {
public:
    explicit TNalUnit(TNalType type)
    {
        Bits(3, 3); // forbidden_zero_bit, nal_ref_idc
        Bits(type, 5);
    }

    void Bits(unsigned value, int count)
    {
        while (count-- > 0) {
            // Bits(5, 3) appends 1, 0, 1. Bits of the value above the count are dropped.
            m_pending = m_pending << 1 | (value >> count & 1);
            if (++m_pendingCount == 8) {
                Byte(m_pending);
                m_pendingCount = 0;
            }
        }
    }

    void Flag(bool value) { Bits(value, 1); }

    // Exp-Golomb. A signed zero has the same code.
    void Number(unsigned value)
    {
        // The value plus one in binary, after one zero fewer than it has digits: 3 becomes 4, or
        // 100, and is written as 00100. Zero becomes the single bit 1.
        const int length = std::bit_width(value + 1);
        Bits(0, length - 1);
        Bits(value + 1, length);
    }

    void AlignedBytes(std::span<const uint8_t> bytes)
    {
        // Fills the current byte with zeros: 3 pending bits need 5 more, and the remainder makes
        // it none when the position is aligned already.
        Bits(0, (8 - m_pendingCount) % 8);
        for (const uint8_t byte : bytes)
            Byte(byte);
    }

    // Ends the unit and moves its bytes out, so it must be the last call.
    std::string Finish()
    {
        Flag(true); // rbsp_stop_one_bit
        AlignedBytes({});
        return std::move(m_bytes);
    }

private:
    void Byte(uint8_t byte)
    {
        constexpr uint8_t EmulationPrevention = 3; // Keeps start codes out of the data.
        // After two zero bytes, a byte of 0 to 3 gets a 3 in front: 00 00 01 becomes 00 00 03 01.
        // The count then starts anew.
        if (m_zeros == 2 && byte <= EmulationPrevention) {
            m_bytes.push_back(EmulationPrevention);
            m_zeros = 0;
        }
        m_bytes.push_back(static_cast<char>(byte));
        m_zeros = byte == 0 ? m_zeros + 1 : 0;
    }

    std::string m_bytes;
    uint8_t m_pending = 0;
    int m_pendingCount = 0;
    // How many zero bytes end the output so far, two at most.
    int m_zeros = 0;
};

// Y, then U, then V. Beyond the picture's edges the last samples are repeated.
TMacroblock ReadMacroblock(const uint8_t* nv12, int width, int height, int column, int row)
{
    TMacroblock block;
    auto* next = block.data();
    // The step is the distance between samples of one plane: 1 for Y, 2 for the interleaved U and
    // V, which also have half the rows. A line of either plane is width bytes long.
    const auto copy = [&](const uint8_t* plane, int step) {
        const int side = MacroblockSide / step, lastX = width / step - 1, lastY = height / step - 1;
        for (int y = row * side; y < (row + 1) * side; ++y) {
            const uint8_t* line = plane + std::min(y, lastY) * width;
            for (int x = column * side; x < (column + 1) * side; ++x)
                *next++ = line[std::min(x, lastX) * step];
        }
    };
    copy(nv12, 1);
    copy(nv12 + width * height, 2);
    // V follows each U, so its plane starts one byte later.
    copy(nv12 + width * height + 1, 2);
    return block;
}

TNalUnit BeginSlice(bool keyFrame, unsigned frameNumber, unsigned keyFrameId)
{
    constexpr unsigned PredictedSlice = 5, IntraSlice = 7;
    TNalUnit unit{keyFrame ? IdrSlice : Slice};
    unit.Number(0); // first_mb_in_slice
    unit.Number(keyFrame ? IntraSlice : PredictedSlice);
    unit.Number(0); // pic_parameter_set_id
    unit.Bits(frameNumber, FrameNumberBits);
    if (keyFrame) {
        // Two key frames in a row must differ in this id, for which alternating between 0 and 1 is
        // enough.
        unit.Number(keyFrameId % 2); // idr_pic_id
        unit.Bits(0, 2);             // no_output_of_prior_pics_flag, long_term_reference_flag
    } else {
        unit.Bits(0, 3); // The reference list and its marking are the default ones.
    }
    unit.Number(0); // slice_qp_delta
    // Without the filter the decoder shows the raw samples unchanged. Encode relies on that when
    // it compares with its own copy of the last picture.
    unit.Number(1); // disable_deblocking_filter_idc
    return unit;
}

} // namespace

// Sizes are rounded up to whole macroblocks: 1920 by 1080 gives 120 columns and 68 rows.
TH264Writer::TH264Writer(int width, int height)
    : m_width(width), m_height(height), m_columns((width + MacroblockSide - 1) / MacroblockSide),
      m_rows((height + MacroblockSide - 1) / MacroblockSide), m_previous(sizeof(TMacroblock) * m_columns * m_rows)
{}

std::string TH264Writer::Sps() const
{
    TNalUnit unit{SequenceParameters};
    unit.Bits(66, 8);   // profile_idc: Baseline
    unit.Bits(0xC0, 8); // Constrained.
    unit.Bits(51, 8);   // level_idc
    unit.Number(0);     // seq_parameter_set_id
    unit.Number(FrameNumberBits - 4);
    unit.Number(2);   // pic_order_cnt_type: shown in the order of decoding
    // One is enough, as a predicted frame refers only to the frame before it.
    unit.Number(1);   // max_num_ref_frames
    unit.Flag(false); // gaps_in_frame_num_value_allowed_flag
    unit.Number(m_columns - 1);
    unit.Number(m_rows - 1);
    unit.Flag(true); // frame_mbs_only_flag
    unit.Flag(true); // direct_8x8_inference_flag
    unit.Flag(true); // frame_cropping_flag
    // Left, right, top and bottom, in units of two pixels: 1080 lines are coded as 1088, so the
    // bottom value is 4.
    for (const int pixels : {0, m_columns * MacroblockSide - m_width, 0, m_rows * MacroblockSide - m_height})
        unit.Number(pixels / 2);
    unit.Flag(false); // vui_parameters_present_flag
    return unit.Finish();
}

std::string TH264Writer::Pps() const
{
    TNalUnit unit{PictureParameters};
    unit.Number(0);   // pic_parameter_set_id
    unit.Number(0);   // seq_parameter_set_id
    unit.Flag(false); // entropy_coding_mode_flag
    unit.Flag(false); // bottom_field_pic_order_in_frame_present_flag
    unit.Number(0);   // num_slice_groups_minus1
    unit.Number(0);   // num_ref_idx_l0_default_active_minus1
    unit.Number(0);   // num_ref_idx_l1_default_active_minus1
    unit.Bits(0, 3);  // weighted_pred_flag, weighted_bipred_idc
    unit.Number(0);   // pic_init_qp_minus26
    unit.Number(0);   // pic_init_qs_minus26
    unit.Number(0);   // chroma_qp_index_offset
    // Needed because BeginSlice writes the filter's fields into each slice header.
    unit.Flag(true);  // deblocking_filter_control_present_flag
    unit.Flag(false); // constrained_intra_pred_flag
    unit.Flag(false); // redundant_pic_cnt_present_flag
    return unit.Finish();
}

// Writes a picture as one slice without compression: a macroblock is either stored raw or, in a
// predicted frame, skipped when it equals the previous one.
std::string TH264Writer::Encode(std::span<const uint8_t> nv12, bool keyFrame)
{
    constexpr unsigned PcmInIntraSlice = 25, PcmInPredictedSlice = 30; // mb_type
    if (std::ssize(nv12) != m_width * m_height * 3 / 2)
        throw std::invalid_argument("Not an NV12 picture of this size");
    // The first frame has nothing to refer to and becomes a key frame whatever was asked.
    keyFrame = keyFrame || m_keyFrames == 0;
    m_keyFrames += keyFrame;
    m_frameNumber = keyFrame ? 0 : m_frameNumber + 1;

    auto unit = BeginSlice(keyFrame, m_frameNumber, m_keyFrames);
    unsigned skipped = 0;
    for (int index = 0; index < m_columns * m_rows; ++index) {
        const auto block = ReadMacroblock(nv12.data(), m_width, m_height, index % m_columns, index / m_columns);
        uint8_t* previous = &m_previous[index * block.size()];
        // The raw samples are lossless, so this copy equals what the decoder holds, and a skipped
        // macroblock repeats it exactly.
        if (!keyFrame && std::equal(block.begin(), block.end(), previous)) {
            ++skipped;
            continue;
        }
        // Precedes every stored macroblock of a predicted slice, even when the run is 0. If only
        // the third of five changed, the slice holds a run of 2, the macroblock and a run of 2.
        if (!keyFrame)
            unit.Number(std::exchange(skipped, 0)); // mb_skip_run
        // A predicted slice numbers the intra types after its own five, hence 30 for the same raw
        // type.
        unit.Number(keyFrame ? PcmInIntraSlice : PcmInPredictedSlice);
        unit.AlignedBytes(block);
        std::ranges::copy(block, previous);
    }
    // Macroblocks skipped at the end have no stored one after them to carry their run.
    if (skipped > 0)
        unit.Number(skipped);
    return unit.Finish();
}
