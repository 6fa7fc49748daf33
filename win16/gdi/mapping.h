// Logical to device coordinates through a device context's mapping mode, origins and extents.
#pragma once

#include "dc.h"

namespace gdi {

POINT to_device(const DeviceContext& dc, int x, int y);
POINT to_logical(const DeviceContext& dc, int x, int y);
// A rectangle given by two logical corners, as device coordinates with left <= right and
// top <= bottom.
IntRect to_device_rect(const DeviceContext& dc, int left, int top, int right, int bottom);
// A logical length along x or y in device units (its magnitude).
int device_length_x(const DeviceContext& dc, int length);
int device_length_y(const DeviceContext& dc, int length);

}  // namespace gdi
