#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "framework/dictionary_entry.h"
#include "framework/untyped_array.h"

namespace orvane {

// Walks a dictionary without knowing its types. Current, Entry, Key and Value fail before the first MoveNext
// and after the last.
class UntypedDictionaryEnumerator {
  public:
    virtual ~UntypedDictionaryEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual void Reset() = 0;
    virtual std::any Current() const = 0;
    virtual DictionaryEntry Entry() const = 0;
    virtual std::any Key() const = 0;
    virtual std::any Value() const = 0;
};

// A dictionary whose keys and values are seen as std::any: for callers that hold dictionaries of several
// types. The names carry "Untyped" so that they never compete with a typed dictionary's own overloads.
class UntypedDictionary {
  public:
    virtual ~UntypedDictionary() = default;

    virtual std::int32_t Count() const = 0;
    // The value for key, or an empty any when key is not of the key type or not present.
    virtual std::any UntypedGet(const std::any& key) const = 0;
    virtual void UntypedSet(const std::any& key, const std::any& value) = 0;
    virtual void UntypedAdd(const std::any& key, const std::any& value) = 0;
    virtual bool UntypedContains(const std::any& key) const = 0;
    virtual void UntypedRemove(const std::any& key) = 0;
    virtual void UntypedCopyTo(const UntypedArray* array, std::int32_t index) const = 0;
    virtual std::unique_ptr<UntypedDictionaryEnumerator> UntypedGetEnumerator() = 0;

    virtual bool IsFixedSize() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsSynchronized() const = 0;
    virtual const void* SyncRoot() const = 0;
};

}  // namespace orvane
