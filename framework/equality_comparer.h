#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace orvane {

// Hash code and equality of keys, as a replaceable object: a map stores one and hands it on when serialized.
template <class T>
class EqualityComparer {
  public:
    virtual ~EqualityComparer() = default;
    virtual std::int32_t GetHashCode(const T& value) const = 0;
    // The stored key comes first, the key looked for second.
    virtual bool Equals(const T& stored, const T& sought) const = 0;
};

template <class T>
using EqualityComparerPtr = std::shared_ptr<const EqualityComparer<T>>;

// A map hashes to 32 bits; wider hashes keep the information of their upper half.
inline std::int32_t FoldHash(std::size_t hash) {
    const auto wide = static_cast<std::uint64_t>(hash);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide ^ (wide >> 32)));
}

// The comparer made of a C++ hash and equality pair, the shape std::unordered_map takes.
template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class HashEqualComparer final : public EqualityComparer<T> {
  public:
    explicit HashEqualComparer(Hash hash = Hash(), KeyEqual equal = KeyEqual())
        : hash_(std::move(hash)), equal_(std::move(equal)) {}

    std::int32_t GetHashCode(const T& value) const override { return FoldHash(hash_(value)); }
    bool Equals(const T& stored, const T& sought) const override { return equal_(stored, sought); }

    const Hash& hash() const { return hash_; }
    const KeyEqual& equal() const { return equal_; }

  private:
    Hash hash_;
    KeyEqual equal_;
};

}  // namespace orvane
