#pragma once

#include <functional>
#include <string>
#include <vector>

// One fault of a data folder. key and field are "-" where none applies; records of array files
// are keyed "#N", N counting from 1.
struct DataProblem {
    std::string file, key, field, message;

    std::string text() const;  // "FILE: KEY: FIELD: message"
};

// Checks every data file of dir: syntax, top-level shape, names written twice, the type and
// the accepted values of every member of every record (docs/data.md), and the references
// between files and to object templates. templateExists receives a resource path such as
// "Prefab/Enemy/1001"; by default it looks for "Resources/<path>.json" under the assets root.
// Problems come in file order, then record order, then the order of the record's members.
std::vector<DataProblem> validateDataFolder(
    const std::string& dir, std::function<bool(const std::string&)> templateExists = {});
