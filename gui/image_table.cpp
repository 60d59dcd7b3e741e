#include "gui/image_table.h"

#include <utility>

#include <SkBitmap.h>

#define uthash_fatal(message) abort()
#include <uthash.h>

namespace zentor {

struct ImageTable::Entry {
  Bytes key;
  std::unique_ptr<SkBitmap> bitmap;
  UT_hash_handle hh = {};
};

ImageTable::~ImageTable() {
  while (Entry* entry = entries_) {
    HASH_DEL(entries_, entry);
    delete entry;
  }
}

SkBitmap* ImageTable::Find(ByteSpan key) const {
  Entry* entry = nullptr;
  HASH_FIND(hh, entries_, key.data(), key.size(), entry);
  return entry ? entry->bitmap.get() : nullptr;
}

SkBitmap* ImageTable::Add(ByteSpan key, std::unique_ptr<SkBitmap> bitmap) {
  auto* entry = new Entry{.key = ToBytes(key), .bitmap = std::move(bitmap)};
  HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
  return entry->bitmap.get();
}

}  // namespace zentor
