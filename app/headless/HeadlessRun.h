#pragma once
// The headless run: the game driven frame by frame without a window.
#include "app/run/RunOptions.h"

// Plays until the course ends; the process exit code (0 on success).
int RunHeadless(const HeadlessOptions& options);
