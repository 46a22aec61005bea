#pragma once

#include <functional>
#include <optional>
#include <string>

// What differs between the machines the game runs on: a desktop, or a browser page (and node
// running the page's build). Everything above the platform calls this and never asks which
// target it is on; the build links one of target/desktop and target/browser.
namespace target {

// Runs frame() until it returns false. On the desktop a plain loop that returns then. In the
// browser it never returns: frame() runs once per animation frame, after the stack of main()
// is gone (so what frame() uses must live on the heap).
void runFrameLoop(std::function<bool()> frame);

// Threads can be started (the browser build has none: std::thread and std::async throw).
bool hasThreads();

// Whole processes can be forked (the balance runner's workers).
bool canFork();

// The folder the program was started from, with a trailing '/' ("" when unknown): the
// desktop's binary, node's script of the browser build, the page's root "/" in a browser.
std::string programFolder();

// The saves folder changed (a save written, a broken one moved aside): the browser copies it
// to its lasting storage; on a desktop the file system already keeps it.
void savesChanged();

// The font of the game's texts when none was named: the system's Chinese sans-serif face on a
// desktop (fontconfig), the font packed with the page in the browser.
struct FontFile {
    std::string path;
    int index = 0;  // the face inside a collection
};
std::optional<FontFile> defaultFont();

}  // namespace target
