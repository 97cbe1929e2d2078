#include "textNumbering.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace {

struct series {
  std::uint32_t counter = 0;
};

class prefixTrie {
public:
  prefixTrie() : nodes_(1) {}

  // The series whose prefixes begin `text`, shortest prefix first.
  std::vector<std::size_t> seriesBeginning(const std::u16string& text) const {
    std::vector<std::size_t> found;
    std::size_t node = 0;
    for (std::size_t i = 0;; ++i) {
      if (nodes_[node].series)
        found.push_back(*nodes_[node].series);
      if (i == text.size())
        break;
      const auto next = nodes_[node].children.find(text[i]);
      if (next == nodes_[node].children.end())
        break;
      node = next->second;
    }
    return found;
  }

  void add(const std::u16string& prefix, std::size_t seriesIndex) {
    std::size_t node = 0;
    for (char16_t c : prefix) {
      auto [child, added] = nodes_[node].children.try_emplace(c, nodes_.size());
      if (added)
        nodes_.emplace_back();
      node = child->second;
    }
    nodes_[node].series = seriesIndex;
  }

private:
  struct trieNode {
    std::map<char16_t, std::size_t> children;
    std::optional<std::size_t> series;
  };
  std::vector<trieNode> nodes_;
};

} // namespace

void numberTextSeries(const std::vector<gpText*>& texts) {
  prefixTrie started;
  std::vector<series> allSeries;
  const std::u16string none;
  for (gpText* t : texts) {
    const std::u16string& string = t->text ? *t->text : none;
    std::vector<std::size_t> matching = started.seriesBeginning(string);
    const auto mark = string.find(u'?');
    if (matching.empty() && mark != std::u16string::npos) {
      // Each prefix starts at most one series: a later text with the same prefix is matched.
      started.add(string.substr(0, mark), allSeries.size());
      matching.push_back(allSeries.size());
      allSeries.emplace_back();
    }
    // Every matching series counts this text; the one started last gives its number.
    std::uint32_t number = 0;
    if (!matching.empty()) {
      std::size_t latest = matching.front();
      for (std::size_t s : matching) {
        ++allSeries[s].counter;
        latest = std::max(latest, s);
      }
      number = allSeries[latest].counter;
    }
    // Only a label whose number changed needs laying out again: a paste into a drawing of
    // thousands of numbered texts renumbers them all, and most keep their numbers.
    if (number != t->autoNumber) {
      t->autoNumber = number;
      t->textDirty = true;
    }
  }
}
