/*
 * Checks sound from bytes to mix. Small helpers assemble WAV files chunk by chunk, so the codec
 * tests can feed well-formed and broken input to the decoder and round-trip the encoder. The clip
 * tests load such files through an engine's resource folder or generate tones. The mixer tests run
 * an engine at a fixed four frames a second with constant-level clips, so every expected mix is
 * simple arithmetic on levels and volumes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_codec.h"
#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/resources/package.h"
#include "engine/resources/resource_error.h"
#include "tests/support/engine_test_support.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as WAV requires, and drops anything above 16 bits: 0x8000 becomes 00
// 80.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// The tag must have at least four characters. The size field gives the body without its padding,
// yet an odd body is followed by a zero byte so that the next chunk starts at an even offset: a
// 3-byte body takes 4 + 4 + 3 + 1 = 12 bytes.
void Chunk(Bytes& out, const char* tag, const Bytes& body) {
    out.insert(out.end(), tag, tag + 4);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}
// Builds the 16-byte basic format. The byte rate and the frame size are derived from the other
// values: 16-bit stereo at 44100 Hz gives 4 bytes a frame and 176400 bytes a second. Unsupported
// combinations are written as asked, which the refusal cases rely on.
Bytes FormatChunk(std::uint16_t encoding, int channels, std::uint32_t rate, int bits) {
    Bytes fmt;
    Put16(fmt, encoding);
    Put16(fmt, static_cast<std::uint32_t>(channels));
    Put32(fmt, rate);
    Put32(fmt, rate * static_cast<std::uint32_t>(channels * bits / 8));
    Put16(fmt, static_cast<std::uint32_t>(channels * bits / 8));
    Put16(fmt, static_cast<std::uint32_t>(bits));
    return fmt;
}
// A WAV file of the given chunks, in order.
Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [tag, content] : chunks)
        Chunk(body, tag, content);
    Bytes out = {'R', 'I', 'F', 'F'};
    // The size counts the WAVE tag and all chunks, but not the RIFF tag or the size field itself.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
Bytes Wav(std::uint16_t encoding, int channels, std::uint32_t rate, int bits, const Bytes& data) {
    return Riff({{"fmt ", FormatChunk(encoding, channels, rate, bits)}, {"data", data}});
}
Bytes FloatBytes(std::vector<float> values) {
    Bytes out;
    for (float v : values) {
        std::uint32_t raw;
        // Copies the bit pattern instead of converting the value, so 0.25 and NaN both arrive as
        // the float encoding that the file format stores.
        std::memcpy(&raw, &v, 4);
        Put32(out, raw);
    }
    return out;
}

TEST(WavCodecTest, DecodesEveryEncoding) {
    // The extensible format puts the real encoding in a sub-format. After the 16 basic bytes come
    // the extension length (22), the valid bits, a speaker mask and the sub-format, whose
    // remaining bytes are filled with zeros here: 16 + 2 + 22 = 40.
    Bytes extensible = FormatChunk(0xFFFE, 1, 8000, 16);
    Put16(extensible, 22);
    Put16(extensible, 16);
    Put32(extensible, 4);
    Put16(extensible, 1);  // the sub-format: integer PCM
    extensible.resize(40, 0);
    struct Case {
        const char* name;
        Bytes wav;
        int channels;
        std::vector<float> samples;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Integers are divided by half their range. 8-bit data is unsigned around 128, so 255 gives
    // 127/128; wider data is signed, so the 24-bit bytes 00 00 40 are 0x400000 / 0x800000 = 0.5.
    for (const Case& c : {
             Case{"8-bit", Wav(1, 1, 8000, 8, {0, 128, 255}), 1, {-1.0f, 0.0f, 127.0f / 128.0f}},
             Case{"16-bit stereo",
                  Wav(1, 2, 44100, 16, {0x00, 0x80, 0xFF, 0x7F}),
                  2,
                  {-1.0f, 32767.0f / 32768.0f}},
             Case{"24-bit", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}), 1, {-1.0f, 0.5f}},
             Case{"32-bit", Wav(1, 1, 48000, 32, {0, 0, 0, 0xC0}), 1, {-0.5f}},
             Case{"float, a non-finite sample silenced",
                  Wav(3, 1, 48000, 32, FloatBytes({0.25f, nan})),
                  1,
                  {0.25f, 0.0f}},
             Case{"extensible, after an odd-sized unknown chunk",
                  Riff({{"LIST", {1, 2, 3}}, {"fmt ", extensible}, {"data", {0x00, 0x40, 0x01}}}),
                  1,
                  {0.5f}},  // the partial last frame is dropped
         }) {
        SCOPED_TRACE(c.name);
        const PcmSound sound = DecodeWav(c.wav);
        EXPECT_EQ(sound.channels, c.channels);
        // Exact comparison works because each expected value is a fraction over a power of two
        // that a float holds without rounding.
        EXPECT_EQ(sound.samples, c.samples);
    }
}

TEST(WavCodecTest, RefusesWhatItCannotRead) {
    Bytes truncated = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // Cuts two of the four sound bytes while the chunk's size field still says four.
    truncated.resize(truncated.size() - 2);
    struct Case {
        Bytes wav;
        const char* reason;
    };
    // Each input is wrong in one respect, and the reason must appear in the message. In the last
    // case a format chunk does exist but follows the data, which is refused as if there were none.
    for (const Case& c : {
             Case{{}, "no RIFF WAVE header"},
             Case{Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "no RIFF WAVE header"},
             Case{truncated, "a chunk runs past the end"},
             Case{Riff({{"fmt ", {1, 0, 1, 0}}, {"data", {}}}), "format chunk is too short"},
             Case{Wav(1, 3, 8000, 16, {}), "3 channels"},
             Case{Wav(1, 1, 0, 16, {}), "sample rate of 0 Hz"},
             Case{Wav(1, 1, 8000, 12, {}), "12-bit"},
             Case{Wav(3, 1, 8000, 16, {}), "16-bit"},
             Case{Wav(2, 1, 8000, 4, {}), "encoding 2"},
             Case{Riff({{"fmt ", FormatChunk(1, 1, 8000, 16)}}), "no sound data"},
             Case{Riff({{"data", {0, 0}}, {"fmt ", FormatChunk(1, 1, 8000, 16)}}), "no format chunk"},
         }) {
        try {
            DecodeWav(c.wav);
            ADD_FAILURE() << "read: " << c.reason;
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(WavCodecTest, EncodesSixteenBitAndClips) {
    const PcmSound sound{2, 48000, {-1.5f, 0.0f, 0.5f, 1.0f}};
    const PcmSound back = DecodeWav(EncodeWav(sound));
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.frequency, 48000);
    ASSERT_EQ(back.samples.size(), 4u);
    // The sample -1.5 is clipped to -1 and stored as -32767, not -32768; decoding then divides by
    // 32768, so full scale comes back slightly below 1.
    EXPECT_FLOAT_EQ(back.samples[0], -32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(back.samples[1], 0.0f);
    EXPECT_NEAR(back.samples[2], 0.5f, 1.0f / 32768.0f);
    EXPECT_THROW(EncodeWav(PcmSound{3, 48000, {}}), ArgumentOutOfRangeError);
}

TEST(AudioClipTest, PackageReadsWavFilesAsClips) {
    orvane::testing::TempFolder folder;
    // Two stereo frames of 16 bits: 0x4000 and 0xC000 decode to 0.5 and -0.5, then comes a silent
    // pair. samples() therefore counts 2 frames, and data()[1] is the right side of the first.
    folder.Write("resources/sfx/click.wav", Wav(1, 2, 22050, 16, {0, 0x40, 0, 0xC0, 0, 0, 0, 0}));
    folder.Write("resources/sfx/broken.wav", Bytes{'R', 'I', 'F', 'F'});
    LaunchSettings settings = testing::FixedStepSettings();
    settings.resourcesFolder = folder / "resources";
    Engine engine(settings);
    const auto clip = Package::Load<AudioClip>("sfx/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->data()[1], -0.5f);
    // A missing clip is a null result, while a file that exists but cannot be decoded throws an
    // error naming the file.
    EXPECT_EQ(Package::Load<AudioClip>("sfx/missing"), nullptr);
    try {
        Package::Load<AudioClip>("sfx/broken");
        ADD_FAILURE() << "a broken clip loaded";
    } catch (const ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("broken.wav"), std::string::npos) << error.what();
    }
}

TEST(AudioClipTest, TonesAreSinesWithinTheirLimits) {
    // At 8000 Hz a 1000 Hz tone has 8 frames per period, so frame 2 is the crest and equals the
    // volume, 0.5. Half a second makes 4000 frames.
    const auto tone = AudioClip::Tone(1000.0f, 0.5f, 0.5f, 8000);
    EXPECT_EQ(tone->samples(), 4000);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_NEAR(tone->data()[2], 0.5f, 1e-6f);  // a quarter period in
    EXPECT_THROW(AudioClip::Tone(100.0f, 0.0f), ArgumentOutOfRangeError);
    EXPECT_THROW(AudioClip::Tone(100.0f, 1e9f), ArgumentOutOfRangeError);
    EXPECT_THROW(AudioClip::Tone(30000.0f, 1.0f), ArgumentOutOfRangeError);  // above half the rate
    EXPECT_THROW(AudioClip::Tone(100.0f, 1.0f, 2.0f), ArgumentOutOfRangeError);
}

// Four frames a second: each frame mixes 12,000 sample frames.
class AudioMixerTest : public ::testing::Test {
  protected:
    // Must agree with the 4 passed to FixedStepSettings below, or the frame positions in the tests
    // no longer fall on mix boundaries.
    static constexpr int kPerFrame = AudioMixer::kFrequency / 4;

    // Creates an object with a clip whose samples all equal the level. The source starts by itself
    // in the next frame run, with no call to Play.
    AudioSource& Source(float level, float seconds, int channels = 1) {
        const auto frames = static_cast<std::size_t>(seconds * AudioMixer::kFrequency);
        auto clip = std::make_shared<AudioClip>(
            PcmSound{channels, AudioMixer::kFrequency, std::vector<float>(frames * channels, level)});
        auto* source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->clip = clip;
        return *source;
    }
    // The last mix, left and right, at one sample frame.
    std::pair<float, float> At(int frame) const {
        // The buffer interleaves left and right, so frame n is at 2n and 2n + 1. Each mix replaces
        // the previous one.
        const auto buffer = mixer().frameBuffer();
        return {buffer[static_cast<std::size_t>(frame * 2)], buffer[static_cast<std::size_t>(frame * 2 + 1)]};
    }
    AudioMixer& mixer() const { return AudioMixer::Of(*engine_); }

    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>(testing::FixedStepSettings(4));
};

TEST_F(AudioMixerTest, AddsPlayingSourcesAtTheirVolumes) {
    AudioSource& quiet = Source(0.25f, 10.0f);
    quiet.volume = 0.5f;
    AudioSource& loud = Source(0.5f, 10.0f);
    loud.volume = 3.0f;  // clamped to 1
    engine_->RunFrames(1);
    // The expected sum is 0.25 * 0.5 + 0.5 * 1 = 0.625.
    ASSERT_EQ(mixer().frameBuffer().size(), static_cast<std::size_t>(kPerFrame * 2));
    EXPECT_EQ(At(0), std::pair(0.625f, 0.625f));  // a single channel plays on both sides
    EXPECT_EQ(At(kPerFrame - 1), std::pair(0.625f, 0.625f));

    quiet.volume = 0.0f;
    engine_->RunFrames(1);  // the change is ramped over the frame, so a step does not click
    EXPECT_GT(At(0).first, 0.5f);
    EXPECT_FLOAT_EQ(At(kPerFrame - 1).first, 0.5f);
    // At frame i the ramp has covered (i + 1) / 12000 of the way. At i = 6000 the quiet source
    // still adds 0.125 * (1 - 6001 / 12000); the last frame reaches the target exactly.
    EXPECT_FLOAT_EQ(At(kPerFrame / 2).first, 0.5f + 0.125f * (1.0f - (kPerFrame / 2 + 1.0f) / kPerFrame));
}

TEST_F(AudioMixerTest, ClipsEndLoopStopAndPause) {
    AudioSource& once = Source(0.25f, 0.375f);  // a frame and a half
    AudioSource& looped = Source(0.5f, 0.125f);
    looped.loop = true;
    engine_->RunFrames(2);
    EXPECT_FALSE(once.isPlaying());
    // The buffer holds the second engine frame. The single clip has 18000 frames, of which 6000
    // remain there, so it is last heard at index 5999 and gone at 6001.
    EXPECT_FLOAT_EQ(At(kPerFrame / 2 - 1).first, 0.75f);
    EXPECT_FLOAT_EQ(At(kPerFrame / 2 + 1).first, 0.5f);  // the single run is over half-way
    EXPECT_TRUE(looped.isPlaying());

    const float paused = looped.time();
    // Disabling only pauses: the position stays and the source still counts as playing. Stop, in
    // contrast, rewinds to zero.
    looped.setEnabled(false);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(looped.time(), paused);
    EXPECT_TRUE(looped.isPlaying());
    looped.setEnabled(true);
    looped.Stop();
    EXPECT_FLOAT_EQ(looped.time(), 0.0f);
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(At(0).first, 0.0f);

    // Playing a finished clip starts it from the beginning, at full volume from the first frame.
    once.Play();
    engine_->RunFrames(1);
    EXPECT_FLOAT_EQ(At(0).first, 0.25f);
}

TEST_F(AudioMixerTest, RecordingKeepsSilentFramesAndWritesAWavFile) {
    orvane::testing::TempFolder folder;
    mixer().StartRecording();
    AudioSource& source = Source(0.5f, 10.0f, 2);
    engine_->RunFrames(1);
    source.setEnabled(false);
    engine_->RunFrames(2);  // nothing plays: no mix, but the time passes
    source.setEnabled(true);
    engine_->RunFrames(1);
    const std::string path = folder / "out.wav";
    mixer().WriteRecording(path);
    const PcmSound written = DecodeWav(orvane::testing::TempFolder::Read(path));
    EXPECT_EQ(written.channels, 2);
    EXPECT_EQ(written.frequency, AudioMixer::kFrequency);
    ASSERT_EQ(written.frameCount(), 4 * kPerFrame);
    const auto sample = [&](int frame) { return written.samples[static_cast<std::size_t>(frame * 2)]; };
    // The tolerance allows for 16-bit storage, whose steps are about 0.00003. The silent frames
    // are compared exactly because zero survives storage unchanged.
    EXPECT_NEAR(sample(kPerFrame - 1), 0.5f, 1e-4f);
    EXPECT_EQ(sample(kPerFrame), 0.0f);
    EXPECT_EQ(sample(3 * kPerFrame - 1), 0.0f);
    EXPECT_NEAR(sample(3 * kPerFrame), 0.5f, 1e-4f);

    // Writing does not create missing folders; it reports the failure.
    EXPECT_THROW(mixer().WriteRecording(folder / "no/such/folder/out.wav"), IOError);
}

}  // namespace
}  // namespace engine
