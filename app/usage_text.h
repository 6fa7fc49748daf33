// What the program prints about itself: the usage text of --help and the line of --version.
// Both name the module by the name its description lists it by.
#pragma once

#include <string>

namespace startup {

// The name a module's description lists it by: the text after its colon ("SCRNSAVE :Brevanto
// Calendar" gives "Brevanto Calendar"), the whole description when it has none, blanks around it
// left out; empty for a module without a description.
std::string listed_name(const char* description);

// "vornelix (Brevanto Calendar) 1.0.0", or "vornelix 1.0.0" for a module without a name.
std::string version_text(const char* description);

// The run modes, the start-up's options, the environment and where the settings live.
std::string usage_text(const char* description);

}  // namespace startup
