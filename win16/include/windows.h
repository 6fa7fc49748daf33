// Our declarations of the part of the Windows 3.1 API that programs of this platform use.
#pragma once

#include "win16/far_pointer.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/messages.h"
#include "win16/resources.h"
#include "win16/styles.h"
#include "win16/types.h"
#include "win16/user.h"
