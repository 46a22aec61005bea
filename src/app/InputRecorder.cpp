/*
 * Collects a run's input in memory, one log entry for each call that brings some, and turns it
 * into text only in finish. Entries are appended in the order of the calls and not sorted by
 * frame, so the caller must report input in the order it happened. Between the constructor's check
 * of the path and finish, nothing is written to the disk.
 */
#include "app/InputRecorder.h"

#include "platform/base/Error.h"
#include "platform/base/OutputFile.h"

InputRecorder::InputRecorder(std::string path, InputLog header)
    : path_(std::move(path)), log_(std::move(header)) {
    // Better to hear now than after an hour of play that the recording has nowhere to go.
    try {
        engine::OutputFile::checkWritable(path_);
    } catch (const engine::Error& e) {
        throw engine::Error(std::string("cannot record: ") + e.what());
    }
}

void InputRecorder::add(uint64_t frame, InputLog::Kind kind, engine::Vec2 point, float value) {
    InputLog::Entry e;
    e.frame = frame;
    e.kind = kind;
    e.point = point;
    e.value = value;
    log_.add(std::move(e));
}

void InputRecorder::frameStep(uint64_t frame, float seconds) {
    add(frame, InputLog::Kind::FrameStep, {}, seconds);
}

void InputRecorder::outputSize(uint64_t frame, engine::Vec2 pixels) {
    add(frame, InputLog::Kind::OutputSize, pixels);
}

void InputRecorder::stick(uint64_t frame, engine::Vec2 vector) {
    add(frame, InputLog::Kind::StickMove, vector);
}

void InputRecorder::release(uint64_t frame) {
    add(frame, InputLog::Kind::StickRelease);
}

void InputRecorder::touch(uint64_t frame, engine::Vec2 designPoint) {
    add(frame, InputLog::Kind::Touch, designPoint);
}

void InputRecorder::event(uint64_t frame, const input::InputEvent& event,
                          const ui::Affine& toDesign) {
    if (auto e = InputLog::fromEvent(event, frame, toDesign)) log_.add(std::move(*e));
}

void InputRecorder::command(uint64_t frame, const std::vector<std::string>& words) {
    InputLog::Entry e;
    e.frame = frame;
    e.kind = InputLog::Kind::Command;
    // The separator depends on what is already in the text: "give", "weapon", "305" become "give
    // weapon 305", with no space in front.
    for (const std::string& w : words) e.text += (e.text.empty() ? "" : " ") + w;
    log_.add(std::move(e));
}

// Turns the exception into its message, so that finish can hand a failure back as text.
std::string InputRecorder::writeFile(const std::string& text) const {
    try {
        engine::OutputFile::write(path_, text);
    } catch (const engine::Error& e) {
        return e.what();
    }
    return {};
}

std::string InputRecorder::finish(uint64_t frames, const std::string& finalState) {
    log_.frames = frames;
    log_.finalState = finalState;
    std::string why = writeFile(log_.write());
    // The prefix is added only to a real reason, as an empty string has to go on meaning success.
    return why.empty() ? why : "the recording: " + why;
}
