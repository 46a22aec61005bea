/*
 * Gives the fuzz targets whole-file reading and writing, one-time component registration, and a
 * length check that reports an overlong message by throwing.
 */
#include "FuzzSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/Registration.h"

namespace fuzz {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream keeps its failed state, so this one test catches a failed open as well as a
    // failed write.
    if (!out) throw std::runtime_error("fuzz: cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void checkMessage(std::string_view message, std::string_view reader) {
    if (message.size() <= kMessageLimit) return;
    throw std::logic_error(
        std::string(reader) + ": a message of " + std::to_string(message.size()) +
        " bytes echoes its input: " + std::string(message.substr(0, 200)) + "...");
}

void registerComponentsOnce() {
    // A local static is initialised on the first call only; the comma expression supplies true
    // once registration has returned.
    static const bool registered = (registerAllComponents(), true);
    (void)registered;
}

std::string sourceAssetsDir() {
    return std::string(SURVIVOR_SOURCE_DIR) + "/assets";
}

}  // namespace fuzz
