#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"

// The text of one data file and, parsed on first use, its top-level value. Every failure
// (unreadable file, bad JSON, wrong top-level shape) throws engine::Error naming the file, on
// every use, until the file is loaded again.
class DataFile {
public:
    enum class Shape { Object, Array };

    DataFile(std::string fileName, Shape shape);

    // Reads the file from the data folder and forgets what was parsed before.
    void load();
    const std::string& fileName() const { return fileName_; }
    const std::optional<std::string>& text() const { return text_; }
    const json::Value& root();

private:
    std::string fileName_;
    Shape shape_;
    std::optional<std::string> text_;
    std::optional<json::Value> root_;
    std::optional<std::string> error_;
};
