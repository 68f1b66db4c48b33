// Where the garbage goes: into the stored records, the local files and the common area.
#pragma once

#include <filesystem>

#include "bad_input/garbage.h"
#include "frame/context.h"

namespace vermalia::testing {

// Damages about one record in `rarity` of every file, keys included, or stores a damaged twin
// beside it. It goes straight to the record manager, since a table program would clean the texts.
void damage_records(const Context& context, Garbage& garbage, size_t rarity);

// Damages the bytes of about one file in `rarity` below `folder`, and may cut it short.
void damage_files(const std::filesystem::path& folder, Garbage& garbage, size_t rarity);

// Sets some of the switches that send a program down another road.
void turn_switches(CommonArea& common, Garbage& garbage);
void damage_common_area(CommonArea& common, Garbage& garbage);

}  // namespace vermalia::testing
