#include "host/paths.h"

#include <gtest/gtest.h>

namespace qort {
namespace {

TEST(Paths, LandBelowTheRoot) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(C:\QORT\Datos\A B.DAT   )", "drives/c/qort/datos/a b.dat"},
      {R"(d:x/.\y)", "drives/d/x/y"},
      {R"(\\SRV1\\DATA\T59.DAT)", "shares/srv1/data/t59.dat"},
      {R"(\qort\cgi-bin\bmail)", "drives/c/qort/cgi-bin/bmail"},
      {"/etc/passwd", "drives/c/etc/passwd"},
      {"0000000112000000.BAT", "drives/c/qort/0000000112000000.bat"}};
  for (const auto& [path, place] : cases) EXPECT_EQ(map_path(path), place) << path;
}

TEST(Paths, ThatCouldLeaveTheRootAreRefused) {
  using namespace std::string_view_literals;
  for (const auto path : {"    "sv, R"(C:\a\..\..\b)"sv, R"(\\..\x)"sv, "../x"sv, "C:..  "sv,
                          R"( :\qort\a)"sv, R"(/:\qort\a)"sv, "C:\\a\nb"sv, "C:\\a\0b"sv}) {
    EXPECT_EQ(map_path(path), std::nullopt) << path;
  }
}

}  // namespace
}  // namespace qort
