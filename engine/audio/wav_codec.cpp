/*
 * Converts between WAV bytes and interleaved float samples. Decoding walks the chunks up to the
 * sound data, has ReadFormat validate the format chunk, then reads each sample through ReadSample,
 * which trusts that validation. Encoding writes a fixed 44-byte header and 16-bit samples. Numbers
 * are put together and taken apart byte by byte, lowest byte first, so the result doesn't depend
 * on the machine's byte order.
 */
#include "engine/audio/wav_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/errors.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

[[noreturn]] void Refuse(const std::string& what) {
    throw FormatError("Not a readable WAV file: " + what + ".");
}

// The caller must have checked that two bytes are there. The bytes 0x80 0xBB give 0xBB80, which is
// 48000.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before shifting, since a top byte of 0x80 or more would not
    // fit a signed int. Four bytes must be available.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsTag(const std::uint8_t* p, std::string_view tag) {
    // Exactly four bytes are compared, so a tag needs four characters, which is why "fmt " ends in
    // a space.
    return std::memcmp(p, tag.data(), 4) == 0;
}

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
};

Format ReadFormat(std::span<const std::uint8_t> chunk) {
    // The last field read below is the two bytes at offset 14, so 16 bytes cover them all.
    if (chunk.size() < 16) Refuse("the format chunk is too short");
    Format format;
    format.encoding = U16(&chunk[0]);
    format.channels = U16(&chunk[2]);
    // Kept unsigned until the range check, so a huge rate is refused as such and can't turn
    // negative in the conversion to int.
    const std::uint32_t frequency = U32(&chunk[4]);
    format.bitsPerSample = U16(&chunk[14]);
    if (format.encoding == kFormatExtensible) {
        // The real encoding is the first two bytes of the sub-format identifier.
        if (chunk.size() < 26) Refuse("the extensible format chunk is too short");
        // This replaces the extensible marker before the checks below, so both kinds of header
        // pass through the same rules.
        format.encoding = U16(&chunk[24]);
    }
    if (format.encoding != kFormatPcm && format.encoding != kFormatFloat)
        Refuse("encoding " + std::to_string(format.encoding) + " is neither integer PCM nor float");
    if (format.channels < 1 || format.channels > kMaxWavChannels)
        Refuse(std::to_string(format.channels) + " channels (one or two are supported)");
    if (frequency < kMinWavFrequency || frequency > kMaxWavFrequency)
        Refuse("a sample rate of " + std::to_string(frequency) + " Hz");
    format.frequency = static_cast<int>(frequency);
    // Once this holds, a sample is one to four whole bytes. With at least one channel, the frame
    // size that DecodeWav divides by can't be zero.
    const bool supported = format.encoding == kFormatFloat
                               ? format.bitsPerSample == 32
                               : (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                  format.bitsPerSample == 24 || format.bitsPerSample == 32);
    if (!supported) Refuse(std::to_string(format.bitsPerSample) + "-bit samples of that encoding");
    return format;
}

float ReadSample(const std::uint8_t* p, const Format& format) {
    switch (format.bitsPerSample) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            // The cast to a signed type turns 0x8000 into -32768, which gives exactly -1.
            return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // Sign-extend through the top byte of a 32-bit word, without shifting a negative value.
            const std::uint32_t raw = (static_cast<std::uint32_t>(p[0]) << 8) |
                                      (static_cast<std::uint32_t>(p[1]) << 16) |
                                      (static_cast<std::uint32_t>(p[2]) << 24);
            std::int32_t value;
            std::memcpy(&value, &raw, sizeof value);
            // The low byte is zero, so dividing by 256 is exact. The bytes FF FF FF become -256,
            // then -1, one step below silence.
            return static_cast<float>(value / 256) / 8388608.0f;
        }
        default: {
            const std::uint32_t raw = U32(p);
            // Only the 32-bit size is shared by both encodings, so this is the one place where the
            // encoding decides how a sample is read.
            if (format.encoding == kFormatFloat) {
                float value;
                std::memcpy(&value, &raw, sizeof value);
                // Non-finite samples would poison every mix they join.
                return std::isfinite(value) ? value : 0.0f;
            }
            std::int32_t value;
            std::memcpy(&value, &raw, sizeof value);
            // A float can't hold every 32-bit integer, so the division is done in double and
            // rounding happens once, at the end.
            return static_cast<float>(static_cast<double>(value) / 2147483648.0);
        }
    }
}

