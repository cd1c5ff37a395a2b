/*
 * Builds one RGBA picture out of many frames. Add shrinks each frame at once, so only thumbnails
 * are kept, and Compose lays them out on a grid whose cell is as wide as the widest and as high as
 * the tallest of them. Compose changes no member, so frames may be added afterwards and the sheet
 * composed again. Write is Compose followed by PNG encoding, and errors pass to the caller.
 */
#include "shell/contact_sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/errors.h"
#include "engine/render/png_codec.h"

namespace orvane::shell {

namespace {

constexpr int kMargin = 8;
constexpr int kDigitScale = 2;
constexpr int kDigitWidth = 5;
constexpr int kDigitHeight = 7;
// A digit is 7 * 2 = 14 pixels high, so the strip is 22: Compose leaves 4 spare pixels above the
// digits and 4 below.
constexpr int kLabelHeight = kDigitHeight * kDigitScale + kMargin;
constexpr std::uint8_t kBackground = 32;

// The ten digits, 5 x 7 pixels, one row per byte, the leftmost pixel in bit 4. Frame numbers are all the
// sheet writes, so a font file is not worth its weight here.
constexpr std::array<std::array<std::uint8_t, kDigitHeight>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

// Each thumbnail pixel is the mean of the source pixels it covers, so thin lines fade rather than vanish.
engine::PixelImage Shrink(const engine::PixelImage& frame) {
    // The sums below step through each row 4 bytes at a time, so the source must have four
    // channels.
    const engine::PixelImage source = frame.WithChannels(4);
    engine::PixelImage thumb;
    thumb.width = std::min(source.width, ContactSheet::kThumbnailWidth);
    // Keeps the aspect ratio, rounded down: 1280 x 720 becomes 256 x 144. A very wide, low frame
    // such as 1000 x 2 would come to 0 rows, hence the minimum of 1.
    thumb.height = std::max(
        1, static_cast<int>(static_cast<long long>(source.height) * thumb.width / std::max(1, source.width)));
    thumb.pixels.assign(static_cast<std::size_t>(thumb.width) * thumb.height * 4, 0);
    for (int y = 0; y < thumb.height; ++y) {
        // Each band of source rows ends where the next begins, so none is skipped or counted
        // twice: 10 rows onto 4 give bands of 2, 3, 2 and 3. Columns are split the same way.
        const int y0 = static_cast<int>(static_cast<long long>(y) * source.height / thumb.height);
        const int y1 =
            std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * source.height / thumb.height));
        for (int x = 0; x < thumb.width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * source.width / thumb.width);
            const int x1 = std::max(
                x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * source.width / thumb.width));
            std::array<std::uint64_t, 4> sum{};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = source.row(sy);
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row[sx * 4 + c];
            }
            // At least 1, as both spans are. Adding half of it rounds to nearest: a sum of 14 over
            // 4 pixels gives (14 + 2) / 4 = 4, not 3.
            const auto count = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
            for (int c = 0; c < 4; ++c)
                thumb.row(y)[x * 4 + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return thumb;
}

// Copies without clipping or blending: the image must lie wholly inside the sheet, which Compose's
// cell size ensures, and both must have four channels.
void Paste(engine::PixelImage& sheet, const engine::PixelImage& image, int left, int top) {
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.row(y), image.width * 4, sheet.row(top + y) + left * 4);
}

// Writes `number` in white, centred on `centre`, its top at `top`.
void Label(engine::PixelImage& sheet, int number, int centre, int top) {
    const std::string digits = std::to_string(number);
    // One empty font column separates digits; the width leaves out the gap after the last. "30" is
    // 2 * 12 - 2 = 22 pixels wide and starts 11 left of the centre.
    const int advance = (kDigitWidth + 1) * kDigitScale;
    const int width = static_cast<int>(digits.size()) * advance - kDigitScale;
    int left = centre - width / 2;
    for (char digit : digits) {
        // The table holds digits only, so the number must not be negative.
        const auto& glyph = kDigits[static_cast<std::size_t>(digit - '0')];
        for (int gy = 0; gy < kDigitHeight * kDigitScale; ++gy) {
            for (int gx = 0; gx < kDigitWidth * kDigitScale; ++gx) {
                const int x = left + gx;
                // Clips sideways only, since a long number can be wider than its thumbnail; the
                // height is reserved by kLabelHeight. The mask moves right from bit 4, one font
                // column per kDigitScale pixels.
                if (x < 0 || x >= sheet.width || !(glyph[gy / kDigitScale] & (0x10 >> (gx / kDigitScale))))
                    continue;
                std::fill_n(sheet.row(top + gy) + x * 4, 4, std::uint8_t{255});
            }
        }
        left += advance;
    }
}

}  // namespace

void ContactSheet::Add(int number, const engine::PixelImage& frame) {
    // Without this check a frame of height 0 would still get a thumbnail one row high, averaged
    // from a row that does not exist.
    if (frame.width <= 0 || frame.height <= 0)
        throw engine::ArgumentError("An empty frame has no thumbnail.", "frame");
    thumbnails_.push_back({number, Shrink(frame)});
}

engine::PixelImage ContactSheet::Compose() const {
    if (thumbnails_.empty()) throw engine::InvalidOperationError("The contact sheet has no frames.");
    int cellWidth = 0;
    int cellHeight = 0;
    for (const Thumbnail& thumb : thumbnails_) {
        cellWidth = std::max(cellWidth, thumb.image.width);
        cellHeight = std::max(cellHeight, thumb.image.height);
    }
    const int count = static_cast<int>(thumbnails_.size());
    const int columns = std::min(count, kColumns);
    // Rounds up: 7 frames in 5 columns need (7 + 4) / 5 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    engine::PixelImage sheet;
    sheet.width = kMargin + columns * (cellWidth + kMargin);
    sheet.height = kMargin + rows * (cellHeight + kLabelHeight + kMargin);
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, kBackground);
    // The fill above put the background value in alpha as well; this makes the sheet opaque.
    for (std::size_t i = 3; i < sheet.pixels.size(); i += 4)
        sheet.pixels[i] = 255;
    for (int i = 0; i < count; ++i) {
        const Thumbnail& thumb = thumbnails_[static_cast<std::size_t>(i)];
        const int left = kMargin + (i % columns) * (cellWidth + kMargin);
        const int top = kMargin + (i / columns) * (cellHeight + kLabelHeight + kMargin);
        Paste(sheet, thumb.image, left, top);
        // Centred under the thumbnail itself, but placed below the tallest one, so the numbers of
        // a row stand level.
        Label(sheet, thumb.number, left + thumb.image.width / 2, top + cellHeight + kMargin / 2);
    }
    return sheet;
}

void ContactSheet::Write(const std::filesystem::path& file) const {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    engine::WritePng(file, Compose());
}

}  // namespace orvane::shell
