// The platform's own drawings of its stock icons and cursors. Not part of the API.
#pragma once

#include "win16/resources.h"

namespace user::art {

extern const ICONDATA application_icon;
extern const ICONDATA hand_icon;
extern const ICONDATA exclamation_icon;
extern const ICONDATA question_icon;
extern const ICONDATA asterisk_icon;
extern const ICONDATA arrow_cursor;
extern const ICONDATA wait_cursor;
extern const ICONDATA ibeam_cursor;

}  // namespace user::art
