// The files that OpenFile opened, as the kernel's end sees them.
#pragma once

namespace kernel {

// Closes the files that OpenFile opened and _lclose did not.
void close_open_files();

}  // namespace kernel
