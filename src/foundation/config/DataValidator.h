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

// A parse error of a file as a problem says it: json::parse's "FILE:LINE:COLUMN: reason"
// becomes "line LINE, column COLUMN: reason".
std::string parseFaultText(const std::string& file, const std::string& what);

// What the data names outside its folder. templateExists receives a resource path such as
// "Prefab/Enemy/1001"; by default it looks for "Resources/<path>.json" under the assets root.
// pictureExists receives a UI package and an item name ("XZJM", "chapter1_title"); by default
// it reads the package file under the assets root (a package that cannot be read is not asked:
// `survivor --check-ui` says why).
struct DataReferences {
    std::function<bool(const std::string& path)> templateExists;
    std::function<bool(const std::string& package, const std::string& item)> pictureExists;
};

// Checks every data file of dir: syntax, top-level shape, names written twice, the type and
// the accepted values of every member of every record (docs/data.md), and the references
// between files, to object templates and to the pictures of UI packages. Problems come in file
// order, then record order, then the order of the record's members.
std::vector<DataProblem> validateDataFolder(const std::string& dir, DataReferences references = {});
