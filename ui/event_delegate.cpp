/*
 * Runs and edits lists of shared listener elements. Add and Remove find elements by comparing
 * callbacks, so the comparison of callbacks decides what counts as the same listener. The static
 * Execute walks a list and hands each element to the member Execute, which applies the shot
 * interval before it runs the callback.
 */
#include "ui/event_delegate.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace orvane {

bool EventDelegate::Callback::operator==(const Callback& other) const {
    // Bytes past a short method pointer stay zero in method_, so the whole arrays can be compared.
    // Without a target the shared function pointers are compared: one lambda wrapped twice gives
    // two unequal callbacks, while two empty callbacks are equal.
    if (target_ || other.target_) {
        return target_ == other.target_ && methodType_ == other.methodType_ && method_ == other.method_;
    }
    return function_ == other.function_;
}

bool EventDelegate::Execute(const Args& args) {
    if (shotInterval > 0.00001f) {
        const float now = engine::Time::realTimeSinceStartup();
        // With an interval of 0.5, a run at 10.0 sets 10.5: a call at 10.5 is still refused, one
        // at 10.6 runs.
        if (nextShotTime_ >= now) return false;
        nextShotTime_ = now + shotInterval;
    }
    if (!callback_) return false;
    // A copy: the callback may clear or replace this element's own.
    const Callback callback = callback_;
    callback(args);
    return true;
}

void EventDelegate::Execute(const List* list, const Args& args) {
    if (!list) return;
    // The size is read again each round, so a listener appended during the run is run in the same
    // pass.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<EventDelegate> element = (*list)[i];  // held while it runs
        if (element) element->Execute(args);
    }
}

std::shared_ptr<EventDelegate> EventDelegate::Set(List* list, Callback callback, float shotInterval) {
    if (!list) return nullptr;
    auto element = std::make_shared<EventDelegate>(std::move(callback));
    if (shotInterval != 0.0f) element->shotInterval = shotInterval;
    list->clear();
    list->push_back(element);
    return element;
}

std::shared_ptr<EventDelegate> EventDelegate::Add(List* list, Callback callback, float shotInterval) {
    if (!list) {
        engine::Log::Warning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    for (const std::shared_ptr<EventDelegate>& element : *list) {
        // The element found keeps its own shotInterval; the one passed in is dropped.
        if (element && *element == callback) return element;
    }
    auto element = std::make_shared<EventDelegate>(std::move(callback));
    element->shotInterval = shotInterval;
    list->push_back(element);
    return element;
}

std::shared_ptr<EventDelegate> EventDelegate::Add(List* list, std::shared_ptr<EventDelegate> element) {
    if (!list) {
        engine::Log::Warning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    if (!element) return nullptr;
    for (const std::shared_ptr<EventDelegate>& present : *list) {
        if (present && *present == *element) return present;
    }
    list->push_back(element);
    return element;
}

bool EventDelegate::Remove(List* list, const Callback& callback) {
    if (!list) return false;
    const auto found = std::find_if(list->begin(), list->end(), [&](const std::shared_ptr<EventDelegate>& e) {
        return e && *e == callback;
    });
    if (found == list->end()) return false;
    list->erase(found);
    return true;
}

}  // namespace orvane
