#pragma once
// The soak: the sample stages played back to back in one process, to show that memory stays flat
// and nothing (objects, handles, subscriptions, tasks, tweens) is left behind.
#include "app/headless/HeadlessRun.h"

// Plays `stages` stages (the sample stages in turn), printing stages per second, resident memory
// at the start and the end, and what is still alive; 0 when every stage was won.
int RunSoak(const HeadlessOptions& options, int stages);
