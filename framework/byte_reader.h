#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/better_list.h"

namespace orvane {

// Reads UTF-8 text held in bytes line by line, and parses two line formats on top of it: dictionaries of
// "key = value" lines with "//" comments, and tab-separated records with quoted fields. The reader never
// copies or changes the bytes it is given; its position only moves forward.
class ByteReader {
  public:
    // A reader without bytes: canRead() is false and every read gives nothing.
    ByteReader() = default;
    // Reads bytes that the caller keeps alive for the reader's lifetime.
    explicit ByteReader(std::span<const std::uint8_t> bytes);
    // Reads bytes that the reader shares.
    explicit ByteReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    // A reader over the whole file at path; a file that cannot be read fails with the file system's error
    // (engine::FileNotFoundError when it does not exist, engine::IOError otherwise).
    static ByteReader Open(const std::string& path);

    bool canRead() const { return mBuffer != nullptr && mOffset < mLength; }
    std::size_t Offset() const { return mOffset; }

    // The next line without its terminator, or nothing at the end. With skipEmptyLines every byte below 32
    // before the line is skipped (line breaks, tabs and other control bytes alike). A CR LF pair is two
    // terminators: without skipping it yields the line and then an empty line. Invalid UTF-8 becomes U+FFFD.
    std::optional<std::string> ReadLine() { return ReadLine(true); }
    std::optional<std::string> ReadLine(bool skipEmptyLines);
    // The same into line, reusing its storage; false (line untouched) at the end.
    bool ReadLine(std::string& line, bool skipEmptyLines = true);

    // The remaining lines as a dictionary; "\n" (backslash, n) in a value becomes a line break and a later
    // line overwrites an earlier key.
    std::unordered_map<std::string, std::string> ReadDictionary();

    // The fields of the next tab-separated record, or nullptr at the end of the data. Quoted fields may hold
    // tabs and line breaks, and "" inside them stands for one quote. The list returned is shared by every
    // reader and valid only until the next ReadCSV call anywhere.
    BetterList<std::string>* ReadCSV();

  private:
    // Position of the CR or LF that ends the line at mOffset, or the buffer length.
    std::size_t FindLineEnd();
    // Whether [start, end) lies in blocks already found to be valid UTF-8, checking blocks ahead as needed.
    bool IsCheckedValid(std::size_t start, std::size_t end);

    std::shared_ptr<const std::vector<std::uint8_t>> mOwned;
    const std::uint8_t* mBuffer = nullptr;
    std::size_t mLength = 0;
    std::size_t mOffset = 0;
    std::size_t mCheckedUntil = 0;  // bytes before this have been checked, block by block
    std::size_t mBadUntil = 0;      // end of the last block that held invalid UTF-8

    static BetterList<std::string> mTemp;
};

}  // namespace orvane
