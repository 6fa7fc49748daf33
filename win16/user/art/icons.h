// Icons and cursors behind their handles. Not part of the API.
#pragma once

#include "win16/resources.h"
#include "win16/types.h"

namespace user {

// The image of an icon or cursor handle; null for none.
const ICONDATA* icon_image(HANDLE icon);
void forget_icons();

}  // namespace user