// Only the low 16 bits are written; higher ones are dropped.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // The low half goes first, which keeps all four bytes in lowest-first order.
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

PcmSound DecodeWav(std::span<const std::uint8_t> bytes) {
    // The length test comes first because the tags are read at offsets 0 and 8. The size field
    // between them is not consulted; chunk sizes are checked against the actual bytes instead.
    if (bytes.size() < 12 || !IsTag(&bytes[0], "RIFF") || !IsTag(&bytes[8], "WAVE"))
        Refuse("no RIFF WAVE header");
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // Runs while a whole 8-byte chunk header is left and stops at the first data chunk, so later
    // chunks are never looked at. If the pad byte after a final odd chunk is absent, the position
    // ends one past the end and this test simply ends the loop.
    while (at + 8 <= bytes.size() && !haveData) {
        const std::uint8_t* header = &bytes[at];
        const std::uint32_t size = U32(header + 4);
        at += 8;
        // Subtracting from the length, which is at least the position here, avoids a sum that
        // could wrap around on a 32-bit size_t.
        if (size > bytes.size() - at) Refuse("a chunk runs past the end of the file");
        const std::span<const std::uint8_t> chunk = bytes.subspan(at, size);
        if (IsTag(header, "fmt ")) {
            // If several format chunks come before the data, the last one counts.
            format = ReadFormat(chunk);
        } else if (IsTag(header, "data")) {
            data = chunk;
            haveData = true;
        }
        // Chunks are padded to an even length.
        at += size + (size & 1u);
    }
    if (!format) Refuse("no format chunk before the sound data");
    if (!haveData) Refuse("no sound data");
    // For 16-bit stereo a frame is 4 bytes, so 10 bytes of data give 2 frames, 4 samples, and the
    // last 2 bytes are left out.
    const std::size_t frameBytes = static_cast<std::size_t>(format->channels) * (format->bitsPerSample / 8);
    PcmSound sound;
    sound.channels = format->channels;
    sound.frequency = format->frequency;
    const std::size_t frames = data.size() / frameBytes;  // a partial last frame is dropped
    sound.samples.resize(frames * format->channels);
    const std::size_t sampleBytes = format->bitsPerSample / 8;
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = ReadSample(&data[i * sampleBytes], *format);
    return sound;
}

std::vector<std::uint8_t> EncodeWav(const PcmSound& sound) {
    if (sound.channels < 1 || sound.channels > kMaxWavChannels) throw ArgumentOutOfRangeError("channels");
    if (sound.frequency < kMinWavFrequency || sound.frequency > kMaxWavFrequency)
        throw ArgumentOutOfRangeError("frequency");
    const std::size_t dataBytes = sound.samples.size() * 2;
    // The RIFF size field is 32 bits wide and counts the data plus the 36 header bytes that follow
    // it, so that sum has to fit.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36)
        throw ArgumentError("The sound is too long for one WAV file.", "sound");
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The 36 bytes are the WAVE tag (4), the format chunk with its header (24) and the data
    // chunk's header (8).
    PutU32(out, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, static_cast<std::uint32_t>(sound.channels));
    PutU32(out, static_cast<std::uint32_t>(sound.frequency));
    // Bytes per second, 192000 for stereo at 48000. The limits checked above keep the product well
    // within an int.
    PutU32(out, static_cast<std::uint32_t>(sound.frequency * sound.channels * 2));
    PutU16(out, static_cast<std::uint32_t>(sound.channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    // Two bytes per sample make this length even, so no pad byte has to follow the data.
    PutU32(out, static_cast<std::uint32_t>(dataBytes));
    for (float sample : sound.samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within 16 bits, where 32768 would not fit. A sample of 0.5
        // becomes 16383.5, rounds to 16384 and decodes to 0.5 again, while 1 comes back as about
        // 0.99997.
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace engine
