// The cursor's image and display count. Not part of the API.
#pragma once

namespace user {

void reset_cursor();

}  // namespace user
