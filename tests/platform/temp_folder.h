#pragma once
// The platform tests' name for the shared temporary folder (tests/support).

#include "test_support/temp_folder.h"

using gm::test::TempFolder;
