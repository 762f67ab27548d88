// The data behind a list control: a queue of records, read row by row through field references.
// A list column names the field it shows ("FILENAME"); the list reads every row again at each
// redisplay, so the program changes its queue freely and the list follows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files/FieldRef.h"

namespace platform::windows {

class ListSource {
 public:
  virtual ~ListSource() = default;
  virtual std::size_t RowCount() = 0;
  // The fields of row `row` (0-based), named as the record lists them.
  virtual std::vector<files::Field> Row(std::size_t row) = 0;
  // The names of a record's fields, for checking the columns when the list is bound.
  virtual std::vector<std::string> FieldNames() = 0;
};

// A queue kept as a vector of records whose struct lists its fields (files::RecordBuffer).
template <files::RecordBuffer Record>
class QueueSource : public ListSource {
 public:
  explicit QueueSource(std::vector<Record>& queue) : queue_(queue) {}

  std::size_t RowCount() override { return queue_.size(); }
  std::vector<files::Field> Row(std::size_t row) override { return queue_.at(row).Fields(); }
  std::vector<std::string> FieldNames() override {
    Record sample{};
    std::vector<std::string> names;
    for (const files::Field& field : sample.Fields()) names.push_back(field.name);
    return names;
  }

 private:
  std::vector<Record>& queue_;
};

}  // namespace platform::windows
