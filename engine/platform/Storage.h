// Word that something was committed to the persistent folders (a store's transaction, the preference file).
// On a desktop the files are the storage and nobody listens; the browser version listens and copies the
// folders into the browser's own storage after the frame, so a closed tab keeps everything committed.
#pragma once

#include <functional>

namespace engine::Storage {

// Called by whatever commits: cheap, may come many times in a frame.
void Committed();
// The one listener (none: nothing happens); replaces an earlier one.
void SetCommitListener(std::function<void()> listener);

}  // namespace engine::Storage
