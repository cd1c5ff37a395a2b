#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/pixel_image.h"

namespace orvane::shell {

// The frames of a run side by side on one picture: each frame shrunk to a thumbnail (never enlarged), its
// frame number written under it, up to five in a row.
class ContactSheet {
  public:
    static constexpr int kThumbnailWidth = 256;
    static constexpr int kColumns = 5;

    // Keeps a thumbnail of `frame` (RGBA), numbered `number`.
    void Add(int number, const engine::PixelImage& frame);
    bool empty() const { return thumbnails_.empty(); }
    // The sheet as RGBA: an invalid-operation error when no frame was added.
    engine::PixelImage Compose() const;
    // Composes and writes the sheet as PNG, making its folder when missing.
    void Write(const std::filesystem::path& file) const;

  private:
    struct Thumbnail {
        int number;
        engine::PixelImage image;
    };
    std::vector<Thumbnail> thumbnails_;
};

}  // namespace orvane::shell
