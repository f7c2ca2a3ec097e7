/*
 * Turns WAV bytes into interleaved floats and back. Decoding walks the chunks of the file, checks
 * the format chunk, and converts the first data chunk that follows it; other chunks are skipped.
 * Encoding writes one fixed layout of header, format and data. The two file functions wrap these
 * with disk access, and failures to read, decode or write are reported as a WavError naming the
 * source.
 */
#include "platform/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/cache/FileBytes.h"

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
// The fields parseFormat reads unconditionally end at byte 16, so a chunk of this size covers
// them.
constexpr std::size_t kPcmFormatSize = 16;

// Joins two little-endian bytes: 34 12 in the file reads as 0x1234. There is no range check here,
// so callers must first make sure that at + 1 is inside the span.
std::uint16_t readU16(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) | (std::to_integer<unsigned>(b[at + 1]) << 8));
}

std::uint32_t readU32(std::span<const std::byte> b, std::size_t at) {
  return static_cast<std::uint32_t>(readU16(b, at)) | (static_cast<std::uint32_t>(readU16(b, at + 2)) << 16);
}

// The array type takes exactly four characters plus the terminator, and only the four are
// compared. The caller must have four bytes available at `at`.
bool tagIs(std::span<const std::byte> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

void appendU16(std::vector<std::byte>& out, std::uint16_t v) {
  out.push_back(static_cast<std::byte>(v & 0xFF));
  out.push_back(static_cast<std::byte>(v >> 8));
}

void appendU32(std::vector<std::byte>& out, std::uint32_t v) {
  appendU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  appendU16(out, static_cast<std::uint16_t>(v >> 16));
}

void appendTag(std::vector<std::byte>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(tag[i]));
}

struct Format {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

Format parseFormat(std::span<const std::byte> chunk, std::string_view source) {
  if (chunk.size() < kPcmFormatSize) throw WavError(source, "format chunk is too short");
  std::uint16_t tag = readU16(chunk, 0);
  // The tag is two bytes at offset 24, hence the 26. A shorter extensible chunk keeps its own tag
  // and is refused by the next test.
  if (tag == kFormatExtensible && chunk.size() >= 26) tag = readU16(chunk, 24);  // sub-format GUID starts with the tag
  if (tag != kFormatPcm) throw WavError(source, "not PCM (format tag " + std::to_string(tag) + ")");
  // The values follow the member order of Format, not the file order: bits per sample (offset 14)
  // comes before block size (offset 12). A rate of 2^31 or more turns negative in the cast and is
  // refused below.
  Format f{readU16(chunk, 2), static_cast<int>(readU32(chunk, 4)), readU16(chunk, 14), readU16(chunk, 12)};
  if (f.bitsPerSample != 16) throw WavError(source, std::to_string(f.bitsPerSample) + "-bit samples (only 16-bit is supported)");
  if (f.channels < 1 || f.channels > kMaxChannels) throw WavError(source, "unsupported channel count " + std::to_string(f.channels));
  if (f.sampleRate <= 0) throw WavError(source, "sample rate is zero");
  // With at least one channel, this also makes blockAlign non-zero, which decodeSamples needs for
  // its remainder.
  if (f.blockAlign != f.channels * 2) throw WavError(source, "block size does not match the channel count");
  return f;
}

std::vector<float> decodeSamples(std::span<const std::byte> data, const Format& f, std::string_view source) {
  // A whole number of frames also means an even number of bytes, so the division by 2 below loses
  // nothing.
  if (data.size() % static_cast<std::size_t>(f.blockAlign) != 0) throw WavError(source, "data chunk ends inside a frame");
  std::vector<float> samples(data.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = fromPcm16(static_cast<std::int16_t>(readU16(data, i * 2)));
  }
  return samples;
}

}  // namespace

