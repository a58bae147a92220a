#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <utility>

namespace lv::flow {

// Where the character shuffle takes the seed of each generator it makes.
//
// Unseeded, every call gives a fresh, unpredictable seed (from the system's entropy source), so
// the order differs from loop to loop and cannot be repeated. Given a seed, the seeds follow one
// fixed sequence, so a whole run with the same seed shuffles the same way each time.
class ShuffleRandom {
 public:
  explicit ShuffleRandom(std::optional<std::uint64_t> seed = std::nullopt);

  std::uint32_t NextSeed();

  // ShuffleList: a Fisher–Yates shuffle. With n the length: while n > 1, draw k from 0 to n - 1
  // inclusive, decrease n by one and swap the entries at k and n. The draw happens before the
  // decrease, so every entry can stay in place. A list of one entry draws nothing.
  template <typename List, typename Generator>
  static void ShuffleList(List& list, Generator& generator) {
    std::size_t n = list.size();
    while (n > 1) {
      std::uniform_int_distribution<std::size_t> draw(0, n - 1);
      const std::size_t k = draw(generator);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // Shuffles with a new generator made for this call from NextSeed().
  template <typename List>
  void ShuffleList(List& list) {
    std::mt19937 generator(NextSeed());
    ShuffleList(list, generator);
  }

 private:
  std::optional<std::mt19937_64> sequence_;
};

}  // namespace lv::flow
