/*
 * Checks the path from WAV bytes to a playable clip. Sample lists go through encodeWav to make
 * well-formed bytes, which are decoded directly or, often after damage at chosen offsets, written
 * to a temporary folder and loaded with AudioClip::loadWav. The tests cover exact sample values,
 * skipped chunks, error texts and conversion to the output rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavCodec.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class WavFiles : public ::testing::Test {
 protected:
  // One folder per test: ctest runs them side by side.
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("slime_wav_tests_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
  // file, so the returned path can be loaded straight away.
  fs::path write(const std::string& name, const std::vector<std::byte>& bytes) {
    fs::path path = dir / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

std::vector<std::byte> wavBytes(int rate, int channels, const std::vector<float>& samples) {
  return encodeWav(WavData{rate, channels, samples});
}

// WAV numbers are little-endian, so the low byte goes first: 8 becomes 08 00. The vector must
// already reach past at + 1, as nothing here grows it.
void putU16(std::vector<std::byte>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::byte>(v & 0xFF);
  b[at + 1] = static_cast<std::byte>(v >> 8);
}

void putU32(std::vector<std::byte>& b, std::size_t at, std::uint32_t v) {
  putU16(b, at, static_cast<std::uint16_t>(v & 0xFFFF));
  putU16(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}

TEST_F(WavFiles, SamplesSurviveAnEncodeDecodeRoundTrip) {
  // Every value is a multiple of 1/32768 within the 16-bit range, so it survives exactly and the
  // lists can be compared with ==. The largest is 32767/32768, since 1.0 has no 16-bit form. Eight
  // samples in two channels make 4 frames.
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, -1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f, -0.25f, 0.125f};
  WavData back = decodeWav(wavBytes(44100, 2, samples), "memory");
  EXPECT_EQ(back.sampleRate, 44100);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, samples);
  EXPECT_EQ(back.frameCount(), 4u);
}

TEST_F(WavFiles, ExtraChunksAndOddSizedChunksAreSkipped) {
  std::vector<std::byte> plain = wavBytes(8000, 1, {0.25f, -0.25f});
  // RIFF header, then an odd-sized "LIST" chunk with its pad byte, then the usual fmt and data.
  std::vector<std::byte> bytes(plain.begin(), plain.begin() + 12);
  // The size field says 3 and leaves out the pad byte, so the decoder must step over 4 bytes of
  // content. Stepping 3 would put it one byte off for the chunks that follow.
  const char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  for (char c : list) bytes.push_back(static_cast<std::byte>(c));
  bytes.insert(bytes.end(), plain.begin() + 12, plain.end());
  WavData wav = decodeWav(bytes, "memory");
  EXPECT_EQ(wav.samples, (std::vector<float>{0.25f, -0.25f}));
}

TEST_F(WavFiles, MalformedFilesAreCleanErrorsNamingPathAndReason) {
  // Four mono 16-bit samples: 44 bytes of headers and 8 of data. The edits below rely on this
  // layout, with the format tag at 20, channels at 22, rate at 24, frame size at 32, bits per
  // sample at 34 and data size at 40.
  const std::vector<std::byte> good = wavBytes(22050, 1, {0.1f, 0.2f, 0.3f, 0.4f});
  struct Case {
    const char* name;
    std::vector<std::byte> bytes;
    const char* reason;
  };
  auto edited = [&](auto edit) {
    std::vector<std::byte> b = good;
    edit(b);
    return b;
  };
  // Each case gets far enough to fail for its own reason; the text file, for instance, is 64 bytes
  // so that it is not merely too short. The half frame declares 4-byte stereo frames and 6 data
  // bytes, one and a half frames, and is cut to 44 + 6 = 50 bytes so that its data does not run
  // past the end.
  const Case cases[] = {
      {"empty.wav", {}, "too short"},
      {"text.wav", std::vector<std::byte>(64, std::byte{'x'}), "not a RIFF/WAVE"},
      {"float.wav", edited([](auto& b) { putU16(b, 20, 3); }), "not PCM"},
      {"eightbit.wav", edited([](auto& b) { putU16(b, 34, 8); }), "8-bit"},
      {"nochannels.wav", edited([](auto& b) { putU16(b, 22, 0); }), "channel count"},
      {"norate.wav", edited([](auto& b) { putU32(b, 24, 0); }), "sample rate"},
      {"truncated.wav", std::vector<std::byte>(good.begin(), good.end() - 3), "past the end"},
      {"halfframe.wav", edited([](auto& b) { putU16(b, 22, 2); putU16(b, 32, 4); putU32(b, 40, 6); b.resize(50); }), "inside a frame"},
      {"nodata.wav", std::vector<std::byte>(good.begin(), good.begin() + 36), "no data chunk"},
      {"dataonly.wav", edited([](auto& b) { b.erase(b.begin() + 12, b.begin() + 36); }), "before the format"},
  };
  for (const Case& c : cases) {
    const fs::path path = write(c.name, c.bytes);
    try {
      AudioClip::loadWav(path, 44100);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const WavError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST_F(WavFiles, MissingFilesAndFoldersAreCleanErrors) {
  // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
  // exception.
  EXPECT_THROW(
      {
        try {
          AudioClip::loadWav(dir / "nowhere.wav", 44100);
        } catch (const WavError& e) {
          EXPECT_NE(std::string(e.what()).find("nowhere.wav: file not found"), std::string::npos) << e.what();
          throw;
        }
      },
      WavError);
  // A folder does exist, so a check for existence alone would let it through; it must end in the
  // same error type.
  EXPECT_THROW(AudioClip::loadWav(dir, 44100), WavError);
}

TEST_F(WavFiles, LoadingConvertsToTheOutputRateAndNamesTheClipAfterTheFile) {
  constexpr int kFrom = 22050;
  // One period is 22050 / 441 = 50 samples, and half a second holds 220.5 periods. Relabelling the
  // rate without resampling would fail the frame count, and repeating or dropping parts of the
  // tone would change the crossings counted below.
  std::vector<float> tone(kFrom / 2);  // half a second of 441 Hz
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * static_cast<float>(i) / kFrom);
  const fs::path path = write("Slime Punch.wav", wavBytes(kFrom, 1, tone));

  AudioClip clip = AudioClip::loadWav(path, 44100);
  EXPECT_EQ(clip.name(), "Slime Punch");
  EXPECT_EQ(clip.sampleRate(), 44100);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.frameCount(), tone.size() * 2);
  EXPECT_NEAR(clip.lengthSeconds(), 0.5, 1e-9);
  // Same pitch after conversion: count rising zero crossings.
  int crossings = 0;
  for (std::size_t i = 1; i < clip.samples().size(); ++i) crossings += clip.samples()[i - 1] < 0.0f && clip.samples()[i] >= 0.0f;
  EXPECT_NEAR(crossings, 220, 1);
}

TEST_F(WavFiles, AClipAtItsFilesOwnRateHoldsTheFilesSamplesExactly) {
  // With equal rates nothing is resampled. The clip holds 16-bit samples, so fromPcm16 brings them
  // back to floats for an exact comparison, here including both ends of the range and single steps
  // around zero.
  const std::vector<float> samples{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f, 1.0f / 32768.0f, -1.0f / 32768.0f};
  const AudioClip clip = AudioClip::loadWav(write("steps.wav", wavBytes(48000, 2, samples)), 48000);
  ASSERT_EQ(clip.samples().size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(fromPcm16(clip.samples()[i]), samples[i]) << i;
}

}  // namespace