std::int16_t toPcm16(float s) {
  // Scales by the same 32768 that fromPcm16 divides by: 0.5 becomes 16384. 1.0 becomes 32768, one
  // more than 16 bits can hold, so the clamp must come before the cast and gives 32767.
  float scaled = std::round(s * 32768.0f);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

WavError::WavError(std::string_view source, std::string_view reason)
    : std::runtime_error(std::string(source) + ": " + std::string(reason)) {}

WavData decodeWav(std::span<const std::byte> bytes, std::string_view source) {
  if (bytes.size() < kRiffHeaderSize) throw WavError(source, "too short to be a WAV file");
  if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) throw WavError(source, "not a RIFF/WAVE file");

  std::optional<Format> format;
  std::size_t at = kRiffHeaderSize;
  // A chunk header must fit completely; fewer than 8 bytes left over at the end are ignored.
  while (at + kChunkHeaderSize <= bytes.size()) {
    std::size_t size = readU32(bytes, at + 4);
    std::size_t body = at + kChunkHeaderSize;
    // Compared by subtraction so that a huge size cannot overflow a sum. The loop condition
    // guarantees that body is not past the end.
    if (size > bytes.size() - body) throw WavError(source, "chunk runs past the end of the file");
    auto chunk = bytes.subspan(body, size);
    if (tagIs(bytes, at, "fmt ")) {
      format = parseFormat(chunk, source);
    } else if (tagIs(bytes, at, "data")) {
      // The samples cannot be split into frames without the format, so the order of the two chunks
      // matters. Returning here also means anything after the data chunk is not looked at.
      if (!format) throw WavError(source, "data chunk comes before the format chunk");
      return WavData{format->sampleRate, format->channels, decodeSamples(chunk, *format, source)};
    }
    // A 16-byte chunk at 12 has its body at 20 and the next header at 36; a 5-byte body moves on
    // by 6.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  throw WavError(source, format ? "no data chunk" : "no format chunk");
}

std::vector<std::byte> encodeWav(const WavData& wav) {
  const auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
  const auto blockAlign = static_cast<std::uint16_t>(wav.channels * 2);
  std::vector<std::byte> out;
  // 44 is 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the data chunk's header.
  out.reserve(44 + dataBytes);
  appendTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 plus the data.
  appendU32(out, 36 + dataBytes);
  appendTag(out, "WAVE");
  appendTag(out, "fmt ");
  appendU32(out, kPcmFormatSize);
  appendU16(out, kFormatPcm);
  appendU16(out, static_cast<std::uint16_t>(wav.channels));
  appendU32(out, static_cast<std::uint32_t>(wav.sampleRate));
  // Bytes per second: 44100 Hz stereo has a block of 4 bytes, giving 176400.
  appendU32(out, static_cast<std::uint32_t>(wav.sampleRate) * blockAlign);
  appendU16(out, blockAlign);
  appendU16(out, 16);
  appendTag(out, "data");
  appendU32(out, dataBytes);
  for (float s : wav.samples) appendU16(out, static_cast<std::uint16_t>(toPcm16(s)));
  return out;
}

WavData readWavFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The checks up to the read exist to give a precise reason, since readFileBytes returns the same
  // nothing for a file it cannot open and for a failed read.
  if (!std::filesystem::exists(path, ec)) throw WavError(path.string(), "file not found");
  if (std::filesystem::is_directory(path, ec)) throw WavError(path.string(), "is a folder, not a file");
  if (!std::ifstream(path, std::ios::binary)) throw WavError(path.string(), "cannot be opened");
  const std::optional<std::string> raw = readFileBytes(path);
  if (!raw) throw WavError(path.string(), "read error");
  return decodeWav(std::as_bytes(std::span(raw->data(), raw->size())), path.string());
}

void writeWavFile(const std::filesystem::path& path, const WavData& wav) {
  std::vector<std::byte> bytes = encodeWav(wav);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here as well: the stream is then already in a failed state and the
  // write does nothing.
  if (!out) throw WavError(path.string(), "could not be written");
}

}  // namespace platform
