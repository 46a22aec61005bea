#pragma once

#include <string>
#include <vector>

// A name written twice in one object of a data file; the parser keeps one of the two values
// without a word.
struct RepeatedMember {
    std::string record;  // the top-level key, or "#N" for record N (from 1) of an array file
    std::string member;  // empty when the top-level key itself repeats
};

// The repeated top-level keys and record members of a data file's text, each once, in text
// order. Text that does not parse yields what was found before the fault.
std::vector<RepeatedMember> findRepeatedMembers(const std::string& text);
