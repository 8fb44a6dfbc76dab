#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace munvelak {

// Short strings kept under int keys, each made once: the caches of filled-in
// capabilities. A race fills in several hundred (a cursor address for each
// cell the cursor goes to, a move for each distance); kept back to back in
// one string, with a sorted index of 12 bytes for each, they take about 20
// bytes apiece, where a hash map's node holding a std::string takes 64.
class PackedStrings {
 public:
  // The string under `key`; `make()` gives it the first time. The view holds
  // until the next string is made.
  template <typename Make>
  std::string_view Get(int key, Make make) {
    auto found = std::lower_bound(index_.begin(), index_.end(), key,
                                  [](const Entry& entry, int k) { return entry.key < k; });
    if (found == index_.end() || found->key != key) {
      const std::string made = make();
      const Entry entry{key, static_cast<std::uint32_t>(text_.size()),
                        static_cast<std::uint32_t>(made.size())};
      text_ += made;
      found = index_.insert(found, entry);
    }
    return std::string_view(text_).substr(found->offset, found->size);
  }

  std::size_t Count() const { return index_.size(); }

 private:
  struct Entry {
    int key;
    std::uint32_t offset;
    std::uint32_t size;
  };
  std::vector<Entry> index_;  // by key
  std::string text_;
};

}  // namespace munvelak
