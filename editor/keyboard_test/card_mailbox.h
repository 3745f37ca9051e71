#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "keyboard_test/card_read.h"

namespace lavrix {

// Hands the card a listener received to a thread that waits for it.
class CardMailbox {
 public:
  void Put(const CardRead& card) {
    {
      std::lock_guard lock(mutex_);
      if (!card_) card_ = card;
    }
    arrived_.notify_all();
  }

  // The card that arrived first, waiting at most `timeout`; nullopt when none came.
  std::optional<CardRead> Take(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, timeout, [&] { return card_.has_value(); });
    std::optional<CardRead> card = std::move(card_);
    card_.reset();
    return card;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::optional<CardRead> card_;
};

}  // namespace lavrix
