#pragma once

#include "ui/ui_tweener.h"

namespace orvane {

// A tweener between two values of one type, `from` and `to`, read and written as `value`.
template <class V>
class ValueTweener : public UITweener {
  public:
    V from{};
    V to{};

    // The animated property as it is now; writing it sets the property.
    virtual V value() = 0;
    virtual void setValue(V value) = 0;

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { setValue(from); }
    void SetCurrentValueToEnd() { setValue(to); }
};

}  // namespace orvane
