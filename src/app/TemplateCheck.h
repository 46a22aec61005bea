#pragma once

#include <string>
#include <vector>

#include "foundation/config/DataValidator.h"

// `--check-data`'s second half: every object template under the assets folder's
// Resources/Prefab and both scenes, built as the game builds them but never woken
// (engine::BuildCheck), each fault as a problem "FILE: PLACE: MEMBER: what is wrong" (place
// and member "-" where none applies). Templates in path order, then the two scenes.
std::vector<DataProblem> checkTemplatesAndScenes(const std::string& assetsDir);

// One message of a reader ("FILE: PLACE: MEMBER: what", "FILE:LINE:COLUMN: what", or any
// other text about FILE) as a problem of that file.
DataProblem problemOf(const std::string& file, const std::string& message);
