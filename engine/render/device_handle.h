#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// A GPU object as the rest of the engine sees it: a slot index and the generation the slot had when the
// object was made. Destroying the object bumps the slot's generation, so a handle kept past the destroy no
// longer matches and the device refuses it instead of touching whatever reuses the slot. Generation 0 is
// never handed out: a default handle is the null handle.
template <class Tag>
struct DeviceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool valid() const { return generation != 0; }
    constexpr explicit operator bool() const { return valid(); }
    friend constexpr bool operator==(DeviceHandle a, DeviceHandle b) = default;
};

using TextureHandle = DeviceHandle<struct TextureTag>;
using RenderTargetHandle = DeviceHandle<struct RenderTargetTag>;
using BufferHandle = DeviceHandle<struct BufferTag>;
using ProgramHandle = DeviceHandle<struct ProgramTag>;

}  // namespace engine

template <class Tag>
struct std::hash<engine::DeviceHandle<Tag>> {
    std::size_t operator()(engine::DeviceHandle<Tag> handle) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{handle.generation} << 32) | handle.index);
    }
};
