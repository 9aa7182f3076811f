/*
 * Keeps a store's listener list and sends each notice to every listener, in the order they were
 * added.
 */
#include "decoder/frames/frame_store.h"

#include <algorithm>

namespace tavrik {

// The list is mutable, so a const store takes listeners. Adding the same listener twice makes it
// notified twice.
void FrameStore::AddListener(FrameStoreListener& listener) const { listeners_.push_back(&listener); }

void FrameStore::RemoveListener(FrameStoreListener& listener) const {
  // Removes every copy of `listener`.
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

void FrameStore::NotifyChanged(std::int32_t first) const {
  for (FrameStoreListener* listener : listeners_) listener->FramesChanged(first);
}

void FrameStore::NotifyReplaced() const {
  for (FrameStoreListener* listener : listeners_) listener->FramesReplaced();
}

}  // namespace tavrik
