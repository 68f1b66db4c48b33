// The highest record id that any user of a database has handed out, committed or not.
//
// A roll-back takes its records away, but not their ids: a handle may still stand on one of them,
// and a record that took the id after it would sort at its place rather than after it. So the ids
// are kept outside every transaction, in a small file beside the database that each process maps.
// Only a writer, in its turn, hands out an id, and it learns the highest first: so the count needs
// no lock of its own, and each id that is handed out is the highest.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace qort {

struct DatabasePlace;

// Other processes see the count only if it needs no lock of this one's.
static_assert(std::atomic_ref<int64_t>::is_always_lock_free);

class HandedOutIds {
 public:
  // Private to one connection, until shared.
  HandedOutIds() = default;
  HandedOutIds(const HandedOutIds&) = delete;
  HandedOutIds& operator=(const HandedOutIds&) = delete;
  ~HandedOutIds();

  // The file that holds the count is the database's, followed by this.
  static constexpr std::string_view kSuffix = "-ids";

  // Shares the count with every user of `database`, through its file, which is made if need be.
  // When that fails, answers false, and `refusal` says why the file was refused, or else `errno`
  // says why it failed.
  bool share_through(const DatabasePlace& database, std::string& refusal);

  int64_t highest() const { return std::atomic_ref(*count_).load(std::memory_order_relaxed); }
  // `id` is above every one handed out before it.
  void hand_out(int64_t id) { std::atomic_ref(*count_).store(id, std::memory_order_relaxed); }

 private:
  alignas(std::atomic_ref<int64_t>::required_alignment) int64_t own_count_ = 0;
  int64_t* count_ = &own_count_;
  void* mapping_ = nullptr;
};

}  // namespace qort
