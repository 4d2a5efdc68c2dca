#pragma once
// Keeps a record that grows for as long as the game runs (sounds played, vibrations, animator
// triggers) to its latest entries, so a long session does not grow without limit.
#include <cstddef>
#include <vector>

namespace Engine {

// How many of the latest entries a record keeps at least; it holds fewer than twice as many.
inline constexpr size_t kRecentRecordSize = 256;

// Appends `entry`, first dropping the oldest half once the record is full, so each append costs
// constant time on average and the latest kRecentRecordSize entries are always there.
template <class T>
void AppendRecent(std::vector<T>& record, T entry) {
    if (record.size() >= 2 * kRecentRecordSize - 1)
        record.erase(record.begin(), record.end() - (kRecentRecordSize - 1));
    record.push_back(std::move(entry));
}

}  // namespace Engine
