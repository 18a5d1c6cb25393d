/*
 * A least-recently-used cache of prepared statements, keyed by Access text, with a separate index
 * for each use. order_ holds the nodes most recent first, and each index maps a key to its node's
 * list iterator. find moves a hit to the front, keep evicts from the back and adds at the front,
 * and forget and eviction both pass over busy entries.
 */
#include "db/statement_cache.h"

namespace qz::db {

CachedStatement* StatementCache::find(std::string_view accessSql, StatementUse use) {
  Index& index = indexOf(use);
  auto it = index.find(accessSql);
  if (it == index.end()) return nullptr;
  // splice moves the node without invalidating iterators, so the index entry still points to it.
  order_.splice(order_.begin(), order_, it->second);
  return &it->second->entry;
}

CachedStatement& StatementCache::keep(std::string_view accessSql, StatementUse use, CachedStatement entry) {
  // If every entry is busy, nothing is dropped and the cache grows past its capacity.
  if (order_.size() >= capacity_) {
    // The least recently used entry that is not running goes.
    for (auto victim = order_.end(); victim != order_.begin();) {
      --victim;
      if (victim->entry.busy) continue;
      indexOf(victim->use).erase(victim->key);
      order_.erase(victim);
      break;
    }
  }
  order_.push_front(Node{std::string(accessSql), use, std::move(entry)});
  indexOf(use)[order_.front().key] = order_.begin();
  return order_.front().entry;
}

void StatementCache::forget(std::string_view accessSql, StatementUse use) {
  Index& index = indexOf(use);
  auto it = index.find(accessSql);
  // A busy entry is left in place, since its statement is still running.
  if (it == index.end() || it->second->entry.busy) return;
  order_.erase(it->second);
  index.erase(it);
}

void StatementCache::clear() {
  recordsets_.clear();
  commands_.clear();
  order_.clear();
}

}  // namespace qz::db
