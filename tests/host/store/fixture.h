#pragma once

#include <gtest/gtest.h>

#include "support/record_manager_client.h"
#include "support/temporary_folder.h"

namespace vermalia::testing {

using enum Operation;

// Records such as "01 bA x": a unique number, a group that is keyed as "Ab", and a remark.
inline constexpr FileLayout kLayout{{}, 8, {primary_key(2), alternate_key(1, {{4, 1}, {3, 1}})}};
inline const std::string kPath = R"(C:\QORT\DATOS\TEST.DAT)";

inline RecordManagerFile opened(RecordManagerUser& user, const std::string& path = kPath,
                                size_t record_length = kLayout.record_length) {
  RecordManagerFile file{user, std::string(record_length, ' ')};
  EXPECT_EQ(file.open(path), Status::ok) << path;
  return file;
}

// Two impatient users of one file.
class Store : public ::testing::Test {
 protected:
  void fill(std::initializer_list<std::string_view> records) {
    for (const auto record : records) ASSERT_EQ(file.insert(record), Status::ok) << record;
  }

  TemporaryFolder folder;
  RecordManagerUser user{folder.path(), std::chrono::milliseconds(50)};
  RecordManagerUser colleague{folder.path(), std::chrono::milliseconds(50)};
  Status created = user.create(kPath, kLayout);
  RecordManagerFile file = opened(user);
  RecordManagerFile theirs = opened(colleague);
};

}  // namespace vermalia::testing
