// Codes that mean the same in every module of the suite.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fields/text.h"

namespace vermalia {

constexpr std::string_view kContributionsModule = "002";
constexpr std::string_view kSavingsModule = "003";
constexpr std::string_view kLoansModule = "004";
constexpr std::string_view kOperationsModule = "005";
constexpr std::string_view kRemittancesModule = "006";
constexpr std::string_view kExchangeModule = "008";

constexpr std::string_view kLocalCurrency = "000";

// A movement's operation class says how it was paid.
constexpr char kInCash = '3';
constexpr char kByTransfer = '5';

constexpr bool is_one_of(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::ranges::find(codes, code) != codes.end();
}

// A locality is four levels of four characters. This is the coarser one that keeps only the first
// `levels` of them.
inline std::string locality_to_level(std::string_view locality, size_t levels) {
  constexpr size_t kLevelWidth = 4;
  std::string coarser(locality.substr(0, levels * kLevelWidth));
  coarser.resize(4 * kLevelWidth, '0');
  return coarser;
}

}  // namespace vermalia
