#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/InputLog.h"
#include "platform/engine/Math.h"

// Writes down, while a run plays, what its replay needs: the game tells it each way input came
// in, with the frame the input comes before (Game::moveStick, clickUi, the window's events...).
// The file is written once, at the end, beside itself first and then renamed
// (engine::OutputFile), so a run cut short leaves no half recording under the name and nothing
// planted beside it is touched.
class InputRecorder {
public:
    // The header (seed, data, start-up, profile, drawing area) is the log's. Throws
    // engine::Error naming the path when nothing can be written there, before the run begins.
    InputRecorder(std::string path, InputLog header);

    void frameStep(uint64_t frame, float seconds);
    void outputSize(uint64_t frame, engine::Vec2 pixels);
    void stick(uint64_t frame, engine::Vec2 vector);
    void release(uint64_t frame);
    void touch(uint64_t frame, engine::Vec2 designPoint);
    void event(uint64_t frame, const input::InputEvent& event, const ui::Affine& toDesign);
    void command(uint64_t frame, const std::vector<std::string>& words);

    // Writes the file with the frames played and the state at the end. The reason when it
    // could not (no temporary is left then), "" when it was written.
    std::string finish(uint64_t frames, const std::string& finalState);

    const std::string& path() const { return path_; }

private:
    void add(uint64_t frame, InputLog::Kind kind, engine::Vec2 point = {}, float value = 0);
    std::string writeFile(const std::string& text) const;

    std::string path_;
    InputLog log_;
};
