#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

// A component that shows a line of text on a screen. For now it holds the text and, like every component,
// an enabled flag; layout and drawing come with the rest of the UI system.
class Text : public Component {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

  private:
    friend void RegisterTextType();
    std::string text_;
};

// Adds Text to the type registry (done once when the program starts; calling it again does nothing).
void RegisterTextType();

}  // namespace engine
