// A hash table from keys of any bytes to the bitmaps that it owns. Entries are only ever added.
#pragma once

#include <memory>

#include "base/bytes.h"

class SkBitmap;

namespace zentor {

class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;
  ~ImageTable();

  SkBitmap* Find(ByteSpan key) const;
  SkBitmap* Add(ByteSpan key, std::unique_ptr<SkBitmap> bitmap);

 private:
  struct Entry;

  Entry* entries_ = nullptr;
};

}  // namespace zentor
