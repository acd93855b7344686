// Canonical text dumps of the compiled vocabulary tables, line for line as
// reference/vocabulary_checksums.py writes them from its own transcription.
#pragma once

#include <map>
#include <string>

// Every table's dump by the table's name in the reference script.
std::map<std::string, std::string> VocabularyDumps();
