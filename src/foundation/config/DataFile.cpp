/*
 * Splits reading from parsing: load fetches the text and clears both cached outcomes, and root
 * parses on first demand. Afterwards either the value or the error message is kept, so the work is
 * not repeated.
 */
#include "foundation/config/DataFile.h"

#include "foundation/config/DataFolder.h"
#include "platform/base/Error.h"

DataFile::DataFile(std::string fileName, Shape shape)
    : fileName_(std::move(fileName)), shape_(shape) {}

void DataFile::load() {
    text_ = readDataFile(fileName_);
    root_.reset();
    error_.reset();
}

const json::Value& DataFile::root() {
    if (root_) return *root_;
    // A remembered failure is thrown again from its text, without another parse, until load clears
    // it.
    if (error_) throw engine::Error(*error_);
    try {
        if (!text_) throw engine::Error(fileName_ + ": cannot read file");
        json::Value value = json::parse(*text_, fileName_);
        bool wantObject = shape_ == Shape::Object;
        if (wantObject ? !value.is_object() : !value.is_array()) {
            throw engine::Error(fileName_ + ": expected " +
                                (wantObject ? "an object" : "an array") + " at the top, found " +
                                json::typeName(value));
        }
        root_ = std::move(value);
    } catch (const engine::Error& e) {
        error_ = e.what();
        throw;
    }
    return *root_;
}
