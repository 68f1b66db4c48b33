#pragma once

#include <gtest/gtest.h>

#include "host/host.h"
#include "schema/service_records.h"
#include "support/temporary_folder.h"

namespace qort {

using vermalia::testing::contents_of;
using vermalia::testing::write_file;

// Calls a program of `host` by name.
template <class... Items>
int call_on(const Host& host, const char* name, Items&&... items) {
  const vermalia_platform& platform = host.platform();
  const auto arguments = argument_list(items...);
  return platform.call_program(platform.context, platform.find_program(platform.context, name),
                               arguments.data(), arguments.size());
}

// A user signed on to a new installation, on 15 March 2024 at 10:30:05.25.
class HostFixture : public ::testing::Test {
 protected:
  HostFixture() { host->sign_on(common); }

  std::unique_ptr<Host> open_host(HostOptions options = {}) const {
    options.clock = [] { return Moment{Date(20240315), Time(10300525)}; };
    std::string problem;
    auto opened = Host::open(root, options, problem);
    if (!opened) throw std::runtime_error(problem);
    return opened;
  }

  template <class... Items>
  int call(const char* name, Items&&... items) {
    return call_on(*host, name, items...);
  }

  std::string log(const std::string& name) const { return contents_of(root / "logs" / name); }

  vermalia::testing::TemporaryFolder folder;
  std::filesystem::path root = folder.path() / "root";
  std::unique_ptr<Host> host = open_host();
  CommonArea common;
};

}  // namespace qort
