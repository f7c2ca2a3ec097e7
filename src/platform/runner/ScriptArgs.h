#pragma once
// Numbers in script lines: the whole word must be a finite number.

#include <string>

namespace platform {

bool parseScriptFloat(const std::string& word, float& out);
bool parseScriptInt(const std::string& word, int& out);

}  // namespace platform
