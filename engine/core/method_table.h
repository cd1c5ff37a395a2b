#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The methods a component offers by name, for scheduled calls and delivered messages. A method takes no
// argument or one boxed argument; a typed argument is unboxed on the way in, and a value of another type is
// an invalid-cast error.
class MethodTable {
  public:
    using Method = std::function<void(const std::any& argument)>;

    void Add(std::string name, std::function<void()> method);
    void Add(std::string name, Method method);
    template <class A>
    void AddTyped(std::string name, std::function<void(const A&)> method);

    const Method* Find(std::string_view name) const;
    bool empty() const { return methods_.empty(); }

  private:
    std::unordered_map<std::string, Method> methods_;
};

[[noreturn]] void ThrowArgumentTypeMismatch(std::string_view method);

template <class A>
void MethodTable::AddTyped(std::string name, std::function<void(const A&)> method) {
    methods_[name] = [name, method = std::move(method)](const std::any& argument) {
        const A* typed = std::any_cast<A>(&argument);
        if (!typed) ThrowArgumentTypeMismatch(name);
        method(*typed);
    };
}

}  // namespace engine
