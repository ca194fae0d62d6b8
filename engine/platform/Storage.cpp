/*
 * Holds one process-wide callback and runs it synchronously at each reported commit; an empty
 * callback makes reports do nothing.
 */
#include "engine/platform/Storage.h"

#include <utility>

namespace engine::Storage {
namespace {
std::function<void()>& Listener() {
    static std::function<void()> listener;
    return listener;
}
}  // namespace

void Committed() {
    if (auto& l = Listener()) l();
}

void SetCommitListener(std::function<void()> listener) { Listener() = std::move(listener); }

}  // namespace engine::Storage
