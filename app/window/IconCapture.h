#pragma once
// The icons the game shows, drawn by the window: each item of the icon preview scene alone on a
// transparent background (Icon_<item>, what the selection slots and the preview show), and each
// stage's diorama as it first appears (StageIcon_<stage>, the result panel's picture).
#include <string>

// Writes every Icon_ and StageIcon_ sprite (PNG and JSON) into `dir` (resources/sprites to update
// the game's); the process exit code (0 on success, 2 without a display).
int RunIconCapture(const std::string& dir);
