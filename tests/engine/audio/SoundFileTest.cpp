/*
 * Builds small WAV files in memory, byte by byte, and checks which of them are refused and with
 * what words. Le32, Chunk and Riff nest to make a well-formed file, which the tests then cut or
 * patch. The same check is followed through reading from disk, where a refusal also has to reach
 * the log, and lastly run over the sounds in the resource folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"
#include "engine/storage/FileRead.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Low byte first, as RIFF stores its sizes: 400 is 0x190 and becomes 90 01 00 00.
std::string Le32(uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
}

// The size counts the body alone, without the zero that pads an odd body to an even length. "odd"
// gives a size of 3 but takes 12 bytes: 8 of header, 3 of body, 1 of padding.
std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le32(static_cast<uint32_t>(body.size())) + body +
           std::string(body.size() % 2, '\0');
}

// The size covers "WAVE" and the chunks, hence the 4, but not "RIFF" or the size field itself.
std::string Riff(const std::string& chunks) {
    return "RIFF" + Le32(static_cast<uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

const std::string kFormat = Chunk("fmt ", std::string(16, '\1'));

TEST(SoundFileTest, AWavFileMustHoldWhatItsHeaderPromises) {
    const std::string whole = Riff(kFormat + Chunk("LIST", "odd") + Chunk("data", "abcd"));
    std::string dataTooLong = Riff(kFormat + Chunk("data", "abcd"));
    // The last 8 bytes are the data chunk's size and its 4 byte body, so this overwrites the size
    // alone. The file has 48 bytes and now promises 48 - 4 + 400 = 444.
    dataTooLong.replace(dataTooLong.size() - 8, 4, Le32(400));
    struct Case {
        std::string bytes;
        std::string problem;
    } cases[] = {
        {whole, ""},
        {"OggS and more", ""},  // not a WAV file: the decoder's to judge
        {"", ""},
        {whole.substr(0, whole.size() - 3), "a truncated WAV file (" +
                                                std::to_string(whole.size() - 3) + " of " +
                                                std::to_string(whole.size()) + " bytes)"},
        {dataTooLong, "a truncated WAV file (" + std::to_string(dataTooLong.size()) + " of " +
                          std::to_string(dataTooLong.size() - 4 + 400) + " bytes)"},
        {Riff(kFormat), "a WAV file without a data chunk"},
        {Riff(Chunk("data", "ab")), "a WAV file with its data before its format"},
    };
    // An empty problem means that nothing was found wrong.
    for (const Case& c : cases) EXPECT_EQ(WavProblem(c.bytes), c.problem) << c.problem;
}

TEST(SoundFileTest, ACutWavFileIsNotReadAndSaysSoOnce) {
    TestSupport::TempFolder dir;
    const std::string whole = Riff(kFormat + Chunk("data", std::string(1000, 'x')));
    dir.Write("cut.wav", whole.substr(0, 600));
    dir.Write("whole.wav", whole);
    // Both reads share this log, so its single line also shows that the whole file was read
    // without a word.
    Log log;
    EXPECT_EQ(ReadSoundFile(dir / "whole.wav", &log), whole);
    EXPECT_FALSE(ReadSoundFile(dir / "cut.wav", &log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Not read: " + dir / "cut.wav" +
                                       " is a truncated WAV file (600 of " +
                                       std::to_string(whole.size()) + " bytes)");
}

TEST(SoundFileTest, TheBundledSoundsAreWhole) {
    for (const auto& e : std::filesystem::directory_iterator(MARROWBY_RESOURCE_DIR "/sounds"))
        if (e.path().extension() == ".wav") {
            // A fresh log for each file.
            Log log;
            EXPECT_TRUE(ReadSoundFile(e.path().string(), &log)) << e.path();
        }
}

}  // namespace
}  // namespace Engine
