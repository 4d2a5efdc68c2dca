#pragma once
// The item icon preview tool run headless.
#include "app/headless/HeadlessRun.h"

// Steps the tool scene through every item and back to the first, printing each one's label,
// sprite key (or its absence) and the clipboard; the process exit code (0 on success).
int RunIconPreview(const HeadlessOptions& options);
